#include "presentation/screens/worksheets/worksheet_export.h"

#include <map>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"

namespace tessaro {

namespace {

std::optional<WorksheetLocations> &testLocations()
{
    static std::optional<WorksheetLocations> locations;
    return locations;
}

const QMarginsF kPdfMargins(18, 20, 18, 20);

QPageLayout pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kPdfMargins, QPageLayout::Point);
}

// The family of the font file, loaded once per path. A font that cannot be read falls
// back to the system's general font, whose fallbacks still cover Arabic, so a missing
// asset never costs the teacher the sheet.
SheetFonts pdfFonts(const QString &fontPath)
{
    static std::map<QString, QString> loaded;
    auto found = loaded.find(fontPath);
    if (found == loaded.end()) {
        QString family;
        const int id = QFontDatabase::addApplicationFont(fontPath);
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            family = QFontDatabase::applicationFontFamilies(id).constFirst();
            // The bold face beside it, when there is one, saves a synthesized bold.
            const QFileInfo info(fontPath);
            const QString bold = info.dir().filePath(info.completeBaseName() + QStringLiteral("-Bold.") + info.suffix());
            if (QFileInfo::exists(bold)) QFontDatabase::addApplicationFont(bold);
        } else {
            family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        }
        found = loaded.emplace(fontPath, family).first;
    }
    return {found->second, found->second};
}

QString learnerForDocument(const WorksheetContent &content)
{
    const QString name = content.studentName.trimmed();
    if (name.isEmpty()) return QStringLiteral(".......................");
    // Names are typed with at most 60 characters; a longer stored one ends in "…".
    constexpr qsizetype kLongestName = 60;
    return name.size() > kLongestName ? name.left(kLongestName - 1) + u'…' : name;
}

// A folder "worksheets" under `base` that exists and takes files, or an empty string
// with the reason.
QString usableWorksheetsFolder(const QString &base, QString *reason)
{
    if (base.isEmpty()) {
        *reason = QStringLiteral("no folder to write worksheets to");
        return {};
    }
    const QString folder = base + QStringLiteral("/worksheets");
    if (!QDir().mkpath(folder)) {
        *reason = QStringLiteral("cannot create folder ") + QDir::toNativeSeparators(folder);
        return {};
    }
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isWritable()) {
        *reason = QStringLiteral("cannot write to folder ") + QDir::toNativeSeparators(folder);
        return {};
    }
    return folder;
}

}  // namespace

WorksheetLocations WorksheetLocations::system()
{
    WorksheetLocations where;
    where.currentFolder = QDir::currentPath();
    where.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    where.temporaryFolder = QDir::tempPath();
    where.fontPath = QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/fonts/Cairo.ttf");
    return where;
}

WorksheetLocations WorksheetExport::locations()
{
    return testLocations() ? *testLocations() : WorksheetLocations::system();
}

void WorksheetExport::setLocationsForTesting(std::optional<WorksheetLocations> locations)
{
    testLocations() = std::move(locations);
}

QString WorksheetExport::worksheetsDirectory(const WorksheetLocations &where)
{
    QString reason;
    QString folder = usableWorksheetsFolder(where.currentFolder, &reason);
    if (!folder.isEmpty()) return folder;
    folder = usableWorksheetsFolder(where.documentsFolder, &reason);
    if (!folder.isEmpty()) return folder;
    throw WorksheetExportError(reason);
}

QString WorksheetExport::pdfFileName(int level)
{
    return QStringLiteral("TESSARO_Worksheet_Level_") + formatNumber(level) + QStringLiteral(".pdf");
}

QString WorksheetExport::docFileName(int level, std::int64_t milliseconds)
{
    return QStringLiteral("TESSARO_Level_") + formatNumber(level) + QLatin1Char('_') +
           formatNumber(static_cast<long long>(milliseconds)) + QStringLiteral(".doc");
}

QPageLayout WorksheetExport::pdfPageLayout() { return tessaro::pdfPageLayout(); }

QString WorksheetExport::pdfFontFamily(const QString &fontPath) { return pdfFonts(fontPath).family; }

qreal WorksheetExport::pdfContentHeight() { return pdfPageLayout().paintRect(QPageLayout::Point).height(); }

SheetLayout WorksheetExport::pdfLayout(const WorksheetContent &content, const QString &fontPath)
{
    QBuffer scratch;
    scratch.open(QIODevice::WriteOnly);
    QPdfWriter writer(&scratch);
    writer.setPageLayout(pdfPageLayout());
    writer.setResolution(72);
    return layoutSheet(content, SheetMedium::print, sheetDirection(content.language), pdfFonts(fontPath),
                       pdfPageLayout().paintRect(QPageLayout::Point).width(), &writer);
}

QByteArray WorksheetExport::paintPdf(const QString &title, const std::function<void(QPdfWriter &, QPainter &)> &paint)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pdfPageLayout());
        writer.setResolution(72);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("TESSARO Lumora"));
        QPainter painter;
        if (!painter.begin(&writer)) return {};
        paint(writer, painter);
        painter.end();
    }
    return bytes.startsWith("%PDF") ? bytes : QByteArray();
}

QByteArray WorksheetExport::generatePdfBytes(const WorksheetContent &content, const QString &fontPath)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(pdfPageLayout());
        // One device unit per point, so the sheet's sizes are the page's.
        writer.setResolution(72);
        writer.setTitle(QStringLiteral("TESSARO Worksheet Level ") + formatNumber(content.level));
        writer.setCreator(QStringLiteral("TESSARO Lumora"));

        const QRectF area = pdfPageLayout().paintRect(QPageLayout::Point);
        const SheetLayout layout =
            layoutSheet(content, SheetMedium::print, sheetDirection(content.language), pdfFonts(fontPath),
                        area.width(), &writer);
        const std::vector<SheetPage> pages = layout.paginate(area.height());

        QPainter painter;
        if (!painter.begin(&writer)) throw WorksheetExportError(QStringLiteral("cannot start the PDF document"));
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0 && !writer.newPage()) throw WorksheetExportError(QStringLiteral("cannot add a PDF page"));
            paintSheetPage(painter, layout, pages[i]);
        }
        painter.end();
    }
    if (!bytes.startsWith("%PDF")) throw WorksheetExportError(QStringLiteral("the PDF document could not be built"));
    return bytes;
}

QString WorksheetExport::buildDocHtml(const WorksheetContent &content)
{
    const bool arabic = content.language == SheetLanguage::arabic;
    const auto text = [arabic](const char *en, const char *ar) { return QString::fromUtf8(arabic ? ar : en); };
    const QString level = formatNumber(content.level);
    QString html;
    html += arabic ? QStringLiteral("<!DOCTYPE html>\n<html dir=\"rtl\" lang=\"ar\">\n")
                   : QStringLiteral("<!DOCTYPE html>\n<html dir=\"ltr\" lang=\"en\">\n");
    html += QStringLiteral("<head><meta charset=\"utf-8\"><title>TESSARO Level ") + level +
            QStringLiteral("</title></head>\n");
    html += QStringLiteral("<body style=\"font-family:Arial,sans-serif;margin:20px;\">\n");
    // LibreOffice, reading the file as a web page, prints a blank first page before a
    // document that has no page break; one table around the sheet keeps it on the first.
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>\n");
    html += QStringLiteral("  <h2>TESSARO LUMORA — ") + text("Mental Math Drill Sheet", "ورقة تدريب الحساب الذهني") +
            QStringLiteral("</h2>\n");
    // The learner's name is typed by the user: it must stay text, never markup.
    html += QStringLiteral("  <p>") + text("Level: ", "المستوى: ") + level + text(" | Date: ", " | التاريخ: ") +
            content.date.toHtmlEscaped() + text(" | Student: ", " | الطالب: ") +
            learnerForDocument(content).toHtmlEscaped() + QStringLiteral("</p>\n");
    html += QStringLiteral("  <hr>\n");
    // Word processors drop inline blocks onto lines of their own, one box per page width,
    // and LibreOffice draws no border on an empty block, nor the spacing of a table's
    // cells. So each line of boxes is a table of its own that a page never splits, each
    // box a bordered cell, narrow empty cells keep the boxes apart, and the answer line is
    // the top border of a paragraph holding a blank. The table follows the document's
    // direction, so question 1 opens each line where its reader starts.
    const int perRow = docBoxesPerRow(content.digits);
    constexpr int kGapPercent = 2;
    // A narrow empty cell closes each line: without it LibreOffice draws no inner side on
    // the last box of a right-to-left line.
    const int boxPercent = (100 - kGapPercent * (perRow - 1) - 1) / perRow;
    const int endPercent = 100 - boxPercent * perRow - kGapPercent * (perRow - 1);
    const QString gapCell = QStringLiteral("<td width=\"") + formatNumber(kGapPercent) + QStringLiteral("%\"></td>");
    const QString boxWidth = QStringLiteral("<td width=\"") + formatNumber(boxPercent) + QStringLiteral("%\"");
    for (std::size_t first = 0; first < content.questions.size(); first += static_cast<std::size_t>(perRow)) {
        // A small blank line between lines of boxes; none after the last, where it could
        // spill onto a page of its own before the answer key's.
        if (first > 0) html += QStringLiteral("  <div style=\"font-size:4px;\">&nbsp;</div>\n");
        html += QStringLiteral("  <table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" "
                               "style=\"page-break-inside:avoid;\"><tr>");
        for (std::size_t q = first; q < first + static_cast<std::size_t>(perRow); ++q) {
            if (q > first) html += gapCell;
            if (q >= content.questions.size()) {
                html += boxWidth + QStringLiteral("></td>");
                continue;
            }
            html += boxWidth + QStringLiteral(" valign=\"top\" style=\"border:1px solid %1;background:#fff;\">")
                                   .arg(AppTheme::css(AppTheme::Paper::frame));
            html += QStringLiteral("<div dir=\"ltr\" style=\"font-size:9px;color:%1;white-space:nowrap;\">#")
                        .arg(AppTheme::css(AppTheme::Paper::hint)) +
                    formatNumber(static_cast<long long>(q + 1)) + QStringLiteral("</div>");
            for (std::int64_t number : content.questions[q].numbers) {
                // The attribute, not only the style, makes a word processor keep "-7" from
                // turning into "7-" inside the right-to-left page.
                html += QStringLiteral(
                    "<div dir=\"ltr\" style=\"font-size:14px;font-weight:bold;text-align:right;direction:ltr;\">");
                if (number >= 0) html += QStringLiteral("&nbsp;");
                html += formatNumber(static_cast<long long>(number)) + QStringLiteral("</div>");
            }
            html += QStringLiteral(
                "<p style=\"border-top:1px solid #000;margin:4px 0 0 0;font-size:14px;\">&nbsp;</p></td>");
        }
        html += QStringLiteral("<td width=\"") + formatNumber(endPercent) + QStringLiteral("%\"></td></tr></table>\n");
    }
    html += QStringLiteral("</td></tr></table>\n");
    // The key goes on a page of its own, which the teacher keeps back when the sheet goes
    // to the learner.
    if (content.includeAnswerKey && !content.questions.empty()) {
        html += QStringLiteral("  <h3 style=\"page-break-before:always;\">") +
                answerKeyPageHeading(content).toHtmlEscaped() + QStringLiteral("</h3>\n  <p>");
        for (std::size_t q = 0; q < content.questions.size(); ++q) {
            if (q > 0) html += QStringLiteral(" &nbsp; ");
            html += QStringLiteral("<span dir=\"ltr\">(") + formatNumber(static_cast<long long>(q + 1)) +
                    QStringLiteral(") = ") + formatNumber(static_cast<long long>(content.questions[q].answer)) +
                    QStringLiteral("</span>");
        }
        html += QStringLiteral("</p>\n");
    }
    html += QStringLiteral("</body>\n</html>");
    return html;
}

int WorksheetExport::docBoxesPerRow(int digits)
{
    // As many as the printed sheet puts on a line of its A4 page.
    if (digits >= 3) return 6;
    return digits == 2 ? 7 : 8;
}

void WorksheetExport::writeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw WorksheetExportError(QStringLiteral("cannot write ") + QDir::toNativeSeparators(path) +
                                   QStringLiteral(": ") + reason);
    }
}

QString WorksheetExport::savePdf(const WorksheetContent &content, const WorksheetLocations &where)
{
    const QByteArray bytes = generatePdfBytes(content, where.fontPath);
    const QString name = pdfFileName(content.level);
    writeFile(where.temporaryFolder + QLatin1Char('/') + name, bytes);
    const QString path = worksheetsDirectory(where) + QLatin1Char('/') + name;
    writeFile(path, bytes);
    return path;
}

QString WorksheetExport::saveDoc(const WorksheetContent &content, const WorksheetLocations &where,
                                 std::int64_t milliseconds)
{
    const QString folder = worksheetsDirectory(where);
    // Two exports within one millisecond would otherwise overwrite the first document.
    QString path = folder + QLatin1Char('/') + docFileName(content.level, milliseconds);
    while (QFileInfo::exists(path)) path = folder + QLatin1Char('/') + docFileName(content.level, ++milliseconds);
    // The byte-order mark is what makes LibreOffice read HTML behind a ".doc" name; without
    // it the document opens as its own source text.
    writeFile(path, QByteArrayLiteral("\xEF\xBB\xBF") + buildDocHtml(content).toUtf8());
    return path;
}

}  // namespace tessaro
