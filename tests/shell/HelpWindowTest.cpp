/*
 * Checks the help window's text, its closing and the resources that ship beside it. The tests that
 * open it from the main menu go through helpShownByMenu, which clicks the button, reads the text
 * while the window is up and then lets the caller's function close it. The section filter is
 * tested on plain strings, with no window at all. The last test reads the built and the source
 * resource folders and checks the pictures and the bytes of the help text.
 */
#include "shell/HelpWindow.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/TestSupport.h"
#include "app/MainMenu.h"
#include "shell/ModalHelper.h"
#include "shell/SoundPlayer.h"

namespace vv::shell {
namespace {

// Binary mode keeps each CR and LF as stored, which the line end checks rely on. A file that
// cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the help button of the main menu shows, and how the window closes.
QString helpShownByMenu(AppState& app, const std::function<void(QWidget*)>& close) {
    SilentPlayer sound;
    app::MainMenu menu(app, sound);
    menu.show();
    QString text;
    // The click returns only after the modal window has closed, so the text has to be taken inside
    // the callback, before close runs.
    const bool opened =
        test::WithModal([&] { QTest::mouseClick(menu.findChild<QPushButton*>("Command11"), Qt::LeftButton); },
                        [&](QWidget* w) {
                            EXPECT_EQ(w->objectName(), "FORM13");
                            text = w->findChild<QPlainTextEdit*>("Text1")->toPlainText();
                            close(w);
                        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    return text;
}

TEST(HelpWindow, ShowsHelpFileAsWritten) {
    test::SimulatorFolder folder;
    test::TestApp t;
    // The literal is split after \xE9 because a hex escape takes in all hex digits that follow,
    // and the d and a of "daille" are hex digits too.
    folder.write("vovevir/help.txt", "CAMPAIGNS\r\n\r\n  Open: \x93the\x94 M\xE9"
                                     "daille page\r\nlast line");
    const QString shown = helpShownByMenu(
        t.app, [](QWidget* w) { QTest::mouseClick(w->findChild<QPushButton*>("Command3"), Qt::LeftButton); });
    // The text box keeps the lines; only its own line ends are its business.
    EXPECT_EQ(shown, QString::fromUtf8("CAMPAIGNS\n\n  Open: “the” Médaille page\nlast line"));
}

TEST(HelpWindow, SectionsOfScreensThatAreNotThereAreLeftOut) {
    const QString text =
        "TITLE\r\n\r\nCampaigns\r\nLists the campaigns.\r\n\r\nPreferences\r\nSets things.\r\n"
        "More on that.\r\n\r\nHelp\r\nShows this. Preferences\r\nPreferences\r\n";
    EXPECT_EQ(HelpWindow::WithoutSections(text, {"Preferences"}),
              "TITLE\r\n\r\nCampaigns\r\nLists the campaigns.\r\n\r\nHelp\r\nShows this. Preferences\r\n"
              "Preferences\r\n")
        << "only a heading after an empty line starts a section";
    EXPECT_EQ(HelpWindow::WithoutSections(text, {}), text);
    // A heading on the very first line also starts a section, and bare LF line ends work as well.
    // The empty line after the section goes with it, so the rest begins at "Exit".
    EXPECT_EQ(HelpWindow::WithoutSections("Help\nShows this.\n\nExit\nEnds.", {"Help"}), "Exit\nEnds.");
}

TEST(HelpWindow, MissingHelpFileIsExplainedAndLeftEmpty) {
    test::SimulatorFolder folder;
    test::TestApp t;
    const QString shown = helpShownByMenu(t.app, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_TRUE(shown.contains("help.txt")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("not found")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("install")) << shown.toStdString();
    EXPECT_TRUE(folder.exists("vovevir/help.txt")); // the probe leaves it, empty
    EXPECT_EQ(folder.read("vovevir/help.txt"), "");
}

TEST(HelpWindow, CloseButtonAndReadOnlyText) {
    HelpWindow help;
    EXPECT_EQ(help.findChild<QPushButton*>("Command3")->text(), "Close");
    EXPECT_TRUE(help.findChild<QPlainTextEdit*>("Text1")->isReadOnly());
}

// What the program folder ships with: the drawn pictures and the help text, as the build leaves them.
TEST(Resources, ShipWithTheProgram) {
    for (const char* name : {"main.bmp", "campaign.bmp"}) {
        const QString path = QString(VOVEVIR_BUILT_RESOURCES) + "/" + name;
        QImage picture;
        EXPECT_TRUE(picture.load(path, "BMP")) << name;
        EXPECT_EQ(picture.size(), QSize(640, 480)) << name;
    }
    const std::string help = readFile(VOVEVIR_SOURCE_RESOURCES "/help.txt");
    EXPECT_EQ(readFile(VOVEVIR_BUILT_RESOURCES "/help.txt"), help);
    // With fewer than two bytes, the unsigned size() - 2 further down would wrap round and substr
    // would throw.
    ASSERT_GE(help.size(), 2u);
    // CR LF line ends only (an editor or a checkout that changes them shows here), plain text.
    for (std::size_t i = 0; i < help.size(); ++i) {
        // Plain char may be signed: byte 0xE9 would then be -23 and fail the test for >= 0x20,
        // where as unsigned it is 233 and passes.
        const auto c = static_cast<unsigned char>(help[i]);
        if (c == '\r')
            EXPECT_TRUE(i + 1 < help.size() && help[i + 1] == '\n') << "CR at " << i;
        else if (c == '\n')
            EXPECT_TRUE(i > 0 && help[i - 1] == '\r') << "LF at " << i;
        else
            EXPECT_TRUE(c >= 0x20 && c != 0x7F) << "byte " << int(c) << " at " << i;
    }
    EXPECT_EQ(help.substr(help.size() - 2), "\r\n");
    // It covers every screen of the menu and warns about the running simulator.
    for (const char* topic :
         {"Campaigns", "Next Event", "Request Leave", "Modify Campaign", "Set Game Date", "Preferences",
          "Patches and Files", "Backup SK Files", "Restore SK Files", "Fly Now Debrief", "In-Sim Sounds",
          "View Squadrons", "Shell Music", "must NOT be running", "Back up first"})
        EXPECT_NE(help.find(topic), std::string::npos) << topic;
}

} // namespace
} // namespace vv::shell
