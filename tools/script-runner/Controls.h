#pragma once
// How scripts see the program's controls. This is the one place that maps the standard widgets to
// the control kinds of a script, so that a new window needs nothing here as long as it uses them:
//
//   button            QPushButton, QToolButton (any QAbstractButton that is not one of the two below)
//   check box         QCheckBox
//   option button     QRadioButton
//   list box          QListWidget, or any QListView (its model's rows, column 0)
//   combo box         QComboBox
//   text box          QLineEdit, QTextEdit, QPlainTextEdit
//   label / frame     QLabel / QGroupBox
//   scroll bar        QScrollBar, QSlider
//   picture box       a widget with a QImage property "image"; a QLabel showing a pixmap, or one
//                     named "Picture..." or "Image..." (so an empty one prints "(none)")
//   drive, folder or  a widget with a writable QString property "path" (a Q_PROPERTY with a setter,
//   file list         so that setting it runs the widget's own change handling); a file list also has
//                     "fileName", which `set` writes instead. When it is a list view, `print` and
//                     `select` treat it as a list box.

#include <QString>
#include <QWidget>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vv::script {

// A command that names the wrong kind of control, or asks for what a user could not do.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Kind {
    Button,
    CheckBox,
    OptionButton,
    ListBox,
    ComboBox,
    TextBox,
    Label,
    Frame,
    ScrollBar,
    Picture,
    PathList,
    Other
};

Kind KindOf(const QWidget* control);

// The window or control as a script names it ("FORM3", "FORM7.Check1(5)").
std::string ScriptName(const QWidget* widget);

// Throws unless a user could act on the control: its window shown and not behind a modal window,
// the control itself shown and (when `needEnabled`) enabled.
void RequireUsable(const QWidget* control, bool needEnabled = true);

// What `print` shows for a control, one transcript line each.
std::vector<std::string> PrintLines(const QWidget* control);
// What `state` shows. Visible and enabled are the control's own within its window, so a control of a
// hidden window still says whether it will be seen; `state FORM` tells about the window.
std::string StateLine(const QWidget* control);

// The user actions. Each checks the control's kind and that a user could reach it first.
void Click(QWidget* control);
void Select(QWidget* control, int item);
void DoubleClick(QWidget* control, std::optional<int> item);
void Type(QWidget* control, const QString& text);
void Key(QWidget* control, const QString& key);
void Set(QWidget* control, const QString& value);
void Mouse(QWidget* control, int x, int y);
// A click with a mouse button at a pixel of a picture box (its frame and margins not counted).
void ClickAt(QWidget* control, int x, int y, Qt::MouseButton button);

// What lies over a picture box without being part of its picture (the "marks" property of the
// program's picture box): one line a mark, `FORM8.Picture1 mark: TEXT`, or `FORM8.Picture1: (no marks)`.
std::vector<std::string> MarkLines(const QWidget* control);

} // namespace vv::script
