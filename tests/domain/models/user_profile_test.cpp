/*
 * Checks that a profile survives being written as JSON and read again, and that practice answers
 * update masteries, rewards, streak, daily log and mistake list. The tests run on a fixture that
 * replaces the clock, so a test moves time by assigning the fixture's stored time before it calls
 * the profile. The JSON half starts from one fully filled profile, often changes a single place in
 * its document, and decodes the result. The progress half applies answers to small profiles and
 * compares the counters and dates. Table-driven tests name their current row through SCOPED_TRACE,
 * so a failure points at its case.
 */
#include "domain/models/user_profile.h"

#include <cstdlib>
#include <limits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <time.h>
#endif

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "domain/models/json_read.h"

namespace tessaro {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The last three digits of the microseconds are not zero, so a path that cut a time to
// milliseconds would turn 120456 into 120000 and compare unequal.
const LocalDateTime kNow{2025, 3, 1, 14, 5, 9, 120456};

// Freezes "now", so that defaults taken from the clock compare equal.
class FixedClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda reads _now at each call instead of copying it, so a test can move the clock
        // by assigning _now. It holds a pointer to the fixture and must not outlive it.
        clock::setNowForTesting([this] { return _now; });
    }
    // GoogleTest destroys the fixture after its test. Replacing the lambda with an empty function
    // here keeps a later clock read from going through a dangling pointer.
    void TearDown() override { clock::setNowForTesting({}); }

    // GoogleTest builds a new fixture object for each test, so a time set in one test does not
    // carry over to the next.
    LocalDateTime _now = kNow;
};

// An ordered_json iterates in insertion order, so the result shows the order in which keys were
// written. With the plain json type the keys would come out sorted and the order checks would
// prove nothing.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (const auto &[key, value] : object.items()) keys.push_back(key);
    return keys;
}

// Reads the order from the profile's own container, without going through toJson, so a wrong order
// can be pinned on decoding or updating and not on writing.
std::vector<std::string> masteryKeys(const UserProfile &profile)
{
    std::vector<std::string> keys;
    for (const auto &[key, mastery] : profile.skillMasteries) keys.push_back(key);
    return keys;
}

// Correctness is derived from the two answers, so a record built here cannot contradict itself.
// The duration is the same for each record.
AttemptRecord attempt(std::string id, std::int64_t user, std::int64_t expected, ErrorCategory category,
                      LocalDateTime at)
{
    return AttemptRecord{std::move(id), user, expected, user == expected, 15250, category, at};
}

// Every field differs from its default, dates carry microseconds, one mastery sits under a
// key that is not its rule's name, and the texts are not ASCII.
UserProfile fullProfile()
{
    UserProfile p;
    p.studentName = "ليلى";
    p.studentAge = 7;
    // The inner quotes have to be escaped in JSON text, which makes the name a test of escaping as
    // well.
    p.teacherName = "Mariam O'Neil \"Teacher\"";
    p.teacherRole = TeacherRole::selfLearner;
    p.teacherExperience = AbacusExperience::experienced;
    p.studentFamiliarity = StudentAbacusFamiliarity::previousTraining;
    p.fullGuidedModeEnabled = false;
    p.hasCompletedOnboarding = true;
    p.dailyTargetMinutes = 25;
    p.weeklyTargetDays = 6;
    p.assessmentScore = 100;
    p.currentLevel = 4;
    p.currentLessonIndex = 3;
    p.totalStars = -2;  // whatever was stored comes back
    p.totalScore = 2147483647;
    p.streakDays = 12;
    // A leap day in its last microsecond: a date check that ignored leap years, or any rounding up
    // of the fraction, would change it.
    p.lastActiveDate = {2024, 2, 29, 23, 59, 59, 999999};
    // This key matches its rule's name. The mean 0.1 has no exact binary form, so it compares
    // equal after a reload only if the text carries enough digits to give back the same double;
    // 2.0 / 3.0 below tests the same.
    p.skillMasteries.insertOrAssign(
        "smallFriendSub", SkillMastery{RuleType::smallFriendSub, 9, 3, 0.1, {2025, 1, 2, 3, 4, 5, 1}});
    p.skillMasteries.insertOrAssign(
        "legacyKey", SkillMastery{RuleType::bigFriendAdd, 5, 5, 2.0 / 3.0, {2025, 1, 2, 3, 4, 6, 0}});
    ExamResult exam;
    exam.examId = "exam_1740837909120";
    exam.type = ExamType::championshipSimulationExam;
    exam.levelNumber = 3;
    exam.isOfficialAttempt = true;
    exam.totalQuestions = 2;
    exam.correctCount = 1;
    exam.totalDurationSeconds = 31;
    exam.accuracyPercentage = 50.0;
    exam.averageSecondsPerQuestion = 15.5;
    exam.passed = true;
    // The second answer pair holds both ends of the 64-bit range, which would lose digits if they
    // passed through a double. The minimum is written as a subtraction because 9223372036854775808
    // does not fit a signed 64-bit literal before the minus sign is applied.
    exam.details = {
        attempt("q_bigFriendAdd_3_0_1740837909120456", 15, 15, ErrorCategory::none, {2025, 3, 1, 14, 5, 9, 7}),
        attempt("q_bigFriendAdd_3_1_1740837909120457", -9223372036854775807 - 1, 9223372036854775807,
                ErrorCategory::borrowOmitted, {2025, 3, 1, 14, 5, 30, 500000}),
    };
    exam.completedAt = {2025, 3, 1, 14, 6, 0, 123};
    // The patch tables address this exam as /examHistory/0 and its attempts as details/0 and
    // details/1, so changing the order or number of entries here breaks their pointers.
    p.examHistory = {exam};
    p.unlockedBadges = {"first_lesson", "نجمة"};
    // The empty text must survive as an entry of its own and not be dropped from the list.
    p.recordedMistakes = {"3 + 4 = 7 (9)", ""};
    p.practiceDays = {{2024, 2, 28, 40, 612.5}, {2024, 2, 29, 3, 0}};
    return p;
}

// Builds a new document on every call, so a test may change its copy without affecting the next
// case.
Json fullProfileJson() { return fullProfile().toJson(); }

// --- JSON form -------------------------------------------------------------------------

using ProfileJsonTest = FixedClockTest;

// The loop over the default profile's keys is what keeps this test honest: a new field that nobody
// sets in fullProfile would equal its default, and losing it on the way would go unnoticed.
TEST_F(ProfileJsonTest, SavedTextLoadsBackToEveryField)
{
    const UserProfile original = fullProfile();
    const Json defaults = UserProfile{}.toJson();
    const Json saved = original.toJson();
    // Guards the round trip below against a field that was left at its default.
    for (const auto &[key, value] : defaults.items()) EXPECT_NE(saved.at(key), value) << key;

    // Going through dump and parse brings escaping, UTF-8 and number formatting into the test.
    // Handing the Json object over directly would skip them.
    const UserProfile loaded = UserProfile::fromJson(Json::parse(saved.dump()));

    EXPECT_EQ(loaded, original);
    // The microseconds are also compared directly, so their loss shows even if the equality
    // operator were to overlook them.
    EXPECT_EQ(loaded.lastActiveDate.microsecond, 999999);
    EXPECT_EQ(loaded.examHistory.at(0).details.at(0).timestamp.microsecond, 7);
}

// The fraction has three digits when the microseconds are a whole number of milliseconds and six
// otherwise: 120000 gives .120, 120456 gives .120456, and 7 gives .000007 with its leading zeros
// kept.
TEST_F(ProfileJsonTest, DatesAreLocalIsoTextWithMicrosecondsOnlyWhenPresent)
{
    UserProfile p;
    p.lastActiveDate = {2025, 3, 1, 14, 5, 9, 120000};
    EXPECT_EQ(p.toJson().at("lastActiveDate"), "2025-03-01T14:05:09.120");
    p.lastActiveDate = {2025, 3, 1, 14, 5, 9, 120456};
    EXPECT_EQ(p.toJson().at("lastActiveDate"), "2025-03-01T14:05:09.120456");
    p.lastActiveDate = {2025, 3, 1, 14, 5, 9, 7};
    EXPECT_EQ(p.toJson().at("lastActiveDate"), "2025-03-01T14:05:09.000007");
}

#ifndef _WIN32
// Puts the process in a fixed local zone for one test.
class ScopedLocalZone {
public:
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // may no longer be valid once the environment changes. tzset then makes the C library take up
    // the new zone. This affects the whole process, not just the calling thread.
    explicit ScopedLocalZone(const char *zone)
    {
        if (const char *old = std::getenv("TZ")) _old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restores the zone even when the test leaves early through a failed assertion. A variable
    // that was not set before has to be removed, since an empty TZ does not mean the same as a
    // missing one.
    ~ScopedLocalZone()
    {
        if (_old)
            ::setenv("TZ", _old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the zone a second time, possibly while the original is still meant to
    // be in force.
    ScopedLocalZone(const ScopedLocalZone &) = delete;
    ScopedLocalZone &operator=(const ScopedLocalZone &) = delete;

private:
    // Has no value when TZ was not set, which the destructor tells apart from a TZ that was set to
    // an empty text.
    std::optional<std::string> _old;
};

TEST_F(ProfileJsonTest, DatesWithAZoneLoadAsTheLocalTimeOfTheirInstant)
{
    // POSIX zone strings count the offset westwards, so the minus sign here puts the zone east of
    // UTC.
    const ScopedLocalZone zone("IST-05:30");  // local time is UTC + 5:30
    struct Case {
        const char *stored;
        const char *local;
    };
    // Each stored time is first brought to UTC and then to local time. 16:05:09 at +02:00 is
    // 14:05:09 UTC and 19:35:09 here; 23:30 at -01 is 00:30 UTC on the next day and 06:00 here. In
    // the last row the UTC instant falls before year 1 although the local result does not, so the
    // range must not be judged on the UTC value.
    const Case cases[] = {
        {"2025-03-01T14:05:09.120Z", "2025-03-01T19:35:09.120"},
        {"2025-03-01T14:05:09.120456z", "2025-03-01T19:35:09.120456"},
        {"2025-03-01T16:05:09.120+02:00", "2025-03-01T19:35:09.120"},
        {"2025-03-01T09:35:09-0430", "2025-03-01T19:35:09.000"},
        {"2025-03-01 23:30:00.000-01", "2025-03-02T06:00:00.000"},
        {"0001-01-01T00:00:00+05:30", "0001-01-01T00:00:00.000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        Json stored = Json::object();
        stored["lastActiveDate"] = c.stored;
        const UserProfile loaded = UserProfile::fromJson(stored);
        EXPECT_EQ(loaded.toJson().at("lastActiveDate"), c.local);
        // Saved again, it loads back unchanged.
        EXPECT_EQ(UserProfile::fromJson(loaded.toJson()), loaded);
    }
}
#endif

// At the top level a missing key and a null key both mean the default. Entries inside masteries
// and exams are stricter: BrokenValuesFailNamingTheirKey expects missing or null members there to
// fail.
TEST_F(ProfileJsonTest, EmptyOrNullKeysDecodeToTheDefaultProfile)
{
    const UserProfile defaults;
    EXPECT_EQ(UserProfile::fromJson(Json::object()), defaults);

    const Json defaultJson = defaults.toJson();
    // Takes its keys from what a default profile writes, so a newly added field is covered without
    // changing this test.
    Json allNull = Json::object();
    for (const auto &[key, value] : defaultJson.items()) allNull[key] = nullptr;
    EXPECT_EQ(UserProfile::fromJson(allNull), defaults);

    // The decoding time, not some fixed date, stands in for a missing lastActiveDate.
    _now = {2031, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(UserProfile::fromJson(Json::object()).lastActiveDate, _now);
}

TEST_F(ProfileJsonTest, KeysAreWrittenInDeclarationOrder)
{
    // The full profile is needed because a default one may have no mastery, exam or attempt whose
    // keys could be listed.
    const Json profile = fullProfileJson();
    struct Case {
        const char *what;
        Json object;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"profile", profile,
         {"studentName", "studentAge", "teacherName", "teacherRole", "teacherExperience", "studentFamiliarity",
          "fullGuidedModeEnabled", "hasCompletedOnboarding", "dailyTargetMinutes", "weeklyTargetDays",
          "assessmentScore", "currentLevel", "currentLessonIndex", "totalStars", "totalScore", "streakDays",
          "lastActiveDate", "skillMasteries", "examHistory", "unlockedBadges", "recordedMistakes",
          "practiceDays"}},
        {"skill mastery", profile.at("skillMasteries").at("legacyKey"),
         {"ruleType", "attemptsCount", "correctCount", "averageDurationSeconds", "lastPracticed"}},
        {"exam result", profile.at("examHistory").at(0),
         {"examId", "type", "levelNumber", "isOfficialAttempt", "totalQuestions", "correctCount",
          "totalDurationSeconds", "accuracyPercentage", "averageSecondsPerQuestion", "passed", "details",
          "completedAt"}},
        {"attempt record", profile.at("examHistory").at(0).at("details").at(1),
         {"questionId", "userAnswer", "expectedAnswer", "isCorrect", "durationMs", "errorCategory", "timestamp"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The match covers length as well as order, so an extra key fails just like a missing or
        // misplaced one.
        EXPECT_THAT(keysOf(c.object), ElementsAreArray(c.keys));
    }
    // Enumerations are written by the name of their value.
    EXPECT_EQ(profile.at("teacherRole"), "selfLearner");
    // The entry sits under legacyKey, so this also shows that the rule name comes from the mastery
    // itself and not from the key it is stored under.
    EXPECT_EQ(profile.at("skillMasteries").at("legacyKey").at("ruleType"), "bigFriendAdd");
    EXPECT_EQ(profile.at("examHistory").at(0).at("type"), "championshipSimulationExam");
    EXPECT_EQ(profile.at("examHistory").at(0).at("details").at(1).at("errorCategory"), "borrowOmitted");
}

// Names must match exactly: "Teacher" with a capital and " fromZero" with a leading space both
// give the default. Values of the wrong JSON type do the same, whereas a wrong type in a text,
// number or flag field of the profile is an error.
TEST_F(ProfileJsonTest, ProfileEnumerationsFallBackToTheirDefaults)
{
    struct Case {
        const char *json;
        TeacherRole role;
        AbacusExperience experience;
        StudentAbacusFamiliarity familiarity;
    };
    // The first row uses values that differ from the defaults, so a decoder that ignored these
    // keys altogether would not pass.
    const Case cases[] = {
        {R"({"teacherRole":"teacher","teacherExperience":"beginner","studentFamiliarity":"knowsLittle"})",
         TeacherRole::teacher, AbacusExperience::beginner, StudentAbacusFamiliarity::knowsLittle},
        {R"({"teacherRole":"principal","teacherExperience":"expert","studentFamiliarity":"genius"})",
         TeacherRole::parent, AbacusExperience::noExperience, StudentAbacusFamiliarity::fromZero},
        {R"({"teacherRole":"Teacher","teacherExperience":"","studentFamiliarity":" fromZero"})",
         TeacherRole::parent, AbacusExperience::noExperience, StudentAbacusFamiliarity::fromZero},
        {R"({"teacherRole":2,"teacherExperience":["beginner"],"studentFamiliarity":{"a":1}})",
         TeacherRole::parent, AbacusExperience::noExperience, StudentAbacusFamiliarity::fromZero},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const UserProfile p = UserProfile::fromJson(Json::parse(c.json));
        EXPECT_EQ(p.teacherRole, c.role);
        EXPECT_EQ(p.teacherExperience, c.experience);
        EXPECT_EQ(p.studentFamiliarity, c.familiarity);
    }
}

// A change to the full profile's JSON at one place (a JSON pointer): a new value, or the
// key removed when `value` is empty.
struct Patch {
    const char *what;
    const char *pointer;
    // Holds JSON text, so a string value carries its own quotes. The text "null" stores a JSON
    // null, while std::nullopt takes the key out, and several tables depend on that difference.
    std::optional<const char *> value;
};

// For /examHistory/0/passed the parent pointer is /examHistory/0 and the last part is "passed",
// which is erased by name. Removal therefore works for members of objects, not for elements of
// arrays. Setting a value creates a last key that does not exist yet, as the /favouriteColour case
// needs.
Json patched(const Patch &patch)
{
    Json json = fullProfileJson();
    const Json::json_pointer pointer(patch.pointer);
    if (patch.value)
        json[pointer] = Json::parse(*patch.value);
    else
        json[pointer.parent_pointer()].erase(pointer.back());
    return json;
}

TEST_F(ProfileJsonTest, ErrorCategoryThatNamesNoValueReadsAsCalculationGeneral)
{
    struct Case {
        Patch patch;
        ErrorCategory expected;
    };
    // In the full profile this attempt is stored with the category none, so a result of
    // calculationGeneral can only come from the fallback.
    const char *const kCategory = "/examHistory/0/details/0/errorCategory";
    const Case cases[] = {
        {{"missing", kCategory, std::nullopt}, ErrorCategory::calculationGeneral},
        {{"unknown name", kCategory, R"("typo")"}, ErrorCategory::calculationGeneral},
        {{"null", kCategory, "null"}, ErrorCategory::calculationGeneral},
        {{"number", kCategory, "1"}, ErrorCategory::calculationGeneral},
        {{"known name", kCategory, R"("placeValueConfusion")"}, ErrorCategory::placeValueConfusion},
        {{"none is kept", kCategory, R"("none")"}, ErrorCategory::none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patch.what);
        const UserProfile p = UserProfile::fromJson(patched(c.patch));
        EXPECT_EQ(p.examHistory.at(0).details.at(0).errorCategory, c.expected);
    }
}

// Each row breaks one place in an otherwise good document, so the error must come from that place.
// Decoding has to stop with a JsonDecodeError; an exception of another type is not caught here and
// fails the test.
TEST_F(ProfileJsonTest, BrokenValuesFailNamingTheirKey)
{
    struct Case {
        Patch patch;
        // The name expected in the message. For a bad list element it is the list's own key: a
        // number among the badges reports unlockedBadges, and an attempt that is no object reports
        // details.
        const char *key;
    };
    // Integer fields refuse 7.0 and 1e3 although their values are whole. 4294967296 is 2^32, which
    // would become 0 if it were merely narrowed to 32 bits, so the range has to be checked first.
    // The two zoned dates at the ends of the calendar use offsets of 23:59, which put the instant
    // outside years 0 to 9999 in whatever real zone the test machine runs.
    const Case cases[] = {
        {{"age as text", "/studentAge", R"("7")"}, "studentAge"},
        {{"age as a real", "/studentAge", "7.0"}, "studentAge"},
        {{"score in exponent form", "/totalScore", "1e3"}, "totalScore"},
        {{"level above int range", "/currentLevel", "2147483648"}, "currentLevel"},
        {{"stars below int range", "/totalStars", "-2147483649"}, "totalStars"},
        {{"flag as text", "/fullGuidedModeEnabled", R"("true")"}, "fullGuidedModeEnabled"},
        {{"flag as number", "/hasCompletedOnboarding", "1"}, "hasCompletedOnboarding"},
        {{"name as number", "/studentName", "5"}, "studentName"},
        {{"date as number", "/lastActiveDate", "20250301"}, "lastActiveDate"},
        {{"date not ISO", "/lastActiveDate", R"("yesterday")"}, "lastActiveDate"},
        {{"date that does not exist", "/lastActiveDate", R"("2025-02-29T10:00:00.000")"}, "lastActiveDate"},
        {{"zone hour of one digit", "/lastActiveDate", R"("2025-03-01T14:05:09.120+2:00")"}, "lastActiveDate"},
        {{"zone hour out of range", "/lastActiveDate", R"("2025-03-01T14:05:09.120+24:00")"}, "lastActiveDate"},
        {{"zone minutes missing", "/lastActiveDate", R"("2025-03-01T14:05:09.120+01:")"}, "lastActiveDate"},
        {{"text after the zone", "/lastActiveDate", R"("2025-03-01T14:05:09.120Zjunk")"}, "lastActiveDate"},
        {{"zone without a time", "/lastActiveDate", R"("2025-03-01Z")"}, "lastActiveDate"},
        {{"zoned instant before year 0", "/lastActiveDate", R"("0000-01-01T00:00:00.000+23:59")"},
         "lastActiveDate"},
        {{"zoned instant after year 9999", "/lastActiveDate", R"("9999-12-31T23:59:59.000-23:59")"},
         "lastActiveDate"},
        {{"badge as number", "/unlockedBadges/1", "1"}, "unlockedBadges"},
        {{"mistakes not a list", "/recordedMistakes", R"("oops")"}, "recordedMistakes"},
        {{"masteries as a list", "/skillMasteries", "[]"}, "skillMasteries"},
        {{"mastery of unknown rule", "/skillMasteries/legacyKey/ruleType", R"("abacusMagic")"}, "ruleType"},
        {{"mastery without date", "/skillMasteries/legacyKey/lastPracticed", std::nullopt}, "lastPracticed"},
        {{"mastery with null counter", "/skillMasteries/smallFriendSub/correctCount", "null"}, "correctCount"},
        {{"mastery counter as a real", "/skillMasteries/legacyKey/attemptsCount", "2.5"}, "attemptsCount"},
        {{"mastery mean as text", "/skillMasteries/legacyKey/averageDurationSeconds", R"("3")"},
         "averageDurationSeconds"},
        {{"history not a list", "/examHistory", "{}"}, "examHistory"},
        {{"exam of unknown type", "/examHistory/0/type", R"("finalBoss")"}, "type"},
        {{"exam level as a real", "/examHistory/0/levelNumber", "2.0"}, "levelNumber"},
        {{"exam count above int range", "/examHistory/0/totalQuestions", "4294967296"}, "totalQuestions"},
        {{"exam without passed", "/examHistory/0/passed", std::nullopt}, "passed"},
        {{"exam accuracy as text", "/examHistory/0/accuracyPercentage", R"("50")"}, "accuracyPercentage"},
        {{"exam without details", "/examHistory/0/details", std::nullopt}, "details"},
        {{"exam without date", "/examHistory/0/completedAt", std::nullopt}, "completedAt"},
        {{"attempt without id", "/examHistory/0/details/1/questionId", std::nullopt}, "questionId"},
        {{"attempt answer as a real", "/examHistory/0/details/1/userAnswer", "1.5"}, "userAnswer"},
        {{"attempt answer above int64", "/examHistory/0/details/1/expectedAnswer", "9223372036854775808"},
         "expectedAnswer"},
        {{"attempt without timestamp", "/examHistory/0/details/0/timestamp", std::nullopt}, "timestamp"},
        {{"attempt not an object", "/examHistory/0/details/0", "[]"}, "details"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patch.what);
        // Patching stays outside the try block, so a wrong pointer or malformed patch text is not
        // mistaken for a decoding error.
        const Json json = patched(c.patch);
        try {
            (void)UserProfile::fromJson(json);
            // Reached only when decoding returned normally. The failure is recorded without ending
            // the test, so the remaining rows still run.
            ADD_FAILURE() << "decoded without error";
        } catch (const JsonDecodeError &e) {
            EXPECT_THAT(e.what(), HasSubstr(c.key));
        }
    }
}

// The counterpart of the broken values: the outermost numbers that still fit must be accepted
// unchanged. Whole numbers are also fine for real fields, so 3 reads as 3.0, although 7.0 is
// refused for an integer field.
TEST_F(ProfileJsonTest, NumbersAtTheEdgesOfTheirFieldsDecode)
{
    struct Case {
        Patch patch;
        // The rows look at fields of different types and depths, so each one brings its own check
        // instead of an expected value.
        std::function<void(const UserProfile &)> check;
    };
    const Case cases[] = {
        {{"int max", "/totalScore", "2147483647"}, [](const UserProfile &p) { EXPECT_EQ(p.totalScore, 2147483647); }},
        {{"int min", "/totalStars", "-2147483648"},
         [](const UserProfile &p) { EXPECT_EQ(p.totalStars, -2147483647 - 1); }},
        {{"integer mean is a real", "/skillMasteries/legacyKey/averageDurationSeconds", "3"},
         [](const UserProfile &p) { EXPECT_EQ(p.skillMasteries.find("legacyKey")->averageDurationSeconds, 3.0); }},
        {{"integer accuracy is a real", "/examHistory/0/accuracyPercentage", "100"},
         [](const UserProfile &p) { EXPECT_EQ(p.examHistory.at(0).accuracyPercentage, 100.0); }},
        {{"int64 max answer", "/examHistory/0/details/0/userAnswer", "9223372036854775807"},
         [](const UserProfile &p) { EXPECT_EQ(p.examHistory.at(0).details.at(0).userAnswer, INT64_MAX); }},
        {{"unknown keys are ignored", "/favouriteColour", R"("teal")"},
         [](const UserProfile &p) { EXPECT_EQ(p, fullProfile()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.patch.what);
        c.check(UserProfile::fromJson(patched(c.patch)));
    }
}

TEST_F(ProfileJsonTest, MasteriesKeepDocumentOrderAndTheirKeys)
{
    // The keys are not in alphabetical order, so a sorting container would be noticed, and "old
    // name" differs from its rule, so keys rebuilt from the rule would be noticed too.
    const Json stored = Json::parse(R"({"skillMasteries":{
        "bigFriendSub":  {"ruleType":"bigFriendSub","attemptsCount":1,"correctCount":0,"averageDurationSeconds":1,"lastPracticed":"2025-01-01T00:00:00.000"},
        "foundation":    {"ruleType":"foundation","attemptsCount":2,"correctCount":2,"averageDurationSeconds":2,"lastPracticed":"2025-01-02T00:00:00.000"},
        "old name":      {"ruleType":"smallFriendAdd","attemptsCount":3,"correctCount":1,"averageDurationSeconds":3,"lastPracticed":"2025-01-03T00:00:00.000"},
        "directAddSub":  {"ruleType":"directAddSub","attemptsCount":4,"correctCount":4,"averageDurationSeconds":4,"lastPracticed":"2025-01-04T00:00:00.000"}
    }})");

    const UserProfile p = UserProfile::fromJson(stored);

    EXPECT_THAT(masteryKeys(p), ElementsAre("bigFriendSub", "foundation", "old name", "directAddSub"));
    EXPECT_EQ(p.skillMasteries.find("old name")->ruleType, RuleType::smallFriendAdd);
    // The stored means are written as integers such as 1. The library compares numbers by value
    // across integer and real types, so a mean saved as 1.0 still matches.
    EXPECT_EQ(p.toJson().at("skillMasteries"), stored.at("skillMasteries"));
    EXPECT_THAT(keysOf(p.toJson().at("skillMasteries")),
                ElementsAre("bigFriendSub", "foundation", "old name", "directAddSub"));
}

// --- Progress updates ------------------------------------------------------------------

using ProgressTest = FixedClockTest;

struct Answer {
    bool correct;
    double seconds;
};

// Every answer raises the attempt count and enters the mean, but only a right one adds a star and
// ten points. For 1.5, 2.5 and 5.0 seconds with the middle answer wrong, the mean is 9.0 / 3 =
// 3.0, with 2 stars and 20 points added.
TEST_F(ProgressTest, AnswersUpdateTheRuleMasteryAndTheRewards)
{
    struct Case {
        const char *what;
        std::vector<Answer> answers;
        int attempts;
        int correct;
        double mean;
        int addedStars;
    };
    const Case cases[] = {
        {"first right answer", {{true, 4.5}}, 1, 1, 4.5, 1},
        {"first wrong answer", {{false, 6.25}}, 1, 0, 6.25, 0},
        {"2 s then 4 s", {{true, 2.0}, {true, 4.0}}, 2, 2, 3.0, 2},
        {"wrong answers count in the mean", {{true, 1.5}, {false, 2.5}, {true, 5.0}}, 3, 2, 3.0, 2},
        {"zero seconds", {{false, 0.0}, {false, 0.0}}, 2, 0, 0.0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UserProfile p;
        // Starting above zero shows that rewards are added to the earlier totals and do not
        // replace them.
        p.totalStars = 7;
        p.totalScore = 70;
        for (const auto &a : c.answers) p.addPracticeResult(a.correct, RuleType::smallFriendAdd, a.seconds);

        const SkillMastery *m = p.skillMasteries.find("smallFriendAdd");
        // A fatal check, because the lines after it dereference the pointer.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(p.skillMasteries.size(), 1u);
        EXPECT_EQ(m->ruleType, RuleType::smallFriendAdd);
        EXPECT_EQ(m->attemptsCount, c.attempts);
        EXPECT_EQ(m->correctCount, c.correct);
        EXPECT_DOUBLE_EQ(m->averageDurationSeconds, c.mean);
        EXPECT_EQ(p.totalStars, 7 + c.addedStars);
        EXPECT_EQ(p.totalScore, 70 + 10 * c.addedStars);
    }
}

// The stored mean must be weighted by its four attempts: (2.5 * 4 + 5.0) / 5 = 3.0. Averaging only
// the old mean with the new time would give 3.75.
TEST_F(ProgressTest, MeanContinuesFromAStoredMastery)
{
    UserProfile p = UserProfile::fromJson(Json::parse(R"({"skillMasteries":{"bigFriendAdd":
        {"ruleType":"bigFriendAdd","attemptsCount":4,"correctCount":1,"averageDurationSeconds":2.5,
         "lastPracticed":"2020-01-01T00:00:00.000"}}})"));

    p.addPracticeResult(true, RuleType::bigFriendAdd, 5.0);

    const SkillMastery *m = p.skillMasteries.find("bigFriendAdd");
    EXPECT_EQ(m->attemptsCount, 5);
    EXPECT_EQ(m->correctCount, 2);
    EXPECT_DOUBLE_EQ(m->averageDurationSeconds, 3.0);
    EXPECT_EQ(m->lastPracticed, kNow);
}

// The third answer returns to the first rule, which must be updated in place: the order stays
// directAddSub, foundation. The foundation entry keeps the time of its own answer although the
// clock has moved on since.
TEST_F(ProgressTest, NewRulesAreAppendedAndEachAnswerStampsItsOwnRule)
{
    UserProfile p;
    p.addPracticeResult(true, RuleType::directAddSub, 1.0);
    _now = {2025, 3, 2, 8, 0, 0, 1};
    p.addPracticeResult(false, RuleType::foundation, 1.0);
    _now = {2025, 3, 3, 8, 0, 0, 2};
    p.addPracticeResult(true, RuleType::directAddSub, 1.0);

    EXPECT_THAT(masteryKeys(p), ElementsAre("directAddSub", "foundation"));
    EXPECT_EQ(p.skillMasteries.find("directAddSub")->lastPracticed, _now);
    EXPECT_EQ(p.skillMasteries.find("directAddSub")->attemptsCount, 2);
    EXPECT_EQ(p.skillMasteries.find("foundation")->lastPracticed, (LocalDateTime{2025, 3, 2, 8, 0, 0, 1}));
    EXPECT_EQ(p.skillMasteries.find("foundation")->ruleType, RuleType::foundation);
}

// Adding past the top of an int is undefined behaviour in C++, so the counters have to stop at the
// limit. With the score at kMax - 3, ten more points give kMax, while the star count goes from 7
// to 8 as usual.
TEST_F(ProgressTest, CountersAtTheTopOfTheirRangeStayThereInsteadOfWrapping)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char *what;
        int stars, score, attempts, correct;
        int expectedStars, expectedScore, expectedAttempts, expectedCorrect;
    };
    const Case cases[] = {
        {"every counter at the top", kMax, kMax, kMax, kMax, kMax, kMax, kMax, kMax},
        {"points one step below the top", 7, kMax - 3, 10, 4, 8, kMax, 11, 5},
        {"ordinary values", 7, 70, 10, 4, 8, 80, 11, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        UserProfile p;
        p.totalStars = c.stars;
        p.totalScore = c.score;
        p.skillMasteries.insertOrAssign("directAddSub", SkillMastery{RuleType::directAddSub, c.attempts, c.correct, 2.0, kNow});
        p.addPracticeResult(true, RuleType::directAddSub, 2.0);
        const SkillMastery *m = p.skillMasteries.find("directAddSub");
        EXPECT_EQ(p.totalStars, c.expectedStars);
        EXPECT_EQ(p.totalScore, c.expectedScore);
        EXPECT_EQ(m->attemptsCount, c.expectedAttempts);
        EXPECT_EQ(m->correctCount, c.expectedCorrect);
        // The mean must stay 2.0 even when the attempt count is already at its maximum, so the
        // calculation cannot rely on an int holding one attempt more.
        EXPECT_DOUBLE_EQ(m->averageDurationSeconds, 2.0);
    }
    // The same limit holds downwards: the sum would lie four below the minimum, so the minimum is
    // returned.
    EXPECT_EQ(saturatingAdd(std::numeric_limits<int>::min() + 1, -5), std::numeric_limits<int>::min());
}

TEST_F(ProgressTest, FlashSumsAreKeptUnderTheirOwnRuleName)
{
    // A profile written before the trainer existed loads as it did, and gains the new
    // rule as one more entry of the same kind.
    UserProfile p = UserProfile::fromJson(Json::parse(R"({"skillMasteries":{"mentalAnzan":
        {"ruleType":"mentalAnzan","attemptsCount":2,"correctCount":2,"averageDurationSeconds":3.0,
         "lastPracticed":"2025-02-01T10:00:00.000"}}})"));
    // The mentalAnzan entry is already there, so this shows that the new rule gets an entry of its
    // own and is not merged into the existing one.
    p.addPracticeResult(true, RuleType::flashAnzan, 6.5);

    const Json saved = p.toJson();
    EXPECT_THAT(keysOf(saved["skillMasteries"]), ElementsAre("mentalAnzan", "flashAnzan"));
    EXPECT_EQ(saved["skillMasteries"]["flashAnzan"]["ruleType"], "flashAnzan");
    EXPECT_EQ(UserProfile::fromJson(saved), p);
    // Saving and loading need the two directions of the name mapping to agree, so both are checked
    // on their own as well.
    EXPECT_EQ(parseRuleType("flashAnzan"), RuleType::flashAnzan);
    EXPECT_EQ(ruleTypeName(RuleType::flashAnzan), "flashAnzan");
}

// --- Daily streak ----------------------------------------------------------------------

TEST_F(ProgressTest, PracticeDaysBuildTheStreakAndAMissedDayStartsItAgain)
{
    struct Case {
        const char *what;
        int storedStreak;
        LocalDateTime lastActive;
        LocalDateTime answerAt;
        int streakAfter;
    };
    // Days are compared by calendar date, not by elapsed hours: 23:59 to 00:01 takes two minutes
    // but counts as the next day. A new profile already carries a date of today, so a streak of 0
    // on the same day has to become 1. When the clock was set back the streak is kept, and the
    // last active date still follows the clock.
    const Case cases[] = {
        {"first practice of a new profile", 0, {2025, 3, 1, 9, 0, 0, 0}, {2025, 3, 1, 18, 0, 0, 0}, 1},
        {"again on the same day", 3, {2025, 3, 1, 7, 0, 0, 0}, {2025, 3, 1, 23, 59, 59, 0}, 3},
        {"the next day, late then early", 3, {2025, 3, 1, 23, 59, 0, 0}, {2025, 3, 2, 0, 1, 0, 0}, 4},
        {"across a month end", 9, {2025, 2, 28, 12, 0, 0, 0}, {2025, 3, 1, 12, 0, 0, 0}, 10},
        {"across a year end", 2, {2024, 12, 31, 20, 0, 0, 0}, {2025, 1, 1, 8, 0, 0, 0}, 3},
        {"one day missed", 7, {2025, 3, 1, 12, 0, 0, 0}, {2025, 3, 3, 12, 0, 0, 0}, 1},
        {"a month away", 30, {2025, 1, 10, 12, 0, 0, 0}, {2025, 3, 1, 12, 0, 0, 0}, 1},
        {"clock set back a day", 5, {2025, 3, 2, 12, 0, 0, 0}, {2025, 3, 1, 12, 0, 0, 0}, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UserProfile p;
        p.streakDays = c.storedStreak;
        p.lastActiveDate = c.lastActive;
        _now = c.answerAt;
        // The answer is wrong on purpose: practising at all counts towards the streak, not being
        // right.
        p.addPracticeResult(false, RuleType::directAddSub, 2.0);
        EXPECT_EQ(p.streakDays, c.streakAfter);
        EXPECT_EQ(p.lastActiveDate, c.answerAt);
    }
}

TEST_F(ProgressTest, AWeekOfDailyPracticeThenAGap)
{
    UserProfile p = UserProfile::fromJson(Json::object());
    // Two answers a day show that only the first one lengthens the streak. The profile is created
    // on 1 March as well, so day 1 also covers the step from 0 to 1.
    for (int day = 1; day <= 7; ++day) {
        _now = {2025, 3, day, 17, 30, 0, 0};
        p.addPracticeResult(true, RuleType::foundation, 3.0);
        p.addPracticeResult(true, RuleType::foundation, 3.0);
        EXPECT_EQ(p.currentStreak(_now), day);
    }
    // The flame holds through the following day and goes out after it.
    EXPECT_EQ(p.currentStreak({2025, 3, 8, 20, 0, 0, 0}), 7);
    EXPECT_EQ(p.currentStreak({2025, 3, 9, 0, 0, 1, 0}), 0);
    // Asking for the current streak only reports 0 after a gap. The stored number stays at 7 until
    // the next practice starts it again.
    EXPECT_EQ(p.streakDays, 7);

    p.recordPracticeDay({2025, 3, 10, 9, 0, 0, 0}, 30, 600);
    EXPECT_EQ(p.streakDays, 1);
    // Seven days plus 10 March make eight entries, since days without practice leave no entry in
    // the log.
    ASSERT_EQ(p.practiceDays.size(), 8u);
    // The two answers of 3.0 seconds are gathered into one entry for the day, with 2 questions and
    // 6.0 seconds.
    EXPECT_EQ(p.practiceDays.front(), (PracticeDay{2025, 3, 1, 2, 6.0}));
    EXPECT_EQ(p.practiceDays.back(), (PracticeDay{2025, 3, 10, 30, 600.0}));
    // Stored under the same keys and types as before.
    const Json saved = p.toJson();
    EXPECT_TRUE(saved["streakDays"].is_number_integer());
    EXPECT_EQ(saved["lastActiveDate"], "2025-03-10T09:00:00.000");
    // Comparing the dumped text pins the exact form: a date without a time, an integer count, and
    // seconds written as a real even when they are whole.
    EXPECT_EQ(saved["practiceDays"].back().dump(), R"({"date":"2025-03-10","questions":30,"seconds":600.0})");
    EXPECT_EQ(UserProfile::fromJson(saved), p);
}

// Without a measured time, the gap since lastActiveDate is used, limited to 0 to 60 seconds and
// only within one day: an hour's pause counts as 60, and 15 seconds across midnight count as 0.
// The gap has to be taken before recordPracticeDay moves lastActiveDate to the new time.
TEST_F(ProgressTest, UnmeasuredAnswersCountTheTimeSinceTheAnswerBefore)
{
    struct Case {
        const char *what;
        LocalDateTime previous;
        LocalDateTime now;
        double seconds;
    };
    const Case cases[] = {
        {"twelve seconds later", {2025, 3, 1, 10, 0, 0, 0}, {2025, 3, 1, 10, 0, 12, 0}, 12.0},
        {"after a long pause, a minute at most", {2025, 3, 1, 9, 0, 0, 0}, {2025, 3, 1, 10, 0, 0, 0}, 60.0},
        {"the first answer of a day", {2025, 2, 28, 23, 59, 50, 0}, {2025, 3, 1, 0, 0, 5, 0}, 0.0},
        {"clock set back", {2025, 3, 1, 10, 0, 30, 0}, {2025, 3, 1, 10, 0, 0, 0}, 0.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        UserProfile p;
        p.lastActiveDate = c.previous;
        p.recordPracticeDay(c.now);
        ASSERT_FALSE(p.practiceDays.empty());
        EXPECT_DOUBLE_EQ(p.practiceDays.back().seconds, c.seconds);
        EXPECT_EQ(p.practiceDays.back().questions, 1);
    }
}

TEST_F(ProgressTest, ThePracticeLogKeepsTheNewestDays)
{
    UserProfile p;
    // Noon leaves room on both sides, so a shift of an hour for daylight saving while adding 24
    // hours cannot skip or repeat a date.
    LocalDateTime day{2024, 1, 1, 12, 0, 0, 0};
    for (std::size_t i = 0; i < UserProfile::kMaxPracticeDays + 5; ++i) {
        p.recordPracticeDay(day, 1, 1.0);
        day = LocalDateTime::fromTimePoint(day.toTimePoint() + std::chrono::hours(24));
    }
    ASSERT_EQ(p.practiceDays.size(), UserProfile::kMaxPracticeDays);
    // Five days more than the limit were recorded, so 1 to 5 January have dropped out and the log
    // begins on 6 January.
    EXPECT_EQ(p.practiceDays.front().date(), (LocalDateTime{2024, 1, 6}));
    // The streak is counted separately from the log, so it can grow beyond the number of days
    // kept.
    EXPECT_EQ(p.streakDays, static_cast<int>(UserProfile::kMaxPracticeDays) + 5);
}

// Both ends are included, so numberedTexts(2, 51) gives fifty texts.
std::vector<std::string> numberedTexts(int from, int to)
{
    std::vector<std::string> texts;
    for (int i = from; i <= to; ++i) texts.push_back("mistake " + std::to_string(i));
    return texts;
}

TEST_F(ProgressTest, OnlyTheLastFiftyMistakesAreKeptInOrder)
{
    UserProfile p;
    // Exactly fifty texts must fit without losing one; the next call is the first to push out the
    // oldest.
    for (const auto &text : numberedTexts(1, 50)) p.recordMistake(text);
    EXPECT_EQ(p.recordedMistakes, numberedTexts(1, 50));

    p.recordMistake("mistake 51");
    EXPECT_EQ(p.recordedMistakes, numberedTexts(2, 51));

    // A stored list that is somehow longer is brought back to the newest fifty.
    Json stored = Json::object();
    // Sixty stored texts and one new one make 61, so keeping fifty means that 1 to 11 go. Dropping
    // just one old text per call would leave the list too long.
    stored["recordedMistakes"] = numberedTexts(1, 60);
    UserProfile loaded = UserProfile::fromJson(stored);
    loaded.recordMistake("mistake 61");
    EXPECT_EQ(loaded.recordedMistakes, numberedTexts(12, 61));
}

}  // namespace
}  // namespace tessaro
