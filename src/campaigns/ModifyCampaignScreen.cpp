/*
 * Turns button presses into changes of the open campaign's save and shows the outcome. The dialogs
 * and free functions make the changes; showSummary then copies app_.SummaryCaption into Label1 and
 * repaints, so the calendar, drawn from app_.CampaignSummary, follows. The pilots take another
 * path: viewPilots reads the roster again, and a selection in List2 fires showPilot, which uses
 * the row as an index into app_.roster.Pilots. One event filter on the screen, its panels and its
 * buttons drives the hint line. back() has to set returningToCampaigns_ before it closes the
 * screen, because closeEvent otherwise ends the program.
 */
#include "campaigns/ModifyCampaignScreen.h"

#include "ui_ModifyCampaignScreen.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFontMetrics>
#include <QPainter>

#include "campaigns/CampaignEdits.h"
#include "campaigns/CampaignsScreen.h"
#include "campaigns/ChangeDateDialog.h"
#include "campaigns/ChangeHourDialog.h"
#include "campaigns/ChangeSquadronDialog.h"
#include "campaigns/EditPilotDialog.h"
#include "campaigns/EnlistmentDateDialog.h"
#include "campaigns/PilotStatusDialog.h"
#include "campaigns/RosterListModel.h"
#include "campaigns/WidestEntrySize.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/PilotRecords.h"
#include "shell/Background.h"
#include "shell/HelpWindow.h"
#include "shell/Program.h"
#include "shell/QtFeedback.h"
#include "shell/Text.h"

namespace vv::campaigns {
namespace {

// A calendar leaf showing the campaign's date, pinned at `leaf`.
void paintCalendar(QPainter& p, const QRectF& leaf, int day, int month, int year) {
    static const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // The name is read at months[month - 1], so only 1 to 12 may pass. Returning before save()
    // also keeps save() and restore() paired.
    if (month < 1 || month > 12) return; // no date to show
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The shadow is drawn first and shifted by 4 and 5 pixels, so the leaf painted over it leaves
    // only a strip at the right and the bottom.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRect(leaf.translated(4, 5));
    p.setBrush(QColor(244, 236, 214));
    p.drawRect(leaf);
    // The leaf is split by shares of its height. At 100 pixels the header takes 0 to 24, the day
    // 24 to 76 and the year 76 to 96, so a change to one share has to be matched in the others.
    const QRectF header(leaf.left(), leaf.top(), leaf.width(), leaf.height() * 0.24);
    p.setBrush(QColor(170, 40, 36));
    p.drawRect(header);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    // Starts at half the header's height, 14 for a header of 28.8, and the loop takes off a pixel
    // at a time until the name leaves 8 pixels of the width free. Both stop at 8, so a very narrow
    // leaf may still cut a long name.
    font.setPixelSize(std::max(8, int(header.height() * 0.5)));
    // The longest month fits across the leaf.
    while (font.pixelSize() > 8 &&
           QFontMetrics(font).horizontalAdvance(QLatin1String(months[month - 1])) > leaf.width() - 8)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(QColor(250, 240, 226));
    p.drawText(header.adjusted(0, 5, 0, 0), Qt::AlignCenter, QLatin1String(months[month - 1])); // below the pin
    // The painter holds its own copy of the font, so each change of size or weight needs another
    // setFont to take effect. The day is still bold here; only the year is not.
    font.setPixelSize(int(leaf.height() * 0.42));
    p.setFont(font);
    p.setPen(QColor(40, 34, 30));
    p.drawText(QRectF(leaf.left(), header.bottom(), leaf.width(), leaf.height() * 0.52), Qt::AlignCenter,
               QString::number(day));
    font.setBold(false);
    font.setPixelSize(std::max(8, int(leaf.height() * 0.12)));
    p.setFont(font);
    p.drawText(QRectF(leaf.left(), leaf.bottom() - leaf.height() * 0.24, leaf.width(), leaf.height() * 0.2),
               Qt::AlignCenter, QString::number(year));
    p.setBrush(QColor(200, 50, 40));
    p.setPen(QPen(QColor(90, 20, 20), 1));
    // With its centre 3 pixels below the top and a radius of 4, the pin reaches one pixel above
    // the leaf and 7 into the header.
    p.drawEllipse(QPointF(leaf.center().x(), header.top() + 3), 4, 4); // the pin
    p.restore();
}


using shell::FromCp1252;

constexpr const char* picture = "modify.bmp";

// showHint may add a sentence about the squadron to this hint and the next one. One ends in a full
// stop and the other does not, so it checks the ending first. The hints are read as Latin-1, so
// keep them to plain ASCII.
constexpr const char* hintChangeDate =
    "Change Date: Skyreach must either be not running or you must be in Skyreach Main Menu.";
constexpr const char* hintEnlistment =
    "Enlistment Date: Skyreach must either be not running or you must be in Skyreach Main Menu";
constexpr const char* hintRestore =
    "Restore Last Pilot: Skyreach must either be not running or you must be in Skyreach Main Menu";
constexpr const char* hintUpdate =
    "Update Data: Skyreach must either be not running or you must be in Skyreach Main Menu";
constexpr const char* hintDeleteMission =
    "Delete Mission: Skyreach must either be not running or you must be in Skyreach Main Menu";

constexpr const char* squadronWarning =
    "This feature can and will give unpredictable results and doesn't always "
    "work - duplicate your campaign before continuing.'";

// Neighbouring string literals join into one paragraph and only a comma starts the next, so a
// dropped comma would silently merge two paragraphs.
QString helpText() {
    const char* paragraphs[] = {
        "Modify Campaign",
        "",
        "This screen changes the open campaign's files directly. The simulator reads and writes the same "
        "files, so Skyreach must either be not running or be waiting in its Main Menu while you use it.",
        "Change Date: moves the campaign backwards or forwards to any date. A date before your squadron "
        "first "
        "appears at the front is refused. The squadron's base and aircraft are not changed with the date, so "
        "a "
        "date on which the squadron served in another region can upset the campaign until a few missions "
        "have "
        "been flown.",
        "Change Hour: sets the hour of the day the campaign stands at; the take-off times of the next "
        "missions "
        "follow from it. A mission the simulator has already prepared is deleted, so that a new one is "
        "planned "
        "for the new hour.",
        "Enlistment Date: starts a career on an exact date. Create a new pilot in Skyreach, leave the pilot "
        "log "
        "by an earlier page, then set the enlistment date here - no earlier than the date the hint line at "
        "the "
        "bottom of this screen gives for your squadron.",
        "Restore Last Pilot: puts back the campaign as the simulator saved it before the last completed "
        "mission, "
        "for instance after a mission that went badly.",
        "Update Data: reads the campaign files again, for instance after a mission was flown.",
        "Delete Mission: deletes the mission the simulator has assigned, so that it plans a new one.",
        "Pilot Status: puts a pilot who was killed, captured or maimed back on active duty (choose Active), "
        "or "
        "changes his status in other ways.",
        "Change Squadron: moves your pilot to another squadron of the same type and nation in the same "
        "region. "
        "Duplicate the campaign first: the result is not always what you expect.",
        "View Pilots: lists the other pilots of the campaign. Click a pilot to see his victories, "
        "decorations "
        "and photo; double-click him to see his whole record.",
    };
    return shell::HelpWindow::Paragraphs(paragraphs);
}

} // namespace

// `campaigns` may be null; the size, the position and back() each allow for that. It is kept in a
// QPointer, so it also turns null if that screen is destroyed first.
ModifyCampaignScreen::ModifyCampaignScreen(AppState& app, CampaignsScreen* campaigns, QWidget* parent)
    : QWidget(parent), app_(app), campaigns_(campaigns), ui_(std::make_unique<Ui::ModifyCampaignScreen>()) {
    ui_->setupUi(this);
    // The rule names the panel because QLabel is itself a QFrame: a plain QFrame rule would paint
    // the same dark backdrop behind the labels inside it too.
    ui_->panel->setStyleSheet("QFrame#panel { background-color: rgba(16, 24, 38, 185); border-radius: 8px; }"
                              "QLabel#Label1 { color: #f4ecd8; }");
    ui_->buttonPanel->setStyleSheet(
        "QFrame#buttonPanel { background-color: rgba(16, 24, 38, 150); border-radius: 8px; }");
    ui_->Label4->setStyleSheet("QLabel { background-color: rgba(250, 244, 226, 225); padding: 4px; }");
    QFont summary = ui_->Label1->font();
    summary.setBold(true);
    ui_->Label1->setFont(summary);

    connect(ui_->Command7, &QPushButton::clicked, this, &ModifyCampaignScreen::back);
    connect(ui_->Command1, &QPushButton::clicked, this, &ModifyCampaignScreen::changeDate);
    connect(ui_->Command2, &QPushButton::clicked, this, &ModifyCampaignScreen::enlistmentDate);
    connect(ui_->Command9, &QPushButton::clicked, this, &ModifyCampaignScreen::changeHour);
    connect(ui_->Command11, &QPushButton::clicked, this, &ModifyCampaignScreen::pilotStatus);
    connect(ui_->Command13, &QPushButton::clicked, this, &ModifyCampaignScreen::changeSquadron);
    connect(ui_->Command3, &QPushButton::clicked, this, &ModifyCampaignScreen::restoreLastPilot);
    connect(ui_->Command4, &QPushButton::clicked, this, &ModifyCampaignScreen::updateData);
    connect(ui_->Command5, &QPushButton::clicked, this, &ModifyCampaignScreen::deleteMission);
    connect(ui_->Command10, &QPushButton::clicked, this, &ModifyCampaignScreen::viewPilots);
    connect(ui_->Command6, &QPushButton::clicked, this, &ModifyCampaignScreen::showHelp);
    // The pilot shown is the selected one, chosen by a click or the keyboard; focus alone chooses none.
    roster_ = new RosterListModel(app_.roster, this);
    // setModel gives the view a new selection model, so the connection to selectionChanged has to
    // come after it. Setting another model later would leave showPilot connected to the old
    // selection model.
    ui_->List2->setModel(roster_);
    // Its rows are laid out from one size, the widest entry's, as the campaign list's: measuring
    // every pilot's line at each View Pilots was most of the time until the roster showed.
    ui_->List2->setUniformItemSizes(true);
    ui_->List2->setItemDelegate(new WidestEntrySize(ui_->List2));
    connect(ui_->List2->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ModifyCampaignScreen::showPilot);
    connect(ui_->List2, &QListView::doubleClicked, this, &ModifyCampaignScreen::editPilot);

    // The hint line follows the mouse over the buttons and goes away over the rest of the screen.
    setMouseTracking(true);
    // Without mouse tracking a widget gets move events only while a mouse button is held. The
    // search goes through all levels, so it finds the buttons inside the panels, but only those
    // that exist once setupUi has run.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label1, ui_->panel, ui_->buttonPanel}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The screen filters its own events as well, so moves over its bare background take the same
    // path as moves over the panels.
    installEventFilter(this);
    ui_->List2->installEventFilter(this);
    ui_->Label4->hide();

    // The lists stay hidden until viewPilots shows them, and Picture1 until showPilot has loaded a
    // photo. The calendar can use the space meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->List2, ui_->List3, ui_->List4, ui_->Picture1})
        w->hide();
    background_.load(shell::FromPath(files::Resolve(picture)));

    if (shell::QtFeedback* feedback = shell::QtFeedback::Of(app_)) {
        feedback->addProgressWindow(this);
        feedback->addStatusLabel(ui_->Label1);
    }
    // It takes the Campaigns screen's place on the desktop, at its size.
    if (campaigns_) {
        // expandedTo takes the larger value of each dimension: a Campaigns screen of 700 by 500
        // and a minimum of 760 by 480 give 760 by 500.
        resize(campaigns_->size().expandedTo(minimumSizeHint()));
        move(campaigns_->pos());
    } else {
        resize(sizeHint().expandedTo(QSize(860, 600)));
    }
    ui_->Command1->setFocus();
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
ModifyCampaignScreen::~ModifyCampaignScreen() = default;

// Takes the text from the caller rather than from app_.SummaryCaption; back() hands whatever
// Label1 then shows to the Campaigns screen.
void ModifyCampaignScreen::setSummaryCaption(const QString& caption) {
    ui_->Label1->setText(caption);
}

void ModifyCampaignScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    shell::PaintCovering(painter, rect(), background_);
    // The calendar stands below the summary at the right, where no control is.
    const int side = std::max(72, fontMetrics().height() * 6);
    // mapTo turns the label's lower edge into the screen's coordinates, as the label may lie
    // inside a panel. With a width of 860 and a font height of 16, side is 96, the left edge 740
    // and the height 115, since the division drops the fraction.
    const QRect leaf(width() - side - 24, ui_->Label1->mapTo(this, QPoint(0, ui_->Label1->height())).y() + 24,
                     side, side * 6 / 5);
    // The calendar is left out altogether if a visible widget would overlap it, as in a small
    // window or with the pilot lists open. The geometry of a nested widget is relative to its own
    // parent and could not be compared with leaf, so the search stops at direct children.
    for (const QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->geometry().intersects(leaf)) return;
    // Read anew at each paint, so a call of update() is enough to bring the calendar up to date
    // after an edit.
    const CampaignValues& c = app_.CampaignSummary;
    paintCalendar(painter, leaf, c.Day, c.Month, c.Year);
}

void ModifyCampaignScreen::closeEvent(QCloseEvent* event) {
    // Only "<< Back" leads back to the Campaigns screen; closing the screen any other way ends the
    // program.
    if (!returningToCampaigns_) shell::EndProgram();
    // The flag counts for one close only. If the screen is shown again, closing it by its window
    // frame must end the program once more.
    returningToCampaigns_ = false;
    event->accept();
}

bool ModifyCampaignScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter on a chosen pilot opens his record, as a double click does.
    if (watched == ui_->List2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With no pilot selected Enter falls through to the list, like the other keys; returning
        // true would swallow it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && selectedPilot() >= 0) {
            editPilot();
            return true;
        }
        return false;
    }
    // Over a button its hint shows; leaving it, or moving over the rest of the screen, hides it. (A
    // window shown or hidden under a resting mouse sends enter events too: only movement counts
    // outside the buttons.)
    const QEvent::Type type = event->type();
    if (qobject_cast<QPushButton*>(watched)) {
        if (type == QEvent::Enter || type == QEvent::MouseMove)
            showHint(watched);
        else if (type == QEvent::Leave)
            showHint(nullptr);
    } else if (type == QEvent::MouseMove) {
        // A move over a button reaches the widgets around it too, once the button has passed it on.
        const auto* area = static_cast<QWidget*>(watched);
        // The position is relative to the watched widget, which is what childAt expects. Over bare
        // background childAt gives null, the cast of null is null too, and the hint goes away.
        const QWidget* under = area->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!qobject_cast<const QPushButton*>(under)) showHint(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

// Null, or a button without a hint of its own, leaves the text empty, and that hides the label.
void ModifyCampaignScreen::showHint(QObject* over) {
    QString hint;
    if (over == ui_->Command1 || over == ui_->Command2) {
        hint = QString::fromLatin1(over == ui_->Command1 ? hintChangeDate : hintEnlistment);
        if (app_.CurrentSlot != NoCampaign) {
            if (const std::string first = FirstAppearanceText(app_); !first.empty()) {
                // The enlistment hint has no full stop, so it becomes "... Main Menu. " followed
                // by the added text, while the Change Date hint gets no second one.
                if (!hint.endsWith(u'.')) hint += u'.';
                hint += u' ' + FromCp1252(first);
            }
        }
    } else if (over == ui_->Command3) {
        hint = QString::fromLatin1(hintRestore);
    } else if (over == ui_->Command4) {
        hint = QString::fromLatin1(hintUpdate);
    } else if (over == ui_->Command5) {
        hint = QString::fromLatin1(hintDeleteMission);
    }
    ui_->Label4->setText(hint);
    ui_->Label4->setVisible(!hint.isEmpty());
}

// Reads nothing from the save: the caption and the date have to be up to date in app_ already, as
// updateData ensures by calling RefreshCampaignSummary first.
void ModifyCampaignScreen::showSummary() {
    ui_->Label1->setText(FromCp1252(app_.SummaryCaption));
    update(); // the calendar shows the date
}

void ModifyCampaignScreen::back() {
    app_.DetailSwitch = 1;
    if (campaigns_) campaigns_->returnFromModify(ui_->Label1->text(), this);
    // close() calls closeEvent before it returns, so the flag has to be set by now.
    returningToCampaigns_ = true;
    close();
}

// The dialog is not modal, and there is at most one. WA_DeleteOnClose destroys it when it closes,
// which empties the QPointer, and the next press builds another. Connecting only on creation keeps
// showSummary from running twice for one change.
void ModifyCampaignScreen::changeDate() {
    app_.DetailSwitch = 1;
    if (!dateDialog_) {
        dateDialog_ = new ChangeDateDialog(app_, this);
        dateDialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(dateDialog_, &ChangeDateDialog::changed, this, &ModifyCampaignScreen::showSummary);
    }
    const CampaignValues& c = app_.CampaignSummary;
    // The box takes the year counted from 1900, so 1917 is filled in as 17. A press while the
    // dialog is open also replaces what was typed there.
    dateDialog_->setBoxes(QString::number(c.Day), QString::number(c.Month), QString::number(c.Year - 1900));
    // show() does nothing for a window that is already visible, so one hidden behind others has to
    // be raised here.
    if (dateDialog_->isVisible()) {
        dateDialog_->raise();
        dateDialog_->activateWindow();
    }
    dateDialog_->show();
}

// Modal, unlike changeDate: exec() returns only once the dialog is closed, so it can live on the
// stack. If no enlistment date can be read, setBoxes is skipped and the dialog keeps its own
// initial contents.
void ModifyCampaignScreen::enlistmentDate() {
    EnlistmentDateDialog dialog(app_, this);
    if (const auto date = ReadEnlistmentDate(app_))
        dialog.setBoxes(QString::number(date->Day), QString::number(date->Month),
                        QString::number(date->ShortYear));
    if (dialog.exec() == QDialog::Accepted) showSummary();
}

void ModifyCampaignScreen::changeHour() {
    app_.DetailSwitch = 1;
    ChangeHourDialog dialog(app_, this);
    if (dialog.exec() == QDialog::Accepted) showSummary();
}

void ModifyCampaignScreen::pilotStatus() {
    PilotStatusDialog dialog(app_, this);
    if (dialog.exec() == QDialog::Accepted) showSummary();
}

// The warning comes at each press, even when the dialog is already open. The dialog itself is
// kept, reused and destroyed as in changeDate.
void ModifyCampaignScreen::changeSquadron() {
    app_.ui().Message(squadronWarning);
    if (!squadronDialog_) {
        squadronDialog_ = new ChangeSquadronDialog(app_, this);
        squadronDialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(squadronDialog_, &ChangeSquadronDialog::changed, this, &ModifyCampaignScreen::showSummary);
    }
    if (squadronDialog_->isVisible()) {
        squadronDialog_->raise();
        squadronDialog_->activateWindow();
    }
    squadronDialog_->show();
}

void ModifyCampaignScreen::restoreLastPilot() {
    RestoreLastPilot(app_);
    showSummary();
}

void ModifyCampaignScreen::updateData() {
    app_.DetailSwitch = 1;
    {
        // The inner block ends the busy state before the new summary is shown.
        BusyScope busy(app_.ui());
        RefreshCampaignSummary(app_);
    }
    showSummary();
}

// Unlike the other edits this one does not call showSummary, so the caption and the calendar stay
// as they are.
void ModifyCampaignScreen::deleteMission() {
    DeleteMission(app_);
}

void ModifyCampaignScreen::viewPilots() {
    // (An empty list cleared again would still repaint.)
    for (QListWidget* list : {ui_->List3, ui_->List4})
        if (list->count() > 0) list->clear();
    ui_->Picture1->clear();
    ui_->Picture1->hide();
    // The list shows the roster's pilots as they are read again, none chosen, in its place.
    ui_->List2->selectionModel()->clear();
    FindRosterInSave(app_);
    const bool changed = roster_->showRoster();
    // Picture1 is left out, since only showPilot knows whether there is a photo to show.
    for (QWidget* list : std::initializer_list<QWidget*>{ui_->List2, ui_->List3, ui_->List4}) list->show();
    // Laid out now rather than by the view's own timer after the next paint: that paint would
    // draw the list empty, and the layout's paint all of it again.
    if (changed) ui_->List2->doItemsLayout();
    ui_->List2->setFocus();
    // Taking the focus makes the first row current without choosing it; the first Down chooses it.
    ui_->List2->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

// Asks for the selection and not the current index, because the view can make a row current
// without selecting it, for instance when it takes the focus.
int ModifyCampaignScreen::selectedPilot() const {
    const QModelIndexList selected = ui_->List2->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ModifyCampaignScreen::showPilot() {
    const int row = selectedPilot();
    // Emptied before the row is checked, so that the last pilot's victories, medals and photo do
    // not stay on screen when nothing is selected.
    ui_->List3->clear();
    ui_->List4->clear();
    ui_->Picture1->clear();
    ui_->Picture1->hide();
    if (row < 0 || static_cast<std::size_t>(row) >= app_.roster.Pilots.size()) return;
    // A reference and not a copy, so that anything NameRosterEntries fills in stays in the roster
    // and is there for the lines built below.
    RosterPilot& p = app_.roster.Pilots[static_cast<std::size_t>(row)];
    NameRosterEntries(app_, p);
    // Each list in one insertion, as the roster: a pilot may have hundreds of victories.
    const auto fill = [](QListWidget* list, const std::vector<DatedEntry>& entries) {
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(entries.size()));
        for (const DatedEntry& e : entries) lines.append(FromCp1252(EntryLine(e)));
        list->addItems(lines);
    };
    fill(ui_->List3, p.Victories);
    fill(ui_->List4, p.Medals);
    const std::string photoPath = RosterPhotoPath(app_.roster, p);
    // A missing file has no length and counts as 0, so it is passed over just like an empty one. A
    // file that does not load as an image leaves Picture1 hidden too.
    if (!photoPath.empty() && files::Length(photoPath).value_or(0) > 0) {
        QPixmap photo;
        if (photo.load(shell::FromPath(files::Resolve(photoPath)))) {
            // Fits the photo into the largest size Picture1 allows: if that were 200 by 200, a
            // photo of 400 by 600 would become 133 by 200. Smaller photos are enlarged in the same
            // way.
            const QPixmap shown =
                photo.scaled(ui_->Picture1->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            ui_->Picture1->setPixmap(shown);
            ui_->Picture1->setMinimumSize(shown.size()); // the whole photo, also in a small window
            ui_->Picture1->show();
        }
    }
}

// Uses the selection and ignores the index doubleClicked sends, so the double click and the Enter
// key share one path. The row is -1 when nothing is selected.
void ModifyCampaignScreen::editPilot() {
    EditPilotDialog::Open(app_, this, selectedPilot());
}

void ModifyCampaignScreen::showHelp() {
    shell::HelpWindow::ShowText(this, helpText());
}

} // namespace vv::campaigns
