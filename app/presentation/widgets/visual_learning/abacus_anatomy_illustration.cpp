/*
 * Builds a teaching panel: a card with a header, a painted diagram of a five-rod soroban and a set
 * of tinted badges naming its parts. AnatomyDiagram repaints through paintAnatomyDiagram, which
 * takes its beads from anatomyDiagramBeads, and both place the rods with rodX. Across, the drawing
 * stretches with the width; downwards it uses fixed pixel offsets from the top or bottom edge, so
 * the beam, dot and bead heights have to be changed together.
 */
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/card.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"

namespace tessaro {

using namespace illustration;

namespace {

constexpr int kRodCount = 5;
// Counted from 0, so it has to follow any change to kRodCount to stay in the middle.
constexpr int kMiddleRod = 2;
// Beads at the beam are placed from the top and resting earth beads from the bottom, so this
// height sets the gap between them. At 220 the lowest counted bead ends at 120.5 and the resting
// stacks begin at 145.5.
constexpr qreal kDiagramHeight = 220;
const QSizeF kUpperBead(28, 16);
const QSizeF kLowerBead(30, 13);

// Holds both languages; the constructor picks one when it builds the panel. The colour serves both
// the box's tint and the title.
struct Badge {
    const char *titleEn;
    const char *titleAr;
    const char *noteEn;
    const char *noteAr;
    QColor color;
};

const Badge kBadges[] = {
    {"Heaven Bead (Upper = 5)", "خرزة السماء (العلوية = 5)", "Moved down with index finger",
     "تتحرك بالسبابة فقط نحو العارضة", QColor(0x2E, 0x7D, 0x32)},
    {"Earth Beads (Lower = 1 each)", "خرزات الأرض (السفلية = 1 كل واحدة)",
     "Push up with thumb (+), down with index (-)", "ترتفع بالإبهام (+) وتنزل بالسبابة (-)",
     QColor(0x25, 0x63, 0xEB)},
    {"Reckoning Beam", "عارضة الحساب (Beam)", "Beads count ONLY when touching beam",
     "الخرزات تحسب فقط عندما تلمس العارضة", QColor(0x1E, 0x29, 0x3B)},
    {"Unit Locator Dot", "نقطة الآحاد (Unit Dot)", "Designates the primary units rod",
     "تحدد عمود الآحاد (الخانة الأساسية)", QColor(0xF5, 0x9E, 0x0B)},
};

qreal rodX(int rod, qreal width)
{
    // Leaves 40 pixels free on each side and centres a rod in each fifth of the rest. At width 440
    // the pitch is 72, so the rods stand at 76, 148, 220, 292 and 364.
    const qreal pitch = (width - 80) / kRodCount;
    return 40 + rod * pitch + pitch / 2;
}

// The diagram, drawn at its fixed height across the width it is given.
class AnatomyDiagram : public QWidget {
public:
    explicit AnatomyDiagram(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("anatomy_diagram"));
        setLayoutDirection(Qt::LeftToRight);
        setFixedHeight(static_cast<int>(kDiagramHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // At 240 the rod pitch is 32, which still leaves 2 pixels between neighbouring earth beads
        // 30 wide.
        setMinimumWidth(240);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintAnatomyDiagram(painter, QRectF(rect()));
    }
};

}  // namespace

// Lists the rods left to right, five beads each with the upper one first. The lower beads run from
// the top down on the middle rod but from the bottom up on the others.
std::vector<AnatomyBead> anatomyDiagramBeads(QSizeF size)
{
    const qreal H = size.height();
    std::vector<AnatomyBead> beads;
    for (int i = 0; i < kRodCount; ++i) {
        const qreal x = rodX(i, size.width());
        if (i == kMiddleRod) {
            // Eight: the heaven bead and three earth beads at the beam, the fourth resting.
            beads.push_back({i, true, true, QPointF(x, 56), kUpperBead});
            // Centres 14 apart leave 1 pixel between beads 13 high; the first one's top, at 79.5,
            // meets the beam's lower edge at 80.
            for (const qreal y : {86.0, 100.0, 114.0}) beads.push_back({i, false, true, QPointF(x, y), kLowerBead});
            beads.push_back({i, false, false, QPointF(x, H - 26), kLowerBead});
        } else {
            beads.push_back({i, true, false, QPointF(x, 34), kUpperBead});
            // Stacks upwards from the bottom: at height 220 the centres are 194, 180, 166 and 152.
            for (int j = 0; j < 4; ++j) beads.push_back({i, false, false, QPointF(x, H - 26 - 14 * j), kLowerBead});
        }
    }
    return beads;
}

void paintAnatomyDiagram(QPainter &painter, const QRectF &area)
{
    const qreal W = area.width();
    const qreal H = area.height();
    // Paired with restore() at the end, so the caller's pen, brush and origin survive. After the
    // translate, all coordinates count from the area's top left corner.
    painter.save();
    painter.translate(area.topLeft());
    painter.setRenderHint(QPainter::Antialiasing);

    // The frame is filled first and outlined last: the rods then end under its bars and the
    // lowest resting beads tuck in against it instead of lying across it.
    const QRectF frame(20, 20, W - 40, H - 40);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF8, 0xFA, 0xFC));
    painter.drawRoundedRect(frame, 12, 12);

    painter.fillRect(QRectF(20, 70, W - 40, 10), QColor(0x1E, 0x29, 0x3B));

    QPen rod(QColor(0x94, 0xA3, 0xB8), 3);
    // Qt's default square cap would lengthen each rod by half its pen width at both ends.
    rod.setCapStyle(Qt::FlatCap);
    painter.setPen(rod);
    for (int i = 0; i < kRodCount; ++i) painter.drawLine(QPointF(rodX(i, W), 20), QPointF(rodX(i, W), H - 20));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // Drawn after the rods so that the middle one does not cross it; 75 is halfway down the beam,
    // which runs from 70 to 80.
    painter.drawEllipse(QPointF(rodX(kMiddleRod, W), 75), 3.5, 3.5);

    // Takes the size alone, since the painter is already moved to the area's corner. Painted after
    // the rods, the beads cover them as if threaded on.
    for (const AnatomyBead &bead : anatomyDiagramBeads(area.size())) {
        const qreal w = bead.size.width();
        const qreal h = bead.size.height();
        const QPointF c = bead.center;
        QPainterPath diamond;
        diamond.moveTo(c.x(), c.y() - h / 2);
        diamond.lineTo(c.x() + w / 2, c.y());
        diamond.lineTo(c.x(), c.y() + h / 2);
        diamond.lineTo(c.x() - w / 2, c.y());
        diamond.closeSubpath();
        painter.setPen(QPen(bead.active ? QColor(0x1B, 0x5E, 0x20) : QColor(0x94, 0xA3, 0xB8), 1.2));
        painter.setBrush(bead.active ? QColor(0x2E, 0x7D, 0x32) : QColor(0xCB, 0xD5, 0xE1));
        painter.drawPath(diamond);
    }

    painter.setPen(QPen(QColor(0x33, 0x41, 0x55), 6));
    // Without this the outline would be filled with the last bead's brush and hide the drawing.
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 12, 12);
    painter.restore();
}

AbacusAnatomyIllustration::AbacusAnatomyIllustration(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("abacus_anatomy"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(this);
    outer->addWidget(card);
    // Takes up spare height, so the card stays at the top.
    outer->addStretch(1);

    card->body()->addWidget(makePanelHeader(QStringLiteral("📐"), kSlate,
                                            pick("Abacus Anatomy Visual Guide",
                                                 "التشريح البصري للعداد (Abacus Anatomy)"),
                                            card));
    card->body()->addWidget(new AnatomyDiagram(card));

    auto *badges = new QWidget(card);
    badges->setObjectName(QStringLiteral("anatomy_badges"));
    auto *flow = new FlowLayout(badges, 10);
    for (const Badge &badge : kBadges) {
        Card *box = makeTintedBox(badge.color, 0.08, 0.30, badges);
        box->body()->setSpacing(2);
        // The title colour is worked out against the badge colour blended into the surface at
        // 0.08, the figure also given to makeTintedBox. Change both together, or the title is
        // matched to the wrong background.
        box->body()->addWidget(makeText(pick(badge.titleEn, badge.titleAr), 13, QFont::Bold,
                                               AppTheme::readableOn(badge.color, AppTheme::blend(badge.color, 0.08, AppTheme::surface)),
                                               false, box));
        box->body()->addWidget(makeText(pick(badge.noteEn, badge.noteAr), 11, QFont::Normal, AppTheme::slate, false, box));
        flow->addWidget(box);
    }
    card->body()->addWidget(badges);
}

}  // namespace tessaro
