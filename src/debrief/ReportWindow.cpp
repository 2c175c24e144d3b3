#include "debrief/ReportWindow.h"

#include "ui_ReportWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>

#include "shell/Text.h"

namespace vv::debrief {

ReportWindow::ReportWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ReportWindow>()) {
    ui_->setupUi(this);
    ui_->views->setStretchFactor(0, 3);
    ui_->views->setStretchFactor(1, 2);
    connect(ui_->Command4, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui_->List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) emit lineChosen(row);
    });
    // A click on the line that is already current shows it again (after the timeline was moved).
    connect(ui_->List1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit lineChosen(ui_->List1->row(item)); });
    // Ctrl-C copies the chosen lines as the journal takes them.
    auto* copy = new QShortcut(QKeySequence::Copy, ui_->List1, nullptr, nullptr, Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &ReportWindow::copyLines);
    // Escape puts the report away as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::hide);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::setReport(const std::string& text) {
    QString shown = shell::FromCp1252(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(u'\n')) shown.chop(1);
    ui_->Text1->setPlainText(shown);

    const QSignalBlocker quiet(ui_->List1);
    ui_->List1->clear();
    for (const QString& line : shown.split(u'\n')) {
        auto* item = new QListWidgetItem(line, ui_->List1);
        // The blank lines between the blocks are spacing, not lines to choose.
        if (line.trimmed().isEmpty()) item->setFlags(Qt::NoItemFlags);
    }
}

void ReportWindow::copyLines() {
    QList<QListWidgetItem*> chosen = ui_->List1->selectedItems();
    if (chosen.isEmpty()) return;
    std::sort(chosen.begin(), chosen.end(), [this](QListWidgetItem* a, QListWidgetItem* b) {
        return ui_->List1->row(a) < ui_->List1->row(b);
    });
    QStringList lines;
    for (const QListWidgetItem* item : chosen) lines << item->text();
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
}

} // namespace vv::debrief
