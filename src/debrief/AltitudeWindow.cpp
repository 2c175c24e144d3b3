/*
 * Shows a finished altitude profile and links it with the debrief map. refresh takes the picture
 * and copies the samples of a reading; after that the graph box's signals drive the window. The
 * pointer's column becomes a time, an altitude and a map position sent out by momentPointed, and
 * nullopt follows when the pointer leaves or the window hides. Clicks keep cursors as indexes into
 * the copied samples, so a new reading has to clear them before they are drawn again.
 */
#include "debrief/AltitudeWindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "ui_AltitudeWindow.h"

#include <QFile>
#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>
#include <QtMath>

#include <algorithm>
#include <cmath>

#include "debrief/DebriefReader.h"
#include "debrief/DebriefScreen.h"
#include "model/AppState.h"
#include "model/Files.h"
#include "shell/FileChooser.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::debrief {

AltitudeWindow::AltitudeWindow(AppState& app, const DebriefValues& debrief, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), debrief_(debrief), ui_(std::make_unique<Ui::AltitudeWindow>()) {
    ui_->setupUi(this);
    // The graph and its scales are placed to the pixel. On a screen too small for them they scroll
    // as one, rather than running off the screen; the buttons under them stay in sight.
    const QSize form = size();
    constexpr int buttonsTop = 240; // where the form's button row begins
    // Made without a parent, so that the loop below does not find it among the window's own
    // children.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("graphContent"));
    content->setFixedSize(form.width(), buttonsTop);
    for (QWidget* part : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (part == ui_->Command3 || part == ui_->Command4) continue;
        // setParent hides a widget, so its state is noted first and put back after. isHidden is
        // asked because isVisible is false for every part while the window itself is not shown.
        const bool hidden = part->isHidden();
        part->setParent(content);
        part->setVisible(!hidden);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("graphScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll);
    // The row as the form places it: under the graph, ending at the graph's right edge.
    const QRect save = ui_->Command3->geometry();
    const QRect close = ui_->Command4->geometry();
    auto* buttons = new QHBoxLayout;
    // QRect::right() and bottom() name the last pixel inside, hence the 1 taken off: in a form 600
    // wide, a button whose right() is 589 leaves a margin of 10.
    buttons->setContentsMargins(0, save.top() - buttonsTop, form.width() - close.right() - 1,
                                form.height() - close.bottom() - 1);
    buttons->setSpacing(close.left() - save.right() - 1);
    buttons->addStretch();
    for (QPushButton* button : {ui_->Command3, ui_->Command4}) {
        // Keeps the form's button sizes, which the layout could otherwise shrink to the buttons'
        // own hints.
        button->setMinimumSize(button->size());
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // At the form's size everything is in sight; beyond it there is only room for a scroll bar
    // each way.
    setMaximumSize(form + QSize(bar, bar));
    resize(form);
    // Without tracking, mouseMoveEvent would come only while a button is held down.
    setMouseTracking(true);
    ui_->Picture2->setCanvasSize(QSize(585, 145), QColor(192, 192, 192));
    connect(ui_->Picture2, &PictureBox::pointerMoved, this, &AltitudeWindow::pointAt);
    connect(ui_->Picture2, &PictureBox::pointerLeft, this, &AltitudeWindow::leaveGraph);
    connect(ui_->Picture2, &PictureBox::pressed, this, &AltitudeWindow::placeCursor);
    connect(ui_->Command3, &QPushButton::clicked, this, &AltitudeWindow::saveImage);
    connect(ui_->Command4, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

AltitudeWindow::~AltitudeWindow() {
    // The graph box outlives this part of the window: the pointer's leaving it as the window goes
    // must not reach the handlers of a window half destroyed.
    ui_->Picture2->disconnect(this);
}

void AltitudeWindow::hideEvent(QHideEvent* event) {
    // Closed or put away: the map no longer shows a moment of the graph.
    emit momentPointed(std::nullopt);
    QWidget::hideEvent(event);
}

void AltitudeWindow::fitToScreen(const QScreen* display) {
    shell::FitToScreen(this, display);
    const QWidget* content = findChild<QWidget*>(QStringLiteral("graphContent"));
    // As wide as the graph, the window needs no scroll bar along the bottom and keeps its height.
    if (!content || width() >= content->width()) return;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Grows by the bar as far as the screen has room, and never shrinks here: at height 280 with a
    // bar of 17, room for 290 gives 290, and room for 270 leaves 280.
    resize(width(), std::max(height(), std::min(height() + bar, shell::FreeRoom(display).height())));
}

void AltitudeWindow::refresh(const QImage& profile) {
    const FlightTables& f = app_.flights;
    ui_->Label4->setText(QString::fromStdString(PaddedClockText(f.MissionStartHour, f.MissionStartMinute)));
    const Clock end = ClockTime(f.MissionStartHour, f.MissionStartMinute, debrief_.results.MissionMinutes);
    ui_->Label1->setText(QString::fromStdString(ClockText(end)));
    ui_->Picture2->setPicture(profile);
    samples_ = debrief_.results.Samples;
    // The cursors are indexes into the samples just replaced and could lie past the end of a
    // shorter reading.
    cursorA_.reset();
    cursorB_.reset();
    showCursors();
    ui_->Picture2->setMarker(std::nullopt);
    ui_->Label20->setText(QString::fromStdString(HighestText(f, samples_)));
}

void AltitudeWindow::showMoment(const TrackPoint& at, std::int64_t missionSeconds) {
    // There is nothing to divide by without a mission time; the marker stays where it was.
    if (missionSeconds <= 0) return;
    // Where the profile passes at that moment: its points stand at 583 k / n, 143 (1 - a / 150000).
    const double x = ProfileWidth * static_cast<double>(at.Seconds) / static_cast<double>(missionSeconds);
    // Pixels count downwards, so altitude 0 is at the bottom: 75000 of 150000 stands at 71.5 of
    // 143.
    const double y = ProfileHeight * (1 - static_cast<double>(at.Altitude) / AltitudeTop);
    ui_->Picture2->setMarker(QPointF(x, y));
}

// The left button moves cursor A and the right one cursor B. Where the column has no sample, both
// stay as they are.
void AltitudeWindow::placeCursor(QPointF pixel, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    const auto k = SampleAtColumn(samples_, static_cast<int>(pixel.x()));
    if (!k) return;
    (button == Qt::LeftButton ? cursorA_ : cursorB_) = k;
    showCursors();
}

void AltitudeWindow::showCursors() {
    QList<PictureBox::Cursor> lines;
    // Divided by only where a cursor is set. Sample 100 of 720 stands at 583 * 100 / 720 = 80.97,
    // cut to column 80.
    const double n = static_cast<double>(samples_.size());
    // A cursor stands where its sample is drawn on the profile.
    if (cursorA_)
        lines.append({QStringLiteral("A"), std::floor(ProfileWidth * static_cast<double>(*cursorA_) / n)});
    if (cursorB_)
        lines.append({QStringLiteral("B"), std::floor(ProfileWidth * static_cast<double>(*cursorB_) / n)});
    ui_->Picture2->setCursors(lines);
    ui_->Label21->setText(QString::fromStdString(CursorText(app_.flights, samples_, cursorA_, cursorB_)));
}

void AltitudeWindow::pointAt(QPointF pixel) {
    const FlightTables& f = app_.flights;
    // The picture box gives whole pixels.
    const int x = qFloor(pixel.x()), y = qFloor(pixel.y());
    // Whole minutes, cut and not rounded: column 291 of a 120 minute mission is 59.
    const int elapsed = ReadoutMinutes(x, debrief_.results.MissionMinutes);
    ui_->Label6->setText("Time    : " + QString::fromStdString(ClockText(
                                            ClockTime(f.MissionStartHour, f.MissionStartMinute, elapsed))));
    // The altitude goes in steps of 100 ft, cut downwards: row 72 reads 8100ft and the top row
    // 16100ft.
    ui_->Label5->setText(QStringLiteral("Altitude: %1ft").arg(ReadoutFeet(y)));
    // Columns past the last sample give that sample: with 720 samples, column 584 would be 721 and
    // is held at 719. A reading without samples has no position, and the map's marker is then
    // withdrawn.
    if (const auto at = TrackAt(debrief_.results, x))
        emit momentPointed(QPointF(at->X, at->Y));
    else
        emit momentPointed(std::nullopt);
}

void AltitudeWindow::leaveGraph() {
    ui_->Label6->setText(QStringLiteral("Time "));
    ui_->Label5->setText(QStringLiteral("Altitude"));
    emit momentPointed(std::nullopt);
}

// A move that arrives here, and not as the graph's pointerMoved, counts as having left the graph.
void AltitudeWindow::mouseMoveEvent(QMouseEvent* event) {
    leaveGraph();
    QWidget::mouseMoveEvent(event);
}

void AltitudeWindow::saveImage() {
    const auto choice =
        shell::FileChooser::Choose(app_, this, QStringLiteral("Save Altitude Image"), QStringLiteral("*.bmp"),
                                   DebriefScreen::DefaultFolder(app_), QString());
    // Without a path the saving ends here, with no file and no message.
    if (choice.path.isEmpty()) return;
    // The format is named outright, since Qt would otherwise take it from the suffix of the chosen
    // name.
    if (!ui_->Picture2->image().save(choice.path, "BMP"))
        app_.ui().Message("The altitude image could not be saved as " +
                          shell::ToCp1252(choice.path) + ".");
}

} // namespace vv::debrief
