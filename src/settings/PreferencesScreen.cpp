/*
 * Shows the simulator's settings and the program's own switches in one window and saves them
 * together. Open loads a PreferencesForm, fill puts it into the widgets, and form() reads the
 * widgets back into a new one. savePreferences checks that form before saving it, and closes the
 * window only when the save succeeds. For the gunnery values the sliders are not enough: a slider
 * always stands somewhere, so set_ records whether its value counts or the simulator's default
 * applies. Sliders, value labels, set_ and GunnerySettings share one index and must stay in step.
 */
#include "settings/PreferencesScreen.h"

#include "ui_PreferencesScreen.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalBlocker>

#include "model/AppState.h"
#include "shell/HelpWindow.h"
#include "shell/Picture.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::settings {
namespace {

using shell::FromCp1252;
using shell::ToCp1252;

// The index must be one of GunnerySettings; for a setting named "Base" at 10 the text is "Base =
// 10".
QString valueText(int index, int value) {
    return QString::fromLatin1(GunnerySettings[static_cast<std::size_t>(index)].Name) + " = " +
           QString::number(value);
}

// Each comma ends a paragraph handed to HelpWindow::Paragraphs. Neighbouring strings without a
// comma join into one, so a lost comma would run two paragraphs together.
const char* const screenHelp[] = {
    "This lets you change various parameters used by both the Skyreach II and Rezudede Vovevir programs. "
    "Click on the '?' buttons in each of the sections for more information.",
};

const char* const gunneryHelp[] = {
    "Gunnery (sk2sim.ini)",
    "The file sk2sim.ini in the simulator's folder holds parameters of the simulator itself. The settings "
    "here change how well the gunners on the ground and in the rear seats of two-seaters shoot.",
    "Base sets the initial aim: how close to the target a gunner's first bursts go. Convergence sets how "
    "quickly he corrects his aim onto you. Noise sets his accuracy: the spread of his fire around the "
    "point he aims at.",
    "A value label shows the name alone while the simulator's own default applies, and the name with "
    "its value once a value is set. The Default buttons take the settings out of the file again, so that "
    "the simulator uses its own defaults.",
    "Mass Factor sets the strength of your own bullets: higher values make each hit do more damage.",
    "Rudder is Third Axis is for players who fly with rudder pedals: the rudder is then read from the "
    "third axis of the controller.",
    "SK Easter Egg turns on a surprise. To see it, fly a Fly Now mission with unlimited ammunition and "
    "fire rockets and drop bombs.",
};

const char* const campaignHelp[] = {
    "Total mission number (campaign.ini)",
    "The mission number sets how many missions a campaign holds, and so how often missions are flown "
    "as the campaign goes on. 250 is the largest number allowed.",
    "Whatever the number, the simulator gives at least one mission a week and at most two a day. Time "
    "spent in hospital or in captivity reduces the missions that are left to fly.",
};

const char* const switchesHelp[] = {
    "Rezudede Vovevir (cmprefs.txt)",
    "Next Event: these switches set what the Next Event button of the Campaigns screen does.",
    "Step Time: Next Event also moves the campaign date on by a number of days between the minimum and "
    "the maximum, fewer when the air war was intense. The step comes after the simulator's own advance "
    "of the date, so a minimum of 0 may be the right choice. The step never goes past the squadron's "
    "next move between regions.",
    "Award Decorations: Next Event checks the pilot's record and awards the medals his victories have "
    "earned. Its Parameters button is not available.",
    "Award Promotions: not yet available.",
    "Copy Files Based on Date: the files in the date folders of this program's folder are copied into "
    "the simulator's shell patch folder as the campaign date reaches them.",
    "No Aircraft Map Icon: the aircraft icon on the in-flight map is replaced by a blank icon (the file "
    "blank.pba of this program's folder).",
    "'+' As Aircraft Map Icon: the aircraft icon on the in-flight map is replaced by a white cross (the "
    "file cross.pba of this program's folder).",
    "Crosshairs Visible: the simple gun sight sk2sight.inf of this program's folder is copied into the "
    "simulator's data folder, replacing any sight there. To fly with a sight of your own, put it into "
    "this program's folder under the name sk2sight.inf; the simulator's SK2sight.txt explains the "
    "format.",
};

} // namespace

// Builds and connects the widgets but loads nothing: the stored settings arrive with fill, which
// must run before form() can stand for them.
PreferencesScreen::PreferencesScreen(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::PreferencesScreen>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    setModal(false);

    // The position in this list is the setting's index, not the number in the widget's name. The
    // labels below follow the same order, so a change to one list needs the same change in the
    // other, or a slider would update another setting's label.
    sliders_ = {ui_->HScroll7, ui_->HScroll1, ui_->HScroll3, ui_->HScroll2,
                ui_->HScroll5, ui_->HScroll4, ui_->HScroll6};
    valueLabels_ = {ui_->Label7, ui_->Label1, ui_->Label3, ui_->Label2,
                    ui_->Label5, ui_->Label4, ui_->Label6};
    // The value labels are as wide as their longest text, so that the sliders stay put as values change.
    const QFontMetrics metrics(ui_->Label7->font());
    for (int k = 0; k < GunneryCount; ++k) {
        const GunnerySetting& g = GunnerySettings[static_cast<std::size_t>(k)];
        QScrollBar* slider = sliders_[static_cast<std::size_t>(k)];
        {
            const QSignalBlocker quiet(slider);
            // The range comes before the value, because a scroll bar pulls its value into the
            // range it has at that moment.
            slider->setRange(g.Min, g.Max);
            slider->setSingleStep(1);
            slider->setPageStep(10);
            slider->setValue(g.Default);
        }
        // Right and Page Up raise the value, as the thumb moves (a scroll bar turns its keys round).
        slider->setInvertedControls(false);
        // A scroll bar takes no keyboard focus by itself; this lets Tab and a click give it the
        // focus that its keys need.
        slider->setFocusPolicy(Qt::StrongFocus);
        QLabel* label = valueLabels_[static_cast<std::size_t>(k)];
        // Label7's font measures for all the labels, and one average character is added as slack.
        label->setMinimumWidth(metrics.horizontalAdvance(valueText(k, g.Max)) + metrics.averageCharWidth());
        // Connected only after the slider has its range and default, so that placing it does not
        // mark the setting as set. The index is captured by value, since k is gone when the signal
        // comes.
        connect(slider, &QScrollBar::valueChanged, this, [this, k] { gunneryMoved(k); });
    }

    connect(ui_->Command1, &QPushButton::clicked, this, &PreferencesScreen::resetGroundGunners);
    connect(ui_->Command2, &QPushButton::clicked, this, &PreferencesScreen::resetTailGunners);
    connect(ui_->Command3, &QPushButton::clicked, this, &PreferencesScreen::resetBullets);
    // The clicked signal comes from the user's action and not from setChecked. So fill can tick
    // boxes without running these handlers, and the two map icon handlers can untick each other's
    // box without calling one another.
    connect(ui_->Check1, &QCheckBox::clicked, this, &PreferencesScreen::stepTimeClicked);
    connect(ui_->Check2, &QCheckBox::clicked, this, &PreferencesScreen::noMapIconClicked);
    connect(ui_->Check4, &QCheckBox::clicked, this, &PreferencesScreen::crossMapIconClicked);
    connect(ui_->Command5, &QPushButton::clicked, this, &PreferencesScreen::savePreferences);
    // Cancels: the window closes without form() being read, so the edits are dropped.
    connect(ui_->Command4, &QPushButton::clicked, this, &PreferencesScreen::close);
    connect(ui_->Command6, &QPushButton::clicked, this, &PreferencesScreen::showHelp);
    connect(ui_->Command10, &QPushButton::clicked, this, &PreferencesScreen::showGunneryHelp);
    connect(ui_->Command8, &QPushButton::clicked, this, &PreferencesScreen::showCampaignHelp);
    connect(ui_->Command9, &QPushButton::clicked, this, &PreferencesScreen::showSwitchesHelp);

    // Matches an unticked Check1 until fill calls stepTimeClicked with the stored state.
    ui_->Text1->setEnabled(false);
    ui_->Text3->setEnabled(false);
}

PreferencesScreen::~PreferencesScreen() = default;

// The returned screen deletes itself when closed, so the caller must not use the pointer after
// that. The menu may be null: no display is then passed on and nothing is hidden.
PreferencesScreen* PreferencesScreen::Open(AppState& app, QWidget* menu) {
    auto* screen = new PreferencesScreen(app);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->fill(LoadPreferencesForm(app));
    const QScreen* display = menu ? menu->screen() : nullptr;
    // On a narrow screen the program's settings go under the simulator's, which then scroll up and
    // down rather than being cut at the side.
    if (!shell::FitsAcross(screen, display)) screen->ui_->columns->setDirection(QBoxLayout::TopToBottom);
    // Follows the choice of direction, because stacking the columns changes the size that has to
    // fit.
    shell::FitToScreen(screen, display, screen->ui_->settingsArea);
    screen->show();
    // Hidden only after this screen is shown, so that a window is in sight throughout.
    if (menu) menu->hide();
    return screen;
}

// A switch is ticked only for exactly 1; any other number shows as unticked, and form() then gives
// it back as 0.
void PreferencesScreen::fill(const PreferencesForm& form) {
    const Preferences& p = form.Switches;
    ui_->Check6->setChecked(p.awardDecorations == 1);
    ui_->Check5->setChecked(p.awardPromotions == 1);
    ui_->Check2->setChecked(p.mapIconInvisible == 1);
    ui_->Check4->setChecked(p.mapIconCross == 1);
    ui_->Check3->setChecked(p.crosshairsVisible == 1);
    ui_->Check1->setChecked(p.StepTime == 1);
    ui_->Check7->setChecked(p.dateChecks == 1);
    ui_->Text1->setText(FromCp1252(p.MinStep));
    ui_->Text3->setText(FromCp1252(p.MaxStep));
    // setChecked sends no clicked signal, so the two step boxes have to be brought into line with
    // Check1 by hand.
    stepTimeClicked();

    const SimulatorSettings& s = form.Simulator;
    // Not shown or changed here: form() hands it back beside the edited values.
    opened_ = form.Opened;
    for (int k = 0; k < GunneryCount; ++k) {
        const auto i = static_cast<std::size_t>(k);
        // Moved silently, because a stored value is not a move by the user: set_ must come from
        // whether the form has a value. With the signal blocked, gunneryMoved does not run, so the
        // label is refreshed by the showGunnery call below.
        const QSignalBlocker quiet(sliders_[i]);
        // A setting without a value puts the slider at its default. A value outside Min to Max is
        // pulled to the nearer end by the slider, and form() then returns that end.
        sliders_[i]->setValue(s.Gunnery[i].value_or(GunnerySettings[i].Default));
        set_[i] = s.Gunnery[i].has_value();
        showGunnery(k);
    }
    ui_->Check8->setChecked(s.RudderIsThirdAxis);
    ui_->Check9->setChecked(s.Bunny);
    ui_->Text2->setText(FromCp1252(s.Missions));
}

// Reads the widgets without checking them; the texts go in as typed, and savePreferences has the
// result checked.
PreferencesForm PreferencesScreen::form() const {
    PreferencesForm form;
    Preferences& p = form.Switches;
    p.awardDecorations = ui_->Check6->isChecked() ? 1 : 0;
    p.awardPromotions = ui_->Check5->isChecked() ? 1 : 0;
    p.mapIconInvisible = ui_->Check2->isChecked() ? 1 : 0;
    p.mapIconCross = ui_->Check4->isChecked() ? 1 : 0;
    p.crosshairsVisible = ui_->Check3->isChecked() ? 1 : 0;
    p.StepTime = ui_->Check1->isChecked() ? 1 : 0;
    p.MinStep = ToCp1252(ui_->Text1->text());
    p.MaxStep = ToCp1252(ui_->Text3->text());
    p.dateChecks = ui_->Check7->isChecked() ? 1 : 0;

    SimulatorSettings& s = form.Simulator;
    // A setting that is not set keeps no value in the form, even though its slider stands at a
    // number. Copying that number would turn the simulator's default into a fixed setting.
    for (std::size_t i = 0; i < GunneryCount; ++i)
        if (set_[i]) s.Gunnery[i] = sliders_[i]->value();
    s.RudderIsThirdAxis = ui_->Check8->isChecked();
    s.Bunny = ui_->Check9->isChecked();
    s.Missions = ToCp1252(ui_->Text2->text());
    form.Opened = opened_;
    return form;
}

// Escape in a dialog calls reject; passing it to close() makes it run closeEvent as the buttons
// do. closeEvent does not call QDialog's own version, which would call reject again.
void PreferencesScreen::reject() {
    close();
}

void PreferencesScreen::closeEvent(QCloseEvent* event) {
    // OK, Cancel, Escape and the close box all lead back: the menu is hidden while this screen is up,
    // so a screen that closed without showing it would leave the program running with no window.
    emit mainMenuRequested();
    // Accepted without asking, whether or not there are unsaved edits. On a screen made by Open,
    // the window is then deleted.
    event->accept();
}

// Any move makes the value count as set, even one that ends on the default again; only the Default
// buttons undo this.
void PreferencesScreen::gunneryMoved(int index) {
    set_[static_cast<std::size_t>(index)] = true;
    showGunnery(index);
}

void PreferencesScreen::showGunnery(int index) {
    const auto i = static_cast<std::size_t>(index);
    // The name alone means that the default applies, so a slider resting at its default can show
    // either text, depending on set_.
    valueLabels_[i]->setText(set_[i] ? valueText(index, sliders_[i]->value())
                                     : QString::fromLatin1(GunnerySettings[i].Name));
}

void PreferencesScreen::resetGunnery(std::initializer_list<int> indexes) {
    for (int k : indexes) {
        const auto i = static_cast<std::size_t>(k);
        // If this changes the value, gunneryMoved runs at once and marks the setting as set, so
        // the flag must be cleared after it and not before. If the slider already stood at the
        // default no signal comes, and the label is then corrected only by the showGunnery call
        // below.
        sliders_[i]->setValue(GunnerySettings[i].Default);
        // Not set: the key leaves the file and the simulator's own default applies.
        set_[i] = false;
        showGunnery(k);
    }
}

void PreferencesScreen::resetGroundGunners() {
    resetGunnery({GroundGunnerBase, GroundGunnerConvergence, GroundGunnerNoise});
}

void PreferencesScreen::resetTailGunners() {
    resetGunnery({TailGunnerBase, TailGunnerConvergence, TailGunnerNoise});
}

void PreferencesScreen::resetBullets() {
    resetGunnery({BulletMassFactor});
}

// Only enables or disables the boxes. Their text stays and form() still reads it, so the days are
// not lost when the step is switched off.
void PreferencesScreen::stepTimeClicked() {
    const bool on = ui_->Check1->isChecked();
    ui_->Text1->setEnabled(on);
    ui_->Text3->setEnabled(on);
}

// At most one icon choice stays ticked after a click. Unticking does nothing to the other box, so
// both may be off.
void PreferencesScreen::noMapIconClicked() {
    if (ui_->Check2->isChecked()) ui_->Check4->setChecked(false);
}

void PreferencesScreen::crossMapIconClicked() {
    if (ui_->Check4->isChecked()) ui_->Check2->setChecked(false);
}

void PreferencesScreen::savePreferences() {
    // One snapshot is both checked and saved, so what is written is what passed the check.
    const PreferencesForm now = form();
    // The box to mend gets the caret, its text selected, once the message is read.
    if (const auto refusal = RefusedForm(now)) {
        app_.ui().Message(refusal->Message);
        // The refusal names the box by its object name, which setupUi gives it. If no line edit
        // has that name, or the box is disabled and cannot take the focus, the message alone is
        // shown.
        if (auto* box = findChild<QLineEdit*>(QString::fromStdString(refusal->Box));
            box && box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
        return;
    }
    // After a failed save the window stays open with the entries in place, so the user can try
    // again or cancel.
    if (SavePreferencesForm(app_, now)) close();
}

void PreferencesScreen::showHelp() {
    shell::HelpWindow::ShowText(this, shell::HelpWindow::Paragraphs(screenHelp));
}

void PreferencesScreen::showGunneryHelp() {
    shell::HelpWindow::ShowText(this, shell::HelpWindow::Paragraphs(gunneryHelp));
}

void PreferencesScreen::showCampaignHelp() {
    shell::HelpWindow::ShowText(this, shell::HelpWindow::Paragraphs(campaignHelp));
}

// Like the other help buttons, this neither reads nor changes the form, so unsaved edits stay as
// they are.
void PreferencesScreen::showSwitchesHelp() {
    shell::HelpWindow::ShowText(this, shell::HelpWindow::Paragraphs(switchesHelp));
}

} // namespace vv::settings
