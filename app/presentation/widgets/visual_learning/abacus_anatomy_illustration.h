#pragma once

#include <vector>

#include <QPointF>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace tessaro {

// One bead of the anatomy diagram.
struct AnatomyBead {
    int rod = 0;
    bool upper = false;
    bool active = false;
    QPointF center;
    QSizeF size;
};

// The diagram's beads in an area of `size`: the middle of five rods shows 8, the others 0.
[[nodiscard]] std::vector<AnatomyBead> anatomyDiagramBeads(QSizeF size);
// Paints the diagram into `area`: frame, beam, rods, the unit dot and the beads.
void paintAnatomyDiagram(QPainter &painter, const QRectF &area);

// Teaches the parts of the soroban: a labelled diagram and four feature badges.
class AbacusAnatomyIllustration : public QWidget {
    Q_OBJECT
public:
    explicit AbacusAnatomyIllustration(QWidget *parent = nullptr);
};

}  // namespace tessaro
