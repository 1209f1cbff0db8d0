/*
 * Checks the built-in lesson catalogue for structure, for arithmetic that adds up and for complete
 * texts in both languages. The tests walk the levels returned by CurriculumData::getAllLevels(),
 * and small parsers turn titles, descriptions and formula labels into numbers that are compared
 * with the stored values and with the soroban rules. Other helpers gather the Arabic and English
 * texts in pairs, each with a place name for failure messages. Several tests also pin totals, so a
 * loop that silently skips its work fails instead of passing.
 */
#include "data/curriculum_data.h"
#include "domain/models/user_profile.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Returns the first lesson with this id, or null. The pointer stays usable after the temporary
// vector of levels is gone, because that vector holds only pointers to level objects which are
// shared between calls; RepeatedCallsShareTheSameLevelObjects checks this.
const LessonModel *findLesson(std::string_view id)
{
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            if (lesson.id == id) {
                return &lesson;
            }
        }
    }
    return nullptr;
}

// Lets a test use a lesson without a null check. An unknown id records a failure and yields a
// default lesson, but the test goes on, so callers must assert that a list has elements before
// they call front() on it.
const LessonModel &lessonById(std::string_view id)
{
    const LessonModel *found = findLesson(id);
    if (found == nullptr) {
        ADD_FAILURE() << "no lesson " << id;
        // Static, so the returned reference stays valid after the function ends.
        static const LessonModel empty;
        return empty;
    }
    return *found;
}

// One text that exists in both languages, named for failure messages.
struct TextPair {
    std::string where;
    std::string ar;
    std::string en;
};

std::vector<TextPair> guideTexts(const LessonModel &lesson)
{
    const TeacherGuide &g = lesson.teacherGuide;
    const std::string at = lesson.id + " guide ";
    std::vector<TextPair> texts = {
        {at + "goal", g.goalAr, g.goalEn},
        {at + "child phrase", g.childPhraseAr, g.childPhraseEn},
        {at + "finger rule", g.fingerRuleAr, g.fingerRuleEn},
        {at + "practice task", g.practiceTaskAr, g.practiceTaskEn},
        {at + "mastery criterion", g.masteryCriterionAr, g.masteryCriterionEn},
        {at + "drill tip", g.drillTipAr, g.drillTipEn},
    };
    // Mistakes are paired by index up to the shorter list, which keeps the indexing in range.
    // Surplus entries in the longer list are left out, so differing lengths are caught by the size
    // checks in EveryTeacherGuideIsCompleteInBothLanguages.
    const std::size_t pairs = std::min(g.commonMistakesAr.size(), g.commonMistakesEn.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        texts.push_back({at + "mistake " + std::to_string(i), g.commonMistakesAr[i], g.commonMistakesEn[i]});
    }
    return texts;
}

// Every paired text of the catalogue: levels, lessons, worked examples, bead movements and guides.
std::vector<TextPair> allTexts()
{
    std::vector<TextPair> texts;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        const std::string at = "level " + std::to_string(level->levelNumber) + " ";
        texts.push_back({at + "title", level->titleAr, level->titleEn});
        texts.push_back({at + "description", level->descriptionAr, level->descriptionEn});
        for (const LessonModel &lesson : level->lessons) {
            texts.push_back({lesson.id + " title", lesson.titleAr, lesson.titleEn});
            texts.push_back({lesson.id + " subtitle", lesson.subtitleAr, lesson.subtitleEn});
            for (const DemonstrationStep &step : lesson.demonstrationSteps) {
                texts.push_back({lesson.id + " example title", step.titleAr, step.titleEn});
                texts.push_back({lesson.id + " example description", step.descriptionAr, step.descriptionEn});
                for (const BeadMovementStep &move : step.beadMovements) {
                    texts.push_back({lesson.id + " bead instruction", move.instructionAr, move.instructionEn});
                }
            }
            // guideTexts returns a fresh vector that lives until the loop ends, so moving its
            // elements out leaves the catalogue untouched.
            for (TextPair &text : guideTexts(lesson)) {
                texts.push_back(std::move(text));
            }
        }
    }
    return texts;
}

// Arabic letters occupy U+0600..U+06FF, whose UTF-8 lead bytes are 0xD8..0xDB.
bool hasArabicLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte such as 0xD8 is negative and the range test would never
        // match. Continuation bytes lie in 0x80..0xBF, outside the range, so only lead bytes
        // count: U+0627 is stored as D8 A7 and matches on D8.
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD8 && byte <= 0xDB;
    });
}

// The signed terms of the first sum written in the text ("Calculating 2 + 5 - 1" gives 2, 5, -1);
// empty when the text holds no sum of at least two terms.
std::vector<int> sumTerms(std::string_view text)
{
    // Reading starts at the first digit in the text, so the sum has to begin there. A title such
    // as "Step 1: 2 + 5" would give the lone term 1 and therefore an empty result.
    const std::size_t start = text.find_first_of("0123456789");
    if (start == std::string_view::npos) {
        return {};
    }
    std::istringstream in{std::string(text.substr(start))};
    std::vector<int> terms;
    int value = 0;
    in >> value;
    terms.push_back(value);
    char sign = 0;
    // Each round reads a sign, checks it and only then reads a number. For "2 + 5 - 1" the first
    // term is 2, the rounds add 5 and -1, and the end of the text stops the loop. Any other
    // character, such as a closing bracket, stops it too and keeps the terms read so far.
    while (in >> sign && (sign == '+' || sign == '-') && in >> value) {
        terms.push_back(sign == '+' ? value : -value);
    }
    return terms.size() > 1 ? terms : std::vector<int>{};
}

// The number after the last "= " of a description ("... Result = 6." gives 6).
std::optional<int> statedResult(std::string_view text)
{
    // Takes the last match, so an intermediate "= " earlier in the description does not count.
    const std::size_t equals = text.rfind("= ");
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    std::istringstream in{std::string(text.substr(equals + 2))};
    int value = 0;
    // Reading an int stops at the first character that can't belong to it, so "6." gives 6. If no
    // number follows the equals sign, the result is empty, just as when there is no equals sign.
    if (in >> value) {
        return value;
    }
    return std::nullopt;
}

// A friend formula "+4 = +5 - 1" read as the move (4) and its steps (5, -1).
struct Formula {
    int move = 0;
    std::vector<int> steps;
};

// Returns nothing for a label that does not start with a number, an equals sign and another
// number, such as "Flash Speed (0.8s)". "+7 = -3 + 10" gives the move 7 and the steps -3, 10.
std::optional<Formula> parseFormula(std::string_view label)
{
    std::istringstream in{std::string(label)};
    Formula formula;
    char equals = 0;
    int first = 0;
    // The move and the first step carry their sign directly before the digits, so reading an int
    // takes it in: "+4" gives 4 and "-3" gives -3.
    if (!(in >> formula.move >> equals >> first) || equals != '=') {
        return std::nullopt;
    }
    formula.steps.push_back(first);
    char sign = 0;
    int value = 0;
    // Later steps have a space between sign and digits, which an int read would reject, so the
    // sign is read on its own as a character.
    while (in >> sign >> value) {
        if (sign != '+' && sign != '-') {
            return std::nullopt;
        }
        formula.steps.push_back(sign == '+' ? value : -value);
    }
    return formula;
}

// The steps each friend family makes for the move n, as the soroban performs them.
std::vector<int> friendSteps(RuleType rule, int n)
{
    // The sign of n is dropped because the rule already fixes the direction. Callers must check
    // separately that the sign of the move fits the rule.
    const int size = n < 0 ? -n : n;
    // In each family the steps add up to the signed move. Adding 4 gives 5, -1 and subtracting 4
    // gives -5, 1. Adding 7 gives -3, 10 and subtracting 7 gives 3, -10. Adding 6 in the mixed
    // family gives 1, -5, 10, and subtracting 6 gives -10, 5, -1. The small family makes sense for
    // 1 to 4, the big one for 1 to 9 and the mixed one for 6 to 9.
    switch (rule) {
    case RuleType::smallFriendAdd: return {5, -(5 - size)};
    case RuleType::smallFriendSub: return {-5, 5 - size};
    case RuleType::bigFriendAdd: return {-(10 - size), 10};
    case RuleType::bigFriendSub: return {10 - size, -10};
    case RuleType::mixedFriendAdd: return {size - 5, -5, 10};
    case RuleType::mixedFriendSub: return {-10, 5, -(size - 5)};
    // A parsed formula has at least one step, so a lesson with any other rule can't match this
    // empty list.
    default: return {};
    }
}

TEST(CurriculumData, ListsTenLevelsInOrderWithTheirLessonsAndPassMarks)
{
    struct Expected {
        int lessons;
        int masteryPercent;
    };
    const std::vector<Expected> expected = {
        {4, 85}, {4, 85}, {8, 85}, {9, 85}, {9, 85}, {8, 85}, {3, 85}, {3, 85}, {2, 90}, {2, 95},
    };

    const std::vector<const LevelModel *> levels = CurriculumData::getAllLevels();

    // Stops on a mismatch, since the loop below indexes the expected table by the position of the
    // level.
    ASSERT_EQ(levels.size(), expected.size());
    // The profile's notion of the last level is the catalogue's.
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(kCurriculumLevels));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level at " + std::to_string(i));
        ASSERT_NE(levels[i], nullptr);
        EXPECT_EQ(levels[i]->levelNumber, static_cast<int>(i) + 1);
        EXPECT_EQ(levels[i]->lessons.size(), static_cast<std::size_t>(expected[i].lessons));
        EXPECT_EQ(levels[i]->masteryPercent, expected[i].masteryPercent);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The colon keeps "Level 1: " from matching "Level 10: ".
        EXPECT_EQ(levels[i]->titleEn.rfind("Level " + std::to_string(i + 1) + ": ", 0), 0u) << levels[i]->titleEn;
        EXPECT_EQ(levels[i]->titleAr.rfind("المستوى " + std::to_string(i + 1) + ": ", 0), 0u) << levels[i]->titleAr;
    }
}

// Ids and titles count lessons from 1, while lessonIndex counts from 0. The third lesson of level
// 4 has the id l4_3, a title starting with "Lesson 3: " and the index 2.
TEST(CurriculumData, LessonsCarryTheirIdLevelAndPosition)
{
    std::set<std::string> ids;
    int total = 0;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (std::size_t i = 0; i < level->lessons.size(); ++i) {
            const LessonModel &lesson = level->lessons[i];
            const std::string number = std::to_string(i + 1);
            std::string expectedId = "l";
            expectedId += std::to_string(level->levelNumber);
            expectedId += '_';
            expectedId += number;
            SCOPED_TRACE(lesson.id);
            EXPECT_EQ(lesson.id, expectedId);
            EXPECT_EQ(lesson.levelNumber, level->levelNumber);
            EXPECT_EQ(lesson.lessonIndex, static_cast<int>(i));
            EXPECT_EQ(lesson.titleEn.rfind("Lesson " + number + ": ", 0), 0u) << lesson.titleEn;
            EXPECT_EQ(lesson.titleAr.rfind("الدرس " + number + ": ", 0), 0u) << lesson.titleAr;
            ids.insert(lesson.id);
            ++total;
        }
    }
    // The sum of the lesson counts per level: 4 + 4 + 8 + 9 + 9 + 8 + 3 + 3 + 2 + 2. The set must
    // reach the same size, which shows that no id occurs twice.
    EXPECT_EQ(total, 52);
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_TRUE(ids.contains("l1_1"));
    EXPECT_TRUE(ids.contains("l10_2"));
}

TEST(CurriculumData, EachLevelPractisesItsRuleFamilies)
{
    using enum RuleType;
    // One row per level, one entry per lesson. Order matters as well as content: levels 3 and 6
    // put their four additions before their four subtractions.
    const std::vector<std::vector<RuleType>> expected = {
        {foundation, foundation, foundation, foundation},
        {directAddSub, directAddSub, directAddSub, directAddSub},
        {smallFriendAdd, smallFriendAdd, smallFriendAdd, smallFriendAdd,
         smallFriendSub, smallFriendSub, smallFriendSub, smallFriendSub},
        std::vector<RuleType>(9, bigFriendAdd),
        std::vector<RuleType>(9, bigFriendSub),
        {mixedFriendAdd, mixedFriendAdd, mixedFriendAdd, mixedFriendAdd,
         mixedFriendSub, mixedFriendSub, mixedFriendSub, mixedFriendSub},
        {speedMultiDigit, speedMultiDigit, speedMultiDigit},
        {mentalAnzan, mentalAnzan, mentalAnzan},
        {grandMastery, grandMastery},
        {grandMastery, grandMastery},
    };

    const std::vector<const LevelModel *> levels = CurriculumData::getAllLevels();
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::vector<RuleType> rules;
        for (const LessonModel &lesson : levels[i]->lessons) {
            rules.push_back(lesson.ruleType);
        }
        EXPECT_EQ(rules, expected[i]) << "level " << levels[i]->levelNumber;
    }
}

TEST(CurriculumData, FriendFormulasFollowTheirRuleFamilyInTitleAndLabel)
{
    int checked = 0;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        // Only levels 3 to 6 practise the friend families. Labels elsewhere need not be formulas
        // and would fail the parse.
        if (level->levelNumber < 3 || level->levelNumber > 6) {
            continue;
        }
        for (const LessonModel &lesson : level->lessons) {
            SCOPED_TRACE(lesson.id + " " + lesson.formulaLabel);
            const std::optional<Formula> formula = parseFormula(lesson.formulaLabel);
            ASSERT_TRUE(formula.has_value());
            const bool adds = lesson.ruleType == RuleType::smallFriendAdd || lesson.ruleType == RuleType::bigFriendAdd ||
                              lesson.ruleType == RuleType::mixedFriendAdd;
            // Needed beside the step check below, because friendSteps ignores the sign: "-4 = +5 -
            // 1" filed as smallFriendAdd would have the right steps for the wrong move.
            EXPECT_EQ(formula->move > 0, adds);
            // The lists are compared in order, so "+4 = -1 + 5" would fail although it adds up to
            // 4.
            EXPECT_EQ(formula->steps, friendSteps(lesson.ruleType, formula->move));
            const std::string quoted = "(" + lesson.formulaLabel + ")";
            EXPECT_NE(lesson.titleEn.find(quoted), std::string::npos) << lesson.titleEn;
            EXPECT_NE(lesson.titleAr.find(quoted), std::string::npos) << lesson.titleAr;
            ++checked;
        }
    }
    // The lessons of levels 3 to 6: 8 + 9 + 9 + 8.
    EXPECT_EQ(checked, 34);
}

TEST(CurriculumData, OnlyTheListedLessonsGoWithoutAWorkedExample)
{
    // Works in both directions: a listed lesson that gains an example fails, and so does an
    // unlisted one without exactly one example. With 28 ids listed here, 24 of the 52 lessons have
    // an example.
    const std::set<std::string> withoutExample = {
        "l4_3", "l4_4", "l4_5", "l4_6", "l4_7", "l4_8", "l4_9",
        "l5_2", "l5_3", "l5_4", "l5_5", "l5_6", "l5_7", "l5_8", "l5_9",
        "l6_2", "l6_3", "l6_4", "l6_5", "l6_6", "l6_7", "l6_8",
        "l7_2", "l7_3", "l8_2", "l8_3", "l9_2", "l10_2",
    };
    const std::set<std::string> withBeadMovement = {"l1_1", "l1_2", "l1_3", "l1_4", "l2_1", "l2_2", "l2_3", "l3_1"};

    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            SCOPED_TRACE(lesson.id);
            if (withoutExample.contains(lesson.id)) {
                EXPECT_TRUE(lesson.demonstrationSteps.empty());
                continue;
            }
            ASSERT_EQ(lesson.demonstrationSteps.size(), 1u);
            const std::vector<BeadMovementStep> &moves = lesson.demonstrationSteps.front().beadMovements;
            EXPECT_EQ(moves.size(), withBeadMovement.contains(lesson.id) ? 1u : 0u);
            for (const BeadMovementStep &move : moves) {
                EXPECT_EQ(move.rodIndex, 6);
            }
        }
    }
}

TEST(CurriculumData, BeadMovementsAreTheQuotedOnes)
{
    using enum BeadTarget;
    using enum FingerUsed;
    struct Case {
        std::string_view id;
        BeadTarget target;
        bool towardBeam;
        FingerUsed finger;
    };
    const Case cases[] = {
        {"l1_1", upper, false, indexFinger}, {"l1_2", lower3, true, thumbFinger}, {"l1_3", upper, true, indexFinger},
        {"l1_4", upper, true, pinchIn},      {"l2_1", lower2, true, thumbFinger}, {"l2_2", lower3, false, indexFinger},
        {"l2_3", lower2, true, thumbFinger}, {"l3_1", upper, true, indexFinger},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.id));
        const LessonModel &found = lessonById(c.id);
        // Both size checks must stop the test before front() is called. They also catch the
        // default lesson that lessonById returns for an unknown id.
        ASSERT_EQ(found.demonstrationSteps.size(), 1u);
        ASSERT_EQ(found.demonstrationSteps.front().beadMovements.size(), 1u);
        const BeadMovementStep &move = found.demonstrationSteps.front().beadMovements.front();
        EXPECT_EQ(move.target, c.target);
        EXPECT_EQ(move.towardBeam, c.towardBeam);
        EXPECT_EQ(move.finger, c.finger);
    }
}

// A worked example must add up: the sum in its title gives its result, its descriptions
// state that result, and its bead movement is a move the abacus can make from the start
// value, with the finger that makes it, heading towards the result.
TEST(CurriculumData, WorkedExamplesAgreeWithTheirStartAndResult)
{
    int sums = 0;
    int moves = 0;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            for (const DemonstrationStep &step : lesson.demonstrationSteps) {
                SCOPED_TRACE(lesson.id + " " + step.titleEn);
                const std::vector<int> terms = sumTerms(step.titleEn);
                // Both titles must spell out the same sum, digit for digit and sign for sign. Two
                // titles without a sum match as well, as both give an empty list, and the
                // arithmetic below is then skipped.
                EXPECT_EQ(sumTerms(step.titleAr), terms) << step.titleAr;
                if (!terms.empty()) {
                    int total = 0;
                    for (int term : terms) {
                        total += term;
                    }
                    EXPECT_EQ(total, step.resultValue);
                    // An example starts either from a cleared abacus or with its first term
                    // already set. For 2 + 5 - 1 with the result 6, the start may be 0 or 2.
                    EXPECT_TRUE(step.startValue == 0 || step.startValue == terms.front()) << step.startValue;
                    ++sums;
                }
                const std::optional<int> statedEn = statedResult(step.descriptionEn);
                const std::optional<int> statedAr = statedResult(step.descriptionAr);
                // Two descriptions that state no result count as equal, but a result stated in one
                // language only is a failure.
                EXPECT_EQ(statedEn, statedAr);
                if (statedEn) {
                    EXPECT_EQ(*statedEn, step.resultValue);
                }

                // Splits the units digit into beads: 7 is the upper bead plus 2 lower ones, so
                // pushing up lower3 would need 5 lower beads and fail. Higher digits are ignored.
                // The split is not updated after a movement, which is enough while an example has
                // at most one, as OnlyTheListedLessonsGoWithoutAWorkedExample requires.
                const int units = step.startValue % 10;
                const bool upperOnBeam = units >= 5;
                const int lowerOnBeam = units % 5;
                for (const BeadMovementStep &move : step.beadMovements) {
                    int change = 0;
                    if (move.target == BeadTarget::upper) {
                        // The bead can only go where it is not: towards the beam when it is away
                        // from it, and away when it is on it.
                        EXPECT_NE(upperOnBeam, move.towardBeam) << "the heaven bead is already there";
                        change = move.towardBeam ? 5 : -5;
                    } else {
                        // lower1, lower2 and lower3 sit at the positions of their bead counts.
                        const int count = static_cast<int>(move.target);
                        if (move.towardBeam) {
                            EXPECT_LE(lowerOnBeam + count, 4) << "not enough free lower beads";
                        } else {
                            EXPECT_GE(lowerOnBeam, count) << "not enough lower beads on the beam";
                        }
                        change = move.towardBeam ? count : -count;
                    }
                    // Compares only the direction, as the listed movement may be just one part of
                    // the example. In l2_3 it is the push of two lower beads, while the text goes
                    // on to drop 5 and take 1 away to reach 6.
                    EXPECT_EQ(change > 0, step.resultValue > step.startValue) << "moves away from the result";
                    switch (move.finger) {
                    case FingerUsed::thumbFinger:
                        EXPECT_TRUE(move.target != BeadTarget::upper && move.towardBeam) << "the thumb only pushes lower beads up";
                        break;
                    case FingerUsed::indexFinger:
                        EXPECT_TRUE(move.target == BeadTarget::upper || !move.towardBeam) << "the index finger never pushes lower beads up";
                        break;
                    case FingerUsed::pinchIn:
                        EXPECT_TRUE(move.target == BeadTarget::upper && move.towardBeam) << "a pinch closes the heaven bead onto the beam";
                        break;
                    }
                    ++moves;
                }
            }
        }
    }
    // Pins how many examples hold a sum and how many movements were examined. Without these
    // totals, a title format that sumTerms can no longer read would skip the arithmetic unnoticed.
    EXPECT_EQ(sums, 18);
    EXPECT_EQ(moves, 8);
}

TEST(CurriculumData, RepeatedCallsShareTheSameLevelObjects)
{
    std::vector<const LevelModel *> first = CurriculumData::getAllLevels();
    // Copied before the clear, so there is still something to compare with. Emptying a returned
    // vector must not change what later calls return.
    const std::vector<const LevelModel *> kept = first;
    first.clear();

    const std::vector<const LevelModel *> second = CurriculumData::getAllLevels();
    const std::vector<const LevelModel *> third = CurriculumData::getAllLevels();

    ASSERT_EQ(second.size(), 10u);
    // Both vectors are alive here, so different storage shows that each call hands out its own
    // list, while the equal pointers below show that the levels themselves are shared.
    EXPECT_NE(second.data(), third.data());
    EXPECT_EQ(second, kept);
    EXPECT_EQ(second, third);
    // Looks deeper than the level pointers: the guide of l4_3 must be the very same object through
    // both lists.
    EXPECT_EQ(&second[3]->lessons[2].teacherGuide, &third[3]->lessons[2].teacherGuide);
}

TEST(CurriculumData, EveryTeacherGuideIsCompleteInBothLanguages)
{
    const std::set<std::string> twoMistakes = {"l1_1", "l1_2", "l1_3"};
    // Maps a text to the place that first used it. It lives outside the loops, so repeats are
    // found across all levels.
    std::map<std::string, std::string> firstUse;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            SCOPED_TRACE(lesson.id);
            const TeacherGuide &guide = lesson.teacherGuide;
            const std::size_t mistakes = twoMistakes.contains(lesson.id) ? 2 : 1;
            EXPECT_EQ(guide.commonMistakesEn.size(), mistakes);
            EXPECT_EQ(guide.commonMistakesAr.size(), mistakes);
            for (const TextPair &text : guideTexts(lesson)) {
                EXPECT_FALSE(text.en.empty()) << text.where;
                EXPECT_FALSE(text.ar.empty()) << text.where;
                // Each guide speaks about its own lesson: no text is copied from another one.
                for (const std::string &said : {text.en, text.ar}) {
                    // emplace leaves an existing entry alone and returns an iterator to it, which
                    // lets the message name the place where the text came first.
                    const auto [at, isNew] = firstUse.emplace(said, text.where);
                    EXPECT_TRUE(isNew) << text.where << " repeats " << at->second << ": " << said;
                }
            }
        }
    }
}

TEST(CurriculumData, ArabicTextsAreArabicAndEnglishTextsAreNot)
{
    const std::vector<TextPair> texts = allTexts();
    // Guards against a walk that collects too little. The counts checked elsewhere give 547 pairs:
    // 20 for levels, 104 for lessons, 48 for examples, 8 for bead movements and 367 for guides.
    EXPECT_GT(texts.size(), 500u);
    for (const TextPair &text : texts) {
        // One Arabic letter is enough, so digits, formulas and Latin words may stand inside Arabic
        // texts. English texts may not hold a single one.
        EXPECT_TRUE(hasArabicLetter(text.ar)) << text.where << ": " << text.ar;
        EXPECT_FALSE(hasArabicLetter(text.en)) << text.where << ": " << text.en;
    }
}

TEST(CurriculumData, KeepsTheQuotedTextsExactly)
{
    const std::vector<const LevelModel *> levels = CurriculumData::getAllLevels();
    ASSERT_EQ(levels.size(), 10u);
    const LessonModel &l1_1 = lessonById("l1_1");
    const LessonModel &l1_4 = lessonById("l1_4");
    const LessonModel &l2_3 = lessonById("l2_3");
    // These checks must come before the table, because building it already calls front() on the
    // lists.
    ASSERT_FALSE(l1_4.demonstrationSteps.empty());
    ASSERT_FALSE(l1_4.demonstrationSteps.front().beadMovements.empty());
    ASSERT_FALSE(l2_3.demonstrationSteps.empty());

    // The first member is a std::string, so the table holds copies of the actual texts and
    // compares them byte for byte with the expected ones.
    const std::pair<std::string, std::string_view> cases[] = {
        {levels[0]->titleEn, "Level 1: Abacus Foundation"},
        {levels[0]->titleAr, "المستوى 1: التأسيس الشامل للعداد"},
        {levels[9]->descriptionEn, "Full championship tournament simulation, endurance, and elite mastery."},
        {levels[9]->descriptionAr, "محاكاة كاملة لمسابقات البطولات العالمية، قوة التحمل، والدقة المطلقة."},
        {lessonById("l3_5").subtitleEn, "When lower beads are insufficient to subtract 4: raise 5 and lift 1"},
        {lessonById("l3_5").subtitleAr, "عند عدم وجود 4 خرزات سفلية لطرحها: نرفع 5 ونرفع 1"},
        {lessonById("l4_3").formulaLabel, "+7 = -3 + 10"},
        {lessonById("l7_2").subtitleEn, "Seamless 3-rod flow (Hundreds -> Tens -> Units)"},
        {lessonById("l7_2").subtitleAr, "الانتقال السلس عبر 3 أعمدة (المئات ← العشرات ← الآحاد)"},
        {lessonById("l8_3").formulaLabel, "Flash Speed (0.8s)"},
        {lessonById("l10_2").titleAr, "الدرس 2: وسام التاج الذهبي وأستاذ Lumora"},
        {l2_3.demonstrationSteps.front().descriptionEn,
         "Lift 2 with thumb, drop 5 with index, pull 1 down with index. Result = 6."},
        {l2_3.demonstrationSteps.front().descriptionAr, "نرفع 2 بالإبهام، ننزل 5 بالسبابة، ثم نطرح 1 بالسبابة. الناتج = 6."},
        {l1_4.demonstrationSteps.front().beadMovements.front().instructionEn, "Pinch 5 and 2 lower beads together"},
        {l1_4.demonstrationSteps.front().beadMovements.front().instructionAr, "ضم خرزة 5 وخرزتين سفليتين معًا بحركة قرص"},
        {l1_1.teacherGuide.goalEn, "Teach the child the zero state and the swift clearing gesture."},
        {l1_1.teacherGuide.goalAr, "أن يفهم الطفل معنى الصفر على العداد وأن يتعلم حركة التصفير السريعة."},
        {l1_1.teacherGuide.childPhraseEn,
         "The abacus is asleep at zero. When beads move to the beam, they wake up and count!"},
        {l1_1.teacherGuide.drillTipAr, "تكرار حركة التصفير 10 مرات متتالية مع نطق كلمة (صفر) بصوت مبهج."},
    };
    for (const auto &[actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
    // The whole lists are compared, so the number and order of the mistakes count as well as their
    // wording.
    EXPECT_EQ(l1_1.teacherGuide.commonMistakesEn,
              (std::vector<std::string>{"Leaving a lower bead touching the beam", "Using whole hand instead of index finger"}));
    EXPECT_EQ(l1_1.teacherGuide.commonMistakesAr,
              (std::vector<std::string>{"ترك خرزة سفلية عالقة بالعارضة", "استخدام قبضة اليد كاملة بدل السبابة"}));
}

}  // namespace
}  // namespace tessaro
