/*
 * Converts the learner's profile to and from stored JSON and applies practice, rewards and
 * mistakes to it in memory. Reading starts from a default profile and fills in the keys it finds:
 * a missing or null key keeps its default, an unknown enumeration name falls back, and other wrong
 * types throw JsonDecodeError. A practice answer flows from addPracticeResult() into the skill's
 * record, the rewards and then recordPracticeDay(), which keeps the day log and the streak. Both
 * the streak and the estimate for unmeasured time depend on lastActiveDate, so that date is
 * replaced last.
 */
#include "domain/models/user_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <array>

#include "domain/models/exam_config.h"
#include "domain/models/json_read.h"

namespace tessaro {

namespace {

using Json = nlohmann::ordered_json;

// The position in these name lists is the enumerator's value, in both directions. Reordering a
// list or inserting a name in the middle would change what stored profiles mean.
constexpr std::array<std::string_view, 3> kTeacherRoleNames = {"parent", "teacher", "selfLearner"};
constexpr std::array<std::string_view, 4> kExperienceNames = {"noExperience", "beginner", "intermediate",
                                                              "experienced"};
constexpr std::array<std::string_view, 3> kFamiliarityNames = {"fromZero", "knowsLittle", "previousTraining"};

// Gives the enumerator whose value is the index of the matching name. The match is exact and
// case-sensitive, so "Parent" does not find "parent".
template <typename E, std::size_t N>
std::optional<E> parseByName(const std::array<std::string_view, N> &names, std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

// The profile's enumerations read leniently: anything that is not a known name,
// whatever its JSON type, gives the default.
template <typename E, std::size_t N>
E lenientEnum(const Json &json, const char *key, const std::array<std::string_view, N> &names, E fallback)
{
    const auto it = json.find(key);
    // The type is checked before get_ref(), which throws on a value that is not a string.
    if (it == json.end() || !it->is_string()) return fallback;
    return parseByName<E>(names, it->get_ref<const std::string &>()).value_or(fallback);
}

// Treats an explicit null like a missing key, so the readers below leave the field at its default
// for both. The pointer refers into `json` and is valid while that object lives unchanged.
const Json *optionalValue(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) return nullptr;
    return &*it;
}

// The default is whatever `field` held before the call. A value of the wrong type or out of range
// throws before the assignment.
void readInt(const Json &json, const char *key, int &field)
{
    if (const Json *v = optionalValue(json, key)) field = json_read::integer<int>(*v, key);
}

void readBool(const Json &json, const char *key, bool &field)
{
    if (const Json *v = optionalValue(json, key)) field = json_read::boolean(*v, key);
}

void readText(const Json &json, const char *key, std::string &field)
{
    if (const Json *v = optionalValue(json, key)) field = json_read::text(*v, key);
}

// Appends to `field`, so the caller passes an empty list. One item that is not a text fails the
// whole list.
void readTextList(const Json &json, const char *key, std::vector<std::string> &field)
{
    const Json *v = optionalValue(json, key);
    if (!v) return;
    if (!v->is_array()) json_read::fail(key, "must be an array");
    field.reserve(v->size());
    for (const auto &item : *v) field.push_back(json_read::text(item, key));
}

}  // namespace

// at() throws std::out_of_range for a value beyond the name list, such as one cast from a bad
// integer, instead of reading past its end.
std::string_view teacherRoleName(TeacherRole value) { return kTeacherRoleNames.at(static_cast<std::size_t>(value)); }
std::optional<TeacherRole> parseTeacherRole(std::string_view name)
{
    return parseByName<TeacherRole>(kTeacherRoleNames, name);
}
std::string_view abacusExperienceName(AbacusExperience value)
{
    return kExperienceNames.at(static_cast<std::size_t>(value));
}
std::optional<AbacusExperience> parseAbacusExperience(std::string_view name)
{
    return parseByName<AbacusExperience>(kExperienceNames, name);
}
std::string_view studentAbacusFamiliarityName(StudentAbacusFamiliarity value)
{
    return kFamiliarityNames.at(static_cast<std::size_t>(value));
}
std::optional<StudentAbacusFamiliarity> parseStudentAbacusFamiliarity(std::string_view name)
{
    return parseByName<StudentAbacusFamiliarity>(kFamiliarityNames, name);
}

// --- SkillMastery ---

Json SkillMastery::toJson() const
{
    Json j;
    j["ruleType"] = ruleTypeName(ruleType);
    j["attemptsCount"] = attemptsCount;
    j["correctCount"] = correctCount;
    j["averageDurationSeconds"] = averageDurationSeconds;
    j["lastPracticed"] = lastPracticed.toIsoString();
    return j;
}

// Strict where the profile's own fields are lenient: a missing or null key throws, and so does an
// unknown rule name, because there is no sensible rule to fall back on.
SkillMastery SkillMastery::fromJson(const Json &json)
{
    using namespace json_read;
    requireObject(json, "skillMasteries{}");
    SkillMastery m;
    const auto rule = parseRuleType(text(required(json, "ruleType"), "ruleType"));
    if (!rule) fail("ruleType", "names no rule type");
    m.ruleType = *rule;
    m.attemptsCount = integer<int>(required(json, "attemptsCount"), "attemptsCount");
    m.correctCount = integer<int>(required(json, "correctCount"), "correctCount");
    m.averageDurationSeconds = real(required(json, "averageDurationSeconds"), "averageDurationSeconds");
    m.lastPracticed = date(required(json, "lastPracticed"), "lastPracticed");
    return m;
}

// --- PracticeDay ---

Json PracticeDay::toJson() const
{
    // Room for the ten characters of a date such as "2025-03-01" and the terminating zero;
    // snprintf cuts off anything longer.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    Json j;
    j["date"] = text;
    j["questions"] = questions;
    j["seconds"] = seconds;
    return j;
}

PracticeDay PracticeDay::fromJson(const Json &json)
{
    using namespace json_read;
    requireObject(json, "practiceDays[]");
    PracticeDay d;
    // Qualified because the variable being declared already hides the reader of the same name. The
    // stored text has no time of day, which the ISO parser accepts.
    const LocalDateTime date = json_read::date(required(json, "date"), "date");
    d.year = date.year;
    d.month = date.month;
    d.day = date.day;
    d.questions = integer<int>(required(json, "questions"), "questions");
    d.seconds = real(required(json, "seconds"), "seconds");
    return d;
}

// --- SkillMasteryMap ---

const SkillMastery *SkillMasteryMap::find(std::string_view key) const
{
    // A linear search in insertion order; the pointer it gives is invalidated when a later
    // insertion makes the entries reallocate.
    for (const auto &[k, v] : _entries)
        if (k == key) return &v;
    return nullptr;
}

SkillMastery *SkillMasteryMap::find(std::string_view key)
{
    for (auto &[k, v] : _entries)
        if (k == key) return &v;
    return nullptr;
}

// Replacing a value leaves the entry at its old position and a new key goes to the end, so the
// order written to JSON stays stable.
void SkillMasteryMap::insertOrAssign(std::string key, SkillMastery value)
{
    if (SkillMastery *existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

// --- UserProfile ---

Json UserProfile::toJson() const
{
    // The ordered JSON type writes keys in the order they are assigned here.
    Json j;
    j["studentName"] = studentName;
    j["studentAge"] = studentAge;
    j["teacherName"] = teacherName;
    j["teacherRole"] = teacherRoleName(teacherRole);
    j["teacherExperience"] = abacusExperienceName(teacherExperience);
    j["studentFamiliarity"] = studentAbacusFamiliarityName(studentFamiliarity);
    j["fullGuidedModeEnabled"] = fullGuidedModeEnabled;
    j["hasCompletedOnboarding"] = hasCompletedOnboarding;
    j["dailyTargetMinutes"] = dailyTargetMinutes;
    j["weeklyTargetDays"] = weeklyTargetDays;
    j["assessmentScore"] = assessmentScore;
    j["currentLevel"] = currentLevel;
    j["currentLessonIndex"] = currentLessonIndex;
    j["totalStars"] = totalStars;
    j["totalScore"] = totalScore;
    j["streakDays"] = streakDays;
    j["lastActiveDate"] = lastActiveDate.toIsoString();
    // Created as an object explicitly, so that an empty map is written as {} and not as null; the
    // arrays below do the same for [].
    auto masteries = Json::object();
    for (const auto &[key, mastery] : skillMasteries) masteries[key] = mastery.toJson();
    j["skillMasteries"] = std::move(masteries);
    auto exams = Json::array();
    for (const auto &exam : examHistory) exams.push_back(exam.toJson());
    j["examHistory"] = std::move(exams);
    j["unlockedBadges"] = unlockedBadges;
    j["recordedMistakes"] = recordedMistakes;
    auto days = Json::array();
    for (const auto &day : practiceDays) days.push_back(day.toJson());
    j["practiceDays"] = std::move(days);
    return j;
}

UserProfile UserProfile::fromJson(const Json &json)
{
    json_read::requireObject(json, "profile");
    UserProfile p;
    readText(json, "studentName", p.studentName);
    readInt(json, "studentAge", p.studentAge);
    readText(json, "teacherName", p.teacherName);
    p.teacherRole = lenientEnum(json, "teacherRole", kTeacherRoleNames, TeacherRole::parent);
    p.teacherExperience = lenientEnum(json, "teacherExperience", kExperienceNames, AbacusExperience::noExperience);
    p.studentFamiliarity =
        lenientEnum(json, "studentFamiliarity", kFamiliarityNames, StudentAbacusFamiliarity::fromZero);
    readBool(json, "fullGuidedModeEnabled", p.fullGuidedModeEnabled);
    readBool(json, "hasCompletedOnboarding", p.hasCompletedOnboarding);
    readInt(json, "dailyTargetMinutes", p.dailyTargetMinutes);
    readInt(json, "weeklyTargetDays", p.weeklyTargetDays);
    readInt(json, "assessmentScore", p.assessmentScore);
    readInt(json, "currentLevel", p.currentLevel);
    readInt(json, "currentLessonIndex", p.currentLessonIndex);
    readInt(json, "totalStars", p.totalStars);
    readInt(json, "totalScore", p.totalScore);
    readInt(json, "streakDays", p.streakDays);
    if (const Json *v = optionalValue(json, "lastActiveDate"))
        p.lastActiveDate = json_read::date(*v, "lastActiveDate");
    // One damaged entry here, or in the exam and practice lists below, throws out of fromJson(),
    // so no partly read profile is returned.
    if (const Json *v = optionalValue(json, "skillMasteries")) {
        if (!v->is_object()) json_read::fail("skillMasteries", "must be an object");
        for (const auto &[key, value] : v->items()) p.skillMasteries.insertOrAssign(key, SkillMastery::fromJson(value));
    }
    if (const Json *v = optionalValue(json, "examHistory")) {
        // Iterating a JSON object would yield its values without an error, so the type has to be
        // checked first.
        if (!v->is_array()) json_read::fail("examHistory", "must be an array");
        p.examHistory.reserve(v->size());
        for (const auto &exam : *v) p.examHistory.push_back(ExamResult::fromJson(exam));
    }
    readTextList(json, "unlockedBadges", p.unlockedBadges);
    readTextList(json, "recordedMistakes", p.recordedMistakes);
    if (const Json *v = optionalValue(json, "practiceDays")) {
        if (!v->is_array()) json_read::fail("practiceDays", "must be an array");
        p.practiceDays.reserve(v->size());
        for (const auto &day : *v) p.practiceDays.push_back(PracticeDay::fromJson(day));
    }
    return p;
}

// Works on a copy of the skill's record, or a fresh one on the first answer for the rule, and
// stores it back under the rule's name once it is complete.
void UserProfile::addPracticeResult(bool isCorrect, RuleType rule, double seconds)
{
    const std::string key(ruleTypeName(rule));
    SkillMastery mastery;
    if (const SkillMastery *existing = skillMasteries.find(key))
        mastery = *existing;
    else
        mastery.ruleType = rule;

    // The count before this answer, which the running average below needs as its weight.
    const int n = mastery.attemptsCount;
    mastery.attemptsCount = saturatingAdd(n, 1);
    if (isCorrect) {
        mastery.correctCount = saturatingAdd(mastery.correctCount, 1);
        addRewards(1, 10);
    }
    // With 4 earlier answers averaging 3 s and a new one of 8 s: (3 * 4 + 8) / 5 = 4 s. Adding 1
    // as a double avoids integer overflow at the largest count.
    mastery.averageDurationSeconds = (mastery.averageDurationSeconds * n + seconds) / (static_cast<double>(n) + 1);
    // Read once, so the skill's date and the practice day cannot fall on different sides of
    // midnight.
    const LocalDateTime now = clock::now();
    mastery.lastPracticed = now;
    skillMasteries.insertOrAssign(key, std::move(mastery));
    recordPracticeDay(now, 1, seconds);
}

void UserProfile::recordPracticeDay(const LocalDateTime &now, int questions, double seconds)
{
    // Taken before lastActiveDate is overwritten at the end; the time estimate and the streak both
    // use it.
    const int days = lastActiveDate.calendarDaysUntil(now);
    // A negative or non-finite time means it was not measured. NaN compares false with 0, hence
    // the separate isfinite() test.
    if (seconds < 0 || !std::isfinite(seconds)) {
        const double sincePrevious =
            static_cast<double>(now.millisecondsSinceEpoch() - lastActiveDate.millisecondsSinceEpoch()) / 1000.0;
        // Estimates the time from the last activity on the same day, capped because the learner
        // may have been away. The first answer of another day has no usable starting point and
        // counts 0 s.
        seconds = days == 0 && sincePrevious > 0 ? std::min(sincePrevious, kMaxUnmeasuredAnswerSeconds) : 0.0;
    }
    // A new entry is opened only when `now` is on a later date than the newest one, which keeps
    // the log in date order with one entry per day.
    if (practiceDays.empty() || practiceDays.back().date().calendarDaysUntil(now) > 0) {
        practiceDays.push_back({now.year, now.month, now.day, 0, 0});
        // Drops the oldest days from the front. The range is computed from the end, so an overlong
        // log read from the store shrinks to the limit in one step.
        if (practiceDays.size() > kMaxPracticeDays)
            practiceDays.erase(practiceDays.begin(),
                               practiceDays.end() - static_cast<std::ptrdiff_t>(kMaxPracticeDays));
    }
    // A clock set back lands on the newest day rather than reordering the log.
    PracticeDay &today = practiceDays.back();
    // Compares against the room left, since testing the sum itself could overflow. With 2147483640
    // counted and 10 more, only 7 fit, so the count stops at the maximum. A negative `questions`
    // adds nothing.
    today.questions = today.questions > std::numeric_limits<int>::max() - std::max(questions, 0)
                          ? std::numeric_limits<int>::max()
                          : today.questions + std::max(questions, 0);
    today.seconds += seconds;

    // Last active on Monday and practising on Wednesday gives 2 days, so the streak restarts at 1;
    // practising on Tuesday gives 1 day and extends it.
    if (streakDays <= 0 || days > 1)
        streakDays = 1;
    else if (days == 1)
        streakDays = saturatingAdd(streakDays, 1);
    // Same day: the day is already counted. A date before the last active one (the clock
    // was set back) keeps the streak and carries on from the new date.
    lastActiveDate = now;
}

// The stored streak is left alone until the next practice, so a lapsed one has to be detected on
// reading. Yesterday's still counts, as today can yet extend it; from two days on it reads 0.
int UserProfile::currentStreak(const LocalDateTime &now) const
{
    const int days = lastActiveDate.calendarDaysUntil(now);
    return days <= 1 ? std::max(streakDays, 0) : 0;
}

void UserProfile::addRewards(int stars, int points)
{
    totalStars = saturatingAdd(totalStars, stars);
    totalScore = saturatingAdd(totalScore, points);
}

void UserProfile::recordMistake(std::string text)
{
    recordedMistakes.push_back(std::move(text));
    // The newest mistakes are kept, including the one just added.
    if (recordedMistakes.size() > kMaxRecordedMistakes)
        recordedMistakes.erase(recordedMistakes.begin(),
                               recordedMistakes.end() - static_cast<std::ptrdiff_t>(kMaxRecordedMistakes));
}

bool UserProfile::hasCompletedCurriculum() const
{
    // The level alone is not enough: applyOfficialExamResult() stops raising it at the last level,
    // so a learner there has finished only if the history holds a pass of that level's final exam.
    if (currentLevel > kCurriculumLevels) return true;
    return std::any_of(examHistory.begin(), examHistory.end(), completesCurriculum);
}

// Brings a stored level outside the curriculum back into range: 0 gives 1, and one past the end
// gives the last level. currentLevel itself is unchanged.
int UserProfile::workingLevel() const { return std::clamp(currentLevel, 1, kCurriculumLevels); }

}  // namespace tessaro
