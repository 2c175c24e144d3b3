#pragma once
// Edit Pilot (FORM19): one pilot of the campaign's roster in full. It only shows the pilot: nothing
// changed in it is stored, and it is closed by its close box.

#include <QDialog>

#include <memory>

class QScreen;

namespace Ui {
class EditPilotDialog;
}

namespace vv {
class AppState;
struct RosterPilot;
struct RosterPilotTexts;
} // namespace vv

namespace vv::campaigns {

class EditPilotDialog : public QDialog {
    Q_OBJECT
public:
    EditPilotDialog(QWidget* parent = nullptr);
    ~EditPilotDialog() override;

    void showPilot(const RosterPilot& pilot, const RosterPilotTexts& texts);

    // The roster's double click: the note that edits are not kept, then roster pilot `index` (from
    // 0) shown modally.
    static void Open(AppState& app, QWidget* parent, int index);

    // Sized to the free area of `display` (the primary screen when null), filled already.
    void fitToScreen(const QScreen* display);

private:
    // The lists' least widths, in average characters.
    static constexpr int leastVictoryChars = 18;
    static constexpr int leastMedalChars = 24;
    void setListWidths(int victoryChars, int medalChars);

    std::unique_ptr<Ui::EditPilotDialog> ui_;
};

} // namespace vv::campaigns
