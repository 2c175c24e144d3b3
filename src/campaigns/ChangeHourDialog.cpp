#include "campaigns/ChangeHourDialog.h"

#include "ui_ChangeHourDialog.h"

#include <QEvent>
#include <QIntValidator>
#include <QLineEdit>

#include "campaigns/CampaignEdits.h"
#include "model/AppState.h"

namespace vv::campaigns {

ChangeHourDialog::ChangeHourDialog(AppState& app, QWidget* parent)
    : QDialog(parent), app_(app), ui_(std::make_unique<Ui::ChangeHourDialog>()) {
    ui_->setupUi(this);
    for (int hour = 0; hour <= 23; ++hour) ui_->Combo1->addItem(QString::number(hour));
    for (QComboBox* combo : {ui_->Combo1, ui_->Combo2}) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);
    }
    ui_->Combo1->setCurrentIndex(-1);
    ui_->Combo1->setEditText(QString());
    ui_->Combo1->lineEdit()->setPlaceholderText(tr("choose"));
    for (QComboBox* combo : {ui_->Combo1, ui_->Combo2}) {
        combo->setMinimumContentsLength(7);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    ui_->Combo2->setEditText(QStringLiteral("00"));
    ui_->Combo2->setToolTip(tr("Missions always start on the hour."));

    // An hour may be typed as well as chosen, as a whole number of the list; the minutes are not
    // the user's to choose: their box empties as soon as it is typed into.
    ui_->Combo1->setValidator(new QIntValidator(0, 23, ui_->Combo1));
    connect(ui_->Combo2->lineEdit(), &QLineEdit::textEdited, this,
            [this] { ui_->Combo2->setEditText(QString()); });
    ui_->Combo2->installEventFilter(this);
    ui_->Combo2->lineEdit()->installEventFilter(this);

    connect(ui_->Command1, &QPushButton::clicked, this, &ChangeHourDialog::acceptHour);
    connect(ui_->Command2, &QPushButton::clicked, this, &QDialog::reject);
    ui_->Combo1->setFocus();
}

ChangeHourDialog::~ChangeHourDialog() = default;

bool ChangeHourDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) ui_->Combo2->setEditText(QString());
    return QDialog::eventFilter(watched, event);
}

void ChangeHourDialog::acceptHour() {
    // What the box shows is the hour, chosen or typed ("7" and "07" alike); anything else is none.
    std::optional<int> hour;
    bool number = false;
    const int typed = ui_->Combo1->currentText().trimmed().toInt(&number);
    if (number && typed >= 0 && typed <= 23) hour = typed;
    if (AcceptChangeHour(app_, hour)) accept();
}

} // namespace vv::campaigns
