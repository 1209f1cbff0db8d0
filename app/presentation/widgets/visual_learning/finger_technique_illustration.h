#pragma once

#include <QWidget>

namespace tessaro {

class ResponsiveGrid;

// The finger rules of the soroban: which finger moves which bead, in six cards.
class FingerTechniqueIllustration : public QWidget {
    Q_OBJECT
public:
    explicit FingerTechniqueIllustration(QWidget *parent = nullptr);

    // Columns of the technique grid for the width it has: more than 700 → 3, more than
    // 460 → 2, else 1; and the cards' width-to-height ratio for that many columns.
    [[nodiscard]] static int columnsForWidth(int width);
    [[nodiscard]] static qreal aspectRatio(int columns);

    [[nodiscard]] ResponsiveGrid *techniquesGrid() const { return _grid; }

private:
    ResponsiveGrid *_grid;
};

}  // namespace tessaro
