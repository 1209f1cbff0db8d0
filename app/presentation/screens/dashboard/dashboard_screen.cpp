#include "presentation/screens/dashboard/dashboard_screen.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "data/storage_service.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/title_bar.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "presentation/screens/settings/settings_screen.h"

namespace tessaro {

DashboardScreen::DashboardScreen(UserProfile &profile, std::function<void()> onStateUpdated, QWidget *parent)
    : ScreenWidget(parent), _profile(profile), _onStateUpdated(std::move(onStateUpdated)), _layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("dashboard_screen"));
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    rebuild();
}

void DashboardScreen::rebuild()
{
    // Everything below the title bar is made again from the profile.
    while (QLayoutItem *item = _layout->takeAt(0)) {
        if (QWidget *w = item->widget()) w->deleteLater();
        delete item;
    }
    _buildTitleBar();
    _buildPage();
}

void DashboardScreen::_buildTitleBar()
{
    _titleBar = new TitleBar(QString(), false, this);

    auto *brand = new QWidget(_titleBar);
    auto *brandLayout = new QHBoxLayout(brand);
    brandLayout->setContentsMargins(4, 0, 0, 0);
    brandLayout->setSpacing(10);
    auto *logo = new AppLogoWidget(34, false, brand);
    logo->setObjectName(QStringLiteral("app_logo"));
    brandLayout->addWidget(logo);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = new QLabel(AppLocale::tr(QStringLiteral("app_title")), brand);
    title->setObjectName(QStringLiteral("app_title_label"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 800; color: #1F2933;"));
    auto *tagline = new QLabel(AppLocale::tr(QStringLiteral("app_tagline")), brand);
    tagline->setObjectName(QStringLiteral("app_tagline_label"));
    tagline->setStyleSheet(QStringLiteral("font-size: 12px; color: #52606D;"));
    texts->addWidget(title, 0, Qt::AlignLeading);
    texts->addWidget(tagline, 0, Qt::AlignLeading);
    brandLayout->addLayout(texts, 1);
    _titleBar->setTitleWidget(brand);

    auto *language = new QToolButton(_titleBar);
    language->setObjectName(QStringLiteral("language_button"));
    language->setToolButtonStyle(Qt::ToolButtonTextOnly);
    language->setText(QStringLiteral("🌐 ") + (AppLocale::isArabic() ? QStringLiteral("EN") : QStringLiteral("العربية")));
    language->setCursor(Qt::PointingHandCursor);
    connect(language, &QToolButton::clicked, this, &DashboardScreen::_toggleLanguage);
    _titleBar->addAction(language);

    auto *settings = new QToolButton(_titleBar);
    settings->setObjectName(QStringLiteral("settings_button"));
    settings->setText(QStringLiteral("⚙"));
    settings->setToolTip(AppLocale::tr(QStringLiteral("nav_settings")));
    settings->setCursor(Qt::PointingHandCursor);
    QFont gear = settings->font();
    gear.setPointSizeF(16);
    settings->setFont(gear);
    connect(settings, &QToolButton::clicked, this, &DashboardScreen::_openSettings);
    _titleBar->addAction(settings);

    _layout->addWidget(_titleBar);
}

void DashboardScreen::_buildPage()
{
    _page = new QWidget(this);
    _page->setObjectName(QStringLiteral("dashboard_page"));
    _layout->addWidget(_page, 1);
}

void DashboardScreen::_toggleLanguage()
{
    AppLocale::toggleLanguage();
    StorageService::setLanguage(AppLocale::currentLocale());
    if (_onStateUpdated) _onStateUpdated();
}

void DashboardScreen::_openSettings()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new SettingsScreen(_profile, _onStateUpdated));
}

}  // namespace tessaro
