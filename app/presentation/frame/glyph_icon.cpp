#include "presentation/frame/glyph_icon.h"

#include <QAbstractButton>
#include <QFile>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <cmath>

namespace tessaro {

namespace {

// Each glyph the program shows as an icon, and the icon of the set drawn for it.
constexpr std::array kIcons = std::to_array<GlyphIcon::SetIcon>({
    // Actions and directions
    {"⚙", "settings"},
    {"↻", "rotate-cw"},
    {"↺", "rotate-ccw"},
    {"✕", "x"},
    {"←", "arrow-left"},
    {"→", "arrow-right"},
    {"‹", "chevron-left"},
    {"›", "chevron-right"},
    {"▲", "chevron-up"},
    {"▴", "chevron-up"},
    {"▼", "chevron-down"},
    {"▾", "chevron-down"},
    {"▶", "play"},
    {"🗑", "trash-2"},
    {"🧹", "broom"},
    {"👁", "eye"},
    {"⎙", "printer"},
    {"🖨", "printer"},
    {"📄", "file-text"},
    {"📋", "clipboard-list"},
    {"📝", "file-pen-line"},
    {"🌐", "globe"},
    {"🔊", "volume-2"},
    {"☁", "cloud"},
    // Marks and states
    {"✔", "circle-check"},
    {"✅", "circle-check"},
    {"✓", "check"},
    {"✘", "circle-x"},
    {"⊘", "ban"},
    {"⚠", "triangle-alert"},
    {"ℹ", "info"},
    {"?", "circle-question-mark"},
    {"◔", "chart-pie"},
    {"◎", "circle-dot"},
    {"🔒", "lock"},
    {"★", "star"},
    {"⭐", "star"},
    {"🔥", "flame"},
    // Rewards
    {"🏆", "trophy"},
    {"🏅", "medal"},
    {"🎖", "award"},
    {"🎓", "graduation-cap"},
    {"♔", "crown"},
    // Time
    {"⏱", "timer"},
    {"⏲", "gauge"},
    {"◷", "clock"},
    {"🕒", "clock-3"},
    {"⌛", "hourglass"},
    {"📅", "calendar-days"},
    // Places of the program
    {"🏋", "dumbbell"},
    {"🏃", "person-running"},
    {"▦", "grid-3x3"},
    {"🧩", "puzzle"},
    {"☑", "list-checks"},
    {"⚡", "zap"},
    {"ϟ", "zap"},
    {"📖", "book-open"},
    {"📘", "book-open-text"},
    {"🏫", "school"},
    {"🎒", "backpack"},
    {"🎮", "gamepad-2"},
    {"🧮", "calculator"},
    {"📊", "chart-column"},
    {"📈", "trending-up"},
    {"🎯", "target"},
    {"🧠", "brain"},
    {"🌱", "sprout"},
    {"🚀", "rocket"},
    {"∞", "infinity"},
    {"✚", "bandage"},
    // Games and drills
    {"⊕", "circle-plus"},
    {"⊖", "circle-minus"},
    {"⇅", "arrow-up-down"},
    {"⇄", "arrow-left-right"},
    {"↔", "move-horizontal"},
    {"⋯", "ellipsis"},
    {"🤔", "lightbulb"},
    {"⛶", "focus"},
    {"🔧", "wrench"},
    {"🛠", "hammer"},
    {"💾", "memory-stick"},
    {"✨", "sparkles"},
    {"✦", "sparkle"},
    {"📶", "signal"},
    {"🔢", "hash"},
    {"#", "hash"},
    {"1", "dice-1"},
    {"•", "circle-small"},
    {"☰", "list"},
    // People and tools
    {"🧒", "baby"},
    {"👤", "user"},
    {"☺", "smile"},
    {"✋", "hand"},
    {"🗣", "speech"},
    {"🧍", "person-standing"},
    {"☝", "fingerprint-pattern"},
    {"📏", "ruler"},
    {"📐", "drafting-compass"},
    {"⚖", "scale"},
    {"◆", "diamond"},
    {"🪑", "armchair"},
    {"✏", "pencil"},
});

constexpr QChar kEmojiPresentation(0xFE0F);

QString normalized(const QString &glyph)
{
    QString plain = glyph.trimmed();
    plain.remove(kEmojiPresentation);
    return plain;
}

QString resourceOf(const char *name) { return QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg"); }

// The side of the square a glyph of a pixel size is drawn in.

// The set's icons ink about 20 of their 24 units: drawn in a box of 1.2 times the pixel
// size, their ink is as large as a symbol glyph's.
constexpr qreal kBoxPerPixelSize = 1.2;

QFont symbolFont(int pixelSize)
{
    QFont f;
    // No emoji family here: the system falls back to one only for glyphs that no
    // symbol font has, and those keep their colours.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Segoe UI Symbol"), QStringLiteral("Noto Sans Symbols2"),
                   QStringLiteral("Noto Sans Symbols")});
    f.setPixelSize(pixelSize);
    return f;
}

// The set's icon at `side` device pixels in one colour: read once per name, colour and size.
const QImage &tintedIcon(const QString &path, const QColor &color, int side)
{
    static QHash<QString, QImage> cache;
    const QString key = path + QLatin1Char('|') + QString::number(color.rgba(), 16) + QLatin1Char('|') + QString::number(side);
    auto it = cache.find(key);
    if (it != cache.end()) return *it;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg(path);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, side, side));
    // The set's strokes carry no colour of their own: keep their coverage, take the colour given.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    p.end();
    return *cache.insert(key, image);
}

struct Look {
    QString glyph;
    QColor color;
    int pixelSize;
    bool struck = false;
};

// The icon drawn into an image of `size` device pixels; `scale` device pixels make one
// of the look's pixels.
QImage drawLook(const Look &look, QSize size, qreal scale)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal pixelSize = look.pixelSize * scale;
    const QPointF centre = QRectF(QPointF(0, 0), QSizeF(size)).center();

    bool strokeDrawn = !look.struck;
    QString path = GlyphIcon::iconPath(look.glyph);
    if (!path.isEmpty() && look.struck) {
        // The set draws its own crossed-out forms ("cloud-off").
        const QString off = path.chopped(4) + QStringLiteral("-off.svg");
        if (QFile::exists(off)) {
            path = off;
            strokeDrawn = true;
        }
    }
    if (!path.isEmpty()) {
        const int box = std::max(1, qRound(pixelSize * kBoxPerPixelSize));
        // Whole pixels, so that the icon's lines fall on the pixel grid.
        const QPoint topLeft((size.width() - box) / 2, (size.height() - box) / 2);
        p.drawImage(topLeft, tintedIcon(path, look.color, box));
    } else {
        const QFont font = symbolFont(look.pixelSize);
        p.setFont(font);
        p.setPen(look.color);
        // Symbols differ a lot in how much of the em box they ink (a cloud is low and
        // flat, a gear nearly fills it): scale each so its larger side is the icon size.
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(look.glyph);
        const qreal fit = ink.isEmpty() ? 1.0 : look.pixelSize / std::max(ink.width(), ink.height());
        p.save();
        p.translate(centre);
        p.scale(fit * scale, fit * scale);
        p.drawText(-ink.center(), look.glyph);
        p.restore();
    }
    if (!strokeDrawn) {
        // The gap cut beside the stroke shows whatever lies behind the icon, on any background.
        const qreal inset = size.height() * 0.16;
        const QLineF stroke(QPointF(inset, inset), QPointF(size.width() - inset, size.height() - inset));
        const qreal w = pixelSize / 11.0 + 0.8 * scale;
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.setPen(QPen(Qt::black, w * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(stroke);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(QPen(look.color, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(stroke);
    }
    return layer;
}

// A button's icon, drawn for whatever size and density the style asks for.
class GlyphIconEngine : public QIconEngine {
public:
    explicit GlyphIconEngine(Look look) : _look(std::move(look)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        Look look = _look;
        // A disabled button's icon fades with its text.
        if (mode == QIcon::Disabled) look.color.setAlphaF(look.color.alphaF() * 0.4);
        const qreal scale = qreal(std::min(size.width(), size.height())) / GlyphIcon::sideFor(_look.pixelSize);
        return QPixmap::fromImage(drawLook(look, size, scale));
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap((QSizeF(rect.size()) * dpr).toSize(), mode, state);
        pm.setDevicePixelRatio(dpr);
        painter->drawPixmap(rect.topLeft(), pm);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QString key() const override { return QStringLiteral("GlyphIcon"); }
    QIconEngine *clone() const override { return new GlyphIconEngine(_look); }

private:
    Look _look;
};

}  // namespace

std::span<const GlyphIcon::SetIcon> GlyphIcon::iconTable() { return kIcons; }

QString GlyphIcon::iconPath(const QString &glyph)
{
    static const QHash<QString, QString> byGlyph = [] {
        QHash<QString, QString> table;
        for (const SetIcon &icon : kIcons) table.insert(QString::fromUtf8(icon.glyph), resourceOf(icon.name));
        return table;
    }();
    return byGlyph.value(normalized(glyph));
}

GlyphIcon::GlyphIcon(const QString &glyph, const QColor &color, int pixelSize, QWidget *parent)
    : QWidget(parent), _glyph(glyph), _color(color), _pixelSize(pixelSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphIcon::setButtonIcon(QAbstractButton *button, const QString &glyph, const QColor &color, int pixelSize)
{
    button->setIcon(QIcon(new GlyphIconEngine({glyph, color, pixelSize})));
    const int side = sideFor(pixelSize);
    button->setIconSize({side, side});
    // Which glyph the icon stands for, for checks that walk the screens.
    button->setProperty("iconGlyph", glyph);
}

void GlyphIcon::setStruckThrough(bool struck)
{
    _struck = struck;
    update();
}

QSize GlyphIcon::sizeHint() const
{
    // A square a little larger than the glyph, so icons of one size line up in rows.
    const int side = sideFor(_pixelSize);
    return {side, side};
}

int GlyphIcon::sideFor(int pixelSize) { return qRound(pixelSize * 1.3); }

namespace {

void paintLook(QPainter &painter, const QRect &box, const Look &look, qreal fallbackDpr)
{
    // Rendered into an image of its own (a button's icon, a grab at another scale), the
    // icon takes that image's density rather than the screen's.
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const qreal dpr = target ? target->devicePixelRatioF() : fallbackDpr;
    QImage image = drawLook(look, (QSizeF(box.size()) * dpr).toSize(), dpr);
    image.setDevicePixelRatio(dpr);
    painter.drawImage(box.topLeft(), image);
}

}  // namespace

void GlyphIcon::paint(QPainter &painter, QPoint topLeft, const QString &glyph, const QColor &color, int pixelSize)
{
    const int side = sideFor(pixelSize);
    paintLook(painter, QRect(topLeft, QSize(side, side)), {glyph, color, pixelSize}, 1.0);
}

void GlyphIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintLook(painter, rect(), {_glyph, _color, _pixelSize, _struck}, devicePixelRatioF());
}

}  // namespace tessaro
