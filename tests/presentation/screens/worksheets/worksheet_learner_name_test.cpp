/*
 * Lays out a worksheet for screen and for print with a short, a sixty-character and a
 * million-character student name. In both media the learner line must stay one piece of bounded
 * length, and it ends in "…" just when the name did not fit.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "presentation/screens/worksheets/worksheet_sheet.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

using LearnerNameTest = testing::AppTest;

// A stored name of any length prints on the sheet's one learner line, cut with "…".
TEST_F(LearnerNameTest, NamesTooLongForTheLineEndInAnEllipsis)
{
    const QImage device(10, 10, QImage::Format_ARGB32);
    struct Case {
        const char *what;
        QString name;
        bool cut;
    };
    const Case cases[] = {
        {"short name", QStringLiteral("Lina"), false},
        {"sixty characters", QString(60, QLatin1Char('m')), true},
        {"a million characters", QString(1'000'000, QChar(0x0644)), true},
    };
    for (const SheetMedium medium : {SheetMedium::screen, SheetMedium::print}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (medium == SheetMedium::print ? " printed" : " on screen"));
            WorksheetContent content;
            content.studentName = c.name;
            content.date = QStringLiteral("2025-03-01");
            const SheetLayout layout =
                layoutSheet(content, medium, Qt::LeftToRight, SheetFonts{QStringLiteral("DejaVu Sans"), {}}, 560, &device);
            const auto line = layout.piecesOf(SheetRole::learnerLine);
            ASSERT_EQ(line.size(), 1u);
            // The failure message takes only the first 80 characters, so an uncut
            // million-character name would not flood the log.
            EXPECT_EQ(line[0].text.endsWith(u'…'), c.cut) << line[0].text.left(80).toStdString();
            // Holds for the million-character name too, so the piece must carry the shortened
            // text.
            EXPECT_LT(line[0].text.size(), 100);
            if (!c.cut) {
                // Comparing the end leaves room for text in front of the name.
                EXPECT_TRUE(line[0].text.endsWith(c.name));
            }
        }
    }
}

}  // namespace
}  // namespace tessaro
