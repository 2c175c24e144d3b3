// The Simulator Sound Files screen and the Music Source dialog, driven on the offscreen platform as
// a user drives them: what the boxes and options show and which files their clicks touch.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Program.h"
#include "WindowTest.h"
#include "model/TestSupport.h"
#include "patches/MusicSource.h"
#include "patches/MusicSourceDialog.h"
#include "patches/SoundFilesScreen.h"
#include "shell/HelpWindow.h"
#include "shell/SoundPlayer.h"

namespace fs = std::filesystem;

namespace vv::patches {
namespace {

// The content of blank.wav; a sound file holding this text is a muted one.
const std::string blank = "RIFF-silence";

using test::child;

// Finds a box by its object name. k counts from 0 and matches the line's position in sounds.txt,
// so box 3 belongs to the fourth line.
QCheckBox* box(QWidget* w, int k) {
    return child<QCheckBox>(w, QStringLiteral("Check1(%1)").arg(k));
}

// Without a position QTest::mouseClick aims at the middle of the widget, which can lie to the
// right of a short caption, where a check box or radio button does not react.
void clickBox(QAbstractButton* b) {
    // On the indicator, as a user clicks.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
}

// Hands the event straight to the widget and returns after it was handled, so the label can be
// checked at once. The real pointer does not move.
void moveOver(QWidget* w, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Adding 10 keeps the number at two digits for k from 0 to 59, so the name has the eight
// characters a line needs: box 3 is "sound013" and box 59 is "sound069".
std::string soundName(int k) {
    return "sound0" + std::to_string(10 + k);
}

// sounds.txt with 60 lines; boxes 3, 17 and 42 are muted.
std::string soundsFile() {
    std::string text;
    for (int k = 0; k < 60; ++k)
        text += soundName(k) + (k == 3 || k == 17 || k == 42 ? "x" : "-") + "Sound number " +
                std::to_string(k) + "\r\n";
    return text;
}

// The simulator folder is declared before the application, so it exists first and is removed last.
class SoundsScreen : public ::testing::Test {
protected:
    test::SimulatorFolder sim;
    test::TestApp t;

    void SetUp() override {
        sim.write("vovevir/blank.wav", blank);
        sim.write("vovevir/sounds.txt", soundsFile());
        // A file that no box stands for and that must outlive muting and unmuting. It also makes
        // sure the folder exists, without which the directory iterator in simpatch() would throw.
        sim.write("data/simpatch/keep.wav", "a patch's file");
    }

    // Filling the screen does more than set the boxes: sounds marked as muted are muted again on
    // disk. Files that a test wants in place or gone must therefore be arranged before this call.
    std::unique_ptr<SoundFilesScreen> open() {
        auto screen = std::make_unique<SoundFilesScreen>(t.app);
        screen->show();
        screen->fill(ReadSoundsFile());
        return screen;
    }

    std::vector<std::string> simpatch() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(sim.sim() / "data/simpatch"))
            names.push_back(e.path().filename().string());
        // A directory iterator has no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SoundsScreen, OpeningMutesTheMarkedSoundsAndClearAllUnmutesExactlyThose) {
    auto screen = open();
    EXPECT_EQ(screen->objectName(), "FORM7");
    EXPECT_EQ(box(screen.get(), 0)->text(), "Sound number 0");
    EXPECT_TRUE(box(screen.get(), 17)->isChecked());
    // The marked boxes 3, 17 and 42 give sound013, sound027 and sound052. None of these files was
    // there before, so the silent ones come from opening the screen.
    EXPECT_EQ(simpatch(),
              (std::vector<std::string>{"keep.wav", "sound013.wav", "sound027.wav", "sound052.wav"}));
    EXPECT_EQ(sim.read("data/simpatch/sound027.wav"), blank);

    QTest::mouseClick(child<QPushButton>(screen.get(), "Command2"), Qt::LeftButton);
    // One message for each sound that was unmuted. The 57 boxes that were clear already give none.
    EXPECT_EQ(t.ui.messages, (std::vector<std::string>{"audible", "audible", "audible"}));
    // The three sounds have no real file anywhere, so unmuting deletes the silent ones.
    EXPECT_EQ(simpatch(), std::vector<std::string>{"keep.wav"});
    for (int k = 0; k < 60; ++k) EXPECT_FALSE(box(screen.get(), k)->isChecked()) << k;
}

// A click changes the sound's file at once, but the line in sounds.txt only when Command1 leaves
// the screen. Muting is silent, while unmuting reports "audible", hence the single message after
// two clicks.
TEST_F(SoundsScreen, MainMenuSavesTheBoxes) {
    auto screen = open();
    QSignalSpy back(screen.get(), &SoundFilesScreen::mainMenuRequested);
    clickBox(box(screen.get(), 0));  // mute
    clickBox(box(screen.get(), 42)); // unmute
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"audible"});
    EXPECT_EQ(sim.read("data/simpatch/sound010.wav"), blank);
    EXPECT_FALSE(sim.exists("data/simpatch/sound052.wav"));
    EXPECT_EQ(sim.read("vovevir/sounds.txt"), soundsFile()); // not saved yet

    QTest::mouseClick(child<QPushButton>(screen.get(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(back.count(), 1);
    // The bare file name is resolved against the current folder, which has to be the program
    // folder here.
    const std::vector<std::string> lines = files::ReadLines("sounds.txt");
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[0], "sound010xSound number 0");
    // Box 3 was not clicked and keeps its flag, so saving writes the state of all boxes and not
    // just the changed ones.
    EXPECT_EQ(lines[3], "sound013xSound number 3");
    EXPECT_EQ(lines[42], "sound052-Sound number 42");
    EXPECT_EQ(lines[59], "sound069-Sound number 59");
}

TEST_F(SoundsScreen, TheMenuOpensItAndOnlyMainMenuLeadsBack) {
    shell::SilentPlayer sound;
    QWidget* menu = app::StartProgram(t.app, sound);
    QTest::mouseClick(child<QPushButton>(menu, "Command7"), Qt::LeftButton);
    SoundFilesScreen* screen = nullptr;
    // The menu creates the screen itself, so the test has to look for it among the top-level
    // windows. The visibility check skips a screen that was left but not yet deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FORM7" && w->isVisible()) screen = qobject_cast<SoundFilesScreen*>(w);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(box(screen, 42)->isChecked());

    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(screen->isVisible());
    // No event loop runs between the steps, so pending deferred deletions have to be carried out
    // by hand. Otherwise a first screen waiting for deletion could still be among the windows
    // searched below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Closed by its close box: the program ends, and nothing is saved.
    QTest::mouseClick(child<QPushButton>(menu, "Command7"), Qt::LeftButton);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FORM7" && w->isVisible()) screen = qobject_cast<SoundFilesScreen*>(w);
    clickBox(box(screen, 0));
    // Read after the click, so the comparison below shows that closing adds nothing to the file.
    const std::string saved = sim.read("vovevir/sounds.txt");
    screen->close();
    // Main Menu brought the menu back; the close box must not.
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(sim.read("vovevir/sounds.txt"), saved);
    // The test deletes the menu that StartProgram returned, then carries out the deletions this
    // may have left pending.
    delete menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(SoundsScreen, TheLabelNamesTheFileUnderThePointer) {
    auto screen = open();
    auto* label = child<QLabel>(screen.get(), "Label1");
    QCheckBox* b = box(screen.get(), 25);
    moveOver(b, b->rect().center());
    EXPECT_EQ(label->text(), "sound035.wav");
    // Between the boxes the label is empty again.
    auto* frame = child<QGroupBox>(screen.get(), "Frame1");
    // The box's geometry is in the coordinates of its parent, the frame, so the point can be used
    // with the frame directly. It lies 12 pixels right of the box's top right corner.
    const QPoint gap = b->geometry().topRight() + QPoint(12, 0);
    // If the layout changed and put another box there, the check below would test the wrong thing,
    // so the test stops first.
    ASSERT_FALSE(qobject_cast<QCheckBox*>(frame->childAt(gap)));
    moveOver(frame, gap);
    EXPECT_EQ(label->text(), "");
}

TEST_F(SoundsScreen, AMuteThatFailsLeavesTheBoxClearAndSaysSo) {
    // SetUp has written blank.wav already; it must be gone before open(), since filling the screen
    // mutes the marked sounds.
    fs::remove(sim.sim() / "vovevir/blank.wav");
    auto screen = open();
    // The three muted sounds could not be muted again: one message for them all.
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_NE(t.ui.messages[0].find("sound013.wav, sound027.wav, sound052.wav"), std::string::npos);
    // The line in sounds.txt still says muted, but the box shows what really happened to the file.
    EXPECT_FALSE(box(screen.get(), 3)->isChecked());

    clickBox(box(screen.get(), 5));
    // The click itself checks the box, so the screen has to clear it again after the failed mute.
    // A single failure is reported with the text for one sound.
    EXPECT_FALSE(box(screen.get(), 5)->isChecked());
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_NE(t.ui.messages[1].find("sound015.wav could not be muted"), std::string::npos);
    EXPECT_FALSE(sim.exists("data/simpatch/sound015.wav"));
}

TEST_F(SoundsScreen, AShortOrOddFileShowsWhatItHasAndKeepsIt) {
    // "..\..\ex" would climb out of the patch folder into the simulator folder.
    sim.write("vovevir/sounds.txt", "gunfire1xGuns & Ammo\r\n..\\..\\exxEscape\r\nshort\r\n");
    auto screen = open();
    // Qt takes a single "&" in a button's text as the mark of an access key, so the caption has to
    // be doubled to show one.
    EXPECT_EQ(box(screen.get(), 0)->text(), "Guns && Ammo"); // shown as typed, no access key
    EXPECT_FALSE(box(screen.get(), 1)->isEnabled());
    EXPECT_TRUE(box(screen.get(), 1)->isChecked()); // as its line says, and nothing copied
    EXPECT_FALSE(sim.exists("ex.wav"));
    EXPECT_FALSE(box(screen.get(), 2)->isEnabled());
    // The short line is unusable but still has its box, greyed out. Box 3 has no line at all and
    // is hidden. isVisibleTo asks about the box itself, not whether the window is on screen.
    EXPECT_TRUE(box(screen.get(), 2)->isVisibleTo(screen.get()));
    EXPECT_FALSE(box(screen.get(), 3)->isVisibleTo(screen.get()));

    QTest::mouseClick(child<QPushButton>(screen.get(), "Command2"), Qt::LeftButton);
    // Box 1 is checked as well, but disabled, so clearing skips it: one sound is unmuted and one
    // message appears.
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"audible"});
    QTest::mouseClick(child<QPushButton>(screen.get(), "Command1"), Qt::LeftButton);
    // Only the usable first line changes its flag from "x" to "-". The other two are written back
    // as they were read, including the "x" of the line that names a path.
    EXPECT_EQ(sim.read("vovevir/sounds.txt"), "gunfire1-Guns & Ammo\r\n..\\..\\exxEscape\r\nshort\r\n");
    EXPECT_FALSE(sim.exists("ex.wav"));
}

class MusicDialog : public ::testing::Test {
protected:
    test::SimulatorFolder sim;
    test::TestApp t;

    void SetUp() override {
        for (const char* name : ShellMusicFiles())
            sim.write(std::string("shellsnd/") + name, std::string("own ") + name);
    }

    // Maps each option's text to whether it can be chosen. Comparing the whole map also catches an
    // option too many or one with a different text.
    std::map<std::string, bool> enabled(MusicSourceDialog& d) {
        std::map<std::string, bool> out;
        for (QRadioButton* option : d.findChildren<QRadioButton*>())
            out[option->text().toStdString()] = option->isEnabled();
        return out;
    }
};

TEST_F(MusicDialog, OnlyFoldersHoldingWavesCanBeChosen) {
    sim.write("vovevir/german/menu1.wav", "de");
    sim.write("vovevir/French/notes.txt", "soon");
    // The backup folder exists but is empty, so the Skyreach option must stay disabled: the folder
    // alone is not enough.
    fs::create_directories(sim.program() / "skbackup/shellsnd");
    MusicSourceDialog dialog(t.app);
    // A new dialog has all options disabled; it does not look at the folders until
    // enableAvailableSources is called.
    EXPECT_EQ(enabled(dialog), (std::map<std::string, bool>{{"American", false},
                                                            {"British", false},
                                                            {"French", false},
                                                            {"German", false},
                                                            {"Skyreach", false}}));
    dialog.enableAvailableSources();
    EXPECT_EQ(enabled(dialog), (std::map<std::string, bool>{{"American", false},
                                                            {"British", false},
                                                            {"French", false},
                                                            {"German", true},
                                                            {"Skyreach", false}}));
}

TEST_F(MusicDialog, BritishReplacesTheSixFilesAndCancelOrEscapeNothing) {
    for (const char* name : ShellMusicFiles())
        sim.write(std::string("vovevir/British/") + name, std::string("uk ") + name);
    // Cancel and Escape copy nothing; OK and Enter (on the chosen option) copy.
    struct Way {
        // The button to press; when it is null, the key is sent instead. It goes to the chosen
        // option and not to a button, so the dialog itself has to act on Enter and Escape.
        const char* button;
        Qt::Key key;
        bool copies;
    } ways[] = {{"Command2", Qt::Key_unknown, false},
                {nullptr, Qt::Key_Escape, false},
                {"Command9", Qt::Key_unknown, true},
                {nullptr, Qt::Key_Return, true}};
    for (const Way& way : ways) {
        // Two of the ways replace these files, so each round starts from the simulator's own music
        // again. The messages are cleared for the same reason, as the application object lives
        // through all rounds.
        for (const char* name : ShellMusicFiles())
            sim.write(std::string("shellsnd/") + name, std::string("own ") + name);
        t.ui.messages.clear();
        MusicSourceDialog dialog(t.app);
        dialog.enableAvailableSources();
        dialog.show();
        auto* british = child<QRadioButton>(&dialog, "Option3");
        clickBox(british);
        if (way.button)
            QTest::mouseClick(child<QPushButton>(&dialog, way.button), Qt::LeftButton);
        else
            QTest::keyClick(british, way.key);
        SCOPED_TRACE(way.button ? way.button : "key");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), way.copies ? QDialog::Accepted : QDialog::Rejected);
        // The title changes when a nation's music is copied and is not set back before the dialog
        // closes.
        EXPECT_EQ(dialog.windowTitle(), way.copies ? "Copying Files" : "Music Source");
        for (const char* name : ShellMusicFiles())
            EXPECT_EQ(sim.read(std::string("shellsnd/") + name),
                      std::string(way.copies ? "uk " : "own ") + name);
        EXPECT_EQ(t.ui.messages,
                  way.copies ? std::vector<std::string>{"British music copied"} : std::vector<std::string>{});
        // The busy state must be ended as often as it was begun, also when nothing was copied.
        EXPECT_EQ(t.ui.busyDepth, 0);
    }
}

// Option1 takes its files from skbackup/shellsnd. Replaced and backed-up files have different
// contents, so the final check shows which of them was used. Unlike a nation's music, restoring
// leaves the window title alone.
TEST_F(MusicDialog, TheBackupRestoresTheOwnMusicUnderItsOwnTitle) {
    for (const char* name : ShellMusicFiles()) {
        sim.write(std::string("vovevir/skbackup/shellsnd/") + name, std::string("backup ") + name);
        sim.write(std::string("shellsnd/") + name, std::string("patched ") + name);
    }
    MusicSourceDialog dialog(t.app);
    dialog.enableAvailableSources();
    dialog.show();
    clickBox(child<QRadioButton>(&dialog, "Option1"));
    QTest::mouseClick(child<QPushButton>(&dialog, "Command9"), Qt::LeftButton);
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Backup Skyreach music restored"});
    EXPECT_EQ(dialog.windowTitle(), "Music Source");
    EXPECT_EQ(sim.read("shellsnd/debrief.wav"), "backup debrief.wav");
}

TEST_F(MusicDialog, OkWithNothingChosenCopiesNothingAndCloses) {
    // With no option chosen there is no folder name. Joining an empty one to the path would lead
    // to the program folder itself, and this file would then be copied over the simulator's
    // menu1.wav.
    sim.write("vovevir/menu1.wav", "a stray file in the program folder");
    MusicSourceDialog dialog(t.app);
    dialog.show();
    QTest::mouseClick(child<QPushButton>(&dialog, "Command9"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(sim.read("shellsnd/menu1.wav"), "own menu1.wav");
}

// The help window is modal, so the click does not return until it closes. WithModal therefore gets
// two steps: the click, and what to do with the window once it is open. The second must accept the
// window, and copies its text first for the checks that follow.
TEST_F(MusicDialog, HelpNamesTheProgramFolder) {
    MusicSourceDialog dialog(t.app);
    dialog.show();
    QString shown;
    EXPECT_TRUE(
        test::WithModal([&] { QTest::mouseClick(child<QPushButton>(&dialog, "Command1"), Qt::LeftButton); },
                        [&](QWidget* help) {
                            shown = static_cast<shell::HelpWindow*>(help)->text();
                            static_cast<QDialog*>(help)->accept();
                        }));
    EXPECT_TRUE(shown.startsWith("Music Help\n\nThis little screen"));
    EXPECT_TRUE(
        shown.contains(QString::fromStdString(files::CurrentFolder()) + ".\n\nThe music files are named"));
    EXPECT_TRUE(
        shown.endsWith("When you select 'Skyreach' music, the original music files will be restored"));
}

} // namespace
} // namespace vv::patches
