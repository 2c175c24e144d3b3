#include "campaigns/CampaignsScreen.h"

#include "ui_CampaignsScreen.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>

#include "campaigns/CampaignAdvance.h"
#include "campaigns/CampaignFiles.h"
#include "campaigns/CampaignHistoryWindow.h"
#include "campaigns/DeletedCampaignsWindow.h"
#include "campaigns/ModifyCampaignScreen.h"
#include "model/AppState.h"
#include "model/CampaignSummary.h"
#include "model/Files.h"
#include "model/Slots.h"
#include "patches/PatchLists.h"
#include "shell/Background.h"
#include "shell/FreedMemory.h"
#include "shell/HelpWindow.h"
#include "shell/Program.h"
#include "shell/Picture.h"
#include "shell/QtFeedback.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"
#include "shell/WindowHabits.h"
#include "campaigns/JournalFace.h"
#include "campaigns/UniformRowsList.h"

namespace vv::campaigns {
namespace {

using shell::FromCp1252;

const char* const hintMissionDebrief = "Mission Debrief: Skyreach must be running, you are in the Main Menu just after "
                                       "completing a mission for the selected campaign.";
const char* const hintNextEvent = "Next Event: Skyreach must either be not running or you must be in Skyreach Main Menu";
const char* const hintUpdateData =
    "Update Data: Skyreach must either be not running or you must be in Skyreach Main Menu";
const char* const hintRequestLeave =
    "Request Leave: Skyreach must either be not running or you must be in Skyreach Main Menu";

QString helpText() {
    const char* paragraphs[] = {
        "Campaigns",
        "This screen works on the campaigns the simulator has saved. Some functions read and write files the "
        "simulator itself uses, so they need the simulator in a given state: not running, or waiting in its "
        "Main Menu. When the mouse is over such a button, the line at the bottom of the screen says which "
        "state it needs.",
        "Open: shows the selected campaign with its pilot, victories and decorations; Enter on the list does "
        "the same. A double click on a campaign opens it too, and stores the patches in use now with that "
        "campaign.",
        "Duplicate: copies the selected campaign, with all of this program's own files for it, into the "
        "first free slot at the end of the list.",
        "Delete: removes the selected campaign with its backups, its journal and all its files and folders. "
        "Later campaigns move up one place. The deleted campaign is kept, and Deleted... brings it back.",
        "Deleted...: lists the campaigns deleted here, newest first, and puts one back into the first free "
        "slot with its journal and history (Undelete), or removes it for good. The last 20 deleted "
        "campaigns are kept in the folder \"deleted\" of this program's folder.",
        "Next Event: awards the decorations the pilot's victories have earned, advances the date by a step "
        "that is shorter when the air war was intense, and copies the files that belong to the new date.",
        "Update Data: reads the simulator's files again after a mission, without advancing the date.",
        "Modify Campaign: changes the campaign's date and hour, the pilot's squadron, status and enlistment "
        "date, shows the other pilots of the squadron, deletes the mission the simulator has prepared, and "
        "puts back the campaign as it was saved before the last completed mission.",
        "Request Leave: advances the campaign to just before the next change for the pilot (a new aircraft "
        "for the squadron, or a squadron leaving the region). Leave is refused when that is only a couple of "
        "days away.",
        "Journal: keeps the pilot's journal. It accepts free text and partly filled combat reports, with "
        "typing sounds if you like.",
        "History: lists the restore points of the open campaign. Before this program changes any file of "
        "a campaign (Next Event, Request Leave, the Modify Campaign dialogs, Restore Last Pilot, Delete "
        "Mission, the journal...), it keeps the campaign's files as they were in the pilot folder's "
        "\"history\" folder, so every change can be undone there.",
        "Mission Debrief: shows the last mission flown in this campaign on the region maps.",
        "View Background: shows the squadron's own picture. A squadron folder \"squads\\squadNN\" in this "
        "program's folder (NN is the squadron's number in the squadron names file) may hold a "
        "\"backgrnd.bmp\" and a \"caption.txt\" of its own.",
    };
    return shell::HelpWindow::Paragraphs(paragraphs);
}

} // namespace

CampaignsScreen::CampaignsScreen(AppState& app, shell::SoundPlayer& sound, QWidget* parent)
    : QWidget(parent), app_(app), sound_(sound), ui_(std::make_unique<Ui::CampaignsScreen>()) {
    ui_->setupUi(this);
    ui_->panel->setStyleSheet("QFrame#panel { background-color: rgba(16, 24, 38, 185); border-radius: 8px; }"
                              "QLabel#Label1 { color: #f4ecd8; }");
    ui_->Label4->setStyleSheet("QLabel { background-color: rgba(250, 244, 226, 225); padding: 4px; }");
    for (QLabel* label : {ui_->Label3, ui_->Label5, ui_->Label6})
        label->setStyleSheet("QLabel { background-color: rgba(250, 244, 226, 200); padding: 2px 4px; }");
    QFont summary = ui_->Label1->font();
    summary.setBold(true);
    ui_->Label1->setFont(summary);
    ui_->Picture1->setScaledContents(false);

    // The patch lists follow the selected entry, whether a click or the keyboard moved it.
    connect(ui_->List1, &QListWidget::itemSelectionChanged, this, &CampaignsScreen::showPatchLists);
    connect(ui_->List1, &QListWidget::itemDoubleClicked, this, &CampaignsScreen::openCampaignRecordingPatches);
    connect(ui_->Command16, &QPushButton::clicked, this, &CampaignsScreen::openCampaign);
    connect(ui_->Command7, &QPushButton::clicked, this, &CampaignsScreen::duplicateCampaign);
    connect(ui_->Command11, &QPushButton::clicked, this, &CampaignsScreen::deleteCampaign);
    connect(ui_->Command13, &QPushButton::clicked, this, &CampaignsScreen::updateData);
    connect(ui_->Command15, &QPushButton::clicked, this, &CampaignsScreen::modifyCampaign);
    connect(ui_->Command12, &QPushButton::clicked, this, &CampaignsScreen::nextEvent);
    connect(ui_->Command14, &QPushButton::clicked, this, &CampaignsScreen::requestLeave);
    connect(ui_->Command17, &QPushButton::clicked, this, &CampaignsScreen::toggleBackground);
    connect(ui_->Command3, &QPushButton::clicked, this, &CampaignsScreen::backToList);
    connect(ui_->Command5, &QPushButton::clicked, this, &CampaignsScreen::backToMainMenu);
    connect(ui_->Command19, &QPushButton::clicked, this, &CampaignsScreen::backToMainMenu);
    connect(ui_->Command9, &QPushButton::clicked, this, &CampaignsScreen::showHelp);
    connect(ui_->Command22, &QPushButton::clicked, this, &CampaignsScreen::openHistory);
    connect(ui_->Command23, &QPushButton::clicked, this, &CampaignsScreen::openDeleted);

    // The hint line follows the mouse over the buttons.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setMouseTracking(true);
        b->installEventFilter(this);
    }
    setMouseTracking(true);
    ui_->List1->installEventFilter(this);
    // Over the lists the hint goes away too; they keep the moves to themselves.
    for (QListWidget* list : std::initializer_list<QListWidget*>{ui_->List1, ui_->List3, ui_->List4, ui_->List5, ui_->List6}) {
        list->viewport()->setMouseTracking(true);
        list->viewport()->installEventFilter(this);
    }
    // The hint line keeps its place while hidden, so that the buttons above it stay where the
    // pointer is when it appears.
    QSizePolicy hintPolicy = ui_->Label4->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    ui_->Label4->setSizePolicy(hintPolicy);
    reserveHintLines();
    ui_->Label4->hide();
    hidePatchLists(); // until a campaign is chosen

    connect(ui_->Command4, &QPushButton::clicked, this, &CampaignsScreen::openJournal);
    connect(ui_->Command10, &QPushButton::clicked, this, &CampaignsScreen::openDebrief);
    connect(ui_->List3, &QListWidget::itemClicked, this, &CampaignsScreen::openVictoryNote);

    if (shell::QtFeedback* feedback = shell::QtFeedback::Of(app_)) {
        feedback->addProgressWindow(this);
        feedback->addStatusLabel(ui_->Label1);
    }
    app_.ReturningToMenu = 0;
}

CampaignsScreen::~CampaignsScreen() = default;

CampaignsScreen* CampaignsScreen::Open(AppState& app, shell::SoundPlayer& sound, QWidget* menu) {
    app.DetailSwitch = 0;
    app.CurrentSlot = NoCampaign;
    auto* screen = new CampaignsScreen(app, sound);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->setBackground("campaign.bmp");
    // On a small screen (or at a large scale) the screen scrolls rather than running off the edge.
    shell::FitToScreen(screen, menu ? menu->screen() : nullptr);
    shell::ShowInPlaceOf(screen, menu);
    app.ReturningToMenu = 1;
    if (menu) menu->hide();
    screen->listCampaigns();
    shell::ReturnFreedMemory(); // what reading every save left behind
    return screen;
}

void CampaignsScreen::listCampaigns() {
    // The caption shows while the saves are read: a load that takes longer than a frame lets the
    // screen paint it (the feedback runs the events then).
    ui_->Label1->setText(QStringLiteral("Loading campaign files...."));
    showListFace();
    {
        BusyScope busy(app_.ui());
        LoadCampaignList(app_);
    }
    {
        // Refilling is no choice of the user's; the entry chosen at the end shows its patch lists.
        QListWidget* list = ui_->List1;
        const QSignalBlocker quiet(list);
        QStringList entries;
        entries.reserve(static_cast<qsizetype>(app_.campaignList.Entries.size()));
        for (const std::string& entry : app_.campaignList.Entries) entries.append(FromCp1252(entry));
        // A list of as many campaigns keeps its rows and changes the entries that differ, so that
        // the view has only those to measure and paint again (after Next Event, one); any other
        // refills it, all at once (one insertion for the view to lay out, not one per campaign).
        // Either way it starts from the top, unselected.
        if (list->count() == entries.size()) {
            list->setCurrentItem(nullptr);
            list->clearSelection();
            list->scrollToTop();
            for (int row = 0; row < list->count(); ++row)
                if (QListWidgetItem* item = list->item(row); item->text() != entries[row]) item->setText(entries[row]);
        } else {
            list->clear();
            list->addItems(entries);
        }
        const int selected = app_.campaignList.Selected;
        if (selected >= 0 && selected < list->count()) {
            list->setCurrentRow(selected);
            list->scrollToItem(list->item(selected));
        }
    }
    // The patch lists are the chosen campaign's. They are hidden or shown once the list is refilled:
    // each show lays out the whole screen, so they are not hidden first only to be shown again.
    if (selectedSlot() != NoCampaign)
        showPatchLists();
    else
        hidePatchLists();
    ui_->Label1->setText(FromCp1252(app_.campaignList.Caption));
}

void CampaignsScreen::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    shell::PaintCovering(painter, rect(), background_);
}

void CampaignsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reserveHintLines(); // the width decides how many lines the longest hint needs
}

void CampaignsScreen::mouseMoveEvent(QMouseEvent* event) {
    // Over the screen itself the hint goes away, except for the squadron's caption in the background
    // view. A button passes its mouse moves on to here too: over a button its own hint stands.
    const bool overButton = qobject_cast<QPushButton*>(childAt(event->position().toPoint())) != nullptr;
    if (!overButton && ui_->Command17->text() != "Restore") ui_->Label4->hide();
    QWidget::mouseMoveEvent(event);
}

void CampaignsScreen::closeEvent(QCloseEvent* event) {
    // Only the "Main Menu" buttons lead back; closing the screen any other way ends the program,
    // once the player has let go of any unsaved writing.
    if (!leavingToMenu_) {
        if (!mayLeaveWriting()) {
            event->ignore();
            return;
        }
        shell::EndProgram();
    }
    event->accept();
}

bool CampaignsScreen::mayLeaveWriting() {
    return (!journal_ || journal_->mayClose()) && (!note_ || note_->mayClose());
}

void CampaignsScreen::reserveHintLines() {
    QLabel* line = ui_->Label4;
    line->ensurePolished();
    // The room of the longest hint at the line's width, as the label wraps it (with its padding).
    // The line spans the screen inside its margins; hidden, it is told no width of its own.
    const QMargins margins = ui_->mainLayout->contentsMargins();
    const int width = std::max(1, this->width() - margins.left() - margins.right() - 2 * 4 - 2);
    int height = 0;
    for (const char* hint : {hintMissionDebrief, hintNextEvent, hintUpdateData, hintRequestLeave})
        height = std::max(height, line->fontMetrics()
                                      .boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap,
                                                    QString::fromLatin1(hint))
                                      .height());
    // Empty, the label still asks for a line's spacing, which is more than a line's height in a font
    // with a leading of its own (as fonts measured on Windows have).
    height = std::max(height, line->fontMetrics().lineSpacing());
    const int needed = height + 2 * 4 + 2;
    if (line->minimumHeight() != needed) line->setMinimumHeight(needed);
}

bool CampaignsScreen::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the campaign list opens the selected campaign, as "Open" does.
    if (watched == ui_->List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCampaign();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseMove && !qobject_cast<QPushButton*>(watched)) {
        if (ui_->Command17->text() != "Restore") ui_->Label4->hide();
        return false;
    }
    // The hint follows the pointer: entering a button or moving over it.
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const char* hint = nullptr;
        if (watched == ui_->Command10) hint = hintMissionDebrief;
        else if (watched == ui_->Command12) hint = hintNextEvent;
        else if (watched == ui_->Command13) hint = hintUpdateData;
        else if (watched == ui_->Command14) hint = hintRequestLeave;
        if (hint) {
            ui_->Label4->setText(QString::fromLatin1(hint));
            ui_->Label4->show();
        } else if (watched == ui_->Command17 && ui_->Command17->text() == "Restore") {
            ui_->Label4->setVisible(!ui_->Label4->text().isEmpty());
        } else {
            ui_->Label4->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The patch lists keep their narrow column while hidden in the list face, so that the campaign list
// keeps its width when an entry is chosen; in the campaign face the column gives its room away.
void CampaignsScreen::reservePatchColumn(bool reserve) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label5, ui_->Label6, ui_->List5, ui_->List6}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(reserve);
        w->setSizePolicy(policy);
    }
    // The record lists take the room the campaign list leaves. (An empty column with a stretch would
    // still take its share.)
    ui_->body->setStretch(ui_->body->indexOf(ui_->patchColumn), reserve ? 1 : 0);
    ui_->body->setStretch(ui_->body->indexOf(ui_->recordColumn), reserve ? 0 : 1);
}

// The patch lists are left as they are: the refilled list decides them.
void CampaignsScreen::showListFace() {
    reservePatchColumn(true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Command7, ui_->Command16, ui_->Command11, ui_->Command23,
                                                      ui_->Command19, ui_->List1})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->Command5, ui_->Command17, ui_->Command10, ui_->Command12, ui_->Command13, ui_->Command14,
             ui_->Command15, ui_->Command3, ui_->Command4, ui_->Command22, ui_->Command9, ui_->Picture1, ui_->Label3,
             ui_->List3, ui_->List4, ui_->Label4})
        w->hide();
    // A caption of the background view would keep its room in the hidden hint line.
    ui_->Label4->clear();
    hideWriting();
    ui_->List1->setEnabled(true);
    ui_->List1->setFocus();
}

void CampaignsScreen::showJournalFace() {
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui_->List3, ui_->List4, ui_->Picture1, ui_->Label3, ui_->Command17, ui_->Command12, ui_->Command13,
             ui_->Command14, ui_->Command15, ui_->Command3, ui_->Command4, ui_->Command22, ui_->Command5, ui_->Command9,
             ui_->Command19})
        w->hide();
    if (note_) note_->hide();
    // Alone in its row of the button grid it would stretch across the screen.
    ui_->Command10->setMaximumWidth(ui_->Command10->sizeHint().width() * 2);
    ui_->Command10->show();
    journal().open();
}

// The journal and the victory note take the place of the record lists while they are open. Each
// is made when first opened: most visits to the screen open neither.
JournalFace& CampaignsScreen::journal() {
    if (!journal_) {
        journal_ = new JournalFace(app_, sound_, this);
        journal_->hide();
        ui_->mainLayout->insertWidget(ui_->mainLayout->indexOf(ui_->body) + 1, journal_, 1);
        connect(journal_, &JournalFace::closed, this, &CampaignsScreen::closeJournal);
    }
    return *journal_;
}

VictoryNote& CampaignsScreen::note() {
    if (!note_) {
        note_ = new VictoryNote(app_, this);
        note_->hide();
        // Below the journal, where there is one.
        ui_->mainLayout->insertWidget(ui_->mainLayout->indexOf(ui_->body) + (journal_ ? 2 : 1), note_);
    }
    return *note_;
}

void CampaignsScreen::hideWriting() {
    if (journal_) journal_->hide();
    if (note_) note_->hide();
}

void CampaignsScreen::openJournal() {
    if (!note_ || note_->mayClose()) showJournalFace();
}

void CampaignsScreen::closeJournal() {
    ui_->Command10->setMaximumWidth(QWIDGETSIZE_MAX);
    ui_->Label3->show();
    ui_->Command17->show();
    showCampaignFace();
}

void CampaignsScreen::openDebrief() {
    app_.DetailSwitch = 1;
    emit debriefRequested(app_.CampaignSummary.RegionText);
}

void CampaignsScreen::openVictoryNote(QListWidgetItem* item) {
    note().open(ui_->List3->row(item) + 1, item->text());
}

void CampaignsScreen::showCampaignFace() {
    reservePatchColumn(false);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Command7, ui_->Command16, ui_->Command11, ui_->Command23,
                                                      ui_->Command19, ui_->List1, ui_->Label5, ui_->Label6, ui_->List5,
                                                      ui_->List6, ui_->Label4})
        w->hide();
    ui_->Label4->clear(); // see showListFace
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Command10, ui_->Command12, ui_->Command13, ui_->Command14,
                                                      ui_->Command15, ui_->Command3, ui_->Command4, ui_->Command22,
                                                      ui_->Command17, ui_->Command5, ui_->Command9, ui_->Label3})
        w->show();
    ui_->Command3->setText(QStringLiteral("List Campaigns"));
    ui_->Command17->setText(QStringLiteral("View Background"));
    showSummary();
}

void CampaignsScreen::showSummary() {
    const CampaignValues& c = app_.CampaignSummary;
    ui_->Label1->setText(FromCp1252(app_.SummaryCaption));
    ui_->List3->clear();
    for (const std::string& line : c.VictoryLines) ui_->List3->addItem(FromCp1252(line));
    ui_->List4->clear();
    for (const std::string& line : c.MedalLines) ui_->List4->addItem(FromCp1252(line));
    // Both lists keep their places, empty when there is nothing to list.
    ui_->List3->show();
    ui_->List4->show();

    ui_->Picture1->hide();
    ui_->Picture1->clear();
    if (files::Length(c.PhotoFile).value_or(0) > 0) {
        QPixmap photo;
        if (photo.load(shell::FromPath(files::Resolve(c.PhotoFile)))) {
            const QPixmap shown =
                photo.scaled(ui_->Picture1->maximumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            ui_->Picture1->setPixmap(shown);
            ui_->Picture1->setMinimumSize(shown.size()); // the whole photo, also in a small window
            ui_->Picture1->show();
        }
    }
    setBackground(app_.squadrons.BackgroundPicture);
}

void CampaignsScreen::showBackgroundFace() {
    // The screen's own buttons go; the journal and the note go whole, so that they come back whole.
    for (QWidget* w : findChildren<QPushButton*>())
        if (w != ui_->Command17 && (!journal_ || !journal_->isAncestorOf(w)) && (!note_ || !note_->isAncestorOf(w))) w->hide();
    hideWriting();
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label3, ui_->Picture1, ui_->List3, ui_->List4}) w->hide();
    const std::string caption = SquadronCaptionFile(app_.CampaignSummary.SquadronNumber);
    ui_->Label4->clear();
    ui_->Label4->hide();
    if (files::Probe(caption) > 0) {
        if (const auto text = files::ReadAll(caption)) {
            QString shown = FromCp1252(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
            shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            ui_->Label4->setText(shown.trimmed());
            ui_->Label4->show();
        }
    }
    ui_->Command17->setText(QStringLiteral("Restore"));
}

int CampaignsScreen::selectedSlot() const {
    for (int i = 0; i < ui_->List1->count(); ++i)
        if (ui_->List1->item(i)->isSelected()) return i;
    return NoCampaign;
}

void CampaignsScreen::setBackground(const std::string& programPath) {
    // Unpacked by the program's own reader where it can: Qt's would first load every image plugin
    // to ask whether it knows the file, and keep them loaded.
    QPixmap picture;
    if (!programPath.empty()) picture = QPixmap::fromImage(shell::ReadPicture(programPath));
    if (!picture.isNull() || background_.isNull()) background_ = picture;
    update();
}

void CampaignsScreen::hidePatchLists() {
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label5, ui_->Label6, ui_->List5, ui_->List6}) w->hide();
}

void CampaignsScreen::showPatchLists() {
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label5, ui_->Label6, ui_->List5, ui_->List6}) w->show();
    ui_->List5->clear();
    ui_->List6->clear();
    app_.CurrentSlot = selectedSlot();
    if (app_.CurrentSlot == NoCampaign) return;
    // Patch names are folder names: shown as the system writes them.
    for (const std::string& p : patches::PatchList(patches::CampaignPatchListFile(app_.CurrentSlot)))
        ui_->List5->addItem(shell::FromFileName(p));
    for (const std::string& p : patches::PatchList(patches::PatchesInUseFile))
        ui_->List6->addItem(shell::FromFileName(p));
}

bool CampaignsScreen::openSelected(bool recordPatches) {
    app_.DetailSwitch = 1;
    app_.CurrentSlot = selectedSlot();
    if (app_.CurrentSlot == NoCampaign) {
        app_.ui().Message("Please select a campaign to open.");
        return false;
    }
    {
        BusyScope busy(app_.ui());
        SetCampaignFileNames(app_);
        RefreshCampaignSummary(app_);
        if (recordPatches && !patches::RecordPatchList(app_.CurrentSlot))
            app_.ui().Message("The patches in use could not be stored with this campaign (" +
                              files::NativePath(patches::CampaignPatchListFile(app_.CurrentSlot)) + ").");
    }
    showCampaignFace();
    return true;
}

void CampaignsScreen::openCampaign() { openSelected(false); }

void CampaignsScreen::openCampaignRecordingPatches() { openSelected(true); }

void CampaignsScreen::duplicateCampaign() {
    const int slot = selectedSlot();
    app_.CurrentSlot = slot;
    if (slot == NoCampaign) {
        app_.ui().Message("Please select a campaign to duplicate");
        return;
    }
    const auto target = FirstFreeSlot();
    if (!target) {
        app_.ui().Message("All 100 campaign slots are in use, so the campaign cannot be duplicated. Delete a "
                          "campaign you no longer need first.");
        return;
    }
    files::Result outcome;
    {
        BusyScope busy(app_.ui());
        outcome = DuplicateCampaign(app_, slot, *target);
    }
    if (!outcome.ok()) app_.ui().Message(outcome.message());
    listCampaigns();
    if (!outcome.ok() || *target >= ui_->List1->count()) return;
    // The copy is chosen, not the campaign played last, so that what follows acts on the copy.
    ui_->List1->setCurrentRow(*target);
    ui_->List1->scrollToItem(ui_->List1->item(*target));
    ui_->Label1->setText(QStringLiteral("Duplicated as campaign %1.").arg(*target + 1, 2, 10, QLatin1Char('0')));
}

void CampaignsScreen::deleteCampaign() {
    const int slot = selectedSlot();
    app_.CurrentSlot = slot;
    if (slot == NoCampaign) {
        app_.ui().Message("No campaign selected");
        return;
    }
    if (!app_.ui().AskDestructive("delete selected campaign (including backups and journal)?", "Delete Campaign",
                                  shell::ToCp1252(ui_->List1->item(slot)->text())))
        return;
    files::Result outcome;
    {
        BusyScope busy(app_.ui());
        outcome = slot == ui_->List1->count() - 1 ? DeleteLastCampaign(app_, slot) : DeleteCampaignClosingGap(app_, slot);
    }
    if (!outcome.message().empty()) app_.ui().Message(outcome.message());
    listCampaigns();
}

void CampaignsScreen::updateData() {
    app_.DetailSwitch = 1;
    {
        BusyScope busy(app_.ui());
        RefreshCampaignSummary(app_);
    }
    app_.DetailSwitch = 0;
    showCampaignFace();
}

void CampaignsScreen::modifyCampaign() {
    auto* modify = new ModifyCampaignScreen(app_, this);
    modify->setAttribute(Qt::WA_DeleteOnClose);
    modify->setSummaryCaption(ui_->Label1->text());
    shell::ShowInPlaceOf(modify, this);
    hide();
}

void CampaignsScreen::returnFromModify(const QString& caption, const QWidget* modify) {
    showCampaignFace();
    ui_->Label1->setText(caption);
    shell::ShowInPlaceOf(this, modify);
}

void CampaignsScreen::nextEvent() {
    NextEvent(app_);
    showCampaignFace();
}

void CampaignsScreen::requestLeave() {
    RequestLeave(app_);
    showCampaignFace();
}

void CampaignsScreen::toggleBackground() {
    if (ui_->Command17->text() == "Restore")
        showCampaignFace();
    else if (!note_ || note_->mayClose())
        showBackgroundFace();
}

void CampaignsScreen::backToList() {
    if (!mayLeaveWriting()) return;
    app_.DetailSwitch = 0;
    listCampaigns();
}

void CampaignsScreen::backToMainMenu() {
    if (!mayLeaveWriting()) return;
    app_.DetailSwitch = 0;
    app_.ReturningToMenu = 1;
    emit mainMenuRequested();
    leavingToMenu_ = true;
    close();
}

void CampaignsScreen::openHistory() {
    CampaignHistoryWindow history(app_, app_.CurrentSlot, this);
    history.exec();
    // A Restore changed the campaign: the screen shows what it holds now.
    if (history.restored()) showCampaignFace();
}

void CampaignsScreen::openDeleted() {
    DeletedCampaignsWindow deleted(app_, this);
    deleted.exec();
    if (deleted.undeleted()) listCampaigns();
}

void CampaignsScreen::showHelp() { shell::HelpWindow::ShowText(this, helpText()); }

} // namespace vv::campaigns
