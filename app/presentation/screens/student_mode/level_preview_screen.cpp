/*
 * Builds the preview page of one level: a header card, a row of figures, a pressable card per
 * lesson and a start button. The constructor builds it once and ties rebuild() to the session's
 * profileChanged, so the page is made anew from the profile whenever that signal comes.
 * lessonsDoneOnLevel() turns the profile into one count, from which rebuild() gives each card its
 * done flag. Presses travel back through _startLesson() and _startLevel() to the callbacks given
 * at construction; the session is only read here.
 */
#include "presentation/screens/student_mode/level_preview_screen.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/level_pass_marks.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/pressable.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "session/learner_session.h"

namespace tessaro {

// For a level 3 with 10 lessons, a learner on level 4 gets 10, one on level 2 gets 0, and one on
// level 3 with lesson index 4 gets 4, which means positions 0 to 3 are done.
int lessonsDoneOnLevel(const UserProfile &profile, const LevelModel &level)
{
    const int count = static_cast<int>(level.lessons.size());
    // The finished curriculum is tested before the index is looked at, so a learner whose current
    // level still equals this one gets the full count and not just the lessons before the index.
    if (profile.currentLevel > level.levelNumber || profile.hasCompletedCurriculum()) return count;
    if (profile.currentLevel < level.levelNumber) return 0;
    // The index may lie outside this level's list: with 10 lessons, 12 counts as 10 and a negative
    // index as 0. A level without lessons gives 0.
    return std::clamp(profile.currentLessonIndex, 0, count);
}

namespace {

QLabel *styledLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap = true)
{
    return makeLabel(text, color, pixelSize, weight, wrap);
}

}  // namespace

// The level is copied but the session is held by reference, so the session must outlive this
// screen. The page has no content until the rebuild() at the end of the body.
LevelPreviewScreen::LevelPreviewScreen(const LevelModel &level, const LearnerSession &session,
                                       std::function<void()> onStartLevel,
                                       std::function<void(const LessonModel &)> onSelectLesson, QWidget *parent)
    : ScreenWidget(parent),
      _level(level),
      _session(session),
      _onStartLevel(std::move(onStartLevel)),
      _onSelectLesson(std::move(onSelectLesson)),
      _page(this, QStringLiteral("level_preview"), PageWidth::form)
{
    setObjectName(QStringLiteral("level_preview_screen"));
    connect(&session, &LearnerSession::profileChanged, this, &LevelPreviewScreen::rebuild);
    rebuild();
}

// Texts and numbers are put into the language in force while the page is being built, so a change
// of language shows only after another call.
void LevelPreviewScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.add(_buildHeaderCard());
        page.add(_buildStatsRow());
        auto *heading = makeLabel(pick("Curriculum Lessons (Tap any lesson to start directly):",
                                       "قائمة دروس المستوى (اضغط على أي درس للبدء مباشرة):"),
                                  TextRole::title);
        heading->setObjectName(QStringLiteral("lessons_heading"));
        page.add(heading);
        auto *lessons = new QVBoxLayout;
        lessons->setSpacing(10);
        // Finished lessons are a run from the front, so one count is enough: with 3 done,
        // positions 0, 1 and 2 are marked and 3 is not.
        const int done = lessonsDoneOnLevel(_session.profile(), _level);
        for (int i = 0; i < static_cast<int>(_level.lessons.size()); ++i)
            lessons->addWidget(_buildLessonCard(i, i < done));
        page.column()->addLayout(lessons);
        page.addSpacing(8);
        page.add(_buildStartButton());
        // Takes up the spare height, so that on a tall window the blocks stay together at the top.
        page.column()->addStretch(1);
    });
}

TitleBar *LevelPreviewScreen::_buildTitleBar()
{
    const QString n = formatNumber(_level.levelNumber);
    auto *bar = new TitleBar(pick(QStringLiteral("Level ") + n + QStringLiteral(" Preview"),
                                  QStringLiteral("نظرة عامة على المستوى ") + n),
                             true, this);
    return bar;
}

QWidget *LevelPreviewScreen::_buildHeaderCard()
{
    auto *panel = new GradientPanel(20);
    panel->setObjectName(QStringLiteral("level_header"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(24, 22, 24, 24);
    layout->setSpacing(10);
    // The level chip stays English in both languages, like the level codes on the roadmap.
    auto *chip = new Chip(QStringLiteral("Level ") + formatNumber(_level.levelNumber), AppTheme::primary);
    chip->setObjectName(QStringLiteral("level_chip"));
    chip->setFill(AppTheme::surface);
    layout->addWidget(chip, 0, Qt::AlignLeading);
    auto *title = styledLabel(QString::fromStdString(AppLocale::isArabic() ? _level.titleAr : _level.titleEn), Qt::white,
                              26, 800);
    title->setObjectName(QStringLiteral("level_title"));
    layout->addWidget(title);
    auto *description = styledLabel(
        QString::fromStdString(AppLocale::isArabic() ? _level.descriptionAr : _level.descriptionEn),
        AppTheme::onGradientSoft, 15, 400);
    description->setObjectName(QStringLiteral("level_description"));
    layout->addWidget(description);
    return panel;
}

// The lesson count and the exam figures are worked out from the level, while the time estimate is
// a fixed text that reads the same for each level. The cards are made from a table, so another
// figure needs just another entry.
QWidget *LevelPreviewScreen::_buildStatsRow()
{
    struct Stat {
        const char *name;
        QString glyph;
        QString value;
        QString label;
        QString detail;
    };
    const QString count = formatNumber(static_cast<long long>(_level.lessons.size()));
    // The mark of the final exam that opens the next level, and what leads to it.
    const LevelPassMarks marks = levelPassMarks(_level);
    const QString finalExam = countedText(marks.finalExamQuestions, kQuestionForms);
    const QString gate = formatNumber(marks.lessonGatePercent) + QLatin1Char('%');
    const Stat stats[] = {
        {"lessons_stat", QStringLiteral("📖"), count + pick(" Lessons", " دروس"), pick("Lessons", "عدد الدروس"), {}},
        // "% Pass" reads the same in both languages, as on the printed certificates.
        {"mastery_stat", QStringLiteral("🏅"), formatNumber(marks.finalExamPassPercent) + QStringLiteral("% Pass"),
         pick("Mastery Req", "شرط الإتقان"),
         pick("Final exam of ", "امتحان نهائي من ") + finalExam + pick("; each lesson ", "، وكل درس ") + gate},
        {"time_stat", QStringLiteral("🕒"), pick("1-2 Weeks", "1 - 2 أسابيع"), pick("Est. Time", "الوقت المتوقع"), {}},
    };
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("stats_row"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (const Stat &stat : stats) {
        auto *card = new Card;
        card->setObjectName(QString::fromLatin1(stat.name));
        card->body()->setSpacing(6);
        card->body()->addWidget(new GlyphIcon(stat.glyph, AppTheme::primary, 24), 0, Qt::AlignHCenter);
        auto *value = styledLabel(stat.value, AppTheme::titleBarText, 17, 700);
        value->setObjectName(QStringLiteral("stat_value"));
        value->setAlignment(Qt::AlignCenter);
        card->body()->addWidget(value);
        auto *label = makeLabel(stat.label, TextRole::caption);
        label->setObjectName(QStringLiteral("stat_label"));
        label->setAlignment(Qt::AlignCenter);
        card->body()->addWidget(label);
        // Only the mastery entry has a detail. The other two get no third label, which would
        // otherwise add an empty line and its spacing.
        if (!stat.detail.isEmpty()) {
            auto *detail = makeLabel(stat.detail, TextRole::caption);
            detail->setObjectName(QStringLiteral("stat_detail"));
            detail->setAlignment(Qt::AlignCenter);
            card->body()->addWidget(detail);
        }
        // Equal stretch gives the three cards the same share of the row's width.
        layout->addWidget(card, 1);
    }
    return row;
}

// The position counts from zero and must lie within the level's lessons, as rebuild()'s loop
// ensures. It also goes into the object name, so the first lesson is lesson_card_0 although its
// badge shows 1.
QWidget *LevelPreviewScreen::_buildLessonCard(int position, bool done)
{
    const LessonModel &lesson = _level.lessons[static_cast<std::size_t>(position)];
    auto *card = new Card;
    // The press carries the position and not the lesson itself. The level is a constant copy, so
    // the position keeps pointing to the same lesson for as long as the screen lives.
    makePressable(card, [this, position] { _startLesson(position); });
    card->setObjectName(QStringLiteral("lesson_card_%1").arg(position));
    const bool arabic = AppLocale::isArabic();
    const QString lessonTitle = QString::fromStdString(arabic ? lesson.titleAr : lesson.titleEn);
    card->setProperty("done", done);
    // On screen the state is told by a tick and by colour, so the spoken name has to say it in
    // words.
    card->setAccessibleName(done ? lessonTitle + pick(", done", "، مكتمل") : lessonTitle);

    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    // A finished lesson shows a tick in green where the others show their number.
    const QColor accent = done ? AppTheme::emerald : AppTheme::primary;
    auto *badge = new QFrame;
    badge->setObjectName(QStringLiteral("lesson_badge"));
    // The style sheet's radius of 19 is half of this side, which makes the square a circle; the
    // two numbers change together.
    badge->setFixedSize(38, 38);
    // Naming the frame in the selector keeps the fill off the label inside it, since QLabel is a
    // QFrame too.
    badge->setStyleSheet(QStringLiteral("QFrame#lesson_badge { background: %1; border-radius: 19px; }").arg(accent.name()));
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    if (done) {
        auto *tick = new GlyphIcon(QStringLiteral("✓"), Qt::white, 20);
        tick->setObjectName(QStringLiteral("lesson_done_mark"));
        badgeLayout->addWidget(tick, 0, Qt::AlignCenter);
    } else {
        auto *number = new QLabel(formatNumber(position + 1));
        number->setObjectName(QStringLiteral("lesson_number"));
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 16px; font-weight: 700; }"));
        badgeLayout->addWidget(number);
    }
    row->addWidget(badge, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = makeLabel(QString::fromStdString(arabic ? lesson.titleAr : lesson.titleEn), TextRole::title);
    title->setObjectName(QStringLiteral("lesson_title"));
    texts->addWidget(title);
    auto *subtitle = makeLabel(QString::fromStdString(arabic ? lesson.subtitleAr : lesson.subtitleEn), TextRole::caption);
    subtitle->setObjectName(QStringLiteral("lesson_subtitle"));
    texts->addWidget(subtitle);
    // The texts take the spare width, which pushes the pill to the far end of the row.
    row->addLayout(texts, 1);

    auto *pill = new QFrame;
    pill->setObjectName(QStringLiteral("start_pill"));
    pill->setStyleSheet(QStringLiteral("QFrame#start_pill { background: %1; border-radius: 12px; }")
                            .arg((done ? AppTheme::successPale : AppTheme::primaryPale).name()));
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(12, 5, 10, 5);
    pillRow->setSpacing(4);
    // A finished lesson can be played again; its pill says it is done.
    auto *start = styledLabel(done ? pick("Done", "مكتمل") : pick("Start", "بدء"), accent, 13, 700, false);
    start->setObjectName(QStringLiteral("start_label"));
    pillRow->addWidget(start);
    // The arrow points the way the reader moves on.
    pillRow->addWidget(
        new GlyphIcon(arabic ? QStringLiteral("←") : QStringLiteral("→"), accent, 14));
    row->addWidget(pill, 0, Qt::AlignVCenter);

    card->body()->addLayout(row);
    return card;
}

QWidget *LevelPreviewScreen::_buildStartButton()
{
    QPushButton *button = makeButton(pick("Begin This Level Lessons", "بدء دروس هذا المستوى الآن"), ButtonStyle::filled);
    button->setObjectName(QStringLiteral("start_level_button"));
    button->setFixedHeight(52);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, &LevelPreviewScreen::_startLevel);
    return button;
}

// Does nothing when the opener gave no callback. The lesson is handed over by reference into this
// screen's own copy of the level, so a callback that needs it after the screen is gone has to copy
// it.
void LevelPreviewScreen::_startLesson(int position)
{
    if (_onSelectLesson) _onSelectLesson(_level.lessons[static_cast<std::size_t>(position)]);
}

// Passes no level along: the opener supplied both the level and the callback. An empty callback
// makes the press do nothing.
void LevelPreviewScreen::_startLevel()
{
    if (_onStartLevel) _onStartLevel();
}

}  // namespace tessaro
