#include "engines/progress_report.h"

#include <algorithm>
#include <cmath>

#include "data/curriculum_data.h"
#include "engines/mastery_engine.h"

namespace tessaro {

MasteryTier masteryTierFor(double accuracyPercent)
{
    // The 1e-9 lifts a result that rounding left just under a whole number, so 84.9999999999
    // counts as 85.
    const double whole = std::floor(accuracyPercent + 1e-9);
    if (whole >= 95) return MasteryTier::mastered;
    if (whole >= 85) return MasteryTier::strong;
    if (whole >= 70) return MasteryTier::developing;
    if (whole >= 40) return MasteryTier::learning;
    return MasteryTier::needsPractice;
}

std::vector<SkillProgress> skillProgressWeakestFirst(const UserProfile &profile)
{
    std::vector<SkillProgress> rows;
    rows.reserve(kStoredRuleTypes.size());
    for (RuleType rule : kStoredRuleTypes) {
        SkillProgress row;
        row.rule = rule;
        rows.push_back(row);
    }

    for (const auto &[key, mastery] : profile.skillMasteries) {
        SkillProgress &row = rows[static_cast<std::size_t>(mastery.ruleType)];
        const double before = row.averageSeconds * row.attempts;
        row.attempts += std::max(mastery.attemptsCount, 0);
        row.correct += std::max(mastery.correctCount, 0);
        if (row.attempts > 0)
            row.averageSeconds = (before + mastery.averageDurationSeconds * std::max(mastery.attemptsCount, 0)) /
                                 row.attempts;
        if (!row.lastPracticed || *row.lastPracticed < mastery.lastPracticed) row.lastPracticed = mastery.lastPracticed;
    }
    for (SkillProgress &row : rows) {
        if (row.attempts <= 0) {
            row.lastPracticed.reset();
            continue;
        }
        row.accuracyPercent = std::clamp(100.0 * row.correct / row.attempts, 0.0, 100.0);
        if (row.attempts >= kAnswersForTier) row.tier = masteryTierFor(row.accuracyPercent);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const SkillProgress &a, const SkillProgress &b) {
        const bool aPractised = a.attempts > 0;
        const bool bPractised = b.attempts > 0;
        if (aPractised != bPractised) return aPractised;
        if (!aPractised) return false;
        if (a.accuracyPercent != b.accuracyPercent) return a.accuracyPercent < b.accuracyPercent;
        return a.attempts > b.attempts;
    });
    return rows;
}

std::vector<PracticeDay> recentPracticeDays(const UserProfile &profile, const LocalDateTime &today, int days)
{
    std::vector<PracticeDay> out;
    if (days <= 0) return out;
    out.reserve(static_cast<std::size_t>(days));
    const LocalDateTime noon{today.year, today.month, today.day, 12};
    // With days = 3 and today the 10th, this yields the 8th, 9th and 10th.
    for (int back = days - 1; back >= 0; --back) {
        // Noon keeps a day's arithmetic clear of daylight-saving shifts.
        const LocalDateTime d = LocalDateTime::fromTimePoint(noon.toTimePoint() - std::chrono::hours(24) * back);
        out.push_back({d.year, d.month, d.day, 0, 0});
    }
    const LocalDateTime first = out.front().date();
    for (const PracticeDay &stored : profile.practiceDays) {
        const int offset = first.calendarDaysUntil(stored.date());
        // Days outside the window are dropped; several entries for one day add up in its slot.
        if (offset < 0 || offset >= days) continue;
        PracticeDay &slot = out[static_cast<std::size_t>(offset)];
        slot.questions += stored.questions;
        slot.seconds += stored.seconds;
    }
    return out;
}

NextStep nextStepFor(const UserProfile &profile)
{
    NextStep step;
    const auto levels = CurriculumData::getAllLevels();
    // An unknown current level falls back to the first level.
    const LevelModel *level = levels.empty() ? nullptr : levels.front();
    for (const LevelModel *candidate : levels)
        if (candidate->levelNumber == profile.currentLevel) level = candidate;
    if (level) {
        const int last = static_cast<int>(level->lessons.size()) - 1;
        step.level = level->levelNumber;
        // A level without lessons has last = -1: the index becomes 0 and lesson stays null.
        step.lessonIndex = std::clamp(profile.currentLessonIndex, 0, std::max(last, 0));
        if (last >= 0) step.lesson = &level->lessons[static_cast<std::size_t>(step.lessonIndex)];
        step.kind = last >= 0 && step.lessonIndex == last ? NextStep::Kind::finalExam : NextStep::Kind::continueLesson;
    }
    // Runs last so that a failing skill overrides the kind, while level and lesson stay filled in.
    if (const std::optional<RuleType> failing = MasteryEngine::firstFailingSkill(profile)) {
        step.kind = NextStep::Kind::recoverSkill;
        step.rule = *failing;
    }
    return step;
}

}  // namespace tessaro
