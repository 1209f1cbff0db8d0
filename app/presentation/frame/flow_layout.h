#pragma once

#include <QLayout>
#include <QList>

namespace tessaro {

// Lays its items out along the reading direction and starts a new line when the next one
// does not fit, so that a row of chips or steps is always seen whole, however narrow the
// window, never cut at an edge. Each line keeps its items at their preferred sizes (an
// item wider than the whole line gets the line, and the height it asks for there).
class FlowLayout : public QLayout {
public:
    // `spacing` stands between items of a line and between lines.
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 8);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

    // How many lines the items take at `width`.
    [[nodiscard]] int lineCount(int width) const;

private:
    // Places the items in `rect` (or only measures, when `apply` is false) and returns the
    // height used; `lines` receives the number of lines.
    int _arrange(const QRect &rect, bool apply, int *lines = nullptr) const;

    QList<QLayoutItem *> _items;
    int _spacing;
};

}  // namespace tessaro
