// The Modify Campaign screen, its dialogs, Edit Pilot and the file chooser, driven on the offscreen
// platform. What they write is tested on the core (CampaignEditsTest); here: what the windows show,
// and that their keys, lists and boxes reach the core as a user expects.

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "app/MainMenu.h"
#include "campaigns/CampaignsScreen.h"
#include "campaigns/ChangeDateDialog.h"
#include "campaigns/ChangeHourDialog.h"
#include "campaigns/ChangeSquadronDialog.h"
#include "campaigns/EditPilotDialog.h"
#include "campaigns/EnlistmentDateDialog.h"
#include "shell/FileChooser.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"
#include "campaigns/ModifyCampaignScreen.h"
#include "campaigns/PilotStatusDialog.h"
#include "campaigns/UniformRowsList.h"
#include "campaigns/WidestEntrySize.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Slots.h"
#include "WindowTest.h"
#include "model/TestSupport.h"
#include "shell/SoundPlayer.h"
#include "shell/Text.h"

// Readable failures.

namespace vv::campaigns {
namespace {

using test::child;

// Sends the Enter event straight to the widget, so no real pointer has to stand over it. sendEvent
// delivers it before returning, so a caller can check the hint line on the next line.
void hover(QWidget* w) {
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w, &enter);
}

// Sends a move with no button held, aimed at the middle of the widget, with the local and global
// positions in agreement. A widget that does not accept a mouse move passes it on to its parent,
// so one call can reach both a button and the screen that holds it.
void moveOver(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Slot 0 open: a German pilot of Jasta 5 on 10 April 1917 with a roster of two: a French
// sous-lieutenant with a photo, one victory and one medal, shown with status 10, and a German.
struct OpenCampaign {
    // The folder is declared first, so it is made before the app and is removed after it.
    test::SimulatorFolder sim;
    test::TestApp t;

    OpenCampaign() {
        fixtures::Save save;
        save.Day = 10;
        save.Month = 4;
        save.Player.Squadron = 5;
        // The first pilot fills each field that the Edit Pilot test reads back. The fifth
        // attribute, 4000000000, lies above 2147483647, so reading it as a signed 32-bit number
        // would show up as a negative value in Text10.
        save.Roster = {{.Nationality = 1,
                        .Attributes = {11, 22, 33, 44, 4000000000u},
                        .LastName = "Navarre",
                        .FirstName = "Jean",
                        .Photo = "pilot007.bmp",
                        .SecondFile = "dossier7.txt",
                        .ThirdFile = "history7.txt",
                        .Rank = 2,
                        .Victories = {{.Day = 3, .Month = 4, .Year = 1917, .Code = 29}},
                        .Medals = {{.Day = 6, .Month = 4, .Year = 1917, .Code = 8}},
                        .Status = 10},
                       {.LastName = "Wolff", .FirstName = "Kurt"}};
        sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
        // Jasta 5's first location, day 1 of month 3 of 1916, is the date the hint lines quote.
        // Jasta 6 is there to give the squadron dialog a second entry to offer.
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile(
                      {{.Number = 5,
                        .Name = "Jasta 5",
                        .Locations = {{.Code = 200, .Day = 1, .Month = 3, .Year = 1916}}},
                       {.Number = 6, .Name = "Jasta 6", .Locations = {{.Code = 250, .Year = 1916}}}}));
        // QImage::save makes no folders, so the photo's folder has to exist before the image is
        // written.
        std::filesystem::create_directories(sim.sim() / "data/shellpat");
        // A real bitmap is needed because Picture1 is expected to show for this pilot. Its file
        // name must match the Photo field of the first roster entry.
        QImage photo(40, 50, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        photo.save(QString::fromStdString((sim.sim() / "data/shellpat/pilot007.bmp").string()), "BMP");
        // The slot is set before the two calls below because they are given nothing but the app
        // and have to find the slot in it. The save and the squadron file must be on disk by then
        // too.
        t.app.CurrentSlot = 0;
        t.app.DetailSwitch = 1;
        SetCampaignFileNames(t.app);
        RefreshCampaignSummary(t.app);
    }
    // Reads the save from disk on each call, so a test sees what a dialog really wrote and not a
    // copy kept in memory.
    std::string file() const { return sim.read("campaign/campgn00.dat"); }
};

TEST(ModifyCampaignScreen, ShowsItsButtonsInOrderAndHidesTheRosterUntilAsked) {
    OpenCampaign c;
    ModifyCampaignScreen screen(c.t.app, nullptr);
    screen.setSummaryCaption("1: the summary");
    screen.show();
    EXPECT_EQ(screen.objectName(), "FORM5");
    EXPECT_EQ(screen.windowTitle(), "Skyreach II Rezudede Vovevir - Modify Campaign");
    EXPECT_EQ(child<QLabel>(&screen, "Label1")->text(), "1: the summary");
    // The table stands in tab order, which is not the order of the button numbers: Command9
    // follows Command1, and Command13 follows Command2. The loop below relies on this order.
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "Change Date"},
        {"Command9", "Change Hour"},
        {"Command2", "Enlistment Date"},
        {"Command13", "Change Squadron"},
        {"Command11", "Pilot Status"},
        {"Command10", "View Pilots"},
        {"Command3", "Restore Last Pilot"},
        {"Command5", "Delete Mission"},
        {"Command4", "Update Data"},
        {"Command6", "Help"},
        {"Command7", "<< Back"},
    };
    // Each button is compared with the one before it, so the first has nothing to be compared
    // with. nextInFocusChain also counts widgets that take no focus, so a label created between
    // two buttons would break the chain here.
    QWidget* previous = nullptr;
    for (const auto& [name, caption] : buttons) {
        auto* b = child<QPushButton>(&screen, name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), caption);
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << name;
        if (previous) {
            EXPECT_EQ(previous->nextInFocusChain(), b) << name;
        }
        previous = b;
    }
    // The screen itself is shown, so a false isVisible here comes from the widget being hidden and
    // not from its window.
    for (const char* hidden : {"List2", "List3", "List4", "Picture1", "Label4"})
        EXPECT_FALSE(child(&screen, hidden)->isVisible()) << hidden;
}

TEST(ModifyCampaignScreen, HintLinesNameTheSimulatorsStateAndTheSquadronsFirstDate) {
    OpenCampaign c;
    ModifyCampaignScreen screen(c.t.app, nullptr);
    screen.show();
    auto* hint = child<QLabel>(&screen, "Label4");
    // Order matters in this table: the two buttons without a hint come after five that have one,
    // so their rows prove that an old hint is taken away and not just that none was ever shown.
    // The date is written without leading zeros, 1/3/1916, unlike the dates in the victory list.
    const std::pair<const char*, const char*> cases[] = {
        {"Command1", "Change Date: Skyreach must either be not running or you must be in Skyreach Main Menu. "
                     "Jasta 5 first appears at the front on 1/3/1916"},
        {"Command2",
         "Enlistment Date: Skyreach must either be not running or you must be in Skyreach Main Menu. "
         "Jasta 5 first appears at the front on 1/3/1916"},
        {"Command3",
         "Restore Last Pilot: Skyreach must either be not running or you must be in Skyreach Main Menu"},
        {"Command4", "Update Data: Skyreach must either be not running or you must be in Skyreach Main Menu"},
        {"Command5",
         "Delete Mission: Skyreach must either be not running or you must be in Skyreach Main Menu"},
        {"Command7", ""},
        {"Command9", ""},
    };
    for (const auto& [name, text] : cases) {
        hover(child(&screen, name));
        EXPECT_EQ(hint->text(), text) << name;
        // The hint is visible exactly when its text is not empty.
        EXPECT_EQ(hint->isVisible(), *text != '\0') << name;
    }
    // Moving on over the summary line hides it; a window appearing under the resting mouse does not.
    hover(child(&screen, "Command5"));
    // An Enter event alone stands for the window coming up under a mouse at rest; the move sent
    // two lines further on stands for a hand moving the mouse.
    hover(&screen);
    EXPECT_TRUE(hint->isVisible());
    moveOver(child(&screen, "Label1"));
    EXPECT_FALSE(hint->isVisible());
}

// Follows one screen through choosing pilots, opening Edit Pilot and listing the roster three more
// times. The steps build on each other: each new listing must clear what the step before it left
// chosen or shown.
TEST(ModifyCampaignScreen, RosterShowsAPilotsRecordAndOpensEditPilot) {
    OpenCampaign c;
    ModifyCampaignScreen screen(c.t.app, nullptr);
    screen.show();
    QTest::mouseClick(child<QPushButton>(&screen, "Command10"), Qt::LeftButton);
    auto* roster = child<QListView>(&screen, "List2");
    ASSERT_TRUE(roster->isVisible());
    ASSERT_EQ(roster->model()->rowCount(), 2);
    // Asks the model for a new index on each call, so no index is kept across a fresh reading of
    // the roster.
    const auto row = [&](int r) { return roster->model()->index(r, 0); };
    // The blank at the end belongs to the row's text and is part of what is compared.
    EXPECT_EQ(row(0).data().toString(), "Jean Navarre ");
    EXPECT_EQ(row(1).data().toString(), "Kurt Wolff ");

    // Taken once and used for the later clicks on this pilot, who stays in the top row until the
    // double click.
    const QRect first = roster->visualRect(row(0));
    // An item view takes its mouse events on the viewport, and visualRect gives positions in the
    // viewport's coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(roster->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    auto* victories = child<QListWidget>(&screen, "List3");
    ASSERT_EQ(victories->count(), 1);
    // Day 3 and month 4 are filled up to two digits, and victory code 29 appears as the aircraft's
    // name.
    EXPECT_EQ(victories->item(0)->text(), "03/04/1917: BE2c");
    EXPECT_EQ(child<QListWidget>(&screen, "List4")->item(0)->text(), "06/04/1917: Croix De Guerre");
    EXPECT_TRUE(child(&screen, "Picture1")->isVisible());

    // The second pilot has no photo.
    QTest::mouseClick(roster->viewport(), Qt::LeftButton, Qt::NoModifier,
                      roster->visualRect(row(1)).center());
    // The first pilot's photo and victory were on show a moment ago, so this checks that they are
    // cleared and not merely never set.
    EXPECT_FALSE(child(&screen, "Picture1")->isVisible());
    EXPECT_EQ(victories->count(), 0);

    QTest::mouseClick(roster->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    // The values are collected while the dialog is open and compared after it has closed. Keeping
    // them in one map lets a single comparison report each field that differs.
    std::map<std::string, QString> shown;
    QStringList ranks;
    const bool opened =
        test::WithModal([&] { QTest::mouseDClick(roster->viewport(), Qt::LeftButton, {}, first.center()); },
                        [&](QWidget* w) {
                            shown["form"] = w->objectName();
                            shown["title"] = w->windowTitle();
                            for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text10"})
                                shown[name] = child<QLineEdit>(w, name)->text();
                            for (const char* name : {"Combo1", "Combo2", "Combo3", "Combo4"})
                                shown[name] = child<QComboBox>(w, name)->currentText();
                            for (const char* name : {"Label9", "Label10"})
                                shown[name] = child<QLabel>(w, name)->text();
                            shown["List1"] = child<QListWidget>(w, "List1")->item(0)->text();
                            shown["List3"] = QString::number(child<QListWidget>(w, "List3")->count());
                            auto* rank = child<QComboBox>(w, "Combo1");
                            for (int i = 0; i < rank->count(); ++i) ranks.append(rank->itemText(i));
                            // The dialog has to be closed from in here, or the double click that
                            // opened it would not return.
                            w->close();
                        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(c.t.ui.messages.back(),
              "This screen has not been completed yet. The rank information is not correct and "
              "you cannot save any edits you make. Just close the window to exit the screen.");
    // Rank 2 gives "SLt.", which is entry 2 of the rank list counted from 0. Nationality 1 gives
    // France and status 10 gives "OK". Combo3 and List3 are expected to be empty for this pilot.
    const std::map<std::string, QString> expected = {
        {"form", "FORM19"},
        {"title", "Edit Pilot"},
        {"Text1", "Jean"},
        {"Text2", "Navarre"},
        {"Text3", "pilot007.bmp"},
        {"Text4", "dossier7.txt"},
        {"Text5", "history7.txt"},
        {"Text10", "4000000000"},
        {"Combo1", "SLt."},
        {"Combo2", "France"},
        {"Combo3", ""},
        {"Combo4", "OK"},
        {"Label9", "Medals Awarded: 1"},
        {"Label10", "Aerial Victories: 1"},
        {"List1", "03/04/1917: BE2c"},
        {"List3", "0"},
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(ranks, (QStringList{"Cpl.", "Sgt.", "SLt.", "Lt.", "Cap."}));

    // View Pilots again with a pilot chosen: the roster is read afresh and no pilot is chosen.
    ASSERT_EQ(roster->selectionModel()->selectedIndexes().size(), 1);
    // The same button that first opened the roster also reads it again, so a second press has to
    // drop the selection, the victory list and the photo together.
    QTest::mouseClick(child<QPushButton>(&screen, "Command10"), Qt::LeftButton);
    EXPECT_EQ(roster->model()->rowCount(), 2);
    EXPECT_EQ(row(0).data().toString(), "Jean Navarre ");
    EXPECT_TRUE(roster->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(victories->count(), 0);
    EXPECT_FALSE(child(&screen, "Picture1")->isVisible());

    // The rows follow the save: a pilot renamed in it, then one more.
    QSignalSpy resets(roster->model(), &QAbstractItemModel::modelReset);
    fixtures::Save save;
    save.Day = 10;
    save.Month = 4;
    save.Player.Squadron = 5;
    // Still two pilots: Navarre stays and Wolff gives way to Udet. With the count unchanged, the
    // texts can change in place and the model need not be reset.
    save.Roster = {{.LastName = "Navarre", .FirstName = "Jean"}, {.LastName = "Udet", .FirstName = "Ernst"}};
    c.sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    QTest::mouseClick(child<QPushButton>(&screen, "Command10"), Qt::LeftButton);
    ASSERT_EQ(roster->model()->rowCount(), 2);
    EXPECT_EQ(row(0).data().toString(), "Jean Navarre ");
    EXPECT_EQ(row(1).data().toString(), "Ernst Udet ");
    // Going from two rows to two rows must not reset the model. The count is checked before the
    // third pilot is added, because a change in the number of rows is not held to this rule.
    EXPECT_EQ(resets.count(), 0) << "the rows of as many pilots stay";
    // Now the number of pilots changes from two to three, so a row has to be added and the
    // selection must still come out empty.
    save.Roster.push_back({.LastName = "Wolff", .FirstName = "Kurt"});
    c.sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    QTest::mouseClick(child<QPushButton>(&screen, "Command10"), Qt::LeftButton);
    ASSERT_EQ(roster->model()->rowCount(), 3);
    EXPECT_EQ(row(2).data().toString(), "Kurt Wolff ");
    EXPECT_TRUE(roster->selectionModel()->selectedIndexes().isEmpty());
}

// Where the fields and the lists do not fit across the screen (large text, a large scale factor),
// the lists give up width: the window neither runs off the screen nor scrolls.
TEST(EditPilotDialog, NarrowsItsListsToFitTheScreen) {
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 1.6);
    // The large font applies only while the dialog is built, which is when it has to measure its
    // fields and lists. The normal font is put back before the first ASSERT, which could leave the
    // test early and hand the large font on to the tests after it.
    QApplication::setFont(large);
    EditPilotDialog dialog;
    QApplication::setFont(normal);
    auto* victories = child<QListWidget>(&dialog, "List1");
    auto* medals = child<QListWidget>(&dialog, "List2");
    // Noted before fitting, so that the checks below can tell that both lists really gave up
    // width.
    const int victoriesWide = victories->minimumWidth(), medalsWide = medals->minimumWidth();
    // If the dialog already fitted, fitToScreen would have nothing to do and the checks after it
    // would prove nothing.
    ASSERT_FALSE(shell::FitsAcross(&dialog, nullptr)) << "the dialog must be too wide for this screen";

    dialog.fitToScreen(nullptr);
    // The width is held from both sides: no wider than the free room on the screen, and no
    // narrower than the layout's own minimum, below which contents would be cut off.
    EXPECT_LE(dialog.width(), shell::FreeRoom(nullptr).width());
    EXPECT_GE(dialog.width(), dialog.layout()->minimumSize().width()) << "nothing cut";
    EXPECT_LT(victories->minimumWidth(), victoriesWide);
    EXPECT_LT(medals->minimumWidth(), medalsWide);
    EXPECT_GT(medals->minimumWidth(), victories->minimumWidth()) << "the longer lines keep the wider list";
    // Putting the contents into a scroll area would also make the window fit, so its absence is
    // checked separately.
    EXPECT_EQ(dialog.findChild<QScrollArea*>(), nullptr);
}

TEST(ModifyCampaignScreen, ClosingItOtherThanByBackEndsTheProgram) {
    // Each way of leaving gets a campaign and screens of its own, because the first pass closes
    // the other window as well.
    for (const bool back : {false, true}) {
        OpenCampaign c;
        // Stands for the rest of the program: if closing the screen ends the program this window
        // goes too, and after Back it must remain.
        QWidget otherScreen;
        otherScreen.show();
        auto* screen = new ModifyCampaignScreen(c.t.app, nullptr);
        // With this attribute Qt deletes the screen once it is closed, so it has to be made with
        // new and the test must not delete it.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->show();
        if (back)
            QTest::mouseClick(child<QPushButton>(screen, "Command7"), Qt::LeftButton);
        else
            screen->close();
        EXPECT_EQ(otherScreen.isVisible(), back) << back;
        EXPECT_EQ(c.t.app.DetailSwitch, 1);
        // The deletion is only queued when the window closes. Running it here destroys the screen
        // while the campaign whose app it refers to still exists; at the end of this pass that
        // campaign is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Each dialog: its caption, Escape closes it as Cancel does without writing, Enter is OK.
TEST(CampaignDialogs, EscapeCancelsAndEnterIsOk) {
    OpenCampaign c;
    // The whole file is kept, so a dialog that wrote a single byte on Escape would be noticed
    // after the loop.
    const std::string before = c.file();
    // One row per dialog. make returns a new dialog that the caller owns.
    struct Case {
        const char* form;
        const char* title;
        std::function<QDialog*(QWidget*)> make;
    };
    const Case cases[] = {
        {"FORM2", "Change Current Date", [&](QWidget* p) { return new ChangeDateDialog(c.t.app, p); }},
        {"FORM6", "Enlistment Date", [&](QWidget* p) { return new EnlistmentDateDialog(c.t.app, p); }},
        {"FORM17", "Change Hour", [&](QWidget* p) { return new ChangeHourDialog(c.t.app, p); }},
        {"FORM20", "Change Pilot Status", [&](QWidget* p) { return new PilotStatusDialog(c.t.app, p); }},
        {"FORM21", "Change Squadron", [&](QWidget* p) { return new ChangeSquadronDialog(c.t.app, p); }},
    };
    // Declared ahead of the dialogs, so it outlives them. A dialog destroyed by its unique_ptr
    // takes itself off its parent's list of children, so it is not deleted twice.
    QWidget parent;
    for (const Case& k : cases) {
        std::unique_ptr<QDialog> dialog(k.make(&parent));
        EXPECT_EQ(dialog->objectName(), k.form);
        EXPECT_EQ(dialog->windowTitle(), k.title);
        // The default button is the one that Enter presses from a field that does not use the key
        // itself.
        EXPECT_TRUE(child<QPushButton>(dialog.get(), "Command1")->isDefault()) << k.form;
        dialog->show();
        // The key goes to the widget with the focus, as a user's would, and travels up to the
        // dialog if that widget ignores it. Where no widget has the focus it is sent to the dialog
        // directly.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                        Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << k.form;
        EXPECT_FALSE(dialog->isVisible()) << k.form;
    }
    // Checked once for the five dialogs together, as is the absence of messages on the next line.
    EXPECT_EQ(c.file(), before);
    EXPECT_TRUE(c.t.ui.messages.empty());

    // Enter in the hour box with no hour of the list is OK, which asks for one; a typed hour of
    // the list counts as one chosen.
    ChangeHourDialog hour(c.t.app, &parent);
    hour.show();
    auto* hours = child<QComboBox>(&hour, "Combo1");
    hours->setFocus();
    QTest::keyClicks(hours, "ab"); // no number: nothing is typed
    EXPECT_EQ(hours->currentText(), "");
    // The list holds 24 hours, and 13 is accepted further down; 24 stands for a number that can be
    // typed but is not in the list, and the empty text for no choice at all. Both must bring the
    // same message and leave the dialog open.
    for (const char* typed : {"", "24"}) {
        // Typed keys are added to what the box already holds, so it is emptied first.
        hours->setEditText(QString());
        QTest::keyClicks(hours, typed);
        QTest::keyClick(hours, Qt::Key_Return);
        EXPECT_EQ(c.t.ui.messages.back(), "Please select an hour from the list or select cancel.") << typed;
        EXPECT_TRUE(hour.isVisible()) << typed;
    }
    // One message for each of the two refused entries, so typing "ab" and the earlier Escapes
    // added none.
    EXPECT_EQ(c.t.ui.messages.size(), 2u);
    EXPECT_EQ(hours->count(), 24);
    hours->setEditText(QString());
    QTest::keyClicks(hours, "13");
    QTest::keyClick(hours, Qt::Key_Return);
    EXPECT_FALSE(hour.isVisible());
    // Compares the four bytes at offset 3204 of the save, read from disk again, so this tests what
    // OK wrote and not what the box shows.
    EXPECT_EQ(c.file().substr(3204, 4), std::string("\x80\x1C\xCA\x02", 4));
    // The test never touches the second box, so "00" is what it starts with and what went into the
    // save along with hour 13.
    EXPECT_EQ(child<QComboBox>(&hour, "Combo2")->currentText(), "00");
}

TEST(CampaignDialogs, StatusAndSquadronDialogsShowTheCampaign) {
    OpenCampaign c;
    QWidget parent;
    // The code is set in the summary and not in the save, which shows that the dialog takes the
    // status from the summary. It must be set before the dialog is made.
    c.t.app.CampaignSummary.StatusCode = 8;
    PilotStatusDialog status(c.t.app, &parent);
    EXPECT_EQ(child<QGroupBox>(&status, "Frame1")->title(), "Status");
    const std::pair<const char*, const char*> options[] = {
        {"Option1", "Active"}, {"Option2", "KIA"},        {"Option3", "POW"},
        {"Option4", "Maimed"}, {"Option5", "Imprisoned"}, {"Option6", "Executed"}};
    for (const auto& [name, caption] : options) {
        auto* option = child<QRadioButton>(&status, name);
        EXPECT_EQ(option->text(), caption);
        // Holds for each of the six options: code 8 checks Option3, POW, and the other five must
        // be unchecked.
        EXPECT_EQ(option->isChecked(), std::string(name) == "Option3") << name;
    }

    // Jasta 6 is another German fighter squadron in Flanders.
    ChangeSquadronDialog squadron(c.t.app, &parent);
    EXPECT_EQ(child<QGroupBox>(&squadron, "Frame1")->title(), "Available Squadrons");
    EXPECT_EQ(child<QPushButton>(&squadron, "Command1")->text(), "&OK");
    EXPECT_EQ(child<QPushButton>(&squadron, "Command2")->text(), "&Cancel");
    auto* list = child<QListWidget>(&squadron, "List1");
    // Both squadrons of the file are offered, the pilot's own included. An entry is made of the
    // squadron's name and the name of its location, here code 250.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Jasta 6 Flanders");
    squadron.show();
    QTest::mouseClick(child<QPushButton>(&squadron, "Command1"), Qt::LeftButton); // nothing chosen
    // The byte at 3334 holds the player's squadron number. It is still 5, the value the save was
    // built with, so OK without a choice changed nothing. at() throws if the file has become
    // shorter than that.
    EXPECT_EQ(c.file().at(3334), 5);
}

// Goes through the main menu's own button, because the date is asked for here without any
// campaign. The same date dialog must then work on the program's date and not on a save.
TEST(CampaignDialogs, SetGameDateStartsFromTheLastTransfer) {
    test::SimulatorFolder sim;
    test::TestApp t;
    shell::SilentPlayer sound;
    // The date is written as year, month and day with two digits each, so 170305 fills the boxes
    // with 05, 03 and 17. The file is written before the menu is made and loaded.
    sim.write("vovevir/lastdate.txt", "170305\r\n");
    app::MainMenu menu(t.app, sound);
    menu.load();
    menu.show();
    QStringList boxes;
    const bool opened =
        test::WithModal([&] { QTest::mouseClick(child<QPushButton>(&menu, "Command2"), Qt::LeftButton); },
                        [&](QWidget* w) {
                            // While the dialog is open no slot is current, which is how it can
                            // tell this use from changing a campaign's date.
                            EXPECT_EQ(t.app.CurrentSlot, NoCampaign);
                            for (const char* name : {"Text1", "Text2", "Text3"})
                                boxes.append(child<QLineEdit>(w, name)->text());
                            // With the old year selected, typing 18 replaces 17; otherwise the
                            // digits would be added to it.
                            child<QLineEdit>(w, "Text3")->selectAll();
                            QTest::keyClicks(child<QLineEdit>(w, "Text3"), "18");
                            QTest::keyClick(child<QLineEdit>(w, "Text3"), Qt::Key_Return);
                        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(boxes, (QStringList{"05", "03", "17"}));
    // 18 for the year, 03 for the month and 05 for the day: 18 * 10000 + 3 * 100 + 5 = 180305.
    EXPECT_EQ(t.app.CampaignDate, 180305);
    EXPECT_EQ(t.app.CurrentSlot, NoCampaign);
}

// A maps folder with two bitmaps whose extensions differ in case, one file that the pattern
// "*.bmp" must leave out, and a folder below it with a bitmap of its own.
struct ChooserFolder {
    test::SimulatorFolder sim;
    test::TestApp t;
    ChooserFolder() {
        sim.write("vovevir/maps/verdun.bmp", "b");
        sim.write("vovevir/maps/ALSACE.BMP", "b");
        sim.write("vovevir/maps/notes.txt", "t");
        sim.write("vovevir/maps/old/x.bmp", "b");
    }
};

// Returns the texts in row order, so comparing two results also compares the order of the rows.
QStringList items(QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts.append(list->item(i)->text());
    return texts;
}

TEST(CampaignsScreen, DuplicateWithEveryHundredSlotsInUseIsRefusedAndWritesNothing) {
    test::SimulatorFolder sim;
    test::TestApp t;
    sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 5, .Name = "Jasta 5"}}));
    const auto save = fixtures::CampaignSave(fixtures::Save{});
    // Each slot gets the same save, so no gap is left that a duplicate could go into.
    for (int k = 0; k < SlotCount; ++k) sim.write("campaign/campgn" + SlotTag(k) + ".dat", save);
    shell::SilentPlayer sound;
    // Opened without a parent, so nothing else owns the screen and the test deletes it at the end.
    CampaignsScreen* screen = CampaignsScreen::Open(t.app, sound, nullptr);
    auto* list = child<QListWidget>(screen, "List1");
    ASSERT_EQ(list->count(), SlotCount);
    // A campaign is chosen so that the refusal can only come from the full slots and not from a
    // missing choice.
    list->setCurrentRow(3);
    // Drops whatever opening the screen may have said, so that exactly one message has to come
    // from the click.
    t.ui.messages.clear();
    QTest::mouseClick(child<QPushButton>(screen, "Command7"), Qt::LeftButton);
    ASSERT_EQ(t.ui.messages.size(), 1u);
    // rfind with position 0 finds the text only at the very start, so this is a test for a
    // beginning; the rest of the message is free to change.
    EXPECT_EQ(t.ui.messages[0].rfind("All 100 campaign slots are in use", 0), 0u) << t.ui.messages[0];
    // Slots run from 0 to 99, so a folder numbered 100 is where a duplicate would land if the
    // limit were missed.
    EXPECT_FALSE(sim.exists("vovevir/pilots/campgn100")) << "no slot past the last";
    EXPECT_EQ(list->count(), SlotCount);
    delete screen;
}

// Listing again shows what changed in the saves meanwhile, and selects the campaign the simulator
// saved last (none when that one is gone), whatever the user had chosen.
TEST(CampaignsScreen, ListingAgainShowsChangedSavesAndSelectsTheLastSavedCampaign) {
    test::SimulatorFolder sim;
    test::TestApp t;
    sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 0, .Name = "Jasta 1"}}));
    // Rewrites one slot's save with another day, which is enough to change that campaign's line in
    // the list.
    auto writeSave = [&](int slot, int day) {
        fixtures::Save save{.FileName = "campgn" + SlotTag(slot) + ".dat", .Day = day};
        sim.write("campaign/" + save.FileName, fixtures::CampaignSave(save));
    };
    for (int k = 0; k < 3; ++k) writeSave(k, 1 + k);
    // Slot 01 is the last saved campaign, so row 1 is expected to be selected on opening.
    sim.write("data/lastsave.dat", fixtures::LastSaveFile("01"));
    shell::SilentPlayer sound;
    CampaignsScreen* screen = CampaignsScreen::Open(t.app, sound, nullptr);
    auto* list = child<QListWidget>(screen, "List1");
    // Builds the expected rows from the core's own entries, turned from code page 1252 into
    // Unicode. It is called after each listing, so the window is compared with the entries as they
    // then stand.
    auto shown = [&] {
        QStringList expected;
        for (const std::string& e : t.app.campaignList.Entries) expected.append(shell::FromCp1252(e));
        return expected;
    };
    ASSERT_EQ(items(list).size(), 3);
    EXPECT_EQ(list->currentRow(), 1);

    // One step of the loop below: what to change before listing again, whether the third row's
    // text must differ afterwards, and the row that must be selected, with -1 for none.
    struct Relist {
        const char* what;
        std::function<void()> change;
        bool thirdEntryChanges;
        int selected;
    };
    // The steps run in order on the same files, so the save changed in the second is still changed
    // in the third. There the row counts as unchanged because it is compared with its text just
    // before that step. Slot 07 has no save, so nothing can be selected.
    const Relist relists[] = {
        {"the same saves", [] {}, false, 1},
        {"a changed save", [&] { writeSave(2, 20); }, true, 1},
        {"the last saved campaign gone", [&] { sim.write("data/lastsave.dat", fixtures::LastSaveFile("07")); },
         false, -1},
    };
    for (const Relist& r : relists) {
        // Row 2 is the user's own choice. None of the steps expects it, so a selection that is
        // merely kept would fail.
        list->setCurrentRow(2);
        const QString before = list->item(2)->text();
        r.change();
        screen->listCampaigns();
        EXPECT_EQ(items(list), shown()) << r.what;
        EXPECT_EQ(list->currentRow(), r.selected) << r.what;
        // A list keeps its current row and its selected rows apart, so both are checked: with no
        // last campaign there must be neither.
        EXPECT_EQ(list->selectedItems().size(), r.selected < 0 ? 0 : 1) << r.what;
        EXPECT_EQ(list->item(2)->text() != before, r.thirdEntryChanges) << r.what;
    }
    delete screen;
}

// The list box lays its rows out from one entry's size; an entry wider than the box, anywhere in
// the list, still gets a scroll bar that reaches its end.
TEST(CampaignsScreen, AnEntryWiderThanTheListScrollsToItsEnd) {
    test::SimulatorFolder sim;
    test::TestApp t;
    sim.write("data/squadron.dat", fixtures::SquadronFile({{.Number = 0, .Name = "Jasta 1"}}));
    for (int k = 0; k < 3; ++k) {
        fixtures::Save save;
        save.FileName = "campgn" + SlotTag(k) + ".dat";
        // Only the middle row is long. A size taken from the first or the last entry would fall
        // short, and the scroll range below would show it.
        save.SquadronName = k == 1 ? "Koenigliches Feldfliegerabteilung Nummer" : "Jasta 1";
        if (k == 1) {
            save.Player.LastName = "Wintergerstenfeldhausener";
            save.Player.FirstName = "Friedrich-Wilhelm";
        }
        sim.write("campaign/" + save.FileName, fixtures::CampaignSave(save));
    }
    shell::SilentPlayer sound;
    CampaignsScreen* screen = CampaignsScreen::Open(t.app, sound, nullptr);
    // A fixed window size keeps the box narrower than the long entry, which the ASSERT below
    // confirms.
    screen->resize(700, 500);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(); // the layout settles
    auto* list = child<QListWidget>(screen, "List1");
    ASSERT_EQ(list->count(), 3);
    const int wide = list->fontMetrics().horizontalAdvance(list->item(1)->text());
    ASSERT_GT(wide, list->viewport()->width()) << "the middle entry is wider than the box";
    // The right-hand end of what can be scrolled into view: the furthest scroll position plus the
    // width of the box. With a box 300 wide and a maximum of 250, text up to pixel 550 can be
    // reached.
    const int reach = list->horizontalScrollBar()->maximum() + list->viewport()->width();
    EXPECT_GE(reach, wide);
    // The row may need a few pixels for margins, so 20 are allowed. A range that goes far past the
    // text would be wrong too.
    EXPECT_LE(reach, wide + 20) << "no more room than the entry needs";
    EXPECT_GE(list->visualItemRect(list->item(1)).width(), wide);
    delete screen;
}

// The widest entry in pixels, wherever it stands, not the one with the most characters.
TEST(WidestEntrySize, IsTheSizeOfTheWidestEntry) {
    QListWidget list;
    // With uniform sizes the list asks the delegate for one entry's size and uses it for the whole
    // list, so that one answer has to be the widest.
    list.setUniformItemSizes(true);
    // A view does not take ownership of its delegate, so the list is passed as the parent that
    // deletes it.
    list.setItemDelegate(new WidestEntrySize(&list));
    // Blanks count as the style counts them, trailing ones too.
    list.addItems({"iiiiiiiiiiiiiiiiiiii", "WWWWWWWWWWWWWW, Jasta", "illicit illicit illicit",
                   "Wolff" + QString(30, ' '), "Wolff"});
    // The ordinary delegate serves as the yardstick: it measures each row by itself, and the
    // largest result is what the tested delegate must answer.
    QStyledItemDelegate plain;
    QStyleOptionViewItem option;
    option.initFrom(&list);
    option.font = list.font();
    int widest = 0;
    for (int row = 0; row < list.count(); ++row)
        widest = std::max(widest, plain.sizeHint(option, list.model()->index(row, 0)).width());
    // Makes sure that row 1 really is the widest in this font. It has 21 characters while row 3
    // has 35, so a delegate that picked the longest text by its count would choose wrongly.
    ASSERT_EQ(widest, plain.sizeHint(option, list.model()->index(1, 0)).width());
    // Asks about row 4, the short "Wolff", and must still be given the width of row 1.
    EXPECT_EQ(list.itemDelegate()->sizeHint(option, list.model()->index(4, 0)).width(), widest);
}

// A row drawn from the text shaped once is the row the style draws, pixel for pixel, in every state
// a list row takes, and a row the style draws otherwise (elided, cropped, right to left) is left to
// it. One delegate paints every case in turn, so a text or font kept from an earlier row would show.
TEST(WidestEntrySize, PaintsRowsAsTheStyleDoes) {
    QListWidget list;
    list.addItem("placeholder");
    // Made once, outside both loops, while the text, font and state change around it.
    WidestEntrySize shaping;
    QStyledItemDelegate style;
    QFont bold = list.font();
    bold.setBold(true);
    const QModelIndex index = list.model()->index(0, 0);
    // One way of painting the row. Scale and direction have defaults, as just two of the cases
    // change them.
    struct Case {
        QString text;
        int width;
        int height;
        QStyle::State state;
        qreal scale = 1;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    const QStyle::State normal = QStyle::State_Enabled | QStyle::State_Active;
    const Case cases[] = {
        {"Hans Pilot0 ", 252, 14, normal},
        {"Hans Pilot0 ", 252, 14, normal | QStyle::State_Selected},
        {"Hans Pilot0 ", 252, 14, normal | QStyle::State_Selected | QStyle::State_HasFocus},
        {"Hans Pilot0 ", 252, 14, normal | QStyle::State_HasFocus},
        {"Hans Pilot0 ", 252, 14, QStyle::State_Enabled | QStyle::State_Selected}, // inactive window
        {"Hans Pilot0 ", 252, 14, QStyle::State_Selected},                         // disabled
        {QString::fromUtf8("Fran\u00e7ois \u00c9tienne \u0153 \u20ac \u00df, Jasta 11      "), 400, 20, normal},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 120, 14, normal | QStyle::State_Selected}, // elided
        {"Hans Pilot0", 252, 6, normal},                                                          // cropped
        {"Hans Pilot0", 252, 14, normal | QStyle::State_Selected, 2},
        {"Hans Pilot0", 252, 14, normal, 1, Qt::RightToLeft},
    };
    // The whole table is run in the normal font and then in bold with the same texts, so a text
    // shaped for the first font and used again for the second would give a different picture.
    for (const QFont& font : {list.font(), bold}) {
        for (const Case& c : cases) {
            // The one item is given each text in turn, which keeps the index taken above valid for
            // the whole test.
            list.item(0)->setText(c.text);
            QStyleOptionViewItem option;
            option.initFrom(&list);
            option.widget = &list;
            option.font = font;
            option.fontMetrics = QFontMetrics(font);
            option.state = c.state;
            option.direction = c.direction;
            // The row is set in by 3 pixels at the sides and 2 at the top and bottom, matching the
            // 6 and 4 added to the image size below. A row of 252 by 14 lies in an image of 258 by
            // 18, so paint that strays over its edge is compared as well.
            option.rect = QRect(3, 2, c.width, c.height);
            // No view is painting here, so the settings a list would normally put into the option
            // are filled in by hand.
            option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.decorationPosition = QStyleOptionViewItem::Left;
            option.textElideMode = Qt::ElideRight;
            option.showDecorationSelected = list.style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected);
            auto draw = [&](const QStyledItemDelegate& delegate) {
                // The image is sized in device pixels and then told its ratio, so the painter
                // keeps the same coordinates at each scale. At scale 2 a row 252 wide has an image
                // of 516 pixels, twice 258.
                QImage image(QSize(c.width + 6, c.height + 4) * c.scale, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(c.scale);
                image.fill(Qt::white);
                QPainter painter(&image);
                delegate.paint(&painter, option, index);
                return image;
            };
            const QImage expected = draw(style);
            // Two blank images would also be equal. Comparing the style's picture with a white
            // copy of itself first rules out a match that proves nothing.
            ASSERT_NE(expected, [&] {
                QImage blank = expected;
                blank.fill(Qt::white);
                return blank;
            }()) << "the style drew something";
            EXPECT_EQ(draw(shaping), expected) << c.text.toStdString() << " " << c.width << "x" << c.height
                                               << " state " << int(c.state) << (font.bold() ? " bold" : "");
        }
    }
}

// An entry changed within the row size paints its row alone again; one that widens the rows lays
// the list out again, so that the scroll bar reaches its end.
TEST(UniformRowsList, RepaintsOnlyChangedRowsOfTheSameSize) {
    // Notes which rows are painted and then paints them as usual. paint is const, so the set has
    // to be mutable, and being a set it holds a row once however often it is painted.
    struct Counting : WidestEntrySize {
        using WidestEntrySize::WidestEntrySize;
        mutable std::set<int> painted;
        void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
            painted.insert(i.row());
            WidestEntrySize::paint(p, o, i);
        }
    };
    UniformRowsList list;
    auto* counting = new Counting(&list);
    list.setItemDelegate(counting);
    // The numbers have two digits and the squadrons run from 1 to 9, so the lines are of like
    // length. Row 2 starts as "03: Jasta 3", and changing it to "03: Jasta 7" cannot widen the
    // list.
    for (int i = 0; i < 20; ++i) list.addItem(QString("%1: Jasta %2").arg(i + 1, 2, 10, QChar('0')).arg(i % 9 + 1));
    list.resize(300, 200);
    list.show();
    // Runs the event loop a few times, since a layout or repaint handled in one round may queue
    // more for the next.
    const auto settle = [] {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    };
    settle();
    // Painting has to work at all before the checks below can say anything about which rows were
    // painted.
    ASSERT_FALSE(counting->painted.empty());
    const QSize rowSize = list.visualItemRect(list.item(0)).size();

    counting->painted.clear();
    list.item(2)->setText("03: Jasta 7");
    settle();
    // The set must hold row 2 and nothing else, so this fails both when the change is not painted
    // and when its neighbours are painted with it.
    EXPECT_EQ(counting->painted, std::set<int>{2});
    EXPECT_EQ(list.item(2)->text(), "03: Jasta 7");

    counting->painted.clear();
    const QString wide = "04: Koenigliches Feldfliegerabteilung Nummer 300, Wintergerstenfeldhausener";
    list.item(3)->setText(wide);
    settle();
    EXPECT_GT(counting->painted.size(), 1u) << "the list laid out and painted again";
    // Laying the list out again may widen the rows but must leave their height alone.
    EXPECT_EQ(list.visualItemRect(list.item(0)).height(), rowSize.height());
    const int reach = list.horizontalScrollBar()->maximum() + list.viewport()->width();
    EXPECT_GE(reach, list.fontMetrics().horizontalAdvance(wide));
}

TEST(CampaignsScreen, TheHintLineShowsWithoutMovingTheButtons) {
    OpenCampaign c;
    shell::SilentPlayer sound;
    CampaignsScreen* screen = CampaignsScreen::Open(c.t.app, sound, nullptr);
    // The campaign is chosen first, then Command16 opens it; the buttons that give hints belong to
    // that view.
    child<QListWidget>(screen, "List1")->setCurrentRow(0);
    QTest::mouseClick(child<QPushButton>(screen, "Command16"), Qt::LeftButton);
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(); // the layout settles
    auto* nextEvent = child<QPushButton>(screen, "Command12");
    auto* hint = child<QLabel>(screen, "Label4");
    // Taken after the layout has settled and while the hint is still hidden, so any difference
    // later is due to the hint appearing.
    const QRect before = nextEvent->geometry();
    ASSERT_FALSE(hint->isVisible());
    // The move reaches the button and, passed on by it, the screen, which must not hide the hint.
    moveOver(nextEvent);
    // A layout change is only queued at first. Without this the button would still be in its old
    // place even if the hint were about to push it away.
    QCoreApplication::processEvents();
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(nextEvent->geometry(), before) << "the line was kept for the hint";
    delete screen;
}

// The journal and the victory note are where the player writes: the caret stays in the text, and
// Ctrl+S saves it.
TEST(CampaignsScreen, TheJournalAndTheNoteKeepTheCaretAndSaveOnCtrlS) {
    OpenCampaign c;
    // Writes over the save made by OpenCampaign before the screen opens, because the second half
    // of the test needs a victory of the player's to attach a note to.
    fixtures::Save save;
    save.Day = 10;
    save.Player.Squadron = 5;
    save.Player.Victories = {{.Day = 3, .Month = 4, .Year = 1917, .Code = 29}};
    c.sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
    shell::SilentPlayer sound;
    CampaignsScreen* screen = CampaignsScreen::Open(c.t.app, sound, nullptr);
    screen->activateWindow(); // shortcuts go to the active window
    // The window system makes a window active in its own time, so the test waits for it; the
    // shortcuts would not work before.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    child<QListWidget>(screen, "List1")->setCurrentRow(0);
    QTest::mouseClick(child<QPushButton>(screen, "Command16"), Qt::LeftButton);

    QTest::mouseClick(child<QPushButton>(screen, "Command4"), Qt::LeftButton);
    auto* journal = child(screen, "Text1");
    QTest::mouseClick(child<QPushButton>(screen, "Command2"), Qt::LeftButton);
    // focusWidget gives the child of this screen that has the focus. Clicking a button could have
    // moved it away from the text.
    EXPECT_EQ(screen->focusWidget(), journal) << "after Append Report";
    QTest::keyClicks(journal, "Dawn patrol");
    // The answer to the next question, No, so that the unsaved journal stays open.
    c.t.ui.answers = {false};
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    ASSERT_EQ(c.t.ui.questions, std::vector<std::string>{"Close without saving?"});
    EXPECT_TRUE(journal->isVisible());
    EXPECT_EQ(screen->focusWidget(), journal) << "after No to Close without saving?";
    QTest::keyClick(journal, Qt::Key_S, Qt::ControlModifier);
    // The journal already holds the appended report, so the typed line is searched for and the
    // whole file is not compared. The line is saved with a carriage return and line feed.
    EXPECT_NE(c.sim.read("vovevir/pilots/campgn00/journal.txt").find("Dawn patrol\r\n"), std::string::npos);
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    // Still the one question from before: after saving, closing has nothing to ask.
    EXPECT_EQ(c.t.ui.questions.size(), 1u) << "saved: Close asks nothing";
    EXPECT_FALSE(journal->isVisible());

    auto* victories = child<QListWidget>(screen, "List3");
    ASSERT_EQ(victories->count(), 1);
    QTest::mouseClick(victories->viewport(), Qt::LeftButton, {}, victories->visualItemRect(victories->item(0)).center());
    auto* note = child(screen, "Text2");
    ASSERT_TRUE(note->isVisible());
    QTest::keyClicks(note, "Albatros");
    c.t.ui.answers = {false};
    // Command21 closes the note as Command1 closed the journal, and the same rule is checked: No
    // keeps the text open with the caret in it.
    QTest::mouseClick(child<QPushButton>(screen, "Command21"), Qt::LeftButton);
    EXPECT_EQ(c.t.ui.questions.back(), "Close without saving?");
    EXPECT_TRUE(note->isVisible()) << "No keeps the note";
    EXPECT_EQ(screen->focusWidget(), note);
    QTest::keyClick(note, Qt::Key_S, Qt::ControlModifier);
    // Here the whole file can be compared, as it holds only what was typed and a line end. The
    // first victory's note is vic1.txt, counted from 1.
    EXPECT_EQ(c.sim.read("vovevir/pilots/campgn00/vic1.txt"), "Albatros\r\n");
    QTest::mouseClick(child<QPushButton>(screen, "Command21"), Qt::LeftButton);
    EXPECT_EQ(c.t.ui.questions.size(), 2u);
    EXPECT_FALSE(note->isVisible());
    delete screen;
}

// The background view's caption keeps no room in the hidden hint line once the view is left.
TEST(CampaignsScreen, LeavingTheBackgroundViewLeavesNoBandBelow) {
    OpenCampaign c;
    // Six lines, so that the caption is taller than an ordinary hint. The folder squad05 belongs
    // to squadron 5, the one the pilot flies with.
    c.sim.write("vovevir/squads/squad05/caption.txt", "Jasta 5\r\nline 2\r\nline 3\r\nline 4\r\nline 5\r\nline 6\r\n");
    shell::SilentPlayer sound;
    CampaignsScreen* screen = CampaignsScreen::Open(c.t.app, sound, nullptr);
    screen->resize(1000, 760);
    child<QListWidget>(screen, "List1")->setCurrentRow(0);
    QTest::mouseClick(child<QPushButton>(screen, "Command16"), Qt::LeftButton);
    QCoreApplication::processEvents();
    auto* victories = child(screen, "List3");
    // The list's height serves as the measure: room still kept for the caption below would be
    // taken from it.
    const int before = victories->height();
    // One button goes both ways. It reads "Restore" while the background is shown, and the second
    // click brings the campaign back.
    auto* background = child<QPushButton>(screen, "Command17");
    QTest::mouseClick(background, Qt::LeftButton);
    ASSERT_EQ(background->text(), "Restore");
    ASSERT_TRUE(child<QLabel>(screen, "Label4")->text().startsWith("Jasta 5"));
    QTest::mouseClick(background, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(victories->height(), before) << "campaign face";
    QTest::mouseClick(child<QPushButton>(screen, "Command3"), Qt::LeftButton);
    QCoreApplication::processEvents();
    // The label must not ask for more height than its fixed minimum; a caption left in it would
    // still claim six lines on this view too.
    EXPECT_LE(child<QLabel>(screen, "Label4")->sizeHint().height(), child<QLabel>(screen, "Label4")->minimumHeight())
        << "list face";
    delete screen;
}

TEST(FileChooser, ListsTheFolderAndRefusesWhatIsNoFileName) {
    ChooserFolder f;
    shell::FileChooser chooser(f.t.app);
    chooser.setCaption("Save Map Image");
    // Pattern, folder and file name are given before the chooser is shown, so its first listing
    // already follows them.
    chooser.setPattern("*.bmp");
    chooser.setFolder("maps");
    chooser.setFileName("map1.bmp");
    chooser.show();
    EXPECT_EQ(chooser.objectName(), "FORM9");
    EXPECT_EQ(chooser.windowTitle(), "Skyreach II Rezudede Vovevir");
    EXPECT_EQ(child<QGroupBox>(&chooser, "Frame1")->title(), "Save Map Image");
    // Paths as the system writes them: "C:\\...\\maps\\" on Windows.
    const QString maps = QDir::toNativeSeparators(shell::FromPath(f.sim.program() / "maps"));
    const QChar sep = QDir::separator();
    EXPECT_EQ(child<QLabel>(&chooser, "Label1")->text(), maps + sep);
    // notes.txt is left out, and ALSACE.BMP is listed although the pattern is in small letters.
    // The folder "old" does not appear among the files.
    EXPECT_EQ(items(child<QListWidget>(&chooser, "File1")), (QStringList{"ALSACE.BMP", "verdun.bmp"}));
    const QStringList folders = items(child<QListWidget>(&chooser, "Dir1"));
    // The folder list starts at the root and leads down to the open folder, followed by the
    // folders inside it. That is why only its first entry and its last two are known here.
    EXPECT_EQ(folders.first(), QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(folders.mid(folders.size() - 2), (QStringList{"maps", "old"}));
    auto* drives = child<QComboBox>(&chooser, "Drive1");
    EXPECT_EQ(drives->itemData(drives->currentIndex()).toString(), QDir::rootPath());

    auto* name = child<QLineEdit>(&chooser, "Text1");
    EXPECT_EQ(name->text(), "map1.bmp");
    // Neither the blank nor the star is accepted by the box, so its text stays as it was.
    QTest::keyClicks(name, " *");
    EXPECT_EQ(name->text(), "map1.bmp");

    // A click on a file takes its name; a listed name is only replaced after a question.
    auto* files = child<QListWidget>(&chooser, "File1");
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(1)).center());
    EXPECT_EQ(name->text(), "verdun.bmp");
    // The name is that of a listed file, so OK asks first; the answer No leaves the chooser open
    // with nothing chosen.
    f.t.ui.answers = {false};
    QTest::mouseClick(child<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
    EXPECT_EQ(f.t.ui.questions, (std::vector<std::string>{"This file already exists, overwrite?"}));
    EXPECT_TRUE(chooser.isVisible());

    name->setText("x.dat");
    QTest::mouseClick(child<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
    // The whole list of messages is compared, so this also shows that the steps before it gave
    // none.
    EXPECT_EQ(f.t.ui.messages, (std::vector<std::string>{"File must have a .bmp extension."}));
    EXPECT_TRUE(chooser.isVisible());

    // Enter in the folder list opens the folder and does not press OK.
    auto* dirs = child<QListWidget>(&chooser, "Dir1");
    // The last row is "old", the one folder inside maps.
    dirs->setCurrentRow(dirs->count() - 1);
    QTest::keyClick(dirs, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(chooser.isVisible());
    // The file list now follows the new folder, though the name typed before stays in its box
    // until the next line.
    EXPECT_EQ(items(files), (QStringList{"x.bmp"}));
    EXPECT_EQ(child<QLabel>(&chooser, "Label1")->text(), maps + sep + "old" + sep);

    // No new.bmp exists in this folder, so OK is accepted at once and the answer used up above is
    // not needed again.
    name->setText("new.bmp");
    QTest::mouseClick(child<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosenName(), "new.bmp");
    // The path is built from the folder opened last, maps and then old, and not from the one given
    // at the start.
    EXPECT_EQ(chooser.chosenPath(), maps + sep + "old" + sep + "new.bmp");
}

TEST(FileChooser, ATypedNameIsAFileOfTheListedFolderOnly) {
    ChooserFolder f;
    shell::FileChooser chooser(f.t.app);
    chooser.setCaption("Save Map Image");
    chooser.setPattern("*.bmp");
    chooser.setFolder("maps");
    chooser.show();
    auto* name = child<QLineEdit>(&chooser, "Text1");
    // Names that would lead up, down, to the root or to a drive. Some of them point to files that
    // exist, such as old/x.bmp and verdun.bmp, so it is the form of the name that is refused and
    // not a missing file. Backslashes are refused on each system the test runs on.
    for (const char* typed :
         {"../../main.bmp", "old/x.bmp", "..\\verdun.bmp", "/tmp/a.bmp", "..", "c:a.bmp"}) {
        f.t.ui.messages.clear();
        name->setText(typed);
        QTest::mouseClick(child<QPushButton>(&chooser, "Command1"), Qt::LeftButton);
        EXPECT_EQ(f.t.ui.messages,
                  (std::vector<std::string>{
                      "Please enter only a file name, without a folder; choose the folder from the list."}))
            << typed;
        // The refusal comes before the question about overwriting, so the player is never asked
        // about a file outside the folder.
        EXPECT_TRUE(f.t.ui.questions.empty()) << typed;
        EXPECT_TRUE(chooser.isVisible()) << typed;
        EXPECT_TRUE(chooser.chosenPath().isEmpty()) << typed;
    }
}

TEST(FileChooser, CancelGivesNoName) {
    ChooserFolder f;
    // Filled with a text that Cancel must replace, so that a choice left as it was cannot pass for
    // an empty one.
    shell::FileChooser::Choice choice{"unset", "unset"};
    const bool opened = test::WithModal(
        [&] {
            choice =
                shell::FileChooser::Choose(f.t.app, nullptr, "Load Debrief Data", "*.bmp", "maps", "verdun.bmp");
        },
        [&](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton); });
    ASSERT_TRUE(opened);
    // Name and path must both come back empty; that is how a caller can tell Cancel from a choice,
    // even though verdun.bmp was offered as the name.
    EXPECT_TRUE(choice.name.isEmpty());
    EXPECT_TRUE(choice.path.isEmpty());

    // Without a saving caption an existing file is taken without a question.
    const bool again = test::WithModal(
        [&] {
            choice =
                shell::FileChooser::Choose(f.t.app, nullptr, "Load Debrief Data", "*.bmp", "maps", "verdun.bmp");
        },
        [&](QWidget* w) { QTest::keyClick(child<QLineEdit>(w, "Text1"), Qt::Key_Return); });
    ASSERT_TRUE(again);
    // Enter in the name box works as OK and takes the name offered. verdun.bmp exists, yet with a
    // caption about loading there is no question.
    EXPECT_EQ(choice.name, "verdun.bmp");
    EXPECT_TRUE(f.t.ui.questions.empty());
}

} // namespace
} // namespace vv::campaigns
