// The Mission Debrief screen and the journal, driven on the offscreen platform: what they draw,
// what they write, and what they tell the user.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "campaigns/JournalFace.h"
#include "debrief/AltitudeWindow.h"
#include "debrief/DebriefReader.h"
#include "debrief/DebriefScreen.h"
#include "debrief/PictureBox.h"
#include "fixtures/DebriefFixtures.h"
#include "fixtures/Fixtures.h"
#include "model/CampaignSummary.h"
#include "model/Slots.h"
#include "WindowTest.h"
#include "model/TestSupport.h"
#include "shell/SoundPlayer.h"

// Readable failures.

namespace vv {
namespace {

using test::child;

// Looks a window up by its object name among the visible top-level widgets, so one that was closed
// but still exists is not found. Gives null when there is no match, which callers assert on before
// reaching for its children.
QWidget* window(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return w;
    return nullptr;
}

// Qt drops a move with no button held unless the widget tracks the mouse, so a readout that
// changes also shows that tracking is on. sendEvent delivers the event before it returns, and the
// labels can be read straight after.
void moveTo(QWidget* w, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Counts exact matches of red, green and blue, with the alpha byte masked off so that images with
// and without alpha compare alike. A blended edge pixel does not count.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

class RecordingSound : public shell::SoundPlayer {
public:
    std::vector<std::string> played;
    void Play(const std::string& file) override { played.push_back(file); }
};

// A patrol from the south-west of the Flanders map to its middle, with a crash of another aircraft.
fixtures::Bytes patrol() {
    // The 24 samples step 40000 units in x and y, from 1000000 to 1920000, and climb from 50000 to
    // 96000 units. At five seconds a sample that is a flight of 120 seconds, which is why the
    // altitude graph's axis ends at 0:2.
    std::vector<fixtures::DebriefEvent> e;
    for (int i = 0; i < 24; ++i)
        e.push_back(fixtures::Sample(1000000 + 40000 * i, 1000000 + 40000 * i, 50000 + 2000 * i));
    e.push_back(fixtures::CrashAt(2000000, 2000000, 1, 0, false));
    return fixtures::DebriefFile(e);
}

// Fixture for the debrief screen: a simulator folder of its own, an application with recorded
// messages, and no campaign chosen. A test that needs data writes debrief.dat before it opens the
// screen, since the messages and the state of the buttons are checked right after opening.
struct Debrief : ::testing::Test {
    test::SimulatorFolder sim;
    test::TestApp t;
    Debrief() {
        t.app.CurrentSlot = NoCampaign;
        std::filesystem::create_directories(sim.program() / "maps");
    }
    ~Debrief() override {
        // The windows were opened with t.app, and the members are destroyed after this body, so
        // the windows are closed while the application object still exists.
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }
};

TEST_F(Debrief, FromTheMainMenuWithoutDataOnlyRegionsAndLoadingWork) {
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    EXPECT_EQ(screen->objectName(), "FORM8");
    EXPECT_EQ(screen->windowTitle(), "Mission Debrief");
    ASSERT_EQ(t.ui.messages.size(), 1u);
    EXPECT_EQ(t.ui.messages[0].rfind("No debrief data file ('debrief.dat')", 0), 0u);
    EXPECT_FALSE(sim.exists("debrief.dat"));
    // These five need data: other tests here use them to draw the path, mark crashes, open the
    // altitude graph, open the report and save the data.
    for (const char* off : {"Command1", "Command10", "Command9", "Command11", "Command14"})
        EXPECT_FALSE(child(screen, off)->isEnabled()) << off;
    for (const char* on :
         {"Command5", "Command6", "Command7", "Command8", "Command13", "Command4", "Command15", "Command2"})
        EXPECT_TRUE(child(screen, on)->isEnabled()) << on;
}

TEST_F(Debrief, WithoutDataTheDebriefComesInFrontOfTheMenuBeforeTheMessage) {
    // The message speaks of the buttons to the left: its box goes over the active window, which must
    // be the debrief, not the menu it was opened from.
    struct Front : test::RecordingFeedback {
        // Taken inside Message, because what matters is the window that is active at that moment,
        // not after Open has returned. pathUsable starts true, so a debrief without the button, or
        // no active window at all, fails the check too.
        QString active;
        bool pathUsable = true;
        void Message(const std::string& text) override {
            if (QWidget* w = QApplication::activeWindow()) {
                active = w->objectName();
                if (auto* path = w->findChild<QPushButton*>("Command1")) pathUsable = path->isEnabled();
            }
            RecordingFeedback::Message(text);
        }
    } front;
    t.app.setFeedback(front);
    QWidget menu;
    menu.setObjectName("FORM3");
    menu.show();
    QApplication::setActiveWindow(&menu);
    ASSERT_EQ(QApplication::activeWindow(), &menu);
    debrief::DebriefScreen::Open(t.app, &menu);
    ASSERT_EQ(front.messages.size(), 1u);
    EXPECT_EQ(front.active, "FORM8");
    EXPECT_FALSE(front.pathUsable); // the buttons it does not speak of are out already
    // front is local to this test and is gone before the fixture's destructor closes the windows,
    // so the application gets back the fixture's feedback here.
    t.app.setFeedback(t.ui);
}

TEST_F(Debrief, DrawingsAccumulateUntilARegionButtonAndTheReadoutNamesTheTown) {
    sim.write("debrief.dat", patrol());
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    auto* map = child<debrief::PictureBox>(screen, "Picture1");
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_EQ(map->image().size(), QSize(460, 460));
    EXPECT_EQ(countColour(map->image(), qRgb(255, 255, 0)), 0); // the map itself has no path colour

    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    // The patrol spans 920000 units, which is 920000 * 460 / 4194303, about 101 pixels each way. A
    // diagonal one pixel wide would give roughly that many; the drawn one is wider.
    const int path = countColour(map->image(), qRgb(255, 255, 0));
    EXPECT_GT(path, 100);
    {
        // 2 pixels wide (the diagonal patrol drawn 1 pixel wide has no yellow pixel beside another
        // across the line) on a thin dark edge.
        const QImage& drawn = map->image();
        // valid comes first because the neighbours of a pixel on the border lie outside the image,
        // where pixel must not be asked.
        const auto yellow = [&](int x, int y) {
            return drawn.valid(x, y) && (drawn.pixel(x, y) & 0xFFFFFF) == 0xFFFF00;
        };
        // Two measures over the yellow pixels: wide counts those with a yellow neighbour in the
        // same row, edged those with the dark colour two rows below. The bounds are nine tenths
        // and a quarter of the path, which leaves room for yellow pixels that do not have the edge
        // at just that distance.
        int wide = 0, edged = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                if (!yellow(x, y)) continue;
                wide += yellow(x + 1, y) || yellow(x - 1, y) ? 1 : 0;
                edged += (drawn.pixel(x, y + 2) & 0xFFFFFF) == (qRgb(60, 50, 40) & 0xFFFFFF) ? 1 : 0;
            }
        EXPECT_GT(wide, path * 9 / 10);
        EXPECT_GT(edged, path / 4);
    }
    QTest::mouseClick(child<QPushButton>(screen, "Command1"), Qt::LeftButton);
    // Drawing twice must hit the same pixels; a shifted or thicker second line would raise the
    // count.
    EXPECT_EQ(countColour(map->image(), qRgb(255, 255, 0)), path); // the same path again
    QTest::mouseClick(child<QPushButton>(screen, "Command10"), Qt::LeftButton);
    EXPECT_GT(countColour(map->image(), qRgb(255, 0, 0)), 5);

    QTest::mouseClick(child<QPushButton>(screen, "Command5"), Qt::LeftButton);
    EXPECT_EQ(t.ui.messages.back(),
              "The Flanders map is now displayed. When prompted, after Loading Data, please "
              "select Flanders so that the correct town references are used.");
    EXPECT_EQ(countColour(map->image(), qRgb(255, 255, 0)), 0);
    EXPECT_EQ(countColour(map->image(), qRgb(255, 0, 0)), 0);

    // The readout turns pixels into map units with y counted from the bottom. 275 * 4194303 / 460
    // gives 2507463 and (460 - 181) * 4194303 / 460 gives 2543935, both cut to whole units.
    moveTo(map, QPointF(275, 181)); // on Lille
    EXPECT_EQ(child<QLabel>(screen, "Label7")->text(), " At Lille");
    EXPECT_EQ(child<QLabel>(screen, "Label6")->text(), "x=2507463");
    EXPECT_EQ(child<QLabel>(screen, "Label5")->text(), "y=2543935 German");
    moveTo(screen, QPointF(5, 5));
    EXPECT_EQ(child<QLabel>(screen, "Label6")->text(), "x=");
}

TEST_F(Debrief, TheAltitudePointerMarksTheMapButNotItsPicture) {
    sim.write("debrief.dat", patrol());
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    auto* map = child<debrief::PictureBox>(screen, "Picture1");
    QTest::mouseClick(child<QPushButton>(screen, "Command9"), Qt::LeftButton);
    QWidget* graph = window("FORM10");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(child<QLabel>(graph, "Label4")->text(), "00:00");
    EXPECT_EQ(child<QLabel>(graph, "Label1")->text(), "0:2");
    // A QImage copy shares its pixels until one side is painted on, so this keeps the picture as
    // it is now, for the comparison after the pointer has moved.
    const QImage before = map->image();
    auto* picture = child<debrief::PictureBox>(graph, "Picture2");
    // The reading's altitude line is drawn on it, in black.
    int line = 0;
    for (int y = 0; y < picture->image().height(); ++y)
        for (int x = 0; x < picture->image().width(); ++x) line += picture->image().pixelColor(x, y) == Qt::black;
    EXPECT_GT(line, 100);
    // The samples are spread over 583 columns: 292 * 24 / 583 is 12.02, hence sample 12, while
    // column 291 would still give 11. Sample 12 lies 60 seconds in, shown as 0:1.
    moveTo(picture, QPointF(292, 144)); // just past the middle
    EXPECT_EQ(child<QLabel>(graph, "Label6")->text(), "Time    : 0:1");
    // This is the height under the pointer, not that of the sample: sample 12 flies at 74000
    // units, which is 7900 feet in whole hundreds.
    EXPECT_EQ(child<QLabel>(graph, "Label5")->text(), "Altitude: 100ft");
    ASSERT_TRUE(map->marker());
    // Sample 12 of 24 is under the middle of the graph.
    EXPECT_NEAR(map->marker()->x(), 460.0 * (1000000 + 40000 * 12) / 4194303, 1e-9);
    // The marker is held beside the image, not in it; drawn into it, it would outlast the pointer.
    EXPECT_EQ(map->image(), before);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    EXPECT_FALSE(map->marker());
}

TEST_F(Debrief, ASaveThatFailsIsToldAndABadDataFileIsRefused) {
    sim.write("debrief.dat", patrol());
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    // A folder stands where the copy would go.
    std::filesystem::create_directories(sim.program() / "maps" / "taken.dat");
    // The click opens a modal chooser and does not return until that closes, so the name is typed
    // and confirmed from the second callback, which gets the chooser.
    const auto choose = [&](const char* button, const char* name) {
        test::WithModal([&] { QTest::mouseClick(child<QPushButton>(screen, button), Qt::LeftButton); },
                        [&](QWidget* chooser) {
                            child<QLineEdit>(chooser, "Text1")->setText(name);
                            QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
                        });
    };
    t.ui.answers = {true};
    choose("Command14", "taken.dat");
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_NE(t.ui.messages.back().find("The debrief data could not be saved as "), std::string::npos);
    EXPECT_NE(t.ui.messages.back().find("taken.dat"), std::string::npos);

    // The name ends in .dat, but 29 bytes are not accepted as debrief data. The file read before
    // must stay the current one, as DebriefFile shows.
    sim.write("vovevir/maps/short.dat", std::string(29, 'x'));
    choose("Command13", "short.dat");
    EXPECT_NE(t.ui.messages.back().find("short.dat is not a debrief data file."), std::string::npos);
    EXPECT_EQ(screen->values().DebriefFile, "..\\debrief.dat");

    sim.write("vovevir/maps/fake.bmp", std::string(400, 'x'));
    choose("Command4", "fake.bmp");
    EXPECT_NE(t.ui.messages.back().find("fake.bmp is not a map image"), std::string::npos);
}

// Answers the next modal window named `form` from a timer, once it is up (for a modal window that
// comes up after another has closed).
void whenModal(const char* form, std::function<void(QWidget*)> act) {
    // The timer lives on the heap under qApp because this function returns at once, before the
    // window is there. It looks every 10 milliseconds and gives up without a word after about 300
    // tries, some three seconds.
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, name = QString::fromLatin1(form), act = std::move(act), tries = 0]() mutable {
                         QWidget* modal = QApplication::activeModalWidget();
                         const bool up = modal && modal->objectName() == name;
                         // up is tested first, so tries counts just the looks that found nothing.
                         // The timer is stopped before act runs, as act may run an event loop in
                         // which a further tick would act twice. deleteLater is used since the
                         // timer is still inside its own signal.
                         if (up || ++tries > 300) {
                             timer->stop();
                             timer->deleteLater();
                         }
                         if (up) act(modal);
                     });
    timer->start(10);
}

TEST_F(Debrief, LoadDataReadsWhatSaveDataSavedAndAFailedReadPutsTheDataButtonsOut) {
    // A copy taken while the simulator flies ends inside a record.
    fixtures::Bytes data = patrol();
    data.resize(data.size() + 17, 7);
    sim.write("debrief.dat", data);
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    const std::string first = screen->values().results.ReportText;
    ASSERT_FALSE(first.empty());
    const auto choose = [&](const char* button, const char* name) {
        test::WithModal([&] { QTest::mouseClick(child<QPushButton>(screen, button), Qt::LeftButton); },
                        [&](QWidget* chooser) {
                            child<QLineEdit>(chooser, "Text1")->setText(name);
                            QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
                        });
    };
    const auto alsace = [&](QWidget* regions) {
        child<QRadioButton>(regions, "Option4")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(regions, "Command12"), Qt::LeftButton);
    };
    const auto dataButtonsEnabled = [&] {
        int enabled = 0;
        for (const char* name : {"Command1", "Command10", "Command9", "Command11", "Command14"})
            enabled += child<QPushButton>(screen, name)->isEnabled() ? 1 : 0;
        return enabled;
    };
    choose("Command14", "copy.dat");
    // The sizes match with the 17 spare bytes included, so saving copies the file as it is rather
    // than what was read from it.
    EXPECT_EQ(std::filesystem::file_size(sim.program() / "maps" / "copy.dat"), data.size());
    // Set before the click, since the region window comes up while choose is still running, once
    // the chooser has closed.
    whenModal("FORM15", alsace);
    choose("Command13", "copy.dat");
    EXPECT_EQ(screen->values().results.ReportText, first);
    EXPECT_EQ(dataButtonsEnabled(), 5);

    // A file too large to read: told so, and nothing of it can be drawn or saved.
    sim.write("vovevir/maps/huge.dat", std::string(30, '\0'));
    // resize_file lengthens the file with zeros to one byte past the limit, without the test
    // having to write 64 MB.
    std::filesystem::resize_file(sim.program() / "maps" / "huge.dat", debrief::DebriefMaximumSize + 1);
    const std::size_t told = t.ui.messages.size();
    whenModal("FORM15", alsace);
    choose("Command13", "huge.dat");
    ASSERT_EQ(t.ui.messages.size(), told + 2); // its start is unknown, and then its size
    EXPECT_NE(t.ui.messages.back().find("huge.dat is larger than 67108864 bytes (64 MB)"), std::string::npos);
    EXPECT_EQ(dataButtonsEnabled(), 0);
}

// WCAG's contrast ratio of two colours (3 is the least for lines and marks to stand out).
double contrast(QColor a, QColor b) {
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            v /= 255;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter goes on top, so the order of the arguments does not matter. The result runs from
    // 1 for equal colours to 21 for black on white, 1.05 / 0.05.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Sum of the differences of the three channels, from 0 to 765. Pure yellow and pure red differ in
// green alone, which gives 255.
int distance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(OverlayPalette, ReadsOnEveryMapAndIsNeitherThePathNorACrash) {
    const auto& palette = debrief::DebriefScreen::OverlayPalette();
    for (const char* name : {"alsace.bmp", "flanders.bmp", "marne.bmp", "verdun.bmp"}) {
        const QImage map(QStringLiteral(VOVEVIR_RESOURCES_DIR "/") + name);
        // A map that did not load has no pixels, and the mean below would divide by zero.
        ASSERT_FALSE(map.isNull()) << name;
        // The map's own colour: the mean of its pixels (parchment, lines and names).
        qint64 r = 0, g = 0, b = 0;
        for (int y = 0; y < map.height(); ++y)
            for (int x = 0; x < map.width(); ++x) {
                const QRgb p = map.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
        const qint64 n = qint64(map.width()) * map.height();
        const QColor paper(int(r / n), int(g / n), int(b / n));
        for (const QColor& c : palette)
            EXPECT_GE(contrast(c, paper), 3.0) << name << " " << c.name().toStdString();
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const QColor c = palette[i];
        // Far from pure yellow (the flight path), pure red (crashes of others) and white (own crash).
        for (const QColor taken : {QColor(255, 255, 0), QColor(255, 0, 0), QColor(255, 255, 255)})
            EXPECT_GE(distance(c, taken), 200) << c.name().toStdString();
        // Compares each pair once and leaves out a colour with itself, whose distance would be 0.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(distance(c, palette[j]), 60)
                << c.name().toStdString() << " " << palette[j].name().toStdString();
    }
}

TEST_F(Debrief, OverlaysLieOverTheMapWithTheirLegendAndAreSavedWithIt) {
    sim.write("debrief.dat", patrol());
    // The same bytes as the live mission, yet its legend reads "start unknown": no campaign is
    // chosen here, so there is no mission file to take a start time from.
    sim.write("vovevir/maps/one.dat", patrol());
    std::vector<fixtures::DebriefEvent> other;
    for (int i = 0; i < 12; ++i)
        other.push_back(fixtures::Sample(3000000 - 50000 * i, 1000000 + 90000 * i, 40000));
    sim.write("vovevir/maps/two.dat", fixtures::DebriefFile(other));
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    auto* map = child<debrief::PictureBox>(screen, "Picture1");
    const auto choose = [&](const char* button, const char* name) {
        test::WithModal([&] { QTest::mouseClick(child<QPushButton>(screen, button), Qt::LeftButton); },
                        [&](QWidget* chooser) {
                            child<QLineEdit>(chooser, "Text1")->setText(name);
                            QTest::mouseClick(child<QPushButton>(chooser, "Command1"), Qt::LeftButton);
                        });
    };
    const QImage picture = map->image();
    choose("Command20", "one.dat");
    choose("Command20", "two.dat");
    const auto& palette = debrief::DebriefScreen::OverlayPalette();
    ASSERT_EQ(map->overlays().size(), 2);
    EXPECT_EQ(map->overlays()[0].Colour, palette[0]);
    EXPECT_EQ(map->overlays()[1].Colour, palette[1]);
    EXPECT_EQ(map->overlays()[0].Legend, "one.dat  start unknown");
    EXPECT_EQ(map->overlays()[1].Points.size(), 12);
    EXPECT_EQ(map->image(), picture); // over the picture, not in it

    // Shown: both paths and the legend's swatches, on a card inside the map; a moment's marker too.
    QScrollBar* timeline = child<QScrollBar>(screen, "HScroll1");
    // Moving the timeline puts the marker on the map, so the picture grabbed next holds overlays,
    // legend and marker together, while imageWithOverlays should leave the marker out.
    timeline->setValue(60);
    ASSERT_TRUE(map->marker());
    const QImage shown = map->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 2; ++i) EXPECT_GT(countColour(shown, palette[i].rgb()), 20) << i;
    const QImage kept = map->imageWithOverlays();
    EXPECT_GT(countColour(kept, qRgb(60, 50, 40)), 40); // the legend card's edge
    // Save Map Image keeps the overlays and the legend, not the moment's marker.
    choose("Command3", "both.bmp");
    const QImage saved(QString::fromStdString((sim.program() / "maps" / "both.bmp").string()));
    ASSERT_FALSE(saved.isNull());
    // QImage counts images of different formats as unequal, so both are brought to one format; a
    // bitmap read back need not have the one it was saved from.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), kept.convertToFormat(QImage::Format_RGB32));
    // The marker's colour must be missing from the saved file, although the timeline was still on
    // a moment when it was saved.
    EXPECT_EQ(countColour(saved, qRgb(90, 220, 255)), 0);

    // Taking the overlays off leaves the picture as it was, as they were kept apart from it, and
    // the button goes out with nothing left to take off.
    QTest::mouseClick(child<QPushButton>(screen, "Command21"), Qt::LeftButton);
    EXPECT_TRUE(map->overlays().isEmpty());
    EXPECT_EQ(map->imageWithOverlays(), picture);
    EXPECT_FALSE(child<QPushButton>(screen, "Command21")->isEnabled());
}

TEST_F(Debrief, TheReportWrapsLongLinesInTheWindow) {
    std::vector<fixtures::DebriefEvent> e = {fixtures::Sample(1000000, 1000000, 50000)};
    for (int f = 0; f < 4; ++f) e.push_back(fixtures::BulletHit(f, 1, f + 1, 2));
    e.push_back(fixtures::CrashAt(1600000, 3400000, 1, 0, false)); // a sentence wider than the window
    sim.write("debrief.dat", fixtures::DebriefFile(e));
    auto* screen = debrief::DebriefScreen::Open(t.app, nullptr);
    QTest::mouseClick(child<QPushButton>(screen, "Command11"), Qt::LeftButton);
    QWidget* report = window("FORM11");
    ASSERT_NE(report, nullptr);
    report->resize(320, 500); // narrower than the hit lines
    // The new size takes effect on layout and scroll bars as events are handled, so they are run
    // before anything is measured.
    QApplication::processEvents();
    auto* text = child<QPlainTextEdit>(report, "Text1");
    auto* list = child<QListWidget>(report, "List1");
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    int wrapped = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QRect r = list->visualItemRect(list->item(i));
        EXPECT_LE(r.right(), list->viewport()->width()) << i;
        // One line is about the font's height and a folded item at least twice that, so one and a
        // half separates them: with a font of 16 pixels the bound is 24.
        if (r.height() > list->fontMetrics().height() * 3 / 2) ++wrapped;
    }
    EXPECT_GT(wrapped, 0);
    // The file keeps its lines.
    const std::string file = sim.read("vovevir/crash.txt");
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), list->count());

    // Ctrl-C copies the chosen lines whole, in their order, as the journal takes them.
    list->setFocus();
    list->clearSelection();
    // Item 3 is selected before item 2, so a copy in the order of selecting would come out the
    // wrong way round.
    list->item(3)->setSelected(true);
    list->item(2)->setSelected(true);
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), list->item(2)->text() + "\n" + list->item(3)->text());
}

TEST(RegionMaps, AreTheSizeTheReadoutAssumesAndLeaveThePathAndCrashColoursFree) {
    // The readout divides by 460 pixels and the drawing tests take yellow and red as drawn marks;
    // a map of another size, or with those exact colours, would upset both.
    for (const char* name : {"alsace.bmp", "flanders.bmp", "marne.bmp", "verdun.bmp"}) {
        const QImage map(QStringLiteral(VOVEVIR_RESOURCES_DIR "/") + name);
        ASSERT_FALSE(map.isNull()) << name;
        EXPECT_EQ(map.size(), QSize(460, 460)) << name;
        EXPECT_EQ(countColour(map, qRgb(255, 255, 0)), 0) << name;
        EXPECT_EQ(countColour(map, qRgb(255, 0, 0)), 0) << name;
    }
}

// Slot 0 with 5 victories, its backup from before the last mission with 3, and that mission's file.
struct Journal : ::testing::Test {
    test::SimulatorFolder sim;
    test::TestApp t;
    RecordingSound sound;

    Journal() {
        fixtures::Save save{.SquadronName = "Jasta 11"};
        save.Player.Squadron = 11;
        save.Player.Rank = 3;
        // The backup below keeps the first three, so the last mission's victories are codes 12 and
        // 10. The appended report lists exactly these two.
        for (int code : {6, 6, 8, 12, 10})
            save.Player.Victories.push_back({.Day = 2, .Month = 3, .Code = code});
        fixtures::Save backup = save;
        backup.Player.Victories.resize(3);
        sim.write("campaign/campgn00.dat", fixtures::CampaignSave(save));
        sim.write("campaign/backup00.dat", fixtures::BackupSave(backup));
        // PlayerFlight counts from 0 and PlayerSlot from 1: flight 1 is that of squadron 11 and
        // slot 2 its second aircraft, code 10, the Fokker Dr1 of the report. 32700000 milliseconds
        // are 32700 seconds, or 9:05.
        sim.write(
            "campaign/campgn00.mis",
            fixtures::MissionFileBytes(
                {.PlayerFlight = 1,
                 .PlayerSlot = 2,
                 .Flights = {
                     {.Squadron = 56, .Aircraft = {37}},
                     {.Squadron = 11, .Mission = 12, .Aircraft = {8, 10}, .StartMilliseconds = 32700000}}}));
        sim.write("data/squadron.dat",
                  fixtures::SquadronFile(
                      {{.Number = 11, .Name = "Jasta 11", .Locations = {{.Code = 200, .Year = 1916}}},
                       {.Number = 56, .Name = "No. 56 Squadron RFC", .Nation = 2}}));
        // The slot comes first because the file names depend on it, and the files are already
        // written because the summary is read from them.
        t.app.CurrentSlot = 0;
        SetCampaignFileNames(t.app);
        RefreshCampaignSummary(t.app);
        sim.write("vovevir/pilots/campgn00/journal.txt", std::string("My first day.\r\n"));
    }
};

TEST_F(Journal, SavesCloseAndTypingSounds) {
    campaigns::JournalFace face(t.app, sound);
    face.open();
    auto* text = child<QPlainTextEdit>(&face, "Text1");
    EXPECT_EQ(text->toPlainText(), "My first day.\n");
    QTest::mouseClick(child<QPushButton>(&face, "Command6"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&face, "Command6"), Qt::LeftButton);
    // The file has CR LF where the editor has a plain newline, and saving adds one more line end.
    // Saving twice does not add a second, since the text in the editor is left as it was.
    EXPECT_EQ(sim.read("vovevir/pilots/campgn00/journal.txt"), "My first day.\r\n\r\n");
    ASSERT_EQ(t.ui.messages.size(), 2u);
    EXPECT_EQ(t.ui.messages[0].rfind("Saved to ", 0), 0u);
    EXPECT_NE(t.ui.messages[0].find("journal.txt"), std::string::npos);

    child<QCheckBox>(&face, "Check1")->setChecked(true);
    // Keys that move, select or copy change nothing: no sound, and nothing to ask about on closing.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> still[] = {
        {Qt::Key_Left, Qt::NoModifier},    {Qt::Key_Home, Qt::NoModifier},       {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_PageUp, Qt::NoModifier},  {Qt::Key_Shift, Qt::ShiftModifier},   {Qt::Key_Up, Qt::ShiftModifier},
        {Qt::Key_A, Qt::ControlModifier},  {Qt::Key_C, Qt::ControlModifier},     {Qt::Key_Control, Qt::ControlModifier},
        {Qt::Key_F1, Qt::NoModifier},      {Qt::Key_Escape, Qt::NoModifier},     {Qt::Key_Insert, Qt::NoModifier},
    };
    for (const auto& [key, modifiers] : still) QTest::keyClick(text, key, modifiers);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(face.saved());
    QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(text, "a b");
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClick(text, Qt::Key_Backspace);
    QTest::keyClick(text, Qt::Key_Return);
    // One sound for each key: letters and Backspace type, the space has its own, Return rings.
    // Backspace removes the line break that the second Return puts back, hence one break after "a
    // b" in the final text.
    EXPECT_EQ(sound.played,
              (std::vector<std::string>{"type2.wav", "space.wav", "type2.wav", "ring1.wav", "type2.wav", "ring1.wav"}));
    EXPECT_FALSE(face.saved());
    t.ui.answers = {false};
    QTest::mouseClick(child<QPushButton>(&face, "Command1"), Qt::LeftButton);
    EXPECT_EQ(t.ui.questions, (std::vector<std::string>{"Close without saving?"}));
    EXPECT_FALSE(face.isHidden());
    EXPECT_EQ(text->toPlainText(), "My first day.\na b\n");
}

TEST_F(Journal, AppendReportListsTheVictoriesOfTheLastMission) {
    campaigns::JournalFace face(t.app, sound);
    face.open();
    QTest::mouseClick(child<QPushButton>(&face, "Command2"), Qt::LeftButton);
    const QString text = child<QPlainTextEdit>(&face, "Text1")->toPlainText();
    // The lines come from several sources: the mission file gives time, aircraft and duty, the
    // backup save date and rank, and the difference between the two saves the victories, five less
    // three.
    const QString expected = "My first day.\n"
                             "\n"
                             "        COMBATS IN THE AIR\n"
                             "         -*-*-*-*-*-*-*-   \n"
                             "No. Jasta 11\n"
                             "Date:  " +
                             QString::fromStdString(t.app.BackupSummary.DateText) +
                             "\n"
                             "Time:  09:05\n"
                             "Type of Aeroplane: Fokker Dr1\n"
                             "Locality:          \n"
                             "Pilot:   " +
                             QString::fromStdString(t.app.BackupSummary.RankText) +
                             "Hans Schmidt \n" // joined as they are
                             "Duty:    Offensive Patrol\n"
                             "Height:  \n"
                             "\n"
                             "Result\n"
                             "Pfalz DIII - Decisive.\n"
                             "Fokker Dr1 - Decisive.\n"
                             "\n"
                             "          ---------------\n"
                             "Remarks on Hostile Aircraft: Type, etc,\n"
                             "\n\n"
                             "NARRATIVE\n"
                             "\n\n";
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(
        sim.read("vovevir/temp.txt").find("Pfalz DIII - Decisive.\r\nFokker Dr1 - Decisive.\r\n\r\n") !=
        std::string::npos);
    EXPECT_FALSE(face.saved());
    EXPECT_EQ(sim.read("vovevir/pilots/campgn00/journal.txt"), "My first day.\r\n"); // the player saves it
}

TEST_F(Journal, NoBackupSaveIsToldAndNothingAppended) {
    std::filesystem::remove(sim.sim() / "campaign/backup00.dat");
    campaigns::JournalFace face(t.app, sound);
    face.open();
    QTest::mouseClick(child<QPushButton>(&face, "Command2"), Qt::LeftButton);
    ASSERT_FALSE(t.ui.messages.empty());
    EXPECT_EQ(t.ui.messages.back().rfind("The data file ", 0), 0u);
    EXPECT_NE(t.ui.messages.back().find("backup00.dat does not exist. If you have just flown a mission"),
              std::string::npos);
    // The attempt to read must not create the missing file, and the journal's text stays as it was
    // loaded.
    EXPECT_FALSE(sim.exists("campaign/backup00.dat"));
    EXPECT_EQ(child<QPlainTextEdit>(&face, "Text1")->toPlainText(), "My first day.\n");
}

} // namespace
} // namespace vv
