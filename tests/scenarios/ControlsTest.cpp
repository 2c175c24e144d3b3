// The script runner's view of the standard widgets: what print and state show, that each action
// runs the handlers a user's action runs, and that it refuses what a user could not do.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

namespace vv::script {

// A map box: draws on an image it keeps and follows the mouse.
class MapBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QImage image READ image)
    Q_PROPERTY(QStringList marks READ marks)
public:
    // Without tracking, Qt sends moves only while a mouse button is held, and a bare pointer move
    // would never arrive.
    explicit MapBox(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }
    QImage image() const { return image_; }
    QStringList marks() const { return marks_; }
    // Tests set these two directly, while the script runner, which does not know this class, gets
    // at them through the properties above. A null image prints as "(none)".
    QImage image_;
    QStringList marks_;
    // Starts outside the box, so a move or press that never came cannot pass for one at a real
    // pixel.
    QPoint lastMove{-1, -1};
    QPoint lastPress{-1, -1};
    Qt::MouseButton lastButton = Qt::NoButton;

protected:
    void mouseMoveEvent(QMouseEvent* event) override { lastMove = event->position().toPoint(); }
    void mousePressEvent(QMouseEvent* event) override {
        lastPress = event->position().toPoint();
        lastButton = event->button();
    }
};

// A folder list: setting its path is how it is pointed somewhere.
class FolderList : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath)
public:
    using QListWidget::QListWidget;
    QString path() const { return path_; }
    // Clears before adding, so the list always shows one entry made from the newest path. That
    // entry is how a test sees that the setter ran and not just that a value was stored.
    void setPath(const QString& path) {
        path_ = path;
        clear();
        addItem(path + "\\sub");
    }

private:
    QString path_;
};

namespace {

// The form must already have a layout, as it is used unchecked. The form owns the new widget, and
// the object name is what the runner prints after the window's name.
template <typename T> T* add(QWidget* form, const char* name) {
    auto* w = new T(form);
    w->setObjectName(name);
    form->layout()->addWidget(w);
    return w;
}

// Counts the key presses that reach a widget, as a key-press handler would see them.
class KeyCounter : public QObject {
public:
    int presses = 0;
    // Returning false lets the key go on to the widget; returning true would swallow it and the
    // typed text would never appear.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) ++presses;
        return false;
    }
};

// Holds one window with a known set of controls. The tests share its names and starting values, so
// a change in build() shows up in their expected lines.
class ScriptControls : public ::testing::Test {
protected:
    // Building is a function of its own so that a test can also ask for a fresh window in its
    // middle.
    void SetUp() override { build(); }

    // A fresh window with one control of each kind.
    void build() {
        // The assignment destroys the previous window with all its controls. Every pointer of the
        // fixture is dangling from then on until it is set again below, so a new control needs its
        // line here.
        owner = std::make_unique<QWidget>();
        QWidget& form = *owner;
        form.setObjectName("FORM9");
        // Must come before the first add(), which puts each control into this layout.
        new QVBoxLayout(&form);
        button = add<QPushButton>(&form, "Command1");
        // A single ampersand marks the shortcut letter and a double one is a literal ampersand, so
        // the button prints as "Open & Read".
        button->setText("&Open && Read");
        check = add<QCheckBox>(&form, "Check1");
        check->setText("Step &Time");
        option1 = add<QRadioButton>(&form, "Option1");
        option1->setText("German");
        // Radio buttons with the same parent exclude each other, so checking the second one later
        // unchecks this one.
        option1->setChecked(true);
        option2 = add<QRadioButton>(&form, "Option2");
        option2->setText("French");
        list = add<QListWidget>(&form, "List1");
        list->addItems({"Jasta 11", "Esc. N3", "No. 56 Sqn"});
        combo = add<QComboBox>(&form, "Combo1");
        combo->addItems({"Alsace", "Verdun"});
        squadron = add<QComboBox>(&form, "Combo2");
        squadron->setEditable(true);
        squadron->setEditText("Jasta 2");
        text = add<QLineEdit>(&form, "Text1");
        text->setText("old");
        memo = add<QPlainTextEdit>(&form, "Text2");
        // The line break and the trailing spaces are there to show that print leaves both in
        // place.
        memo->setPlainText("one\ntwo  ");
        label = add<QLabel>(&form, "Label1");
        label->setText("Mass Factor = 3");
        emptyPicture = add<QLabel>(&form, "Picture1");
        picture = add<QLabel>(&form, "Image1");
        // Unequal sides show that the width is printed first. Only the size matters; the pixels
        // are never set.
        picture->setPixmap(QPixmap(3, 2));
        frame = add<QGroupBox>(&form, "Frame1");
        frame->setTitle("&Options");
        scroll = add<QScrollBar>(&form, "HScroll1");
        scroll->setOrientation(Qt::Horizontal);
        scroll->setRange(0, 1000);
        map = add<MapBox>(&form, "Picture2");
        // Leaves room for the pixels the tests point at, such as 7, 8.
        map->setMinimumSize(40, 30);
        folders = add<FolderList>(&form, "Dir1");
        hiddenButton = add<QPushButton>(&form, "Command2");
        // A child hidden explicitly stays hidden when its window is shown below.
        hiddenButton->hide();
        form.show();
        // Lets the layout and the show events take effect, so that sizes and visibility are real
        // before a test acts on them.
        QApplication::processEvents();
    }

    // Owns the window and through it every control below. The plain pointers only refer into it
    // and last until the next build().
    std::unique_ptr<QWidget> owner;
    QPushButton* button = nullptr;
    QCheckBox* check = nullptr;
    QRadioButton* option1 = nullptr;
    QRadioButton* option2 = nullptr;
    QListWidget* list = nullptr;
    QComboBox* combo = nullptr;
    QComboBox* squadron = nullptr;
    QLineEdit* text = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLabel* label = nullptr;
    QLabel* emptyPicture = nullptr;
    QLabel* picture = nullptr;
    QGroupBox* frame = nullptr;
    QScrollBar* scroll = nullptr;
    MapBox* map = nullptr;
    FolderList* folders = nullptr;
    QPushButton* hiddenButton = nullptr;
};

using Lines = std::vector<std::string>;

TEST_F(ScriptControls, PrintAndStateShowWhatTheControlsShow) {
    // Gives the list a current row, which its state line reports as selected=1. The folder list
    // without a row reports -1.
    list->setCurrentRow(1);
    // One row for each control: its expected print lines and its single state line. A hidden
    // control can still be enabled, so the two are reported separately.
    const struct {
        QWidget* control;
        Lines print;
        std::string state;
    } cases[] = {
        {button, {"FORM9.Command1: Open & Read"}, "FORM9.Command1: visible enabled"},
        {check, {"FORM9.Check1: 0"}, "FORM9.Check1: visible enabled unchecked"},
        {option1, {"FORM9.Option1: 1"}, "FORM9.Option1: visible enabled checked"},
        {list,
         {"FORM9.List1[0]: Jasta 11", "FORM9.List1[1]: Esc. N3", "FORM9.List1[2]: No. 56 Sqn"},
         "FORM9.List1: visible enabled selected=1"},
        {combo, {"FORM9.Combo1: Alsace"}, "FORM9.Combo1: visible enabled selected=0"},
        {text, {"FORM9.Text1: old"}, "FORM9.Text1: visible enabled"},
        {memo, {"FORM9.Text2: one\ntwo  "}, "FORM9.Text2: visible enabled"},
        {label, {"FORM9.Label1: Mass Factor = 3"}, "FORM9.Label1: visible enabled"},
        {emptyPicture, {"FORM9.Picture1: (none)"}, "FORM9.Picture1: visible enabled"},
        {picture, {"FORM9.Image1: 3 x 2"}, "FORM9.Image1: visible enabled"},
        {frame, {"FORM9.Frame1: Options"}, "FORM9.Frame1: visible enabled"},
        {scroll, {"FORM9.HScroll1: 0"}, "FORM9.HScroll1: visible enabled"},
        {map, {"FORM9.Picture2: (none)"}, "FORM9.Picture2: visible enabled"},
        {folders, {"FORM9.Dir1: (empty)"}, "FORM9.Dir1: visible enabled selected=-1"},
        {hiddenButton, {"FORM9.Command2: "}, "FORM9.Command2: hidden enabled"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintLines(c.control), c.print) << c.state;
        EXPECT_EQ(StateLine(c.control), c.state);
    }
    // The map printed "(none)" in the loop; with an image its size is shown instead. The width of
    // the widget plays no part.
    map->image_ = QImage(460, 460, QImage::Format_RGB32);
    EXPECT_EQ(PrintLines(map), Lines{"FORM9.Picture2: 460 x 460"});
    list->clear();
    EXPECT_EQ(PrintLines(list), Lines{"FORM9.List1: (empty)"});
    button->setEnabled(false);
    EXPECT_EQ(StateLine(button), "FORM9.Command1: visible disabled");
}

// A window that follows the pointer itself, as a screen with a hint line does.
class TrackingForm : public QWidget {
public:
    // Counts what arrives at the window itself, including events that a child ignored and Qt
    // passed on to its parent.
    int moves = 0;
    int keys = 0;

protected:
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Checks delivery by its side effects: an ignored event must travel on to the parent, an accepted
// one must stop, and a covered control must not be reached.
TEST(ScriptDelivery, EventsReachWhatARealPointerAndKeyboardReach) {
    TrackingForm form;
    form.setObjectName("FORM8");
    form.setMouseTracking(true);
    auto* layout = new QVBoxLayout(&form);
    auto* button = new QPushButton("Next Event", &form);
    button->setObjectName("Command12");
    // Makes the button take moves without a pressed mouse button, as the form does.
    button->setMouseTracking(true);
    auto* text = new QLineEdit(&form);
    text->setObjectName("Text1");
    auto* cover = new QLabel("over it", &form); // put on top of the button below
    cover->setObjectName("Label1");
    // Kept out of the layout and hidden, so it neither takes up space nor covers the button until
    // its turn.
    cover->hide();
    layout->addWidget(button);
    layout->addWidget(text);
    form.show();
    QApplication::processEvents();

    // The button ignores a move while it is not pressed: the form behind it sees it too.
    Mouse(button, 5, 5);
    // Exactly one: the move reaches the form by way of the button and is not sent to it a second
    // time.
    EXPECT_EQ(form.moves, 1);
    // Keys go to the focus widget; one it does not take (Up in a line box) reaches the form.
    Key(text, "a");
    EXPECT_EQ(text->text(), "a");
    Key(text, "Up");
    // Only Up is counted. The line box accepted the "a", so that key never got this far.
    EXPECT_EQ(form.keys, 1);
    // Home puts the cursor before the "a", so that Delete, which removes to the right, has
    // something to remove.
    Key(text, "Home");
    Key(text, "Delete");
    EXPECT_EQ(text->text(), "");

    // The button has its final place by now, so the label can copy it. Raising the label puts it
    // above its siblings, and then a pointer at the button would meet the label first.
    cover->setGeometry(button->geometry());
    cover->raise();
    cover->show();
    try {
        Click(button);
        ADD_FAILURE() << "a covered control was clicked";
    } catch (const ScriptError& e) {
        // Looks for a part of the message, leaving its remaining wording free.
        EXPECT_NE(std::string(e.what()).find("FORM8.Command12 is covered by FORM8.Label1"), std::string::npos)
            << e.what();
    }
}

// Connects counters to the signals first and then acts through the runner, so both the new value
// and the number of handler calls can be compared.
TEST_F(ScriptControls, ActionsRunTheHandlersAUserWould) {
    int clicks = 0, toggles = 0, rowChanges = 0, doubles = 0, activations = 0, scrolls = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    QObject::connect(check, &QCheckBox::toggled, [&] { ++toggles; });
    QObject::connect(list, &QListWidget::currentRowChanged, [&] { ++rowChanges; });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [&](QListWidgetItem* item) {
        ++doubles;
        EXPECT_EQ(item->text(), "Esc. N3");
    });
    // This signal comes only from a user's choice and not from setting the index in code. The
    // indexes are summed, so a single choice of item 1 gives 1.
    QObject::connect(combo, &QComboBox::activated, [&](int index) { activations += index; });
    // Keeps the last value rather than a count.
    QObject::connect(scroll, &QScrollBar::valueChanged, [&](int value) { scrolls = value; });
    KeyCounter keys;
    text->installEventFilter(&keys);

    Click(button);
    EXPECT_EQ(clicks, 1);
    // A click also moves the keyboard focus to the button, as a user's click would.
    EXPECT_TRUE(button->hasFocus());

    Click(check);
    EXPECT_EQ(PrintLines(check), Lines{"FORM9.Check1: 1"});
    Set(check, "1"); // already checked: nothing happens
    Set(check, "0");
    // The click gives one toggle, setting the value it already has gives none, and setting it to 0
    // gives the second.
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(check->isChecked());

    Click(option2);
    EXPECT_TRUE(option2->isChecked());
    EXPECT_FALSE(option1->isChecked());
    Set(option1, "1");
    EXPECT_TRUE(option1->isChecked());

    Select(list, 2);
    EXPECT_EQ(StateLine(list), "FORM9.List1: visible enabled selected=2");
    DoubleClick(list, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(list->currentRow(), 1);
    // Select moves to row 2 and the double click to row 1. The presses that make up the double
    // click add no further change.
    EXPECT_EQ(rowChanges, 2);

    Select(combo, 1);
    EXPECT_EQ(combo->currentText(), "Verdun");
    EXPECT_EQ(activations, 1);

    Type(text, "Jasta 11 \xC3\xA9"); // the whole text replaced, key by key, also a non-ASCII one
    EXPECT_EQ(text->text(), QString::fromUtf8("Jasta 11 \xC3\xA9"));
    // "Jasta 11 " is nine characters and the accented letter is one more, although it takes two
    // bytes in UTF-8. Replacing the old text must therefore cost no key press of its own.
    EXPECT_EQ(keys.presses, 10);
    // Removes the accented letter just typed and leaves the space before it, so the "x" lands
    // after that space.
    Key(text, "Backspace");
    Key(text, "x");
    EXPECT_EQ(text->text(), "Jasta 11 x");
    Type(squadron, "Jasta 11");
    Key(squadron, "Backspace");
    // The box has no items, so this is the text of its edit line: "Jasta 11" less its last
    // character.
    EXPECT_EQ(PrintLines(squadron), Lines{"FORM9.Combo2: Jasta 1"});
    Type(memo, "new");
    EXPECT_EQ(memo->toPlainText(), "new");

    Set(scroll, "800");
    EXPECT_EQ(scrolls, 800);
    EXPECT_EQ(PrintLines(scroll), Lines{"FORM9.HScroll1: 800"});

    Mouse(map, 5, 6);
    EXPECT_EQ(map->lastMove, QPoint(5, 6));
    ClickAt(map, 7, 8, Qt::RightButton);
    // The click first moves the pointer to its pixel and then presses, so both positions agree.
    EXPECT_EQ(map->lastMove, QPoint(7, 8));
    EXPECT_EQ(map->lastPress, QPoint(7, 8));
    EXPECT_EQ(map->lastButton, Qt::RightButton);
    EXPECT_EQ(MarkLines(map), Lines{"FORM9.Picture2: (no marks)"});
    map->marks_ = {"ring at 3, 4", "position at 5, 6"};
    EXPECT_EQ(MarkLines(map),
              (Lines{"FORM9.Picture2 mark: ring at 3, 4", "FORM9.Picture2 mark: position at 5, 6"}));

    // For a folder list the value set is its path, and the refilled entry proves that the setter
    // ran.
    Set(folders, "..\\data");
    EXPECT_EQ(PrintLines(folders), Lines{"FORM9.Dir1[0]: ..\\data\\sub"});
}

// Runs each refused action on a window of its own and expects a ScriptError whose text contains
// the given part. The limits are tried just past the end: item 3 of three, 1001 in a range up to
// 1000, and y equal to the height, since the last row of pixels is height - 1.
TEST_F(ScriptControls, RefusesWhatAUserCouldNot) {
    const struct {
        const char* what;
        // The actions capture by reference, so they read the fixture's pointers when they run.
        // This matters because the window is rebuilt after this table is made; a pointer copied
        // into the table would refer to a destroyed control.
        std::function<void()> action;
        std::string error;
    } cases[] = {
        {"disabled",
         [&] {
             button->setEnabled(false);
             Click(button);
         },
         "FORM9.Command1 is disabled"},
        {"hidden", [&] { Click(hiddenButton); }, "FORM9.Command2 is hidden"},
        {"item past the end", [&] { Select(list, 3); },
         "item 3 of FORM9.List1 is out of range (it has 3 items)"},
        {"negative item", [&] { DoubleClick(list, -1); },
         "item -1 of FORM9.List1 is out of range (it has 3 items)"},
        {"combo item", [&] { Select(combo, 2); }, "item 2 of FORM9.Combo1 is out of range (it has 2 items)"},
        {"click a label", [&] { Click(label); }, "FORM9.Label1 is a label, which click does not apply to"},
        {"type into a list", [&] { Type(list, "x"); },
         "FORM9.List1 is a list box, which type does not apply to"},
        {"scroll past its range", [&] { Set(scroll, "1001"); },
         "1001 is out of the range of FORM9.HScroll1 (0 to 1000)"},
        {"check box to 2", [&] { Set(check, "2"); }, "FORM9.Check1 is set to 0 or 1, not 2"},
        {"unknown key", [&] { Key(text, "F5"); },
         "unknown key F5 (a single character, Enter, Space, Escape, Backspace, Tab, Up, Down"},
        {"outside the box", [&] { Mouse(map, 0, map->height()); }, "is outside FORM9.Picture2"},
        {"click outside the box", [&] { ClickAt(map, map->width(), 0, Qt::LeftButton); },
         "is outside FORM9.Picture2"},
        {"click a button at a pixel", [&] { ClickAt(button, 1, 1, Qt::LeftButton); },
         "FORM9.Command1 is a button, which a click at a pixel does not apply to"},
        {"marks of a picture without them", [&] { MarkLines(picture); },
         "FORM9.Image1 is a picture box, which marks does not apply to"},
        {"hidden window",
         [&] {
             // Hides the whole window, so the error names the window and not the check box.
             owner->hide();
             Click(check);
         },
         "FORM9 is hidden"},
    };
    for (const auto& c : cases) {
        // Starts every case afresh, so a button disabled or a window hidden by one case cannot
        // cause the error expected in the next.
        build();
        try {
            c.action();
            // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases
            // still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(ScriptControls, WindowsBehindAModalWindowTakeNoInput) {
    // Has the window as its parent but lives on the stack. It is destroyed at the end of the test,
    // before the fixture's window, and so is not deleted a second time by its parent.
    QDialog dialog(owner.get());
    dialog.setObjectName("FORM13");
    auto* close = new QPushButton(&dialog);
    close->setObjectName("Command3");
    // Set before show(), as a change to a window already visible takes effect only once it is
    // hidden and shown again.
    dialog.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, whereas exec() would wait for the dialog to close and the test could
    // not go on.
    dialog.show();
    QApplication::processEvents();
    try {
        Click(button);
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), "FORM9 is behind the modal window FORM13");
    }
    // The modal window itself must still take input, so its own button is clicked while it is
    // open.
    int clicks = 0;
    QObject::connect(close, &QPushButton::clicked, [&] { ++clicks; });
    Click(close);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace vv::script

// The tests need their own main because a QApplication must exist before any widget is made.
int main(int argc, char** argv) {
    // Must happen before the QApplication is built, which picks the platform. A value already set
    // in the environment is kept, so the tests can also be run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes drown the test output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Only messages containing one of these two texts are dropped; any others go on to stderr.
        if (message.contains(QLatin1String("propagateSizeHints")) ||
            message.contains(QLatin1String("XDG_RUNTIME_DIR")))
            return;
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    // Lives until main returns, and so outlasts the widgets of all the tests.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, which is how a test runner learns of a failure.
    return RUN_ALL_TESTS();
}

#include "ControlsTest.moc"
