#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include "presentation/screens/worksheets/worksheet_sheet.h"

class QPainter;
class QPdfWriter;

namespace tessaro {

// A failure of an export, with the text shown to the user after "خطأ: ".
class WorksheetExportError : public std::runtime_error {
public:
    explicit WorksheetExportError(const QString &text) : std::runtime_error(text.toStdString()), _text(text) {}
    [[nodiscard]] QString text() const { return _text; }

private:
    QString _text;
};

// Where the exports read and write.
struct WorksheetLocations {
    QString currentFolder;
    QString documentsFolder;
    QString temporaryFolder;
    // The TrueType font the PDF is set in (Arabic and Latin glyphs).
    QString fontPath;

    // The process's current folder, the user's documents and temporary folders, and the
    // font asset in the data folder beside the program.
    [[nodiscard]] static WorksheetLocations system();
};

// Builds and writes worksheet files. File names are made only from numbers the program
// computes, and every file is written whole or not at all.
class WorksheetExport {
public:
    WorksheetExport() = delete;

    // The locations in use: the system's unless a test replaced them.
    [[nodiscard]] static WorksheetLocations locations();
    // Replaces the locations until called with an empty value.
    static void setLocationsForTesting(std::optional<WorksheetLocations> locations);

    // "worksheets" under the current folder, else under the documents folder; created
    // when missing. Throws when neither can be made and written to.
    [[nodiscard]] static QString worksheetsDirectory(const WorksheetLocations &where);

    [[nodiscard]] static QString pdfFileName(int level);
    [[nodiscard]] static QString docFileName(int level, std::int64_t milliseconds);

    // An A4 PDF of the sheet in its language and direction, over as many pages as it needs.
    [[nodiscard]] static QByteArray generatePdfBytes(const WorksheetContent &content, const QString &fontPath);
    // The lay-out the PDF is drawn from, for a given font; pages are the A4 content area.
    [[nodiscard]] static SheetLayout pdfLayout(const WorksheetContent &content, const QString &fontPath);
    [[nodiscard]] static qreal pdfContentHeight();
    // The A4 page every PDF of the program is laid out on, in points.
    [[nodiscard]] static QPageLayout pdfPageLayout();
    // An A4 PDF titled `title`, drawn by `paint` with one device unit per point (the page's
    // paint area starts at the painter's origin); `paint` may add pages through the writer.
    // Empty when the document could not be started or built.
    [[nodiscard]] static QByteArray paintPdf(const QString &title,
                                             const std::function<void(QPdfWriter &, QPainter &)> &paint);
    // The family of the PDF font file, loaded once; the system font when it cannot be read.
    [[nodiscard]] static QString pdfFontFamily(const QString &fontPath);

    // The sheet as an HTML document that word processors open, in the sheet's language.
    // The answer key, when asked for, starts a page of its own.
    // Each line of drill boxes is a table, `docBoxesPerRow` boxes to a line.
    [[nodiscard]] static QString buildDocHtml(const WorksheetContent &content);
    [[nodiscard]] static int docBoxesPerRow(int digits);

    // Writes the PDF to the temporary folder, then to the worksheets folder, and returns
    // the path of the second copy. A copy written before a failure stays.
    [[nodiscard]] static QString savePdf(const WorksheetContent &content, const WorksheetLocations &where);
    // Writes the document (UTF-8 with a byte-order mark) into the worksheets folder under a
    // name stamped with the given milliseconds (the next free millisecond when that name is
    // taken) and returns its path.
    [[nodiscard]] static QString saveDoc(const WorksheetContent &content, const WorksheetLocations &where,
                                         std::int64_t milliseconds);

    // Replaces `path` with `bytes` atomically.
    static void writeFile(const QString &path, const QByteArray &bytes);
};

}  // namespace tessaro
