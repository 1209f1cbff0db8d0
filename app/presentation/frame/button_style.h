#pragma once

#include <QWidget>

class QBoxLayout;
class QPushButton;
class QString;

namespace tessaro {

// The four looks a push button takes in the application. Filled is the theme's default
// for a QPushButton; the others are set through the "variant" property that the theme's
// style sheet reads, so call this instead of setting the property by hand.
enum class ButtonStyle {
    filled,    // the main action: green fill, white bold text
    outlined,  // a secondary action: green text and border
    text,      // a quiet action, e.g. "Cancel" in a dialog
    danger,    // a destructive action: red fill, white bold text
};

void applyButtonStyle(QPushButton *button, ButtonStyle style);

// A push button that shows `text` literally: an "&" in it is not taken as a shortcut
// marker (texts such as "Reset All & Restart Setup" would lose it otherwise).
[[nodiscard]] QPushButton *makeButton(const QString &text, ButtonStyle style, QWidget *parent = nullptr);
// The text as the user sees it, for tests and accessibility.
[[nodiscard]] QString shownText(const QPushButton *button);

// Buttons that stand side by side, sharing the width, while their texts fit, and one under
// the other when they don't (a narrow window, a long Arabic label). The row's own layout
// answers the height it needs for a width, so a row that appears after the window is up
// (the buttons that follow a checked answer) is given room at once.
class ButtonRow : public QWidget {
    Q_OBJECT
public:
    explicit ButtonRow(QWidget *parent = nullptr);

    void addButton(QWidget *button);
    // The width the row's widgets need side by side, spacing included.
    [[nodiscard]] static int sideBySideWidth(const QBoxLayout *row);
    // Whether the buttons stand side by side at the row's current width.
    [[nodiscard]] bool isSideBySide() const;

private:
    QLayout *const _row;
};

}  // namespace tessaro
