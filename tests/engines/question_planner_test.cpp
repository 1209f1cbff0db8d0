// The question planner against the curriculum: every lesson drills its own move and
// nothing untaught, every exam asks only what its level taught and can be passed with
// it, mental work comes only where the lessons teach it.

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"
#include "domain/models/exam_config.h"
#include "engines/bead_model.h"
#include "engines/lesson_drills.h"
#include "engines/question_generator.h"

namespace tessaro {
namespace {

using R = RuleType;

// What each lesson of levels 2 to 6 teaches, written out from its formula label: the
// family and the changes the rod takes.
struct Taught {
    // An id is one letter, the level number, an underscore and the place in the level. The level
    // is read with atoi from the second character, so "l5_3" gives 5.
    const char *id;
    RuleType rule;
    // Signed changes of one digit as a whole, not single finger movements: +9 as a big friend is
    // listed as 9, although the hand takes 1 off the rod and adds 1 to the next.
    std::vector<int> changes;
};

// The rows stand in teaching order, and both lookups below stop part way through on the strength
// of it, so a row out of place changes what counts as taught. The table is a function static, so
// pointers kept to its rows stay valid for the whole run.
const std::vector<Taught> &taughtByLessons()
{
    static const std::vector<Taught> table = {
        {"l2_1", R::directAddSub, {1, 2, 3, 4}},
        {"l2_2", R::directAddSub, {-1, -2, -3, -4}},
        {"l2_3", R::directAddSub, {5, -5}},
        {"l2_4", R::directAddSub, {6, 7, 8, 9, -6, -7, -8, -9}},
        {"l3_1", R::smallFriendAdd, {4}},   {"l3_2", R::smallFriendAdd, {3}},
        {"l3_3", R::smallFriendAdd, {2}},   {"l3_4", R::smallFriendAdd, {1}},
        {"l3_5", R::smallFriendSub, {-4}},  {"l3_6", R::smallFriendSub, {-3}},
        {"l3_7", R::smallFriendSub, {-2}},  {"l3_8", R::smallFriendSub, {-1}},
        {"l4_1", R::bigFriendAdd, {9}},     {"l4_2", R::bigFriendAdd, {8}},
        {"l4_3", R::bigFriendAdd, {7}},     {"l4_4", R::bigFriendAdd, {6}},
        {"l4_5", R::bigFriendAdd, {5}},     {"l4_6", R::bigFriendAdd, {4}},
        {"l4_7", R::bigFriendAdd, {3}},     {"l4_8", R::bigFriendAdd, {2}},
        {"l4_9", R::bigFriendAdd, {1}},     {"l5_1", R::bigFriendSub, {-9}},
        {"l5_2", R::bigFriendSub, {-8}},    {"l5_3", R::bigFriendSub, {-7}},
        {"l5_4", R::bigFriendSub, {-6}},    {"l5_5", R::bigFriendSub, {-5}},
        {"l5_6", R::bigFriendSub, {-4}},    {"l5_7", R::bigFriendSub, {-3}},
        {"l5_8", R::bigFriendSub, {-2}},    {"l5_9", R::bigFriendSub, {-1}},
        {"l6_1", R::mixedFriendAdd, {6}},   {"l6_2", R::mixedFriendAdd, {7}},
        {"l6_3", R::mixedFriendAdd, {8}},   {"l6_4", R::mixedFriendAdd, {9}},
        {"l6_5", R::mixedFriendSub, {-6}},  {"l6_6", R::mixedFriendSub, {-7}},
        {"l6_7", R::mixedFriendSub, {-8}},  {"l6_8", R::mixedFriendSub, {-9}},
    };
    return table;
}

// Both halves are needed to name a skill: +4 is taught three times, as a direct move in l2_1, as a
// small friend in l3_1 and as a big friend in l4_6.
bool sameSkill(const BeadMove &m, RuleType rule, int change) { return ruleOfMove(m) == rule && m.change == change; }

// The moves taught by the end of `id` (inclusive), from the table above.
std::vector<std::pair<RuleType, int>> taughtThrough(const std::string &id)
{
    std::vector<std::pair<RuleType, int>> moves;
    for (const Taught &t : taughtByLessons()) {
        for (const int c : t.changes) moves.emplace_back(t.rule, c);
        // Tested after the lesson's own changes are added, which makes the result inclusive. For
        // l3_2 that is the 18 direct changes of level 2, then small friends 4 and 3: 20 moves.
        if (id == t.id) return moves;
    }
    return moves;  // every lesson after level 6
}

// The moves taught by the end of `level`; from level 7 on, every move.
std::vector<std::pair<RuleType, int>> taughtByLevel(int level)
{
    std::vector<std::pair<RuleType, int>> moves;
    for (const Taught &t : taughtByLessons()) {
        // atoi stops at the underscore. Leaving at the first higher level relies on the table's
        // order; for level 1 the very first row ends the loop and the list is empty, so every
        // worked move counts as untaught there.
        if (std::atoi(t.id + 1) > level) break;
        for (const int c : t.changes) moves.emplace_back(t.rule, c);
    }
    return moves;
}

bool isTaught(const std::vector<std::pair<RuleType, int>> &taught, const BeadMove &m)
{
    for (const auto &[rule, change] : taught)
        if (sameSkill(m, rule, change)) return true;
    return false;
}

// The moves of every row after the first, which is only formed.
std::vector<BeadMove> workedMoves(const QuestionModel &q)
{
    std::vector<BeadMove> moves;
    const auto plans = planChain(q.numbers);
    // A chain that cannot be planned gives the same empty list as a question of one number. A loop
    // over the result would then check nothing, so tests that look for untaught moves test
    // planChain themselves first.
    if (!plans) return moves;
    // Starts at 1 because the plan at index 0 only sets the first number. All rods' moves of the
    // later rows are joined into one list, without a mark of where a row ends.
    for (std::size_t i = 1; i < plans->size(); ++i) moves.insert(moves.end(), (*plans)[i].begin(), (*plans)[i].end());
    return moves;
}

// Lowest digit first, so 50 gives {0, 5}. The body runs before the test so that 0 yields one digit
// and not none. The argument must not be negative: the loop would end after a single pass.
std::vector<int> digitsOf(std::int64_t n)
{
    std::vector<int> digits;
    do {
        digits.push_back(static_cast<int>(n % 10));
        n /= 10;
    } while (n > 0);
    return digits;
}

// The sign is dropped first, so a row of -42 is two digits wide, and 0 is one digit wide.
int widthOf(std::int64_t n) { return static_cast<int>(digitsOf(std::llabs(n)).size()); }

// The pointers lead into the lesson lists of the levels themselves, not to copies, so identity
// with the catalogue is kept and the lessons must outlive the test parameters made from them.
std::vector<const LessonModel *> allLessons()
{
    std::vector<const LessonModel *> lessons;
    for (const LevelModel *level : CurriculumData::getAllLevels())
        for (const LessonModel &lesson : level->lessons) lessons.push_back(&lesson);
    return lessons;
}

const LessonModel &lessonById(const std::string &id)
{
    for (const LessonModel *lesson : allLessons())
        if (lesson->id == id) return *lesson;
    // An unknown id ends the test with an exception, since there is no lesson to return a
    // reference to.
    throw std::runtime_error("no lesson " + id);
}

// --- Lessons ----------------------------------------------------------------------------

// The digits a level-1 lesson forms from, and those of which a number shows one.
struct Forming {
    const char *id;
    // Every digit of the number must be in this set.
    std::set<int> digits;
    // At least one digit of the number must be in this set. For l1_3, 50 passes through its 5, 43
    // shows nothing of the lesson, and 56 fails on the untaught 6.
    std::set<int> own;
};
const Forming kForming[] = {
    {"l1_1", {0}, {0}},
    {"l1_2", {0, 1, 2, 3, 4}, {1, 2, 3, 4}},
    {"l1_3", {0, 1, 2, 3, 4, 5}, {5}},
    {"l1_4", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {6, 7, 8, 9}},
};

// The drills the later lessons' labels and subtitles promise.
struct ShapeOf {
    const char *id;
    // Width of each row after the first; the first number is not measured against it.
    int digits;
    // Counts all numbers of the chain, the first included.
    int rows;
    bool mental;
    // Zero stands for a question that is not flashed.
    double flashSeconds;
    int count;  // for a batch asked as 10
};
// l10_1 has no row here because its questions differ in shape within one batch; it has a test of
// its own further down. In the parameterised test it only meets the checks common to all chains.
const ShapeOf kShapes[] = {
    {"l7_1", 2, 5, false, 0.0, 10},  // "2-Digits x 5 Rows"
    {"l7_2", 3, 4, false, 0.0, 10},  // "3-Digits x 4 Rows"
    {"l7_3", 2, 4, false, 0.0, 10},  // "Speed Sprint"
    {"l8_1", 1, 3, true, 0.0, 10},   // "Mental Visualization"
    {"l8_2", 2, 3, true, 0.0, 10},   // "Air Soroban 2-Digits"
    {"l8_3", 1, 5, true, 0.8, 10},   // "Flash Speed (0.8s)"
    {"l9_1", 3, 8, true, 0.0, 10},   // "3-Digits x 8 Rows"
    {"l9_2", 2, 5, false, 0.0, 50},  // "Marathon 50 Questions"
    {"l10_2", 3, 6, false, 0.0, 10}, // "Grand Master Crown"
};

class LessonDrillTest : public ::testing::TestWithParam<const LessonModel *> {};

// Looks the lesson up in three tables, and the pointers that stay null decide which checks apply:
// a forming lesson is judged by its digits, a lesson of levels 2 to 6 by its moves, a later one by
// its shape. Tallies run over 30 batches and are compared once at the end, so one failure gives
// the extent of the trouble.
TEST_P(LessonDrillTest, EveryDrillNeedsTheLessonsOwnMoveAndNothingUntaught)
{
    const LessonModel &lesson = *GetParam();
    QuestionGenerator::seedForTesting(52);
    // For a level-1 id, which the table lacks, this is the full list, but the forming branch
    // leaves the loop before it is used.
    const auto taught = taughtThrough(lesson.id);
    const Taught *own = nullptr;
    for (const Taught &t : taughtByLessons())
        if (lesson.id == t.id) own = &t;
    const Forming *forming = nullptr;
    for (const Forming &f : kForming)
        if (lesson.id == f.id) forming = &f;
    const ShapeOf *shape = nullptr;
    for (const ShapeOf &s : kShapes)
        if (lesson.id == s.id) shape = &s;

    int drills = 0;
    int needOwn = 0;
    int untaught = 0;
    // Starts above the largest batch, 50, so the first batch replaces it.
    int fewestDistinct = 1000;
    for (int batch = 0; batch < 30; ++batch) {
        const auto questions = QuestionGenerator::generateForLesson(lesson, 10);
        // Asking for 10 is a request the lesson may override: l9_2 answers with its 50.
        ASSERT_EQ(questions.size(), static_cast<std::size_t>(shape ? shape->count : 10));
        std::set<std::vector<std::int64_t>> distinct;
        for (const QuestionModel &q : questions) {
            SCOPED_TRACE(::testing::PrintToString(q.numbers));
            ++drills;
            // Whole sequences are compared, so 3 + 4 and 4 + 3 count as two different questions.
            distinct.insert(q.numbers);
            EXPECT_EQ(q.rule, lesson.ruleType);
            EXPECT_FALSE(q.hintEn.empty());
            EXPECT_FALSE(q.hintAr.empty());
            const auto plans = planChain(q.numbers);
            ASSERT_TRUE(plans.has_value()) << "a prefix drops below zero";
            if (forming) {
                // A number to form, no chain.
                ASSERT_EQ(q.numbers.size(), 1u);
                bool showsOwn = false;
                for (const int d : digitsOf(q.numbers[0])) {
                    // Counted per digit here, while chains are counted per question below. Only
                    // zero is accepted at the end, so the two units never need to agree.
                    if (!forming->digits.contains(d)) ++untaught;
                    showsOwn = showsOwn || forming->own.contains(d);
                }
                if (showsOwn) ++needOwn;
                // The remaining checks are about chains, and a formed number has no worked rows.
                continue;
            }
            EXPECT_EQ(q.rows, static_cast<int>(q.numbers.size()));
            EXPECT_GT(q.answer, 0) << "an answer of zero is checked without touching a bead";
            bool usesOwn = false;
            bool usesUntaught = false;
            for (const BeadMove &m : workedMoves(q)) {
                // Passing the move's own change to sameSkill leaves only the rule to be compared;
                // the search that follows compares the change with those the lesson teaches.
                if (own && sameSkill(m, own->rule, m.change) &&
                    std::find(own->changes.begin(), own->changes.end(), m.change) != own->changes.end())
                    usesOwn = true;
                if (!isTaught(taught, m)) usesUntaught = true;
            }
            // Lessons outside levels 2 to 6 have no move of their own, so each of their chains
            // counts and the final comparison with the number of drills still holds.
            if (usesOwn || !own) ++needOwn;
            if (usesUntaught && lesson.levelNumber <= 6) ++untaught;
            if (shape) {
                EXPECT_EQ(q.numbers.size(), static_cast<std::size_t>(shape->rows));
                // The first number is skipped, and widthOf ignores the sign, so subtracted rows
                // are held to the same width.
                for (std::size_t i = 1; i < q.numbers.size(); ++i) EXPECT_EQ(widthOf(q.numbers[i]), shape->digits);
                EXPECT_EQ(q.digits, shape->digits);
                EXPECT_EQ(q.mental, shape->mental);
                EXPECT_EQ(q.flashSeconds, shape->flashSeconds);
            } else if (lesson.levelNumber <= 6) {
                for (std::size_t i = 1; i < q.numbers.size(); ++i) EXPECT_EQ(widthOf(q.numbers[i]), 1);
                EXPECT_FALSE(q.mental);
            }
        }
        fewestDistinct = std::min(fewestDistinct, static_cast<int>(distinct.size()));
    }
    EXPECT_EQ(needOwn, drills) << "drills that need the lesson's own move";
    EXPECT_EQ(untaught, 0) << "drills with a move not taught by the end of the lesson";
    // Every batch without a repeat, except the lesson whose only number is zero.
    if (lesson.id == "l1_1")
        EXPECT_EQ(fewestDistinct, 1);
    else
        EXPECT_EQ(fewestDistinct, shape ? shape->count : 10);
}

// The lesson id becomes the last part of the test name, so a failure names its lesson. GoogleTest
// wants these names unique and made of letters, digits and underscores, which bounds what an id
// may contain.
INSTANTIATE_TEST_SUITE_P(AllLessons, LessonDrillTest, ::testing::ValuesIn(allLessons()),
                         [](const auto &info) { return info.param->id; });

TEST(LessonDrillTest, ChampionshipMixAsksEveryKindInTurn)
{
    QuestionGenerator::seedForTesting(10);
    const auto questions = QuestionGenerator::generateForLesson(lessonById("l10_1"), 10);
    ASSERT_EQ(questions.size(), 10u);
    std::set<int> digits;
    int mental = 0;
    int timed = 0;
    for (const QuestionModel &q : questions) {
        digits.insert(q.digits);
        // A bool adds 0 or 1, so this counts questions. What is checked below is how many of each
        // kind there are, not their position in the batch.
        mental += q.mental;
        timed += q.timeTargetSeconds > 0;
        EXPECT_EQ(q.rule, R::grandMastery);
    }
    EXPECT_EQ(digits, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(mental, 2);
    EXPECT_EQ(timed, 2);
}

TEST(LessonDrillTest, DrillsOfALessonCopyAreThoseOfTheCatalogue)
{
    // A screen may hold its own copy of the lesson.
    const LessonModel copy = lessonById("l6_8");
    QuestionGenerator::seedForTesting(8);
    for (const QuestionModel &q : QuestionGenerator::generateForLesson(copy, 10)) {
        bool ownMove = false;
        for (const BeadMove &m : workedMoves(q)) ownMove = ownMove || sameSkill(m, R::mixedFriendSub, -9);
        EXPECT_TRUE(ownMove) << ::testing::PrintToString(q.numbers);
    }
}

TEST(LessonDrillTest, TheFirstSixLevelsTeachEveryMoveARowCanNeed)
{
    const MoveSet taught = movesTaughtByLevel(6);
    // Tries 200 starts with 19 rows each. The range reaches past 100 so that carries and borrows
    // over two rods, such as 99 + 1 and 100 - 1, are covered; pairs without a plan, such as 3 - 4,
    // are passed over.
    for (int start = 0; start < 200; ++start) {
        for (int row = -9; row <= 9; ++row) {
            if (const auto plan = planRow(start, row)) {
                EXPECT_TRUE(taught.allows(*plan)) << start << " " << row;
            }
        }
    }
    // Before the mental lessons nothing is worked in the head.
    EXPECT_EQ(levelTeachingMentalWork(), 8);
}

// --- Exams ------------------------------------------------------------------------------

struct ExamCheck {
    // Questions, not moves: one that cannot be planned or that holds several untaught moves adds
    // one.
    int untaught = 0;
    int mental = 0;
    int flashed = 0;
    int chainsAtLevelOne = 0;
    // Counts prefixes, so one long question can add several.
    int tooWide = 0;
    int questions = 0;
};

// Only tallies and asserts nothing, so one caller can expect each figure separately while another
// folds them into a single verdict per exam.
ExamCheck checkExam(const ExamConfig &config, const std::vector<QuestionModel> &questions)
{
    ExamCheck check;
    const auto taught = taughtByLevel(config.levelNumber);
    for (const QuestionModel &q : questions) {
        ++check.questions;
        const auto plans = planChain(q.numbers);
        if (!plans) {
            ++check.untaught;
            // Such a question is left out of the other tallies, yet it is already in the question
            // count, so the mental count can fall short of it.
            continue;
        }
        if (config.levelNumber == 1 && q.numbers.size() > 1) ++check.chainsAtLevelOne;
        if (config.levelNumber <= 6)
            for (const BeadMove &m : workedMoves(q))
                if (!isTaught(taught, m)) {
                    ++check.untaught;
                    // One untaught move settles the question; without the break the tally would
                    // count moves.
                    break;
                }
        // Every prefix fits the runner's 7-rod soroban.
        std::int64_t total = 0;
        for (const auto row : q.numbers) {
            total += row;
            // Seven rods hold at most 9,999,999. Running totals are tested because a later
            // subtraction could bring an overflowing chain back into range by its last row.
            if (total >= 10'000'000) ++check.tooWide;
        }
        check.mental += q.mental;
        check.flashed += q.flashSeconds > 0;
    }
    return check;
}

TEST(ExamQuestionTest, EveryExamAsksOnlyWhatItsLevelTaught)
{
    QuestionGenerator::seedForTesting(2024);
    for (int level = 1; level <= 10; ++level) {
        for (const ExamConfig &config : examCatalogue(level)) {
            SCOPED_TRACE("level " + std::to_string(level) + " " + std::string(examTypeName(config.type)));
            for (int run = 0; run < 20; ++run) {
                const auto questions = QuestionGenerator::generateForExam(config);
                ASSERT_EQ(questions.size(), static_cast<std::size_t>(config.questionCount));
                const ExamCheck check = checkExam(config, questions);
                EXPECT_EQ(check.untaught, 0);
                EXPECT_EQ(check.chainsAtLevelOne, 0);
                EXPECT_EQ(check.tooWide, 0);
                EXPECT_EQ(check.flashed, 0) << "the runner shows every row at once";
                // Without the soroban only from the mental lessons on, and then every question.
                const bool mental = !config.allowsAbacus && level >= 8;
                EXPECT_EQ(QuestionGenerator::isMentalExam(config), mental);
                // All or nothing: an exam mixing mental and soroban questions fails either way.
                EXPECT_EQ(check.mental, mental ? check.questions : 0);
            }
        }
    }
}

TEST(ExamQuestionTest, AThousandLevelFinalsOfEveryLevelArePassedWithTaughtMoves)
{
    QuestionGenerator::seedForTesting(1000);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Taken by position in the catalogue, so the type is asserted next; a reordered catalogue
        // then stops the test instead of checking another exam.
        const ExamConfig final = examCatalogue(level)[2];
        ASSERT_EQ(final.type, ExamType::levelFinalExam);
        int solvable = 0;
        for (int run = 0; run < 1000; ++run) {
            const auto questions = QuestionGenerator::generateForExam(final);
            const ExamCheck check = checkExam(final, questions);
            // An exam counts only when every tally is clear and the number of questions is right.
            // No level's final may hold mental work, not even from level 8 on.
            if (check.untaught == 0 && check.chainsAtLevelOne == 0 && check.tooWide == 0 && check.mental == 0 &&
                check.questions == final.questionCount)
                ++solvable;
        }
        EXPECT_EQ(solvable, 1000);
    }
}

TEST(ExamQuestionTest, ALevelFinalCoversTheLevelsLessonsInProportion)
{
    QuestionGenerator::seedForTesting(77);
    // Only these levels have rows in the table; level 1 forms numbers and the later levels teach
    // no new move.
    for (int level = 2; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ExamConfig final = examCatalogue(level)[2];
        const auto questions = QuestionGenerator::generateForExam(final);
        std::vector<const Taught *> lessons;
        for (const Taught &t : taughtByLessons())
            if (std::atoi(t.id + 1) == level) lessons.push_back(&t);
        for (const Taught *lesson : lessons) {
            // A question counts for every lesson whose move it needs, so the counts of a level may
            // add up to more than the exam's questions. Integer division sets the bar: 25 / 4 = 6
            // for level 2, 25 / 8 = 3 for levels 3 and 6, 25 / 9 = 2 for levels 4 and 5.
            int needing = 0;
            for (const QuestionModel &q : questions) {
                for (const BeadMove &m : workedMoves(q)) {
                    if (std::find(lesson->changes.begin(), lesson->changes.end(), m.change) != lesson->changes.end() &&
                        ruleOfMove(m) == lesson->rule) {
                        ++needing;
                        break;
                    }
                }
            }
            // 25 questions over n lessons: each lesson's move in at least its share.
            EXPECT_GE(needing, final.questionCount / static_cast<int>(lessons.size())) << lesson->id;
        }
    }
}

TEST(ExamQuestionTest, ANoAbacusExamBeforeTheMentalLessonsKeepsTheSoroban)
{
    for (int level = 1; level <= 10; ++level) {
        // A copy that can be changed, so that the flag can be flipped below to show that the level
        // and the flag together decide.
        ExamConfig mental = examCatalogue(level)[6];
        ASSERT_EQ(mental.type, ExamType::mentalMathAnzanExam);
        EXPECT_EQ(QuestionGenerator::isMentalExam(mental), level >= 8) << level;
        // A championship round without the soroban follows the same line.
        ExamConfig round = examCatalogue(level)[8];
        round.allowsAbacus = false;
        EXPECT_EQ(QuestionGenerator::isMentalExam(round), level >= 8) << level;
        // With the soroban allowed nothing is mental.
        mental.allowsAbacus = true;
        EXPECT_FALSE(QuestionGenerator::isMentalExam(mental));
    }
}

// --- Batches ----------------------------------------------------------------------------

double distinctShare(const std::vector<QuestionModel> &questions)
{
    std::set<std::vector<std::int64_t>> distinct;
    for (const QuestionModel &q : questions) distinct.insert(q.numbers);
    // An empty batch has no repeats and counts as 1.0, which also avoids dividing by zero. Of 25
    // questions, 23 different ones give 0.92 and pass the 0.9 bar; 22 give 0.88 and fail.
    return questions.empty() ? 1.0 : static_cast<double>(distinct.size()) / static_cast<double>(questions.size());
}

TEST(QuestionBatchDistinctTest, ABatchOfTwentyFiveRepeatsAtMostOneInTenAtEveryLevel)
{
    QuestionGenerator::seedForTesting(25);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // By value, because the question count is overwritten to give every exam the same batch
        // size.
        for (ExamConfig config : examCatalogue(level)) {
            config.questionCount = 25;
            for (int run = 0; run < 10; ++run)
                EXPECT_GE(distinctShare(QuestionGenerator::generateForExam(config)), 0.9) << examTypeName(config.type);
        }
        // Every rule is asked at every level, also where the level has not taught it yet; the
        // batch must still come out varied.
        for (const RuleType rule : kAllRuleTypes)
            for (int run = 0; run < 10; ++run)
                EXPECT_GE(distinctShare(QuestionGenerator::generateForLevel(25, level, rule)), 0.9) << ruleTypeName(rule);
    }
}

// --- A learner's level ------------------------------------------------------------------

TEST(LevelQuestionTest, EveryRuleAsksOnlyWhatTheLevelTaught)
{
    QuestionGenerator::seedForTesting(31);
    for (int level = 1; level <= 10; ++level) {
        const auto taught = taughtByLevel(level);
        for (const RuleType rule : kAllRuleTypes) {
            SCOPED_TRACE("level " + std::to_string(level) + " " + std::string(ruleTypeName(rule)));
            const auto questions = QuestionGenerator::generateForLevel(12, level, rule);
            ASSERT_EQ(questions.size(), 12u);
            for (const QuestionModel &q : questions) {
                SCOPED_TRACE(::testing::PrintToString(q.numbers));
                // Has to stop the test here: workedMoves would return nothing for such a chain and
                // the check of its moves would pass unseen.
                ASSERT_TRUE(planChain(q.numbers).has_value());
                if (level == 1) {
                    EXPECT_EQ(q.numbers.size(), 1u) << "level 1 forms numbers";
                }
                if (level <= 6) {
                    for (const BeadMove &m : workedMoves(q)) EXPECT_TRUE(isTaught(taught, m));
                }
                // Two cases are mental: mentalAnzan from level 8 on, and grandMastery at level 8
                // alone. So grandMastery is not mental at level 9, nor mentalAnzan at level 7.
                EXPECT_EQ(q.mental, level >= 8 && (rule == R::mentalAnzan || (level == 8 && rule == R::grandMastery)));
                EXPECT_EQ(q.flashSeconds, 0.0);
                // Recorded under a rule it needs: its own family's move is in it.
                if (q.rule >= R::directAddSub && q.rule <= R::mixedFriendSub) {
                    const auto needs = rulesNeeded(q.numbers);
                    EXPECT_NE(std::find(needs.begin(), needs.end(), q.rule), needs.end());
                }
            }
        }
    }
}

TEST(LevelQuestionTest, ARuleTheLevelTeachesIsAskedAsThatRule)
{
    QuestionGenerator::seedForTesting(4);
    struct Case {
        int level;
        RuleType rule;
    };
    // Most cases ask a rule at the level that teaches it; level 8 with smallFriendSub asks for a
    // family learned long before.
    const Case cases[] = {{3, R::smallFriendAdd}, {3, R::smallFriendSub}, {4, R::bigFriendAdd},
                          {6, R::mixedFriendSub}, {8, R::smallFriendSub}, {2, R::directAddSub}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::string(ruleTypeName(c.rule)));
        for (const QuestionModel &q : QuestionGenerator::generateForLevel(20, c.level, c.rule)) {
            EXPECT_EQ(q.rule, c.rule);
            const auto needs = rulesNeeded(q.numbers);
            EXPECT_NE(std::find(needs.begin(), needs.end(), c.rule), needs.end());
            // Nothing of a later family than the one asked.
            EXPECT_LE(needs.back(), c.rule);
        }
    }
}

}  // namespace
}  // namespace tessaro
