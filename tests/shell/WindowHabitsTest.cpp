#include "shell/WindowHabits.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vv::shell {
namespace {

TEST(WindowHabits, EnterPressesTheFocusedButtonOnAPlainWindow) {
    InstallWindowHabits();
    InstallWindowHabits(); // a second call must not make one Enter press twice
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton("Next Event", &window);
    auto* check = new QCheckBox("Sound", &window);
    auto* text = new QLineEdit(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{button, check, text}) layout->addWidget(w);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    button->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QTest::keyClick(window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(presses, 2);

    // Only the focused button, and no check box: Space stays its key.
    text->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    check->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(check->isChecked());

    button->setEnabled(false);
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(presses, 2);
}

TEST(WindowHabits, AReplacingScreenOpensInThePlaceOfTheOldOneFullyOnScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget menu;
    menu.setGeometry(area.left() + 40, area.top() + 30, 300, 200);
    menu.show();
    QWidget screen;
    auto* layout = new QVBoxLayout(&screen);
    auto* first = new QPushButton("Open", &screen);
    layout->addWidget(first);
    screen.resize(400, 250);

    ShowInPlaceOf(&screen, &menu);
    EXPECT_TRUE(screen.isVisible());
    // Where the menu was: platforms place a window not shown yet by its corner or by its frame's.
    EXPECT_LE((screen.geometry().topLeft() - menu.geometry().topLeft()).manhattanLength(), 8);
    EXPECT_EQ(screen.size(), QSize(400, 250)); // its own size, not the menu's
    EXPECT_TRUE(first->hasFocus() || screen.focusWidget() == first);

    // The old screen near the corner: the new one moves in until all of it shows.
    menu.move(area.right() - 100, area.bottom() - 50);
    QWidget big;
    big.resize(area.width() + 200, 300);
    ShowInPlaceOf(&big, &menu);
    EXPECT_TRUE(area.contains(big.geometry()))
        << big.geometry().x() << "," << big.geometry().y() << " " << big.width() << "x" << big.height();
}

} // namespace
} // namespace vv::shell
