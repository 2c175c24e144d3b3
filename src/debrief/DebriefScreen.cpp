#include "debrief/DebriefScreen.h"

#include "ui_DebriefScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QtMath>

#include <algorithm>

#include "debrief/AltitudeWindow.h"
#include "debrief/DebriefReader.h"
#include "debrief/RegionChooser.h"
#include "debrief/SavedStarts.h"
#include "debrief/ReportWindow.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "model/UserFeedback.h"
#include "shell/FileChooser.h"
#include "shell/FreedMemory.h"
#include "shell/HelpWindow.h"
#include "shell/Picture.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::debrief {
namespace {

const QColor pathColour(255, 255, 0);
const QColor pathEdge(60, 50, 40); // the thin dark edge that makes the yellow read on the parchment
const QColor otherCrash(255, 0, 0);
const QColor ownCrash(255, 255, 255);
const QColor profileBackground(192, 192, 192);

QString helpText() {
    static const char* const paragraphs[] = {
        "Mission Debrief",
        "The simulator keeps a record of the last mission in the file 'debrief.dat': the position and "
        "altitude "
        "of your aircraft every 5 seconds, which aircraft damaged which, and where aircraft crashed. "
        "Skyreach "
        "deletes this file when you exit the game, so it must still be running (go to its Main Menu) when "
        "you "
        "open this screen.",
        "The debrief windows can be minimised and kept beside the journal while you write your report.",
        "When the debrief file is found, the four buttons at the top are enabled. Opened from the Campaigns "
        "screen, the map of the campaign's region is shown; opened from the main menu, the Alsace map.",
        "Show Report: the written report of the mission - times, bullet strikes, who hit whom and where "
        "aircraft were observed to crash. Select text there and press Ctrl-C to copy it into the journal. "
        "Choosing a line that tells of a wound, a hit or a crash in the list sets the timeline to its "
        "moment and rings the place on the map.",
        "Show Altitudes: your altitude over the whole mission. Moving the pointer over the graph shows the "
        "time "
        "and altitude, and marks where you were at that moment on the map. Below the graph stands the "
        "highest altitude of the mission and its time. A left click on the graph sets cursor A, a right "
        "click cursor B: the line below then reads both times and altitudes, the minutes between them, "
        "the change of altitude and the mean rate of climb or descent from A to B.",
        "Display Crashes: marks every crash on the map - red for other aircraft, white for your own.",
        "Display Flightpath: draws your flight path in yellow. Drawings stay on the map, so the paths of "
        "several "
        "missions can be collected on one map.",
        "Region buttons: show the clean map of that region. Moving the pointer over the map shows the "
        "distance "
        "and direction from the nearest town.",
        "Save Map: saves the map with its drawings as a bitmap. From the main menu the default folder is the "
        "program's 'maps' folder, from the Campaigns screen the campaign's pilot folder.",
        "Load Map Image: loads a saved map (default folders as above).",
        "Save Data: saves a copy of the debrief data, so that the mission can be viewed again later.",
        "Load Data: loads a saved copy of debrief data.",
        "Timeline: the bar under the map runs from the start of the mission to its end. Moving it marks "
        "where you were at that moment on the map and on the altitude graph, and the readout beside it, "
        "under the buttons, gives the time, your altitude, the nearest town and, in Flanders, the side "
        "of the front.",
        "Overlay: draws the flight path of a saved debrief data file of the same region on the map, in a "
        "colour of its own, with a legend in a corner of the map naming each file and its start time, so "
        "that several missions can be compared. Up to 8 missions can be overlaid; changing the region "
        "removes them. Clear Overlays removes them all. Save Map keeps them in the saved picture.",
        "Save Track: saves your flight as a spreadsheet file (.csv): a line every 5 seconds with the time, "
        "the seconds since the start, the position (x and y in the simulator's units), the altitude in "
        "feet, the nearest town and the side of the front.",
        "File names must have at most 8 characters before '.bmp' or '.dat'. After loading data or a map, "
        "choose "
        "the region it belongs to, so that the correct town references are used.",
    };
    return shell::HelpWindow::Paragraphs(paragraphs);
}

// The debrief opens where the user sees it whole: centred on the screen (its graph and report open
// beside it).
void placeOnScreen(QWidget* w, QPoint offset, QWidget* scrolled) {
    // Its own size, or scroll bars where the display is too small for the 460-pixel map: around the
    // map only, so that the buttons beside it (Close among them) stay in sight.
    shell::FitToScreen(w, w->screen(), scrolled);
    if (const QScreen* screen = w->screen()) {
        const QRect free = screen->availableGeometry();
        QRect frame(QPoint(0, 0), w->frameGeometry().size());
        frame.moveCenter(free.center() + offset);
        frame.moveTop(std::max(free.top(), std::min(frame.top(), free.bottom() - frame.height())));
        frame.moveLeft(std::max(free.left(), std::min(frame.left(), free.right() - frame.width())));
        w->move(frame.topLeft());
    }
}

QList<QPointF> toPoints(const std::vector<ProfilePoint>& points) {
    QList<QPointF> out;
    out.reserve(static_cast<qsizetype>(points.size()));
    for (const ProfilePoint& p : points) out.append(QPointF(p.X, p.Y));
    return out;
}

} // namespace

DebriefScreen::DebriefScreen(AppState& app, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), ui_(std::make_unique<Ui::DebriefScreen>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);

    connect(ui_->Command11, &QPushButton::clicked, this, &DebriefScreen::showReport);
    connect(ui_->Command9, &QPushButton::clicked, this, &DebriefScreen::showAltitudes);
    connect(ui_->Command10, &QPushButton::clicked, this, &DebriefScreen::displayCrashes);
    connect(ui_->Command1, &QPushButton::clicked, this, &DebriefScreen::displayFlightPath);
    connect(ui_->Command5, &QPushButton::clicked, this, [this] { chooseRegion(ui_->Command5->text()); });
    connect(ui_->Command6, &QPushButton::clicked, this, [this] { chooseRegion(ui_->Command6->text()); });
    connect(ui_->Command7, &QPushButton::clicked, this, [this] { chooseRegion(ui_->Command7->text()); });
    connect(ui_->Command8, &QPushButton::clicked, this, [this] { chooseRegion(ui_->Command8->text()); });
    connect(ui_->Command3, &QPushButton::clicked, this, &DebriefScreen::saveMapImage);
    connect(ui_->Command4, &QPushButton::clicked, this, &DebriefScreen::loadMapImage);
    connect(ui_->Command14, &QPushButton::clicked, this, &DebriefScreen::saveData);
    connect(ui_->Command13, &QPushButton::clicked, this, &DebriefScreen::loadData);
    connect(ui_->Command15, &QPushButton::clicked, this, &DebriefScreen::showHelp);
    connect(ui_->Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_->Picture1, &PictureBox::pointerMoved, this, &DebriefScreen::pointAtMap);
    connect(ui_->Picture1, &PictureBox::pointerLeft, this, &DebriefScreen::leaveMap);
    connect(ui_->HScroll1, &QScrollBar::valueChanged, this, &DebriefScreen::moveTimeline);
    connect(ui_->Command20, &QPushButton::clicked, this, &DebriefScreen::addOverlay);
    connect(ui_->Command21, &QPushButton::clicked, this, &DebriefScreen::clearOverlays);
    connect(ui_->Command22, &QPushButton::clicked, this, &DebriefScreen::saveTrack);
    // Room for the readout's two lines from the start, so that the window keeps its size as it reads.
    ui_->Label20->setMinimumHeight(2 * ui_->Label20->fontMetrics().lineSpacing());
    ui_->HScroll1->setSingleStep(static_cast<int>(SampleSeconds));
    ui_->HScroll1->setPageStep(60);
    ui_->Command21->setEnabled(false);
    ui_->Command22->setEnabled(false);
}

DebriefScreen::~DebriefScreen() {
    // The graph and the report go first, while this window is whole: what they tell it as they go
    // must not reach a window half destroyed. The map's own signals end here for the same reason.
    delete altitudes_.data();
    delete report_.data();
    ui_->Picture1->disconnect(this);
}

DebriefScreen* DebriefScreen::Open(AppState& app, QWidget* parent, const std::string& region) {
    // One debrief at a time: a second press brings the open one forward with its drawings; one
    // opened for another campaign (or from the menu) gives way to a fresh one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<DebriefScreen*>(w); open && open->isVisible()) {
            if (open->slot_ == app.CurrentSlot) {
                if (!region.empty()) open->debrief_.DebriefRegion = region;
                open->showNormal();
                open->activateWindow();
                return open;
            }
            open->close();
        }
    auto* screen = new DebriefScreen(app, parent);
    screen->debrief_.DebriefRegion = region;
    screen->load();
    return screen;
}

std::string DebriefScreen::DefaultFolder(const AppState& app) {
    return app.CurrentSlot == NoCampaign ? std::string("maps") : app.files.PilotFolder;
}

void DebriefScreen::load() {
    DebriefValues& d = debrief_;
    slot_ = app_.CurrentSlot;
    showRegionMap("Alsace");
    placeOnScreen(this, QPoint(0, 0), ui_->Picture1);
    show();
    // In front of the menu that opened it: a message about its buttons must not point at a window
    // the user cannot see. A message box goes over the active window, and the window system makes
    // this one active only later: it is made the active one now, so the box comes up over it.
    raise();
    activateWindow();
    QApplication::setActiveWindow(this);
    // Out until data is read: the message of a missing file speaks of the buttons still usable.
    setDataButtonsEnabled(false);
    const auto outcome = OpenDebrief(app_, d);
    if (!outcome) {
        setDataButtonsEnabled(false);
        return;
    }
    showRegionMap(d.DebriefRegion);
    showResults(*outcome);
    shell::ReturnFreedMemory(); // what reading the mission left behind
}

void DebriefScreen::showRegionMap(const std::string& region) {
    const std::string file = MapFileOf(region);
    if (file.empty()) return;
    QImage map = shell::ReadPicture(file);
    if (map.isNull()) {
        // A missing map still gives a plain sheet to draw on and read positions from.
        map = QImage(MapSize, MapSize, QImage::Format_RGB32);
        map.fill(QColor(233, 222, 191));
    }
    ui_->Picture1->setPicture(map);
}

void DebriefScreen::setDataButtonsEnabled(bool enabled) {
    for (QPushButton* b : {ui_->Command1, ui_->Command10, ui_->Command9, ui_->Command11, ui_->Command14})
        b->setEnabled(enabled);
    // The timeline and the track need the player's samples as well.
    const bool track = enabled && !debrief_.results.Samples.empty();
    ui_->Command22->setEnabled(track);
    ui_->HScroll1->setEnabled(track);
    ui_->Label20->setEnabled(track);
    if (!track) {
        ui_->Label20->clear();
        ui_->Picture1->setMarker(std::nullopt);
    }
}

ReportWindow* DebriefScreen::reportWindow() {
    if (!report_) {
        report_ = new ReportWindow(this);
        report_->setReport(debrief_.results.ReportText);
        connect(report_, &ReportWindow::lineChosen, this, &DebriefScreen::chooseReportLine);
    }
    return report_;
}

const std::array<QColor, MaxOverlays>& DebriefScreen::OverlayPalette() {
    static const std::array<QColor, MaxOverlays> palette{
        QColor(0, 84, 166),  QColor(0, 122, 61),  QColor(150, 30, 150), QColor(100, 110, 0),
        QColor(0, 115, 128), QColor(95, 55, 160), QColor(120, 66, 20),  QColor(55, 55, 55),
    };
    return palette;
}

void DebriefScreen::showResults(DebriefOutcome outcome) {
    const DebriefResults& r = debrief_.results;
    profileRead_ = outcome == DebriefOutcome::Read;
    if (!profileRead_) {
        setDataButtonsEnabled(false);
        return;
    }
    if (report_) report_->setReport(r.ReportText);
    setDataButtonsEnabled(true);
    // A new reading starts the timeline again; a ring of the last reading's report is gone with it.
    ui_->Picture1->setRing(std::nullopt);
    const QSignalBlocker quiet(ui_->HScroll1);
    ui_->HScroll1->setRange(0, static_cast<int>(MissionSeconds(r.Samples)));
    ui_->HScroll1->setValue(0);
    timelineMoved_ = false;
    showTimeline();
    if (debrief_.DebriefRegion != overlayRegion_) clearOverlays();
}

// Drawn when the altitude window asks for it, from the reading it shows: no picture is held for
// a window that may never open.
QImage DebriefScreen::altitudePicture() const {
    QImage picture(585, 145, QImage::Format_RGB32);
    picture.fill(profileBackground);
    if (!profileRead_) return picture;
    const DebriefResults& r = debrief_.results;
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    const QList<QPointF> profile = toPoints(r.Profile);
    if (!profile.isEmpty()) p.drawPolyline(profile.data(), static_cast<int>(profile.size()));
    for (const CrashMark& c : r.ProfileCrashes) {
        p.setPen(QPen(c.Own ? ownCrash : otherCrash, 1));
        p.drawLine(QPointF(c.X, ProfileHeight), QPointF(c.X, 0));
    }
    p.end();
    return picture;
}

void DebriefScreen::moveTimeline() {
    timelineMoved_ = true;
    showTimeline();
}

void DebriefScreen::showTimeline() {
    const DebriefValues& d = debrief_;
    const auto at = PositionAt(d.results.Samples, ui_->HScroll1->value());
    if (!at || !ui_->HScroll1->isEnabled()) return;
    ui_->Label20->setText(shell::FromCp1252(MomentText(app_.flights, d.DebriefRegion, *at)));
    if (!timelineMoved_) return;
    ui_->Picture1->setMarker(timelineMarker());
    if (altitudes_) altitudes_->showMoment(*at, MissionSeconds(d.results.Samples));
}

std::optional<QPointF> DebriefScreen::timelineMarker() const {
    // The position is marked once the user has moved the timeline (or chosen a report line).
    if (!ui_->HScroll1->isEnabled() || !timelineMoved_) return std::nullopt;
    const auto at = PositionAt(debrief_.results.Samples, ui_->HScroll1->value());
    if (!at) return std::nullopt;
    return QPointF(PixelX(static_cast<double>(at->X)), PixelY(static_cast<double>(at->Y)));
}

void DebriefScreen::chooseReportLine(int line) {
    const auto& moments = debrief_.results.LineMoments;
    if (line < 0 || static_cast<std::size_t>(line) >= moments.size() ||
        !moments[static_cast<std::size_t>(line)])
        return;
    const LineMoment& m = *moments[static_cast<std::size_t>(line)];
    // A record without a place has both coordinates 0 (the corner of the region): no ring then.
    if (m.X != 0 || m.Y != 0)
        ui_->Picture1->setRing(QPointF(PixelX(m.X), PixelY(m.Y)));
    else
        ui_->Picture1->setRing(std::nullopt);
    if (ui_->HScroll1->isEnabled()) {
        ui_->HScroll1->setValue(static_cast<int>(m.Seconds));
        moveTimeline(); // also when it stood there already
    }
}

void DebriefScreen::addOverlay() {
    if (overlays_.size() >= MaxOverlays) {
        app_.ui().Message("No more than " + std::to_string(MaxOverlays) +
                          " missions can be overlaid on the map. Press 'Clear Overlays' to start again.");
        return;
    }
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Overlay Data"),
                                                   QStringLiteral("*.dat"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    OverlayReading read = ReadOverlay(shell::ToFileName(choice.path),
                                      shell::ToCp1252(choice.name), debrief_.DebriefFile, debrief_.Start);
    if (!read.Track) {
        app_.ui().Message(read.Message);
        return;
    }
    if (overlays_.empty()) overlayRegion_ = debrief_.DebriefRegion;
    overlays_.push_back(std::move(*read.Track));
    showOverlays();
}

void DebriefScreen::clearOverlays() {
    overlays_.clear();
    showOverlays();
}

void DebriefScreen::showOverlays() {
    QList<PictureBox::Overlay> shown;
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        PictureBox::Overlay o;
        for (const TrackSample& s : overlays_[i].Samples) o.Points.append(QPointF(PixelX(s.X), PixelY(s.Y)));
        o.Colour = OverlayPalette()[i];
        o.Legend = shell::FromCp1252(LegendText(overlays_[i]));
        shown.append(o);
    }
    ui_->Picture1->setOverlays(shown);
    ui_->Command21->setEnabled(!overlays_.empty());
}

void DebriefScreen::saveTrack() {
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Save Track"),
                                                   QStringLiteral("*.csv"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    if (!WriteTrack(shell::ToFileName(choice.path), app_.flights, debrief_.DebriefRegion,
                    debrief_.results.Samples))
        app_.ui().Message("The track could not be saved as " + shell::ToCp1252(choice.path) + ".");
}

void DebriefScreen::chooseRegion(const QString& region) {
    debrief_.DebriefRegion = shell::ToCp1252(region);
    showRegionMap(debrief_.DebriefRegion);
    // Overlays belong to the map they were drawn on; the timeline names places of the new region.
    if (debrief_.DebriefRegion != overlayRegion_) clearOverlays();
    showTimeline();
    app_.ui().Message("The " + shell::ToCp1252(region) +
                      " map is now displayed. When prompted, after Loading Data, "
                      "please select " +
                      shell::ToCp1252(region) + " so that the correct town references are used.");
}

void DebriefScreen::displayFlightPath() {
    BusyScope busy(app_.ui());
    const MapDrawing drawing = ReadMapDrawing(debrief_.DebriefFile);
    if (drawing.Outcome == DebriefOutcome::NotFound) {
        app_.ui().Message(files::NativePath(debrief_.DebriefFile) + " not found.");
        return;
    }
    const QList<QPointF> path = toPoints(drawing.Path);
    if (path.size() < 2) return;
    // 2 pixels of yellow on an edge of 1 pixel either side.
    ui_->Picture1->drawPolyline(path, pathEdge, 4);
    ui_->Picture1->drawPolyline(path, pathColour, 2);
}

void DebriefScreen::displayCrashes() {
    BusyScope busy(app_.ui());
    for (const CrashMark& c : ReadMapDrawing(debrief_.DebriefFile).Crashes)
        ui_->Picture1->drawDot(QPointF(c.X, c.Y), c.Own ? ownCrash : otherCrash, 5);
}

void DebriefScreen::showReport() {
    BusyScope busy(app_.ui());
    ReportWindow* w = reportWindow();
    if (!w->isVisible()) {
        shell::FitToScreen(w, screen());
        shell::PlaceBeside(w, this);
    }
    w->show();
    w->raise();
}

void DebriefScreen::showAltitudes() {
    BusyScope busy(app_.ui());
    if (!altitudes_) {
        altitudes_ = new AltitudeWindow(app_, debrief_, this);
        altitudes_->setAttribute(Qt::WA_DeleteOnClose);
        // The window clears the marker itself when it is put away.
        connect(altitudes_, &AltitudeWindow::momentPointed, this, &DebriefScreen::markMoment);
    }
    altitudes_->refresh(altitudePicture());
    if (const auto at = PositionAt(debrief_.results.Samples, ui_->HScroll1->value()); at && timelineMarker())
        altitudes_->showMoment(*at, MissionSeconds(debrief_.results.Samples));
    // Beside the map, whose position marker it moves.
    if (!altitudes_->isVisible()) {
        altitudes_->fitToScreen(screen());
        shell::PlaceBeside(altitudes_, this);
    }
    altitudes_->show();
    altitudes_->raise();
}

void DebriefScreen::markMoment(std::optional<QPointF> mapPixel) {
    // Where the pointer left the graph, the marker goes back to the timeline's moment.
    ui_->Picture1->setMarker(mapPixel ? mapPixel : timelineMarker());
}

void DebriefScreen::saveMapImage() {
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Save Map Image"),
                                                   QStringLiteral("*.bmp"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    if (!ui_->Picture1->imageWithOverlays().save(choice.path, "BMP"))
        app_.ui().Message("The map image could not be saved as " + shell::ToCp1252(choice.path) + ".");
}

void DebriefScreen::loadMapImage() {
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Load Map Image"),
                                                   QStringLiteral("*.bmp"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    QImageReader reader(choice.path, "BMP");
    const QImage map = reader.read();
    if (map.isNull()) {
        app_.ui().Message(shell::ToCp1252(choice.path) + " is not a map image (a bitmap file).");
        return;
    }
    ui_->Picture1->setPicture(map);
    if (const auto outcome = RegionChooser::Choose(app_, debrief_, this))
        showResults(*outcome);
    else if (debrief_.results.ReportText.empty())
        setDataButtonsEnabled(false);
}

void DebriefScreen::saveData() {
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Save Debrief Data"),
                                                   QStringLiteral("*.dat"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    const std::string target = shell::ToFileName(choice.path);
    // The copy keeps its mission's start beside it: the data holds no clock of its own.
    const SavedCopy saved = SaveDebriefCopy(debrief_.DebriefFile, target, debrief_.Start);
    if (!saved.Copied) {
        app_.ui().Message("The debrief data could not be saved as " + shell::ToCp1252(choice.path) + ".");
        return;
    }
    if (!saved.StartKept)
        app_.ui().Message("The start time of the mission could not be kept beside " +
                          shell::ToCp1252(choice.path) + ": loaded again, its times will count from 0:00.");
}

void DebriefScreen::loadData() {
    const auto choice = shell::FileChooser::Choose(app_, this, QStringLiteral("Load Data"),
                                                   QStringLiteral("*.dat"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    const std::string path = shell::ToFileName(choice.path);
    if (!HoldsDebriefRecords(path)) {
        app_.ui().Message(shell::ToCp1252(choice.path) + " is not a debrief data file.");
        return;
    }
    debrief_.DebriefFile = path;
    // Its times count from its own mission's start, where the program kept it when it saved the
    // copy, not from the mission last read.
    FlightTables& flights = app_.flights;
    const std::optional<Clock> before = debrief_.Start;
    const Clock beforeClock{flights.MissionStartHour, flights.MissionStartMinute};
    debrief_.Start = SavedStart(path);
    const Clock start = debrief_.Start.value_or(Clock{});
    flights.MissionStartHour = static_cast<int>(start.Hour);
    flights.MissionStartMinute = static_cast<int>(start.Minute);
    if (!debrief_.Start)
        app_.ui().Message("The start time of the mission in " + shell::ToCp1252(choice.path) +
                          " is not known (it is kept only beside data saved by this program), so its times count from 0:00.");
    if (const auto outcome = RegionChooser::Choose(app_, debrief_, this)) {
        showResults(*outcome);
    } else {
        debrief_.Start = before; // not loaded: the data shown keeps its start
        flights.MissionStartHour = static_cast<int>(beforeClock.Hour);
        flights.MissionStartMinute = static_cast<int>(beforeClock.Minute);
    }
}

void DebriefScreen::showHelp() {
    shell::HelpWindow::ShowText(this, helpText());
}

void DebriefScreen::pointAtMap(QPointF pixel) {
    // The picture box gives whole pixels; their world units are worked out exactly.
    const std::int64_t pointX = WorldX(qFloor(pixel.x()));
    const std::int64_t pointY = WorldY(qFloor(pixel.y()));
    if (auto where = LocatePoint(debrief_.DebriefRegion, pointX, pointY))
        debrief_.lastLocation = std::move(where);
    const auto& where = debrief_.lastLocation;
    ui_->Label6->setText(QStringLiteral("x=%1").arg(pointX));
    ui_->Label5->setText(QStringLiteral("y=%1 ").arg(pointY) +
                         (where ? shell::FromCp1252(where->FrontSide) : QString()));
    if (where) ui_->Label7->setText(shell::FromCp1252(ReadoutText(*where)));
}

void DebriefScreen::leaveMap() {
    ui_->Label6->setText(QStringLiteral("x="));
    ui_->Label5->setText(QStringLiteral("y="));
}

void DebriefScreen::mouseMoveEvent(QMouseEvent* event) {
    leaveMap();
    QWidget::mouseMoveEvent(event);
}

void DebriefScreen::closeEvent(QCloseEvent* event) {
    if (altitudes_) altitudes_->close();
    if (report_) report_->close();
    event->accept();
}

} // namespace vv::debrief
