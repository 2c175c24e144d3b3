// Every window, opened as a player opens it (window_tour.script, played by the script runner), must
// lie within the screen's free area, with its way out in sight, and scroll sideways only where a
// picture cannot shrink: at 1280x1024 and 1920x1080, at 100 % and 200 %. CTest runs this program
// once per screen: --screen FILE names the offscreen platform's screen (a JSON file of its size),
// --scale N the scale factor.

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "Runner.h"
#include "ScriptLine.h"
#include "model/AppState.h"

namespace vv {
namespace {

// Looks at every window as it is shown, moved or resized and again shortly after (once the program
// has placed and sized it), and remembers the last place of each, by its form name.
class FrameWatch : public QObject {
public:
    struct Seen {
        QRect frame;
        QRect area;
        bool cutAcross = false; // a part of it scrolls sideways
        QString exitOutOfSight;  // a button that leaves the window, scrolled (partly) out of view
    };
    std::map<std::string, Seen> windows;

protected:
    // The window's place, and once it is settled what it shows.
    void remember(const QPointer<QWidget>& window, bool settled) {
        if (!window || !window->isVisible() || !window->screen()) return;
        Seen& seen = windows[window->objectName().toStdString()];
        seen.frame = window->frameGeometry();
        seen.area = window->screen()->availableGeometry();
        if (!settled) return;
        seen.cutAcross = false;
        for (const QScrollArea* scroll : window->findChildren<QScrollArea*>())
            seen.cutAcross = seen.cutAcross || scroll->horizontalScrollBar()->isVisible();
        seen.exitOutOfSight.clear();
        for (const QPushButton* button : window->findChildren<QPushButton*>()) {
            const QString text = button->text().remove(u'&');
            const bool exit = text == "Close" || text == "Main Menu" || text == "Cancel" || text == "<< Back" ||
                              text == "Exit";
            if (exit && button->isVisible() && button->visibleRegion().boundingRect().size() != button->size())
                seen.exitOutOfSight = text;
        }
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow() && !widget->objectName().isEmpty() &&
            (event->type() == QEvent::Show || event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
            const QPointer<QWidget> window(widget);
            // At once too: an event loop may not come round before a window that is soon closed goes
            // (the Windows build's, under Wine); what it shows is looked at once it is settled.
            remember(window, false);
            QTimer::singleShot(0, this, [this, window] { remember(window, true); });
        }
        return QObject::eventFilter(watched, event);
    }
};

std::string shown(const QRect& r) {
    std::ostringstream s;
    s << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
    return s.str();
}

TEST(EveryWindow, LiesWithinTheFreeAreaOfTheScreen) {
    std::ifstream in(VOVEVIR_WINDOW_TOUR, std::ios::binary);
    ASSERT_TRUE(in) << VOVEVIR_WINDOW_TOUR;
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    FrameWatch watch;
    qApp->installEventFilter(&watch);
    int status = -1;
    {
        AppState app;
        script::Runner runner(script::SplitScript(text), app);
        status = runner.run();
    }
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(status, 0) << "the tour did not get through";

    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    for (const char* form : {"FORM1", "FORM2", "FORM3", "FORM4", "FORM5", "FORM6", "FORM7", "FORM8", "FORM9",
                             "FORM10", "FORM11", "FORM12", "FORM13", "FORM14", "FORM15", "FORM16", "FORM17",
                             "FORM19", "FORM20", "FORM21", "FORM22", "FORM23", "FORM24"})
        EXPECT_TRUE(watch.windows.count(form)) << form << " was not opened";
    for (const auto& [form, seen] : watch.windows) {
        EXPECT_TRUE(seen.area.contains(seen.frame))
            << form << ": " << shown(seen.frame) << " is not within " << shown(seen.area) << " (screen "
            << screen.width() << "x" << screen.height() << ")";
        // Only a picture that cannot shrink (the debrief's map, the altitude graph) scrolls sideways;
        // lists of controls rearrange to the width they have.
        if (form != "FORM8" && form != "FORM10") {
            EXPECT_FALSE(seen.cutAcross) << form << " scrolls sideways at " << shown(seen.frame);
        }
        // The way out of a window is in sight without scrolling.
        EXPECT_TRUE(seen.exitOutOfSight.isEmpty())
            << form << ": \"" << seen.exitOutOfSight.toStdString() << "\" is scrolled out of sight";
    }
}

} // namespace
} // namespace vv

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv); // takes its own arguments out first
    QByteArray platform = "offscreen";
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--screen") platform += QByteArray(":configfile=") + argv[i + 1];
        if (arg == "--scale") qputenv("QT_SCALE_FACTOR", argv[i + 1]);
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
