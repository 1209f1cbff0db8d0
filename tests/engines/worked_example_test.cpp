// Every worked example of the curriculum, worked as the bead model plans it: its rows
// agree with its title and result, and its finger movements are those its text describes.

#include "engines/worked_example.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/curriculum_data.h"

namespace tessaro {
namespace {

// "u+1 u-5 t+1": rod (units, tens, hundreds, thousands) and bead change of each finger
// movement, rows apart by " | ".
std::string written(const std::vector<FingerStep> &steps)
{
    static const char *rods[] = {"u", "t", "h", "k"};
    std::string out;
    int row = 0;
    for (const FingerStep &step : steps) {
        if (!out.empty()) out += step.row != row ? " | " : " ";
        row = step.row;
        out += step.rod < 4 ? rods[step.rod] : "?";
        out += (step.beads > 0 ? "+" : "") + std::to_string(step.beads);
    }
    return out;
}

// The numbers a text names, a '-' (or '−') before one taking it away.
std::vector<int> numbersIn(const std::string &text)
{
    std::vector<int> numbers;
    bool minus = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '-' || (c == 0xE2 && text.compare(i, 3, "\u2212") == 0)) minus = true;
        else if (c == '+') minus = false;
        if (!std::isdigit(c)) continue;
        int value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = value * 10 + (text[i++] - '0');
        --i;
        numbers.push_back(minus ? -value : value);
        minus = false;
    }
    return numbers;
}

TEST(WorkedExampleTest, EveryExamplePlaysTheMovesItsTextDescribes)
{
    // Hand-worked from each example's text.
    const std::map<std::string, std::string> expected = {
        {"l1_1", "u-5"},                    // the 5-bead pushed away with the index: zero
        {"l1_2", "u+3"},                    // 3 lower beads up together with the thumb
        {"l1_3", "u+5"},                    // the heaven bead down with the index
        {"l1_4", "u+7"},                    // one pinch: the 5 and 2 lower beads together
        {"l2_1", "u+2 | u+2"},              // 2 up, then 2 more
        {"l2_2", "u-3"},                    // pull 3 down
        {"l2_3", "u+2 | u+5 | u-1"},        // lift 2, drop 5, pull 1 down
        {"l2_4", "u+1 | u+7 | u-6"},        // lift 1, pinch in 7, pinch out 6
        {"l3_1", "u+5 u-1"},                // drop 5, the friend 1 away
        {"l3_2", "u+5 u-2"},
        {"l3_3", "u+5 u-3"},
        {"l3_4", "u+5 u-4"},                // drop 5, all 4 lower beads away
        {"l3_5", "u-5 u+1"},                // 5 up, the friend 1 comes
        {"l3_6", "u-5 u+2"},
        {"l3_7", "u-5 u+3"},
        {"l3_8", "u-5 u+4"},
        {"l4_1", "u-1 t+1"},                // friend 1 off the units, 1 onto the tens
        {"l4_2", "u-2 t+1"},
        {"l5_1", "t-1 u+1"},                // 1 off the tens first, then 1 onto the units
        {"l6_1", "u+1 u-5 t+1"},            // +1 then -5 on the units, 1 onto the tens
        {"l7_1", "t+5 t-1 u+5 | t-1 u-2"},  // each row tens rod first
        {"l8_1", "u+4 | u+5 | u-2"},        // 4 rising, 5 dropping, 2 taken away
        // 256 + 371 - 128 + 343: a grand chain through every friend, highest rod first.
        {"l9_1",
         "h+2 t+5 u+6 | h+5 h-2 t+2 t-5 h+1 u+1 | h-1 t-2 h-5 h+4 t+9 u+2 | h+5 h-2 t-6 h+1 u-7 t+1"},
        {"l10_1", "k+4 h+5 t+6 u+7 | k+5 h+4 t+3 u+2"},  // 4567 + 5432
    };
    int examples = 0;
    for (const LevelModel *level : CurriculumData::getAllLevels()) {
        for (const LessonModel &lesson : level->lessons) {
            if (lesson.demonstrationSteps.empty()) continue;
            ++examples;
            SCOPED_TRACE(lesson.id);
            const DemonstrationStep &example = lesson.demonstrationSteps.front();
            ASSERT_FALSE(example.rows.empty());
            EXPECT_EQ(std::accumulate(example.rows.begin(), example.rows.end(), example.startValue), example.resultValue);

            // The numbers of its title are its rows, after the start value it names.
            std::vector<int> named = numbersIn(example.titleEn);
            if (!named.empty() && example.startValue != 0) {
                EXPECT_EQ(named.front(), example.startValue);
                named.erase(named.begin());
            }
            if (!named.empty()) EXPECT_EQ(named, example.rows);
            EXPECT_EQ(numbersIn(example.titleAr), numbersIn(example.titleEn));
            // Where its description states a result, it is the example's, in both languages.
            for (const std::string *text : {&example.descriptionEn, &example.descriptionAr}) {
                const std::size_t equals = text->rfind("= ");
                if (equals == std::string::npos) continue;
                const std::vector<int> result = numbersIn(text->substr(equals));
                ASSERT_FALSE(result.empty()) << *text;
                EXPECT_EQ(result.front(), example.resultValue) << *text;
            }

            const auto plan = planWorkedExample(example);
            ASSERT_TRUE(plan.has_value());
            const auto want = expected.find(lesson.id);
            ASSERT_NE(want, expected.end());
            EXPECT_EQ(written(*plan), want->second);

            // The lesson's own bead movements are moves of that plan, on the units rod.
            for (const BeadMovementStep &own : example.beadMovements) {
                bool found = false;
                for (const FingerStep &step : *plan) {
                    const bool heaven = step.beads == 5 || step.beads == -5 || step.beads >= 6 || step.beads <= -6;
                    const bool towardBeam = step.beads > 0;
                    const bool sameBeads = own.target == BeadTarget::upper
                                               ? heaven
                                               : !heaven && std::abs(step.beads) == static_cast<int>(own.target);
                    if (step.rod == 0 && sameBeads && towardBeam == own.towardBeam) found = true;
                }
                EXPECT_TRUE(found) << own.instructionEn;
            }
        }
    }
    EXPECT_EQ(examples, 24);
}

TEST(WorkedExampleTest, EachMovementStartsWhereTheLastLeftItsRod)
{
    // 99 + 1 carries through two rods; 100 - 1 borrows through two.
    struct Case {
        int start;
        std::vector<int> rows;
        const char *moves;
    };
    const Case cases[] = {
        {99, {1}, "u-9 t-9 h+1"},
        {100, {-1}, "h-1 t+9 u+9"},
        {7, {6, -6}, "u+1 u-5 t+1 | t-1 u+5 u-1"},  // +6 and -6 as mixed friends
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moves);
        DemonstrationStep example;
        example.startValue = c.start;
        example.rows = c.rows;
        const auto plan = planWorkedExample(example);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(written(*plan), c.moves);
        std::map<int, int> digits;
        for (int v = c.start, rod = 0; v > 0; v /= 10, ++rod) digits[rod] = v % 10;
        for (const FingerStep &step : *plan) {
            EXPECT_EQ(digits[step.rod], step.before);
            EXPECT_EQ(step.before + step.beads, step.after);
            digits[step.rod] = step.after;
        }
    }
    DemonstrationStep below;
    below.startValue = 3;
    below.rows = {-4};
    EXPECT_FALSE(planWorkedExample(below).has_value()) << "a total below zero cannot be worked";
}

}  // namespace
}  // namespace tessaro
