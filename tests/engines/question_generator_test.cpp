/*
 * Checks generated arithmetic questions by working them out on a small model of an abacus. Rod
 * holds the beads of the units rod, and moveFor names the simplest finger move that applies a row
 * to a running total; the rule-shaped tests replay each question through it and compare the move
 * with the rule asked for. Larger questions are checked by range, running total and hint text
 * instead. The generator keeps its random state between calls, so tests that depend on the drawn
 * values call seedForTesting first, and the batch tests freeze the clock because ids contain the
 * time.
 */
#include "engines/question_generator.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "domain/models/local_date_time.h"

namespace tessaro {
namespace {

using ::testing::StartsWith;

// --- A bead-level model of the units rod ------------------------------------------------

// One rod: the upper bead worth 5 and four lower beads worth 1, counted when at the beam.
struct Rod {
    bool upper = false;
    int lower = 0;
};

// Takes a digit from 0 to 9: 7 becomes the upper bead and two lower beads.
Rod rodShowing(int digit) { return Rod{digit >= 5, digit % 5}; }

// Moves beads to the beam only: an upper bead that is free, then free lower beads.
bool pushDirect(Rod &rod, int n)
{
    // n is 0 to 9 and splits in one way only: 7 needs the upper bead and two lower ones. Both
    // checks come before the first change, so a refused push leaves the rod as it was.
    const bool needsUpper = n >= 5;
    if (needsUpper && rod.upper) return false;
    if (rod.lower + n % 5 > 4) return false;
    rod.upper = rod.upper || needsUpper;
    rod.lower += n % 5;
    return true;
}

// Moves beads away from the beam only.
bool pullDirect(Rod &rod, int n)
{
    const bool needsUpper = n >= 5;
    if (needsUpper && !rod.upper) return false;
    if (rod.lower < n % 5) return false;
    rod.upper = rod.upper && !needsUpper;
    rod.lower -= n % 5;
    return true;
}

// The order is shared with kNames in the stream operator, which looks up a name by the
// enumerator's number; a new move needs its name at the same place.
enum class Move {
    direct,
    smallFriendAdd,
    smallFriendSub,
    bigFriendAdd,
    bigFriendSub,
    mixedFriendAdd,
    mixedFriendSub,
    impossible,
};

std::ostream &operator<<(std::ostream &out, Move move)
{
    static const char *const kNames[] = {"direct",         "smallFriendAdd", "smallFriendSub", "bigFriendAdd",
                                         "bigFriendSub",   "mixedFriendAdd", "mixedFriendSub", "impossible"};
    return out << kNames[static_cast<int>(move)];
}

// The simplest move by which the units rod of `total` takes the single-digit `row`, with
// a tens rod on its left to carry to and borrow from: beads alone, then the five's
// complement, then the ten's complement, then the ten's complement done through the five.
Move moveFor(std::int64_t total, std::int64_t row)
{
    // total must not be negative, as a negative remainder would not be a digit.
    const Rod units = rodShowing(static_cast<int>(total % 10));
    const bool tensShowing = total >= 10;
    const int n = static_cast<int>(std::abs(row));
    if (row > 0) {
        // Each attempt works on a new copy of the rod, because a two-part move may carry out its
        // first half and then fail on the second.
        if (Rod r = units; pushDirect(r, n)) return Move::direct;
        if (Rod r = units; n < 5 && pushDirect(r, 5) && pullDirect(r, 5 - n)) return Move::smallFriendAdd;
        // Ten goes on at the left and the complement comes off here: 7 + 8 pulls 2 and leaves 5.
        // The carry itself is not modelled.
        if (Rod r = units; pullDirect(r, 10 - n)) return Move::bigFriendAdd;
        // 6 + 8 needs 2 taken off but only one lower bead is at the beam, so the 2 is taken as -5
        // + 3, leaving 4 with ten carried.
        if (Rod r = units; n > 5 && pullDirect(r, 5) && pushDirect(r, n - 5)) return Move::mixedFriendAdd;
        return Move::impossible;
    }
    // A row of 0 would land here and count as direct, which is why the question test rejects it
    // before asking for a move.
    if (Rod r = units; pullDirect(r, n)) return Move::direct;
    if (Rod r = units; n < 5 && pullDirect(r, 5) && pushDirect(r, 5 - n)) return Move::smallFriendSub;
    // A borrow needs something to the left of the units, so 4 - 5 ends here while 12 - 5 goes on.
    if (!tensShowing) return Move::impossible;
    if (Rod r = units; pushDirect(r, 10 - n)) return Move::bigFriendSub;
    // For 13 - 6 the complement 4 does not fit beside three lower beads, so it is put in as +5 - 1
    // and the units show 7.
    if (Rod r = units; n > 5 && pushDirect(r, 5) && pullDirect(r, n - 5)) return Move::mixedFriendSub;
    return Move::impossible;
}

// Checks the model against sums worked by hand, because the tests of generated questions rely on
// its answers.
TEST(SorobanMoveModelTest, NamesTheMoveOfTextbookRows)
{
    struct Case {
        int total;
        int row;
        Move move;
    };
    const Case cases[] = {
        {0, +4, Move::direct},          {3, +5, Move::direct},          {5, +4, Move::direct},
        {9, -9, Move::direct},          {12, -2, Move::direct},         {4, +1, Move::smallFriendAdd},
        {3, +2, Move::smallFriendAdd},  {5, -1, Move::smallFriendSub},  {7, -3, Move::smallFriendSub},
        {9, +1, Move::bigFriendAdd},    {8, +5, Move::bigFriendAdd},    {7, +8, Move::bigFriendAdd},
        {10, -1, Move::bigFriendSub},   {12, -5, Move::bigFriendSub},   {5, +6, Move::mixedFriendAdd},
        {6, +8, Move::mixedFriendAdd},  {13, -6, Move::mixedFriendSub}, {11, -6, Move::mixedFriendSub},
        {0, -1, Move::impossible},      {4, -5, Move::impossible},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " " + std::to_string(c.row));
        EXPECT_EQ(moveFor(c.total, c.row), c.move);
    }
}

// --- Rule-shaped single-digit questions -------------------------------------------------

const std::set<Move> kDirect = {Move::direct};
// Either way of carrying counts for the big friend family: 9 + 1 clears the rod directly, while 6
// + 8 has to go through the five.
const std::set<Move> kCarry = {Move::bigFriendAdd, Move::mixedFriendAdd};
const std::set<Move> kBorrow = {Move::bigFriendSub, Move::mixedFriendSub};

struct ShapeCase {
    const char *what;
    int level;
    // The rule asked for may differ from storedRule: foundation is stored as directAddSub, and
    // mixedFriendSub as mixedFriendAdd.
    RuleType requested;
    std::optional<int> customDigits;
    std::optional<int> customRows;
    RuleType storedRule;
    // The value stored in the question, not the size of its rows: asking for 0 digits stores 0
    // while the rows keep one digit.
    int digits;
    // The moves allowed for each row after the first; their count is the row count.
    std::vector<std::set<Move>> moves;
    int firstMin, firstMax;
    int answerMin, answerMax;
};

// GoogleTest finds this by argument type and prints the case's name in failures in place of the
// raw bytes of the struct.
void PrintTo(const ShapeCase &c, std::ostream *out) { *out << c.what; }

class RuleShapedQuestionTest : public ::testing::TestWithParam<ShapeCase> {};

// Replays each question row by row on the rod model, carrying the running total along, so a row is
// judged at the total it is applied to. The same +3 is direct at 1 but a small friend move at 4.
TEST_P(RuleShapedQuestionTest, EveryRowNeedsTheMoveItsFamilyIsNamedFor)
{
    const ShapeCase &c = GetParam();
    // The checks after the loop want both ends of each range to turn up, so they depend on this
    // seed and on 600 questions being enough.
    QuestionGenerator::seedForTesting(20250301);
    const auto questions =
        QuestionGenerator::generateQuestions(600, c.level, c.requested, c.customDigits, c.customRows);
    ASSERT_EQ(questions.size(), 600u);

    std::set<std::int64_t> firstRows;
    std::set<std::int64_t> answers;
    for (const auto &q : questions) {
        SCOPED_TRACE(::testing::PrintToString(q.numbers));
        ASSERT_EQ(q.numbers.size(), c.moves.size() + 1);
        EXPECT_EQ(q.rows, static_cast<int>(c.moves.size()) + 1);
        EXPECT_EQ(q.rule, c.storedRule);
        EXPECT_EQ(q.digits, c.digits);
        EXPECT_EQ(q.answer, std::accumulate(q.numbers.begin(), q.numbers.end(), std::int64_t{0}));
        firstRows.insert(q.numbers[0]);
        answers.insert(q.answer);

        std::int64_t total = q.numbers[0];
        for (std::size_t i = 1; i < q.numbers.size(); ++i) {
            const std::int64_t row = q.numbers[i];
            ASSERT_TRUE(row != 0 && std::abs(row) <= 9) << "row " << i;
            const Move move = moveFor(total, row);
            EXPECT_TRUE(c.moves[i - 1].contains(move)) << "row " << i << " is a " << move << " move";
            total += row;
        }
    }
    // The whole range of starting values is used, and nothing outside it.
    EXPECT_EQ(*firstRows.begin(), c.firstMin);
    EXPECT_EQ(*firstRows.rbegin(), c.firstMax);
    // With the two ends fixed, the count proves that no value between them is missing: 6 to 9 must
    // give 4 distinct first rows.
    EXPECT_EQ(firstRows.size(), static_cast<std::size_t>(c.firstMax - c.firstMin + 1));
    EXPECT_EQ(*answers.begin(), c.answerMin);
    EXPECT_EQ(*answers.rbegin(), c.answerMax);
}

// Empty braces leave a size to the generator. Custom rows lengthen direct questions but not the
// friend ones: a small friend addition asked for 7 rows keeps 3, and a big friend subtraction
// asked for 9 keeps 2. In the mixed cases 5 to 7 takes +6 and then -2, giving 9 to 11; from 11 the
// -2 has to borrow, while from 12 and 13 it is direct.
INSTANTIATE_TEST_SUITE_P(
    Families, RuleShapedQuestionTest,
    ::testing::Values(
        ShapeCase{"direct", 2, RuleType::directAddSub, {}, {}, RuleType::directAddSub, 1, {kDirect, kDirect},
                  1, 4, 0, 9},
        ShapeCase{"direct five rows", 2, RuleType::directAddSub, {}, 5, RuleType::directAddSub, 1,
                  {kDirect, kDirect, kDirect, kDirect}, 1, 4, 0, 9},
        ShapeCase{"foundation asks direct questions", 1, RuleType::foundation, {}, 8, RuleType::directAddSub, 1,
                  {kDirect, kDirect, kDirect, kDirect, kDirect, kDirect, kDirect}, 1, 4, 0, 9},
        ShapeCase{"small friend add", 3, RuleType::smallFriendAdd, {}, {}, RuleType::smallFriendAdd, 1,
                  {{Move::smallFriendAdd}, kDirect}, 1, 4, 5, 7},
        ShapeCase{"small friend add keeps three rows", 3, RuleType::smallFriendAdd, 0, 7, RuleType::smallFriendAdd,
                  0, {{Move::smallFriendAdd}, kDirect}, 1, 4, 5, 7},
        ShapeCase{"small friend sub", 3, RuleType::smallFriendSub, {}, {}, RuleType::smallFriendSub, 1,
                  {{Move::smallFriendSub}}, 5, 7, 1, 4},
        ShapeCase{"big friend add carries", 4, RuleType::bigFriendAdd, {}, {}, RuleType::bigFriendAdd, 1,
                  {kCarry}, 6, 9, 10, 17},
        ShapeCase{"big friend sub borrows", 4, RuleType::bigFriendSub, {}, 9, RuleType::bigFriendSub, 1,
                  {kBorrow}, 10, 13, 1, 7},
        ShapeCase{"mixed add", 4, RuleType::mixedFriendAdd, {}, {}, RuleType::mixedFriendAdd, 1,
                  {{Move::mixedFriendAdd}, {Move::direct, Move::bigFriendSub}}, 5, 7, 9, 11},
        ShapeCase{"mixed sub asks the mixed add question", 6, RuleType::mixedFriendSub, 1, {},
                  RuleType::mixedFriendAdd, 1, {{Move::mixedFriendAdd}, {Move::direct, Move::bigFriendSub}}, 5, 7,
                  9, 11}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so the spaces
        // go. Names must still differ afterwards. The cast is needed because isalnum is undefined
        // for negative char values.
        std::string name;
        for (const char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST(QuestionGeneratorTest, MixedQuestionsHaveTheirFixedRows)
{
    QuestionGenerator::seedForTesting(7);
    for (const RuleType rule : {RuleType::mixedFriendAdd, RuleType::mixedFriendSub}) {
        for (const auto &q : QuestionGenerator::generateQuestions(50, 4, rule)) {
            ASSERT_EQ(q.numbers.size(), 3u);
            EXPECT_EQ(q.numbers[1], 6);
            EXPECT_EQ(q.numbers[2], -2);
            EXPECT_EQ(q.answer, q.numbers[0] + 4);
        }
    }
}

// Looks through a seeded batch for a question with `row` at `index`.
std::optional<QuestionModel> findQuestion(int level, RuleType rule, std::size_t index, std::int64_t row)
{
    // Seeding on each call makes the result independent of earlier tests and calls. An empty
    // result means that 400 questions held no match.
    QuestionGenerator::seedForTesting(99);
    for (const auto &q : QuestionGenerator::generateQuestions(400, level, rule))
        if (q.numbers.size() > index && q.numbers[index] == row) return q;
    return std::nullopt;
}

TEST(QuestionGeneratorTest, SingleDigitHintsSpellOutTheMethod)
{
    struct Case {
        int level;
        RuleType rule;
        std::size_t index;
        std::int64_t row;
        const char *hintEn;
        const char *hintAr;
    };
    // index and row only pick out a question. The mixed case looks for one that opens with 6,
    // while the +6 in its hint is the second row, which is 6 in the mixed questions whatever they
    // open with.
    const Case cases[] = {
        {2, RuleType::directAddSub, 0, 3, "Direct operations: Use thumb to push up and index to push down",
         "عمليات مباشرة: استخدم الإبهام لرفع الخرزات والسبابة لإنزالها"},
        {3, RuleType::smallFriendAdd, 1, 3, "Small Friend formula: +3 = +5 - 2", "قاعدة الصديق الصغير: +3 = +5 - 2"},
        {3, RuleType::smallFriendAdd, 1, 4, "Small Friend formula: +4 = +5 - 1", "قاعدة الصديق الصغير: +4 = +5 - 1"},
        {3, RuleType::smallFriendSub, 1, -4, "Small Friend subtraction formula: -4 = -5 + 1",
         "قاعدة الصديق الصغير للطرح: -4 = -5 + 1"},
        {4, RuleType::bigFriendAdd, 1, 8, "Big Friend addition formula: +8 = -2 + 10",
         "قاعدة الصديق الكبير للجمع: +8 = -2 + 10"},
        {4, RuleType::bigFriendSub, 1, -7, "Big Friend subtraction formula: -7 = +3 - 10",
         "قاعدة الصديق الكبير للطرح: -7 = +3 - 10"},
        {4, RuleType::mixedFriendSub, 0, 6, "Mixed combination formula: +6 = +1 - 5 + 10",
         "القاعدة المركبة: +6 = +1 - 5 + 10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hintEn);
        const auto q = findQuestion(c.level, c.rule, c.index, c.row);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->hintEn, c.hintEn);
        EXPECT_EQ(q->hintAr, c.hintAr);
    }
}

TEST(QuestionGeneratorTest, FriendHintsNameTheQuestionsOwnRow)
{
    struct Case {
        RuleType rule;
        const char *prefix;
    };
    const Case cases[] = {
        {RuleType::smallFriendAdd, "Small Friend formula: +"},
        {RuleType::smallFriendSub, "Small Friend subtraction formula: -"},
        {RuleType::bigFriendAdd, "Big Friend addition formula: +"},
        {RuleType::bigFriendSub, "Big Friend subtraction formula: -"},
    };
    QuestionGenerator::seedForTesting(5);
    for (const auto &c : cases) {
        for (const auto &q : QuestionGenerator::generateQuestions(100, 4, c.rule)) {
            // The prefix already ends in the sign, so the size is added without one: a row of -7
            // must be named as -7 and not as --7.
            const std::string named = c.prefix + std::to_string(std::abs(q.numbers.at(1))) + " = ";
            EXPECT_THAT(q.hintEn, StartsWith(named));
        }
    }
}

// --- Multi-digit questions --------------------------------------------------------------

struct MultiDigitCase {
    const char *what;
    int level;
    RuleType rule;
    std::optional<int> customDigits;
    std::optional<int> customRows;
    // The value stored in the question. lo and hi give the real size of its rows, and the two can
    // differ: 5 digits and 0 digits both go with rows from 1000 to 9999.
    int digits;
    int rows;
    std::int64_t lo, hi;
    const char *hintEn;
    const char *hintAr;
};

void PrintTo(const MultiDigitCase &c, std::ostream *out) { *out << c.what; }

class MultiDigitQuestionTest : public ::testing::TestWithParam<MultiDigitCase> {};

TEST_P(MultiDigitQuestionTest, RowsStayInRangeAndTheTotalNeverDropsToZero)
{
    const MultiDigitCase &c = GetParam();
    QuestionGenerator::seedForTesting(424242);
    for (const auto &q : QuestionGenerator::generateQuestions(300, c.level, c.rule, c.customDigits, c.customRows)) {
        SCOPED_TRACE(::testing::PrintToString(q.numbers));
        EXPECT_EQ(q.rule, c.rule);
        EXPECT_EQ(q.digits, c.digits);
        EXPECT_EQ(q.rows, c.rows);
        ASSERT_EQ(q.numbers.size(), static_cast<std::size_t>(c.rows));
        EXPECT_GT(q.numbers.front(), 0);
        std::int64_t total = 0;
        for (const auto row : q.numbers) {
            EXPECT_GE(std::abs(row), c.lo);
            EXPECT_LE(std::abs(row), c.hi);
            total += row;
            // Checked after each row and not just at the end, so a row may be subtracted only if
            // it is smaller than the total so far.
            EXPECT_GE(total, 1);
        }
        EXPECT_EQ(q.answer, total);
        EXPECT_EQ(q.hintEn, c.hintEn);
        EXPECT_EQ(q.hintAr, c.hintAr);
    }
}

constexpr const char *kChallenge2En = "Multi-digit Challenge (2 Digits): Maintain steady finger rhythm across rods";
constexpr const char *kChallenge2Ar = "تحدي الأرقام المتعددة (2 خانات): ركّز على حركة الأصابع السريعة بين الأعمدة";
constexpr const char *kAnzan2En = "Mental Anzan (2 Digits): Visualize abacus beads in your mind";
constexpr const char *kAnzan2Ar = "الأنزان الذهني (2 خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال";
constexpr const char *kWorld3x6En = "World Championship (3 Digits | 6 Rows): Maximum speed and pinpoint accuracy";
constexpr const char *kWorld3x6Ar = "مستوى البطولة العالمية (3 خانات | 6 صفوف): أقصى سرعة ودقة متناهية";

// Shows which setting wins when no size is given: level 10 and grand mastery give 3 digits and 6
// rows, even over level 9; level 9 and mental anzan give 2 digits and 5 rows; levels 5 and 6 give
// 2 digits and 4 rows. The rule asked for is stored unchanged.
INSTANTIATE_TEST_SUITE_P(
    Defaults, MultiDigitQuestionTest,
    ::testing::Values(
        MultiDigitCase{"level 5 is two digits whatever the rule", 5, RuleType::directAddSub, {}, {}, 2, 4, 10, 99,
                       kChallenge2En, kChallenge2Ar},
        MultiDigitCase{"level 6 mixed sub keeps its rule", 6, RuleType::mixedFriendSub, {}, {}, 2, 4, 10, 99,
                       kChallenge2En, kChallenge2Ar},
        MultiDigitCase{"level 9 is mental", 9, RuleType::smallFriendAdd, {}, {}, 2, 5, 10, 99, kAnzan2En, kAnzan2Ar},
        MultiDigitCase{"mental at level 2", 2, RuleType::mentalAnzan, {}, {}, 2, 5, 10, 99, kAnzan2En, kAnzan2Ar},
        MultiDigitCase{"level 10", 10, RuleType::foundation, {}, {}, 3, 6, 100, 999, kWorld3x6En, kWorld3x6Ar},
        MultiDigitCase{"grand mastery at level 1", 1, RuleType::grandMastery, {}, {}, 3, 6, 100, 999, kWorld3x6En,
                       kWorld3x6Ar},
        MultiDigitCase{"grand mastery wins over level 9", 9, RuleType::grandMastery, {}, {}, 3, 6, 100, 999,
                       kWorld3x6En, kWorld3x6Ar}));

// A custom size replaces only the part that is given: one-digit mental questions keep their 5
// rows. The hint repeats the requested digits, so 0 and 5 appear in the text although four-digit
// rows are drawn.
INSTANTIATE_TEST_SUITE_P(
    CustomShapes, MultiDigitQuestionTest,
    ::testing::Values(
        MultiDigitCase{"speed at level 1 is one digit", 1, RuleType::speedMultiDigit, {}, {}, 1, 3, 1, 9,
                       "Multi-digit Challenge (1 Digits): Maintain steady finger rhythm across rods",
                       "تحدي الأرقام المتعددة (1 خانات): ركّز على حركة الأصابع السريعة بين الأعمدة"},
        MultiDigitCase{"one-digit mental", 3, RuleType::mentalAnzan, 1, {}, 1, 5, 1, 9,
                       "Mental Anzan (1 Digits): Visualize abacus beads in your mind",
                       "الأنزان الذهني (1 خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال"},
        MultiDigitCase{"zero digits at level 9 draws four", 9, RuleType::directAddSub, 0, {}, 0, 5, 1000, 9999,
                       "Mental Anzan (0 Digits): Visualize abacus beads in your mind",
                       "الأنزان الذهني (0 خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال"},
        MultiDigitCase{"two digits at level 3", 3, RuleType::directAddSub, 2, 3, 2, 3, 10, 99, kChallenge2En,
                       kChallenge2Ar},
        MultiDigitCase{"four digits seven rows", 4, RuleType::bigFriendAdd, 4, 7, 4, 7, 1000, 9999,
                       "Multi-digit Challenge (4 Digits): Maintain steady finger rhythm across rods",
                       "تحدي الأرقام المتعددة (4 خانات): ركّز على حركة الأصابع السريعة بين الأعمدة"},
        MultiDigitCase{"five digits read as four", 12, RuleType::smallFriendSub, 5, 2, 5, 2, 1000, 9999,
                       "World Championship (5 Digits | 2 Rows): Maximum speed and pinpoint accuracy",
                       "مستوى البطولة العالمية (5 خانات | 2 صفوف): أقصى سرعة ودقة متناهية"},
        MultiDigitCase{"super training drill", 10, RuleType::grandMastery, 3, 6, 3, 6, 100, 999, kWorld3x6En,
                       kWorld3x6Ar}));

TEST(QuestionGeneratorTest, SmallerRowsAreSubtractedFortyPercentOfTheTime)
{
    QuestionGenerator::seedForTesting(11);
    int eligible = 0;
    int subtracted = 0;
    for (const auto &q : QuestionGenerator::generateQuestions(2000, 8, RuleType::speedMultiDigit, 2, 10)) {
        std::int64_t total = q.numbers.front();
        for (std::size_t i = 1; i < q.numbers.size(); ++i) {
            const std::int64_t row = q.numbers[i];
            if (std::abs(row) < total) {
                ++eligible;
                if (row < 0) ++subtracted;
            } else {
                EXPECT_GT(row, 0) << "only a row below the running total may be subtracted";
            }
            total += row;
        }
    }
    // 2000 questions give 18000 rows after the first. With more than 5000 eligible ones the share
    // has a standard deviation below 0.007, so a margin of 0.03 leaves little room for chance.
    ASSERT_GT(eligible, 5000);
    EXPECT_NEAR(static_cast<double>(subtracted) / eligible, 0.4, 0.03);
}

// --- The batch -------------------------------------------------------------------------

class QuestionBatchTest : public ::testing::Test {
protected:
    // Every question of a batch is made within the same microsecond.
    void SetUp() override
    {
        // The clock setting outlives the test object, so TearDown has to undo it for the tests
        // that follow.
        clock::setNowForTesting([] { return kFrozen; });
    }
    void TearDown() override { clock::setNowForTesting({}); }

    static constexpr LocalDateTime kFrozen{2025, 3, 1, 14, 5, 9, 120456};

    // Works out the time part of an id apart from the generator. Its last six digits are the
    // fraction of the second, 120456, which the id test checks before using it.
    static std::string frozenMicros()
    {
        using namespace std::chrono;
        return std::to_string(duration_cast<microseconds>(kFrozen.toTimePoint().time_since_epoch()).count());
    }
};

TEST_F(QuestionBatchTest, NoQuestionsForACountOfZeroOrLess)
{
    EXPECT_TRUE(QuestionGenerator::generateQuestions(0, 3, RuleType::smallFriendAdd).empty());
    EXPECT_TRUE(QuestionGenerator::generateQuestions(-4, 10, RuleType::grandMastery).empty());
}

TEST_F(QuestionBatchTest, IdsNameTheRequestedRuleLevelPositionAndMicrosecond)
{
    struct Case {
        int level;
        RuleType rule;
        const char *prefix;
    };
    const Case cases[] = {
        {3, RuleType::smallFriendAdd, "q_smallFriendAdd_3_"},
        {1, RuleType::foundation, "q_foundation_1_"},
        {4, RuleType::mixedFriendSub, "q_mixedFriendSub_4_"},
        {10, RuleType::grandMastery, "q_grandMastery_10_"},
    };
    const std::string micros = frozenMicros();
    ASSERT_THAT(micros, ::testing::EndsWith("120456"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        const auto questions = QuestionGenerator::generateQuestions(12, c.level, c.rule);
        ASSERT_EQ(questions.size(), 12u);
        std::set<std::string> ids;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            // The id carries the requested rule and not the stored one, so foundation stays in it
            // although its questions are stored as directAddSub. Within a batch only the position
            // keeps ids apart, as the time is the same.
            EXPECT_EQ(questions[i].id, c.prefix + std::to_string(i) + "_" + micros);
            ids.insert(questions[i].id);
        }
        EXPECT_EQ(ids.size(), questions.size());
    }
}

// Both batches start from the same seed and differ only in the last argument. The frozen clock
// matters too, because the questions carry ids with the time in them.
TEST_F(QuestionBatchTest, TimeTargetDoesNotChangeTheQuestions)
{
    QuestionGenerator::seedForTesting(3);
    const auto without = QuestionGenerator::generateQuestions(30, 10, RuleType::grandMastery, 3, 6);
    QuestionGenerator::seedForTesting(3);
    const auto with = QuestionGenerator::generateQuestions(30, 10, RuleType::grandMastery, 3, 6, 4);
    EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace tessaro
