/*
 * Checks how QtFeedback shows progress, busy state, messages and questions on real Qt widgets.
 * Progress and status texts go to registered windows and labels, and an empty text brings back
 * what stood there before. The yield tests replace the clock with a variable and count queued
 * calls, so they need no waiting. Message and question boxes block their caller, so
 * test::WithModal answers them from a timer while the call is still running.
 */
#include "shell/QtFeedback.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "model/AppState.h"
#include "shell/ModalHelper.h"

namespace vv::shell {
namespace {

TEST(QtFeedback, ProgressAndStatusShowAndRestore) {
    QtFeedback feedback("Title");
    QWidget menu, screen;
    menu.setWindowTitle("Menu");
    screen.setWindowTitle("Screen");
    QLabel caption("Summary line");
    auto gone = std::make_unique<QWidget>();
    // Windows and labels are registered before the first text, while they still carry the titles
    // that the empty text must bring back.
    feedback.addProgressWindow(&menu);
    feedback.addProgressWindow(&screen);
    feedback.addProgressWindow(gone.get());
    feedback.addStatusLabel(&caption);
    gone.reset(); // a window that closed meanwhile must not be touched

    feedback.Progress("Copying 181111");
    feedback.Progress("Copying 181112"); // the normal title is the one from before the first text
    feedback.Status("Getting Campaign Info");
    EXPECT_EQ(menu.windowTitle(), "Copying 181112");
    EXPECT_EQ(screen.windowTitle(), "Copying 181112");
    EXPECT_EQ(caption.text(), "Getting Campaign Info");

    feedback.Progress("");
    feedback.Status("");
    EXPECT_EQ(menu.windowTitle(), "Menu");
    EXPECT_EQ(screen.windowTitle(), "Screen");
    EXPECT_EQ(caption.text(), "Summary line");

    // A restore with nothing shown leaves what the windows set themselves since.
    caption.setText("New summary");
    // The saved caption was already put back by the first empty status. Restoring it a second time
    // would overwrite "New summary" with "Summary line".
    feedback.Status("");
    EXPECT_EQ(caption.text(), "New summary");
}

// A long operation yields after every step; the events run at most once a frame.
TEST(QtFeedback, YieldRunsTheEventsOncePerInterval) {
    std::int64_t now = 1000;
    // The lambda captures now by reference, so changing the variable moves the clock that feedback
    // sees.
    QtFeedback feedback("Title", [&] { return now; });
    int delivered = 0;
    QObject receiver;
    // A queued call only runs when the event loop handles it, so delivered shows whether Yield ran
    // the events, not how often post was called.
    auto post = [&] { QMetaObject::invokeMethod(&receiver, [&] { ++delivered; }, Qt::QueuedConnection); };
    post();
    feedback.Yield();
    EXPECT_EQ(delivered, 1) << "the first yield runs the events";
    for (int i = 0; i < 200; ++i) {
        post();
        feedback.Yield();
    }
    EXPECT_EQ(delivered, 1) << "a burst of steps within the interval does not run the events";
    // The clock stood at 1000 through the whole burst, so this is one millisecond short of a full
    // interval since the first yield. The next step lands exactly on it, and the 200 waiting calls
    // then join the first one: 201.
    now += QtFeedback::YieldIntervalMs - 1;
    feedback.Yield();
    EXPECT_EQ(delivered, 1) << "not before the interval has passed";
    now += 1;
    feedback.Yield();
    EXPECT_EQ(delivered, 201) << "once the interval has passed the events run again";
}

// An operation that ends within its first frame never stops to run the events: the window would
// lay out and paint what the operation is about to replace.
TEST(QtFeedback, YieldWaitsAFrameIntoABusyOperation) {
    std::int64_t now = 1000;
    QtFeedback feedback("Title", [&] { return now; });
    int delivered = 0;
    QObject receiver;
    auto post = [&] { QMetaObject::invokeMethod(&receiver, [&] { ++delivered; }, Qt::QueuedConnection); };
    feedback.Yield(); // a yield long before the operation
    // Ten intervals after the last yield, the interval alone would let the events run at once. The
    // next yield must still hold them back, because Busy(true) starts the wait anew.
    now += 10 * QtFeedback::YieldIntervalMs;
    feedback.Busy(true);
    post();
    feedback.Yield();
    EXPECT_EQ(delivered, 0) << "the operation has only begun";
    now += QtFeedback::YieldIntervalMs;
    feedback.Yield();
    EXPECT_EQ(delivered, 1) << "a frame into the operation the events run";
    feedback.Busy(false);
}

TEST(QtFeedback, BusyNestsAndToleratesAnExtraOff) {
    QtFeedback feedback("Title");
    // The override cursor belongs to the whole application, so one left over from elsewhere would
    // spoil the checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    feedback.Busy(true);
    feedback.Busy(true);
    feedback.Busy(false);
    // Two calls turned it on and one turned it off, so the wait cursor must still be there.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    feedback.Busy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // An off with nothing on must not count below zero: from -1, the next Busy(true) would only
    // reach 0 and show no wait cursor.
    feedback.Busy(false);
    feedback.Busy(true);
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    feedback.Busy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtFeedback, MessageAndQuestionBoxesShowCodePageText) {
    QtFeedback feedback("Program Title");
    QString shownTitle, shownText;
    const bool opened = test::WithModal(
        [&] {
            // In the Windows code page \x96 is an en dash and \xE9 an e with acute accent. The
            // literal is split because the d and a that follow would otherwise be read as part of
            // the hex escape.
            feedback.Message("Croix de Guerre \x96 M\xE9"
                             "daille");
        },
        [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            shownTitle = box->windowTitle();
            shownText = box->text();
            box->button(QMessageBox::Ok)->click();
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(shownTitle, "Program Title");
    EXPECT_EQ(shownText, QString::fromUtf8("Croix de Guerre – Médaille"));

    // Each answer is tried in turn: for Yes the result starts false and must become true, for No
    // the other way round.
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        bool result = answer == QMessageBox::No; // the opposite of what the box should give
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        ASSERT_TRUE(
            test::WithModal([&] { result = feedback.Ask("delete selected campaign?", "Delete Campaign"); },
                            [&](QWidget* w) {
                                auto* box = qobject_cast<QMessageBox*>(w);
                                ASSERT_NE(box, nullptr);
                                shownTitle = box->windowTitle();
                                icon = box->icon();
                                box->button(answer)->click();
                            }));
        EXPECT_EQ(result, answer == QMessageBox::Yes);
        EXPECT_EQ(shownTitle, "Delete Campaign");
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

TEST(QtFeedback, ADestructiveQuestionDefaultsToNoAndNamesWhatItActsOn) {
    QtFeedback feedback("Program Title");
    struct Case {
        UserFeedback::Question question;
        QMessageBox::StandardButton defaultButton;
        QString detail;
    };
    // The last member of each question decides the default button: false makes it No, true makes
    // it Yes. The rows without a detail must leave the informative text empty.
    const Case cases[] = {
        {{"delete selected campaign?", "Delete Campaign", "01 Lt. Brown 1917", false}, QMessageBox::No,
         "01 Lt. Brown 1917"},
        {{"Close without saving?", "Close", "", false}, QMessageBox::No, ""},
        {{"Continue?", "Next", "", true}, QMessageBox::Yes, ""},
    };
    for (const Case& c : cases) {
        QString shownText, shownDetail;
        // The buttons belong to the box, which may be gone once Ask returns, so these pointers are
        // only compared afterwards and never followed.
        QAbstractButton* byDefault = nullptr;
        QAbstractButton* wanted = nullptr;
        // Starts as true, so the two rows that expect No pass only if Ask really returned false.
        bool result = true;
        ASSERT_TRUE(test::WithModal([&] { result = feedback.Ask(c.question); },
                                    [&](QWidget* w) {
                                        auto* box = qobject_cast<QMessageBox*>(w);
                                        ASSERT_NE(box, nullptr);
                                        // Everything is read before the key press, since Enter
                                        // ends the box.
                                        shownText = box->text();
                                        shownDetail = box->informativeText();
                                        byDefault = box->defaultButton();
                                        wanted = box->button(c.defaultButton);
                                        // Enter presses the default button, as a hurried user would.
                                        QTest::keyClick(box, Qt::Key_Return);
                                    }));
        EXPECT_EQ(byDefault, wanted) << c.question.text;
        EXPECT_EQ(result, c.defaultButton == QMessageBox::Yes) << c.question.text;
        EXPECT_EQ(shownText, QString::fromStdString(c.question.text));
        EXPECT_EQ(shownDetail, c.detail);
    }
}

TEST(QtFeedback, IsFoundInTheStateOnlyWhenInstalled) {
    AppState app;
    EXPECT_EQ(QtFeedback::Of(app), nullptr);
    QtFeedback feedback("Title");
    app.setFeedback(feedback);
    // Comparing addresses shows that the state hands back the very object that was installed, not
    // a copy of it.
    EXPECT_EQ(QtFeedback::Of(app), &feedback);
}

} // namespace
} // namespace vv::shell
