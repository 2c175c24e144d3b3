#include "campaigns/EditPilotDialog.h"

#include "ui_EditPilotDialog.h"

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"
#include "model/PilotRecords.h"
#include "model/Tables.h"
#include "shell/ScreenFit.h"
#include "shell/Text.h"

namespace vv::campaigns {
namespace {

using shell::FromCp1252;

// An editable box showing `text`, with `items` as its list; the list entry is current when the text
// is one of them.
void fill(QComboBox* combo, const QStringList& items, const QString& text) {
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(static_cast<int>(items.indexOf(text)));
    combo->setEditText(text);
}

QStringList listOf(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& t : texts) list.append(FromCp1252(t));
    return list;
}

// The pilot's name without the blank the roster tables keep after it.
QString nameText(const std::string& name) {
    QString text = FromCp1252(name);
    if (text.endsWith(u' ')) text.chop(1);
    return text;
}

} // namespace

EditPilotDialog::EditPilotDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::EditPilotDialog>()) {
    ui_->setupUi(this);
    for (QComboBox* combo : {ui_->Combo1, ui_->Combo2, ui_->Combo3, ui_->Combo4}) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMinimumContentsLength(14);
    }
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // A viewer: Close (and Escape, as in any dialog) only leaves it.
    connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::reject);
    // The victory and medal lines are long: the lists open wide enough for them where the screen
    // allows, and may still be made narrower (they scroll then).
    setListWidths(36, 56);
    const QSize preferred = sizeHint();
    setListWidths(leastVictoryChars, leastMedalChars);
    resize(preferred);
}

void EditPilotDialog::setListWidths(int victoryChars, int medalChars) {
    const int chars = fontMetrics().averageCharWidth();
    ui_->List1->setMinimumWidth(chars * victoryChars);
    ui_->List2->setMinimumWidth(chars * medalChars);
    // Measured afresh, the nested grid of the lists too: a width measured before must not stay the
    // dialog's own.
    layout()->invalidate();
    layout()->activate();
}

void EditPilotDialog::fitToScreen(const QScreen* display) {
    // On a narrow screen (a large scale factor) the lists give up width before anything else, down
    // to half their least, rather than the window running off the screen.
    int medal = leastMedalChars;
    setListWidths(leastVictoryChars, medal); // measured with what it shows now
    while (medal > leastMedalChars / 2 && !shell::FitsAcross(this, display)) {
        --medal;
        setListWidths(medal * leastVictoryChars / leastMedalChars, medal);
    }
    shell::FitToScreen(this, display);
}

EditPilotDialog::~EditPilotDialog() = default;

void EditPilotDialog::showPilot(const RosterPilot& p, const RosterPilotTexts& texts) {
    ui_->Text1->setText(nameText(texts.FirstName));
    ui_->Text2->setText(nameText(texts.LastName));
    const auto rank = RankText(p.Nationality, p.RankCode);
    fill(ui_->Combo1, listOf(RankList(p.Nationality)), rank ? FromCp1252(*rank) : QString());
    QStringList countries;
    for (int n = 0; n < 4; ++n) countries.append(FromCp1252(CountryText(n)));
    fill(ui_->Combo2, countries, FromCp1252(CountryText(p.Nationality)));
    fill(ui_->Combo3, {QStringLiteral("No"), QStringLiteral("Yes")}, QString());
    fill(ui_->Combo4, {"KIA", "POW", "Maimed", "Maimed", "Imprisoned"},
         FromCp1252(EditPilotStatusText(p.StatusCode)));
    ui_->Text3->setText(FromCp1252(texts.PhotoName));
    ui_->Text4->setText(FromCp1252(texts.SecondFile));
    ui_->Text5->setText(FromCp1252(texts.ThirdFile));
    QLineEdit* attributes[] = {ui_->Text6, ui_->Text7, ui_->Text8, ui_->Text9, ui_->Text10};
    for (std::size_t i = 0; i < p.Attributes.size(); ++i)
        attributes[i]->setText(QString::number(p.Attributes[i]));
    // Both captions in one form: "Aerial Victories: 9", "Medals Awarded: 2".
    ui_->Label10->setText("Aerial Victories: " + QString::number(p.VictoryCount));
    ui_->Label9->setText("Medals Awarded: " + QString::number(p.MedalCount));
    ui_->List1->clear();
    for (const DatedEntry& e : p.Victories) ui_->List1->addItem(FromCp1252(EntryLine(e)));
    ui_->List2->clear();
    for (const DatedEntry& e : p.Medals) ui_->List2->addItem(FromCp1252(EntryLine(e)));
    ui_->List3->clear();
}

void EditPilotDialog::Open(AppState& app, QWidget* parent, int index) {
    app.ui().Message(
        "This screen has not been completed yet. The rank information is not correct and you cannot "
        "save any edits you make. Just close the window to exit the screen.");
    if (index < 0 || static_cast<std::size_t>(index) >= app.roster.Pilots.size()) return;
    RosterPilot& pilot = app.roster.Pilots[static_cast<std::size_t>(index)];
    NameRosterEntries(app, pilot);
    EditPilotDialog dialog(parent);
    dialog.showPilot(pilot, RosterTexts(app.roster, pilot));
    dialog.fitToScreen(parent ? parent->screen() : nullptr);
    dialog.exec();
}

} // namespace vv::campaigns
