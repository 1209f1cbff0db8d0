/*
 * Makes the two things a learner gets on finishing the curriculum: an on-screen card with a print
 * button, and a one-page PDF certificate. The card knows nothing of the PDF; its button runs the
 * callback it was given, and the caller does the rendering, naming and saving. The certificate is
 * painted from top to bottom with a running vertical position, through the same PDF helpers the
 * worksheets use. Texts of both follow the language set at the moment they are made.
 */
#include "presentation/screens/exams/graduation.h"

#include <utility>

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTextOption>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/text_label.h"
#include "presentation/screens/progress/progress_content.h"
#include "presentation/screens/worksheets/worksheet_export.h"

namespace tessaro {

// Returns a card without a parent, so the caller must place it in a layout or otherwise take
// ownership.
QWidget *buildGraduationCard(std::function<void()> onPrintCertificate)
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("graduation_card"));
    card->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
    card->body()->addWidget(new GlyphIcon(QStringLiteral("🎓"), AppTheme::primary, 56), 0, Qt::AlignHCenter);
    QLabel *title = makeLabel(pick("You have graduated!", "مبروك! لقد تخرّجت"), TextRole::headline, AppTheme::primary);
    title->setObjectName(QStringLiteral("graduation_title"));
    title->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(title);
    QLabel *message = makeLabel(
        pick("All 10 levels of the soroban curriculum are complete. You stay on Level 10: practice, training, "
             "exams and the championship are still open.",
             "أتممت المستويات العشرة كلها في منهج العداد. تبقى في المستوى 10، والتدريب والتمارين والامتحانات "
             "والبطولة ما زالت مفتوحة لك."),
        TextRole::body);
    message->setObjectName(QStringLiteral("graduation_message"));
    message->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(message);
    QPushButton *print = makeButton(pick("🖨 Print certificate (PDF)", "🖨 طباعة الشهادة (PDF)"), ButtonStyle::filled);
    print->setObjectName(QStringLiteral("print_certificate_button"));
    // The callback is moved into the handler and lives as long as the connection, which ends with
    // the card because the card is the context object. An empty callback makes the button do
    // nothing instead of throwing.
    QObject::connect(print, &QPushButton::clicked, card, [onPrint = std::move(onPrintCertificate)] {
        if (onPrint) onPrint();
    });
    card->body()->addWidget(print, 0, Qt::AlignHCenter);
    return card;
}

// Draws everything inside a function handed to paintPdf. That function captures the locals and
// parameters by reference, so it has to run before this call returns.
QByteArray renderCertificatePdf(const UserProfile &profile, const ExamResult &result, const QString &fontPath)
{
    const QString family = WorksheetExport::pdfFontFamily(fontPath);
    const bool arabic = AppLocale::isArabic();
    return WorksheetExport::paintPdf(QStringLiteral("TESSARO Lumora Certificate"), [&](QPdfWriter &, QPainter &painter) {
        // Just the size of the printable area is taken over. The rectangle is restarted at (0, 0)
        // because drawing positions count from the corner of that area, not from the corner of the
        // sheet.
        const QRectF area = WorksheetExport::pdfPageLayout().paintRect(QPageLayout::Point);
        const QRectF page(0, 0, area.width(), area.height());
        painter.setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        painter.setPen(QPen(AppTheme::primary, 4));
        painter.drawRect(page.adjusted(8, 8, -8, -8));
        painter.setPen(QPen(AppTheme::primaryBorder, 1.5));
        painter.drawRect(page.adjusted(18, 18, -18, -18));

        // One option serves every line: centred both ways and wrapped at words, so a long name
        // breaks into a second row within its box instead of running into the frame.
        QTextOption centred(Qt::AlignHCenter | Qt::AlignVCenter);
        centred.setTextDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
        centred.setWrapMode(QTextOption::WordWrap);
        qreal y = 70;
        // Draws one text in a box of the given height and moves y down by that height, whatever
        // the text needs. The boxes leave 50 units free on each side. With the heights below, y
        // runs from 70 to 456, or to 492 with a teacher line; a new or taller line has to fit the
        // page below that.
        const auto line = [&](const QString &text, int pixels, bool bold, const QColor &color, qreal height) {
            QFont font(family);
            font.setPixelSize(pixels);
            font.setBold(bold);
            painter.setFont(font);
            painter.setPen(color);
            painter.drawText(QRectF(50, y, page.width() - 100, height), text, centred);
            y += height;
        };
        const QString name = QString::fromStdString(profile.studentName).trimmed();
        const QString teacher = QString::fromStdString(profile.teacherName).trimmed();
        // Numbers read left to right inside the Arabic lines.
        const auto number = [](const QString &text) -> QString { return QStringLiteral("\u2066") + text + QStringLiteral("\u2069"); };

        line(QStringLiteral("TESSARO Lumora"), 18, true, AppTheme::slate, 40);
        y += 40;
        line(pick("Certificate of Completion", "شهادة إتمام المنهج"), 34, true, AppTheme::primary, 70);
        line(pick("This certifies that", "تشهد هذه الشهادة بأن"), 16, false, AppTheme::slate, 40);
        // A name that is empty or just spaces is replaced by a general word, so the line is not
        // left blank. The teacher line at the end is dropped instead.
        line(name.isEmpty() ? pick("Student", "الدارس") : name, 30, true, QColor(0x1F, 0x29, 0x33), 60);
        line(pick("has completed all 10 levels of the soroban curriculum",
                  "أتمّ المستويات العشرة كلها في منهج العداد (السوروبان)"),
             16, false, AppTheme::slate, 60);
        // One decimal, rounded: 92.36 prints as 92.4%. The exam center cuts to whole percent, so
        // the same result reads 92% there.
        line(pick("Level 10 Final Exam: ", "الاختبار النهائي للمستوى 10: ") +
                 number(QString::number(result.accuracyPercentage, 'f', 1) + QLatin1Char('%')),
             16, true, AppTheme::primary, 40);
        line(pick("Date: ", "التاريخ: ") + number(shortDate(result.completedAt)), 14, false, AppTheme::slate, 36);
        if (!teacher.isEmpty()) line(pick("Teacher: ", "المعلم: ") + teacher, 14, false, AppTheme::slate, 36);
    });
}

// The caller supplies the time, so no clock is read here and one value can serve both the name and
// other uses. Files made at different milliseconds do not overwrite each other.
QString certificateFileName(std::int64_t milliseconds)
{
    return QStringLiteral("TESSARO_Certificate_") + formatNumber(static_cast<long long>(milliseconds)) +
           QStringLiteral(".pdf");
}

}  // namespace tessaro
