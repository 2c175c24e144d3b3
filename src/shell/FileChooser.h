#pragma once
// The file chooser (FORM9): drives, folders and files, asking for a file to load or save. The
// debrief windows and the file browser use it.

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QString>

#include <memory>
#include <string>

namespace Ui {
class FileChooser;
}

namespace vv {
class AppState;
}

namespace vv::shell {

// The drive list: the file-system roots a user keeps files on. "path" is the chosen root.
class DriveList : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
public:
    explicit DriveList(QWidget* parent = nullptr);
    QString path() const;
    // Chooses the root that holds `path` (the root itself, or the deepest one above it).
    void setPath(const QString& path);
    // Shows the root of a folder without reporting a change of drive.
    void showFolder(const QString& folder);

signals:
    void pathChanged(const QString& root);

private:
    int rootIndexOf(const QString& path) const;
};

// The folder list: the folders from the root down to the current one, then its subfolders. A double
// click or Enter opens a folder.
class FolderList : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
public:
    explicit FolderList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // A folder that does not exist is not entered.
    void setPath(const QString& path);

signals:
    void pathChanged(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openLater(const QString& path);

    QString path_;
};

// The file list: the files of one folder that match the pattern ("*.bmp"; several joined by ";"),
// without regard to letter case. Setting "fileName" picks a listed file as a click does.
class FileList : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern)
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    QString fileName() const;
    void setFileName(const QString& name);
    bool lists(const QString& name) const;

signals:
    void filePicked(const QString& name);

private:
    void refill();

    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

class FileChooser : public QDialog {
    Q_OBJECT
public:
    FileChooser(AppState& app, QWidget* parent = nullptr);
    ~FileChooser() override;

    // What the caller sets before showing the dialog: the frame caption ("Save Map Image"...), the
    // file pattern, the start folder (a program path such as "pilots\campgn03", or an absolute one)
    // and the proposed file name.
    void setCaption(const QString& caption);
    void setPattern(const QString& pattern);
    void setFolder(const std::string& programPath);
    void setFileName(const QString& name);

    // The chosen file: its name and full path; both empty after Cancel.
    QString chosenName() const { return chosenName_; }
    QString chosenPath() const { return chosenPath_; }

    struct Choice {
        QString name;
        QString path;
    };
    // Shows the chooser modally and gives the choice.
    static Choice Choose(AppState& app, QWidget* parent, const QString& caption, const QString& pattern,
                         const std::string& folder, const QString& proposedName);

private:
    void folderChanged(const QString& folder);
    void acceptFile();

    AppState& app_;
    std::unique_ptr<Ui::FileChooser> ui_;
    QString chosenName_;
    QString chosenPath_;
};

} // namespace vv::shell
