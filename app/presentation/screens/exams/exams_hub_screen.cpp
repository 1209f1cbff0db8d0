/*
 * Builds the exam center page: a card with the count of passed official exams, then one pressable
 * row per exam of the learner's working level. A press on a row opens a dialog with the exam's
 * length, and the button chosen there pushes an ExamRunnerScreen onto the navigation stack as a
 * practice or an official attempt. The runner is handed a callback that rebuilds this page. Level,
 * exam list and scores are read again from the profile on each rebuild, so a change in the profile
 * shows up without any copying of state.
 */
#include "presentation/screens/exams/exams_hub_screen.h"

#include <cmath>
#include <functional>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/pressable.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {


// Picks between two stored strings, for the catalogue's std::string titles and descriptions. Fixed
// texts in the code go through pick() instead. The choice is made at the time of the call, so a
// language change needs a rebuild to show.
QString text(const std::string &en, const std::string &ar)
{
    return QString::fromStdString(AppLocale::isArabic() ? ar : en);
}

// The radius of 19 is half of the fixed 38 pixel side, which makes the badge a circle. Change the
// two together.
QLabel *numberBadge(int number)
{
    auto *badge = new QLabel(formatNumber(number));
    badge->setObjectName(QStringLiteral("exam_number_badge"));
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(38, 38);
    badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 19px;"
                                        " font-weight: bold; font-size: 16px; }")
                              .arg(AppTheme::css(AppTheme::primaryPale), AppTheme::css(AppTheme::primary)));
    return badge;
}

}  // namespace

// The page is built here once; followProfile ties later redraws to the session. _profile is a
// reference into the session, so the session must outlive this screen.
ExamsHubScreen::ExamsHubScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent), _session(session), _profile(session.profile()), _page(this, QStringLiteral("exams_hub"))
{
    setObjectName(QStringLiteral("exams_hub_screen"));
    followProfile(_session);
    rebuild();
}

std::vector<ExamConfig> ExamsHubScreen::_getExamConfigs(int level) { return examCatalogue(level); }

// The list is a local copy made for this build, so the rows must not keep references into it. Rows
// are numbered from 1 in catalogue order: configs[0] becomes row 1, named exam_row_1. The count of
// nine in the heading is fixed text, while the number of rows follows the catalogue, so a change
// of the catalogue's size needs the heading changed too.
void ExamsHubScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.column()->setSpacing(12);
        page.add(_buildHeaderCard());
        page.addSpacing(8);
        auto *heading = makeLabel(pick("Select Examination Category (9 Categories):", "اختر فئة الامتحان (9 فئات معتمدة):"),
                                  TextRole::title);
        heading->setObjectName(QStringLiteral("categories_heading"));
        page.add(heading);
        const std::vector<ExamConfig> configs = _getExamConfigs(_profile.workingLevel());
        for (std::size_t i = 0; i < configs.size(); ++i) page.add(_buildExamRow(static_cast<int>(i) + 1, configs[i]));
        page.column()->addStretch(1);
    });
}

TitleBar *ExamsHubScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("☑"), AppTheme::primary, AppLocale::tr(QStringLiteral("exams_title")));
}

QWidget *ExamsHubScreen::_buildHeaderCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("exams_header_card"));
    card->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new GlyphIcon(QStringLiteral("🏅"), AppTheme::primary, 40), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeLabel(pick("Official Proctored Exams", "الامتحانات الرسمية المعتمدة"), TextRole::title,
                               AppTheme::primary));
    const QString count = formatNumber(passedOfficialExamCount(_profile.examHistory));
    auto *passed = makeLabel(AppLocale::isArabic() ? QStringLiteral("أكملت ") + count + QStringLiteral(" امتحانات رسمية بنجاح")
                                                   : QStringLiteral("Passed ") + count +
                                                         QStringLiteral(" official exams successfully"),
                             TextRole::body);
    passed->setObjectName(QStringLiteral("passed_count_label"));
    texts->addWidget(passed);
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

QWidget *ExamsHubScreen::_buildExamRow(int number, const ExamConfig &config)
{
    auto *card = new Card;
    // The config is captured by value because the vector it comes from is gone when rebuild()
    // returns, long before a press.
    makePressable(card, [this, config] { _showExamDialog(config); });
    card->setObjectName(QStringLiteral("exam_row_%1").arg(number));
    card->setAccessibleName(text(config.titleEn, config.titleAr));
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(numberBadge(number), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = makeLabel(text(config.titleEn, config.titleAr), TextRole::title);
    title->setObjectName(QStringLiteral("exam_title_label"));
    texts->addWidget(title);
    texts->addWidget(makeLabel(text(config.descriptionEn, config.descriptionAr), TextRole::caption));
    row->addLayout(texts, 1);
    // A null result means there is no official score for this exam type, and the row then has no
    // chip. The chip's colour follows the stored pass mark of that result, not a threshold applied
    // here.
    if (const ExamResult *best = bestOfficialResult(_profile.examHistory, config.type)) {
        // The score is cut, not rounded: 86.7 shows 86%, so a chip never claims a mark
        // that was not reached.
        const auto whole = static_cast<long long>(std::floor(best->accuracyPercentage));
        auto *chip = new Chip(formatNumber(whole) + QStringLiteral("%"), best->passed ? AppTheme::primary : AppTheme::danger);
        chip->setObjectName(QStringLiteral("best_score_chip"));
        chip->setProperty("passed", best->passed);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
    row->addWidget(new GlyphIcon(AppLocale::isArabic() ? QStringLiteral("‹") : QStringLiteral("›"),
                                 AppTheme::faint, 22),
                   0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

// Offers the two kinds of attempt and starts one when the dialog reports its action. The action
// names given to addAction are the same strings the finished handler compares, so a name changed
// in one place must be changed in the other.
void ExamsHubScreen::_showExamDialog(const ExamConfig &config)
{
    auto *dialog = new ModalDialog(this, text(config.titleEn, config.titleAr));
    dialog->setObjectName(QStringLiteral("exam_dialog"));
    dialog->setMessage(text(config.descriptionEn, config.descriptionAr));

    auto *figures = new QWidget;
    figures->setObjectName(QStringLiteral("exam_figures"));
    auto *row = new QHBoxLayout(figures);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);
    row->addWidget(new GlyphIcon(QStringLiteral("?"), AppTheme::primary, 20), 0, Qt::AlignVCenter);
    auto *questions =
        makeLabel(formatNumber(config.questionCount) + QStringLiteral(" ") + pick("Questions", "مسألة"), TextRole::body);
    questions->setObjectName(QStringLiteral("question_count_label"));
    row->addWidget(questions);
    row->addSpacing(18);
    row->addWidget(new GlyphIcon(QStringLiteral("⏱"), AppTheme::primary, 20), 0, Qt::AlignVCenter);
    // Whole minutes by integer division: 300 seconds show 5, and 330 seconds would also show 5.
    auto *minutes = makeLabel(formatNumber(config.timeLimitSeconds / 60) + QStringLiteral(" ") + pick("Minutes", "دقائق"),
                              TextRole::body);
    minutes->setObjectName(QStringLiteral("minutes_label"));
    row->addWidget(minutes);
    row->addStretch(1);
    dialog->setContent(figures);

    dialog->addAction(QStringLiteral("practice_attempt"), AppLocale::tr(QStringLiteral("practice_attempt")),
                      ButtonStyle::outlined);
    dialog->addAction(QStringLiteral("official_attempt"), AppLocale::tr(QStringLiteral("official_attempt")),
                      ButtonStyle::filled);
    // The handler copies the config, since the parameter is a reference to the one held by the
    // pressed row, and a rebuild may replace that row while the dialog is open. An action other
    // than the two names launches nothing, so closing the dialog without a choice starts no exam.
    connect(dialog, &ModalDialog::finished, this, [this, config](const QString &action) {
        if (action == QStringLiteral("practice_attempt")) _launchExam(config, false);
        else if (action == QStringLiteral("official_attempt")) _launchExam(config, true);
    });
    dialog->open();
}

void ExamsHubScreen::_launchExam(const ExamConfig &config, bool isOfficial)
{
    // Without a navigation stack around the hub there is nowhere to show the runner, and the
    // request is dropped before a runner is created.
    auto *stack = NavigationStack::of(this);
    if (!stack) return;
    // The runner may outlive the hub when the stack is torn down from below.
    QPointer<ExamsHubScreen> self(this);
    stack->push(new ExamRunnerScreen(config, isOfficial, _session, [self] {
        if (self) self->rebuild();
    }));
}

}  // namespace tessaro
