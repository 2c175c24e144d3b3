#include "campaigns/WidestEntrySize.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace vv::campaigns {
namespace {

// More than any list box here shows at once, so that the texts of a list stay between refills.
constexpr qsizetype kept = 1024;

QStyle* styleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
}

// A row that the style draws as a single left-aligned line of text filling the row, selection
// highlight and focus frame included: nothing but the text, no icon or check box, and a style that
// highlights the whole row (with a style sheet the rules may differ, so those are left to it).
bool isPlainLine(const QStyleOptionViewItem& opt, const QStyle* style) {
    const auto onlyText = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate;
    // (made absolute: left means left)
    const Qt::Alignment horizontal = QStyle::visualAlignment(opt.direction, opt.displayAlignment) &
                                     Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    return !opt.text.isEmpty() && (opt.features & ~onlyText) == 0 &&
           (opt.features & QStyleOptionViewItem::HasDisplay) && !(opt.state & QStyle::State_Editing) &&
           opt.direction == Qt::LeftToRight && opt.decorationPosition == QStyleOptionViewItem::Left &&
           opt.showDecorationSelected && horizontal == Qt::AlignLeft &&
           !opt.text.contains(QChar::LineSeparator) && !style->inherits("QStyleSheetStyle");
}

} // namespace

WidestEntrySize::~WidestEntrySize() = default;

void WidestEntrySize::useFont(const QFont& font, const QStyle* style) const {
    if (font == font_ && style == style_) return;
    shaped_.clear();
    font_ = font;
    style_ = style;
}

WidestEntrySize::Shaped& WidestEntrySize::shaped(const QString& text) const {
    if (shaped_.size() >= kept && !shaped_.contains(text)) shaped_.clear();
    return shaped_[text];
}

const QTextLayout& WidestEntrySize::layoutOf(Shaped& entry, const QString& text, const QFont& font) const {
    if (!entry.layout) {
        // As the style lays out an entry's line (no wrapping, left to right), once; the glyphs
        // are kept for every later paint.
        auto layout = std::make_shared<QTextLayout>(text, font);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(Qt::LeftToRight);
        textOption.setAlignment(Qt::AlignLeft);
        layout->setTextOption(textOption);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid()) line.setLineWidth(std::numeric_limits<int>::max()); // one line, however long
        layout->endLayout();
        entry.layout = std::move(layout);
    }
    return *entry.layout;
}

QSize WidestEntrySize::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QAbstractItemModel* model = index.model();
    if (!model) return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetricsF metrics(option.font);
    useFont(option.font, styleOf(option));

    // The sum of its characters' advances bounds the width of an entry: shaping Latin text only
    // kerns it a little, and narrower more often than wider. The advances of the code page's
    // characters are looked up once, in 1/64 pixels so that the sums are of integers. An entry
    // measured before has its width instead.
    std::array<int, 256> advances;
    advances.fill(-1);
    auto advanceOf = [&](QChar c) {
        return static_cast<int>(std::lround(metrics.horizontalAdvance(c) * 64));
    };
    struct Entry {
        int bound;
        int row;
        qreal width; // < 0: not measured yet
    };
    const int rows = model->rowCount(index.parent());
    std::vector<QString> texts(static_cast<std::size_t>(rows));
    std::vector<Entry> entries;
    entries.reserve(texts.size());
    for (int row = 0; row < rows; ++row) {
        QString& text = texts[static_cast<std::size_t>(row)];
        text = model->index(row, index.column(), index.parent()).data(Qt::DisplayRole).toString();
        if (const auto known = shaped_.constFind(text); known != shaped_.cend() && known->advance >= 0) {
            entries.push_back({static_cast<int>(std::lround(known->advance * 64)), row, known->advance});
            continue;
        }
        int bound = 0;
        for (const QChar c : std::as_const(text)) { // no copy of the text the model shares
            if (c.unicode() >= advances.size()) {
                bound += advanceOf(c);
                continue;
            }
            int& advance = advances[c.unicode()];
            if (advance < 0) advance = advanceOf(c);
            bound += advance;
        }
        entries.push_back({bound, row, -1});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.bound > b.bound; });

    // Measured widest bound first, until no bound left can beat the widest measured entry, even
    // with as much kerning outwards as a character's width.
    const qreal slack = metrics.averageCharWidth();
    int widestRow = -1;
    qreal widestWidth = -1;
    for (const Entry& e : entries) {
        if (e.bound / 64.0 + slack < widestWidth) break;
        qreal width = e.width;
        if (width < 0) {
            const QString& text = texts[static_cast<std::size_t>(e.row)];
            width = metrics.horizontalAdvance(text);
            shaped(text).advance = width;
        }
        if (width > widestWidth) {
            widestWidth = width;
            widestRow = e.row;
        }
    }
    if (widestRow < 0) return QStyledItemDelegate::sizeHint(option, index);
    const QModelIndex widest = model->index(widestRow, index.column(), index.parent());

    // The style's size of a plain line depends on its text and font alone: kept with the text.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, widest);
    const bool plain = isPlainLine(opt, styleOf(option)) && !widest.data(Qt::SizeHintRole).isValid();
    if (!plain) return QStyledItemDelegate::sizeHint(option, widest);
    Shaped& entry = shaped(opt.text);
    if (!entry.hint.isValid()) entry.hint = QStyledItemDelegate::sizeHint(option, widest);
    return entry.hint;
}

void WidestEntrySize::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = styleOf(option);
    useFont(opt.font, style);
    if (!isPlainLine(opt, style)) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }

    // Where the style puts the line: the whole row less the focus frame's margins, centred as the
    // entry is aligned. A line wider than that the style elides, and one taller it crops: both
    // are left to it.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    Shaped& entry = shaped(opt.text);
    const QTextLayout& layout = layoutOf(entry, opt.text, opt.font);
    const QTextLine line = layout.lineAt(0);
    const int height = qRound(layout.boundingRect().height());
    if (!line.isValid() || line.naturalTextWidth() > textRect.width() || height > textRect.height()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }

    // The style draws the background (the highlight of a selected row), then the text, then the
    // focus frame; all but the text come from it as they are.
    QStyleOptionViewItem background = opt;
    background.text.clear();
    background.features &= ~QStyleOptionViewItem::HasDisplay;
    background.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    painter->save();
    painter->setClipRegion(painter->hasClipping() ? (painter->clipRegion() & opt.rect) : QRegion(opt.rect));
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    const int top =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment, QSize(0, height), textRect).top();
    layout.draw(painter, QPointF(textRect.x(), top));
    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        const QPalette::ColorGroup frameGroup =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = opt.palette.color(
            frameGroup, opt.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace vv::campaigns
