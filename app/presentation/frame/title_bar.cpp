#include "presentation/frame/title_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"

namespace tessaro {

TitleBar::TitleBar(const QString &title, bool showBack, QWidget *parent)
    : QWidget(parent),
      _layout(new QHBoxLayout(this)),
      _backButton(new QToolButton(this)),
      _titleLabel(new QLabel(title, this))
{
    setObjectName(QStringLiteral("title_bar"));
    setAttribute(Qt::WA_StyledBackground, true);
    setMinimumHeight(60);
    _layout->setContentsMargins(8, 6, 12, 6);
    _layout->setSpacing(8);

    _backButton->setObjectName(QStringLiteral("back_button"));
    _backButton->setAutoRaise(true);
    _backButton->setIconSize(QSize(22, 22));
    _backButton->setFixedSize(40, 40);
    _backButton->setCursor(Qt::PointingHandCursor);
    _backButton->setVisible(showBack);
    _updateArrow();
    connect(_backButton, &QToolButton::clicked, this, [this] {
        Q_EMIT backRequested();
        if (_backHandler) {
            // A copy: the handler may rebuild the screen and this bar with it.
            const std::function<void()> handler = _backHandler;
            handler();
            return;
        }
        if (auto *stack = NavigationStack::of(this)) {
            for (QWidget *w = parentWidget(); w; w = w->parentWidget())
                if (auto *screen = qobject_cast<ScreenWidget *>(w)) {
                    stack->popScreen(screen);
                    return;
                }
        }
    });

    _titleLabel->setObjectName(QStringLiteral("title_label"));
    _titleLabel->setTextFormat(Qt::PlainText);

    _layout->addWidget(_backButton);
    _layout->addWidget(_titleLabel, 1);
    // Without the arrow a bare title would sit against the window's edge; it starts where
    // the page's own content does instead. Margins do not follow the reading direction,
    // so both sides get the inset.
    if (!showBack) _layout->setContentsMargins(kBareTitleInset, 6, kBareTitleInset, 6);
}

TitleBar *TitleBar::withIcon(const QString &glyph, const QColor &color, const QString &title, bool showBack)
{
    auto *bar = new TitleBar(title, showBack);
    // The back button is at index 0 and the label at 1, so the icon takes 1 and the label moves to
    // 2.
    bar->_layout->insertWidget(bar->_layout->indexOf(bar->_titleLabel), new GlyphIcon(glyph, color, 22, bar));
    return bar;
}

void TitleBar::setTitle(const QString &title) { _titleLabel->setText(title); }

QString TitleBar::title() const { return _titleLabel->text(); }

void TitleBar::addAction(QWidget *action) { _layout->addWidget(action); }

void TitleBar::setTitleWidget(QWidget *widget)
{
    // The layout hands back the item that held the label; it is ours to free.
    delete _layout->replaceWidget(_titleLabel, widget);
    _titleLabel->hide();
    // A custom title brings its own room (a logo, a close button).
    _layout->setContentsMargins(8, 6, 12, 6);
    _layout->setStretchFactor(widget, 1);
}

void TitleBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange) _updateArrow();
    QWidget::changeEvent(event);
}

void TitleBar::_updateArrow()
{
    // "Back" points against the reading direction: left in English, right in Arabic.
    const QString arrow = layoutDirection() == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←");
    _backButton->setText(arrow);
    GlyphIcon::setButtonIcon(_backButton, arrow, AppTheme::titleBarText, 17);
    _backButton->setToolTip(pick("Back", "رجوع"));
    // The arrow alone says nothing to a screen reader.
    _backButton->setAccessibleName(pick("Back", "رجوع"));
}

}  // namespace tessaro
