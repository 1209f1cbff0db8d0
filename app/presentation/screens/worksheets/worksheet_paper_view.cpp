/*
 * Shows a worksheet as a white card that is laid out for whatever width the widget gets and
 * reports the height that layout needs. Measuring and painting both go through _layoutFor(), which
 * keeps the last layout and redoes it when the width differs or changeEvent() has dropped it.
 */
#include "presentation/screens/worksheets/worksheet_paper_view.h"

#include <cmath>

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>

#include "core/theme/app_theme.h"

namespace tessaro {

WorksheetPaperView::WorksheetPaperView(WorksheetContent content, QWidget *parent)
    : QWidget(parent), _content(std::move(content))
{
    setObjectName(QStringLiteral("paper_preview"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The reference points into the one cached layout, so a call with another width replaces what it
// refers to.
const SheetLayout &WorksheetPaperView::_layoutFor(int width) const
{
    if (width != _cachedWidth) {
        const SheetFonts fonts{font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()};
        // A width of 600 leaves 568 for the sheet; anything under 152 is laid out at 120.
        _cached = layoutSheet(_content, SheetMedium::screen, layoutDirection(), fonts,
                              std::max(120, width - 2 * kPadding), this);
        _cachedWidth = width;
    }
    return _cached;
}

SheetLayout WorksheetPaperView::sheetLayout() const { return _layoutFor(width()); }

int WorksheetPaperView::heightForWidth(int width) const
{
    return static_cast<int>(std::ceil(_layoutFor(width).totalHeight())) + 2 * kPadding;
}

QSize WorksheetPaperView::sizeHint() const { return {600, heightForWidth(600)}; }

QSize WorksheetPaperView::minimumSizeHint() const { return {200, 100}; }

void WorksheetPaperView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::FontChange) {
        _cachedWidth = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void WorksheetPaperView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::Paper::pillBorder, 1));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const SheetLayout &layout = _layoutFor(width());
    painter.translate(kPadding, kPadding);
    // The screen layout sets no forced page break, so a page height of 1e9 keeps all blocks on one
    // page.
    for (const SheetPage &page : layout.paginate(1e9)) paintSheetPage(painter, layout, page);
}

}  // namespace tessaro
