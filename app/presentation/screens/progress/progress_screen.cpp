/*
 * Builds the progress page on screen, prints the same cards to a PDF, and shows one exam question
 * by question. On screen, the cards come from buildProgressContent with callbacks that push a
 * practice or review screen onto the navigation stack. For print, the same builder runs without
 * callbacks inside a holder that never appears, and the finished cards are painted onto scaled
 * pages, cut between rows where they do not fit. Saving renders first, then finds the folder and
 * writes the file, with export errors ending in a message bar. The review screen keeps its own
 * result and questions, so later changes to the profile do not reach it.
 */
#include "presentation/screens/progress/progress_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/practice/practice_center_screen.h"
#include "presentation/screens/progress/progress_content.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/screens/worksheets/saved_file_bar.h"
#include "presentation/screens/worksheets/worksheet_export.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// The width the printed page is laid out at before it is scaled onto A4.
constexpr int kPrintWidth = 720;
// Space left below a finished card, in units of the 720-wide layout rather than in points on
// paper.
constexpr int kCardGap = 14;
// A slice of a card shorter than this (a heading and hardly a row) is not worth a page end.
constexpr int kShortestSlice = 90;

// Where a card can be cut between pages: under any of its parts that no other part reaches
// across, in the card's own coordinates.
std::vector<int> rowCuts(const QWidget *card)
{
    // Each part is a span whose end is exclusive: QRect::bottom() is the last row inside the
    // rectangle, hence the added one. Widgets placed through nested layouts are still direct
    // children of the card, so its rows show up here; hidden ones are left out because they are
    // not painted.
    std::vector<std::pair<int, int>> parts;
    for (const QWidget *child : card->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isHidden()) parts.emplace_back(child->geometry().top(), child->geometry().bottom() + 1);
    std::vector<int> cuts;
    for (const auto &[top, bottom] : parts) {
        // A bottom edge is refused when some part starts above it and ends below it. With spans
        // 0–20, 30–50 and 30–70, the edges 20 and 70 remain, while 50 is dropped because the third
        // part runs from 30 to 70 across it.
        const bool crossed = std::any_of(parts.begin(), parts.end(), [y = bottom](const std::pair<int, int> &p) {
            return p.first < y && p.second > y;
        });
        if (!crossed) cuts.push_back(bottom);
    }
    // The ascending order matters twice: std::unique removes only neighbouring duplicates, such as
    // cells of one row ending together, and renderPdf keeps the last cut that fits, which is the
    // furthest one only in a sorted list.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

}  // namespace

// --- ProgressScreen -------------------------------------------------------------------

ProgressScreen::ProgressScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _page(this, QStringLiteral("progress"), PageWidth::wide)
{
    setObjectName(QStringLiteral("progress_screen"));
    // The session and its profile are held by reference, so the session has to outlive this
    // screen.
    followProfile(_session);
    rebuild();
}

void ProgressScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        auto *bar = new TitleBar(pick("Learning Progress", "تقدم التعلم"));
        QPushButton *print = makeButton(pick("Print / save as PDF", "طباعة / حفظ PDF"), ButtonStyle::outlined);
        print->setObjectName(QStringLiteral("progress_print_button"));
        connect(print, &QPushButton::clicked, this, &ProgressScreen::printToPdf);
        bar->addAction(print);
        page.setTitleBar(bar);

        ProgressContentOptions options;
        // Read again at each rebuild, so the 30-day window and the streak are counted from the
        // current day.
        options.today = clock::now();
        // Both callbacks capture this screen, so the content that holds them must not be used
        // after the screen is gone.
        options.onPracticeSkill = [this](RuleType rule) { _practiceSkill(rule); };
        options.onReviewExam = [this](int index) { _reviewExam(index); };
        page.add(buildProgressContent(_profile, options));
        page.column()->addStretch(1);
    });
}

// Flash anzan has a screen of its own; the other rules go to the practice center, which is pushed
// first and then told which rule to start. When no navigation stack is found for this widget, the
// request is dropped.
void ProgressScreen::_practiceSkill(RuleType rule)
{
    NavigationStack *stack = NavigationStack::of(this);
    if (!stack) return;
    if (rule == RuleType::flashAnzan) {
        stack->push(new FlashAnzanScreen(_session));
        return;
    }
    auto *practice = new PracticeCenterScreen(_session);
    stack->push(practice);
    practice->startTargetedPractice(rule);
}

void ProgressScreen::_reviewExam(int index)
{
    NavigationStack *stack = NavigationStack::of(this);
    // The index is a position in examHistory itself, not a table row, and is checked against the
    // history as it stands at the click. The negative test has to come before the cast, which
    // would turn -1 into a huge position. No questions are passed on, so this review has no
    // problem column.
    if (!stack || index < 0 || index >= static_cast<int>(_profile.examHistory.size())) return;
    stack->push(new ExamReviewScreen(_profile.examHistory[static_cast<std::size_t>(index)]));
}

QString ProgressScreen::pdfFileName(std::int64_t milliseconds)
{
    return QStringLiteral("TESSARO_Progress_") + formatNumber(static_cast<long long>(milliseconds)) +
           QStringLiteral(".pdf");
}

QByteArray ProgressScreen::renderPdf(const UserProfile &profile, const LocalDateTime &today, const QString &fontPath)
{
    const QString family = WorksheetExport::pdfFontFamily(fontPath);
    ProgressContentOptions options;
    options.today = today;
    // The page is built apart from any window, in the document's font and direction.
    QWidget holder;
    // The holder must be shown for its children to be polished and laid out as visible widgets;
    // this attribute lets that happen without a window appearing.
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    holder.setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
    QFont font(family);
    // A pixel size keeps the layout independent of the screen's resolution; the painter's scale
    // later turns it into a size on paper.
    font.setPixelSize(13);
    holder.setFont(font);
    auto *holderLayout = new QVBoxLayout(&holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *content = buildProgressContent(profile, options);
    // The layout makes the holder the parent of the content, so both are destroyed together when
    // this function returns.
    holderLayout->addWidget(content);
    // The width is fixed before the heights are worked out, because wrapped text takes its height
    // from the width it is given.
    holder.setFixedWidth(kPrintWidth);
    holder.show();
    holder.adjustSize();
    // Applies pending geometry now instead of in a later event loop pass, since the painting below
    // reads card heights and row positions at once.
    holder.layout()->activate();

    const QByteArray bytes = WorksheetExport::paintPdf(QStringLiteral("TESSARO Progress Report"), [&](QPdfWriter &writer,
                                                                                                     QPainter &painter) {
        const QRectF area = WorksheetExport::pdfPageLayout().paintRect(QPageLayout::Point);
        // From here on, coordinates are layout units. If the paint area were 540 by 780 points,
        // the scale would be 540 / 720 = 0.75 and a page would hold 780 / 0.75 = 1040 units of
        // height.
        const qreal scale = area.width() / kPrintWidth;
        const qreal pageHeight = area.height() / scale;
        painter.scale(scale, scale);

        // A heading on the first page: whose report, and when.
        QFont headingFont(family);
        headingFont.setPixelSize(20);
        headingFont.setBold(true);
        painter.setFont(headingFont);
        painter.setPen(AppTheme::primary);
        // The heading is drawn directly by the painter, outside the holder, so the holder's layout
        // direction does not reach it and the side is chosen by hand.
        const Qt::Alignment start = AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(0, 0, kPrintWidth, 30), start | Qt::AlignVCenter,
                         pick("TESSARO Lumora — Progress Report", "TESSARO Lumora — تقرير التقدم"));
        QFont small(family);
        small.setPixelSize(12);
        painter.setFont(small);
        painter.setPen(AppTheme::slate);
        // The two escapes are the Unicode left-to-right isolate and its end mark; they keep the
        // parts of the date in order inside a right-to-left line.
        painter.drawText(QRectF(0, 30, kPrintWidth, 20), start | Qt::AlignVCenter,
                         pick("Printed on ", "طُبع في ") + QStringLiteral("\u2066") + shortDate(today) +
                             QStringLiteral("\u2069"));
        // Cards start below the title (0 to 30) and the date line (30 to 50), with 10 units of
        // air. Later pages have no heading and start at 0.
        qreal y = 60;
        bool pageHasCards = false;
        const auto newPage = [&] {
            writer.newPage();
            y = 0;
            pageHasCards = false;
        };
        // A card that does not fit where the page has room goes on in slices cut between
        // its rows, so that a tall card neither leaves most of a page empty nor loses its
        // end; only a card that has no row to cut at waits for the next page.
        for (QWidget *card : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const std::vector<int> cuts = rowCuts(card);
            const int height = card->height();
            // First row of the card not yet painted, in the same card coordinates as the cuts.
            int from = 0;
            while (from < height) {
                // Rounded down so that a slice does not pass the page end. It can be negative when
                // the gap after the last card already crossed that end; then nothing fits and the
                // page is turned.
                const int room = static_cast<int>(pageHeight - y);
                if (height - from <= room) {
                    // The region picks the rows to paint and its top lands at y, so a remainder
                    // starts at the right place. Passing DrawChildren alone leaves out the window
                    // background fill.
                    card->render(&painter, QPoint(0, static_cast<int>(y)), QRegion(0, from, kPrintWidth, height - from),
                                 QWidget::DrawChildren);
                    y += height - from + kCardGap;
                    pageHasCards = true;
                    break;
                }
                // Takes the furthest cut that fits. With from 0, room 400 and cuts at 40, 200, 380
                // and 520, the first is under the 90 minimum and the last is beyond the page, so
                // 380 wins. The minimum applies to the slice painted now, not to what remains.
                int cut = -1;
                for (int c : cuts)
                    if (c - from >= kShortestSlice && c - from <= room) cut = c;
                if (cut < 0) {
                    // Turning the page is allowed only when this one already holds a card. After
                    // newPage() that is no longer so, and the next pass must paint something;
                    // without the test, a row taller than a page would turn pages for ever.
                    if (pageHasCards || y > 60) {
                        newPage();
                        continue;
                    }
                    // A single row taller than a page is cut where the page ends.
                    cut = from + std::max(room, kShortestSlice);
                }
                card->render(&painter, QPoint(0, static_cast<int>(y)), QRegion(0, from, kPrintWidth, cut - from),
                             QWidget::DrawChildren);
                // The next slice starts exactly where this one ended, so no row is lost or painted
                // twice.
                from = cut;
                newPage();
            }
        }
    });
    holder.hide();
    return bytes;
}

void ProgressScreen::printToPdf()
{
    try {
        const WorksheetLocations where = WorksheetExport::locations();
        // The document is complete in memory before the folder is looked up and the file written,
        // so a failed rendering leaves no file behind.
        const QByteArray bytes = renderPdf(_profile, clock::now(), where.fontPath);
        // An empty result is turned into the same exception the export functions use, so one
        // handler reports both.
        if (bytes.isEmpty()) throw WorksheetExportError(pick("the PDF could not be made", "تعذر إنشاء ملف PDF"));
        const QString folder = WorksheetExport::worksheetsDirectory(where);
        const QString path = QDir(folder).filePath(pdfFileName(clock::now().millisecondsSinceEpoch()));
        WorksheetExport::writeFile(path, bytes);
        // Written is done: the bar says where, and whether a program opened it.
        showSavedFileBar(this, path, pick("PDF ready ✅", "تم تجهيز ملف PDF بنجاح ✅"));
    } catch (const WorksheetExportError &e) {
        MessageBar::showMessage(this, pick("Error: ", "خطأ: ") + e.text(), MessageBar::error);
    }
}

// --- ExamReviewScreen -----------------------------------------------------------------

QString errorCategoryText(ErrorCategory category)
{
    // There is no default label, so a compiler that checks enum switches can point out a category
    // added later. A value outside the list gives a null string.
    switch (category) {
    case ErrorCategory::none: return pick("Correct", "صحيحة");
    case ErrorCategory::fingerSlip: return pick("Finger slip (one or two beads)", "انزلاق إصبع (خرزة أو خرزتان)");
    case ErrorCategory::complementInversion: return pick("Five-bead moved the wrong way", "خرزة الخمسة في الاتجاه الخطأ");
    case ErrorCategory::carryOmitted: return pick("Carry forgotten", "نسيان الحمل إلى العمود التالي");
    case ErrorCategory::borrowOmitted: return pick("Borrow forgotten", "نسيان الاستلاف من العمود التالي");
    case ErrorCategory::placeValueConfusion: return pick("Place value mixed up", "خلط في منازل الأرقام");
    case ErrorCategory::speedRush: return pick("Rushed", "تسرّع");
    case ErrorCategory::calculationGeneral: return pick("Calculation error", "خطأ حسابي");
    }
    return {};
}

ExamReviewScreen::ExamReviewScreen(ExamResult result, std::vector<QuestionModel> questions, QWidget *parent)
    : ScreenWidget(parent),
      _result(std::move(result)),
      _questions(std::move(questions)),
      _page(this, QStringLiteral("exam_review"))
{
    setObjectName(QStringLiteral("exam_review_screen"));
    rebuild();
}

void ExamReviewScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(new TitleBar(pick("Exam Review", "مراجعة الامتحان")));
        page.add(_buildSummaryCard());
        page.add(_buildQuestionsCard());
        page.column()->addStretch(1);
    });
}

QWidget *ExamReviewScreen::_buildSummaryCard() const
{

    auto *head = new Card;
    head->setObjectName(QStringLiteral("exam_review_head"));
    head->body()->addWidget(makeLabel(examTypeTitle(_result.type) + pick(" — Level ", " — المستوى ") +
                                          formatNumber(_result.levelNumber),
                                      TextRole::headline));
    // With 20 questions and 17 recorded answers this is 3. The clamp covers a result that lists
    // more answers than its stated total, which would otherwise give a negative count.
    const int unanswered = std::max(0, _result.totalQuestions - static_cast<int>(_result.details.size()));
    // The percentage is rounded to the nearest whole number by adding a half and flooring: 86.5
    // shows as 87 and 86.4 as 86. Whether the exam was passed is read from the result, not worked
    // out from this number.
    QLabel *summary = makeLabel(
        shortDate(_result.completedAt) + QStringLiteral(" • ") + formatNumber(_result.correctCount) +
            QLatin1Char('/') + formatNumber(_result.totalQuestions) + QStringLiteral(" (") +
            formatNumber(static_cast<long long>(std::floor(_result.accuracyPercentage + 0.5))) + QStringLiteral("%) • ") +
            (_result.passed ? pick("Passed", "ناجح") : pick("Not passed", "لم ينجح")) +
            (unanswered > 0 ? QStringLiteral(" • ") + pick("Not answered: ", "بلا إجابة: ") + formatNumber(unanswered)
                            : QString()),
        TextRole::body);
    summary->setObjectName(QStringLiteral("exam_review_summary"));
    head->body()->addWidget(summary);
    return head;
}

QWidget *ExamReviewScreen::_buildQuestionsCard() const
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("exam_review_questions"));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    // The problems are shown when the review has them; a stored result has only its answers.
    const bool problems = !_questions.empty();
    // The problem column takes position 1 and moves the later columns one to the right, so the
    // diagnosis is column 3 without problems and column 4 with them.
    const int offset = problems ? 1 : 0;
    grid->addWidget(makeLabel(pick("Question", "السؤال"), TextRole::caption), 0, 0);
    if (problems) grid->addWidget(makeLabel(pick("Problem", "المسألة"), TextRole::caption), 0, 1);
    const QString headers[] = {pick("Answer given", "إجابة الطالب"), pick("Right answer", "الإجابة الصحيحة"),
                               pick("Diagnosis", "التشخيص")};
    for (int c = 0; c < 3; ++c) grid->addWidget(makeLabel(headers[c], TextRole::caption), 0, c + 1 + offset);

    // Every question of the exam: the answered ones in the order they were answered, then
    // the ones the clock left.
    const std::size_t answered = _result.details.size();
    // The longest of the three sources sets the row count: 17 answers, no questions and a stated
    // total of 20 give 20 rows. The total is clamped before the cast, as a negative one would
    // become an enormous unsigned number.
    const std::size_t total = std::max({answered, _questions.size(),
                                        static_cast<std::size_t>(std::max(_result.totalQuestions, 0))});
    if (total == 0) {
        QLabel *none = makeLabel(pick("No questions were answered.", "لم تتم الإجابة عن أي سؤال."), TextRole::body);
        none->setObjectName(QStringLiteral("exam_review_empty"));
        grid->addWidget(none, 1, 0, 1, 4 + offset);
    }
    for (std::size_t i = 0; i < total; ++i) {
        const int row = static_cast<int>(i) + 1;
        // Answers and questions are paired by position, so both lists must be in the same order,
        // with the unanswered questions at the end. A null pointer means that side has nothing for
        // this row.
        const AttemptRecord *a = i < answered ? &_result.details[i] : nullptr;
        const QuestionModel *q = i < _questions.size() ? &_questions[i] : nullptr;
        const QColor colour = !a ? AppTheme::muted : a->isCorrect ? AppTheme::primary : AppTheme::danger;
        // The dash stays only when neither an answer record nor a question can supply the right
        // answer.
        QString right = QStringLiteral("—");
        if (a)
            right = formatNumber(static_cast<long long>(a->expectedAnswer));
        else if (q)
            right = formatNumber(static_cast<long long>(q->answer));
        // A correct answer is labelled as such whatever error category its record carries.
        const QString cells[] = {
            (!a ? QStringLiteral("○ ") : a->isCorrect ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + formatNumber(row),
            a ? formatNumber(static_cast<long long>(a->userAnswer)) : pick("Not answered", "لم يُجب عنه"),
            right,
            a ? errorCategoryText(a->isCorrect ? ErrorCategory::none : a->errorCategory)
              : pick("Time ran out", "انتهى الوقت قبله"),
        };
        for (int c = 0; c < 4; ++c) {
            QLabel *cell = makeLabel(cells[c], TextRole::body);
            cell->setObjectName(QStringLiteral("review_cell_%1_%2").arg(i).arg(c));
            if (c == 0 || c == 3) cell->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
            grid->addWidget(cell, row, c == 0 ? 0 : c + offset);
        }
        if (problems) {
            // The rows as they were set, read left to right in both languages.
            QString problem;
            if (q) {
                // The first number keeps its own sign; each later one is joined by its sign and
                // written as a magnitude, so 5, -3, 4 reads "5 − 3 + 4".
                for (std::size_t n = 0; n < q->numbers.size(); ++n) {
                    const long long number = q->numbers[n];
                    if (n == 0)
                        problem += formatNumber(number);
                    else
                        problem += (number < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) +
                                   formatNumber(number < 0 ? -number : number);
                }
            }
            QLabel *cell = makeLabel(problem, TextRole::body);
            cell->setObjectName(QStringLiteral("review_problem_%1").arg(i));
            // A right-to-left paragraph would turn "1 + 4 + 2" round; it keeps to the reading side.
            cell->setLayoutDirection(Qt::LeftToRight);
            // AlignAbsolute makes left and right mean the physical sides, so Qt does not mirror
            // the side chosen here.
            cell->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                               (AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft));
            grid->addWidget(cell, row, 1);
        }
    }
    // The last column, the diagnosis, takes the spare width, which keeps the others close to their
    // contents.
    grid->setColumnStretch(3 + offset, 1);
    card->body()->addLayout(grid);
    return card;
}

}  // namespace tessaro
