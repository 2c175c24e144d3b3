#include "debrief/DebriefScreen.h"

#include "ui_DebriefScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "campaigns/FileChooser.h"
#include "debrief/AltitudeWindow.h"
#include "debrief/DebriefReader.h"
#include "debrief/RegionChooser.h"
#include "debrief/ReportWindow.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "model/UserFeedback.h"
#include "shell/HelpWindow.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::debrief {
namespace {

const QColor pathColour(255, 255, 0);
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
        "aircraft were observed to crash. Select text there and press Ctrl-C to copy it into the journal.",
        "Show Altitudes: your altitude over the whole mission. Moving the pointer over the graph shows the "
        "time "
        "and altitude, and marks where you were at that moment on the map.",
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
        "File names must have at most 8 characters before '.bmp' or '.dat'. After loading data or a map, "
        "choose "
        "the region it belongs to, so that the correct town references are used.",
    };
    return shell::HelpWindow::Paragraphs(paragraphs);
}

// Windows of the debrief open where the user sees them whole: centred on the screen, with an offset
// so that the graph and the report do not hide the map completely.
void placeOnScreen(QWidget* w, QPoint offset) {
    // Its own size, or scroll bars where the display is too small for the 460-pixel map.
    shell::FitToScreen(w, w->screen());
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
    ui_->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    profile_ = QImage(585, 145, QImage::Format_RGB32);
    profile_.fill(profileBackground);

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
}

DebriefScreen::~DebriefScreen() = default;

DebriefScreen* DebriefScreen::Open(AppState& app, QWidget* parent) {
    // One debrief at a time: a second press brings the open one forward with its drawings; one
    // opened for another campaign (or from the menu) gives way to a fresh one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* open = qobject_cast<DebriefScreen*>(w); open && open->isVisible()) {
            if (open->slot_ == app.CurrentSlot) {
                open->showNormal();
                open->activateWindow();
                return open;
            }
            open->close();
        }
    auto* screen = new DebriefScreen(app, parent);
    screen->load();
    return screen;
}

std::string DebriefScreen::DefaultFolder(const AppState& app) {
    return app.CurrentSlot == NoCampaign ? std::string("maps") : app.files.PilotFolder;
}

void DebriefScreen::load() {
    DebriefValues& d = app_.debrief;
    slot_ = app_.CurrentSlot;
    showRegionMap("Alsace");
    placeOnScreen(this, QPoint(0, 0));
    show();
    d.DebriefFile = "..\\debrief.dat";
    if (files::Probe(d.DebriefFile) == 0) {
        setDataButtonsEnabled(false);
        files::Delete(d.DebriefFile);
        // The same message as the reader's, which tells the user what to do.
        ReadDebrief(app_);
        return;
    }
    if (app_.CurrentSlot == NoCampaign) {
        // No campaign is open: the last mission may not be a campaign's at all, so no mission file
        // names its flights. The player is still known from his own position samples.
        d.DebriefRegion = "Alsace";
        d.flights = FlightTables{};
    } else {
        ReadMissionFile(app_);
    }
    showRegionMap(d.DebriefRegion);
    if (app_.CurrentSlot != NoCampaign) {
        // The campaign keeps its own copy, which stays when the simulator deletes its file.
        const std::string copy = files::Join(app_.files.PilotFolder, "debrief.dat");
        if (files::Copy(d.DebriefFile, copy)) {
            d.DebriefFile = copy;
            if (files::Probe(copy) == 0) files::Delete(copy);
        }
    }
    DebriefOutcome outcome;
    {
        BusyScope busy(app_.ui());
        outcome = ReadDebrief(app_);
    }
    showResults(outcome);
}

void DebriefScreen::showRegionMap(const std::string& region) {
    const std::string file = MapFileOf(region);
    if (file.empty()) return;
    QImage map(shell::FromPath(files::Resolve(file)));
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
}

ReportWindow* DebriefScreen::reportWindow() {
    if (!report_) report_ = new ReportWindow(this);
    return report_;
}

void DebriefScreen::showResults(DebriefOutcome outcome) {
    const DebriefResults& r = app_.debrief.results;
    profile_.fill(profileBackground);
    if (outcome != DebriefOutcome::Read) {
        setDataButtonsEnabled(false);
        return;
    }
    QPainter p(&profile_);
    p.setPen(QPen(Qt::black, 1));
    const QList<QPointF> profile = toPoints(r.Profile);
    if (!profile.isEmpty()) p.drawPolyline(profile.data(), static_cast<int>(profile.size()));
    for (const CrashMark& c : r.ProfileCrashes) {
        p.setPen(QPen(c.Own ? ownCrash : otherCrash, 1));
        p.drawLine(QPointF(c.X, ProfileHeight), QPointF(c.X, 0));
    }
    p.end();
    reportWindow()->setReport(r.ReportText);
    setDataButtonsEnabled(true);
}

void DebriefScreen::chooseRegion(const QString& region) {
    app_.debrief.DebriefRegion = shell::ToCp1252(region);
    showRegionMap(app_.debrief.DebriefRegion);
    app_.ui().Message("The " + shell::ToCp1252(region) +
                      " map is now displayed. When prompted, after Loading Data, "
                      "please select " +
                      shell::ToCp1252(region) + " so that the correct town references are used.");
}

void DebriefScreen::displayFlightPath() {
    BusyScope busy(app_.ui());
    const std::string& file = app_.debrief.DebriefFile;
    if (files::Probe(file) == 0) {
        files::Delete(file);
        app_.ui().Message(files::NativePath(file) + " not found.");
        return;
    }
    const auto bytes = files::ReadAll(file);
    if (!bytes) return;
    const QList<QPointF> path = toPoints(FlightPath(DebriefRecords(*bytes)));
    if (path.size() >= 2) ui_->Picture1->drawPolyline(path, pathColour, 1);
}

void DebriefScreen::displayCrashes() {
    BusyScope busy(app_.ui());
    const auto bytes = files::ReadAll(app_.debrief.DebriefFile);
    if (!bytes) return;
    for (const CrashMark& c : MapCrashes(DebriefRecords(*bytes)))
        ui_->Picture1->drawDot(QPointF(c.X, c.Y), c.Own ? ownCrash : otherCrash, 5);
}

void DebriefScreen::showReport() {
    BusyScope busy(app_.ui());
    ReportWindow* w = reportWindow();
    if (!w->isVisible()) placeOnScreen(w, QPoint(120, 80));
    w->show();
    w->raise();
}

void DebriefScreen::showAltitudes() {
    BusyScope busy(app_.ui());
    if (!altitudes_) {
        altitudes_ = new AltitudeWindow(app_, this);
        altitudes_->setAttribute(Qt::WA_DeleteOnClose);
        connect(altitudes_, &AltitudeWindow::momentPointed, this, &DebriefScreen::markMoment);
        connect(altitudes_, &QObject::destroyed, this, [this] { markMoment(std::nullopt); });
    }
    altitudes_->refresh(profile_);
    if (!altitudes_->isVisible()) placeOnScreen(altitudes_, QPoint(0, 260));
    altitudes_->show();
    altitudes_->raise();
}

void DebriefScreen::markMoment(std::optional<QPointF> mapPixel) {
    ui_->Picture1->setMarker(mapPixel);
}

void DebriefScreen::saveMapImage() {
    const auto choice =
        campaigns::FileChooser::Choose(app_, this, QStringLiteral("Save Map Image"), QStringLiteral("*.bmp"),
                                       DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    if (!ui_->Picture1->image().save(choice.path, "BMP"))
        app_.ui().Message("The map image could not be saved as " + shell::ToCp1252(choice.path) + ".");
}

void DebriefScreen::loadMapImage() {
    const auto choice =
        campaigns::FileChooser::Choose(app_, this, QStringLiteral("Load Map Image"), QStringLiteral("*.bmp"),
                                       DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    QImageReader reader(choice.path, "BMP");
    const QImage map = reader.read();
    if (map.isNull()) {
        app_.ui().Message(shell::ToCp1252(choice.path) + " is not a map image (a bitmap file).");
        return;
    }
    ui_->Picture1->setPicture(map);
    if (RegionChooser::Choose(app_, this))
        showResults(DebriefOutcome::Read);
    else if (app_.debrief.results.ReportText.empty())
        setDataButtonsEnabled(false);
}

void DebriefScreen::saveData() {
    const auto choice =
        campaigns::FileChooser::Choose(app_, this, QStringLiteral("Save Debrief Data"),
                                       QStringLiteral("*.dat"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    const std::string target = QFile::encodeName(choice.path).toStdString();
    if (!files::Copy(app_.debrief.DebriefFile, target))
        app_.ui().Message("The debrief data could not be saved as " + shell::ToCp1252(choice.path) + ".");
}

void DebriefScreen::loadData() {
    const auto choice = campaigns::FileChooser::Choose(
        app_, this, QStringLiteral("Load Data"), QStringLiteral("*.dat"), DefaultFolder(app_), QString());
    if (choice.path.isEmpty()) return;
    const std::string path = QFile::encodeName(choice.path).toStdString();
    // Debrief data is whole 30-byte records; anything else was never written by the simulator.
    const auto size = files::Length(path);
    if (!size || *size < RecordSize || *size % RecordSize != 0) {
        app_.ui().Message(shell::ToCp1252(choice.path) + " is not a debrief data file.");
        return;
    }
    app_.debrief.DebriefFile = path;
    if (RegionChooser::Choose(app_, this)) showResults(DebriefOutcome::Read);
}

void DebriefScreen::showHelp() {
    shell::HelpWindow::ShowText(this, helpText());
}

void DebriefScreen::pointAtMap(QPointF pixel) {
    const double x = pixel.x(), y = pixel.y();
    const auto pointX = static_cast<double>(WorldX(x));
    const auto pointY = static_cast<double>(WorldY(y));
    if (auto where = LocatePoint(app_.debrief.DebriefRegion, pointX, pointY))
        app_.debrief.lastLocation = std::move(where);
    const auto& where = app_.debrief.lastLocation;
    ui_->Label6->setText(QStringLiteral("x=%1").arg(WorldX(x)));
    ui_->Label5->setText(QStringLiteral("y=%1 ").arg(WorldY(y)) +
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
