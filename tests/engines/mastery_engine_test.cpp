/*
 * Checks when a learner's skill records lead to a recovery plan and what the plan says. Each test
 * builds a UserProfile, from helper records or from JSON, and passes it to
 * MasteryEngine::checkAndGenerateRecoveryPlan, which returns an empty optional when no skill is
 * failing. The plan is judged by its titles and messages, so the English and Arabic wording here
 * must match the engine to the letter.
 */
#include "engines/mastery_engine.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// Average time and last practice are the same in every record, so cases differ only in rule and
// counts.
SkillMastery mastery(RuleType rule, int attempts, int correct)
{
    return SkillMastery{rule, attempts, correct, 2.0, LocalDateTime{2025, 3, 1, 10, 0, 0, 0}};
}

// Stores each record under its rule's name, so a second record for the same rule would replace the
// first.
UserProfile profileWith(std::initializer_list<SkillMastery> masteries)
{
    UserProfile p;
    for (const auto &m : masteries) p.skillMasteries.insertOrAssign(std::string(ruleTypeName(m.ruleType)), m);
    return p;
}

TEST(MasteryEngineTest, OnlyASkillWithEnoughAnswersBelowFortyPercentRaisesAPlan)
{
    struct Case {
        int attempts;
        int correct;
        bool plan;
    };
    // A plan needs at least 5 answers and less than 40 percent of them right. 0 of 4 is too few
    // answers to judge, 1 of 5 is 20 percent and raises a plan, and 2 of 5 is exactly 40 percent
    // and does not.
    const Case cases[] = {
        {0, 0, false},   {4, 0, false},   {5, 0, true},    {5, 1, true},     {5, 2, false},
        {10, 3, true},   {10, 4, false},  {100, 39, true}, {100, 40, false}, {30, 30, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.correct) + " of " + std::to_string(c.attempts));
        const UserProfile profile = profileWith({mastery(RuleType::bigFriendSub, c.attempts, c.correct)});
        EXPECT_EQ(MasteryEngine::checkAndGenerateRecoveryPlan(profile).has_value(), c.plan);
    }
    EXPECT_FALSE(MasteryEngine::checkAndGenerateRecoveryPlan(UserProfile{}).has_value());
}

TEST(MasteryEngineTest, PlanNamesTheSkillInBothLanguages)
{
    const auto plan =
        MasteryEngine::checkAndGenerateRecoveryPlan(profileWith({mastery(RuleType::smallFriendAdd, 5, 1)}));
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->titleEn, "Recovery Plan for: Small Friends (Add)");
    EXPECT_EQ(plan->titleAr, "خطة علاجية مخصصة لمهارة: الأصدقاء الصغار (الجمع)");
    EXPECT_EQ(plan->messageEn,
              "Repeated mistakes detected. We recommend 10 minutes of slow, focused finger technique before speed "
              "drills.");
    EXPECT_EQ(plan->messageAr,
              "لوحظ وجود أخطاء متكررة. نوصي بـ 10 دقائق تدريب بتركيز بطيء على حركة الأصابع قبل الانتقال للسرعة.");
}

TEST(MasteryEngineTest, EveryRuleHasItsLabelInBothLanguages)
{
    struct Case {
        RuleType rule;
        const char *en;
        const char *ar;
    };
    const Case cases[] = {
        {RuleType::foundation, "Abacus Foundation", "التأسيس والعداد"},
        {RuleType::directAddSub, "Direct Operations", "الجمع والطرح المباشر"},
        {RuleType::smallFriendAdd, "Small Friends (Add)", "الأصدقاء الصغار (الجمع)"},
        {RuleType::smallFriendSub, "Small Friends (Sub)", "الأصدقاء الصغار (الطرح)"},
        {RuleType::bigFriendAdd, "Big Friends (Add)", "الأصدقاء الكبار (الجمع)"},
        {RuleType::bigFriendSub, "Big Friends (Sub)", "الأصدقاء الكبار (الطرح)"},
        {RuleType::mixedFriendAdd, "Mixed Friends (Add)", "العائلة المركبة (الجمع)"},
        {RuleType::mixedFriendSub, "Mixed Friends (Sub)", "العائلة المركبة (الطرح)"},
        {RuleType::speedMultiDigit, "Multi-digit Speed", "السرعة والأرقام المتعددة"},
        {RuleType::mentalAnzan, "Mental Anzan", "الحساب الذهني (أنزان)"},
        {RuleType::grandMastery, "Grand Mastery", "مستوى البطولات"},
    };
    // Stops the build when a rule joins kAllRuleTypes without a row here. Only the counts are
    // compared, so the new row has to be for the new rule.
    static_assert(std::size(cases) == kAllRuleTypes.size());
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(ruleTypeName(c.rule)));
        // 0 of 5 is the smallest record that raises a plan, so each rule gets as far as its label.
        const auto plan = MasteryEngine::checkAndGenerateRecoveryPlan(profileWith({mastery(c.rule, 5, 0)}));
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->titleEn, std::string("Recovery Plan for: ") + c.en);
        EXPECT_EQ(plan->titleAr, std::string("خطة علاجية مخصصة لمهارة: ") + c.ar);
    }
}

// The first record has only 4 answers and the second is fully right, so both are passed over.
// mixedFriendSub, at 1 of 6, is then named although directAddSub, at 0 of 8, is worse: order
// decides, not the score. Parsing as ordered_json matters, because the plain json type sorts its
// keys and would put directAddSub first.
TEST(MasteryEngineTest, NamesTheFirstFailingSkillInTheOrderItWasRecorded)
{
    // Stored order, not rule order: mixedFriendSub was practised before directAddSub, and
    // the entry under "legacy" holds a bigFriendAdd record.
    const auto profile = UserProfile::fromJson(nlohmann::ordered_json::parse(R"({"skillMasteries":{
        "smallFriendSub": {"ruleType":"smallFriendSub","attemptsCount":4,"correctCount":0,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"},
        "foundation":     {"ruleType":"foundation","attemptsCount":9,"correctCount":9,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"},
        "mixedFriendSub": {"ruleType":"mixedFriendSub","attemptsCount":6,"correctCount":1,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"},
        "directAddSub":   {"ruleType":"directAddSub","attemptsCount":8,"correctCount":0,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"}
    }})"));
    const auto plan = MasteryEngine::checkAndGenerateRecoveryPlan(profile);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->titleEn, "Recovery Plan for: Mixed Friends (Sub)");

    // The plan names the rule inside the record, whatever key it is stored under.
    const auto legacy = UserProfile::fromJson(nlohmann::ordered_json::parse(R"({"skillMasteries":{
        "legacy": {"ruleType":"bigFriendAdd","attemptsCount":5,"correctCount":0,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"}
    }})"));
    const auto legacyPlan = MasteryEngine::checkAndGenerateRecoveryPlan(legacy);
    ASSERT_TRUE(legacyPlan.has_value());
    EXPECT_EQ(legacyPlan->titleAr, "خطة علاجية مخصصة لمهارة: الأصدقاء الكبار (الجمع)");

    // Once the first failing skill recovers, the next one is reported.
    UserProfile recovering = profile;
    // 3 of 6 is 50 percent, above the limit. The change is made on a copy, so profile keeps its
    // failing record.
    recovering.skillMasteries.find("mixedFriendSub")->correctCount = 3;
    const auto nextPlan = MasteryEngine::checkAndGenerateRecoveryPlan(recovering);
    ASSERT_TRUE(nextPlan.has_value());
    EXPECT_EQ(nextPlan->titleEn, "Recovery Plan for: Direct Operations");
}

}  // namespace
}  // namespace tessaro
