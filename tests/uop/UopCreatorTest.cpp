/*
 * Drives the creator window as a user would, by clicks and keys on widgets found by object name,
 * and checks the lists, files and messages that follow. Each test has its own simulator folder and
 * application, and messages collect in t.ui.messages, which a test clears when it wants to compare
 * only those of the next step. Command1 reads the sources and Command2 creates the files from what
 * was read, so the order of the presses matters.
 */
#include "uop/UopCreator.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "fixtures/Fixtures.h"
#include "model/Files.h"
#include "model/TestSupport.h"
#include "uop/UopFiles.h"

namespace vv::uop {
namespace {

// Gives the texts in row order, so comparisons also check the sorting. The named list must exist,
// as the pointer is used unchecked.
QStringList itemsOf(QWidget* window, const char* list) {
    QStringList out;
    auto* widget = window->findChild<QListWidget*>(list);
    for (int i = 0; i < widget->count(); ++i) out.append(widget->item(i)->text());
    return out;
}

void click(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(button), Qt::LeftButton);
}

class UopCreatorTest : public ::testing::Test {
protected:
    // The three lines mix both line endings and the last has none.
    void SetUp() override {
        folder.write("vovevir/skaero.txt", std::string("SPAD XIII\r\nalbatros DIII\nFokker Dr1"));
        folder.write(
            "data/squadron.dat",
            fixtures::SquadronFile({{.Number = 29, .Name = "No. 29 Squadron", .Aircraft = {{.Code = 10}}}}));
    }
    test::SimulatorFolder folder;
    test::TestApp t;
};

TEST_F(UopCreatorTest, OpensOnceWithItsMessage) {
    // A QPointer turns null when the window is destroyed, which is how the tests see that it has
    // closed.
    QPointer<UopCreator> window = UopCreator::Open(t.app);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectName(), "FORM16");
    EXPECT_EQ(window->windowTitle(), "UOP File Creator");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], UopCreator::OpeningMessage());
    EXPECT_EQ(UopCreator::Open(t.app), window.data()) << "a second opening brings the same window up";
    EXPECT_EQ(t.ui.messages.size(), 1u);

    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    // No event loop runs here, so deferred deletions are delivered by hand before the pointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "Escape leaves as Exit does";
}

TEST_F(UopCreatorTest, ListsGrowWithEveryPressAndTheFilesAreRewritten) {
    QPointer<UopCreator> window = UopCreator::Open(t.app);
    click(window, "Command1");
    // Enter on the focused button presses it too.
    window->findChild<QPushButton*>("Command1")->setFocus();
    QTest::keyClick(window->findChild<QPushButton*>("Command1"), Qt::Key_Return);
    // Two presses add the three names twice, and case is ignored: "albatros" stands before
    // "Fokker".
    EXPECT_EQ(itemsOf(window, "List3"), (QStringList{"albatros DIII", "albatros DIII", "Fokker Dr1",
                                                     "Fokker Dr1", "SPAD XIII", "SPAD XIII"}));
    click(window, "Command2");
    click(window, "Command2");
    // The second press adds its lines after those of the first.
    const QStringList lines = itemsOf(window, "List1");
    ASSERT_EQ(lines.size() % 2, 0);
    const QStringList first = lines.mid(0, lines.size() / 2);
    EXPECT_EQ(lines.mid(lines.size() / 2), first);
    // A is type 10 and 1D squadron 29 in hexadecimal, with three zeros between.
    EXPECT_EQ(first[0], "A0001D    No. 29 Squadron Fokker Dr1");
    // One press fills half the list. Its type lines, 1 for squadron 29 and 38 for the program's
    // own squadron, have no 4-byte record in this file; the other lines are parts, after a
    // 100-byte header. The file holds one press where the list holds two, so it was replaced, not
    // extended.
    EXPECT_EQ(folder.read("vovevir/filelist.dat").size(), 100u + 4 * (lines.size() / 2 - 1 - 38));

    t.ui.messages.clear();
    click(window, "Command4");
    EXPECT_EQ(folder.read("vovevir/datfiles.txt"),
              "albatros DIII\r\nalbatros DIII\r\nFokker Dr1\r\nFokker Dr1\r\nSPAD XIII\r\nSPAD XIII\r\n");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0], "Text displayed in the list has been saved to " + files::CurrentFolder() +
                                    QDir::separator().toLatin1() + "datfiles.txt");

    click(window, "Command3");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(UopCreatorTest, AnUnusableSourceIsNamedAndCreateWritesNothingUntilItIsReadAgain) {
    folder.write("data/pilots.dat", std::string());
    // Known old contents make any write to the three files visible.
    for (const char* name : {PlanesqFile, FilelistFile, ExceptFile})
        folder.write(std::string("vovevir/") + name, "old");
    QPointer<UopCreator> window = UopCreator::Open(t.app);
    t.ui.messages.clear();
    click(window, "Command1");
    EXPECT_EQ(t.ui.messages,
              std::vector<std::string>{"The file " + test::Native("../data/pilots.dat") + " is empty, so it was not read." +
                                       std::string(UopNotWritten)});
    t.ui.messages.clear();
    click(window, "Command2");
    // Create still refuses because of the earlier read; mending the file alone would not be
    // enough, hence the second Command1 below.
    EXPECT_EQ(t.ui.messages,
              std::vector<std::string>{"No file was written: " + test::Native("../data/pilots.dat") +
                                       " could not be used. Put it right and press 'Read...' again."});
    EXPECT_TRUE(itemsOf(window, "List1").isEmpty());
    for (const char* name : {PlanesqFile, FilelistFile, ExceptFile})
        EXPECT_EQ(folder.read(std::string("vovevir/") + name), "old") << name;

    // Put right and read again: Create writes the three.
    folder.write("data/pilots.dat", fixtures::PilotsFile({{.Number = 1}}));
    click(window, "Command1");
    t.ui.messages.clear();
    click(window, "Command2");
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_NE(folder.read("vovevir/planesq.dat"), "old");
    click(window, "Command3");
}

} // namespace
} // namespace vv::uop
