// The teacher preparation center, driven through its own widgets: the menu rows of the
// wide layout, the chips and the Previous / Next buttons of the narrow one.

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QImage>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/frame/button_style.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/teacher_prep/teacher_prep_center_screen.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/correct_vs_wrong_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/illustration_parts.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro {
namespace {

// Drives the teacher preparation center by clicking its controls and reading back labels, checked
// states and positions, in English and Arabic. A table of thirteen modules feeds the tests that
// walk through the whole menu or chip strip, and tests of single modules carry their own expected
// texts. The fixture owns one screen at a time; open() builds it in the current language, and
// click() presses a named control and lets the queued layout and deletion work finish before
// anything is checked. Since a click can replace widgets, controls are looked up by name again
// after it. Tests that cover both languages run English first, as nothing here switches back.
struct ModuleCase {
    int index;
    const char *titleEn;
    const char *titleAr;
    // The written modules' English heading; empty for the ones that are one illustration.
    const char *headingEn;
    // The illustration the module shows, by object name; empty when it shows none.
    const char *illustration;
};

// In menu order, with index equal to the position in the table and one less than the number in the
// title. An empty heading means the test expects no heading label text; modules 0 and 7 have both
// a heading and an illustration.
const std::vector<ModuleCase> kModules = {
    {0, "1. How Program Works", "١. كيف يعمل البرنامج؟", "1. How the Program & Curriculum Work", "number_formation"},
    {1, "2. Tools & Specs", "٢. الأدوات ومواصفات العداد", "", "specs_and_tools"},
    {2, "3. Abacus Anatomy", "٣. تشريح أجزاء العداد", "", "abacus_anatomy"},
    {3, "4. Finger Mechanics", "٤. قواعد حركات الأصابع", "", "finger_technique"},
    {4, "5. Teaching Principles", "٥. المبادئ التربوية", "5. The 7 Pedagogical Principles", ""},
    {5, "6. Daily Routine", "٦. الروتين اليومي للحصة", "6. Ideal Daily 20-Min Routine", ""},
    {6, "7. Coaching Age 5", "٧. تدريب طفل الـ 5 سنوات", "7. Foundation Secrets for Age 5", ""},
    {7, "8. Correct vs Wrong", "٨. مقارنة الصحيح والخطأ", "8. Common Mistakes & Immediate Fixes", "correct_vs_wrong"},
    {8, "9. When to Advance", "٩. متى ينتقل للدرس التالي؟", "9. When to Advance to Next Lesson", ""},
    {9, "10. When to Repeat", "١٠. متى يعيد الدرس؟", "10. When to Repeat & Trigger Remediation", ""},
    {10, "11. Retention & Memory", "١١. الحساب الذهني والذاكرة", "11. Long-Term Memory Retention", ""},
    {11, "12. Mastery Tiers", "١٢. درجات الإتقان الـ 5", "12. The 5 Skill Mastery Tiers", ""},
    {12, "13. Official Exams", "١٣. إجراء الامتحانات الرسمية", "13. Running Proctored Official Exams", ""},
};

// The Arabic titles and headings open with the module's number in Arabic-Indic digits.
QString arabicNumberPrefix(int index)
{
    // Works digit by digit, since the number can have two: index 9 gives "10", then U+0661 and
    // U+0660, and so "١٠." with the full stop. The stop also keeps the prefix for module 1 from
    // matching the heading of module 10 or later.
    QString digits;
    for (const QChar c : QString::number(index + 1)) digits += QChar(0x0660 + c.digitValue());
    return digits + QStringLiteral(".");
}

class TeacherPrepCenterScreenTest : public testing::AppTest {
protected:
    // The screen goes first, then the deletions it left queued are delivered, so its widgets are
    // gone before the base fixture takes down its own state.
    void TearDown() override
    {
        screen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppTest::TearDown();
    }

    // The width picks the layout: 720 and up is wide, below that narrow. A screen still open from
    // an earlier call is destroyed by the assignment, after the new one has been constructed.
    void open(int width, int height = 800)
    {
        screen = std::make_unique<TeacherPrepCenterScreen>();
        screen->resize(width, height);
        screen->show();
        settle();
    }

    // Lets laid-out sizes, queued shows and deferred scrolls take effect.
    static void settle()
    {
        // Handling one event can post another, such as a layout request after a resize, so a
        // single pass could stop halfway.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        // processEvents() leaves deleteLater() requests pending when no event loop is running, so
        // they are sent by hand. Without this, replaced widgets would still be found by name and
        // the counts and null checks in these tests would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Searches the whole widget tree below the screen and gives null when nothing has that name
    // and type, which the layout tests use to prove absence.
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return screen->findChild<T *>(name);
    }

    // The fatal checks return from this helper only; the calling test carries on and fails at its
    // next expectation. A disabled button counts as a failure, so stepping with Next also proves
    // that Next was enabled before each step.
    void click(const QString &name)
    {
        auto *button = child<QAbstractButton>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isEnabled()) << name.toStdString();
        ASSERT_TRUE(testing::press(button));
        settle();
    }

    // No heading label and an empty one look alike here, which suits the modules without a
    // heading.
    [[nodiscard]] QString heading() const
    {
        auto *label = child<QLabel>(QStringLiteral("module_heading"));
        return label ? label->text() : QString();
    }

    // Keeps the order in which findChildren() walks the tree, so comparing with a list checks the
    // order of the labels as well as their number and wording.
    [[nodiscard]] QStringList texts(const QString &name) const
    {
        QStringList result;
        for (auto *label : screen->findChildren<QLabel *>(name)) result << label->text();
        return result;
    }

    // Taken afresh on each call, for use after a rebuild that may have replaced the scroll area.
    // The scroll area itself must exist, as the result isn't checked for null.
    [[nodiscard]] QScrollBar *contentBar() const
    {
        return child<QScrollArea>(QStringLiteral("content_scroll"))->verticalScrollBar();
    }

    std::unique_ptr<TeacherPrepCenterScreen> screen;
};

TEST_F(TeacherPrepCenterScreenTest, OpensOnTheFirstModuleUnderItsTitle)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open(1280);
        EXPECT_EQ(screen->selectedModuleIndex(), 0);
        EXPECT_EQ(child<TitleBar>(QStringLiteral("title_bar"))->title(),
                  arabic ? QStringLiteral("مركز إعداد وتأهيل المعلم") : QStringLiteral("Teacher Preparation Center"));
        // A new screen must mark the row as well as show the page, since the two could disagree.
        EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("module_row_0"))->isChecked());
        EXPECT_NE(child(QStringLiteral("module_content_0")), nullptr);
    }
}

TEST_F(TeacherPrepCenterScreenTest, EachMenuRowShowsItsModuleInBothLanguages)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open(1280);
        for (const ModuleCase &m : kModules) {
            SCOPED_TRACE(m.titleEn);
            const QString rowName = QStringLiteral("module_row_%1").arg(m.index);
            click(rowName);
            EXPECT_EQ(screen->selectedModuleIndex(), m.index);
            // Goes over all the rows, not just the one clicked, so a row that stays checked from
            // the previous step is caught.
            for (int other = 0; other < TeacherPrepCenterScreen::kModuleCount; ++other) {
                auto *row = child<QAbstractButton>(QStringLiteral("module_row_%1").arg(other));
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->isChecked(), other == m.index) << "row " << other;
            }
            EXPECT_EQ(child<QAbstractButton>(rowName)->text(),
                      QString::fromUtf8(arabic ? m.titleAr : m.titleEn));
            EXPECT_NE(child(QStringLiteral("module_content_%1").arg(m.index)), nullptr);
            // The old page has to be gone, not merely hidden. The pattern is anchored at both
            // ends, so a widget whose name merely starts this way isn't counted.
            EXPECT_EQ(screen->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^module_content_\\d+$"))).size(),
                      1);

            const QString expectedHeading = QString::fromUtf8(m.headingEn);
            // The table has headings in English only. In Arabic the check is therefore looser: the
            // right number at the front, and a text that differs from the English one.
            if (expectedHeading.isEmpty()) {
                EXPECT_TRUE(heading().isEmpty());
            } else if (!arabic) {
                EXPECT_EQ(heading(), expectedHeading);
            } else {
                EXPECT_TRUE(heading().startsWith(arabicNumberPrefix(m.index))) << heading().toStdString();
                EXPECT_NE(heading(), expectedHeading);
            }
            const QString illustration = QString::fromUtf8(m.illustration);
            // Proves that the expected illustration is there; for modules with an empty entry
            // nothing is checked.
            if (!illustration.isEmpty()) {
                EXPECT_NE(child(illustration), nullptr);
            }
        }
        // Closes the English screen before the language changes, so the Arabic one is built from
        // scratch rather than rebuilt.
        screen.reset();
    }
}

TEST_F(TeacherPrepCenterScreenTest, IllustrationModulesShowTheirTeachingPanel)
{
    open(1280);
    click(QStringLiteral("module_row_1"));
    EXPECT_NE(screen->findChild<AbacusSpecsAndToolsWidget *>(), nullptr);
    click(QStringLiteral("module_row_2"));
    EXPECT_NE(screen->findChild<AbacusAnatomyIllustration *>(), nullptr);
    // Moving on must remove the panel of the module before, so that two illustrations are not
    // alive together.
    EXPECT_EQ(screen->findChild<AbacusSpecsAndToolsWidget *>(), nullptr);
    click(QStringLiteral("module_row_3"));
    EXPECT_NE(screen->findChild<FingerTechniqueIllustration *>(), nullptr);
    // Returns to the module the screen opened with, which shows that its panel is built again
    // after having been left.
    click(QStringLiteral("module_row_0"));
    EXPECT_NE(screen->findChild<NumberFormationIllustration *>(), nullptr);
    // Comparing with a one-element list also proves that the module has a single paragraph.
    EXPECT_EQ(texts(QStringLiteral("module_paragraph")),
              QStringList{QStringLiteral("The primary goal is not just solving sums, but wiring a mental-motor "
                                         "visualization in the brain that transitions the student from physical "
                                         "Soroban to lightning Mental Anzan.")});
}

TEST_F(TeacherPrepCenterScreenTest, WrittenModulesShowTheirCardsAndRows)
{
    // A module appears once for each kind of label it is checked for, so titles and texts of the
    // same cards are separate entries.
    struct Case {
        int index;
        const char *list;  // object name of the labels listed
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // Titled with seven principles, the module still has exactly four cards.
        {4,
         "info_title",
         {"1. Strict Finger Discipline", "2. Simultaneous Vocalization", "3. Posture & Flat Abacus",
          "4. Positive Reinforcement"}},
        {4,
         "info_text",
         {"Never allow improper finger usage. Precision builds neural pathways.",
          "Have the child vocalize each number as beads move to lock audio-visual-motor connection.",
          "Abacus flat on desk, frame anchored with left hand, reset before every operation.",
          "Mistakes are finger calibration opportunities, not failures. Use uplifting reinforcement."}},
        {5,
         "step_text",
         {"2 Min: Finger warm-up & speed zeroing", "5 Min: Review previous rule with verbal drills",
          "8 Min: New lesson concept with interactive Soroban", "3 Min: Flash visualization / air finger practice",
          "2 Min: Quick mastery check & celebration"}},
        {6, "info_title", {"Story-driven Bead Characters", "Micro-Sessions (15 Min Max)"}},
        {6,
         "info_text",
         {"Upper bead is the King (5), lower beads are the brave soldiers (1 each).",
          "Young attention spans peak at 15 min. Prefer two short micro-sessions daily."}},
        {7,
         "title",
         {"Use Thumb for Lower Beads UP", "Using Index to Push Lower Beads UP", "Single Index Swipe for Zeroing",
          "Resetting beads individually by hand"}},
        {7,
         "explanation",
         {"Thumb is strictly dedicated for pushing lower beads upward toward the reckoning beam.",
          "Causes severe latency and finger entanglement during multi-digit rapid calculations.",
          "Swift horizontal index glide along the beam clearing all active beads in one clean motion.",
          "Wastes session time and interrupts the motor-rhythm of mental visualization."}},
        // The lesson gate the lesson player holds a lesson to.
        {8, "info_title", {"Safe Advancement Criteria (90%+ Accuracy)"}},
        {8,
         "info_text",
         {"Never advance until the child achieves at least 90% accuracy in the lesson's drills without finger "
          "hesitation."}},
        {9, "info_title", {"Repetition Triggers"}},
        {9,
         "info_text",
         {"If the student takes >10s per basic digit, or uses incorrect finger mechanics, restart guided coaching "
          "immediately."}},
        {10, "info_title", {"Spaced Repetition"}},
        {10,
         "info_text",
         {"The engine automatically interleaves prior level rules into daily training to prevent skill decay."}},
        {11, "tier_badge", {"0 - 39%", "40 - 69%", "70 - 84%", "85 - 94%", "95 - 100%"}},
        {11, "tier_name", {"Needs Practice", "Learning", "Developing", "Strong", "Mastered"}},
        {11, "info_title", {"A Tier Needs Enough Answers"}},
        {11,
         "info_text",
         {"A skill gets its tier once it has 10 answers. Until then the progress page shows how many answers it has "
          "and how many more are needed."}},
        {12, "info_title", {"Separating Practice & Official Attempts", "The Level Final Exam"}},
        {12,
         "info_text",
         {"Let the student complete a Practice Warm-up attempt first to adapt to the timer before initiating the "
          "Official Attempt.",
          "25 questions in 5 minutes. At least 80% of its questions answered right passes it and opens the next "
          "level. Questions left when the time runs out count as not solved, and only an official attempt counts."}},
    };
    open(1280);
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "module " << c.index << " " << c.list);
        // Entries for the same module follow one another, so this often clicks the row that is
        // already checked; the page must stay as it is.
        click(QStringLiteral("module_row_%1").arg(c.index));
        EXPECT_EQ(texts(QString::fromLatin1(c.list)), c.expected);
    }
    click(QStringLiteral("module_row_4"));
    // Counts the cards themselves, which the label lists above can't do: a card without a title or
    // text would go unnoticed there.
    EXPECT_EQ(screen->findChildren<QWidget *>(QStringLiteral("info_card")).size(), 4);
    click(QStringLiteral("module_row_7"));
    // Two panels share the four titles listed for this module.
    EXPECT_EQ(screen->findChildren<CorrectVsWrongWidget *>().size(), 2);
}

TEST_F(TeacherPrepCenterScreenTest, ArabicModulesAreWordedInArabic)
{
    setArabic();
    open(1280);
    click(QStringLiteral("module_row_11"));
    // These names keep the English term in brackets, which is why module 11 is left out of the
    // search for Latin letters at the end of this test.
    EXPECT_EQ(texts(QStringLiteral("tier_name")),
              (QStringList{QStringLiteral("يحتاج تدريب (Needs Practice)"), QStringLiteral("قيد التعلم (Learning)"),
                           QStringLiteral("قيد التطور (Developing)"), QStringLiteral("متقن بقوة (Strong)"),
                           QStringLiteral("خبير ومحترف (Mastered)")}));
    EXPECT_EQ(texts(QStringLiteral("info_text")),
              QStringList{QStringLiteral("تُمنح المهارة درجتها عندما تبلغ 10 إجابات، وحتى ذلك الحين تعرض صفحة التقدم "
                                         "عدد إجاباتها وكم إجابة أخرى تلزم.")});
    // The advancement gate and the final exam in Arabic, with the figures that decide.
    click(QStringLiteral("module_row_8"));
    EXPECT_EQ(texts(QStringLiteral("info_title")), QStringList{QStringLiteral("معايير الانتقال الآمن (دقة 90% فأكثر)")});
    EXPECT_EQ(texts(QStringLiteral("info_text")),
              QStringList{QStringLiteral("لا تنتقل أبداً قبل أن يحقق الطفل دقة 90% على الأقل في تمارين الدرس دون تردد في الأصابع.")});
    click(QStringLiteral("module_row_12"));
    // The module has two cards and the exam is the second, hence last(). The figures in the text
    // mean that 20 right answers out of 25 are enough, as 80% of 25 is 20.
    EXPECT_EQ(texts(QStringLiteral("info_text")).last(),
              QStringLiteral("25 مسألة في 5 دقائق. يجتازه الطالب إذا أجاب إجابة صحيحة عن 80% من مسائله على الأقل، "
                             "فينتقل إلى المستوى التالي. المسائل التي ينتهي الوقت قبل حلها لا تُحتسب صحيحة، ولا يُعتمد "
                             "إلا ما يتم في المحاولة الرسمية."));
    // The other written modules have no Latin letters left in their Arabic texts.
    for (const int index : {0, 4, 5, 6, 7, 8, 9, 10, 12}) {
        SCOPED_TRACE(index);
        click(QStringLiteral("module_row_%1").arg(index));
        // Gathers the labels of all the kinds the written modules use; a kind that a module
        // doesn't have simply adds nothing.
        QStringList shown;
        for (const char *name : {"module_heading", "module_paragraph", "info_title", "info_text", "step_text",
                                 "title", "explanation"})
            shown += texts(QString::fromLatin1(name));
        // Without this the search below would pass on an empty list, for instance after the labels
        // had been renamed.
        ASSERT_FALSE(shown.isEmpty());
        for (const QString &text : shown) {
            bool latin = false;
            // toLatin1() gives 0 for characters outside Latin-1, so Arabic letters fall below 'A'.
            // The range from 'A' to 'z' also holds a few signs such as '[' and '_', which
            // isLetter() drops. Digits and the percent sign are allowed.
            for (const QChar c : text) latin = latin || (c.toLatin1() >= 'A' && c.toLatin1() <= 'z' && c.isLetter());
            EXPECT_FALSE(latin) << text.toStdString();
        }
    }
}

TEST_F(TeacherPrepCenterScreenTest, TierBadgesAreTintedInTheTierColour)
{
    open(1280);
    click(QStringLiteral("module_row_11"));
    // In tier order from the lowest to the highest, matching the order in which the badges are
    // found.
    const std::vector<QColor> colours = {QColor(0xEF, 0x44, 0x44), QColor(0xF5, 0x9E, 0x0B), QColor(0x3B, 0x82, 0xF6),
                                         QColor(0x10, 0xB9, 0x81), QColor(0x8B, 0x5C, 0xF6)};
    const QList<QLabel *> badges = screen->findChildren<QLabel *>(QStringLiteral("tier_badge"));
    // Fatal, because the loop below indexes five badges.
    ASSERT_EQ(badges.size(), 5);
    const QImage page = screen->grab().toImage();
    // The grabbed image is measured in device pixels and widget positions in logical ones. At a
    // ratio of 2, the point (100, 3) is read at (200, 6); unscaled, the samples would come from
    // the wrong place on such a display.
    const qreal ratio = page.devicePixelRatio();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QLabel *badge = badges[i];
        // A fixed width, the same for the short "0 - 39%" and the longer "95 - 100%", so the
        // badges line up.
        EXPECT_EQ(badge->width(), 85);
        // Inside the badge's top edge, clear of the text: 15 % of the colour over the page
        // just beside the badge.
        const QPoint top = badge->mapTo(screen.get(), QPoint(badge->width() / 2, 3));
        // Six pixels to the left of the badge at the same height, so both samples lie over the
        // same stretch of background.
        const QPoint beside = badge->mapTo(screen.get(), QPoint(-6, 3));
        const QColor shown = page.pixelColor(top * ratio);
        const QColor ground = page.pixelColor(beside * ratio);
        const QColor &c = colours[static_cast<std::size_t>(i)];
        // On a white ground the first colour would give red 0.85 * 255 + 0.15 * 239 = 252.6 and
        // green 0.85 * 255 + 0.15 * 68 = 226.95. The ground is sampled instead of assumed, and the
        // margin of 4 absorbs rounding in the blending.
        EXPECT_NEAR(shown.red(), 0.85 * ground.red() + 0.15 * c.red(), 4);
        EXPECT_NEAR(shown.green(), 0.85 * ground.green() + 0.15 * c.green(), 4);
        EXPECT_NEAR(shown.blue(), 0.85 * ground.blue() + 0.15 * c.blue(), 4);
    }
}

TEST_F(TeacherPrepCenterScreenTest, LayoutSwitchesAtExactly720Wide)
{
    struct Case {
        int width;
        bool wide;
    };
    open(1280);
    // Resizes one living screen, so the switch is tested in both directions across the limit: 720
    // to 719 and back. Going from 720 to 1280 stays within the wide layout and must change
    // nothing.
    for (const Case c : {Case{720, true}, Case{719, false}, Case{720, true}, Case{1280, true}, Case{400, false}}) {
        SCOPED_TRACE(c.width);
        screen->resize(c.width, 800);
        settle();
        // Each part is checked for presence in its own layout and absence in the other, so a
        // switch that leaves the old layout behind fails too.
        EXPECT_EQ(child(QStringLiteral("wide_layout")) != nullptr, c.wide);
        EXPECT_EQ(child(QStringLiteral("module_menu")) != nullptr, c.wide);
        EXPECT_EQ(child(QStringLiteral("narrow_layout")) != nullptr, !c.wide);
        EXPECT_EQ(child(QStringLiteral("module_chip_strip")) != nullptr, !c.wide);
        EXPECT_EQ(child(QStringLiteral("next_button")) != nullptr, !c.wide);
        // The content area belongs to both layouts and has to be on show after a switch, not just
        // present.
        EXPECT_TRUE(child(QStringLiteral("content_scroll"))->isVisible());
    }
}

TEST_F(TeacherPrepCenterScreenTest, SelectedModuleSurvivesLayoutSwitches)
{
    open(600);
    // Chooses a module other than the first, since a choice lost in the switch would fall back to
    // 0 and go unnoticed there.
    click(QStringLiteral("module_chip_6"));
    screen->resize(720, 800);
    settle();
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("module_row_6"))->isChecked());
    // Rules out a new menu that marks its first row by default next to the selected one.
    EXPECT_FALSE(child<QAbstractButton>(QStringLiteral("module_row_0"))->isChecked());
    EXPECT_EQ(heading(), QStringLiteral("7. Foundation Secrets for Age 5"));
    click(QStringLiteral("module_row_9"));
    // One pixel below the limit, to carry a second choice in the other direction.
    screen->resize(719, 800);
    settle();
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("module_chip_9"))->isChecked());
    // The counter is one more than the index: module_chip_9 is shown as 10 of 13.
    EXPECT_EQ(child<QLabel>(QStringLiteral("module_counter_label"))->text(), QStringLiteral("Module: 10 / 13"));
}

TEST_F(TeacherPrepCenterScreenTest, NarrowChipsSelectTheModuleAndTheLineCountsIt)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open(600);
        for (const ModuleCase &m : kModules) {
            SCOPED_TRACE(m.titleEn);
            const QString title = QString::fromUtf8(arabic ? m.titleAr : m.titleEn);
            auto *chip = child<QAbstractButton>(QStringLiteral("module_chip_%1").arg(m.index));
            ASSERT_NE(chip, nullptr);
            EXPECT_EQ(chip->text(), title);
            // The name is copied out before the press, so nothing depends on the chip surviving
            // the click; the lines below find it again by name.
            click(chip->objectName());
            EXPECT_EQ(screen->selectedModuleIndex(), m.index);
            EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("module_chip_%1").arg(m.index))->isChecked());
            // Still thirteen after the click: chips left over from before would raise the count.
            EXPECT_EQ(screen->findChildren<QAbstractButton *>(QRegularExpression(QStringLiteral("^module_chip_")))
                          .count(),
                      13);
            // The label is translated, but the figures stay in Western digits in Arabic, unlike
            // those in the module titles.
            EXPECT_EQ(child<QLabel>(QStringLiteral("module_counter_label"))->text(),
                      (arabic ? QStringLiteral("الدليل البيداغوجي: ") : QStringLiteral("Module: ")) +
                          QString::number(m.index + 1) + QStringLiteral(" / 13"));
            // Shown whole on the far side of the line, not squeezed out by the count.
            auto *titleLabel = child<illustration::FittedLabel>(QStringLiteral("module_title_label"));
            EXPECT_EQ(titleLabel->text(), title);
            EXPECT_EQ(titleLabel->shownText(), title);
            EXPECT_NE(child(QStringLiteral("module_content_%1").arg(m.index)), nullptr);
        }
        screen.reset();
    }
}

TEST_F(TeacherPrepCenterScreenTest, PreviousAndNextStopAtTheEnds)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open(600);
        // These two pointers serve for the checks before the first click; after that the buttons
        // are found by name again.
        auto *previous = child<QPushButton>(QStringLiteral("previous_button"));
        auto *next = child<QPushButton>(QStringLiteral("next_button"));
        EXPECT_EQ(shownText(previous), arabic ? QStringLiteral("السابق") : QStringLiteral("Previous"));
        EXPECT_EQ(shownText(next), arabic ? QStringLiteral("التالي") : QStringLiteral("Next"));
        EXPECT_FALSE(previous->isEnabled());
        EXPECT_TRUE(next->isEnabled());
        // Twelve clicks lead from module 0 to module 12. The index check is fatal, so a step that
        // fails stops the walk there instead of failing again at each later one.
        for (int expected = 1; expected < TeacherPrepCenterScreen::kModuleCount; ++expected) {
            click(QStringLiteral("next_button"));
            ASSERT_EQ(screen->selectedModuleIndex(), expected);
            EXPECT_TRUE(child<QPushButton>(QStringLiteral("previous_button"))->isEnabled());
        }
        // At the last module Next is disabled, so the selection can't run past the end or wrap
        // round to the first.
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("next_button"))->isEnabled());
        click(QStringLiteral("previous_button"));
        // One step back from 12, which must also enable Next again.
        EXPECT_EQ(screen->selectedModuleIndex(), 11);
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("next_button"))->isEnabled());
        screen.reset();
    }
}

TEST_F(TeacherPrepCenterScreenTest, ChipOfTheModuleShownStaysInView)
{
    for (const bool arabic : {false, true}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        if (arabic) setArabic();
        open(600);
        // Compares the chip's rectangle, in viewport coordinates, with the visible area. The whole
        // chip has to fit, so one cut off at the edge counts as out of view. Strip and chip are
        // found anew on each call, as a click may replace them.
        auto chipInView = [this](int index) {
            auto *strip = child<QScrollArea>(QStringLiteral("module_chip_strip"));
            auto *chip = child<QWidget>(QStringLiteral("module_chip_%1").arg(index));
            const QRect place(chip->mapTo(strip->viewport(), QPoint(0, 0)), chip->size());
            return strip->viewport()->rect().contains(place);
        };
        // If the last chip were visible from the start, the strip would not need to scroll and the
        // steps below would prove nothing.
        ASSERT_FALSE(chipInView(12)) << "the strip is too wide to test this";
        for (int step = 1; step < TeacherPrepCenterScreen::kModuleCount; ++step) {
            click(QStringLiteral("next_button"));
            EXPECT_TRUE(chipInView(step)) << "module " << step + 1;
        }
        // The walk back starts from the last module, so the strip has to scroll in the opposite
        // direction as well.
        click(QStringLiteral("module_chip_12"));
        for (int step = 11; step >= 0; --step) {
            click(QStringLiteral("previous_button"));
            EXPECT_TRUE(chipInView(step)) << "module " << step + 1;
        }
        screen.reset();
    }
}

TEST_F(TeacherPrepCenterScreenTest, KeyboardChoiceKeepsTheKeyboardOnTheSameControl)
{
    struct Case {
        int width;
        const char *control;
        int selects;
    };
    // One control of each kind: Next moves from module 0 to 1, while the chip and the row select
    // their own index.
    for (const Case c : {Case{600, "next_button", 1}, Case{600, "module_chip_5", 5}, Case{1280, "module_row_3", 3}}) {
        SCOPED_TRACE(c.control);
        open(c.width);
        // Qt reports no focus widget while the application has no active window, so the window is
        // made active before focus is set.
        QApplication::setActiveWindow(screen.get());
        const QString name = QString::fromLatin1(c.control);
        auto *control = child<QAbstractButton>(name);
        ASSERT_NE(control, nullptr);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), control);
        // Space presses a focused button, so the choice is made without the mouse, whose click
        // could move the focus by itself.
        QTest::keyClick(control, Qt::Key_Space);
        settle();
        EXPECT_EQ(screen->selectedModuleIndex(), c.selects);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Compared by name and not by pointer, because the control may have been replaced by a new
        // one that has to take over the focus.
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
        // The focus must sit inside the screen shown, not on a widget already taken out of it.
        EXPECT_TRUE(screen->isAncestorOf(QApplication::focusWidget()));
        screen.reset();
    }
}

TEST_F(TeacherPrepCenterScreenTest, NextFromModule12ShowsOfficialExamsFromTheTop)
{
    // Low enough that every module scrolls.
    open(600, 300);
    // Chip 11 is module 12, as the chips count from 0.
    click(QStringLiteral("module_chip_11"));
    QScrollBar *bar = contentBar();
    ASSERT_GT(bar->maximum(), 0);
    // Reads the old module to its end, so that a position merely carried over would be plainly
    // different from the top.
    bar->setValue(bar->maximum());
    ASSERT_GT(bar->value(), 0);

    click(QStringLiteral("next_button"));
    EXPECT_EQ(screen->selectedModuleIndex(), 12);
    EXPECT_EQ(heading(), QStringLiteral("13. Running Proctored Official Exams"));
    EXPECT_EQ(child<QAbstractButton>(QStringLiteral("module_chip_12"))->text(), QStringLiteral("13. Official Exams"));
    auto *glide = screen->findChild<QPropertyAnimation *>(QStringLiteral("content_scroll_animation"));
    ASSERT_NE(glide, nullptr);
    // The new module glides up from where the old one was read to.
    ASSERT_GT(bar->value(), 0) << bar->maximum();
    // The click has processed events without waiting, so the 250 ms movement is expected to be
    // still under way, with the bar between its old place and 0.
    EXPECT_EQ(glide->state(), QAbstractAnimation::Running);
    EXPECT_EQ(glide->duration(), 250);
    EXPECT_EQ(glide->easingCurve().type(), QEasingCurve::OutCubic);
    // Played to its end rather than waited for.
    glide->setCurrentTime(glide->duration());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TeacherPrepCenterScreenTest, LanguageChangeKeepsTheModuleAndItsScroll)
{
    open(600, 380);
    click(QStringLiteral("module_chip_4"));
    QScrollBar *bar = contentBar();
    // The bar limits a value to its range, so it must reach beyond 30 for the position set next to
    // be taken as given.
    ASSERT_GT(bar->maximum(), 30);
    bar->setValue(30);

    setArabic();
    // Changing the language alone isn't relied on to refresh the screen here; the rebuild is
    // called directly, and module and scroll position both have to come through it.
    screen->rebuild();
    settle();
    EXPECT_EQ(screen->selectedModuleIndex(), 4);
    EXPECT_EQ(child<QLabel>(QStringLiteral("module_counter_label"))->text(), QStringLiteral("الدليل البيداغوجي: 5 / 13"));
    EXPECT_EQ(child<QAbstractButton>(QStringLiteral("module_chip_4"))->text(), QStringLiteral("٥. المبادئ التربوية"));
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("module_chip_4"))->isChecked());
    EXPECT_TRUE(heading().startsWith(QStringLiteral("٥.")));
    // Read from a bar looked up again, since the one held above may have gone with the old
    // widgets. The value is exact: a rebuild restores the position, while choosing another module
    // goes to the top.
    EXPECT_EQ(contentBar()->value(), 30);
}

TEST_F(TeacherPrepCenterScreenTest, NumberPanelKeepsItsDigitAcrossRebuilds)
{
    open(1280);
    auto *panel = screen->findChild<NumberFormationIllustration *>();
    ASSERT_NE(panel, nullptr);
    // Set on the panel itself and not through the screen, so the screen has to pick the digit up
    // from there to keep it.
    panel->setSelectedDigit(7);
    setArabic();
    screen->rebuild();
    // A second cause of rebuilding straight after the first: the language changes the texts, then
    // the width changes the layout from wide to narrow. The digit must survive both in a row.
    screen->resize(600, 800);
    settle();
    // The old pointer may be dangling by now, so the panel is found again before it is asked for
    // its digit.
    panel = screen->findChild<NumberFormationIllustration *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->selectedDigit(), 7);
}

}  // namespace
}  // namespace tessaro
