/*
 * Lays a panel along the bottom edge of an overlay and paints its surface. The constructor puts
 * the content into the surface's layout and hands the surface to Overlay through setPanel().
 * layoutPanel() then takes the height the content wants, capped by a share of the overlay's
 * height.
 */
#include "presentation/frame/bottom_sheet.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

constexpr int kMaxWidth = 900;
constexpr qreal kRadius = 20;

// The sheet's surface: white with only the top corners rounded.
class SheetSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        QPainterPath path;
        path.moveTo(r.left(), r.bottom() + 1);
        path.lineTo(r.left(), r.top() + kRadius);
        // The square corner is the control point, so the curve leaves both straight edges without
        // a kink.
        path.quadTo(r.topLeft(), QPointF(r.left() + kRadius, r.top()));
        path.lineTo(r.right() + 1 - kRadius, r.top());
        path.quadTo(QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.top() + kRadius));
        path.lineTo(r.right() + 1, r.bottom() + 1);
        path.closeSubpath();
        painter.fillPath(path, AppTheme::surface);
        // A small grip says the panel belongs to the bottom edge.
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::lineStrong);
        painter.drawRoundedRect(QRectF(r.center().x() - 18, 8, 36, 4), 2, 2);
    }
};

}  // namespace

BottomSheet::BottomSheet(QWidget *anchor, QWidget *content)
    : Overlay(anchor), _sheet(new SheetSurface(this)), _content(content)
{
    setObjectName(QStringLiteral("bottom_sheet"));
    _sheet->setObjectName(QStringLiteral("sheet_panel"));
    auto *layout = new QVBoxLayout(_sheet);
    // The top 20 pixels stay free of content for the grip, painted from y = 8 to 12.
    layout->setContentsMargins(0, 20, 0, 0);
    layout->addWidget(_content);
    setPanel(_sheet);
}

void BottomSheet::setMaximumHeightFraction(qreal fraction)
{
    // A fraction of zero or less becomes 0.1, so the cap never shrinks the sheet to nothing.
    _maxHeightFraction = std::clamp(fraction, 0.1, 1.0);
    if (isOpen()) layoutPanel();
}

void BottomSheet::layoutPanel()
{
    const QRect area = rect();
    const int width = std::min(area.width(), kMaxWidth);
    QLayout *layout = _sheet->layout();
    // Wrapped text grows taller as it narrows, so the height is asked for at the final width.
    const int wanted = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalSizeHint().height();
    const int height = std::min(wanted, int(area.height() * _maxHeightFraction));
    // In an area of 1200 by 800 with the default fraction, content wanting 1000 gets width 900 and
    // height 720, placed at x = 150, y = 80.
    _sheet->setGeometry(QRect((area.width() - width) / 2, area.height() - height, width, height));
}

}  // namespace tessaro
