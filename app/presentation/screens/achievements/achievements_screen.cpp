#include "presentation/screens/achievements/achievements_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "data/curriculum_data.h"
#include "domain/models/curriculum_models.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"

namespace tessaro {

namespace {

const QColor kAmber{0xF5, 0x9E, 0x0B};
const QColor kFlame{0xEF, 0x44, 0x44};
const QColor kSky{0x38, 0xBD, 0xF8};
const QColor kDark{0x1F, 0x29, 0x33};
const QColor kGrey{0x9A, 0xA5, 0xB1};

// The summary's card: a diagonal dark-to-light green gradient with rounded corners.
class GradientPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, QColor(0x1B, 0x5E, 0x20));
        gradient.setColorAt(1, QColor(0x2E, 0x7D, 0x32));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 20, 20);
    }
};

// A round badge with a glyph in the middle.
class RoundBadge : public QWidget {
public:
    RoundBadge(const QColor &background, const QString &glyph, const QColor &glyphColor, QWidget *parent = nullptr)
        : QWidget(parent), _background(background)
    {
        setFixedSize(44, 44);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new GlyphIcon(glyph, glyphColor, 20, this), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_background);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor _background;
};

}  // namespace

AchievementsScreen::AchievementsScreen(const UserProfile &profile, QWidget *parent)
    : ScreenWidget(parent), _profile(profile), _page(this, QStringLiteral("achievements"))
{
    setObjectName(QStringLiteral("achievements_screen"));
    rebuild();
}

AchievementsScreen::LevelState AchievementsScreen::levelState(int levelNumber, int currentLevel)
{
    if (levelNumber < currentLevel) return LevelState::completed;
    if (levelNumber == currentLevel) return LevelState::current;
    return LevelState::locked;
}

void AchievementsScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(TitleBar::withIcon(QStringLiteral("🏅"), kAmber, AppLocale::tr(QStringLiteral("nav_achievements"))));
        page.column()->setSpacing(10);
        page.add(_buildSummary());
        page.addSpacing(14);
        auto *heading = makeLabel(pick("10-Level Mastery Roadmap:", "خارطة طريق إتقان المستويات الـ 10:"), TextRole::title);
        heading->setObjectName(QStringLiteral("roadmap_heading"));
        page.add(heading);
        page.addSpacing(4);
        for (const LevelModel *level : CurriculumData::getAllLevels()) page.add(_buildRoadmapCard(*level));
        page.column()->addStretch(1);
    });
}

QWidget *AchievementsScreen::_buildSummary()
{
    auto *panel = new GradientPanel;
    panel->setObjectName(QStringLiteral("summary_block"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 22, 16, 22);
    row->setSpacing(8);
    auto *stars = _buildSummaryItem(QStringLiteral("★"), kAmber, formatNumber(_profile.totalStars),
                                    AppLocale::tr(QStringLiteral("stars_earned")));
    stars->setObjectName(QStringLiteral("summary_stars"));
    auto *streak = _buildSummaryItem(QStringLiteral("🔥"), kFlame,
                                     formatNumber(_profile.streakDays) + QLatin1Char(' ') + pick("Days", "أيام"),
                                     AppLocale::tr(QStringLiteral("daily_streak")));
    streak->setObjectName(QStringLiteral("summary_streak"));
    auto *level = _buildSummaryItem(QStringLiteral("🎓"), kSky,
                                    QStringLiteral("Level ") + formatNumber(_profile.currentLevel),
                                    pick("Current Level", "المستوى الحالي"));
    level->setObjectName(QStringLiteral("summary_level"));
    for (QWidget *item : {stars, streak, level}) row->addWidget(item, 1);
    return panel;
}

QWidget *AchievementsScreen::_buildSummaryItem(const QString &glyph, const QColor &color, const QString &value,
                                               const QString &label)
{
    auto *item = new QWidget;
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(new GlyphIcon(glyph, color, 28, item), 0, Qt::AlignHCenter);
    auto *valueLabel = makeLabel(value, TextRole::headline, Qt::white, item);
    valueLabel->setObjectName(QStringLiteral("summary_value"));
    valueLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(valueLabel);
    auto *caption = makeLabel(label, TextRole::caption, QColor(0xC8, 0xE6, 0xC9), item);
    caption->setObjectName(QStringLiteral("summary_label"));
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return item;
}

QWidget *AchievementsScreen::_buildRoadmapCard(const LevelModel &level)
{
    const LevelState state = levelState(level.levelNumber, _profile.currentLevel);
    auto *card = new Card;
    card->setObjectName(QStringLiteral("level_card_%1").arg(level.levelNumber));
    card->setProperty("levelState", state == LevelState::completed ? QStringLiteral("completed")
                                    : state == LevelState::current ? QStringLiteral("current")
                                                                   : QStringLiteral("locked"));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    switch (state) {
    case LevelState::completed:
        row->addWidget(new RoundBadge(QColor(0xDC, 0xFC, 0xE7), QStringLiteral("✔"), QColor(0x16, 0xA3, 0x4A)));
        break;
    case LevelState::current:
        row->addWidget(new RoundBadge(QColor(0xE8, 0xF5, 0xE9), QStringLiteral("▶"), QColor(0x2E, 0x7D, 0x32)));
        break;
    case LevelState::locked:
        row->addWidget(new RoundBadge(QColor(0xF1, 0xF5, 0xF9), QStringLiteral("🔒"), kGrey));
        break;
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = makeLabel(QString::fromStdString(AppLocale::isArabic() ? level.titleAr : level.titleEn),
                            TextRole::title, state == LevelState::locked ? kGrey : kDark);
    title->setObjectName(QStringLiteral("level_title"));
    texts->addWidget(title);
    auto *subtitle =
        makeLabel(QString::fromStdString(AppLocale::isArabic() ? level.descriptionAr : level.descriptionEn),
                  TextRole::caption);
    subtitle->setObjectName(QStringLiteral("level_description"));
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    if (state == LevelState::completed) {
        auto *ribbon = new GlyphIcon(QStringLiteral("🎖"), kAmber, 24);
        ribbon->setObjectName(QStringLiteral("level_award"));
        row->addWidget(ribbon, 0, Qt::AlignVCenter);
    } else if (state == LevelState::current) {
        auto *required = makeLabel(formatNumber(level.masteryPercent) + QStringLiteral("% Req"), TextRole::title,
                                   QColor(0x2E, 0x7D, 0x32));
        required->setObjectName(QStringLiteral("level_requirement"));
        required->setWordWrap(false);
        row->addWidget(required, 0, Qt::AlignVCenter);
    }
    card->body()->addLayout(row);
    return card;
}

}  // namespace tessaro
