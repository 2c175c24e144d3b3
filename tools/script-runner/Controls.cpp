/*
 * Works Qt widgets on behalf of a script and reports what they show as lines of text. KindOf()
 * sorts a widget into the kinds a script knows; a command then checks that a user could reach it,
 * finds the pixel to aim at and feeds mouse or key events to the window. A command that cannot be
 * carried out throws ScriptError. Handlers run while an event is being delivered and may destroy
 * the widget or its window, so pointers used after an event are guarded. The mouse events share
 * one running clock, which decides what counts as a double click.
 */
#include "Controls.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace vv::script {
namespace {

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Finds properties declared in the class as well as those added at run time with setProperty(),
// which the meta object does not list.
bool hasProperty(const QWidget* w, const char* name) {
    return w->metaObject()->indexOfProperty(name) >= 0 || w->dynamicPropertyNames().contains(name);
}

// Buttons, frames and labels with a buddy show "&x" as an underlined x and "&&" as "&".
QString withoutMnemonic(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For a pair, the index steps to the second "&", which is then copied: "Save && E&xit"
        // becomes "Save & Exit". A single "&" at the very end is dropped.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

// The phrases complete the sentence in wrongKind(), so each carries its article.
const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Button:
        return "a button";
    case Kind::CheckBox:
        return "a check box";
    case Kind::OptionButton:
        return "an option button";
    case Kind::ListBox:
        return "a list box";
    case Kind::ComboBox:
        return "a combo box";
    case Kind::TextBox:
        return "a text box";
    case Kind::Label:
        return "a label";
    case Kind::Frame:
        return "a frame";
    case Kind::ScrollBar:
        return "a scroll bar";
    case Kind::Picture:
        return "a picture box";
    case Kind::PathList:
        return "a drive, folder or file list";
    case Kind::Other:
        break;
    }
    return "no control a script can use";
}

// Being noreturn, it can close a function that has to return a value, as in PrintLines().
[[noreturn]] void wrongKind(const QWidget* w, const char* command) {
    throw ScriptError(ScriptName(w) + " is " + kindName(KindOf(w)) + ", which " + command +
                      " does not apply to");
}

// Null for anything but a list view, combo boxes included; callers turn that into wrongKind().
QAbstractItemView* listView(QWidget* w) {
    return qobject_cast<QListView*>(w);
}

// Counts the rows under the view's root index, which need not be the top of the model. A view
// without a model has none.
int itemCount(const QAbstractItemView* view) {
    return view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
}

// Items count from 0, so with three items the last valid one is 2, and an empty list refuses every
// number.
void requireItem(const QWidget* w, int item, int count) {
    if (item < 0 || item >= count)
        throw ScriptError("item " + std::to_string(item) + " of " + ScriptName(w) +
                          " is out of range (it has " + std::to_string(count) +
                          (count == 1 ? " item)" : " items)"));
}

// A user's pointer and keyboard reach a window through the window system: Qt then picks the widget
// under the pointer, passes an event it ignores on to its parents, sends enter and leave events and
// gives keys to the focus widget and to shortcuts first. The events are fed in at that level, so that
// every handler a real hand would reach (a screen's own mouse-move handler behind a button) runs.
ulong eventTime = 0;

QWindow* windowOf(QWidget* w) {
    // A top-level widget has no window handle until its native window is created, and without one
    // there is nothing to send events to.
    QWidget* top = w->window();
    if (!top->windowHandle()) throw ScriptError(ScriptName(top) + " has no window on the screen");
    return top->windowHandle();
}

// The point of `target` in its window's coordinates, after making sure it is the widget a pointer
// there would reach (not covered by another control).
QPoint windowPoint(QWidget* target, QPoint pos) {
    QWidget* top = target->window();
    const QPoint at = target->mapTo(top, pos);
    // childAt() gives null where no visible child lies, which means the window itself is hit. A
    // child inside the target is accepted too, since it is part of the control.
    QWidget* hit = top->childAt(at);
    if (!hit) hit = top;
    if (hit != target && !target->isAncestorOf(hit))
        throw ScriptError(ScriptName(target) + " is covered by " + ScriptName(hit) + " at that point");
    return at;
}

void windowMouse(QWindow* window, QPoint at, QEvent::Type type, Qt::MouseButton button,
                 Qt::MouseButtons buttons);

// The point a pixel of a control stands for: a pixel of the picture for a picture box, of the
// viewport for a scrolled view.
QPoint controlPixel(QWidget* w, int x, int y, QWidget*& target) {
    // Hands back in target the widget that pos belongs to. The bounds are checked against the
    // whole control, then the point is mapped to the viewport, which may be offset by a frame. For
    // other widgets the mapping changes nothing.
    target = w;
    if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) target = view->viewport();
    if (!w->rect().contains(QPoint(x, y)))
        throw ScriptError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside " +
                          ScriptName(w) + " (" + std::to_string(w->width()) + " x " +
                          std::to_string(w->height()) + ")");
    return target->mapFrom(w, QPoint(x, y));
}

void windowMouse(QWindow* window, QPoint at, QEvent::Type type, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    // Time moves on with each event, but only by 1 or 2 ms. In a double click the second press
    // follows the first by 3 ms, well inside the interval in which Qt makes it a double click.
    eventTime += type == QEvent::MouseButtonRelease ? 1 : 2;
    // buttons is the state after the event, so a press names its button there and a release of the
    // only button names none.
    qt_handleMouseEvent(window, QPointF(at), QPointF(window->mapToGlobal(at)), buttons, button, type,
                        Qt::NoModifier, static_cast<int>(eventTime));
}

void moveTo(QWidget* target, QPoint pos) {
    const QPoint at = windowPoint(target, pos);
    windowMouse(windowOf(target), at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
}

// A click: the pointer moves there, then one press and one release. A handler that runs on the way
// may close the window, so each step checks that it is still there.
void clicks(QWidget* target, QPoint pos, int count) {
    // Point and window are worked out once, before the first event, because a handler may hide or
    // move the target.
    QPointer<QWidget> guard(target);
    const QPoint at = windowPoint(target, pos);
    QPointer<QWindow> window = windowOf(target);
    // Far from the last click in time, so that two commands never make a double click.
    eventTime += static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 10;
    windowMouse(window, at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    for (int i = 0; i < count; ++i) {
        if (!window || !guard) return;
        windowMouse(window, at, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        // Only the window is needed for the release. It is sent even if the press removed the
        // widget, so the button does not stay down.
        if (!window) return;
        windowMouse(window, at, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    }
}

void clickAt(QWidget* target, QPoint pos) {
    clicks(target, pos, 1);
}

void doubleClickAt(QWidget* target, QPoint pos) {
    clicks(target, pos, 2);
}

// Where a click toggles a check box or option button: its indicator and caption, which need not
// reach the middle of a box stretched by its layout.
QPoint clickPoint(QAbstractButton* button) {
    const bool check = qobject_cast<QCheckBox*>(button) != nullptr;
    const bool option = qobject_cast<QRadioButton*>(button) != nullptr;
    // Any other button reacts over its whole face, so the middle will do.
    if (!check && !option) return button->rect().center();
    QStyleOptionButton opt;
    opt.initFrom(button);
    // The style measures the caption and icon to find the click area, so both have to be in the
    // option.
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    const QRect r = button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &opt, button);
    // A style may give no rectangle for this element; then the middle is tried.
    return r.isValid() ? r.center() : button->rect().center();
}

// The item must have passed requireItem(). The result is in viewport coordinates, so the click has
// to go to view->viewport(), not to the view.
QPoint itemPoint(QAbstractItemView* view, int item) {
    const QModelIndex index = view->model()->index(item, 0, view->rootIndex());
    // Has to come before visualRect(), which depends on the scroll position and could otherwise
    // lie outside the viewport.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

// The user brings the control to the front of its window's keyboard, as a click or Tab would.
void focus(QWidget* w) {
    // A widget that takes no focus is left alone, and the keys then go to whichever widget has it.
    if (w->focusPolicy() != Qt::NoFocus) w->setFocus(Qt::OtherFocusReason);
}

// One key pressed and released on the window: it goes where the window sends keys (its focus widget,
// or a shortcut), as the keyboard's does.
void keyClick(QWidget* w, Qt::Key code, const QString& text) {
    // The press may close the window, as Escape does in a dialog, and then no release is sent.
    QPointer<QWindow> window = windowOf(w);
    qt_handleKeyEvent(window, QEvent::KeyPress, code, Qt::NoModifier, text);
    if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, code, Qt::NoModifier, text);
}

// The key code a keyboard gives with a character: Qt's codes for Latin-1 are the upper-case values.
Qt::Key keyOf(QChar c) {
    // 'a' becomes 0x41, which is Qt::Key_A. The test is made after the change of case: U+00FF
    // turns into U+0178 and so gets Key_unknown. The character itself still travels in the event's
    // text.
    const char16_t upper = c.toUpper().unicode();
    return upper < 0x100 ? static_cast<Qt::Key>(upper) : Qt::Key_unknown;
}

} // namespace

Kind KindOf(const QWidget* w) {
    // The order of the tests decides the result. A widget with an "image" property is a picture
    // whatever its class, check boxes and option buttons must come before the general button they
    // derive from, and "path" must come before the list and combo box that may carry it.
    if (hasProperty(w, "image")) return Kind::Picture;
    if (qobject_cast<const QCheckBox*>(w)) return Kind::CheckBox;
    if (qobject_cast<const QRadioButton*>(w)) return Kind::OptionButton;
    if (qobject_cast<const QAbstractButton*>(w)) return Kind::Button;
    if (hasProperty(w, "path")) return Kind::PathList;
    if (qobject_cast<const QListView*>(w)) return Kind::ListBox;
    if (qobject_cast<const QComboBox*>(w)) return Kind::ComboBox;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w))
        return Kind::TextBox;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QString name = label->objectName();
        // A label named like a picture box counts as one even while it is empty, so that it prints
        // as "(none)" and not as an empty caption.
        if (!label->pixmap().isNull() || name.startsWith(u"Picture") || name.startsWith(u"Image"))
            return Kind::Picture;
        return Kind::Label;
    }
    if (qobject_cast<const QGroupBox*>(w)) return Kind::Frame;
    if (qobject_cast<const QAbstractSlider*>(w)) return Kind::ScrollBar;
    return Kind::Other;
}

std::string ScriptName(const QWidget* w) {
    // A window goes by its own name, a control by the window's name, a dot and its own, however
    // deeply it is nested.
    const QWidget* window = w->window();
    if (window == w) return utf8(w->objectName());
    return utf8(window->objectName()) + "." + utf8(w->objectName());
}

// The checks go from the outside in, so the message names the outermost obstacle: a hidden window
// first, then a modal one in front, then the control itself.
void RequireUsable(const QWidget* w, bool needEnabled) {
    const QWidget* window = w->window();
    if (!window->isVisible()) throw ScriptError(ScriptName(window) + " is hidden");
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        // Only the modal window and the windows opened over it take input.
        bool reachable = false;
        // Climbs from window to parent window until it meets the modal one. A message box opened
        // over a modal dialog passes this way; the main window behind the dialog does not.
        for (const QWidget* p = window; p && !reachable;
             p = p->parentWidget() ? p->parentWidget()->window() : nullptr)
            reachable = p == modal;
        if (!reachable)
            throw ScriptError(ScriptName(window) + " is behind the modal window " + ScriptName(modal));
    }
    if (w != window && !w->isVisible()) throw ScriptError(ScriptName(w) + " is hidden");
    // isEnabled() is also false when a parent is disabled, so a control in a disabled frame is
    // refused.
    if (needEnabled && !w->isEnabled()) throw ScriptError(ScriptName(w) + " is disabled");
}

// Needs no usable widget: hidden and disabled controls can be read as well. Most kinds give one
// line, a list view one for each item.
std::vector<std::string> PrintLines(const QWidget* w) {
    const std::string name = ScriptName(w);
    auto one = [&](const QString& text) { return std::vector<std::string>{name + ": " + utf8(text)}; };
    const Kind kind = KindOf(w);
    switch (kind) {
    case Kind::Button:
        return one(withoutMnemonic(static_cast<const QAbstractButton*>(w)->text()));
    case Kind::CheckBox:
    case Kind::OptionButton:
        return one(static_cast<const QAbstractButton*>(w)->isChecked() ? QStringLiteral("1")
                                                                       : QStringLiteral("0"));
    case Kind::Label: {
        const auto* label = static_cast<const QLabel*>(w);
        // Without a buddy the text is given as it stands, "&" included.
        return one(label->buddy() ? withoutMnemonic(label->text()) : label->text());
    }
    case Kind::Frame:
        return one(withoutMnemonic(static_cast<const QGroupBox*>(w)->title()));
    case Kind::TextBox:
        if (const auto* line = qobject_cast<const QLineEdit*>(w)) return one(line->text());
        if (const auto* text = qobject_cast<const QTextEdit*>(w)) return one(text->toPlainText());
        return one(static_cast<const QPlainTextEdit*>(w)->toPlainText());
    case Kind::ComboBox:
        return one(static_cast<const QComboBox*>(w)->currentText());
    case Kind::ScrollBar:
        return one(QString::number(static_cast<const QAbstractSlider*>(w)->value()));
    case Kind::Picture: {
        QSize size;
        // Without the property KindOf() calls nothing but labels pictures, which is what the cast
        // in the other branch relies on.
        if (hasProperty(w, "image"))
            size = w->property("image").value<QImage>().size();
        else if (const QPixmap pixmap = static_cast<const QLabel*>(w)->pixmap(); !pixmap.isNull())
            size = pixmap.size();
        if (size.isEmpty()) return one(QStringLiteral("(none)"));
        return one(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    }
    case Kind::ListBox:
    case Kind::PathList: {
        // A path control can be a combo box, as for drives, and then prints its current entry. One
        // that is neither combo box nor list view leaves the switch and is reported as the wrong
        // kind.
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) return one(combo->currentText());
        const auto* view = qobject_cast<const QListView*>(w);
        if (!view) break;
        const int count = itemCount(view);
        if (count == 0) return one(QStringLiteral("(empty)"));
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i) {
            const QModelIndex index = view->model()->index(i, 0, view->rootIndex());
            lines.push_back(name + "[" + std::to_string(i) +
                            "]: " + utf8(index.data(Qt::DisplayRole).toString()));
        }
        return lines;
    }
    case Kind::Other:
        break;
    }
    wrongKind(w, "print");
}

std::string StateLine(const QWidget* w) {
    std::string line = ScriptName(w) + ": ";
    // Visibility is asked relative to the window, so a control on a window not yet shown still
    // reads "visible" unless it or a parent inside the window is hidden.
    line += w->isVisibleTo(w->window()) ? "visible" : "hidden";
    line += w->isEnabled() ? " enabled" : " disabled";
    if (const auto* button = qobject_cast<const QAbstractButton*>(w);
        button && (KindOf(w) == Kind::CheckBox || KindOf(w) == Kind::OptionButton))
        line += button->isChecked() ? " checked" : " unchecked";
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        line += " selected=" + std::to_string(combo->currentIndex());
    } else if (const auto* view = qobject_cast<const QListView*>(w)) {
        // With several items selected, the lowest row is reported; -1 means none, the same as a
        // combo box without a current item.
        int selected = -1;
        if (const QItemSelectionModel* selection = view->selectionModel()) {
            for (const QModelIndex& index : selection->selectedIndexes())
                if (index.parent() == view->rootIndex() && (selected < 0 || index.row() < selected))
                    selected = index.row();
        }
        line += " selected=" + std::to_string(selected);
    }
    return line;
}

void Click(QWidget* w) {
    // Goes by the class, not by KindOf(), so a button that counts as a picture can be clicked too.
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button) wrongKind(w, "click");
    RequireUsable(w);
    clickAt(button, clickPoint(button));
}

void Select(QWidget* w, int item) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        RequireUsable(w);
        requireItem(w, item, combo->count());
        // Picking from the drop-down list: a click on the box's arrow opens its list, a click on
        // the item picks it, and the box reports the user's choice itself.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        // An editable box opens its list from the arrow only, and the style places the arrow
        // according to this option.
        opt.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
        QPointer<QComboBox> guard(combo);
        clickAt(combo, arrow.isValid() ? arrow.center() : combo->rect().center());
        // Opening the list can run handlers that delete the box, so the guard is asked before its
        // view is.
        QAbstractItemView* list = guard ? combo->view() : nullptr;
        if (!list || !list->isVisible()) throw ScriptError("the list of " + ScriptName(w) + " did not open");
        clickAt(list->viewport(), itemPoint(list, item));
        // A list still open means that the click picked nothing, as with a disabled item. It is
        // closed first, because an open popup would catch the input of the commands that follow.
        if (guard && combo->view()->isVisible()) {
            combo->hidePopup();
            throw ScriptError("item " + std::to_string(item) + " of " + ScriptName(w) +
                              " could not be picked");
        }
        return;
    }
    QAbstractItemView* view = listView(w);
    if (!view) wrongKind(w, "select");
    RequireUsable(w);
    requireItem(w, item, itemCount(view));
    clickAt(view->viewport(), itemPoint(view, item));
}

void DoubleClick(QWidget* w, std::optional<int> item) {
    if (item) {
        // Items can only be double-clicked in a list view; a combo box ends in wrongKind().
        QAbstractItemView* view = listView(w);
        if (!view) wrongKind(w, "dblclick with an item");
        RequireUsable(w);
        requireItem(w, *item, itemCount(view));
        doubleClickAt(view->viewport(), itemPoint(view, *item));
        return;
    }
    RequireUsable(w);
    QWidget* target = w;
    // A scroll area receives its mouse events on the viewport, so that is the widget to aim at.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(w)) target = view->viewport();
    doubleClickAt(target, target->rect().center());
}

void Type(QWidget* w, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        RequireUsable(w);
        focus(w);
        // With everything selected, the first character typed replaces the old text.
        line->selectAll();
    } else if (auto* edit = qobject_cast<QTextEdit*>(w)) {
        RequireUsable(w);
        focus(w);
        edit->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        RequireUsable(w);
        focus(w);
        plain->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The box keeps the focus and hands the keys to its editor, as with a user's typing.
        RequireUsable(w);
        focus(w);
        // A box that is not editable has no editor; Qt then uses the keys to search its items.
        if (QLineEdit* editor = combo->lineEdit()) editor->selectAll();
    } else {
        wrongKind(w, "type");
    }
    // Each key runs handlers, so the widget may be gone before the text is through.
    QPointer<QWidget> guard(w);
    for (QChar c : text) {
        if (!guard) break; // a key handler closed the window
        keyClick(w, keyOf(c), QString(c));
    }
}

void Key(QWidget* w, const QString& key) {
    struct Named {
        const char16_t* name;
        Qt::Key code;
        const char16_t* text;
    };
    // The text goes with the code because text editors insert what the event carries; keys that
    // only move the cursor carry none.
    static constexpr Named named[] = {
        {u"Enter", Qt::Key_Return, u"\r"},    {u"Space", Qt::Key_Space, u" "},
        {u"Escape", Qt::Key_Escape, u"\x1b"}, {u"Backspace", Qt::Key_Backspace, u"\b"},
        {u"Tab", Qt::Key_Tab, u"\t"},         {u"Up", Qt::Key_Up, u""},
        {u"Down", Qt::Key_Down, u""},         {u"Left", Qt::Key_Left, u""},
        {u"Right", Qt::Key_Right, u""},       {u"Home", Qt::Key_Home, u""},
        {u"End", Qt::Key_End, u""},           {u"PageUp", Qt::Key_PageUp, u""},
        {u"PageDown", Qt::Key_PageDown, u""}, {u"Delete", Qt::Key_Delete, u"\x7f"},
    };
    RequireUsable(w);
    for (const Named& n : named) {
        // The names must match exactly, so "enter" is unknown. "Enter" sends the Return key of the
        // main keyboard.
        if (key == QStringView(n.name)) {
            focus(w);
            keyClick(w, n.code, QString::fromUtf16(n.text));
            return;
        }
    }
    // The size counts UTF-16 units, so a character outside the basic plane has size 2 and is
    // refused.
    if (key.size() != 1)
        throw ScriptError(
            "unknown key " + utf8(key) +
            " (a single character, Enter, Space, Escape, Backspace, Tab, Up, Down, Left, Right, Home, End, "
            "PageUp, PageDown or Delete)");
    focus(w);
    keyClick(w, keyOf(key[0]), key);
}

void Set(QWidget* w, const QString& value) {
    const Kind kind = KindOf(w);
    if (kind == Kind::ScrollBar) {
        auto* slider = static_cast<QAbstractSlider*>(w);
        bool ok = false;
        const int v = value.toInt(&ok);
        // The value is checked before the control, so a wrong value is reported even while the
        // control is hidden.
        if (!ok) throw ScriptError(ScriptName(w) + " takes a whole number, not " + utf8(value));
        RequireUsable(w);
        if (v < slider->minimum() || v > slider->maximum())
            throw ScriptError(utf8(value) + " is out of the range of " + ScriptName(w) + " (" +
                              std::to_string(slider->minimum()) + " to " + std::to_string(slider->maximum()) +
                              ")");
        // Dragging the thumb there: the slider reports the move, then its new value.
        slider->setSliderPosition(v);
        // With tracking off, setSliderPosition() moves the thumb but leaves the value as it was,
        // and this call completes the change.
        if (slider->value() != v) slider->setValue(v);
        return;
    }
    if (kind == Kind::CheckBox || kind == Kind::OptionButton) {
        if (value != u"0" && value != u"1")
            throw ScriptError(ScriptName(w) + " is set to 0 or 1, not " + utf8(value));
        auto* button = static_cast<QAbstractButton*>(w);
        const bool want = value == u"1";
        if (kind == Kind::OptionButton && !want)
            throw ScriptError(ScriptName(w) + " is an option button: it is cleared by choosing another one");
        RequireUsable(w);
        // A click toggles, so it is made only if the state differs. Setting a box to the state it
        // already has runs no handler.
        if (button->isChecked() != want) clickAt(button, clickPoint(button));
        return;
    }
    if (kind == Kind::PathList) {
        RequireUsable(w);
        // A control with both properties takes the value as its file name. The property is set
        // directly, without a click on an entry.
        const char* property = hasProperty(w, "fileName") ? "fileName" : "path";
        if (!w->setProperty(property, value))
            throw ScriptError(ScriptName(w) + " did not take " + utf8(value) + " as its " + property);
        return;
    }
    wrongKind(w, "set");
}

void Mouse(QWidget* w, int x, int y) {
    // A pointer can rest on a disabled control too, so only visibility is asked for.
    RequireUsable(w, false);
    QWidget* target = nullptr;
    const QPoint pos = controlPixel(w, x, y, target);
    moveTo(target, pos);
}

void ClickAt(QWidget* w, int x, int y, Qt::MouseButton button) {
    // Only pictures take a pixel; the pixel is counted from the top left corner of the widget.
    if (KindOf(w) != Kind::Picture) wrongKind(w, "a click at a pixel");
    RequireUsable(w);
    QWidget* target = nullptr;
    const QPoint pos = controlPixel(w, x, y, target);
    QPointer<QWidget> guard(target);
    const QPoint at = windowPoint(target, pos);
    QPointer<QWindow> window = windowOf(target);
    // The same gap as in clicks(), so that two of these commands in a row stay two single clicks.
    // The steps are repeated here because the mouse button can be chosen.
    eventTime += static_cast<ulong>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) + 10;
    windowMouse(window, at, QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    if (!window || !guard) return;
    windowMouse(window, at, QEvent::MouseButtonPress, button, button);
    // Only the window is asked for again, so the release follows even if the press removed the
    // picture.
    if (window) windowMouse(window, at, QEvent::MouseButtonRelease, button, Qt::NoButton);
}

std::vector<std::string> MarkLines(const QWidget* w) {
    // Both are needed, a picture and a "marks" property. Without the property the command does not
    // apply; with an empty list it answers "(no marks)".
    if (KindOf(w) != Kind::Picture || !hasProperty(w, "marks")) wrongKind(w, "marks");
    const QStringList marks = w->property("marks").toStringList();
    if (marks.isEmpty()) return {ScriptName(w) + ": (no marks)"};
    std::vector<std::string> lines;
    for (const QString& mark : marks) lines.push_back(ScriptName(w) + " mark: " + utf8(mark));
    return lines;
}

} // namespace vv::script
