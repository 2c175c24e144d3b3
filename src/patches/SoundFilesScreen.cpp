#include "patches/SoundFilesScreen.h"

#include "ui_SoundFilesScreen.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "model/AppState.h"
#include "model/Files.h"
#include "patches/PatchWork.h"
#include "shell/HelpWindow.h"
#include "shell/Picture.h"
#include "shell/Program.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::patches {
namespace {

using shell::FromCp1252;

// Four columns of fifteen where the screen is wide enough, fewer (and longer) where it is not.
constexpr int widestColumns = 4;

QString helpText() {
    return QStringLiteral(
        "Simulator Sounds\r\n\r\n"
        "This screen allows you to mute particular sounds that are normally heard in the sim whilst flying. "
        "Listed, with check-boxes next to them, are all the sounds in the game. "
        "To 'mute' a sound, leave a tick in it's box (click on it). To reactivate the sound for use in the "
        "game, click again on the box so that it is left blank. For example, if you don't wish to hear the "
        "sound of bullets hitting an aircraft, click on the box to the left of 'Machine gun hit'. To "
        "reactivate the game's sound for this, click on it again. Use the 'Clear All' button to activate all "
        "of the sounds. \r\n\r\n"
        "*Technical Note:* 'Muting' a sound is done by copying a blank sound (.wav extension) file into the "
        "\\Data\\Simpatch directory with the same name as the sound being muted. When a box is unticked, the "
        "file in \\Data\\Simpatch is deleted. If you are using a sound patch and you 'mute' a sound that "
        "happens to be in the patch, then that file is overwritten with the blank .wav file and is lost. "
        "Please remember this if you are muting a sound you already have a patch "
        "file for. Pressing 'Clear All' does not delete any files present in \\Data\\Simpatch. It deletes "
        "only those that were previously ticked.");
}

} // namespace

SoundFilesScreen::SoundFilesScreen(AppState& app, QWidget* parent)
    : QWidget(parent), app_(app), ui_(std::make_unique<Ui::SoundFilesScreen>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);

    // The boxes run down the columns: box k is line k of "sounds.txt".
    QWidget* previous = nullptr;
    for (std::size_t k = 0; k < SoundBoxCount; ++k) {
        auto* box = new QCheckBox(ui_->Frame1);
        box->setObjectName(QStringLiteral("Check1(%1)").arg(k));
        box->setMouseTracking(true);
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this, k](bool ticked) { boxToggled(k, ticked); });
        if (previous) setTabOrder(previous, box);
        previous = box;
        boxes_.push_back(box);
    }
    arrangeBoxes(widestColumns);
    setTabOrder(previous, ui_->Command2);
    ui_->Frame1->setMouseTracking(true);
    ui_->Frame1->installEventFilter(this);

    connect(ui_->Command2, &QPushButton::clicked, this, &SoundFilesScreen::clearAll);
    connect(ui_->Command1, &QPushButton::clicked, this, &SoundFilesScreen::backToMainMenu);
    connect(ui_->Command10, &QPushButton::clicked, this, &SoundFilesScreen::showHelp);

    leavingToMenu_ = false;
}

SoundFilesScreen::~SoundFilesScreen() = default;

SoundFilesScreen* SoundFilesScreen::Open(AppState& app, QWidget* menu) {
    auto* screen = new SoundFilesScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Filled first: the captions decide the window's size.
    screen->fill(ReadSoundsFile());
    const QScreen* display = menu ? menu->screen() : nullptr;
    // Every sound in sight across: on a narrow screen the columns get longer and the boxes scroll
    // up and down instead.
    for (int columns = widestColumns; columns > 1 && !shell::FitsAcross(screen, display); --columns)
        screen->arrangeBoxes(columns - 1);
    screen->adjustSize();
    shell::FitToScreen(screen, display, screen->ui_->Frame1);
    screen->show();
    if (menu) menu->hide();
    return screen;
}

void SoundFilesScreen::arrangeBoxes(int columns) {
    const int count = static_cast<int>(boxes_.size());
    const int rows = (count + columns - 1) / columns;
    for (QCheckBox* box : boxes_) ui_->boxLayout->removeWidget(box);
    for (int k = 0; k < count; ++k) ui_->boxLayout->addWidget(boxes_[static_cast<std::size_t>(k)], k % rows, k / rows);
    // The window's layout learns the frame's new size now, not when the frame is next shown.
    ui_->Frame1->updateGeometry();
}

void SoundFilesScreen::fill(const SoundList& sounds) {
    list_ = sounds;
    filling_ = true;
    notMuted_.clear();
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        QCheckBox* box = boxes_[k];
        {
            const QSignalBlocker quiet(box);
            box->setChecked(false);
        }
        if (k >= list_.Entries.size()) {
            box->hide();
            continue;
        }
        const SoundEntry& sound = list_.Entries[k];
        // A caption is the user's text: an "&" in it is no access key.
        box->setText(FromCp1252(sound.Caption).replace('&', QStringLiteral("&&")));
        box->setEnabled(sound.Usable);
        box->show();
        if (sound.Usable) {
            if (sound.Muted) box->setChecked(true);
        } else {
            // What the line says, greyed out: no file belongs to it.
            const QSignalBlocker quiet(box);
            box->setChecked(sound.Muted);
        }
    }
    filling_ = false;
    if (!list_.Loaded)
        app_.ui().Message(
            "The list of sounds, \"" + std::string(SoundsFile) +
            "\" in this program's folder, could not be read. The screen shows no sounds, and the "
            "list is left as it is.");
    if (!notMuted_.empty())
        app_.ui().Message("These sounds could not be muted, because \"" + std::string(BlankSoundFile) +
                          "\" could not be copied into the folder \"" + files::NativePath(SoundPatchFolder) +
                          "\": " + NameList(notMuted_) + "." + LinkNote(SoundPatchFolder));
    notMuted_.clear();
}

SoundList SoundFilesScreen::sounds() const {
    SoundList out = list_;
    for (std::size_t k = 0; k < out.Entries.size() && k < boxes_.size(); ++k)
        if (out.Entries[k].Usable) out.Entries[k].Muted = boxes_[k]->isChecked();
    return out;
}

void SoundFilesScreen::boxToggled(std::size_t box, bool ticked) {
    if (box >= list_.Entries.size() || !list_.Entries[box].Usable) return;
    const SoundEntry& sound = list_.Entries[box];
    QCheckBox* check = boxes_[box];
    if (ticked) {
        const files::Result muted = MuteSound(sound);
        if (muted) return;
        // The box says what the simulator will play: a sound that could not be muted stays audible.
        {
            const QSignalBlocker quiet(check);
            check->setChecked(false);
        }
        if (filling_) {
            notMuted_.push_back(SoundFileName(sound));
            return;
        }
        app_.ui().Message(muted.message());
        return;
    }
    app_.ui().Yield();
    const files::Result unmuted = UnmuteSound(sound);
    if (unmuted) {
        app_.ui().Message("audible");
        return;
    }
    {
        const QSignalBlocker quiet(check);
        check->setChecked(true);
    }
    app_.ui().Message(unmuted.message());
}

void SoundFilesScreen::clearAll() {
    // Each ticked box is cleared as a user would clear it; the patch folder's other files stay.
    for (QCheckBox* box : boxes_)
        if (box->isEnabled()) box->setChecked(false);
}

void SoundFilesScreen::backToMainMenu() {
    leavingToMenu_ = true;
    if (list_.Loaded)
        if (const files::Result saved = SaveSoundsFile(sounds()); !saved) app_.ui().Message(saved.message());
    emit mainMenuRequested();
    close();
}

void SoundFilesScreen::showHelp() {
    shell::HelpWindow::ShowText(this, helpText());
}

void SoundFilesScreen::closeEvent(QCloseEvent* event) {
    // Only "Main Menu" leads back; closing the screen any other way ends the program, unsaved.
    if (!leavingToMenu_) shell::EndProgram();
    event->accept();
}

bool SoundFilesScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (watched == ui_->Frame1) {
            // A move over a box that the box did not take reaches the frame too.
            const auto* move =
                event->type() == QEvent::MouseMove ? static_cast<QMouseEvent*>(event) : nullptr;
            if (!move || !qobject_cast<QCheckBox*>(ui_->Frame1->childAt(move->position().toPoint())))
                ui_->Label1->clear();
        } else {
            for (std::size_t k = 0; k < boxes_.size() && k < list_.Entries.size(); ++k)
                if (watched == boxes_[k]) ui_->Label1->setText(FromCp1252(SoundFileName(list_.Entries[k])));
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vv::patches
