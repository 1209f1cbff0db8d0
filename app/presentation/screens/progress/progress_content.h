#pragma once

#include <functional>

#include <QColor>
#include <QString>

#include "domain/models/local_date_time.h"
#include "domain/models/rule_type.h"
#include "engines/progress_report.h"

class QWidget;

namespace tessaro {

struct ExamResult;
struct UserProfile;

// The sections of the adult's progress page, built from the profile. The page on screen
// and its printed copy are made by the same code; the printed copy has no buttons.
struct ProgressContentOptions {
    // "Now" for the last 30 days and the streak.
    LocalDateTime today;
    // A button per skill starts a practice of that rule; none when empty (print).
    std::function<void(RuleType)> onPracticeSkill;
    // A button per listed exam opens its question review; none when empty (print).
    std::function<void(int examIndex)> onReviewExam;
    // How many of the newest exams the table lists.
    int examRows = 10;
};

// The cards of the page, top to bottom, each a direct child of the returned column
// widget: the summary with the next step, skills, exams, the last 30 days, minutes.
[[nodiscard]] QWidget *buildProgressContent(const UserProfile &profile, const ProgressContentOptions &options);

// The colour and the two names of a mastery tier, as the teacher's handbook shows them.
[[nodiscard]] QColor masteryTierColor(MasteryTier tier);
[[nodiscard]] QString masteryTierName(MasteryTier tier);

// The skill's name in the current language.
[[nodiscard]] QString skillName(RuleType rule);
// The exam's name in the current language.
[[nodiscard]] QString examTypeTitle(ExamType type);
// The plain next-step line in the current language.
[[nodiscard]] QString nextStepText(const NextStep &step);
// "2025-03-01", the date form of every table on the page.
[[nodiscard]] QString shortDate(const LocalDateTime &date);

}  // namespace tessaro
