/*
 * Checks generated abacus questions against a separate model of the beads on one rod. moveFor
 * replays a row on that model and names the simplest move that performs it; the rule-shaped and
 * hint tests walk a question's running total through it row by row. The multi-digit tests check
 * row ranges, running totals and hint texts instead, and the batch tests freeze the clock to pin
 * down the ids. Tests that need repeatable draws call seedForTesting before generateQuestions,
 * since the random state lives on between calls.
 */
#include "engines/question_generator.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "domain/models/local_date_time.h"
#include "engines/bead_model.h"

namespace tessaro {
namespace {

using ::testing::StartsWith;

// --- A bead-level model of the units rod ------------------------------------------------

// One rod: the upper bead worth 5 and four lower beads worth 1, counted when at the beam.
struct Rod {
    bool upper = false;
    // Stays within 0 to 4, and the rod's digit is lower plus 5 when upper is set.
    int lower = 0;
};

// Takes a digit from 0 to 9: 7 becomes the upper bead and two lower ones.
Rod rodShowing(int digit) { return Rod{digit >= 5, digit % 5}; }

// Moves beads to the beam only: an upper bead that is free, then free lower beads.
bool pushDirect(Rod &rod, int n)
{
    // n is 1 to 9 and splits into an optional five and n % 5 ones, so 8 needs the upper bead and
    // three lower ones.
    const bool needsUpper = n >= 5;
    if (needsUpper && rod.upper) return false;
    // Both checks come before any write, so a refused push leaves the rod as it was. On a rod
    // showing 3, adding 2 would need five lower beads and is refused.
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
    // Mirrors the push: 12 - 2 finds two lower beads on the units rod, while 7 - 3 finds only two
    // of the three it needs and fails.
    if (rod.lower < n % 5) return false;
    rod.upper = rod.upper && !needsUpper;
    rod.lower -= n % 5;
    return true;
}

// The values index kNames in the stream operator below, so both lists must keep the same order.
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
    // Only the units digit takes part in the bead moves. The total must not be negative, as the
    // remainder would then be no digit.
    const Rod units = rodShowing(static_cast<int>(total % 10));
    const bool tensShowing = total >= 10;
    const int n = static_cast<int>(std::abs(row));
    if (row > 0) {
        // Every attempt works on its own copy of the rod, because a two-part move can change it in
        // the first part and fail in the second. The first attempt that succeeds wins, so the
        // order of these lines defines what simplest means.
        if (Rod r = units; pushDirect(r, n)) return Move::direct;
        // Adds n as +5 - (5 - n): for 3 + 2 the upper bead goes in and three lower beads come out,
        // leaving 5.
        if (Rod r = units; n < 5 && pushDirect(r, 5) && pullDirect(r, 5 - n)) return Move::smallFriendAdd;
        // Adds n as -(10 - n) + 10: for 7 + 8 two lower beads come out, leaving 5 on this rod and
        // one to carry, 15 in all. The carry itself is not modelled.
        if (Rod r = units; pullDirect(r, 10 - n)) return Move::bigFriendAdd;
        // Needed when 10 - n cannot be pulled directly. For 5 + 6 no four lower beads are there to
        // remove, so the upper bead goes out and one lower bead in, giving 1 with a carry, or 11.
        if (Rod r = units; n > 5 && pullDirect(r, 5) && pushDirect(r, n - 5)) return Move::mixedFriendAdd;
        return Move::impossible;
    }
    if (Rod r = units; pullDirect(r, n)) return Move::direct;
    // Takes n away as -5 + (5 - n): for 7 - 3 the upper bead leaves and two lower ones join the
    // two already there, showing 4.
    if (Rod r = units; n < 5 && pullDirect(r, 5) && pushDirect(r, 5 - n)) return Move::smallFriendSub;
    // The moves after this one borrow a ten, so a total below 10 such as 4 - 5 ends here.
    if (!tensShowing) return Move::impossible;
    // Takes n away as -10 + (10 - n): for 12 - 5 the push of 5 turns the units digit 2 into 7.
    if (Rod r = units; pushDirect(r, 10 - n)) return Move::bigFriendSub;
    // For 13 - 6 four more lower beads do not fit beside three, so the upper bead goes in and one
    // lower bead out, leaving 7.
    if (Rod r = units; n > 5 && pushDirect(r, 5) && pullDirect(r, n - 5)) return Move::mixedFriendSub;
    return Move::impossible;
}

// Tests the model itself on known sums, because the question tests below judge the generator by
// what moveFor says.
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

const std::vector<Move> kFamilyOrder = {Move::direct,         Move::smallFriendAdd, Move::smallFriendSub,
                                        Move::bigFriendAdd,   Move::bigFriendSub,   Move::mixedFriendAdd,
                                        Move::mixedFriendSub};

// The units moves a question of `last` may make: its own and every earlier family's.
std::set<Move> familiesThrough(Move last)
{
    std::set<Move> moves;
    // Copies the order up to and including last: bigFriendAdd allows direct, both small friend
    // moves and itself. The order leaves out impossible, so a row that cannot be done is refused
    // for every family.
    for (const Move m : kFamilyOrder) {
        moves.insert(m);
        if (m == last) break;
    }
    return moves;
}

// Empty customDigits and customRows leave the shape to the generator. requested and storedRule are
// kept apart because they can differ: a foundation chain of eight rows is stored as directAddSub.
struct ShapeCase {
    const char *what;
    int level;
    RuleType requested;
    std::optional<int> customDigits;
    std::optional<int> customRows;
    RuleType storedRule;
    int rows;
    // The family at least one row needs; every row's move is of it or an earlier one.
    Move own;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in failure
// messages instead of its raw contents.
void PrintTo(const ShapeCase &c, std::ostream *out) { *out << c.what; }

class RuleShapedQuestionTest : public ::testing::TestWithParam<ShapeCase> {};

// Replays each question from its first number. Every row must use an allowed move and at least one
// the family's own, so a question that could be solved without the drilled technique fails.
TEST_P(RuleShapedQuestionTest, EveryQuestionNeedsTheMoveItsFamilyIsNamedForAndNoLaterOne)
{
    const ShapeCase &c = GetParam();
    QuestionGenerator::seedForTesting(20250301);
    const auto questions =
        QuestionGenerator::generateQuestions(600, c.level, c.requested, c.customDigits, c.customRows);
    ASSERT_EQ(questions.size(), 600u);
    const std::set<Move> allowed = familiesThrough(c.own);

    std::set<std::int64_t> firstRows;
    for (const auto &q : questions) {
        SCOPED_TRACE(::testing::PrintToString(q.numbers));
        ASSERT_EQ(q.numbers.size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(q.rows, c.rows);
        EXPECT_EQ(q.rule, c.storedRule);
        EXPECT_EQ(q.digits, 1);
        EXPECT_FALSE(q.mental);
        // The 64-bit starting value makes accumulate sum in 64 bits, since it adds in the type of
        // that argument.
        EXPECT_EQ(q.answer, std::accumulate(q.numbers.begin(), q.numbers.end(), std::int64_t{0}));
        EXPECT_GE(q.answer, 1);
        firstRows.insert(q.numbers[0]);

        // The first number is set on the rods as a starting point, so it counts as no move and may
        // have two digits.
        std::int64_t total = q.numbers[0];
        bool ownMove = false;
        for (std::size_t i = 1; i < q.numbers.size(); ++i) {
            const std::int64_t row = q.numbers[i];
            // moveFor understands only non-zero single-digit rows, so anything else stops the test
            // before the call.
            ASSERT_TRUE(row != 0 && std::abs(row) <= 9) << "row " << i;
            const Move move = moveFor(total, row);
            EXPECT_TRUE(allowed.contains(move)) << "row " << i << " is a " << move << " move";
            ownMove = ownMove || move == c.own;
            total += row;
            // A negative total would make the next moveFor call meaningless, hence an assertion
            // that ends the test at once.
            ASSERT_GE(total, 0);
        }
        EXPECT_TRUE(ownMove) << "no row needs " << c.own;
    }
    // Single digits and, for more drills than repeats, numbers of two digits to start from.
    EXPECT_GE(*firstRows.begin(), 1);
    // The set is sorted, so its first and last elements are the smallest and largest starting
    // numbers of the batch.
    EXPECT_LE(*firstRows.rbegin(), 99);
    EXPECT_GE(*firstRows.rbegin(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Families, RuleShapedQuestionTest,
    ::testing::Values(
        ShapeCase{"direct", 2, RuleType::directAddSub, {}, {}, RuleType::directAddSub, 3, Move::direct},
        ShapeCase{"direct five rows", 2, RuleType::directAddSub, {}, 5, RuleType::directAddSub, 5, Move::direct},
        ShapeCase{"direct stays direct at a later level", 6, RuleType::directAddSub, {}, {}, RuleType::directAddSub,
                  3, Move::direct},
        ShapeCase{"foundation chains are direct", 1, RuleType::foundation, {}, 8, RuleType::directAddSub, 8,
                  Move::direct},
        ShapeCase{"small friend add", 3, RuleType::smallFriendAdd, {}, {}, RuleType::smallFriendAdd, 3,
                  Move::smallFriendAdd},
        ShapeCase{"small friend add takes the rows asked", 3, RuleType::smallFriendAdd, {}, 7,
                  RuleType::smallFriendAdd, 7, Move::smallFriendAdd},
        ShapeCase{"small friend sub", 3, RuleType::smallFriendSub, {}, {}, RuleType::smallFriendSub, 3,
                  Move::smallFriendSub},
        ShapeCase{"big friend add carries", 4, RuleType::bigFriendAdd, {}, {}, RuleType::bigFriendAdd, 3,
                  Move::bigFriendAdd},
        ShapeCase{"big friend sub borrows", 5, RuleType::bigFriendSub, {}, 9, RuleType::bigFriendSub, 9,
                  Move::bigFriendSub},
        ShapeCase{"mixed add", 4, RuleType::mixedFriendAdd, {}, {}, RuleType::mixedFriendAdd, 3,
                  Move::mixedFriendAdd},
        ShapeCase{"mixed sub is mixed subtraction", 6, RuleType::mixedFriendSub, 1, {}, RuleType::mixedFriendSub, 3,
                  Move::mixedFriendSub},
        ShapeCase{"level 6 mixed sub stays on one rod", 6, RuleType::mixedFriendSub, {}, {}, RuleType::mixedFriendSub,
                  3, Move::mixedFriendSub}),
    [](const auto &info) {
        std::string name;
        // GoogleTest rejects spaces in parameterised test names, so "direct five rows" becomes
        // directfiverows. The names must stay different from each other after this stripping.
        for (const char ch : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

// The hint names the formula of the first row that needs the question's family.
TEST(QuestionGeneratorTest, FriendHintsSpellOutTheFormulaOfTheQuestionsOwnRow)
{
    struct Case {
        RuleType rule;
        Move move;
        // en and ar build the expected hint from n, the size of the row without its sign: 3 for
        // smallFriendAdd gives "+3 = +5 - 2".
        std::function<std::string(int)> en;
        std::function<std::string(int)> ar;
    };
    const auto s = [](int n) { return std::to_string(n); };
    const Case cases[] = {
        {RuleType::smallFriendAdd, Move::smallFriendAdd,
         [&](int n) { return "Small Friend formula: +" + s(n) + " = +5 - " + s(5 - n); },
         [&](int n) { return "قاعدة الصديق الصغير: +" + s(n) + " = +5 - " + s(5 - n); }},
        {RuleType::smallFriendSub, Move::smallFriendSub,
         [&](int n) { return "Small Friend subtraction formula: -" + s(n) + " = -5 + " + s(5 - n); },
         [&](int n) { return "قاعدة الصديق الصغير للطرح: -" + s(n) + " = -5 + " + s(5 - n); }},
        {RuleType::bigFriendAdd, Move::bigFriendAdd,
         [&](int n) { return "Big Friend addition formula: +" + s(n) + " = -" + s(10 - n) + " + 10"; },
         [&](int n) { return "قاعدة الصديق الكبير للجمع: +" + s(n) + " = -" + s(10 - n) + " + 10"; }},
        {RuleType::bigFriendSub, Move::bigFriendSub,
         [&](int n) { return "Big Friend subtraction formula: -" + s(n) + " = +" + s(10 - n) + " - 10"; },
         [&](int n) { return "قاعدة الصديق الكبير للطرح: -" + s(n) + " = +" + s(10 - n) + " - 10"; }},
        {RuleType::mixedFriendAdd, Move::mixedFriendAdd,
         [&](int n) { return "Mixed combination formula: +" + s(n) + " = +" + s(n - 5) + " - 5 + 10"; },
         [&](int n) { return "القاعدة المركبة: +" + s(n) + " = +" + s(n - 5) + " - 5 + 10"; }},
        {RuleType::mixedFriendSub, Move::mixedFriendSub,
         [&](int n) { return "Mixed combination formula: -" + s(n) + " = -10 + 5 - " + s(n - 5); },
         [&](int n) { return "القاعدة المركبة: -" + s(n) + " = -10 + 5 - " + s(n - 5); }},
    };
    QuestionGenerator::seedForTesting(5);
    for (const auto &c : cases) {
        for (const auto &q : QuestionGenerator::generateQuestions(100, 4, c.rule)) {
            SCOPED_TRACE(::testing::PrintToString(q.numbers));
            std::int64_t total = q.numbers[0];
            int n = 0;
            // n doubles as the stop flag: it stays 0 until a row makes the family's move, which
            // ends the loop. The move is judged before the row joins the total, because it depends
            // on the beads showing beforehand.
            for (std::size_t i = 1; i < q.numbers.size() && n == 0; ++i) {
                if (moveFor(total, q.numbers[i]) == c.move) n = static_cast<int>(std::abs(q.numbers[i]));
                total += q.numbers[i];
            }
            ASSERT_NE(n, 0);
            EXPECT_EQ(q.hintEn, c.en(n));
            EXPECT_EQ(q.hintAr, c.ar(n));
        }
    }
    // Direct questions have no complement to spell out, so their hint is the same text whatever
    // the rows are.
    for (const auto &q : QuestionGenerator::generateQuestions(20, 2, RuleType::directAddSub)) {
        EXPECT_EQ(q.hintEn, "Direct operations: Use thumb to push up and index to push down");
        EXPECT_EQ(q.hintAr, "عمليات مباشرة: استخدم الإبهام لرفع الخرزات والسبابة لإنزالها");
    }
}

// A family asked over several digits needs its move on some rod, and no later family's.
TEST(QuestionGeneratorTest, FamiliesOverSeveralDigitsNeedTheirMoveOnSomeRod)
{
    struct Case {
        RuleType rule;
        int digits;
        int rows;
    };
    const Case cases[] = {{RuleType::directAddSub, 4, 5},
                          {RuleType::smallFriendSub, 2, 4},
                          {RuleType::bigFriendAdd, 2, 4},
                          {RuleType::bigFriendSub, 3, 5},
                          {RuleType::mixedFriendSub, 2, 5}};
    QuestionGenerator::seedForTesting(17);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(ruleTypeName(c.rule)));
        for (const auto &q : QuestionGenerator::generateQuestions(100, 5, c.rule, c.digits, c.rows)) {
            SCOPED_TRACE(::testing::PrintToString(q.numbers));
            ASSERT_EQ(q.numbers.size(), static_cast<std::size_t>(c.rows));
            EXPECT_EQ(q.rule, c.rule);
            std::int64_t total = 0;
            for (const auto row : q.numbers) {
                // Taking abs first keeps a minus sign out of the length, so -47 counts as two
                // digits.
                EXPECT_EQ(std::to_string(std::abs(row)).size(), static_cast<std::size_t>(c.digits));
                total += row;
                EXPECT_GE(total, 1);
            }
            const auto needs = rulesNeeded(q.numbers);
            ASSERT_FALSE(needs.empty());
            EXPECT_NE(std::find(needs.begin(), needs.end(), c.rule), needs.end());
            // Comparing only the last entry covers them all as long as rulesNeeded lists rules in
            // ascending order and RuleType declares the families from early to late.
            EXPECT_LE(needs.back(), c.rule);
        }
    }
}

// Runs at level 8 for every rule, so the mark has to follow from the rule and not from the level.
TEST(QuestionGeneratorTest, OnlyMentalQuestionsAreMarkedMental)
{
    QuestionGenerator::seedForTesting(9);
    for (const RuleType rule : kAllRuleTypes) {
        for (const auto &q : QuestionGenerator::generateQuestions(10, 8, rule)) {
            EXPECT_EQ(q.mental, rule == RuleType::mentalAnzan) << ruleTypeName(rule);
            EXPECT_EQ(q.flashSeconds, 0.0);
        }
    }
}

// A single row leaves nothing to add, so the question keeps the foundation rule, unlike the longer
// foundation chains that are stored as directAddSub.
TEST(QuestionGeneratorTest, AFoundationQuestionOfOneRowIsANumberToForm)
{
    QuestionGenerator::seedForTesting(1);
    for (const auto &q : QuestionGenerator::generateQuestions(40, 1, RuleType::foundation, {}, 1)) {
        ASSERT_EQ(q.numbers.size(), 1u);
        EXPECT_GE(q.answer, 1);
        EXPECT_LE(q.answer, 99);
        EXPECT_EQ(q.rule, RuleType::foundation);
    }
}

// --- Multi-digit questions --------------------------------------------------------------

struct MultiDigitCase {
    const char *what;
    int level;
    RuleType rule;
    std::optional<int> customDigits;
    std::optional<int> customRows;
    // The digit count the question reports, which can differ from the size of its rows: the case
    // with 5 digits has rows from 1000 to 9999. lo and hi therefore state the row range
    // separately.
    int digits;
    int rows;
    std::int64_t lo, hi;
    const char *hintEn;
    const char *hintAr;
};

void PrintTo(const MultiDigitCase &c, std::ostream *out) { *out << c.what; }

class MultiDigitQuestionTest : public ::testing::TestWithParam<MultiDigitCase> {};

// Checks the running total after every row, not just at the end, so a question that dips to zero
// and recovers also fails.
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
            EXPECT_GE(total, 1);
        }
        EXPECT_EQ(q.answer, total);
        EXPECT_EQ(q.hintEn, c.hintEn);
        EXPECT_EQ(q.hintAr, c.hintAr);
    }
}

// The hint texts carry the digit and row counts, so each constant suits only cases of that shape;
// other shapes write their hints out in full.
constexpr const char *kChallenge2En = "Multi-digit Challenge (2 Digits): Maintain steady finger rhythm across rods";
constexpr const char *kChallenge2Ar = "تحدي الأرقام المتعددة (2 خانات): ركّز على حركة الأصابع السريعة بين الأعمدة";
constexpr const char *kAnzan2En = "Mental Anzan (2 Digits): Visualize abacus beads in your mind";
constexpr const char *kAnzan2Ar = "الأنزان الذهني (2 خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال";
constexpr const char *kWorld3x6En = "World Championship (3 Digits | 6 Rows): Maximum speed and pinpoint accuracy";
constexpr const char *kWorld3x6Ar = "مستوى البطولة العالمية (3 خانات | 6 صفوف): أقصى سرعة ودقة متناهية";

// With no custom digits or rows, level and rule decide the shape: speedMultiDigit grows from 2
// digits and 4 rows at level 5 to 3 and 6 at level 10, while grandMastery has 3 and 6 even at
// level 1.
INSTANTIATE_TEST_SUITE_P(
    Defaults, MultiDigitQuestionTest,
    ::testing::Values(
        MultiDigitCase{"speed at level 5", 5, RuleType::speedMultiDigit, {}, {}, 2, 4, 10, 99, kChallenge2En,
                       kChallenge2Ar},
        MultiDigitCase{"speed at level 9 has the mental hint", 9, RuleType::speedMultiDigit, {}, {}, 2, 5, 10, 99,
                       kAnzan2En, kAnzan2Ar},
        MultiDigitCase{"mental at level 2", 2, RuleType::mentalAnzan, {}, {}, 2, 5, 10, 99, kAnzan2En, kAnzan2Ar},
        MultiDigitCase{"speed at level 10", 10, RuleType::speedMultiDigit, {}, {}, 3, 6, 100, 999, kWorld3x6En,
                       kWorld3x6Ar},
        MultiDigitCase{"grand mastery at level 1", 1, RuleType::grandMastery, {}, {}, 3, 6, 100, 999, kWorld3x6En,
                       kWorld3x6Ar},
        MultiDigitCase{"grand mastery wins over level 9", 9, RuleType::grandMastery, {}, {}, 3, 6, 100, 999,
                       kWorld3x6En, kWorld3x6Ar}));

// A custom digit count other than one turns even directAddSub into a multi-digit question that
// keeps its rule. The hint and the digits field repeat the number asked for, also where the rows
// are drawn with four digits.
INSTANTIATE_TEST_SUITE_P(
    CustomShapes, MultiDigitQuestionTest,
    ::testing::Values(
        MultiDigitCase{"zero digits at level 9 draws four", 9, RuleType::directAddSub, 0, {}, 0, 3, 1000, 9999,
                       "Mental Anzan (0 Digits): Visualize abacus beads in your mind",
                       "الأنزان الذهني (0 خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال"},
        MultiDigitCase{"two digits at level 3", 3, RuleType::directAddSub, 2, 3, 2, 3, 10, 99, kChallenge2En,
                       kChallenge2Ar},
        MultiDigitCase{"four digits seven rows", 4, RuleType::speedMultiDigit, 4, 7, 4, 7, 1000, 9999,
                       "Multi-digit Challenge (4 Digits): Maintain steady finger rhythm across rods",
                       "تحدي الأرقام المتعددة (4 خانات): ركّز على حركة الأصابع السريعة بين الأعمدة"},
        MultiDigitCase{"five digits read as four", 12, RuleType::speedMultiDigit, 5, 2, 5, 2, 1000, 9999,
                       "World Championship (5 Digits | 2 Rows): Maximum speed and pinpoint accuracy",
                       "مستوى البطولة العالمية (5 خانات | 2 صفوف): أقصى سرعة ودقة متناهية"},
        MultiDigitCase{"super training drill", 10, RuleType::grandMastery, 3, 6, 3, 6, 100, 999, kWorld3x6En,
                       kWorld3x6Ar}));

// Measures the share of subtractions only among rows that could be subtracted, since counting the
// forced additions would pull the share below the 40 percent being tested.
TEST(QuestionGeneratorTest, SmallerRowsAreSubtractedFortyPercentOfTheTime)
{
    QuestionGenerator::seedForTesting(11);
    int eligible = 0;
    int subtracted = 0;
    for (const auto &q : QuestionGenerator::generateQuestions(2000, 8, RuleType::speedMultiDigit, 2, 10)) {
        std::int64_t total = q.numbers.front();
        for (std::size_t i = 1; i < q.numbers.size(); ++i) {
            const std::int64_t row = q.numbers[i];
            // The comparison is strict because a row equal to the total would bring it to zero;
            // with a total of 50, a 49 may be subtracted and a 50 must be added.
            if (std::abs(row) < total) {
                ++eligible;
                if (row < 0) ++subtracted;
            } else {
                EXPECT_GT(row, 0) << "only a row below the running total may be subtracted";
            }
            total += row;
        }
    }
    ASSERT_GT(eligible, 5000);
    // With more than 5000 eligible rows the standard error is below 0.007, so a tolerance of 0.03
    // passes a true 40 percent and still exposes a share such as 0.5.
    EXPECT_NEAR(static_cast<double>(subtracted) / eligible, 0.4, 0.03);
}

// --- The batch -------------------------------------------------------------------------

class QuestionBatchTest : public ::testing::Test {
protected:
    // Every question of a batch is made within the same microsecond.
    void SetUp() override
    {
        clock::setNowForTesting([] { return kFrozen; });
    }
    // An empty function replaces the fixed one, so the frozen time does not carry over into later
    // tests.
    void TearDown() override { clock::setNowForTesting({}); }

    // The last field holds microseconds, the part that lets a test tell microsecond ids from
    // coarser ones.
    static constexpr LocalDateTime kFrozen{2025, 3, 1, 14, 5, 9, 120456};

    // Computes the expected id suffix with the same conversion as the clock value, so the tests
    // need no hard-coded epoch number that would depend on the time zone.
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

// An id reads q, rule, level, position and microseconds, so the first smallFriendAdd question
// starts with q_smallFriendAdd_3_0_. The rule is the one asked for, even where the question stores
// another, as foundation chains do.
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
    // Whole-second time zone offsets leave the last six digits alone, so this holds on any machine
    // and proves the suffix has full microsecond precision.
    ASSERT_THAT(micros, ::testing::EndsWith("120456"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        const auto questions = QuestionGenerator::generateQuestions(12, c.level, c.rule);
        ASSERT_EQ(questions.size(), 12u);
        // Under the frozen clock the position is the only part that differs within a batch, so the
        // set shows that it alone keeps the ids unique.
        std::set<std::string> ids;
        for (std::size_t i = 0; i < questions.size(); ++i) {
            EXPECT_EQ(questions[i].id, c.prefix + std::to_string(i) + "_" + micros);
            ids.insert(questions[i].id);
        }
        EXPECT_EQ(ids.size(), questions.size());
    }
}

// Seeding again before the second batch starts both from the same random state, so the extra
// argument 4 is the only difference. The frozen clock keeps the time part of the ids equal too.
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
