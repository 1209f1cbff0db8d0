#include "presentation/screens/progress/progress_screen.h"

#include <cmath>

#include <QBuffer>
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
#include "platform/file_opener.h"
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
#include "presentation/screens/worksheets/worksheet_export.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// The width the printed page is laid out at before it is scaled onto A4.
constexpr int kPrintWidth = 720;

}  // namespace

// --- ProgressScreen -------------------------------------------------------------------

ProgressScreen::ProgressScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _page(this, QStringLiteral("progress"), PageWidth::wide)
{
    setObjectName(QStringLiteral("progress_screen"));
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
        options.today = clock::now();
        options.onPracticeSkill = [this](RuleType rule) { _practiceSkill(rule); };
        options.onReviewExam = [this](int index) { _reviewExam(index); };
        page.add(buildProgressContent(_profile, options));
        page.column()->addStretch(1);
    });
}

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
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    holder.setLayoutDirection(AppLocale::isArabic() ? Qt::RightToLeft : Qt::LeftToRight);
    QFont font(family);
    font.setPixelSize(13);
    holder.setFont(font);
    auto *holderLayout = new QVBoxLayout(&holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *content = buildProgressContent(profile, options);
    holderLayout->addWidget(content);
    holder.setFixedWidth(kPrintWidth);
    holder.show();
    holder.adjustSize();
    holder.layout()->activate();

    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(WorksheetExport::pdfPageLayout());
        writer.setResolution(72);
        writer.setTitle(QStringLiteral("TESSARO Progress Report"));
        writer.setCreator(QStringLiteral("TESSARO Lumora"));
        const QRectF area = WorksheetExport::pdfPageLayout().paintRect(QPageLayout::Point);
        const qreal scale = area.width() / kPrintWidth;
        const qreal pageHeight = area.height() / scale;

        QPainter painter;
        if (!painter.begin(&writer)) return {};
        painter.scale(scale, scale);

        // A heading on the first page: whose report, and when.
        QFont headingFont(family);
        headingFont.setPixelSize(20);
        headingFont.setBold(true);
        painter.setFont(headingFont);
        painter.setPen(AppTheme::primary);
        const Qt::Alignment start = AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft;
        painter.drawText(QRectF(0, 0, kPrintWidth, 30), start | Qt::AlignVCenter,
                         pick("TESSARO Lumora — Progress Report", "TESSARO Lumora — تقرير التقدم"));
        QFont small(family);
        small.setPixelSize(12);
        painter.setFont(small);
        painter.setPen(AppTheme::slate);
        painter.drawText(QRectF(0, 30, kPrintWidth, 20), start | Qt::AlignVCenter,
                         pick("Printed on ", "طُبع في ") + QStringLiteral("\u2066") + shortDate(today) +
                             QStringLiteral("\u2069"));
        qreal y = 60;
        // Whole cards to a page; a card taller than a page is cut where the page ends.
        for (QWidget *card : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const qreal h = card->height();
            if (y > 0 && y + h > pageHeight) {
                writer.newPage();
                y = 0;
            }
            card->render(&painter, QPoint(0, static_cast<int>(y)), QRegion(), QWidget::DrawChildren);
            y += h + 14;
        }
        painter.end();
    }
    holder.hide();
    return bytes.startsWith("%PDF") ? bytes : QByteArray();
}

void ProgressScreen::printToPdf()
{
    try {
        const WorksheetLocations where = WorksheetExport::locations();
        const QByteArray bytes = renderPdf(_profile, clock::now(), where.fontPath);
        if (bytes.isEmpty()) throw WorksheetExportError(pick("the PDF could not be made", "تعذر إنشاء ملف PDF"));
        const QString folder = WorksheetExport::worksheetsDirectory(where);
        const QString path = QDir(folder).filePath(pdfFileName(clock::now().millisecondsSinceEpoch()));
        WorksheetExport::writeFile(path, bytes);
        QString reason;
        if (!FileOpener::current()->open(path, &reason)) throw WorksheetExportError(reason);
        MessageBar::showMessage(this, pick("PDF ready ✅", "تم تجهيز ملف PDF بنجاح ✅"), MessageBar::success);
    } catch (const WorksheetExportError &e) {
        MessageBar::showMessage(this, pick("Error: ", "خطأ: ") + e.text(), MessageBar::error);
    }
}

// --- ExamReviewScreen -----------------------------------------------------------------

QString errorCategoryText(ErrorCategory category)
{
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

ExamReviewScreen::ExamReviewScreen(ExamResult result, QWidget *parent)
    : ScreenWidget(parent),
      _result(std::move(result)),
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
    QLabel *summary = makeLabel(
        shortDate(_result.completedAt) + QStringLiteral(" • ") + formatNumber(_result.correctCount) +
            QLatin1Char('/') + formatNumber(_result.totalQuestions) + QStringLiteral(" (") +
            formatNumber(static_cast<long long>(std::floor(_result.accuracyPercentage + 0.5))) + QStringLiteral("%) • ") +
            (_result.passed ? pick("Passed", "ناجح") : pick("Not passed", "لم ينجح")),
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
    const QString headers[] = {pick("Question", "السؤال"), pick("Answer given", "إجابة الطالب"),
                               pick("Right answer", "الإجابة الصحيحة"), pick("Diagnosis", "التشخيص")};
    for (int c = 0; c < 4; ++c) grid->addWidget(makeLabel(headers[c], TextRole::caption), 0, c);
    if (_result.details.empty()) {
        QLabel *none = makeLabel(pick("No questions were answered.", "لم تتم الإجابة عن أي سؤال."), TextRole::body);
        none->setObjectName(QStringLiteral("exam_review_empty"));
        grid->addWidget(none, 1, 0, 1, 4);
    }
    for (std::size_t i = 0; i < _result.details.size(); ++i) {
        const AttemptRecord &a = _result.details[i];
        const int row = static_cast<int>(i) + 1;
        const QColor colour = a.isCorrect ? AppTheme::primary : AppTheme::danger;
        const QString cells[] = {
            (a.isCorrect ? QStringLiteral("✔ ") : QStringLiteral("✘ ")) + formatNumber(row),
            formatNumber(static_cast<long long>(a.userAnswer)),
            formatNumber(static_cast<long long>(a.expectedAnswer)),
            errorCategoryText(a.isCorrect ? ErrorCategory::none : a.errorCategory),
        };
        for (int c = 0; c < 4; ++c) {
            QLabel *cell = makeLabel(cells[c], TextRole::body);
            cell->setObjectName(QStringLiteral("review_cell_%1_%2").arg(i).arg(c));
            if (c == 0 || c == 3) cell->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
            grid->addWidget(cell, row, c);
        }
    }
    grid->setColumnStretch(3, 1);
    card->body()->addLayout(grid);
    return card;
}

}  // namespace tessaro
