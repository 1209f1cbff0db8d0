#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/models/exam_model.h"
#include "domain/models/local_date_time.h"
#include "domain/models/rule_type.h"

namespace tessaro {

enum class TeacherRole { parent, teacher, selfLearner };
enum class AbacusExperience { noExperience, beginner, intermediate, experienced };
enum class StudentAbacusFamiliarity { fromZero, knowsLittle, previousTraining };

[[nodiscard]] std::string_view teacherRoleName(TeacherRole value);
[[nodiscard]] std::optional<TeacherRole> parseTeacherRole(std::string_view name);
[[nodiscard]] std::string_view abacusExperienceName(AbacusExperience value);
[[nodiscard]] std::optional<AbacusExperience> parseAbacusExperience(std::string_view name);
[[nodiscard]] std::string_view studentAbacusFamiliarityName(StudentAbacusFamiliarity value);
[[nodiscard]] std::optional<StudentAbacusFamiliarity> parseStudentAbacusFamiliarity(std::string_view name);

// The curriculum's levels: passing the last one's final exam completes it.
inline constexpr int kCurriculumLevels = 10;

// The longest learner or guide name that can be typed, in characters.
inline constexpr int kMaxNameLength = 60;

// a + b, held at the limits of int instead of overflowing: stored counters may already
// stand at the top of their range.
[[nodiscard]] constexpr int saturatingAdd(int a, int b)
{
    if (b > 0 && a > std::numeric_limits<int>::max() - b) return std::numeric_limits<int>::max();
    if (b < 0 && a < std::numeric_limits<int>::min() - b) return std::numeric_limits<int>::min();
    return a + b;
}

// How one rule family has been practised.
struct SkillMastery {
    RuleType ruleType = RuleType::foundation;
    int attemptsCount = 0;
    int correctCount = 0;
    double averageDurationSeconds = 0;
    LocalDateTime lastPracticed = clock::now();

    bool operator==(const SkillMastery &) const = default;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // All five keys are required; a rule name that matches no RuleType fails.
    static SkillMastery fromJson(const nlohmann::ordered_json &json);
};

// A map that keeps its keys in insertion order (document order when decoded), so that
// "the first failing skill" is well defined.
class SkillMasteryMap {
public:
    using Entry = std::pair<std::string, SkillMastery>;

    [[nodiscard]] const SkillMastery *find(std::string_view key) const;
    [[nodiscard]] SkillMastery *find(std::string_view key);
    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Replaces the value under the key, or appends the key at the end.
    void insertOrAssign(std::string key, SkillMastery value);

    [[nodiscard]] std::size_t size() const { return _entries.size(); }
    [[nodiscard]] bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    [[nodiscard]] auto begin() const { return _entries.begin(); }
    [[nodiscard]] auto end() const { return _entries.end(); }

    bool operator==(const SkillMasteryMap &) const = default;

private:
    std::vector<Entry> _entries;
};

// What was practised on one calendar day: answered questions and the time spent on them.
struct PracticeDay {
    // The local calendar day, "2025-03-01" when stored.
    int year = 1970;
    int month = 1;
    int day = 1;
    int questions = 0;
    double seconds = 0;

    bool operator==(const PracticeDay &) const = default;

    [[nodiscard]] LocalDateTime date() const { return {year, month, day}; }
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // All three keys are required.
    static PracticeDay fromJson(const nlohmann::ordered_json &json);
};

// The one persisted learner record. Field names are the stored JSON keys, in order.
struct UserProfile {
    std::string studentName;
    int studentAge = 5;
    std::string teacherName;
    TeacherRole teacherRole = TeacherRole::parent;
    AbacusExperience teacherExperience = AbacusExperience::noExperience;
    StudentAbacusFamiliarity studentFamiliarity = StudentAbacusFamiliarity::fromZero;
    bool fullGuidedModeEnabled = true;
    bool hasCompletedOnboarding = false;
    int dailyTargetMinutes = 15;
    int weeklyTargetDays = 5;
    int assessmentScore = 0;
    int currentLevel = 1;
    int currentLessonIndex = 0;
    int totalStars = 0;
    int totalScore = 0;
    int streakDays = 0;
    LocalDateTime lastActiveDate = clock::now();
    SkillMasteryMap skillMasteries;
    std::vector<ExamResult> examHistory;
    std::vector<std::string> unlockedBadges;
    std::vector<std::string> recordedMistakes;
    // One entry per day with practice, oldest first, the last kMaxPracticeDays of them.
    // Stored after the other keys; a profile without it loads with an empty log.
    std::vector<PracticeDay> practiceDays;

    static constexpr std::size_t kMaxRecordedMistakes = 50;
    static constexpr std::size_t kMaxPracticeDays = 400;
    // An answer whose time the screen does not measure counts the time since the answer
    // before it on the same day, up to this many seconds.
    static constexpr double kMaxUnmeasuredAnswerSeconds = 60;

    bool operator==(const UserProfile &) const = default;

    [[nodiscard]] nlohmann::ordered_json toJson() const;
    // Missing or null keys take their defaults; the three enumerations fall back to their
    // defaults when they name no value. A wrong type anywhere else throws JsonDecodeError.
    static UserProfile fromJson(const nlohmann::ordered_json &json);

    // Records one practice answer in the rule's mastery and in the reward counters.
    // Does not save.
    void addPracticeResult(bool isCorrect, RuleType rule, double seconds);
    // Adds earned stars and points to the reward counters, which stop at their largest
    // value. Does not save.
    void addRewards(int stars, int points);
    // Keeps the text of a wrong answer; only the last 50 are kept. Does not save.
    void recordMistake(std::string text);

    // Records `questions` answered at `now` that took `seconds` (negative: not measured) in
    // the day's practice log, and counts the day for the streak: the first answer of a day
    // extends a streak that was active the day before, and after a missed day the streak
    // starts again at 1. Does not save.
    void recordPracticeDay(const LocalDateTime &now, int questions = 1, double seconds = -1);
    void recordPracticeDay() { recordPracticeDay(clock::now()); }
    // The streak as it stands on the day of `now`: 0 once a whole day has passed without
    // practice, since the next practice starts again at 1.
    [[nodiscard]] int currentStreak(const LocalDateTime &now) const;

    // The last level's final exam has been passed: the learner has graduated.
    [[nodiscard]] bool hasCompletedCurriculum() const;
    // The level the learner works on: the stored one, held within the curriculum (a
    // profile from before the curriculum's end was kept may say 11).
    [[nodiscard]] int workingLevel() const;
};

}  // namespace tessaro
