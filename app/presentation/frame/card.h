#pragma once

#include <QColor>
#include <QFrame>

class QVBoxLayout;

namespace tessaro {

// A white card without elevation: corner radius 16 and a 1.2 wide #E2E8F0 border,
// painted here rather than by the style sheet so that the fractional border stays
// exact. The same widget makes the coloured boxes of a screen (a pale note, a red
// warning box) through setColors().
//
//   auto *card = new Card(this);
//   card->body()->addWidget(new QLabel(...));
class Card : public QFrame {
    Q_OBJECT
public:
    explicit Card(QWidget *parent = nullptr);

    // The card's own vertical layout: margins 16, spacing 12.
    [[nodiscard]] QVBoxLayout *body() const { return _body; }

    void setColors(const QColor &background, const QColor &border);
    void setBorderWidth(qreal width);
    void setCornerRadius(qreal radius);

    [[nodiscard]] QColor background() const { return _background; }
    [[nodiscard]] QColor borderColor() const { return _border; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *const _body;
    QColor _background;
    QColor _border;
    qreal _borderWidth = 1.2;
    qreal _radius = 16;
};

// A banner on the brand's diagonal green gradient, dark enough at both ends for white
// text (a level's title, the learner's totals).
class GradientPanel : public QFrame {
    Q_OBJECT
public:
    explicit GradientPanel(qreal cornerRadius = 20, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal _radius;
};

}  // namespace tessaro
