#pragma once

#include "presentation/frame/responsive_grid.h"

class QLabel;
class QLayout;
class QVBoxLayout;

namespace tessaro {

// The two panes of a page where a question is answered on the soroban: the question with
// its feedback and answer button, and the soroban with what belongs to it. Side by side
// once the page is wider than kSideBySideAbove, so that a laptop screen shows the whole
// question, the soroban and the answer button at once; one above the other below that.
// Each pane keeps its content at its top, so a line appearing in one never moves the
// other. In Arabic the question pane stands on the right, where reading starts.
class AnswerPanes : public ResponsiveGrid {
    Q_OBJECT
public:
    static constexpr int kSideBySideAbove = 750;

    explicit AnswerPanes(QWidget *parent = nullptr);

    void addToQuestion(QWidget *widget, Qt::Alignment alignment = {});
    void addToQuestion(QLayout *layout);
    void addToSoroban(QWidget *widget, Qt::Alignment alignment = {});
    void addToSoroban(QLayout *layout);
    // Off puts the panes one above the other whatever the width: for content that needs
    // the whole page more than it needs the soroban beside it.
    void setSideBySideAllowed(bool allowed);

    [[nodiscard]] QVBoxLayout *questionPane() const { return _question; }
    [[nodiscard]] QVBoxLayout *sorobanPane() const { return _soroban; }

private:
    bool _sideBySideAllowed = true;
    QVBoxLayout *const _question;
    QVBoxLayout *const _soroban;
};

// Keeps room for `lines` lines of `label`'s text even while it is empty, so what stands
// below it does not move when a message appears. Longer text still makes it taller.
void reserveLines(QLabel *label, int lines);

}  // namespace tessaro
