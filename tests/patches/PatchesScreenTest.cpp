// The Patches and Files screen on the offscreen platform: what it shows when opened, the viewer's
// areas for each kind of file, and the browser's buttons. What Add, Remove, Backup and Restore do
// to the files is tested on the core.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "app/MainMenu.h"
#include "shell/FileChooser.h"
#include "fixtures/Fixtures.h"
#include "WindowTest.h"
#include "model/TestSupport.h"
#include "patches/PatchesScreen.h"
#include "shell/SoundPlayer.h"
#include "shell/Text.h"


namespace vv::patches {
namespace {

using test::child;

// Makes no sound: each path passed to Play is kept in order, so a test can compare exactly what
// was played and how often.
class RecordingPlayer : public shell::SoundPlayer {
public:
    std::vector<std::string> played;
    void Play(const std::string& path) override { played.push_back(path); }
};

// The text must match exactly one entry. On a miss the assertion leaves only this helper, so the
// calling test carries on without the click having happened.
void clickItem(QListWidget* list, const QString& text, bool twice = false) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Scrolling comes first because the rectangle on the next line is in viewport coordinates and
    // changes with the scroll position.
    list->scrollToItem(found[0]);
    const QPoint at = list->visualItemRect(found[0]).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    // The single click above has already made the entry current when the double click arrives.
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The screen is built from t.app and sound, so it is declared after them: members are destroyed in
// reverse order, and the screen goes while both still exist.
struct Screen {
    test::SimulatorFolder sim;
    test::TestApp t;
    RecordingPlayer sound;
    std::unique_ptr<PatchesScreen> screen;

    // The files go to disk before the lists are loaded. Two patch folders exist but ptchlist.txt
    // names only hangars, which gives the counts of 2 available and 1 in use that the tests start
    // from.
    explicit Screen(int backups = 0) {
        sim.write("vovevir/patches/hangars/simpatch/hangar.bmp", "");
        sim.write("vovevir/patches/aces/shellpat/03010202.bmp", "");
        sim.write("vovevir/ptchlist.txt", "hangars\r\n");
        sim.write("readme.txt", "Read me\r\n");
        sim.write("engine01.wav", "RIFF");
        sim.write("except.dat",
                  fixtures::RecordTableFile({{0x10, 0, 0, 0, 0x20, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}}));
        sim.write("vovevir/sounds.txt", "engine01 Rotary engine\r\n");
        // A real bitmap, unlike the empty .bmp files in the patches, because the viewer test
        // checks the loaded size of 24 by 16.
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(QString::fromStdString((sim.sim() / "03010202.bmp").string()), "BMP");
        // Set before the screen is built, since this number decides whether Command5 starts
        // enabled.
        t.app.prefs.BackupsPerformed = backups;
        screen = std::make_unique<PatchesScreen>(t.app, sound);
        screen->loadLists();
        // Leaves File1 listing the simulator folder, so tests can click readme.txt and the others
        // without going there first.
        screen->browse("..\\");
        // Needed for the visibility checks: Qt reports a child as not visible as long as its
        // window has not been shown.
        screen->show();
    }
    QListWidget* files() { return child<QListWidget>(screen.get(), "File1"); }
    QString info() { return child<QLabel>(screen.get(), "Label2")->text(); }
    // Sends a mouse click instead of calling the handler, so a disabled button stays without
    // effect, as it would for the user.
    void click(const char* button) {
        QTest::mouseClick(child<QPushButton>(screen.get(), button), Qt::LeftButton);
    }
};

TEST(PatchesScreen, OpensWithThePatchListsAndTheSimulatorFolder) {
    // Each round builds a new folder and screen; only the state of Command5 should differ between
    // them.
    for (const int backups : {0, 1}) {
        Screen s(backups);
        EXPECT_EQ(s.screen->objectName(), "FORM12");
        EXPECT_EQ(s.screen->windowTitle(), "Skyreach II Rezudede Vovevir - Patches and Files");
        auto* available = child<QListWidget>(s.screen.get(), "List2");
        ASSERT_EQ(available->count(), 2);
        // The names are sorted: aces comes first although the fixture writes hangars before it. A
        // patch already in use stays in this list too.
        EXPECT_EQ(available->item(0)->text(), "aces");
        auto* inUse = child<QListWidget>(s.screen.get(), "List1");
        ASSERT_EQ(inUse->count(), 1);
        EXPECT_EQ(inUse->item(0)->text(), "hangars");
        EXPECT_EQ(child<QPushButton>(s.screen.get(), "Command5")->isEnabled(), backups == 1);
        EXPECT_EQ(s.files()->findItems("readme.txt", Qt::MatchExactly).size(), 1);
        for (const char* hidden : {"Picture1", "Text3", "List4", "Label3"})
            EXPECT_FALSE(child(s.screen.get(), hidden)->isVisible()) << hidden;

        // Tab goes through the patch lists, the buttons, then the browser.
        const char* order[] = {"List2",     "Command2", "List1",    "Command1", "Text1",
                               "Command10", "Command5", "Command7", "Command8", "Command4",
                               "Command3",  "Command6", "Dir2",     "File1"};
        QWidget* at = child(s.screen.get(), order[0]);
        for (std::size_t i = 1; i < std::size(order); ++i) {
            // Qt's focus chain also holds widgets that Tab skips, such as a list's inner viewport,
            // so unnamed and unfocusable ones are passed over. The chain is a ring: a control
            // missing from it shows up as a wrong name, not as an endless walk.
            do at = at->nextInFocusChain();
            while (at->objectName().isEmpty() || at->focusPolicy() == Qt::NoFocus);
            EXPECT_EQ(at->objectName(), order[i]);
        }

        // A patch clicked: the browser shows its folder.
        clickItem(available, "hangars");
        EXPECT_TRUE(child<shell::FolderList>(s.screen.get(), "Dir2")->path().endsWith("patches/hangars"));
    }
}

TEST(PatchesScreen, APatchChosenWithTheKeysIsShownAsAClickedOneIs) {
    Screen s;
    auto* available = child<QListWidget>(s.screen.get(), "List2");
    auto* browser = child<shell::FolderList>(s.screen.get(), "Dir2");
    auto* description = child<QTextEdit>(s.screen.get(), "Text1");
    // Taking the focus chooses nothing.
    const QString before = browser->path();
    available->setFocus();
    // Qt delivers focus events only in an active window, so one is sent by hand. On such an event
    // an item view with no current entry makes its first one current, and the screen must not take
    // that for a choice.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(available, &focusIn);
    EXPECT_EQ(browser->path(), before);
    EXPECT_EQ(description->toPlainText(), "");
    QTest::keyClick(available, Qt::Key_Down);
    // Two presses reach hangars either way. With no current entry they go to aces, then hangars;
    // if the focus had already made aces current, the second press stays on hangars, the last
    // entry.
    QTest::keyClick(available, Qt::Key_Down);
    EXPECT_EQ(available->currentItem()->text(), "hangars");
    EXPECT_TRUE(browser->path().endsWith("patches/hangars"));
    // The patch holds simpatch/hangar.bmp, so its one subfolder gives one line: its name, the
    // number of files, and the folder of that name under data.
    EXPECT_EQ(description->toPlainText(), "simpatch: 1 file into ..\\data\\simpatch");

    // Clicking the current entry after the browser went elsewhere brings it back.
    browser->setPath(QString::fromStdString(s.sim.sim().string()));
    // The entry is already current, so this click changes no selection; the browser returns only
    // if the screen also answers the click itself.
    clickItem(available, "hangars");
    EXPECT_TRUE(browser->path().endsWith("patches/hangars"));

    auto* inUse = child<QListWidget>(s.screen.get(), "List1");
    // Emptied so that the text checked below can only come from the key press in the other list.
    description->clear();
    inUse->setFocus();
    QTest::keyClick(inUse, Qt::Key_Down);
    EXPECT_EQ(description->toPlainText(), "simpatch: 1 file into ..\\data\\simpatch");
}

TEST(PatchesScreen, NamesFromTheSystemAreShownAsTheSystemWritesThem) {
    Screen s;
    const std::string cafe = "caf\xC3\xA9";                      // UTF-8, as the system names it
    const std::string road = "\xD0\x9F\xD1\x83\xD1\x82\xD1\x8C"; // Cyrillic
    s.sim.write("vovevir/patches/" + cafe + "/simpatch/" + cafe + ".bmp", "x");
    s.sim.write("vovevir/patches/" + road + "/Caf\xC3\xA9s/a.dat", "x");
    s.sim.write(cafe + ".txt", "menu\r\n");
    // The fixture loaded the lists before these folders existed. Reading them again gives four:
    // aces, hangars and the two new ones.
    s.screen->loadLists();
    auto* available = child<QListWidget>(s.screen.get(), "List2");
    auto* inUse = child<QListWidget>(s.screen.get(), "List1");
    auto* description = child<QTextEdit>(s.screen.get(), "Text1");
    ASSERT_EQ(available->count(), 4);
    EXPECT_EQ(available->findItems(QString::fromUtf8("caf\u00e9"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(available->findItems(QString::fromUtf8("\u041f\u0443\u0442\u044c"), Qt::MatchExactly).size(),
              1);

    clickItem(available, QString::fromUtf8("\u041f\u0443\u0442\u044c"));
    EXPECT_EQ(description->toPlainText(), QString::fromUtf8("Caf\u00e9s: 1 file into ..\\data\\Caf\u00e9s"));
    clickItem(available, QString::fromUtf8("caf\u00e9"));
    EXPECT_TRUE(child<shell::FolderList>(s.screen.get(), "Dir2")
                    ->path()
                    .endsWith(QString::fromUtf8("caf\u00e9")));
    // The answer has to be ready before the click, because the question is asked while the click
    // is being handled.
    s.t.ui.answers = {true};
    s.click("Command2");
    EXPECT_EQ(s.sim.read("data/simpatch/" + cafe + ".bmp"), "x");
    ASSERT_EQ(inUse->count(), 2);
    EXPECT_EQ(inUse->item(1)->text(), QString::fromUtf8("caf\u00e9"));
    // The file takes the UTF-8 bytes of the folder name, while the question checked below has the
    // same name with the single byte E9.
    EXPECT_EQ(s.sim.read("vovevir/ptchlist.txt"), "hangars\r\n" + cafe + "\r\n") << "the folder's own name";
    // The core's texts are in the program's code page: "caf" and E9.
    ASSERT_FALSE(s.t.ui.questions.empty());
    EXPECT_NE(s.t.ui.questions.back().find("\\patches\\caf\xE9\\ to the"), std::string::npos);
    s.t.ui.messages.clear();
    s.click("Command2");
    EXPECT_EQ(s.t.ui.messages.back(),
              "caf\xE9 appears to be installed already. If you wish to reinstall it you "
              "should remove it first.");

    // The viewer finds such a file and names it right.
    child<shell::FileList>(s.screen.get(), "File1")
        ->setPath(shell::FromPath(s.sim.sim()));
    clickItem(s.files(), QString::fromUtf8("caf\u00e9.txt"));
    // The CR LF on disk reads as a single line feed in the text box.
    EXPECT_EQ(child<QTextEdit>(s.screen.get(), "Text3")->toPlainText(), "menu\n");
    EXPECT_TRUE(
        child<QLabel>(s.screen.get(), "Label2")->text().endsWith(QDir::separator() + QString::fromUtf8("caf\u00e9.txt")));
}

// One screen goes through all the files in turn, so the test also sees the previous viewer hidden
// when the next kind is chosen.
TEST(PatchesScreen, EachKindOfFileHasItsViewer) {
    Screen s;
    auto* picture = child<QLabel>(s.screen.get(), "Picture1");
    auto* text = child<QTextEdit>(s.screen.get(), "Text3");
    auto* list = child<QListWidget>(s.screen.get(), "List4");
    const QString folder = shell::FromPath(s.sim.sim()) + QDir::separator();

    clickItem(s.files(), "03010202.bmp");
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->pixmap().size(), QSize(24, 16));
    // The bitmap is plain red, so this description can only come from the file's name.
    EXPECT_EQ(s.info(), "Aviatik CI Upper Wing, bottom 02");
    EXPECT_EQ(child<QLabel>(s.screen.get(), "Label3")->text(), folder + "03010202.bmp");

    clickItem(s.files(), "readme.txt");
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->toPlainText(), "Read me\n");

    clickItem(s.files(), "engine01.wav", true);
    // The words after the colon come from the sounds.txt line that starts with engine01, the file
    // name without its extension.
    EXPECT_EQ(s.info(), folder + "engine01.wav: Rotary engine");
    // A click and a double click together play the sound once.
    EXPECT_EQ(s.sound.played, std::vector<std::string>{(s.sim.sim() / "engine01.wav").string()});

    clickItem(s.files(), "except.dat", true);
    EXPECT_FALSE(text->isVisible());
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    // The list keeps its lines in order, whatever order the table has them in.
    EXPECT_EQ(list->item(0)->text(), "00000020 replaces 00000010");
    // Each number is four bytes, lowest first: 1, 2, 3, 4 reads as 04030201 and 5, 6, 7, 8 as
    // 08070605. The second half of a record replaces the first.
    EXPECT_EQ(list->item(1)->text(), "08070605 replaces 04030201");
    EXPECT_EQ(s.t.ui.busyDepth, 0);
}

TEST(PatchesScreen, DeleteAndCopyAsNeedASelectedFile) {
    Screen s;
    for (const char* button : {"Command8", "Command4"}) {
        // The whole list of messages is compared below, so the one from the previous button must
        // not remain.
        s.t.ui.messages.clear();
        s.click(button);
        EXPECT_EQ(s.t.ui.messages, std::vector<std::string>{"Please selected a file from below"}) << button;
        EXPECT_TRUE(s.t.ui.questions.empty());
    }
}

TEST(PatchesScreen, CopyAsCopiesOnlyWhatTheChooserConfirms) {
    Screen s;
    clickItem(s.files(), "readme.txt");
    // The click does not return while the chooser is open, so the second function works the dialog
    // from within. The result tells whether a dialog came up; without that check, the expectations
    // inside could be skipped unnoticed.
    bool opened =
        test::WithModal([&] { s.click("Command4"); },
                        [](QWidget* modal) {
                            EXPECT_EQ(modal->windowTitle(), "Save As...");
                            EXPECT_EQ(child<QLineEdit>(modal, "Text1")->text(), "readme.txt");
                            // In the chooser Command2 cancels and Command1 confirms; they are not
                            // the screen's buttons of the same names.
                            QTest::mouseClick(child<QPushButton>(modal, "Command2"), Qt::LeftButton);
                        });
    ASSERT_TRUE(opened);
    EXPECT_TRUE(s.t.ui.messages.empty());
    EXPECT_EQ(s.info(), "") << "the viewer is emptied";

    // The cancelled copy emptied the viewer, so the file is chosen again.
    clickItem(s.files(), "readme.txt");
    opened = test::WithModal([&] { s.click("Command4"); },
                             [](QWidget* modal) {
                                 child<QLineEdit>(modal, "Text1")->setText("copy.txt");
                                 QTest::mouseClick(child<QPushButton>(modal, "Command1"), Qt::LeftButton);
                             });
    ASSERT_TRUE(opened);
    // The copy keeps the CR LF of the original, which the viewer's text would have lost.
    EXPECT_EQ(s.sim.read("copy.txt"), "Read me\r\n");
    EXPECT_EQ(s.t.ui.messages,
              std::vector<std::string>{"File saved to " + (s.sim.sim() / "copy.txt").string()});
    EXPECT_EQ(s.files()->findItems("copy.txt", Qt::MatchExactly).size(), 1) << "the list is read again";
}

TEST(PatchesScreen, DeleteAsksAndSaveFileListWritesTheNames) {
    Screen s;
    clickItem(s.files(), "readme.txt");
    s.t.ui.answers = {false};
    s.click("Command8");
    ASSERT_EQ(s.t.ui.questions.size(), 1u);
    EXPECT_EQ(s.t.ui.questions[0],
              "delete " + (s.sim.sim() / "readme.txt").string() +
                  "? Note: the file will be completely removed and not found in the Recycle Bin.");
    EXPECT_TRUE(s.sim.exists("readme.txt"));
    s.t.ui.answers = {true};
    // The refusal left the file selected, so it needs no new click before the second try.
    s.click("Command8");
    EXPECT_FALSE(s.sim.exists("readme.txt"));
    EXPECT_TRUE(s.files()->findItems("readme.txt", Qt::MatchExactly).isEmpty());
    EXPECT_EQ(child<QLabel>(s.screen.get(), "Label3")->text(), "");

    s.click("Command7");
    // Only the files still in the folder are written, in sorted order and each ended by CR LF;
    // subfolders such as vovevir are left out.
    EXPECT_EQ(s.sim.read("vovevir/temp.txt"), "03010202.bmp\r\nengine01.wav\r\nexcept.dat\r\n");
}

TEST(PatchesScreen, AddAndRemoveKeepTheListInUseShown) {
    Screen s(1);
    auto* available = child<QListWidget>(s.screen.get(), "List2");
    auto* inUse = child<QListWidget>(s.screen.get(), "List1");
    clickItem(available, "aces");
    s.t.ui.answers = {true};
    s.click("Command2");
    ASSERT_EQ(inUse->count(), 2);
    // The list in use keeps the order of adding, so aces follows hangars here although it sorts
    // first among the available patches.
    EXPECT_EQ(inUse->item(1)->text(), "aces");
    EXPECT_FALSE(child(s.screen.get(), "Picture1")->isVisible()) << "the preview goes at the end";
    EXPECT_TRUE(s.sim.exists("data/shellpat/03010202.bmp"));

    clickItem(inUse, "hangars");
    s.t.ui.answers = {true};
    s.click("Command1");
    ASSERT_EQ(inUse->count(), 1);
    EXPECT_EQ(inUse->item(0)->text(), "aces");
    // Removing a patch takes its line out of the file as well as out of the list shown.
    EXPECT_EQ(s.sim.read("vovevir/ptchlist.txt"), "aces\r\n");
}

TEST(PatchesScreen, TheMainMenuOpensItAndItsMainMenuButtonLeadsBack) {
    test::SimulatorFolder sim;
    test::TestApp t;
    shell::SilentPlayer sound;
    // Allocated with new because WA_DeleteOnClose makes Qt delete the menu when it closes at the
    // end of the test.
    auto* menu = new app::MainMenu(t.app, sound);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->load();
    menu->show();
    QTest::mouseClick(child<QPushButton>(menu, "Command4"), Qt::LeftButton);
    // The menu creates the screen itself, so the test looks for it among the top-level windows.
    // The QPointer turns null if the screen is deleted on closing, which keeps the last check on
    // it valid.
    QPointer<QWidget> screen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FORM12" && w->isVisible()) screen = w;
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(menu->isVisible());
    QTest::mouseClick(child<QPushButton>(screen, "Command6"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(!screen || !screen->isVisible());
    t.app.ReturningToMenu = 1;
    menu->close();
}

} // namespace
} // namespace vv::patches
