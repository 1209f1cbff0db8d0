/*
 * Shows the learner's stars, streak and level in a gradient panel, and below it a card for each
 * level of the catalogue. The constructor subscribes to profile changes and builds the page once;
 * later changes come back through followProfile() to rebuild(), which fills the page again from
 * the profile. The class keeps no figures of its own between builds. How a card looks follows from
 * levelState(), which compares the level's number with the learner's current level.
 */
#include "presentation/screens/achievements/achievements_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/level_pass_marks.h"
#include "data/curriculum_data.h"
#include "domain/models/curriculum_models.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {



// A round badge with a glyph in the middle.
class RoundBadge : public QWidget {
public:
    // The glyph is a child widget centred by a layout without margins, so paintEvent() has only
    // the disc to draw and the child paints on top of it.
    RoundBadge(const QColor &background, const QString &glyph, const QColor &glyphColor, QWidget *parent = nullptr)
        : QWidget(parent), _background(background)
    {
        // drawEllipse() fills the whole rectangle, so the sides must stay equal for the badge to
        // be round.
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
        // The painter's default pen would draw an outline around the disc.
        painter.setPen(Qt::NoPen);
        painter.setBrush(_background);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor _background;
};

}  // namespace

// Both the session and its profile are held by reference, so the session must outlive the screen
// and keep its profile in the same object.
AchievementsScreen::AchievementsScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent), _session(session), _profile(session.profile()), _page(this, QStringLiteral("achievements"))
{
    setObjectName(QStringLiteral("achievements_screen"));
    followProfile(_session);
    // The base class rebuilds only after a change, so the first build is made here, once the
    // members it needs exist.
    rebuild();
}

// With a current level of 4, levels 1 to 3 are completed, 4 is current and 5 onwards are locked.
AchievementsScreen::LevelState AchievementsScreen::levelState(int levelNumber, int currentLevel)
{
    if (levelNumber < currentLevel) return LevelState::completed;
    if (levelNumber == currentLevel) return LevelState::current;
    return LevelState::locked;
}

void AchievementsScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(TitleBar::withIcon(QStringLiteral("🏅"), AppTheme::amber, AppLocale::tr(QStringLiteral("nav_achievements"))));
        page.column()->setSpacing(10);
        page.add(_buildSummary());
        page.addSpacing(14);
        // The count in the heading is fixed text while the cards follow the catalogue, so a change
        // in the number of levels has to be made here too.
        auto *heading = makeLabel(pick("10-Level Mastery Roadmap:", "خارطة طريق إتقان المستويات الـ 10:"), TextRole::title);
        heading->setObjectName(QStringLiteral("roadmap_heading"));
        page.add(heading);
        page.addSpacing(4);
        for (const LevelModel *level : CurriculumData::getAllLevels()) page.add(_buildRoadmapCard(*level));
        // Takes up the spare height, so that the cards stay together at the top of a tall window.
        page.column()->addStretch(1);
    });
}

QWidget *AchievementsScreen::_buildSummary()
{
    auto *panel = new GradientPanel(20);
    panel->setObjectName(QStringLiteral("summary_block"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 22, 16, 22);
    row->setSpacing(8);
    auto *stars = _buildSummaryItem(QStringLiteral("★"), AppTheme::amber, formatNumber(_profile.totalStars),
                                    AppLocale::tr(QStringLiteral("stars_earned")));
    stars->setObjectName(QStringLiteral("summary_stars"));
    // The streak is worked out for the present moment, so the number shown is that of the last
    // rebuild and does not move while the page stays open.
    auto *streak = _buildSummaryItem(QStringLiteral("🔥"), AppTheme::dangerBright,
                                     formatNumber(_profile.currentStreak(clock::now())) + QLatin1Char(' ') +
                                         pick("Days", "أيام"),
                                     AppLocale::tr(QStringLiteral("daily_streak")));
    streak->setObjectName(QStringLiteral("summary_streak"));
    auto *level = _buildSummaryItem(QStringLiteral("🎓"), AppTheme::sky,
                                    QStringLiteral("Level ") + formatNumber(_profile.currentLevel),
                                    pick("Current Level", "المستوى الحالي"));
    level->setObjectName(QStringLiteral("summary_level"));
    // The same stretch gives the three items equal shares of the width as long as their texts fit.
    // Adding them to the panel's layout also gives them their parent.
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
    // makeLabel() aligns to the start of the reading direction, so centring has to be set
    // afterwards.
    valueLabel->setAlignment(Qt::AlignHCenter);
    column->addWidget(valueLabel);
    auto *caption = makeLabel(label, TextRole::caption, AppTheme::onGradientSoft, item);
    caption->setObjectName(QStringLiteral("summary_label"));
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    return item;
}

// The state is worked out once and drives the property, the badge, the title colour and the mark
// at the end of the row. A new state has to be handled in each of them.
QWidget *AchievementsScreen::_buildRoadmapCard(const LevelModel &level)
{
    const LevelState state = levelState(level.levelNumber, _profile.currentLevel);
    auto *card = new Card;
    card->setObjectName(QStringLiteral("level_card_%1").arg(level.levelNumber));
    card->setProperty("levelState", state == LevelState::completed ? QStringLiteral("completed")
                                    : state == LevelState::current ? QStringLiteral("current")
                                                                   : QStringLiteral("locked"));
    // The row belongs to no widget yet. What is put into it gets its parent when the row joins the
    // card's body at the end, so that last step must not be left out.
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    switch (state) {
    case LevelState::completed:
        row->addWidget(new RoundBadge(AppTheme::successPale, QStringLiteral("✔"), AppTheme::success));
        break;
    case LevelState::current:
        row->addWidget(new RoundBadge(AppTheme::primaryPale, QStringLiteral("▶"), AppTheme::primary));
        break;
    case LevelState::locked:
        row->addWidget(new RoundBadge(AppTheme::surfaceMuted, QStringLiteral("🔒"), AppTheme::locked));
        break;
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = makeLabel(QString::fromStdString(AppLocale::isArabic() ? level.titleAr : level.titleEn),
                            TextRole::title, state == LevelState::locked ? AppTheme::locked : AppTheme::ink);
    title->setObjectName(QStringLiteral("level_title"));
    texts->addWidget(title);
    auto *subtitle =
        makeLabel(QString::fromStdString(AppLocale::isArabic() ? level.descriptionAr : level.descriptionEn),
                  TextRole::caption);
    subtitle->setObjectName(QStringLiteral("level_description"));
    texts->addWidget(subtitle);
    // The stretch gives the texts the width that the badge and the mark leave over.
    row->addLayout(texts, 1);
    if (state == LevelState::completed) {
        auto *ribbon = new GlyphIcon(QStringLiteral("🎖"), AppTheme::amber, 24);
        ribbon->setObjectName(QStringLiteral("level_award"));
        row->addWidget(ribbon, 0, Qt::AlignVCenter);
    } else if (state == LevelState::current) {
        // The mark of the final exam that opens the next level.
        const LevelPassMarks marks = levelPassMarks(level);
        auto *required = makeLabel(formatNumber(marks.finalExamPassPercent) + QStringLiteral("% Req"), TextRole::title,
                                   AppTheme::primary);
        required->setObjectName(QStringLiteral("level_requirement"));
        // The tool tip spells out what the short label leaves out. A pass mark of 80 reads "80%
        // Req" on the card and "passed at 80%" here, after the number of questions.
        required->setToolTip(pick("Final exam of ", "امتحان نهائي من ") +
                             countedText(marks.finalExamQuestions, kQuestionForms) + pick(", passed at ", "، يُجتاز بنسبة ") +
                             formatNumber(marks.finalExamPassPercent) + QLatin1Char('%'));
        // Titles wrap by default; the mark stays on one line and leaves the wrapping to the texts
        // beside it.
        required->setWordWrap(false);
        row->addWidget(required, 0, Qt::AlignVCenter);
    }
    card->body()->addLayout(row);
    return card;
}

}  // namespace tessaro
