/*
 * Turns a learner's profile into the widgets of the progress page: one column of cards for the
 * summary, the skills, the exam history and two charts of recent days. buildProgressContent()
 * drives it, fetching the recent days once and handing the same list to both charts so that their
 * bars and dates line up. Text, colours and layout are settled while the cards are built and no
 * card updates itself, so a changed profile or language needs the column built again. The options
 * supply today's date, the number of exam rows and the callbacks behind the buttons. The functions
 * at the end of the namespace put tiers, skills, exam types, dates and next steps into words or
 * colours, and the cards rely on them.
 */
#include "presentation/screens/progress/progress_content.h"

#include <algorithm>
#include <cmath>

#include <QCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDate>
#include <QTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/exam_config.h"
#include "domain/models/lesson_score.h"
#include "domain/models/user_profile.h"
#include "engines/mastery_engine.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/text_label.h"

namespace tessaro {

namespace {

// These colours are shared beyond the charts. The red, for instance, draws the pass line, the
// streak chip and the word for a failed exam, so changing it alters all three.
const QColor kChartGreen{0x2E, 0x7D, 0x32};
const QColor kChartBlue{0x25, 0x63, 0xEB};
const QColor kChartRed{0xDC, 0x26, 0x26};
const QColor kChartAmber{0xD9, 0x77, 0x06};

QString text(const std::string &s) { return QString::fromStdString(s); }

// A rounded bar filled to a percentage in a tier's colour, from the reading start.
class SkillBar : public QWidget {
public:
    SkillBar(double percent, const QColor &color, QWidget *parent = nullptr)
        : QWidget(parent), _percent(std::clamp(percent, 0.0, 100.0)), _color(color)
    {
        // The class is local to this file, so outside code can read what the bar shows only
        // through these properties. They hold the clamped percentage and the colour, but painting
        // uses the members: setting a property later does not change the picture.
        setProperty("percent", _percent);
        setProperty("barColor", _color);
        setFixedHeight(12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The unfilled part is the same colour at 15% opacity, so a bar at 0% still shows its
        // track.
        QColor track = _color;
        track.setAlphaF(0.15f);
        p.setBrush(track);
        p.drawRoundedRect(QRectF(rect()), 6, 6);
        const qreal w = width() * _percent / 100.0;
        if (w <= 0) return;
        // In a right-to-left layout the fill is anchored to the right edge. A bar 200 pixels wide
        // at 45% fills 90 pixels: from 0 to 90 left to right, or from 110 to 200 right to left.
        const QRectF fill = layoutDirection() == Qt::RightToLeft ? QRectF(width() - w, 0, w, height())
                                                                   : QRectF(0, 0, w, height());
        p.setBrush(_color);
        p.drawRoundedRect(fill, 6, 6);
    }

private:
    double _percent;
    QColor _color;
};

// Gives every chart the same look and wraps it in a view of fixed height. The view takes ownership
// of the chart, so callers keep only the view and must have added their series and axes to the
// chart themselves.
QChartView *chartView(QChart *chart, const QString &name, int height)
{
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setLocalizeNumbers(false);
    // Dates on an axis are written by the chart's locale: Western digits, as everywhere.
    chart->setLocale(QLocale::c());
    auto *view = new QChartView(chart);
    view->setObjectName(name);
    // A picture to look at, not a control: Tab passes over it.
    view->setFocusPolicy(Qt::NoFocus);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(height);
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view->setFixedHeight(height);
    view->setFrameShape(QFrame::NoFrame);
    // Time runs along the reading direction; the charts draw themselves left to right.
    view->setLayoutDirection(Qt::LeftToRight);
    return view;
}

QFont smallAxisFont()
{
    QFont f;
    f.setPixelSize(10);
    return f;
}

// Makes a titled card whose body the caller goes on filling. Without a caption no empty label is
// added, so no gap is left under the title.
Card *sectionCard(const char *name, const QString &title, const QString &caption = {})
{
    auto *card = new Card;
    card->setObjectName(QString::fromLatin1(name));
    card->body()->addWidget(makeLabel(title, TextRole::title));
    if (!caption.isEmpty()) card->body()->addWidget(makeLabel(caption, TextRole::caption));
    return card;
}

// Under a skill with too few answers for a tier: how many more it takes.
QString tierNeedsMoreText(int missing)
{
    // Arabic has the count and its noun written together by countedText(), while English only has
    // to choose between "is" and "are": a missing count of 1 gives "1 more is needed." and 4 gives
    // "4 more are needed."
    const QString total = countedText(kAnswersForTier, kAnswerForms);
    if (AppLocale::isArabic()) {
        return QStringLiteral("تُحدَّد الدرجة بعد ") + total + QStringLiteral(": بقيت ") + countedText(missing, kAnswerForms) +
               QStringLiteral(".");
    }
    return QStringLiteral("A tier is given after ") + total + QStringLiteral(": ") + formatNumber(missing) +
           (missing == 1 ? QStringLiteral(" more is needed.") : QStringLiteral(" more are needed."));
}

// QString::number() ignores the locale, so both languages get Western digits and a decimal point:
// 4.26 becomes "4.3".
QString secondsText(double seconds) { return QString::number(seconds, 'f', 1); }

QString durationText(int seconds)
{
    return QString::fromStdString(formatExamClock(seconds));
}

QWidget *buildSummaryCard(const UserProfile &profile, const ProgressContentOptions &options)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("progress_summary"));
    // A name made only of spaces is trimmed to nothing and so gets the placeholder too.
    const QString name = QString::fromStdString(profile.studentName).trimmed();
    QLabel *who = makeLabel(name.isEmpty() ? pick("Student", "دارس جديد") : name, TextRole::headline);
    who->setObjectName(QStringLiteral("progress_student"));
    card->body()->addWidget(who);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    auto *level = new Chip(pick("Level ", "المستوى ") + formatNumber(profile.workingLevel()), kChartGreen);
    level->setObjectName(QStringLiteral("progress_level"));
    // Today comes from the options and not from a clock read here, so the streak, the recent days
    // and the exam axis all agree on which day it is.
    const int streak = profile.currentStreak(options.today);
    // The Arabic names the count after the noun, so that one day reads as well as ten.
    auto *flame = new Chip(QStringLiteral("🔥 ") + (AppLocale::isArabic()
                                                        ? QStringLiteral("أيام متتالية: ") + formatNumber(streak)
                                                        : formatNumber(streak) + QStringLiteral(" day streak")),
                           kChartRed);
    flame->setObjectName(QStringLiteral("progress_streak"));
    auto *stars = new Chip(QStringLiteral("★ ") + formatNumber(profile.totalStars), kChartAmber);
    stars->setObjectName(QStringLiteral("progress_stars"));
    chips->addWidget(level);
    chips->addWidget(flame);
    chips->addWidget(stars);
    chips->addStretch(1);
    card->body()->addLayout(chips);

    QLabel *next = makeLabel(nextStepText(nextStepFor(profile)), TextRole::body);
    next->setObjectName(QStringLiteral("next_step_line"));
    card->body()->addWidget(next);
    return card;
}

// Lays out one grid per skill: title and tier chip on row 0, the figures on row 1, then a note and
// a bar when they apply, with the practice button in a column of its own beside them all.
QWidget *buildSkillsCard(const UserProfile &profile, const ProgressContentOptions &options)
{
    Card *card = sectionCard("progress_skills", pick("Skill Mastery", "إتقان المهارات"),
                             pick("Weakest skills first. The colours are the five mastery tiers.",
                                  "المهارات الأضعف أولًا. الألوان هي درجات الإتقان الخمس."));
    auto *legend = new QHBoxLayout;
    legend->setSpacing(6);
    // The legend names its tiers by hand. A new tier has to be added here as well as in
    // masteryTierColor() and masteryTierName().
    for (MasteryTier tier : {MasteryTier::needsPractice, MasteryTier::learning, MasteryTier::developing,
                             MasteryTier::strong, MasteryTier::mastered})
        legend->addWidget(new Chip(masteryTierName(tier), masteryTierColor(tier)));
    legend->addStretch(1);
    auto *legendHolder = new QWidget;
    legendHolder->setLayout(legend);
    card->body()->addWidget(legendHolder);

    for (const SkillProgress &row : skillProgressWeakestFirst(profile)) {
        // The key comes from the rule's own name and not from the translated skill name, and it
        // ends the object names of the row's widgets. The length is passed with the pointer so
        // that the conversion does not depend on a terminating zero.
        const QString key = QString::fromLatin1(ruleTypeName(row.rule).data(),
                                                static_cast<int>(ruleTypeName(row.rule).size()));
        auto *item = new QWidget;
        item->setObjectName(QStringLiteral("skill_row_") + key);
        auto *grid = new QGridLayout(item);
        grid->setContentsMargins(0, 4, 0, 4);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(4);
        QLabel *title = makeLabel(skillName(row.rule), TextRole::body);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        grid->addWidget(title, 0, 0);
        QString detail;
        // A skill without answers has no meaningful accuracy or average, so it gets neither
        // figures, tier chip, note nor bar, just the line saying it is not practised yet.
        if (row.attempts > 0) {
            // Adding 0.5 and taking the floor rounds halves up for the text, so 66.5 reads as 67%.
            // The bar below receives the unrounded percentage.
            detail = countedText(row.attempts, kAnswerForms) + QStringLiteral(" • ") +
                     formatNumber(static_cast<long long>(std::floor(row.accuracyPercent + 0.5))) +
                     pick("% right • ", "% صحيحة • ") + secondsText(row.averageSeconds) +
                     pick(" s average", " ث في المتوسط");
            // A tier only once the answers say enough; until then, how far there is to go.
            auto *tier = row.tier ? new Chip(masteryTierName(*row.tier), masteryTierColor(*row.tier))
                                  : new Chip(pick("Not rated yet", "لم تُحدَّد الدرجة بعد"), AppTheme::muted);
            tier->setObjectName(QStringLiteral("skill_tier_") + key);
            // Trailing alignment follows the layout direction: the chip sits at the right in
            // English and at the left in a right-to-left layout.
            grid->addWidget(tier, 0, 1, Qt::AlignTrailing);
        } else {
            detail = pick("Not practised yet", "لم يُتدرَّب عليها بعد");
        }
        QLabel *detailLabel = makeLabel(detail, TextRole::caption);
        detailLabel->setObjectName(QStringLiteral("skill_detail_") + key);
        grid->addWidget(detailLabel, 1, 0, 1, 2);
        // Holds the next free grid row and ends up as the number of rows used, which the practice
        // button spans. A rated skill ends at 3 (bar on row 2), one with answers but no tier at 4
        // (note on 2, bar on 3), and an unpractised one stays at 2.
        int nextRow = 2;
        if (row.attempts > 0 && !row.tier) {
            QLabel *note = makeLabel(tierNeedsMoreText(row.answersUntilTier()), TextRole::caption);
            note->setObjectName(QStringLiteral("skill_tier_note_") + key);
            grid->addWidget(note, nextRow++, 0, 1, 2);
        }
        if (row.attempts > 0) {
            // Until a tier is given the bar is muted like the chip, so its colour does not suggest
            // a rating.
            auto *bar = new SkillBar(row.accuracyPercent, row.tier ? masteryTierColor(*row.tier) : AppTheme::muted);
            bar->setObjectName(QStringLiteral("skill_bar_") + key);
            grid->addWidget(bar, nextRow++, 0, 1, 2);
        }
        grid->setColumnStretch(0, 1);
        // Without a callback the button is left out altogether, which leaves a page for reading
        // only.
        if (options.onPracticeSkill) {
            QPushButton *practise = makeButton(pick("Practise", "تدرّب"), ButtonStyle::outlined);
            practise->setObjectName(QStringLiteral("skill_practice_") + key);
            // The visible text is the same on each row, so the accessible name adds the skill to
            // tell the buttons apart for a screen reader.
            practise->setAccessibleName(pick("Practise ", "تدرّب على ") + skillName(row.rule));
            // The handler runs long after this function has returned, so it captures copies of the
            // rule and the callback. Capturing the row or the options by reference would leave it
            // with dangling references.
            const RuleType rule = row.rule;
            const auto onPractice = options.onPracticeSkill;
            QObject::connect(practise, &QPushButton::clicked, practise, [onPractice, rule] { onPractice(rule); });
            grid->addWidget(practise, 0, 2, nextRow, 1, Qt::AlignVCenter);
        }
        card->body()->addWidget(item);
    }
    return card;
}

// Takes the date as the fields state it, without any time zone conversion.
QDate calendarDay(const LocalDateTime &at) { return QDate(at.year, at.month, at.day); }

// Reads the day and hour in the system's local time zone. The exam points come from
// millisecondsSinceEpoch(), so both must count from the same epoch and zone for a point to stand
// over its own date.
qreal msecsAt(QDate day, int hour) { return static_cast<qreal>(QDateTime(day, QTime(hour, 0)).toMSecsSinceEpoch()); }

// The time axis of the exam chart runs over whole days, from the first exam's day to the
// end of the last one's. A handful of those days, each written once at its noon, label
// it; a day after today is never written, even when a clock set wrong dated an exam so.
QCategoryAxis *examDayAxis(QDate firstDay, QDate lastDay, QDate today)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A little room beyond the first and last day, so their dates are not hidden for
    // sticking out of the chart.
    const qreal start = msecsAt(firstDay, 0);
    // The end is the midnight after the last day, so even a single exam day gives the axis a width
    // of 24 hours. The room is then 8% of that, a little under two hours on each side.
    const qreal end = msecsAt(lastDay.addDays(1), 0);
    const qreal room = (end - start) * 0.08;
    axis->setRange(start - room, end + room);
    // The first category has to begin where the visible range begins, so this must change together
    // with the range above.
    axis->setStartValue(start - room);
    // If the first exam is dated after today, the span is negative, the loop below does not run
    // and the axis carries no dates.
    const QDate lastLabelled = std::min(lastDay, today);
    const qint64 span = firstDay.daysTo(lastLabelled);
    constexpr qint64 kMostLabels = 5;
    qint64 previous = -1;
    for (qint64 k = 0; span >= 0 && k < kMostLabels; ++k) {
        // Up to five days are labelled one by one until the offset passes the span. Longer spans
        // are split into four steps, each offset rounded to the nearest day: a span of 10 gives 0,
        // 3, 5, 8 and 10. The first and last labelled days are therefore always included.
        const qint64 offset = span < kMostLabels ? k : (k * span + (kMostLabels - 1) / 2) / (kMostLabels - 1);
        if (offset > span) break;
        if (offset == previous) continue;
        previous = offset;
        const QDate day = firstDay.addDays(offset);
        // A category axis needs distinct labels with rising values and ignores an entry that
        // breaks this. Whole dates in ascending order satisfy both.
        axis->append(day.toString(QStringLiteral("yyyy-MM-dd")), msecsAt(day, 12));
    }
    axis->setLabelsFont(smallAxisFont());
    // For Arabic the axis itself is reversed so that time runs from right to left. The view stays
    // left to right, so this is the only place where the exam chart's time is turned round.
    axis->setReverse(AppLocale::isArabic());
    return axis;
}

QWidget *buildExamsCard(const UserProfile &profile, const ProgressContentOptions &options)
{
    Card *card = sectionCard("progress_exams", pick("Official Exams", "الامتحانات الرسمية"),
                             pick("Accuracy of every official exam; the dashed line is the %1% pass mark.",
                                  "نسبة الحل في كل امتحان رسمي؛ الخط المتقطع هو علامة النجاح %1%.")
                                 .arg(examPassMarkPercent()));
    const auto &history = profile.examHistory;
    // The early return is needed by the code below, which dereferences the earliest and latest
    // exam; an empty history has neither.
    if (history.empty()) {
        QLabel *none = makeLabel(pick("No official exams yet.", "لا توجد امتحانات رسمية بعد."), TextRole::body);
        none->setObjectName(QStringLiteral("no_exams"));
        card->body()->addWidget(none);
        return card;
    }

    auto *chart = new QChart;
    auto *accuracy = new QLineSeries;
    accuracy->setObjectName(QStringLiteral("exam_accuracy"));
    accuracy->setName(QStringLiteral("exam_accuracy"));
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(history.size()));
    for (const ExamResult &exam : history)
        points.append(QPointF(static_cast<qreal>(exam.completedAt.millisecondsSinceEpoch()), exam.accuracyPercentage));
    // The ends are searched for and not taken from the front and back of the history, so the pass
    // line and the axis cover every point even if a changed clock left the dates out of order.
    const auto [firstExam, lastExam] = std::minmax_element(
        history.begin(), history.end(),
        [](const ExamResult &a, const ExamResult &b) { return a.completedAt < b.completedAt; });
    const qint64 first = firstExam->completedAt.millisecondsSinceEpoch();
    const qint64 last = lastExam->completedAt.millisecondsSinceEpoch();
    accuracy->replace(points);
    QPen line(kChartBlue);
    line.setWidthF(2);
    accuracy->setPen(line);
    // With a single exam there is no line to draw, and the point marker is all that shows the
    // result. From 61 exams on, the line is drawn without markers.
    accuracy->setPointsVisible(history.size() <= 60);
    auto *pass = new QLineSeries;
    pass->setName(QStringLiteral("pass_line"));
    const qreal passMark = examPassMarkPercent();
    pass->append(static_cast<qreal>(first), passMark);
    pass->append(static_cast<qreal>(last), passMark);
    QPen dashed(kChartRed);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidthF(1.5);
    pass->setPen(dashed);
    // Added first so that the accuracy line is drawn over the pass line where they cross.
    chart->addSeries(pass);
    chart->addSeries(accuracy);

    QCategoryAxis *x = examDayAxis(calendarDay(firstExam->completedAt), calendarDay(lastExam->completedAt),
                                   calendarDay(options.today));
    auto *y = new QValueAxis;
    y->setRange(0, 100);
    // Six ticks over 0 to 100 put the labels at 0, 20, 40, 60, 80 and 100.
    y->setTickCount(6);
    y->setLabelFormat(QStringLiteral("%d%%"));
    y->setLabelsFont(smallAxisFont());
    // Both the series and the axes must belong to the chart before attachAxis() is called,
    // otherwise the attachment fails and the points are not scaled by these axes.
    chart->addAxis(x, Qt::AlignBottom);
    // Where time starts at the right, the percentages stand at the right too, next to the earliest
    // exam.
    chart->addAxis(y, AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft);
    for (QAbstractSeries *series : chart->series()) {
        series->attachAxis(x);
        series->attachAxis(y);
    }
    card->body()->addWidget(chartView(chart, QStringLiteral("exam_history_chart"), 240));

    // The newest results first.
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("exam_table"));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 6, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    const QString headers[] = {pick("Date", "التاريخ"), pick("Exam", "الامتحان"), pick("Score", "النتيجة"),
                               pick("Time", "الوقت"), pick("Passed", "ناجح")};
    for (int c = 0; c < 5; ++c) grid->addWidget(makeLabel(headers[c], TextRole::caption), 0, c);
    const int total = static_cast<int>(history.size());
    // Caps the table at the number of exams and treats a negative setting as 0, which leaves just
    // the header row.
    const int rows = std::min(total, std::max(options.examRows, 0));
    for (int r = 0; r < rows; ++r) {
        // Walks the history from its back, which relies on results being appended in the order
        // they were taken. With 12 exams and 5 rows, the indices are 11 down to 7.
        const int index = total - 1 - r;
        const ExamResult &exam = history[static_cast<std::size_t>(index)];
        // The order must match the headers above, and the last cell must stay at column 4, which
        // is the one coloured by pass or fail below.
        const QString cells[] = {
            shortDate(exam.completedAt),
            examTypeTitle(exam.type) + pick(" (L", " (م") + formatNumber(exam.levelNumber) + QLatin1Char(')'),
            formatNumber(exam.correctCount) + QLatin1Char('/') + formatNumber(exam.totalQuestions) +
                QStringLiteral(" (") + formatNumber(static_cast<long long>(std::floor(exam.accuracyPercentage + 0.5))) +
                QStringLiteral("%)"),
            durationText(exam.totalDurationSeconds),
            exam.passed ? pick("✔ Yes", "✔ نعم") : pick("✘ No", "✘ لا"),
        };
        for (int c = 0; c < 5; ++c) {
            QLabel *cell = makeLabel(cells[c], TextRole::body);
            // Names hold row and column, so exam_cell_0_2 is the score in the top row.
            cell->setObjectName(QStringLiteral("exam_cell_%1_%2").arg(r).arg(c));
            if (c == 4) cell->setStyleSheet(QStringLiteral("color: %1;").arg((exam.passed ? kChartGreen : kChartRed).name()));
            grid->addWidget(cell, r + 1, c);
        }
        if (options.onReviewExam) {
            QPushButton *review = makeButton(pick("Review", "مراجعة"), ButtonStyle::text);
            review->setObjectName(QStringLiteral("exam_review_%1").arg(r));
            const auto onReview = options.onReviewExam;
            // The callback gets the position in the profile's history, not the table row, so it
            // stays meaningful however many rows are shown. It is valid for the history as it was
            // when the table was built.
            QObject::connect(review, &QPushButton::clicked, review, [onReview, index] { onReview(index); });
            grid->addWidget(review, r + 1, 5);
        }
    }
    grid->setColumnStretch(1, 1);
    card->body()->addWidget(table);
    return card;
}

// Day-of-month labels under a 30-day chart: every fifth day up to today carries its
// date. The bars stand at their day's index; only the labelled days are categories, so a
// chart this narrow still has room for each label whole.
QCategoryAxis *dayAxis(const std::vector<PracticeDay> &days)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Half a day more on each side than the bars need, so the date under the outermost
    // bar has room for all its width: the chart hides a label that sticks out.
    axis->setRange(-1.0, static_cast<qreal>(days.size()));
    // Bars are centred on 0, 1, 2 and so on. For 30 days the range is -1 to 30, while the
    // outermost bar slots end at -0.5 and 29.5.
    axis->setStartValue(-1.0);
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Counts back from the last entry, so the newest day always has a label. With 30 days the
        // labelled indices are 4, 9, 14, 19, 24 and 29.
        if ((days.size() - 1 - i) % 5 != 0) continue;
        // Day and month together keep the labels distinct, which the category axis requires.
        axis->append(QStringLiteral("%1/%2").arg(days[i].day).arg(days[i].month), static_cast<qreal>(i));
    }
    axis->setLabelsFont(smallAxisFont());
    axis->setReverse(AppLocale::isArabic());
    axis->setGridLineVisible(false);
    return axis;
}

QValueAxis *countAxis(double maxValue, Qt::Alignment)
{
    auto *axis = new QValueAxis;
    // Leaves about 10% of headroom above the tallest value: 42 gives 46.2, rounded up to 47. The
    // floor of 5 covers days without practice and keeps the steps whole; a top of 1 would produce
    // fractional steps, which the %d labels cannot show.
    axis->setRange(0, std::max(5.0, std::ceil(maxValue * 1.1)));
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsFont(smallAxisFont());
    // Must come after the range is set, because it rounds that range and picks the tick count to
    // get even steps.
    axis->applyNiceNumbers();
    return axis;
}

QWidget *buildPracticeCard(const UserProfile &profile, const ProgressContentOptions &options,
                           const std::vector<PracticeDay> &days)
{
    Card *card = sectionCard("progress_practice", pick("Last 30 Days", "آخر 30 يومًا"),
                             pick("Questions answered each day.", "عدد المسائل المحلولة في كل يوم."));
    auto *chart = new QChart;
    auto *set = new QBarSet(QStringLiteral("questions"));
    set->setColor(kChartGreen);
    int totalQuestions = 0;
    int most = 0;
    // Values are appended in the order of the days, so a bar's index is its day's index, the same
    // position dayAxis() puts the date at.
    for (const PracticeDay &d : days) {
        set->append(d.questions);
        totalQuestions += d.questions;
        most = std::max(most, d.questions);
    }
    auto *series = new QBarSeries;
    series->setName(QStringLiteral("questions_per_day"));
    series->setBarWidth(0.7);
    series->append(set);
    chart->addSeries(series);
    QCategoryAxis *x = dayAxis(days);
    QValueAxis *y = countAxis(most, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // A bar series resets its axis direction when attached; set it again.
    x->setReverse(AppLocale::isArabic());
    card->body()->addWidget(chartView(chart, QStringLiteral("practice_days_chart"), 200));

    const int streak = profile.currentStreak(options.today);
    const QString streakText = AppLocale::isArabic()
                                   ? QStringLiteral("أيام السلسلة الحالية: ") + formatNumber(streak) + QStringLiteral(" • ")
                                   : QStringLiteral("Current streak: ") + formatNumber(streak) +
                                         (streak == 1 ? QStringLiteral(" day • ") : QStringLiteral(" days • "));
    QLabel *line = makeLabel(streakText + formatNumber(totalQuestions) +
                                 pick(" questions in 30 days", " مسألة في 30 يومًا"),
                             TextRole::body);
    line->setObjectName(QStringLiteral("practice_summary"));
    card->body()->addWidget(line);
    return card;
}

QWidget *buildMinutesCard(const UserProfile &profile, const std::vector<PracticeDay> &days)
{
    // A negative target counts as 0, both in the caption and in the chart.
    const int target = std::max(profile.dailyTargetMinutes, 0);
    Card *card = sectionCard("progress_minutes", pick("Minutes per Day", "الدقائق في اليوم"),
                             pick("Bars: minutes practised. Line: the daily target of ",
                                  "الأعمدة: دقائق التدريب. الخط: الهدف اليومي ") +
                                 formatNumber(target) + pick(" minutes.", " دقيقة."));
    auto *chart = new QChart;
    auto *set = new QBarSet(QStringLiteral("minutes"));
    set->setColor(kChartBlue);
    // Starts from the target so that the axis reaches the target line even when every bar is below
    // it. With a target of 15 and a best day of 8, the top is computed from 15.
    double most = target;
    int daysOnTarget = 0;
    for (const PracticeDay &d : days) {
        // Dividing by 6 gives tenths of a minute, which are rounded and turned back into minutes:
        // 100 seconds become 1.7. The comparison with the target uses the rounded value, so 897
        // seconds count as 15.0 and reach a target of 15, while 896 give 14.9 and do not.
        const double minutes = std::round(d.seconds / 6.0) / 10.0;
        set->append(minutes);
        most = std::max(most, minutes);
        // Without the check for a positive target, each day would reach a target of 0, even one
        // without practice.
        if (target > 0 && minutes >= target) ++daysOnTarget;
    }
    auto *series = new QBarSeries;
    series->setName(QStringLiteral("minutes_per_day"));
    series->setBarWidth(0.7);
    series->append(set);
    chart->addSeries(series);
    auto *goal = new QLineSeries;
    goal->setName(QStringLiteral("daily_target"));
    // Runs from half a slot before the first bar to half a slot after the last, so the line
    // crosses the full width of the outer bars: -0.5 to 29.5 for 30 days.
    goal->append(-0.5, target);
    goal->append(static_cast<qreal>(days.size()) - 0.5, target);
    QPen dashed(kChartAmber);
    dashed.setStyle(Qt::DashLine);
    dashed.setWidthF(2);
    goal->setPen(dashed);
    chart->addSeries(goal);
    QCategoryAxis *x = dayAxis(days);
    QValueAxis *y = countAxis(most, Qt::AlignLeft);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft);
    for (QAbstractSeries *s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    // Has to stay after the loop, since attaching the bar series undoes the direction dayAxis()
    // had set.
    x->setReverse(AppLocale::isArabic());
    card->body()->addWidget(chartView(chart, QStringLiteral("minutes_chart"), 200));
    QLabel *line = makeLabel(pick("Days on target: ", "أيام بلغت الهدف: ") + formatNumber(daysOnTarget) +
                                 QStringLiteral(" / ") + formatNumber(static_cast<long long>(days.size())),
                             TextRole::body);
    line->setObjectName(QStringLiteral("minutes_summary"));
    card->body()->addWidget(line);
    return card;
}

}  // namespace

// The single source of tier colours for the legend, the chips and the bars, so that they match. A
// value outside the enum gives an invalid colour.
QColor masteryTierColor(MasteryTier tier)
{
    switch (tier) {
    case MasteryTier::needsPractice: return AppTheme::dangerBright;
    case MasteryTier::learning: return AppTheme::amber;
    case MasteryTier::developing: return AppTheme::blueBright;
    case MasteryTier::strong: return AppTheme::emerald;
    case MasteryTier::mastered: return AppTheme::violet;
    }
    return {};
}

QString masteryTierName(MasteryTier tier)
{
    switch (tier) {
    case MasteryTier::needsPractice: return pick("Needs Practice", "يحتاج تدريب");
    case MasteryTier::learning: return pick("Learning", "قيد التعلم");
    case MasteryTier::developing: return pick("Developing", "قيد التطور");
    case MasteryTier::strong: return pick("Strong", "متقن بقوة");
    case MasteryTier::mastered: return pick("Mastered", "خبير ومحترف");
    }
    return {};
}

QString skillName(RuleType rule)
{
    return AppLocale::isArabic() ? text(std::string(skillLabelAr(rule))) : text(std::string(skillLabelEn(rule)));
}

// Finds the title by type alone in the catalogue for level 1, whatever level the exam was taken
// at; the table adds the real level itself. A type that is not in the catalogue gives an empty
// title.
QString examTypeTitle(ExamType type)
{
    for (const ExamConfig &config : examCatalogue(1)) {
        if (config.type != type) continue;
        QString title = text(AppLocale::isArabic() ? config.titleAr : config.titleEn);
        // The catalogue numbers its entries ("3. Level Final Exam"); a table does not.
        const qsizetype dot = title.indexOf(QStringLiteral(". "));
        // Only a ". " within the first few characters is taken as the end of a number: in "3.
        // Level Final Exam" it is at 1, so the title starts at 3. One further along belongs to the
        // title and is kept.
        return dot >= 0 && dot <= 3 ? title.mid(dot + 2) : title;
    }
    return {};
}

// Pads the year to four digits and the month and day to two, so that month 3 reads "03" and the
// dates in a column have equal length.
QString shortDate(const LocalDateTime &date)
{
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

QString nextStepText(const NextStep &step)
{
    switch (step.kind) {
    case NextStep::Kind::recoverSkill:
        return pick("Next: 10 minutes of slow, focused practice of ", "الخطوة التالية: 10 دقائق تدريب بطيء ومركّز على ") +
               skillName(step.rule) + pick(", which is below 40%.", "، فهي دون 40%.");
    case NextStep::Kind::finalExam:
        // The arg() call applies to the last pick() alone, so the percentage fills the placeholder
        // in that piece of text and leaves the level number before it untouched.
        return pick("Next: the Level ", "الخطوة التالية: الامتحان النهائي للمستوى ") + formatNumber(step.level) +
               pick(" final exam, once the last lesson's drills reach %1%.", " بعد أن تبلغ تمارين الدرس الأخير %1%.")
                   .arg(kLessonMasteryGatePercent);
    // Leaves the switch for the text below, which also serves as the wording for any kind not
    // handled above.
    case NextStep::Kind::continueLesson:
        break;
    }
    // The step may carry no lesson; the title is then empty and the sentence ends after the dash.
    const QString title = step.lesson ? text(AppLocale::isArabic() ? step.lesson->titleAr : step.lesson->titleEn)
                                      : QString();
    // Lessons are indexed from 0 but shown from 1, so index 0 reads as lesson 1.
    return pick("Next: continue Level ", "الخطوة التالية: متابعة المستوى ") + formatNumber(step.level) +
           pick(", lesson ", "، الدرس ") + formatNumber(step.lessonIndex + 1) + QStringLiteral(" — ") + title;
}

// Returns the column without a parent, so the caller takes ownership by placing it in a layout or
// under a widget. The profile and the options need to live only until this returns, because the
// buttons hold their own copies of the callbacks.
QWidget *buildProgressContent(const UserProfile &profile, const ProgressContentOptions &options)
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("progress_content"));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    const std::vector<PracticeDay> days = recentPracticeDays(profile, options.today);
    layout->addWidget(buildSummaryCard(profile, options));
    layout->addWidget(buildSkillsCard(profile, options));
    layout->addWidget(buildExamsCard(profile, options));
    layout->addWidget(buildPracticeCard(profile, options, days));
    layout->addWidget(buildMinutesCard(profile, days));
    return column;
}

}  // namespace tessaro
