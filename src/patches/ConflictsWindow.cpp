/*
 * Fills the dialog once, in its constructor: the patch lists are loaded, their in-use part is
 * replaced by the caller's, and the result is turned into lines for the two list boxes. Nothing is
 * refreshed later, so a changed selection needs a new window.
 */
#include "patches/ConflictsWindow.h"

#include "ui_ConflictsWindow.h"

#include "model/Files.h"
#include "patches/PatchManager.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::patches {

using shell::FromCp1252;

ConflictsWindow::ConflictsWindow(const std::vector<std::string>& inUse, const std::string& available,
                                 QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ConflictsWindow>()) {
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(ConflictsWindowTitle));
    connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::accept);
    PatchLists lists = LoadPatchLists();
    lists.InUse = inUse; // as the screen shows it
    const ConflictView view = ConflictViews(lists, available);
    for (const std::string& line : view.Conflicts) ui_->List1->addItem(FromCp1252(line));
    // Without a chosen patch the second list stays empty and the label says what to do instead.
    if (available.empty()) {
        ui_->Label2->setText(QStringLiteral("Choose an available patch to see what it would take over."));
    } else {
        ui_->Label2->setText(QStringLiteral("Files %1 would take over from patches in use:")
                                 .arg(FromCp1252(files::ShownName(available))));
        for (const std::string& line : view.TakeOver) ui_->List2->addItem(FromCp1252(line));
    }
    shell::FitListToLines(this, ui_->List1);
    ui_->List1->setFocus();
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
ConflictsWindow::~ConflictsWindow() = default;

} // namespace vv::patches
