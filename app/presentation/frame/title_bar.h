#pragma once

#include <functional>
#include <utility>

#include <QWidget>

class QColor;
class QLabel;
class QHBoxLayout;
class QToolButton;

namespace tessaro {

// The white title bar of a pushed screen: a back arrow that points along the reading
// direction, the title, and room for actions at the end.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    explicit TitleBar(const QString &title, bool showBack = true, QWidget *parent = nullptr);
    // Where a title without a back arrow starts, from the leading edge: the pages' margin.
    static constexpr int kBareTitleInset = 20;
    // A bar whose title follows a small icon in the given colour.
    [[nodiscard]] static TitleBar *withIcon(const QString &glyph, const QColor &color, const QString &title,
                                            bool showBack = true);

    void setTitle(const QString &title);
    [[nodiscard]] QString title() const;
    // Adds a widget at the trailing end (after the title).
    void addAction(QWidget *action);
    // Replaces the title label with a custom widget (the dashboard's logo and tagline).
    void setTitleWidget(QWidget *widget);

    [[nodiscard]] QToolButton *backButton() const { return _backButton; }
    // The back arrow calls `handler` instead of leaving the screen, for a screen that must
    // ask first (an exam under way). An empty handler restores leaving.
    void setBackHandler(std::function<void()> handler) { _backHandler = std::move(handler); }

Q_SIGNALS:
    // Emitted by the back arrow; by default the screen is popped as well.
    void backRequested();

protected:
    void changeEvent(QEvent *event) override;

private:
    void _updateArrow();

    QHBoxLayout *const _layout;
    QToolButton *const _backButton;
    QLabel *const _titleLabel;
    std::function<void()> _backHandler;
};

}  // namespace tessaro
