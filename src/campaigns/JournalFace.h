#pragma once
// The Campaigns screen's journal (its Text1, Check1, Image3, Label2, Command6, Command2, Command1)
// and the victory note frame (Frame1 with Text2, Command20, Command21): the pilot's own writing,
// kept in the campaign's pilot folder.

#include <QGroupBox>
#include <QWidget>

#include <memory>

namespace Ui {
class JournalFace;
class VictoryNote;
} // namespace Ui

namespace vv {
class AppState;
namespace shell {
class SoundPlayer;
}
} // namespace vv

namespace vv::campaigns {

class JournalFace : public QWidget {
    Q_OBJECT
public:
    JournalFace(AppState& app, shell::SoundPlayer& sound, QWidget* parent = nullptr);
    ~JournalFace() override;

    // Reads the open campaign's journal into the text box and shows it.
    void open();
    bool saved() const { return journalSaved_ != 0; }
    // True when the journal may go: it is not open, holds nothing unsaved, or the player agreed to
    // close it without saving. No puts the caret back in the text.
    bool mayClose();

signals:
    // "Close" (after the question when the text is unsaved): the campaign face comes back.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveJournal();
    void closeJournal();
    void appendReport();

    AppState& app_;
    shell::SoundPlayer& sound_;
    std::unique_ptr<Ui::JournalFace> ui_;
    int journalSaved_ = 1; // 0 after any change of the text
};

class VictoryNote : public QGroupBox {
    Q_OBJECT
public:
    VictoryNote(AppState& app, QWidget* parent = nullptr);
    ~VictoryNote() override;

    // The note on victory n (from 1), listed as `entry`. A note of another victory with unsaved
    // text is asked about first; false when the player keeps it.
    bool open(int n, const QString& entry);
    // As JournalFace::mayClose, for the note.
    bool mayClose();

private:
    void saveNote();
    void closeNote();

    AppState& app_;
    std::unique_ptr<Ui::VictoryNote> ui_;
    int number_ = 0;
    bool saved_ = true; // false once the text changed after opening or saving
};

} // namespace vv::campaigns
