#include "debrief/ReportWindow.h"

#include "ui_ReportWindow.h"

#include <QKeySequence>
#include <QShortcut>

#include "shell/Text.h"

namespace vv::debrief {

ReportWindow::ReportWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::ReportWindow>()) {
    ui_->setupUi(this);
    connect(ui_->Command4, &QPushButton::clicked, this, &QWidget::hide);
    // Escape puts the report away as Close does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::hide);
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::setReport(const std::string& text) {
    QString shown = shell::FromCp1252(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (shown.endsWith(u'\n')) shown.chop(1);
    ui_->Text1->setPlainText(shown);
}

} // namespace vv::debrief
