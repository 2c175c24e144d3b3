#include "uop/UopCreator.h"

#include "ui_UopCreator.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include "model/AppState.h"
#include "model/Files.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"
#include "shell/WindowHabits.h"
#include "uop/UopFiles.h"

namespace vv::uop {

using shell::FromCp1252;

namespace {

// The one window of a run (a second "View Squadrons" brings it to the front).
QPointer<UopCreator> openWindow;

} // namespace

UopCreator::UopCreator(AppState& app, QWidget* parent)
    : QWidget(parent), app_(app), ui_(std::make_unique<Ui::UopCreator>()) {
    ui_->setupUi(this);
    shell::ShowStatus(ui_->statusLine, {});
    // The record lines line up in columns.
    ui_->List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    connect(ui_->Command1, &QPushButton::clicked, this, &UopCreator::readSources);
    connect(ui_->Command2, &QPushButton::clicked, this, &UopCreator::createFiles);
    connect(ui_->Command4, &QPushButton::clicked, this, &UopCreator::saveAsText);
    connect(ui_->Command3, &QPushButton::clicked, this, &QWidget::close);
    // Enter presses the focused button (each is an auto-default one); Escape leaves as Exit does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Wide enough for the longest button row and a record line with a long squadron name.
    const QFontMetrics metrics = fontMetrics();
    resize(sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 150, metrics.height() * 36)));
}

UopCreator::~UopCreator() = default;

std::string UopCreator::OpeningMessage() {
    return "The UOP File Creator comes with Rezudede Vovevir and was written by its authors for the "
           "players of Skyreach. "
           "To use, place the UOP File Creator files in a directory that has the Squadron.dat and Pilots.dat "
           "files that nead to be read, press the 'Read...' button, then press the 'Create...' button and "
           "the "
           "files Planesq.dat, Filelist.dat, and Except.dat - based on those files, will be created (also "
           "overwiting any files already present).";
}

UopCreator* UopCreator::Open(AppState& app) {
    if (openWindow) {
        openWindow->show();
        openWindow->raise();
        openWindow->activateWindow();
        return openWindow;
    }
    auto* window = new UopCreator(app);
    window->setAttribute(Qt::WA_DeleteOnClose);
    openWindow = window;
    // In the middle of the screen, over the menu it was opened from.
    shell::FitToScreen(window, nullptr);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    window->show();
    window->activateWindow();
    // A message box stands over the active window. The window manager takes a moment to activate a
    // new window, and the message would stand over the menu and lift it above this window.
    // (Closed meanwhile, it is gone: openWindow tells.)
    if (!window->isActiveWindow()) {
        QEventLoop activation;
        QTimer::singleShot(500, &activation, &QEventLoop::quit);
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &activation, [&] {
            if (!openWindow || openWindow->isActiveWindow()) activation.quit();
        });
        activation.exec();
    }
    if (!openWindow) return nullptr;
    app.ui().Message(OpeningMessage());
    // The message box hands the focus back to the window below it, which may be the menu.
    if (openWindow) {
        window->raise();
        window->activateWindow();
    }
    return window;
}

void UopCreator::readSources() {
    const UopReadResult read = ReadUopSources(app_);
    // Nothing is cleared: a second reading adds the lines again.
    AddSorted(skaeroLines_, read.SkaeroLines);
    ui_->List3->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(skaeroLines_.size()));
    for (const std::string& line : skaeroLines_) items.append(FromCp1252(line));
    ui_->List3->addItems(items);
    for (const std::string& file : read.CutShort)
        app_.ui().Message("The file " + file +
                          " ends inside a record: only the records before it were read.");
    for (const std::string& refusal : read.Refused) app_.ui().Message(refusal);
    unusable_ = read.Unusable;
}

void UopCreator::createFiles() {
    const UopCreateResult created = CreateUopFiles(app_, unusable_);
    if (!created.Unusable.empty()) {
        std::string names;
        for (const std::string& file : created.Unusable)
            names += (names.empty() ? "" : " and ") + files::NativePath(file);
        app_.ui().Message("No file was written: " + names +
                          " could not be used. Put it right and press 'Read...' again.");
        return;
    }
    // The lines of every press stay, one after another.
    QStringList items;
    items.reserve(static_cast<qsizetype>(created.Lines.size()));
    for (const std::string& line : created.Lines) items.append(FromCp1252(line));
    ui_->List1->addItems(items);
    for (const std::string& file : created.TooMany)
        app_.ui().Message("The file " + UopProgramFile(file.c_str()) + " would hold more than " +
                          std::to_string(UopMaxRecords) +
                          " records, more than its header can count: no file was written.");
    if (!created.Written) app_.ui().Message(created.Written.message());
    shell::ShowStatus(ui_->statusLine, FromCp1252(UopCreatedText(created)));
}

void UopCreator::saveAsText() {
    if (const files::Result saved = SaveUopText(skaeroLines_); !saved) {
        app_.ui().Message(saved.message());
        return;
    }
    app_.ui().Message("Text displayed in the list has been saved to " + UopProgramFile(DatFilesText));
}

} // namespace vv::uop
