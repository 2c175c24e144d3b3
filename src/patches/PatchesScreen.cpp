/*
 * Connects the widgets of the patch window to the patch, backup and file functions, which do the
 * real work and hand back outcomes that are shown here. Two patch lists drive two boxes of text,
 * and choosing an available patch also moves the folder browser to its folder. The browser feeds
 * the file list, whose picks go to showFile and whose activations go to openFile. The handlers
 * share inUse_, the hidden path label Label3 that selectedPath trusts, and described_, which must
 * be reset whenever a list's entries are deleted. Names travel as bytes to the core and are
 * converted only for display.
 */
#include "patches/PatchesScreen.h"

#include "ui_PatchesScreen.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QInputDialog>
#include <QPixmap>

#include "shell/FileChooser.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "patches/BackupSet.h"
#include "patches/ConflictsWindow.h"
#include "patches/PatchArchive.h"
#include "patches/PatchManager.h"
#include "patches/PatchWork.h"
#include "patches/SoundFiles.h"
#include "shell/HelpWindow.h"
#include "shell/Modules.h"
#include "shell/Picture.h"
#include "shell/Program.h"
#include "shell/QtFeedback.h"
#include "shell/ScreenFit.h"
#include "shell/SoundPlayer.h"
#include "shell/Text.h"
#include "shell/WindowHabits.h"

namespace vv::patches {
namespace {

using shell::FromCp1252;
using shell::ToCp1252;

// showHelp reads this as Latin-1, so the text must stay within that character set.
const char* const helpText =
    "This screen allows you to add customised 'patches' to Skyreach II, as well as backup your Skyreach "
    "files and "
    "restore them. These include graphics, sounds and data files that would normally be copied into the "
    "SkyreachII\\Data directory and its immediate sub-directories (such as \\Data\\Shellpat, "
    "\\Data\\Simpatch "
    "etc). This screen also lets you remove those patch files already copied (and automatically restore any "
    "backup files they replaced)."
    " Remember the order you add the patches is important as newer patches containing the same files as "
    "older "
    "patches will overwrite those files. You can view certain files in the file list on this screen by "
    "selecting "
    "one, or double-clicking on one. These files include .txt, .bmp, .ico, .wav, and certain .dat files. If "
    "you "
    "want the aircraft bitmaps (such as '03010202.bmp' etc) to have their proper squadron/ace identified, "
    "double-click on an snames.dat file *first* (usually found in the data\\shellpat directory) and this "
    "will "
    "correlate a squadron/ace name with the bitmap to see who owns what part. Read the Help file in Main "
    "Menu to "
    "find out more about how the patches function works on this screen."
    "\n\nConflicts... lists every simulator file that more than one patch places, available or in use, and "
    "whose copy is in place now; with an available patch chosen, it also shows which files that patch "
    "would take over from the patches in use."
    "\n\nAdd Archive... makes a patch of a .zip or .7z file: it is unpacked into the patches folder under the "
    "archive's name and listed among the available patches, to be installed with Add. An archive that is "
    "damaged, far too large, or holds a link or a file that would land outside its folder is refused, and "
    "nothing of it is written."
    "\n\nWhen removed shows, for the patch chosen among those in use, what Remove would do to each of its "
    "files: which patch or backup it comes back from, or that it is deleted. A file you changed yourself "
    "since the patch placed it is kept as it is, and Remove names it when it is done.";

// Turns a path in the program's own form, such as "..\", into the real one that Qt's classes can
// open.
QString realPath(const std::string& programPath) {
    return shell::FromPath(files::Resolve(programPath));
}

// A patch's entry shows its folder's name as the system writes it and keeps the name's bytes, which
// are what the core finds the folder by.
QListWidgetItem* patchItem(const std::string& name) {
    auto* item = new QListWidgetItem(shell::FromFileName(name));
    item->setData(Qt::UserRole, QByteArray::fromStdString(name));
    return item;
}

// No entry gives the empty name, which callers pass on as "nothing chosen".
std::string patchName(const QListWidgetItem* item) {
    return item ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

// A picture shown no larger than its place, so a big bitmap does not push the screen apart.
void showPicture(QLabel* box, const QPixmap& picture) {
    // The parent's size is the limit because the box itself can grow with the picture it holds. In
    // a room of 400 by 400, a picture of 800 by 600 is scaled to 400 by 300; one of 200 by 100 is
    // shown as it is.
    const QSize room = box->parentWidget()->size();
    if (picture.width() > room.width() || picture.height() > room.height())
        box->setPixmap(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        box->setPixmap(picture);
    // clearViewer and addPatch leave the box hidden, so setting the picture alone would show
    // nothing.
    box->show();
}

// The archive module's reader, loaded with the first archive; nullptr, and `why` says so in a
// message naming `archive`, where the module cannot be loaded.
OpenArchiveFunction archiveReader(const std::string& archive, std::string& why) {
#ifdef VOVEVIR_ARCHIVE_MODULE
    QString error;
    // On success `why` stays untouched; the caller goes by the returned pointer and reads the text
    // only when that is null.
    if (const auto open = shell::ModuleFunction<OpenArchiveFunction>(ArchiveModuleName, OpenArchiveSymbol, &error))
        return open;
    why = "The archive " + archive + " was not unpacked: the program's archive module " + ArchiveModuleName +
          " cannot be loaded (" + shell::ToCp1252(error) +
          "). Install Rezudede Vovevir again, or unpack the archive into a folder of \"patches\" yourself.";
#else
    (void)archive;
    why = "This build of Rezudede Vovevir cannot unpack archives. Unpack it into a folder of \"patches\" yourself.";
#endif
    return nullptr;
}

} // namespace

PatchesScreen::PatchesScreen(AppState& app, shell::SoundPlayer& sound, QWidget* parent)
    : QWidget(parent), app_(app), sound_(sound), ui_(std::make_unique<Ui::PatchesScreen>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(PatchesScreenTitle));

    ui_->List1->setStyleSheet("QListWidget#List1 { background-color: black; color: white; }");
    ui_->Text1->setStyleSheet("QTextEdit#Text1 { background-color: #d4d4d4; }");
    // Its lines are sentences: wrapped to the list's width rather than cut off at its edge.
    ui_->List5->setWordWrap(true);
    ui_->List5->setResizeMode(QListView::Adjust);
    ui_->List5->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Courier is tried first, and the system's fixed font stands in where it is not installed, so
    // columns line up either way.
    fixed.setFamilies({QStringLiteral("Courier"), fixed.family()});
    ui_->List4->setFont(fixed);
    ui_->Text3->setFont(fixed);

    // A patch chosen with the mouse or the keys shows what it holds (a list that only takes the
    // focus chooses nothing); a click on the chosen entry brings the browser back to its folder.
    connect(ui_->List2, &QListWidget::itemSelectionChanged, this, &PatchesScreen::browsePatch);
    connect(ui_->List2, &QListWidget::itemClicked, this, &PatchesScreen::browsePatch);
    // The current entry can be one that is no longer selected, hence the check. showWhenRemoved
    // runs in both cases, so that List5 is emptied when the selection goes.
    connect(ui_->List1, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = ui_->List1->currentItem();
        if (item && item->isSelected()) describe(item);
        showWhenRemoved();
    });
    // Text1 is shared by both lists. After a patch in List2 was described, a click on the entry
    // still selected here changes no selection, and only this connection brings its description
    // back.
    connect(ui_->List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { describe(item); });
    connect(ui_->Command2, &QPushButton::clicked, this, &PatchesScreen::addPatch);
    connect(ui_->Command21, &QPushButton::clicked, this, &PatchesScreen::addArchive);
    connect(ui_->Command1, &QPushButton::clicked, this, &PatchesScreen::removePatch);
    connect(ui_->Command10, &QPushButton::clicked, this, &PatchesScreen::backUp);
    connect(ui_->Command5, &QPushButton::clicked, this, &PatchesScreen::restore);
    connect(ui_->Command20, &QPushButton::clicked, this, &PatchesScreen::showConflicts);
    connect(ui_->Command7, &QPushButton::clicked, this, &PatchesScreen::saveFileList);
    connect(ui_->Command8, &QPushButton::clicked, this, &PatchesScreen::deleteFile);
    connect(ui_->Command4, &QPushButton::clicked, this, &PatchesScreen::copyFileAs);
    connect(ui_->Command3, &QPushButton::clicked, this, &PatchesScreen::showHelp);
    connect(ui_->Command6, &QPushButton::clicked, this, &PatchesScreen::backToMainMenu);
    // The file list follows the folder list through this signal alone, so code that moves the
    // browser needs to set only Dir2's path.
    connect(ui_->Dir2, &shell::FolderList::pathChanged, this, [this](const QString& folder) {
        ui_->File1->setPath(folder);
        // What was chosen in the folder left is no longer listed: nothing of it stays in view.
        clearViewer();
        // The open folder at the top, its subfolders below it in sight.
        if (QListWidgetItem* current = ui_->Dir2->currentItem())
            ui_->Dir2->scrollToItem(current, QAbstractItemView::PositionAtTop);
    });
    // Picking a file shows it; activating it goes on to openFile, which plays sounds and lists
    // record tables.
    connect(ui_->File1, &shell::FileList::filePicked, this, &PatchesScreen::showFile);
    connect(ui_->File1, &QListWidget::itemActivated, this, &PatchesScreen::openFile);

    // Restore is offered only once a backup is on record; backUp enables the button when the first
    // one is made during this visit.
    ui_->Command5->setEnabled(app_.prefs.BackupsPerformed == 1);
    shell::ShowStatus(ui_->statusLine, {});
    clearViewer();
    if (shell::QtFeedback* feedback = shell::QtFeedback::Of(app_)) feedback->addProgressWindow(this);
}

// Defined here because the unique_ptr needs the complete Ui class to delete it, and the header
// only declares that class.
PatchesScreen::~PatchesScreen() = default;

// The screen deletes itself when it closes, so the returned pointer must not be used after that.
// `menu` may be null: the screen is then placed without a reference screen and nothing is hidden.
PatchesScreen* PatchesScreen::Open(AppState& app, shell::SoundPlayer& sound, QWidget* menu) {
    auto* screen = new PatchesScreen(app, sound);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->loadLists();
    screen->browse("..\\");
    shell::FitToScreen(screen, menu ? menu->screen() : nullptr);
    // Shown before the menu is hidden, so that one of the two windows is in view throughout.
    screen->show();
    if (menu) menu->hide();
    return screen;
}

void PatchesScreen::loadLists() {
    const PatchLists lists = LoadPatchLists();
    {
        // Filling the list is no choice of the user's: nothing is selected yet.
        const QSignalBlocker quiet(ui_->List2);
        ui_->List2->clear();
        for (const std::string& name : lists.Available) ui_->List2->addItem(patchItem(name));
        ui_->List2->setCurrentRow(-1);
    }
    // Clearing the list deleted its entries. A new entry could be given the address of an old one,
    // and describe would then take it for the patch already told and leave the wrong text
    // standing.
    described_ = nullptr;
    inUse_ = lists.InUse;
    showInUse();
}

void PatchesScreen::browse(const std::string& programFolder) {
    ui_->Dir2->setPath(realPath(programFolder));
}

void PatchesScreen::showInUse() {
    described_ = nullptr; // its entries go
    const QSignalBlocker quiet(ui_->List1);
    ui_->List1->clear();
    // Row k of List1 is element k of inUse_. removePatch and showWhenRemoved pass the row on as
    // the index, so the list must not be sorted or filtered on its own.
    for (const std::string& name : inUse_) ui_->List1->addItem(patchItem(name));
    ui_->List1->setCurrentRow(-1);
    // With the list's signals blocked, showWhenRemoved does not run, so the preview of the earlier
    // choice is emptied here.
    ui_->List5->clear();
}

// Works from inUse_ and the row only, and is called again after a removal that left the list
// unchanged, so that the preview matches what is there now.
void PatchesScreen::showWhenRemoved() {
    ui_->List5->clear();
    const QListWidgetItem* item = ui_->List1->currentItem();
    if (!item || !item->isSelected()) return;
    for (const std::string& line : RemovalPreview(inUse_, ui_->List1->row(item)))
        ui_->List5->addItem(FromCp1252(line));
}

void PatchesScreen::closeEvent(QCloseEvent* event) {
    // Only "Main Menu" leads back; closing the screen any other way ends the program.
    if (!leavingToMenu_) shell::EndProgram();
    event->accept();
}

void PatchesScreen::browsePatch() {
    const QListWidgetItem* item = ui_->List2->currentItem();
    if (!item || !item->isSelected()) return;
    const std::string name = patchName(item);
    // The name becomes part of a path, so one that is not a plain file name never moves the
    // browser; its entry is still described.
    if (files::IsPlainName(name)) {
        const QString folder = realPath(files::Join(PatchStore, name));
        // A click that also changes the selection comes here twice. The second time the folder is
        // already open and is left alone, which keeps what the viewer shows.
        if (ui_->Dir2->path() != folder) ui_->Dir2->setPath(folder);
    }
    describe(item);
}

void PatchesScreen::describe(const QListWidgetItem* item) {
    // Moving onto an entry and clicking it asks twice; it is told once.
    if (item && item == described_) return;
    // Only the address is remembered and compared, never followed, but it still has to be reset
    // when the entries are deleted.
    described_ = item;
    QStringList lines;
    // Without an entry no lines are gathered and the box is emptied.
    if (item)
        for (const std::string& line : DescribePatch(patchName(item))) lines.append(FromCp1252(line));
    ui_->Text1->setPlainText(lines.join(u'\n'));
}

// Called back by AddPatch while it works. A bitmap that cannot be loaded leaves the viewer as it
// was; otherwise the text and the table make way for the picture, and addPatch hides it again at
// the end.
void PatchesScreen::previewBitmap(const std::string& bitmap) {
    QPixmap picture;
    if (!picture.load(realPath(bitmap))) return;
    ui_->Text3->hide();
    ui_->List4->hide();
    showPicture(ui_->Picture1, picture);
}

void PatchesScreen::addPatch() {
    const QListWidgetItem* item = ui_->List2->currentItem();
    // An entry can be current without being selected; only a selected one counts as chosen.
    const std::string name = item && item->isSelected() ? patchName(item) : std::string();
    const PatchOutcome outcome =
        AddPatch(app_, inUse_, name, [this](const std::string& bitmap) { previewBitmap(bitmap); });
    ui_->Picture1->hide();
    // inUse_ was handed to AddPatch, and List1 is rebuilt from it only when the outcome says the
    // list changed, so that a selection there otherwise survives.
    if (outcome.listChanged) showInUse();
    // The files on disk may have changed even when the list did not, so the listing is read again
    // in both cases.
    refreshFiles();
}

void PatchesScreen::addArchive() {
    const shell::FileChooser::Choice choice = shell::FileChooser::Choose(
        app_, this, QStringLiteral("Add Archive..."), QStringLiteral("*.zip;*.7z"), "..", QString());
    if (choice.path.isEmpty()) return;
    const std::filesystem::path archive = files::Resolve(shell::ToFileName(choice.path));
    std::string name = ArchivePatchName(archive);
    std::string why;
    // The reader is fetched before any unpacking, so a module that cannot be loaded ends the
    // matter with its message and no folder is made.
    const OpenArchiveFunction open = archiveReader(files::ShownName(files::SystemName(archive.filename())), why);
    if (!open) {
        app_.ui().Message(why);
        return;
    }
    // Each pass tries one name: a refusal ends with its message, success leaves the loop, and a
    // name already taken asks for another. For a taken "Desert" the box proposes "Desert 2"; if
    // that is accepted and taken too, the next proposal is "Desert 2 2".
    for (;;) {
        const UnpackOutcome outcome = UnpackPatchArchive(open, archive, name);
        if (outcome.state == UnpackOutcome::State::Refused) {
            app_.ui().Message(outcome.message);
            return;
        }
        if (outcome.state == UnpackOutcome::State::Unpacked) break;
        // A patch folder of that name is there already: it is kept, and the archive needs another.
        bool chosen = false;
        const QString other = QInputDialog::getText(
            this, QStringLiteral("Add Archive"),
            QStringLiteral("There is a patch %1 already. Name the patch of %2:")
                .arg(shell::FromFileName(name), choice.name),
            QLineEdit::Normal, shell::FromFileName(name + " 2"), &chosen);
        // Cancelling, or a name of nothing but spaces, gives up the archive and leaves the lists
        // as they are.
        if (!chosen || other.trimmed().isEmpty()) return;
        name = shell::ToFileName(other.trimmed());
    }
    // Listed among the available patches, chosen; it is installed by Add.
    const QSignalBlocker quiet(ui_->List2);
    // The list is rebuilt with its signals blocked, so choosing the new row does not reach
    // browsePatch: the folder browser stays where the user left it, and the description is asked
    // for separately below.
    ui_->List2->clear();
    for (const std::string& available : LoadPatchLists().Available) {
        ui_->List2->addItem(patchItem(available));
        if (available == name) ui_->List2->setCurrentRow(ui_->List2->count() - 1);
    }
    // The old entries are gone, so the remembered address must not suppress the description of the
    // new one.
    described_ = nullptr;
    if (ui_->List2->currentItem()) describe(ui_->List2->currentItem());
    refreshFiles();
}

void PatchesScreen::removePatch() {
    const QListWidgetItem* item = ui_->List1->currentItem();
    // -1 stands for no choice; RemovePatch receives it like any other index.
    const int index = item && item->isSelected() ? ui_->List1->row(item) : -1;
    const PatchOutcome outcome = RemovePatch(app_, inUse_, index);
    if (outcome.listChanged) {
        showInUse();
        // The patch described may be the one just removed. showInUse has already reset described_,
        // so the next choice fills the box again.
        ui_->Text1->clear();
    } else {
        showWhenRemoved(); // what is still to come back
    }
    refreshFiles();
}

void PatchesScreen::showConflicts() {
    const QListWidgetItem* item = ui_->List2->currentItem();
    // An empty name opens the window without a chosen available patch; the patches in use are
    // compared all the same.
    const std::string available = item && item->isSelected() ? patchName(item) : std::string();
    ConflictsWindow conflicts(inUse_, available, this);
    conflicts.exec();
}

void PatchesScreen::backUp() {
    // Without a result, the button and the status line keep their state.
    if (const auto copied = Backup(app_)) {
        ui_->Command5->setEnabled(true);
        shell::ShowStatus(ui_->statusLine, FromCp1252(BackupDoneText(*copied)));
    }
    refreshFiles();
}

void PatchesScreen::restore() {
    Restore(app_, inUse_);
    refreshFiles();
}

void PatchesScreen::saveFileList() {
    std::vector<std::string> names;
    // Names are taken from the listing as shown, in its order and without their folder.
    for (int i = 0; i < ui_->File1->count(); ++i) names.push_back(ToCp1252(ui_->File1->item(i)->text()));
    if (!files::WriteLines("temp.txt", names)) app_.ui().Message(FailureMessage({"temp.txt"}));
}

std::string PatchesScreen::selectedPath() const {
    // Only a file chosen in the list shown counts, never one the caption still names.
    const QString name = ui_->File1->fileName();
    // After the folder was read again nothing is selected, so the file actions ask for a choice
    // even while the viewer still shows a file.
    if (name.isEmpty()) return {};
    // Must be put together exactly as in showFile, which writes Label3: the two texts are
    // compared, and a different separator would make every file count as not chosen.
    const QString full = QDir::toNativeSeparators(ui_->File1->path() + u'/' + name);
    return ui_->Label3->text() == full ? shell::ToFileName(full) : std::string();
}

// Emptying Label3 does more than tidy up: selectedPath returns nothing until showFile fills it
// again, so delete, copy and open cannot act on a file that is no longer shown.
void PatchesScreen::clearViewer() {
    ui_->Picture1->hide();
    ui_->Picture1->clear();
    ui_->Text3->hide();
    ui_->Text3->clear();
    ui_->List4->clear();
    ui_->List4->hide();
    ui_->Label2->clear();
    ui_->Label3->clear();
}

// Leaves the viewer alone; handlers that want it emptied call clearViewer themselves.
void PatchesScreen::refreshFiles() {
    // The file list reads its folder again; the selection goes with the old listing.
    ui_->File1->setPath(ui_->Dir2->path());
}

void PatchesScreen::deleteFile() {
    // Taken once, before the question, so that the file named in it is the very one deleted.
    const std::string path = selectedPath();
    if (path.empty()) {
        app_.ui().Message("Please selected a file from below");
        return;
    }
    if (!app_.ui().AskDestructive(
            "delete " + files::ShownName(path) +
                "? Note: the file will be completely removed and not found in the Recycle Bin.",
            "Delete File", ToCp1252(ui_->File1->fileName())))
        return;
    if (!files::Delete(path)) app_.ui().Message(FailureMessage({path}));
    // Done after a failure as well, so the listing shows what is really on disk.
    refreshFiles();
    clearViewer();
}

void PatchesScreen::copyFileAs() {
    // Fixed before the chooser opens; the source does not depend on what is picked there.
    const std::string path = selectedPath();
    if (path.empty()) {
        app_.ui().Message("Please selected a file from below");
        return;
    }
    shell::FileChooser chooser(app_, this);
    chooser.setCaption(QStringLiteral("Save As..."));
    chooser.setWindowTitle(QStringLiteral("Save As..."));
    chooser.setFolder(shell::ToFileName(ui_->Dir2->path()));
    // The file's present name is proposed, so that saving to another folder needs only the folder.
    chooser.setFileName(ui_->File1->fileName());
    if (chooser.exec() == QDialog::Accepted && !chooser.chosenPath().isEmpty()) {
        const std::string target = shell::ToFileName(chooser.chosenPath());
        if (files::Copy(path, target))
            app_.ui().Message("File saved to " + files::ShownName(target));
        else
            app_.ui().Message(FailureMessage({target}));
    }
    refreshFiles();
    clearViewer();
}

// Starts from an empty viewer, so a file that cannot be read, or is of no known kind, leaves no
// earlier content beside its name.
void PatchesScreen::showFile() {
    clearViewer();
    const QString name = ui_->File1->fileName();
    if (name.isEmpty()) return;
    const QString full = QDir::toNativeSeparators(ui_->File1->path() + u'/' + name);
    ui_->Label2->setText(full);
    // Both labels start with the full path. Label2 may be replaced by a description below, while
    // Label3 must keep the path, since selectedPath checks the selection against it.
    ui_->Label3->setText(full);
    const std::string fileName = shell::ToFileName(name);
    const std::string path = shell::ToFileName(full);
    switch (ViewKindOf(fileName)) {
    case ViewKind::Picture: {
        QPixmap picture;
        if (picture.load(full)) showPicture(ui_->Picture1, picture);
        // owners_ comes from the names table opened last and stays when the folder changes, so a
        // table opened in one folder also serves bitmaps in another. The description is sought
        // even when the picture itself could not be loaded.
        const std::string description = BitmapDescription(fileName, owners_);
        if (!description.empty()) ui_->Label2->setText(FromCp1252(description));
        break;
    }
    case ViewKind::Text:
        if (const auto bytes = files::ReadAll(path)) {
            // The bytes are read as code page 1252, whatever encoding the file was written in.
            ui_->Text3->setPlainText(FromCp1252(std::string(bytes->begin(), bytes->end())));
            ui_->Text3->show();
        }
        break;
    case ViewKind::Wave: {
        // The sound list is read afresh for each file, so edits made to it meanwhile are taken up.
        // With no matching line, the label keeps the path.
        const std::string line =
            SoundDescription(files::ReadLines(SoundsFile), files::ShownName(path), fileName);
        if (!line.empty()) ui_->Label2->setText(FromCp1252(line));
        break;
    }
    case ViewKind::None:
        break;
    }
}

// Runs showFile first because selectedPath accepts only a file whose path is in Label3, and an
// activation need not follow a pick.
void PatchesScreen::openFile() {
    showFile();
    const std::string path = selectedPath();
    if (path.empty()) return;
    const std::string fileName = shell::ToFileName(ui_->File1->fileName());
    // Lasts until the function returns, by whichever way, so the early returns need no cleanup.
    BusyScope busy(app_.ui());
    if (ViewKindOf(fileName) == ViewKind::Wave) {
        sound_.Play(path);
        return;
    }
    const TableKind kind = TableKindOf(fileName);
    // Text files and pictures end here and keep the view that showFile gave them.
    if (kind == TableKind::None) return;
    const auto bytes = files::ReadAll(path);
    if (!bytes) return;
    // Stored before the lines are made, so that a names table is listed with its own names and
    // later tables and bitmaps use them too. Other tables leave the names as they are.
    if (kind == TableKind::SquadronNames || kind == TableKind::PilotNames)
        owners_ = ReadOwnerTable(*bytes, kind == TableKind::PilotNames);
    // The table takes the place of the picture and the text, which are hidden only now that its
    // bytes have been read.
    ui_->Picture1->hide();
    ui_->Text3->hide();
    ui_->List4->clear();
    for (const std::string& line : TableLines(kind, *bytes, owners_))
        ui_->List4->addItem(FromCp1252(line));
    ui_->List4->show();
}

void PatchesScreen::showHelp() {
    shell::HelpWindow::ShowText(this, QString::fromLatin1(helpText));
}

void PatchesScreen::backToMainMenu() {
    // The signal goes out before the close, so that the menu can be back in view before this
    // screen disappears.
    emit mainMenuRequested();
    // Must be set before close(), because closeEvent would otherwise end the whole program.
    leavingToMenu_ = true;
    close();
}

} // namespace vv::patches
