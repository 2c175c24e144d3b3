#include "app/MainMenu.h"

#include "ui_MainMenu.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QPainter>
#include <QTimer>

#include "app/Program.h"
#include "campaigns/CampaignsScreen.h"
#include "campaigns/ChangeDateDialog.h"
#include "debrief/DebriefScreen.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "model/Leftovers.h"
#include "model/Preferences.h"
#include "model/Slots.h"
#include "patches/MusicSourceDialog.h"
#include "patches/PatchesScreen.h"
#include "patches/SoundFilesScreen.h"
#include "settings/PreferencesScreen.h"
#include "shell/Background.h"
#include "shell/HelpWindow.h"
#include "shell/Picture.h"
#include "shell/Program.h"
#include "shell/QtFeedback.h"
#include "shell/WindowHabits.h"
#include "uop/UopCreator.h"

namespace vv::app {

using shell::EndProgram;
using shell::HelpWindow;
using shell::QtFeedback;

const std::vector<const char*>& MainMenu::WorkingFolders() {
    static const std::vector<const char*> folders = {
        "skbackup", "skbackup\\data", "skbackup\\shellsnd",
        "American", "British",        "season",
        "German",   "Patches",        "French",
        "Pilots",   "Date",           "Squads",
        "Maps",
    };
    return folders;
}

MainMenu::MainMenu(AppState& app, shell::SoundPlayer& sound, QWidget* parent)
    : QWidget(parent), app_(app), sound_(sound), ui_(std::make_unique<Ui::MainMenu>()) {
    ui_->setupUi(this);
    setWindowTitle(QString::fromLatin1(MainMenuTitle));
    shell::ShowStatus(ui_->statusLine, {});

    // The buttons sit on a dark glass panel (drawn in paintEvent) so that they read well over any
    // picture. A style sheet would do the same at the cost of half the start-up.
    QPalette headingColours = ui_->Label1->palette();
    headingColours.setColor(QPalette::WindowText, QColor(0xf4, 0xec, 0xd8));
    ui_->Label1->setPalette(headingColours);
    ui_->statusLine->setPalette(headingColours);
    QFont heading = ui_->Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.5);
    ui_->Label1->setFont(heading);

    // First of each button's handlers: a button pressed before the menu was first painted finds
    // the program folder ready all the same.
    for (QPushButton* button : findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, &MainMenu::finishPendingUpkeep);
    connect(ui_->Command1, &QPushButton::clicked, this, &MainMenu::openCampaigns);
    connect(ui_->Command2, &QPushButton::clicked, this, &MainMenu::setGameDate);
    connect(ui_->Command3, &QPushButton::clicked, this, &MainMenu::openPreferences);
    connect(ui_->Command4, &QPushButton::clicked, this, &MainMenu::openPatches);
    connect(ui_->Command8, &QPushButton::clicked, this, &MainMenu::viewSquadrons);
    connect(ui_->Command11, &QPushButton::clicked, this, &MainMenu::showHelp);
    connect(ui_->Command6, &QPushButton::clicked, this, &MainMenu::exitProgram);
    connect(ui_->Command5, &QPushButton::clicked, this, &MainMenu::openDebrief);
    connect(ui_->Command7, &QPushButton::clicked, this, &MainMenu::openSounds);
    connect(ui_->Command9, &QPushButton::clicked, this, &MainMenu::chooseShellMusic);

    if (QtFeedback* feedback = QtFeedback::Of(app_)) feedback->addProgressWindow(this);
}

MainMenu::~MainMenu() = default;

void MainMenu::load() {
    loadShown();
    prepareFolders();
}

void MainMenu::loadShown(shell::PictureAhead* ahead) {
    app_.CurrentSlot = 0;
    SetCampaignFileNames(app_);
    LoadGameDate(app_);
    ReadPreferences(app_);
    // No picture is no error: the menu shows its plain background.
    picture_ = QPixmap::fromImage(ahead && ahead->path() == MainMenuPicture ? ahead->take()
                                                                            : shell::ReadPicture(MainMenuPicture));
    update();
}

void MainMenu::prepareFolders() {
    // A working folder that cannot be made is told by the first operation that writes into it.
    for (const char* folder : WorkingFolders()) (void)files::CreateFolder(folder);
    RemoveLeftoverTemporaries();
}

void MainMenu::prepareFoldersWhenShown() {
    upkeepPending_ = true;
}

void MainMenu::finishPendingUpkeep() {
    if (!upkeepPending_) return;
    upkeepPending_ = false;
    prepareFolders();
}

void MainMenu::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    shell::PaintCovering(painter, rect(), picture_);
    shell::PaintPanel(painter, QRectF(ui_->panel->geometry()), 10, QColor(16, 24, 38, 185));
    // Right after this paint has reached the screen.
    if (upkeepPending_) QTimer::singleShot(0, this, &MainMenu::finishPendingUpkeep);
}

// The picture is drawn only while the menu shows: a screen that takes the menu's place does not
// keep it in memory meanwhile.
void MainMenu::showEvent(QShowEvent* event) {
    if (picture_.isNull()) picture_ = QPixmap::fromImage(shell::ReadPicture(MainMenuPicture));
    QWidget::showEvent(event);
}

void MainMenu::hideEvent(QHideEvent* event) {
    picture_ = QPixmap();
    QWidget::hideEvent(event);
}

// A hidden window keeps its native window and the backing store it is painted in (as large as the
// window, at four bytes a pixel), though a screen has taken the menu's place meanwhile. Both go
// when it is hidden and come back when it is shown, where it was.
void MainMenu::setVisible(bool visible) {
    if (visible && released_) {
        released_ = false;
        // Told before the native window is made, so that the window manager gets the position
        // rather than placing the window anew.
        setGeometry(place_);
    }
    QWidget::setVisible(visible);
    if (!visible) releaseWindow();
}

void MainMenu::releaseWindow() {
    if (released_ || closed_ || isVisible() || !testAttribute(Qt::WA_WState_Created)) return;
    // A window of its own (a debrief opened from the menu) would go with it.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) return;
    place_ = geometry();
    released_ = true;
    destroy();
}

void MainMenu::closeEvent(QCloseEvent* event) {
    // Closed by any other way than handing over to the Campaigns screen: the program ends.
    if (app_.ReturningToMenu != 1) EndProgram();
    closed_ = true;
    event->accept();
}

// A screen that replaces the menu outlives the menu's hiding; its "Main Menu" brings back this menu
// or a fresh one, where the screen was.
template <class Screen> void MainMenu::comeBackFrom(Screen* screen) {
    AppState& app = app_;
    shell::SoundPlayer& sound = sound_;
    connect(screen, &Screen::mainMenuRequested, screen,
            [&app, &sound, screen] { ShowMainMenu(app, sound, screen); });
}

void MainMenu::openCampaigns() {
    auto* screen = campaigns::CampaignsScreen::Open(app_, sound_, this);
    comeBackFrom(screen);
    AppState& app = app_;
    connect(screen, &campaigns::CampaignsScreen::debriefRequested, screen,
            [&app, screen](const std::string& region) { debrief::DebriefScreen::Open(app, screen, region); });
}

void MainMenu::openDebrief() {
    app_.CurrentSlot = NoCampaign;
    debrief::DebriefScreen::Open(app_, this);
}

void MainMenu::openPatches() {
    auto* screen = patches::PatchesScreen::Open(app_, sound_, this);
    shell::ShowInPlaceOf(screen, this);
    comeBackFrom(screen);
}

void MainMenu::openSounds() {
    auto* screen = patches::SoundFilesScreen::Open(app_, this);
    shell::ShowInPlaceOf(screen, this);
    comeBackFrom(screen);
}

void MainMenu::chooseShellMusic() {
    patches::MusicSourceDialog::ChooseShellMusic(app_, this);
}

void MainMenu::openPreferences() {
    auto* screen = settings::PreferencesScreen::Open(app_, this);
    shell::ShowInPlaceOf(screen, this);
    comeBackFrom(screen);
}

void MainMenu::setGameDate() {
    shell::ShowStatus(ui_->statusLine, {});
    if (!campaigns::ChangeDateDialog::SetGameDate(app_, this)) return;
    const CampaignValues& d = app_.CampaignSummary; // the date just set, while no campaign is open
    shell::ShowStatus(ui_->statusLine, QStringLiteral("Game date set to %1/%2/%3.").arg(d.Day).arg(d.Month).arg(d.Year));
}

// The UOP File Creator opens beside the menu, which stays.
void MainMenu::viewSquadrons() {
    uop::UopCreator::Open(app_);
}

void MainMenu::showHelp() {
    // The help file covers every screen; those that cannot be opened yet are left out of it.
    QStringList missing;
    for (QPushButton* button : findChildren<QPushButton*>())
        if (!button->isEnabled()) missing.append(button->text().remove(u'&'));
    HelpWindow::ShowText(this, HelpWindow::WithoutSections(HelpWindow::HelpFileText(), missing));
}

void MainMenu::exitProgram() {
    EndProgram();
}

} // namespace vv::app
