#pragma once

#include <QWidget>

namespace tessaro {

class ResponsiveGrid;

// What to have on the desk before starting, and what a good physical abacus looks like.
class AbacusSpecsAndToolsWidget : public QWidget {
    Q_OBJECT
public:
    explicit AbacusSpecsAndToolsWidget(QWidget *parent = nullptr);

    // Columns of the grid of abacus features for the width it has: more than 650 → 3, more
    // than 420 → 2, else 1; and the cards' width-to-height ratio for that many columns.
    [[nodiscard]] static int featureColumnsForWidth(int width);
    [[nodiscard]] static qreal featureAspectRatio(int columns);

    [[nodiscard]] ResponsiveGrid *featuresGrid() const { return _featuresGrid; }

private:
    ResponsiveGrid *_featuresGrid;
};

}  // namespace tessaro
