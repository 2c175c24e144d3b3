#include "campaigns/JournalFace.h"

#include "ui_JournalFace.h"
#include "ui_VictoryNote.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPixmap>
#include <QShortcut>

#include <functional>
#include <initializer_list>

#include "campaigns/Journal.h"
#include "model/AppState.h"
#include "model/CampaignHistory.h"
#include "model/Files.h"
#include "shell/Picture.h"
#include "shell/SoundPlayer.h"
#include "shell/Text.h"

namespace vv::campaigns {
namespace {

// The text box holds "\n"; the files hold CR LF.
QString fromFile(const std::string& bytes) {
    QString text = shell::FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

std::string toFile(const QString& text) {
    QString copy = text;
    copy.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return shell::ToCp1252(copy);
}

// Ctrl+S saves what the writer at `owner` holds while the focus is inside it.
void saveOnCtrlS(QWidget* owner, const std::function<void()>& save) {
    auto* shortcut = new QShortcut(QKeySequence::Save, owner);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, save);
}

bool askCloseWithoutSaving(AppState& app, const std::string& title) {
    return app.ui().AskDestructive("Close without saving?", title);
}

// The journal's decoration: a pilot's wings over an open book.
QPixmap journalPicture() {
    QPixmap pixmap(96, 96);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(92, 64, 40), 2));
    p.setBrush(QColor(240, 230, 200));
    p.drawRect(14, 40, 34, 44);
    p.drawRect(48, 40, 34, 44);
    p.setPen(QPen(QColor(150, 130, 100), 1));
    for (int y = 50; y < 80; y += 6) {
        p.drawLine(18, y, 44, y);
        p.drawLine(52, y, 78, y);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 140, 60));
    QPolygonF wing;
    wing << QPointF(48, 26) << QPointF(10, 14) << QPointF(18, 22) << QPointF(8, 24) << QPointF(20, 30)
         << QPointF(48, 32);
    p.drawPolygon(wing);
    QPolygonF other;
    for (const QPointF& pt : wing) other << QPointF(96 - pt.x(), pt.y());
    p.drawPolygon(other);
    p.setBrush(QColor(120, 30, 40));
    p.drawEllipse(QPointF(48, 28), 6, 6);
    return pixmap;
}

} // namespace

JournalFace::JournalFace(AppState& app, shell::SoundPlayer& sound, QWidget* parent)
    : QWidget(parent), app_(app), sound_(sound), ui_(std::make_unique<Ui::JournalFace>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    QFont title = ui_->Label2->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    ui_->Label2->setFont(title);
    ui_->Label2->setStyleSheet("QLabel { background-color: rgba(250, 244, 226, 225); padding: 2px 6px; }");
    ui_->Check1->setStyleSheet("QCheckBox { background-color: rgba(250, 244, 226, 225); padding: 2px 4px; }");
    ui_->Image3->setPixmap(journalPicture());
    ui_->Text1->installEventFilter(this);
    // Any change of the text is unsaved, whatever made it (a key, a paste from the menu, an undo);
    // moving the cursor or copying is none.
    connect(ui_->Text1, &QPlainTextEdit::textChanged, this, [this] { journalSaved_ = 0; });
    connect(ui_->Command6, &QPushButton::clicked, this, &JournalFace::saveJournal);
    connect(ui_->Command2, &QPushButton::clicked, this, &JournalFace::appendReport);
    connect(ui_->Command1, &QPushButton::clicked, this, &JournalFace::closeJournal);
    saveOnCtrlS(this, [this] { saveJournal(); });
}

JournalFace::~JournalFace() = default;

void JournalFace::open() {
    app_.DetailSwitch = 1;
    ui_->Text1->setPlainText(fromFile(ReadTextFile(app_.files.JournalFile)));
    journalSaved_ = 1; // after the text is in: putting it there is no change of the player's
    ui_->Text1->moveCursor(QTextCursor::End); // the next entry goes at the end
    sound_.Prepare(); // every key plays a sound: the first one should not wait for the sound system
    // Its own controls, whatever face hid them before.
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Label2, ui_->Text1, ui_->Image3, ui_->Check1, ui_->Command6,
                                                      ui_->Command2, ui_->Command1})
        w->show();
    show();
    ui_->Text1->setFocus();
}

namespace {

// A key that types a character into the text or deletes one: not a key that moves the cursor,
// selects, copies or only holds a modifier.
bool typesOrDeletes(const QKeyEvent* key, bool tabTypes) {
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
        return tabTypes && key->modifiers() == Qt::NoModifier;
    default:
        break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

} // namespace

bool JournalFace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->Text1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // What the key changes marks the journal unsaved (textChanged); only typing sounds.
        if (ui_->Check1->isChecked() && typesOrDeletes(key, !ui_->Text1->tabChangesFocus())) {
            // The player starts and returns at once, so typing never waits for a sound.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                sound_.Play("ring1.wav");
            else if (key->key() == Qt::Key_Space)
                sound_.Play("space.wav");
            else
                sound_.Play("type2.wav");
        }
    }
    return QWidget::eventFilter(watched, event);
}

void JournalFace::saveJournal() {
    const std::string& file = app_.files.JournalFile;
    if (!KeepRestorePoint(app_, "Save Journal")) return;
    if (!SaveTextFile(file, toFile(ui_->Text1->toPlainText()))) {
        app_.ui().Message("The journal could not be saved to " + files::NativePath(file) + ".");
        return;
    }
    journalSaved_ = 1;
    app_.ui().Message("Saved to " + files::NativePath(file));
}

bool JournalFace::mayClose() {
    if (isHidden() || journalSaved_ != 0) return true;
    if (askCloseWithoutSaving(app_, "Close Journal Entry")) return true;
    ui_->Text1->setFocus();
    return false;
}

void JournalFace::closeJournal() {
    if (!mayClose()) return;
    hide();
    emit closed();
}

void JournalFace::appendReport() {
    journalSaved_ = 0;
    if (const auto report = CombatReport(app_)) {
        QString text;
        for (const std::string& line : *report) text += shell::FromCp1252(line) + "\n";
        ui_->Text1->setPlainText(ui_->Text1->toPlainText() + text);
        ui_->Text1->moveCursor(QTextCursor::End);
    }
    ui_->Text1->setFocus(); // the player goes on writing, below the report where there is one
}

VictoryNote::VictoryNote(AppState& app, QWidget* parent)
    : QGroupBox(parent), app_(app), ui_(std::make_unique<Ui::VictoryNote>()) {
    shell::PrepareGroupBoxFrames();
    ui_->setupUi(this);
    setStyleSheet("QGroupBox#Frame1 { background-color: rgba(250, 244, 226, 235); }");
    connect(ui_->Command20, &QPushButton::clicked, this, &VictoryNote::saveNote);
    connect(ui_->Command21, &QPushButton::clicked, this, &VictoryNote::closeNote);
    connect(ui_->Text2, &QPlainTextEdit::textChanged, this, [this] { saved_ = false; });
    saveOnCtrlS(this, [this] { saveNote(); });
}

VictoryNote::~VictoryNote() = default;

bool VictoryNote::open(int n, const QString& entry) {
    if (n != number_ && !mayClose()) return false;
    if (isHidden() || n != number_) {
        number_ = n;
        ui_->Text2->setPlainText(fromFile(ReadTextFile(VictoryNoteFile(app_, n))));
        saved_ = true;
    }
    setTitle(QStringLiteral("Victory No. %1: ").arg(n) + entry);
    for (QWidget* w : std::initializer_list<QWidget*>{ui_->Text2, ui_->Command20, ui_->Command21}) w->show();
    show();
    raise();
    ui_->Text2->setFocus();
    return true;
}

bool VictoryNote::mayClose() {
    if (isHidden() || saved_) return true;
    if (askCloseWithoutSaving(app_, "Close Victory Note")) return true;
    ui_->Text2->setFocus();
    return false;
}

void VictoryNote::closeNote() {
    if (mayClose()) hide();
}

void VictoryNote::saveNote() {
    const std::string file = VictoryNoteFile(app_, number_);
    if (!SaveTextFile(file, toFile(ui_->Text2->toPlainText()))) {
        app_.ui().Message("The note could not be saved to " + files::NativePath(file) + ".");
        return;
    }
    saved_ = true;
    app_.ui().Message("Saved to " + files::NativePath(file));
}

} // namespace vv::campaigns
