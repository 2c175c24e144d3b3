/*
 * Shows a text in a modal dialog and prepares such texts. The static helpers build plain strings
 * without a window, and ShowText puts one into a dialog that lives on the stack until exec
 * returns. Text read from disk is decoded as Windows-1252, while the paragraphs compiled into the
 * program are taken as Latin-1.
 */
#include "shell/HelpWindow.h"

#include "ui_HelpWindow.h"

#include <string_view>

#include "model/Files.h"
#include "shell/Text.h"

namespace vv::shell {
namespace {

constexpr const char* helpFile = "help.txt";

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::HelpWindow>()) {
    ui_->setupUi(this);
    connect(ui_->Command3, &QPushButton::clicked, this, &QDialog::accept);
    // Opened to read: the close button has the focus, so Enter and Escape both close.
    ui_->Command3->setFocus();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::setText(const QString& text) {
    ui_->Text1->setPlainText(text);
}

QString HelpWindow::text() const {
    return ui_->Text1->toPlainText();
}

QString HelpWindow::HelpFileText() {
    // An empty file counts as not found, since the probe itself creates one when help.txt is
    // missing.
    if (files::Probe(helpFile) > 0) {
        if (const auto bytes = files::ReadAll(helpFile); bytes && !bytes->empty())
            return FromCp1252(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
    return tr("The file help.txt was not found in the program folder.\n\n"
              "It comes with the program, so the installation may be incomplete. Check the "
              "installation, or install the program again to get the help text back.");
}

QString HelpWindow::WithoutSections(const QString& text, const QStringList& headings) {
    QString out;
    bool atStart = true; // of the text or after an empty line
    bool skipping = false;
    for (const QString& line : text.split(u'\n')) {
        // Only the comparison ignores the carriage return and outer spaces; a kept line goes out
        // unchanged.
        const QString bare = QString(line).remove(u'\r').trimmed();
        if (skipping) {
            // The empty line goes with its section, and the next line may again be a heading:
            // without "A", the lines A, x, empty, B, y leave B, y.
            if (bare.isEmpty()) {
                skipping = false;
                atStart = true;
            }
            continue;
        }
        if (atStart && headings.contains(bare)) {
            skipping = true;
            continue;
        }
        atStart = bare.isEmpty();
        out += line + u'\n';
    }
    out.chop(1); // the split gave one line more than there were line ends
    return out;
}

QString HelpWindow::Paragraphs(std::span<const char* const> paragraphs) {
    QString text;
    for (const char* p : paragraphs) text += QString::fromLatin1(p) + "\r\n\r\n";
    return text;
}

void HelpWindow::ShowText(QWidget* parent, const QString& text) {
    HelpWindow help(parent);
    help.setText(text);
    help.exec();
}

} // namespace vv::shell
