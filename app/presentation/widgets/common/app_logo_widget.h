#pragma once

#include <QWidget>

class QLabel;
class QPainter;

namespace tessaro {

// The application's mark, a stylised soroban on a green tile, optionally with the
// two-line wordmark beside it. Every measure scales with the tile's side.
class AppLogoWidget : public QWidget {
    Q_OBJECT
public:
    AppLogoWidget(qreal size, bool showWordmark, QWidget *parent = nullptr);

    [[nodiscard]] qreal logoSize() const { return _size; }
    [[nodiscard]] bool showsWordmark() const { return _wordmark != nullptr; }
    // Where the tile stands inside this widget; the rest is room for its shadow.
    [[nodiscard]] QRectF tileRect() const;

private:
    class Tile;

    qreal _size;
    Tile *_tile;
    QWidget *_wordmark = nullptr;
};

// Paints the tile with its shadow and the mark on it; the shadow falls outside `tile`.
void paintAppLogoTile(QPainter &painter, const QRectF &tile);
// Room the tile's shadow needs around a tile of side `size`.
[[nodiscard]] QMarginsF appLogoShadowMargins(qreal size);

}  // namespace tessaro
