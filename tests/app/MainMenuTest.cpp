#include "app/MainMenu.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/TestSupport.h"
#include "shell/HelpWindow.h"
#include "shell/ModalHelper.h"
#include "app/Program.h"
#include "shell/SoundPlayer.h"

namespace fs = std::filesystem;

namespace vv::app {
namespace {

using shell::HelpWindow;
using shell::SilentPlayer;

std::vector<std::string> entries(const fs::path& folder, bool folders) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.is_directory() == folders) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(name);
}

class MainMenuTest : public ::testing::Test {
protected:
    test::SimulatorFolder folder;
    test::TestApp t;
    SilentPlayer sound;
};

TEST_F(MainMenuTest, FirstStartLaysOutTheProgramFolder) {
    MainMenu menu(t.app, sound);
    menu.load();

    EXPECT_EQ(entries(folder.program(), true),
              (std::vector<std::string>{"American", "British", "Date", "French", "German", "Maps", "Patches",
                                        "Pilots", "Squads", "season", "skbackup"}));
    EXPECT_EQ(entries(folder.program() / "skbackup", true), (std::vector<std::string>{"data", "shellsnd"}));
    // The game date is written; the preferences file is only probed (created empty).
    EXPECT_EQ(entries(folder.program(), false), (std::vector<std::string>{"cmprefs.txt", "lastdate.txt"}));
    EXPECT_EQ(folder.read("vovevir/lastdate.txt"), "0\r\n");
    EXPECT_EQ(folder.read("vovevir/cmprefs.txt"), "");
    EXPECT_EQ(t.app.LastTransferDate, 0);
    EXPECT_EQ(t.app.CampaignDate, 0);
    EXPECT_EQ(t.app.CurrentSlot, 0);
    EXPECT_EQ(t.app.files.CampaignDat, "..\\campaign\\campgn00.dat");
    // No simulator data folder: the one message of the start is about the squadron file.
    EXPECT_EQ(t.ui.messages.size(), 1u);
}

TEST_F(MainMenuTest, LaterStartKeepsWhatIsThereAndReadsDateAndSwitches) {
    folder.write("vovevir/lastdate.txt", "181111\r\n");
    folder.write("vovevir/cmprefs.txt", "awardDecorations=1\r\nStepTime=1\r\nMinStep=2\r\n");
    folder.write("vovevir/pilots/campgn00/journal.txt", "kept"); // from Windows, in lower case
    folder.write("vovevir/SKBACKUP/DATA/squadron.dat", "kept");
    folder.write("data/squadron.dat", "x");

    MainMenu menu(t.app, sound);
    menu.load();
    MainMenu again(t.app, sound);
    again.load();

    EXPECT_EQ(t.app.LastTransferDate, 181111);
    EXPECT_EQ(t.app.CampaignDate, 181111);
    EXPECT_EQ(t.app.prefs.awardDecorations, 1);
    EXPECT_EQ(t.app.prefs.StepTime, 1);
    EXPECT_EQ(t.app.prefs.MinStep, "2");
    EXPECT_EQ(folder.read("vovevir/lastdate.txt"), "181111\r\n");
    EXPECT_EQ(folder.read("vovevir/pilots/campgn00/journal.txt"), "kept");
    EXPECT_EQ(folder.read("vovevir/SKBACKUP/DATA/squadron.dat"), "kept");
    // The folders that exist in another letter case are the same places: no second copy.
    const auto top = entries(folder.program(), true);
    EXPECT_EQ(std::count(top.begin(), top.end(), "Pilots"), 0);
    EXPECT_EQ(std::count(top.begin(), top.end(), "skbackup"), 0);
    EXPECT_EQ(top.size(), 11u);
    EXPECT_TRUE(t.ui.messages.empty());
}

TEST_F(MainMenuTest, ShowsItsCaptionsAndOnlyWorkingButtons) {
    MainMenu menu(t.app, sound);
    EXPECT_EQ(menu.objectName(), "FORM3");
    EXPECT_EQ(menu.windowTitle(), "Skyreach 3D Rezudede Vovevir  1.2");
    EXPECT_EQ(menu.findChild<QLabel*>("Label1")->text(), "Main Menu");
    struct Case {
        const char* name;
        const char* caption;
        bool enabled;
    };
    // In the order of the screen and of the Tab key.
    const Case cases[] = {
        {"Command1", "Campaigns", true},
        {"Command2", "Set Game Date", true},
        {"Command5", "Fly Now Debrief", true},
        {"Command8", "View Squadrons", true},
        {"Command4", "Patches and Files", true},
        {"Command7", "In-Sim Sounds", true},
        {"Command9", "Shell Music", true},
        {"Command3", "Preferences", true},
        {"Command11", "Help", true},
        {"Command6", "Exit Program", true},
    };
    QWidget* previous = nullptr;
    for (const Case& c : cases) {
        QPushButton* b = button(menu, c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->text(), c.caption) << c.name;
        EXPECT_EQ(b->isEnabled(), c.enabled) << c.name;
        if (previous) {
            QWidget* next = previous->nextInFocusChain();
            while (!qobject_cast<QPushButton*>(next)) next = next->nextInFocusChain();
            EXPECT_EQ(next, b) << c.name;
        }
        previous = b;
    }
    EXPECT_EQ(menu.findChildren<QPushButton*>().size(), 10);
}

TEST_F(MainMenuTest, PictureIsDrawnBehindTheButtonsAndMayBeMissing) {
    MainMenu plain(t.app, sound);
    plain.resize(640, 480);
    plain.load();
    const QColor background = plain.palette().color(QPalette::Window);
    EXPECT_EQ(plain.grab().toImage().pixelColor(20, 240), background);

    QImage red(64, 48, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString((folder.program() / "main.bmp").string()), "BMP"));
    MainMenu pictured(t.app, sound);
    pictured.resize(640, 480);
    pictured.load();
    const QImage shot = pictured.grab().toImage();
    for (const QPoint p : {QPoint(2, 2), QPoint(20, 240), QPoint(630, 470)})
        EXPECT_EQ(shot.pixelColor(p), QColor(Qt::red));
    EXPECT_EQ(t.ui.messages.size(), 1u); // the squadron note (told once a run), nothing about the picture
}

TEST_F(MainMenuTest, StartLeavesTheFolderUpkeepUntilTheMenuIsUpOrAButtonIsPressed) {
    // A temporary of this very process, as an earlier run under the same number would have left.
    const std::string leftover = "campaign/.campgn00.dat.vv" + std::to_string(::getpid()) + "-1.tmp";
    folder.write(leftover, "half");
    QWidget* menu = StartProgram(t.app, sound);
    // What the menu shows is read; what it does not show waits.
    EXPECT_TRUE(folder.exists("vovevir/lastdate.txt"));
    EXPECT_EQ(t.ui.messages.size(), 1u); // the squadron note, before the menu is up
    EXPECT_FALSE(folder.exists("vovevir/Maps"));
    EXPECT_TRUE(folder.exists(leftover));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (int i = 0; i < 100 && !folder.exists("vovevir/Maps"); ++i) QTest::qWait(10);
    EXPECT_EQ(entries(folder.program(), true).size(), 11u);
    EXPECT_FALSE(folder.exists(leftover));
    delete menu;

    // A button pressed before the first paint finds the folders made.
    fs::remove_all(folder.program() / "Maps");
    folder.write(leftover, "half");
    menu = StartProgram(t.app, sound);
    bool ready = false;
    EXPECT_TRUE(test::WithModal([&] { QTest::keyClick(button(*menu, "Command11"), Qt::Key_Return); },
                                [&](QWidget* w) {
                                    ready = folder.exists("vovevir/Maps") && !folder.exists(leftover);
                                    QTest::keyClick(w, Qt::Key_Escape);
                                }));
    EXPECT_TRUE(ready);
    delete menu;
}

TEST_F(MainMenuTest, ClosingEndsTheProgramUnlessHandingOver) {
    for (const int returning : {0, 1}) {
        QWidget otherScreen;
        otherScreen.show();
        QWidget* menu = StartProgram(t.app, sound);
        ASSERT_TRUE(menu->isVisible());
        t.app.ReturningToMenu = returning;
        menu->close();
        // Ending the program takes every window away; handing over leaves the other screens up.
        EXPECT_EQ(otherScreen.isVisible(), returning == 1) << returning;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainMenuTest, ExitProgramEndsAtOnce) {
    QWidget otherScreen;
    otherScreen.show();
    t.app.ReturningToMenu = 1; // not even a handover keeps it alive
    QWidget* menu = StartProgram(t.app, sound);
    QTest::mouseClick(button(*menu, "Command6"), Qt::LeftButton);
    EXPECT_FALSE(otherScreen.isVisible());
    EXPECT_FALSE(menu->isVisible());
    delete menu;
}

TEST_F(MainMenuTest, ShowingTheMenuAgainReusesItOrLoadsAFreshOne) {
    QWidget* menu = StartProgram(t.app, sound);
    menu->hide();
    EXPECT_EQ(ShowMainMenu(t.app, sound), menu);
    EXPECT_TRUE(menu->isVisible());

    t.app.ReturningToMenu = 1;
    menu->close();
    fs::remove(folder.program() / "lastdate.txt");
    QWidget* fresh = ShowMainMenu(t.app, sound);
    EXPECT_NE(fresh, menu);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(folder.exists("vovevir/lastdate.txt")); // its load ran
    delete fresh;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window manager places a window shown again anew unless its native window is told where it
// was: the menu must come back to the very place the player left it, from every screen, every time.
TEST_F(MainMenuTest, ComesBackWhereThePlayerLeftItFromEveryScreen) {
    QWidget* menu = StartProgram(t.app, sound);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect area = menu->screen()->availableGeometry();
    const QPoint place = area.topLeft() + QPoint(37, 23);
    menu->move(place); // where the player put it
    const QRect left = menu->geometry();
    struct Trip {
        const char* open;
        const char* screen;
        const char* back;
    };
    const Trip trips[] = {{"Command1", "FORM1", "Command19"},
                          {"Command4", "FORM12", "Command6"},
                          {"Command7", "FORM7", "Command1"},
                          {"Command3", "FORM4", "Command4"},
                          {"Command1", "FORM1", "Command19"}};
    for (const Trip& trip : trips) {
        QTest::mouseClick(button(*menu, trip.open), Qt::LeftButton);
        QWidget* screen = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == trip.screen && w->isVisible()) screen = w;
        ASSERT_NE(screen, nullptr) << trip.screen;
        EXPECT_FALSE(menu->isVisible()) << trip.screen;
        QTest::mouseClick(button(*screen, trip.back), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(menu->isVisible()) << trip.screen;
        QTest::qWait(1);
        EXPECT_EQ(menu->geometry(), left) << "back from " << trip.screen;
        // Told to the native window too, which is what the window manager reads.
        EXPECT_EQ(menu->windowHandle()->geometry(), menu->geometry()) << "back from " << trip.screen;
        EXPECT_TRUE(area.contains(menu->frameGeometry())) << "back from " << trip.screen;
    }
    delete menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Hidden behind a screen, the menu gives up its native window and the backing store painted for it,
// and gets them back when it returns; never while a window it opened (the debrief) is still up.
TEST_F(MainMenuTest, AHiddenMenuLetsGoOfItsWindowButNotOfAWindowItOpened) {
    QWidget* menu = StartProgram(t.app, sound);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const auto shown = [](const char* form) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == form && w->isVisible()) return w;
        return nullptr;
    };
    QTest::mouseClick(button(*menu, "Command1"), Qt::LeftButton);
    QWidget* campaigns = shown("FORM1");
    ASSERT_NE(campaigns, nullptr);
    EXPECT_EQ(menu->windowHandle(), nullptr);
    QTest::mouseClick(button(*campaigns, "Command19"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(menu->isVisible());
    ASSERT_NE(menu->windowHandle(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));

    QTest::mouseClick(button(*menu, "Command5"), Qt::LeftButton);
    QWidget* debrief = shown("FORM8");
    ASSERT_NE(debrief, nullptr);
    QTest::mouseClick(button(*menu, "Command1"), Qt::LeftButton);
    ASSERT_NE(shown("FORM1"), nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_NE(menu->windowHandle(), nullptr);
    EXPECT_TRUE(debrief->isVisible());
    ASSERT_NE(debrief->windowHandle(), nullptr);
    EXPECT_TRUE(debrief->windowHandle()->isVisible());
    delete menu;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(MainMenuTest, KeysActOnTheFocusedButtonAndEscapeDoesNotQuit) {
    QWidget* menu = StartProgram(t.app, sound);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_TRUE(menu->isVisible());

    folder.write("vovevir/help.txt", "Some help\r\n");
    button(*menu, "Command11")->setFocus();
    QString shown;
    const bool opened = test::WithModal([&] { QTest::keyClick(button(*menu, "Command11"), Qt::Key_Return); },
                                        [&](QWidget* w) {
                                            shown = w->objectName();
                                            QTest::keyClick(w, Qt::Key_Escape);
                                        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, "FORM13");
    EXPECT_EQ(menu->findChild<HelpWindow*>(), nullptr); // unloaded once closed
    EXPECT_TRUE(menu->isVisible());
    delete menu;
}

} // namespace
} // namespace vv::app
