#pragma once
// The help window (FORM13): a modal, read-only text. The main menu shows "help.txt" in it; the
// other screens' Help buttons show their own fixed texts.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

namespace Ui {
class HelpWindow;
}

namespace vv::shell {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    void setText(const QString& text);
    QString text() const;

    // The content of "help.txt" in the program folder as it stands (the probe creates the file
    // empty when it is missing), or a note that it was not found.
    static QString HelpFileText();

    // The text without the sections headed by one of `headings`: a section is a line equal to a
    // heading, at the start or after an empty line, up to and with the next empty line.
    static QString WithoutSections(const QString& text, const QStringList& headings);

    // A screen's help text: its paragraphs (title first), each followed by an empty line.
    static QString Paragraphs(std::span<const char* const> paragraphs);

    // Fills a help window and shows it modally over the parent.
    static void ShowText(QWidget* parent, const QString& text);

private:
    std::unique_ptr<Ui::HelpWindow> ui_;
};

} // namespace vv::shell
