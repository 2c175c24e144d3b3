/*
 * Lets the user choose a folder and a file name in one dialog. A drive chosen in the drive list
 * opens its root in the folder list, whose pathChanged reaches folderChanged; that sets the path
 * label, refills the file list and moves the drive list along silently, which ends the circle. A
 * selected file is only copied into the text box, and acceptFile judges that text, not the list.
 * Name and path are stored only once every check has passed, and Choose hands them to the caller.
 */
#include "shell/FileChooser.h"

#include "ui_FileChooser.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QValidator>

#include "model/AppState.h"
#include "model/FileChoice.h"
#include "model/Files.h"
#include "shell/Picture.h"
#include "shell/Text.h"

namespace vv::shell {
namespace {

constexpr int levelRole = Qt::UserRole + 1;
// An item's text shows only the last part of its folder, so the full path travels with the item.
constexpr int pathRole = Qt::UserRole;

// Folders of the folder list step in by their depth below the root.
class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the left edge moves, so the row gets narrower by the indent. With a font 16 pixels
    // high, a folder at level 2 starts 32 pixels further right.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        shifted.rect.adjust(indent(option) * index.data(levelRole).toInt(), 0, 0, 0);
        QStyledItemDelegate::paint(painter, shifted, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Asks for the width that paint takes away; without it the names of deep folders would not
        // fit their rows.
        size.rwidth() += indent(option) * index.data(levelRole).toInt();
        return size;
    }

private:
    static int indent(const QStyleOptionViewItem& option) { return option.fontMetrics.height(); }
};

// A file name has no blank and no "*": typing one is refused and the box keeps its text.
class FileNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit drop the keystroke. Empty text is Acceptable so that the box can
    // be cleared; acceptFile refuses it later.
    State validate(QString& input, int&) const override {
        return input.contains(u' ') || input.contains(u'*') ? Invalid : Acceptable;
    }
};

// Makes a folder ready for a name to be appended directly: "/home/a" becomes "/home/a/", while a
// root that already ends in a separator stays as it is.
QString withSeparator(const QString& folder) {
    QString native = QDir::toNativeSeparators(folder);
    if (!native.endsWith(QDir::separator())) native += QDir::separator();
    return native;
}

// Whether `root` is `path` or one of the folders above it.
bool holds(const QString& root, const QString& path) {
    if (path == root) return true;
    // The slash keeps "/mnt/a" from holding "/mnt/ab". The root "/" already has one; a second
    // would give "//", which no cleaned path starts with.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix);
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    // The system root goes in before the volume filters, so the list has at least this entry.
    QStringList roots{QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || roots.contains(root)) continue;
        if (!files::IsUserVolume(ToCp1252(root), volume.fileSystemType().toStdString())) continue;
        roots.append(root);
    }
    // The sort begins at the second entry, so the system root stays first.
    std::sort(roots.begin() + 1, roots.end());
    for (const QString& root : roots) {
        const QString label = QStorageInfo(root).displayName();
        const QString text = label.isEmpty() || label == root
                                 ? QDir::toNativeSeparators(root)
                                 : QDir::toNativeSeparators(root) + " [" + label + "]";
        addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), text, root);
    }
    // activated comes from the user's choice only, also when the same drive is chosen again, which
    // leads back to its root. An index set by code does not raise it, so setPath emits pathChanged
    // itself.
    connect(this, &QComboBox::activated, this,
            [this](int index) { emit pathChanged(itemData(index).toString()); });
}

QString DriveList::path() const {
    return currentData().toString();
}

// The longest matching root wins, because "/" holds every absolute path. For "/mnt/usb/a" both "/"
// (length 1) and "/mnt/usb" (length 8) match, and the second is taken. The result is -1 when no
// root matches.
int DriveList::rootIndexOf(const QString& path) const {
    const QString wanted = QDir::cleanPath(QDir::fromNativeSeparators(path));
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemData(i).toString();
        if (holds(root, wanted) && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

void DriveList::setPath(const QString& path) {
    const int index = rootIndexOf(path);
    if (index < 0) return;
    setCurrentIndex(index);
    // Carries the drive's root, not the path that was given.
    emit pathChanged(itemData(index).toString());
}

void DriveList::showFolder(const QString& folder) {
    const int index = rootIndexOf(folder);
    if (index < 0) return;
    // Nothing may be emitted here: a pathChanged would reach FolderList::setPath and replace the
    // folder just opened with the drive's root.
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openLater(item->data(pathRole).toString()); });
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    // Enter opens the folder under the cursor; it does not also press the dialog's OK button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        openLater(currentItem()->data(pathRole).toString());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// The path is captured by value, since setPath deletes the item it came from. With the list as
// context, the queued call is dropped if the list is destroyed first.
void FolderList::openLater(const QString& path) {
    // The list is filled anew, so not while it is still handling the click or key that asked.
    QMetaObject::invokeMethod(
        this, [this, path] { setPath(path); }, Qt::QueuedConnection);
}

void FolderList::setPath(const QString& path) {
    const QFileInfo info(QDir::fromNativeSeparators(path));
    // Anything that is not a folder leaves the rows and path_ untouched and emits nothing.
    if (!info.isDir()) return;
    path_ = QDir::cleanPath(info.absoluteFilePath());
    clear();
    QStringList chain;
    // Climbs to the root, putting each parent in front: "/home/a" gives "/", "/home", "/home/a" at
    // levels 0, 1 and 2, and its subfolders get level 3.
    for (QDir d(path_);; d.cdUp()) {
        chain.prepend(d.absolutePath());
        if (d.isRoot()) break;
    }
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
    for (int level = 0; level < chain.size(); ++level) {
        const QString& folder = chain[level];
        // The file name of a root is empty, so the root shows its whole path.
        const QString name = level == 0 ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
        auto* item = new QListWidgetItem(open, name, this);
        item->setData(pathRole, folder);
        item->setData(levelRole, level);
    }
    // Must come before the subfolders are added: at this point the last row is the open folder
    // itself.
    setCurrentRow(count() - 1);
    const QFileInfoList subfolders =
        QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subfolders) {
        auto* item = new QListWidgetItem(closed, sub.fileName(), this);
        item->setData(pathRole, sub.absoluteFilePath());
        item->setData(levelRole, static_cast<int>(chain.size()));
    }
    emit pathChanged(path_);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        // A selection that has become empty sends nothing, so the text box keeps its name.
        if (QListWidgetItem* item = currentItem(); item && item->isSelected()) emit filePicked(item->text());
    });
}

void FileList::setPath(const QString& path) {
    path_ = QDir::cleanPath(QDir::fromNativeSeparators(path));
    refill();
}

void FileList::setPattern(const QString& pattern) {
    pattern_ = pattern;
    refill();
}

QString FileList::fileName() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::setFileName(const QString& name) {
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == name) {
            setCurrentRow(i);
            return;
        }
    }
}

// Compares exactly, with case, and knows only the files the pattern lets through.
bool FileList::lists(const QString& name) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == name) return true;
    return false;
}

void FileList::refill() {
    clear();
    // Until a folder is set the list stays empty, so the pattern may be set first; setPath then
    // fills with it.
    if (path_.isEmpty()) return;
    QStringList filters;
    for (const QString& part : pattern_.split(u';', Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // "*.*" means every file, as it does on the simulator's system, also names without a dot.
        filters.append(p == u"*.*" ? QStringLiteral("*") : p);
    }
    // An empty pattern, or one of semicolons only, shows every file.
    if (filters.isEmpty()) filters.append(QStringLiteral("*"));
    const QStringList names = QDir(path_).entryList(filters, QDir::Files, QDir::Name | QDir::IgnoreCase);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    // The item adds itself to the list given as its parent, which then owns it.
    for (const QString& name : names) new QListWidgetItem(icon, name, this);
}

FileChooser::FileChooser(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::FileChooser>()) {
    PrepareGroupBoxFrames();
    ui_->setupUi(this);
    ui_->Text1->setValidator(new FileNameValidator(ui_->Text1));
    connect(ui_->Drive1, &DriveList::pathChanged, ui_->Dir1, &FolderList::setPath);
    connect(ui_->Dir1, &FolderList::pathChanged, this, &FileChooser::folderChanged);
    connect(ui_->File1, &FileList::filePicked, ui_->Text1, &QLineEdit::setText);
    connect(ui_->File1, &QListWidget::itemDoubleClicked, this, &FileChooser::acceptFile);
    connect(ui_->Command1, &QPushButton::clicked, this, &FileChooser::acceptFile);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
    // Comes after the connections, so that this first pathChanged already fills the label, the
    // file list and the drive list.
    ui_->Dir1->setPath(QDir::currentPath());
    ui_->Text1->setFocus();
}

FileChooser::~FileChooser() = default;

void FileChooser::setCaption(const QString& caption) {
    // The title is more than display: acceptFile passes it to AsksOverwrite to decide whether an
    // existing file needs a question.
    ui_->Frame1->setTitle(caption);
}

void FileChooser::setPattern(const QString& pattern) {
    ui_->File1->setPattern(pattern);
}

void FileChooser::setFolder(const std::string& programPath) {
    // The folder as it is named on the disk ("Maps" for "maps"), as the chooser shows its path.
    const QString real = shell::FromPath(files::PathOnDisk(files::Resolve(programPath)));
    // A folder that does not exist falls back to the current one.
    ui_->Dir1->setPath(QFileInfo(real).isDir() ? real : QDir::currentPath());
}

void FileChooser::setFileName(const QString& name) {
    ui_->Text1->setText(name);
}

FileChooser::Choice FileChooser::Choose(AppState& app, QWidget* parent, const QString& caption,
                                        const QString& pattern, const std::string& folder,
                                        const QString& proposedName) {
    FileChooser chooser(app, parent);
    chooser.setCaption(caption);
    chooser.setPattern(pattern);
    chooser.setFolder(folder);
    chooser.setFileName(proposedName);
    // Cancel returns a value-initialised Choice; an accepted one has a name, because acceptFile
    // refuses an empty one.
    if (chooser.exec() != QDialog::Accepted) return {};
    return {chooser.chosenName(), chooser.chosenPath()};
}

void FileChooser::folderChanged(const QString& folder) {
    ui_->Label1->setText(withSeparator(folder));
    ui_->File1->setPath(folder);
    ui_->Drive1->showFolder(folder);
}

// Each refusal returns without closing the dialog, so the user can correct the name and try again.
void FileChooser::acceptFile() {
    const QString folder = withSeparator(ui_->File1->path());
    const QString name = ui_->Text1->text();
    if (name.isEmpty()) {
        app_.ui().Message("Please enter a file name, or choose a file from the list.");
        return;
    }
    // The file goes into the folder shown and nowhere else: a folder is chosen in the folder list.
    if (!files::IsPlainName(ToCp1252(name))) {
        app_.ui().Message(
            "Please enter only a file name, without a folder; choose the folder from the list.");
        return;
    }
    // The disk is asked too, since the pattern hides files: with "*.bmp" an existing "a.txt" is
    // not listed but is still found.
    const bool exists = ui_->File1->lists(name) || QFileInfo::exists(folder + name);
    if (files::AsksOverwrite(ToCp1252(ui_->Frame1->title())) && exists &&
        !app_.ui().AskDestructive("This file already exists, overwrite?", "Save Map image", ToCp1252(name)))
        return;
    // An empty string means the name's extension is accepted for the pattern.
    if (const std::string refusal = files::ExtensionRefusal(ToCp1252(ui_->File1->pattern()), ToCp1252(name));
        !refusal.empty()) {
        app_.ui().Message(refusal);
        return;
    }
    // Stored before accept(), as Choose reads both once exec() has returned. The file itself is
    // neither created nor opened here.
    chosenName_ = name;
    chosenPath_ = folder + name;
    accept();
}

} // namespace vv::shell
