/*
 * Draws random addition and subtraction chains and packs each with its sum and a bilingual hint.
 * generateQuestions calls generateSingleQuestion once per question; that settles digits and rows,
 * then picks either a small builder made for the rule or the general chain builder. The builders
 * finish in makeQuestion, which computes the answer, and generateQuestions adds the id last.
 * Random choices go through draw and so share one engine, which makes a seeded run repeatable.
 */
#include "engines/question_generator.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "domain/models/local_date_time.h"

namespace tessaro {

namespace {

// random_device yields 32 bits per call, so two calls fill the 64-bit seed.
std::mt19937_64 makeSeededEngine()
{
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return std::mt19937_64(seed);
}

// One source for every call: all generation happens on the UI thread.
std::mt19937_64 &rng()
{
    static std::mt19937_64 engine = makeSeededEngine();
    return engine;
}

// A uniformly distributed integer in 0..n-1.
int draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng()); }

std::string str(std::int64_t value) { return std::to_string(value); }

// rows is stored as given, not counted from numbers, so the caller has to pass a matching value.
QuestionModel makeQuestion(std::vector<std::int64_t> numbers, RuleType rule, int digits, int rows,
                           std::string hintEn, std::string hintAr)
{
    QuestionModel q;
    q.numbers = std::move(numbers);
    for (const auto n : q.numbers) q.answer += n;
    q.rule = rule;
    q.digits = digits;
    q.rows = rows;
    q.hintEn = std::move(hintEn);
    q.hintAr = std::move(hintAr);
    return q;
}

// Every prefix sum stays on one rod (0..9) and each row is a pure bead push or pull:
// no complement is ever needed.
QuestionModel generateDirectQuestion(int digits, int rows)
{
    // Starts at 1..4, so the upper bead is still clear. v follows the value on the rod, and each
    // step is picked from the moves its beads allow.
    int v = draw(4) + 1;
    std::vector<std::int64_t> numbers{v};
    std::vector<int> candidates;
    for (int row = 1; row < rows; ++row) {
        const int lower = v % 5;
        const bool upperSet = v >= 5;
        candidates.clear();
        // At v = 3 the choices are +1, then +5 and +6 (upper bead plus one lower), then -1 to -3.
        // +2 is left out because only one lower bead is free.
        for (int n = 1; n <= 4 - lower; ++n) candidates.push_back(n);
        if (!upperSet) {
            candidates.push_back(5);
            for (int n = 6; n <= 5 + 4 - lower; ++n) candidates.push_back(n);
        }
        for (int n = 1; n <= lower; ++n) candidates.push_back(-n);
        // At v = 7 this offers -5, -6 and -7: the upper bead leaves with at most the 2 lower beads
        // showing, so the rod never falls below 0.
        if (upperSet) {
            candidates.push_back(-5);
            for (int n = 6; n <= 5 + lower; ++n) candidates.push_back(-n);
        }
        if (candidates.empty()) candidates.push_back(1);
        const int step = candidates[static_cast<std::size_t>(draw(static_cast<int>(candidates.size())))];
        numbers.push_back(step);
        v += step;
    }
    return makeQuestion(std::move(numbers), RuleType::directAddSub, digits, rows,
                        "Direct operations: Use thumb to push up and index to push down",
                        "عمليات مباشرة: استخدم الإبهام لرفع الخرزات والسبابة لإنزالها");
}

// a + b >= 5 with b <= 4: the lower beads alone cannot take b, so the upper bead comes down.
QuestionModel generateSmallFriendAddQuestion(int digits)
{
    const int a = draw(4) + 1;
    // b runs from 5 - a to 4, as draw(a) adds at most a - 1: for a = 3 it is 2, 3 or 4.
    const int b = std::clamp((5 - a) + draw(a), 1, 4);
    // The closing row needs no complement: from 5 the rod takes +2, and from 6 to 8 a lower bead
    // is there to give back.
    const int third = a + b > 5 ? -1 : 2;
    return makeQuestion({a, b, third}, RuleType::smallFriendAdd, digits, 3,
                        "Small Friend formula: +" + str(b) + " = +5 - " + str(5 - b),
                        "قاعدة الصديق الصغير: +" + str(b) + " = +5 - " + str(5 - b));
}

// The subtrahend is always larger than the lower beads showing, so the learner has to
// lift the upper bead and give lower beads back. Drawing it from 1..a-4 instead would
// make most of these questions plain direct moves (6 - 1, 7 - 2) under a hint that
// teaches a complement for them.
QuestionModel generateSmallFriendSubQuestion(int digits)
{
    const int a = draw(3) + 5;
    const int lowerShown = a - 5;
    // For a = 6 one lower bead shows, so s is 2 to 4 and the result is 2 to 4.
    const int s = (lowerShown + 1) + draw(4 - lowerShown);
    return makeQuestion({a, -s}, RuleType::smallFriendSub, digits, 2,
                        "Small Friend subtraction formula: -" + str(s) + " = -5 + " + str(5 - s),
                        "قاعدة الصديق الصغير للطرح: -" + str(s) + " = -5 + " + str(5 - s));
}

// a + b >= 10: the move carries to the tens rod.
QuestionModel generateBigFriendAddQuestion(int digits)
{
    const int a = draw(4) + 6;
    // b starts at the complement of a to 10 and goes up to 8: for a = 7 it is 3 to 8, giving 10 to
    // 15.
    const int b = std::min((10 - a) + draw(a - 1), 9);
    return makeQuestion({a, b}, RuleType::bigFriendAdd, digits, 2,
                        "Big Friend addition formula: +" + str(b) + " = -" + str(10 - b) + " + 10",
                        "قاعدة الصديق الكبير للجمع: +" + str(b) + " = -" + str(10 - b) + " + 10");
}

// The units of a (0..3) are below s, so the move borrows from the tens rod.
QuestionModel generateBigFriendSubQuestion(int digits)
{
    const int a = draw(4) + 10;
    // The result lies between 10 - 9 = 1 and 13 - 6 = 7.
    const int s = draw(4) + 6;
    return makeQuestion({a, -s}, RuleType::bigFriendSub, digits, 2,
                        "Big Friend subtraction formula: -" + str(s) + " = +" + str(10 - s) + " - 10",
                        "قاعدة الصديق الكبير للطرح: -" + str(s) + " = +" + str(10 - s) + " - 10");
}

// Only the first number varies. With 5 to 7 on the rod the upper bead is set and a lower one is
// free, so +6 can be made as +1 - 5 + 10: 5 becomes 11, then 9 after -2.
QuestionModel generateMixedFriendQuestion(int digits)
{
    const int a = draw(3) + 5;
    return makeQuestion({a, 6, -2}, RuleType::mixedFriendAdd, digits, 3,
                        "Mixed combination formula: +6 = +1 - 5 + 10", "القاعدة المركبة: +6 = +1 - 5 + 10");
}

QuestionModel generateMultiDigitScaledQuestion(int digits, int rows, int level, RuleType rule)
{
    int lo = 1000;
    int hi = 9999;
    switch (digits) {
    case 1: lo = 1, hi = 9; break;
    case 2: lo = 10, hi = 99; break;
    case 3: lo = 100, hi = 999; break;
    default: break;
    }

    std::vector<std::int64_t> numbers;
    // A negative row count cast to size_t would become huge, and reserve would throw.
    numbers.reserve(static_cast<std::size_t>(std::max(rows, 0)));
    std::int64_t total = 0;
    // A row that may be negative becomes so about four times in ten. After 45, a drawn 30 may turn
    // into -30 and leave 15; a following 62 is not below 15 and has to be added.
    for (int i = 0; i < rows; ++i) {
        std::int64_t g = lo + draw(hi - lo + 1);
        // Subtracting only a strictly smaller row keeps the running total at 1 or more.
        if (i > 0 && g < total && draw(10) < 4) g = -g;
        numbers.push_back(g);
        total += g;
    }

    const std::string d = str(digits);
    std::string hintEn;
    std::string hintAr;
    // The first match wins, so mentalAnzan at level 10 gets the championship hint.
    if (level >= 10 || rule == RuleType::grandMastery) {
        const std::string r = str(rows);
        hintEn = "World Championship (" + d + " Digits | " + r + " Rows): Maximum speed and pinpoint accuracy";
        hintAr = "مستوى البطولة العالمية (" + d + " خانات | " + r + " صفوف): أقصى سرعة ودقة متناهية";
    } else if (level == 9 || rule == RuleType::mentalAnzan) {
        hintEn = "Mental Anzan (" + d + " Digits): Visualize abacus beads in your mind";
        hintAr = "الأنزان الذهني (" + d + " خانات): تخيل خرزات العداد في ذهنك وحرّكها بالخيال";
    } else {
        hintEn = "Multi-digit Challenge (" + d + " Digits): Maintain steady finger rhythm across rods";
        hintAr = "تحدي الأرقام المتعددة (" + d + " خانات): ركّز على حركة الأصابع السريعة بين الأعمدة";
    }
    return makeQuestion(std::move(numbers), rule, digits, rows, std::move(hintEn), std::move(hintAr));
}

struct Shape {
    int digits;
    int rows;
};

// The default digits decide more than size: from level 5 they are at least 2, which sends
// generateSingleQuestion to the general chains even for a friend rule, unless customDigits is 1.
Shape defaultShape(int level, RuleType rule)
{
    if (rule == RuleType::grandMastery || level >= 10) return {3, 6};
    if (rule == RuleType::mentalAnzan || level == 9) return {2, 5};
    if (level >= 5) return {2, 4};
    return {1, 3};
}

QuestionModel generateSingleQuestion(int level, RuleType rule, std::optional<int> customDigits,
                                     std::optional<int> customRows)
{
    const Shape defaults = defaultShape(level, rule);
    const int digits = customDigits.value_or(defaults.digits);
    const int rows = customRows.value_or(defaults.rows);

    // From level 9 on, even customDigits = 1 gives a general chain.
    if (digits >= 2 || level >= 9 || rule == RuleType::grandMastery || rule == RuleType::speedMultiDigit)
        return generateMultiDigitScaledQuestion(digits, rows, level, rule);

    // The friend builders take no row count: they return 2 or 3 numbers whatever customRows asks.
    switch (rule) {
    case RuleType::foundation:
    case RuleType::directAddSub: return generateDirectQuestion(digits, rows);
    case RuleType::smallFriendAdd: return generateSmallFriendAddQuestion(digits);
    case RuleType::smallFriendSub: return generateSmallFriendSubQuestion(digits);
    case RuleType::bigFriendAdd: return generateBigFriendAddQuestion(digits);
    case RuleType::bigFriendSub: return generateBigFriendSubQuestion(digits);
    case RuleType::mixedFriendAdd:
    case RuleType::mixedFriendSub: return generateMixedFriendQuestion(digits);
    // mentalAnzan and flashAnzan get here at lower levels with one digit and take the general
    // chain after the switch.
    case RuleType::speedMultiDigit:
    case RuleType::mentalAnzan:
    case RuleType::grandMastery:
    case RuleType::flashAnzan: break;
    }
    return generateMultiDigitScaledQuestion(digits, rows, level, rule);
}

std::int64_t nowMicrosecondsSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(clock::now().toTimePoint().time_since_epoch()).count();
}

}  // namespace

std::vector<QuestionModel> QuestionGenerator::generateQuestions(int count, int level, RuleType rule,
                                                                std::optional<int> customDigits,
                                                                std::optional<int> customRows,
                                                                std::optional<int> /*customTimeTarget*/)
{
    std::vector<QuestionModel> questions;
    if (count <= 0) return questions;
    questions.reserve(static_cast<std::size_t>(count));
    const std::string idPrefix = "q_" + std::string(ruleTypeName(rule)) + "_" + str(level) + "_";
    for (int i = 0; i < count; ++i) {
        QuestionModel q = generateSingleQuestion(level, rule, customDigits, customRows);
        // The index keeps the ids of one batch apart even when two questions fall into the same
        // microsecond.
        q.id = idPrefix + str(i) + "_" + str(nowMicrosecondsSinceEpoch());
        questions.push_back(std::move(q));
    }
    return questions;
}

// Repeats the drawn numbers but not the ids, whose last part comes from the clock. Another
// standard library may give other numbers for the same seed, since the algorithm of
// uniform_int_distribution is not fixed.
void QuestionGenerator::seedForTesting(std::uint64_t seed) { rng().seed(seed); }

}  // namespace tessaro
