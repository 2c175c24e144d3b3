#include "shell/ScreenFit.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace vv::shell {
namespace {

// A window whose layout asks for `size` (logical pixels), with a button in its far corner.
struct Window {
    QWidget widget;
    QWidget* filler;
    QPushButton* corner;

    explicit Window(QSize size) {
        auto* grid = new QGridLayout(&widget);
        filler = new QWidget;
        filler->setMinimumSize(size - QSize(100, 40));
        grid->addWidget(filler, 0, 0);
        corner = new QPushButton(QStringLiteral("Main Menu"));
        grid->addWidget(corner, 1, 1);
    }
};

QRect display() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(ScreenFit, WindowLargerThanTheDisplayScrollsAndStaysOnIt) {
    const QRect area = display();
    for (const bool onlyThePart : {false, true}) {
        for (const QSize wanted :
             {QSize(area.width() * 2, 200), QSize(300, area.height() * 2), area.size() * 3}) {
            Window w(wanted);
            FitToScreen(&w.widget, nullptr, onlyThePart ? w.filler : nullptr);
            auto* scroll = w.widget.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr) << wanted.width() << "x" << wanted.height();
            EXPECT_EQ(scroll->focusPolicy(), Qt::NoFocus) << "no extra stop for Tab";
            EXPECT_LE(w.widget.width() + 16, area.width());
            EXPECT_LE(w.widget.height() + 48, area.height());
            w.widget.show();
            if (onlyThePart) {
                // The part scrolls; the button beside it stays in sight.
                EXPECT_TRUE(scroll->isAncestorOf(w.filler));
                EXPECT_FALSE(scroll->isAncestorOf(w.corner));
                EXPECT_TRUE(
                    w.widget.rect().contains(QRect(w.corner->mapTo(&w.widget, QPoint()), w.corner->size())));
                continue;
            }
            // Its controls are still its own (found by name as before) and inside the scroll area,
            // and the button far off in the corner can be scrolled to.
            EXPECT_TRUE(scroll->isAncestorOf(w.corner));
            scroll->ensureWidgetVisible(w.corner);
            const QPoint seen = w.corner->mapTo(scroll->viewport(), QPoint(0, 0));
            EXPECT_TRUE(scroll->viewport()->rect().contains(QRect(seen, w.corner->size())));
        }
    }
}

TEST(ScreenFit, WindowThatFitsOrCanBeMadeSmallerKeepsItsLayout) {
    const QRect area = display();
    for (const bool likesToBeLarge : {false, true}) {
        Window w(QSize(300, 200));
        if (likesToBeLarge) w.widget.resize(area.size() * 2);
        FitToScreen(&w.widget, nullptr);
        EXPECT_EQ(w.widget.findChild<QScrollArea*>(), nullptr);
        EXPECT_GE(w.widget.width(), 300);
        EXPECT_GE(w.widget.height(), 200);
        EXPECT_LE(w.widget.width() + 16, area.width());
        EXPECT_LE(w.widget.height() + 48, area.height());
    }
}

} // namespace
} // namespace vv::shell
