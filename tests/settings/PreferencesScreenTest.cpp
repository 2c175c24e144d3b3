// The Preferences window on the offscreen platform, opened from the main menu as a user does. What
// OK writes is tested on the core (PreferencesSettingsTest); here: what the controls show, and that
// sliders, Default buttons and boxes reach the files as a user expects.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include "app/MainMenu.h"
#include "app/Program.h"
#include "WindowTest.h"
#include "model/TestSupport.h"
#include "settings/PreferencesScreen.h"
#include "shell/SoundPlayer.h"


namespace vv::settings {
namespace {

using test::child;

// Hidden windows are passed over, so a window that exists but is not shown counts as absent. The
// result is null when nothing matches.
QWidget* topLevel(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// A check box takes clicks on its box and caption only, so it is clicked at its box.
void click(QWidget* w, const char* name) {
    auto* button = child<QAbstractButton>(w, name);
    const QPoint at =
        qobject_cast<QCheckBox*>(button) ? QPoint(8, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

// The main menu of an installation whose "sk2sim.ini" sets two gunnery keys, one of them out of its
// slider's range, among the player's own lines.
class PreferencesWindow : public ::testing::Test {
protected:
    test::SimulatorFolder sim;
    test::TestApp t;
    shell::SilentPlayer sound;
    const std::string simulatorIni =
        "[Display]\r\nwidth=1024\r\n\r\n[Flyer]\r\ngroundGunnerBase=650\r\n"
        "TAILGUNNERNOISE=9999\r\nblackout=0\r\n\r\n[Controls]\r\nRudderIsThirdAxis=1\r\n";
    const std::string campaignIni = "[campaign]\nmissions=120\n";
    // A `QPointer` turns null when its widget is deleted, so it cannot be left dangling.
    QPointer<QWidget> menu;

    void SetUp() override {
        // The three files are written before the program starts, so whatever it reads on the way
        // up already sees them.
        sim.write("sk2sim.ini", simulatorIni);
        sim.write("campaign.ini", campaignIni);
        sim.write("vovevir/cmprefs.txt", "StepTime=1\r\nMinStep=1\r\nMaxStep=10\r\nmapIconCross=1\r\n");
        menu = app::StartProgram(t.app, sound);
        // Tests compare the whole message list, so anything left over from the start would make
        // them fail.
        t.ui.messages.clear(); // the menu's own, about the squadron file this folder lacks
    }
    void TearDown() override {
        // Deleted rather than closed: closing would run their ways back to the menu.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PreferencesScreen*>(w) || qobject_cast<app::MainMenu*>(w)) delete w;
    }

    // The check is an `EXPECT` because gtest's `ASSERT` macros cannot be used in a function that
    // returns a value. Each test therefore asserts on the returned pointer itself before using it.
    QWidget* open() {
        click(menu, "Command3");
        QWidget* screen = topLevel("FORM4");
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // This compares the two ini files byte for byte; `cmprefs.txt` is not part of the comparison.
    bool filesUnchanged() const {
        return sim.read("sk2sim.ini") == simulatorIni && sim.read("campaign.ini") == campaignIni;
    }
};

// A label shows ` = value` when the file holds the key, and the bare name when the slider merely
// stands at the default. That difference tells the player which keys are set.
TEST_F(PreferencesWindow, TheMenuOpensItFilledFromTheFiles) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(s->windowTitle(), "Skyreach II Rezudede Vovevir - Preferences");
    struct Row {
        const char* slider;
        const char* label;
        int value;
        const char* text;
    };
    const Row rows[] = {
        {"HScroll3", "Label3", 650, "Base = 650"},  // read from the file
        {"HScroll2", "Label2", 160, "Convergence"}, // not in the file: the simulator's default
        {"HScroll1", "Label1", 180, "Noise"},       {"HScroll4", "Label4", 800, "Base"},
        {"HScroll5", "Label5", 800, "Noise = 800"}, // 9999 clamped into 1..800
        {"HScroll6", "Label6", 160, "Convergence"}, {"HScroll7", "Label7", 180, "Mass Factor"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(child<QScrollBar>(s, r.slider)->value(), r.value) << r.slider;
        EXPECT_EQ(child<QLabel>(s, r.label)->text(), r.text) << r.label;
    }
    EXPECT_EQ(child<QScrollBar>(s, "HScroll3")->maximum(), 3000);
    EXPECT_EQ(child<QScrollBar>(s, "HScroll2")->maximum(), 800);
    // The page step is what turns 180 into 190 on one PageUp in the next test.
    EXPECT_EQ(child<QScrollBar>(s, "HScroll7")->pageStep(), 10);
    // The files switch on three things: the rudder axis, the cross icon and the step time. Three
    // of these four boxes are therefore expected to be checked.
    EXPECT_TRUE(child<QCheckBox>(s, "Check8")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(s, "Check9")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(s, "Check4")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(s, "Check1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(s, "Text1")->text(), "1");
    EXPECT_EQ(child<QLineEdit>(s, "Text3")->text(), "10");
    EXPECT_TRUE(child<QLineEdit>(s, "Text1")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(s, "Text2")->text(), "120");
    EXPECT_FALSE(child<QPushButton>(s, "Command11")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(s, "Command12")->isEnabled());
}

// Touching a slider is what makes its key a set one, not ending on a value other than the default.
// The noise slider goes from 180 to 181 and back, yet `groundGunnerNoise=180` is written, while
// the untouched `HScroll2` adds no line.
TEST_F(PreferencesWindow, ASliderMovedAwayAndBackIsWrittenAndDefaultLeavesItsGroupOut) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    auto* noise = child<QScrollBar>(s, "HScroll1");
    QTest::keyClick(noise, Qt::Key_Right);
    EXPECT_EQ(child<QLabel>(s, "Label1")->text(), "Noise = 181");
    QTest::keyClick(noise, Qt::Key_Left);
    EXPECT_EQ(child<QLabel>(s, "Label1")->text(), "Noise = 180");
    // The mass factor has no key in the file, so it starts at 180 and one page takes it to 190.
    QTest::keyClick(child<QScrollBar>(s, "HScroll7"), Qt::Key_PageUp);
    EXPECT_EQ(child<QLabel>(s, "Label7")->text(), "Mass Factor = 190");

    // The tail gunners' Default: their sliders go back and their labels lose the value.
    child<QScrollBar>(s, "HScroll4")->setValue(1500);
    click(s, "Command2");
    EXPECT_EQ(child<QScrollBar>(s, "HScroll4")->value(), 800);
    // This slider stood at 800, clamped from the file's 9999. Default takes it to 180, and its
    // `TAILGUNNERNOISE` line is missing from the file expected below.
    EXPECT_EQ(child<QScrollBar>(s, "HScroll5")->value(), 180);
    EXPECT_EQ(child<QLabel>(s, "Label4")->text(), "Base");
    EXPECT_EQ(child<QLabel>(s, "Label5")->text(), "Noise");
    EXPECT_EQ(child<QLabel>(s, "Label3")->text(), "Base = 650") << "the ground gunners are not touched";

    QPointer<QWidget> screen = s;
    click(s, "Command5");
    // A widget given to `deleteLater` goes when its deferred delete event is handled. No event
    // loop runs here, so the event is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(screen.isNull());
    EXPECT_TRUE(menu->isVisible());
    // The new keys follow the section's own lines in their fixed order; the tail gunner key is gone.
    EXPECT_EQ(sim.read("sk2sim.ini"), "[Display]\r\nwidth=1024\r\n\r\n[Flyer]\r\ngroundGunnerBase=650\r\n"
                                      "blackout=0\r\nbulletMassFactor=190\r\ngroundGunnerNoise=180\r\n"
                                      "\r\n[Controls]\r\nRudderIsThirdAxis=1\r\n");
}

// The files start the screen with `Check4` and `Check1` checked, and the clicks below count on
// that: the first one on `Check1` switches it off.
TEST_F(PreferencesWindow, BoxesFollowEachOther) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    click(s, "Check2");
    EXPECT_FALSE(child<QCheckBox>(s, "Check4")->isChecked()) << "one map icon at a time";
    click(s, "Check4");
    EXPECT_FALSE(child<QCheckBox>(s, "Check2")->isChecked());
    click(s, "Check4");
    EXPECT_FALSE(child<QCheckBox>(s, "Check2")->isChecked()) << "and none is allowed";
    click(s, "Check1");
    EXPECT_FALSE(child<QLineEdit>(s, "Text1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(s, "Text3")->isEnabled());
    click(s, "Check1");
    EXPECT_TRUE(child<QLineEdit>(s, "Text3")->isEnabled());
}

// The file's Min Step is 1, so a Max Step of 1 makes the two equal, which is refused just as a
// falling range is.
TEST_F(PreferencesWindow, AnEqualStepRangeKeepsTheScreenOpen) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    child<QLineEdit>(s, "Text3")->setText("1");
    // The moved slider gives OK something to write, so the unchanged files at the end show that
    // the refusal stopped the save.
    child<QScrollBar>(s, "HScroll1")->setValue(300);
    QTest::keyClick(child<QLineEdit>(s, "Text3"), Qt::Key_Return); // Enter is OK
    // Comparing the whole list also shows that the refusal is told once.
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Max Step Time must be greater than Min Step Time"});
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(filesUnchanged());
}

TEST_F(PreferencesWindow, ABoxThatHoldsNoNumberInRangeIsNamedAndGetsTheCaret) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    auto* missions = child<QLineEdit>(s, "Text2");
    missions->setText("999");
    // The focus is first put on another box, so finding it on Missions afterwards can only come
    // from the refusal.
    child<QLineEdit>(s, "Text1")->setFocus();
    click(s, "Command5");
    EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Missions must be a whole number from 1 to 250."});
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->focusWidget(), missions);
    // The whole text is selected, so typing replaces the refused number.
    EXPECT_EQ(missions->selectedText(), "999");
    EXPECT_TRUE(filesUnchanged());
}

// Each round opens the screen again from the menu, so the menu must not only be visible after the
// previous way out but also work.
TEST_F(PreferencesWindow, EveryOtherWayOutWritesNothingAndBringsTheMenuBack) {
    const std::function<void(QWidget*)> ways[] = {
        [](QWidget* s) { click(s, "Command4"); },
        [](QWidget* s) { QTest::keyClick(child<QScrollBar>(s, "HScroll3"), Qt::Key_Escape); },
        [](QWidget* s) { s->close(); }, // the close box
    };
    for (const auto& leave : ways) {
        QWidget* s = open();
        ASSERT_NE(s, nullptr);
        // The slider and the box are changed first, so that there is something a wrong way out
        // could write.
        child<QScrollBar>(s, "HScroll3")->setValue(100);
        click(s, "Check9");
        QPointer<QWidget> screen = s;
        leave(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(screen.isNull());
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(filesUnchanged());
    }
}

TEST_F(PreferencesWindow, EveryHelpButtonShowsItsText) {
    QWidget* s = open();
    ASSERT_NE(s, nullptr);
    struct Help {
        const char* button;
        const char* starts;
    };
    const Help helps[] = {
        {"Command6",
         "This lets you change various parameters used by both the Skyreach II and Rezudede Vovevir "
         "programs. Click on the '?' buttons in each of the sections for more information."},
        {"Command10", "Gunnery (sk2sim.ini)"},
        {"Command8", "Total mission number (campaign.ini)"},
        {"Command9", "Rezudede Vovevir (cmprefs.txt)"},
    };
    for (const Help& h : helps) {
        // The text is copied out while the help window is open, since it is closed again before
        // the click that opened it returns.
        QString text;
        // The first function opens the modal window and the second works in it. The second has to
        // close the window as well, as the opening click waits for that.
        const bool shown = test::WithModal([&] { click(s, h.button); },
                                           [&](QWidget* help) {
                                               // The help window has its own `Text1` and
                                               // `Command3`, names also used by the screen and the
                                               // menu, so both are looked up under `help`.
                                               text = child<QPlainTextEdit>(help, "Text1")->toPlainText();
                                               click(help, "Command3");
                                           });
        ASSERT_TRUE(shown) << h.button;
        // The added line break makes the expected text the complete first line; a longer heading
        // with the same beginning would fail.
        EXPECT_TRUE(text.startsWith(QString::fromLatin1(h.starts) + "\n"))
            << h.button << ": " << text.toStdString();
    }
    EXPECT_TRUE(s->isVisible());
}

} // namespace
} // namespace vv::settings
