#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

#include "domain/models/exam_model.h"
#include "domain/models/local_date_time.h"
#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

namespace tessaro {

class LearnerSession;

struct UserProfile;

// The adult's progress page: the learner's skills by mastery tier with a way into
// practice of each, the official exams over time with their per-question review, the
// last 30 days of practice and minutes against the daily target, the streak and the
// next step. It reads the profile and changes nothing; a practice it starts does.
// "Print / save as PDF" writes the same page as an A4 document into the worksheets folder.
class ProgressScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit ProgressScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

    // The page as an A4 PDF set in the given font, in the current language.
    [[nodiscard]] static QByteArray renderPdf(const UserProfile &profile, const LocalDateTime &today,
                                              const QString &fontPath);
    // "TESSARO_Progress_" + milliseconds + ".pdf"
    [[nodiscard]] static QString pdfFileName(std::int64_t milliseconds);

    // Saves the PDF and opens it; a failure is reported in a message bar.
    void printToPdf();

private:
    void _practiceSkill(RuleType rule);
    void _reviewExam(int index);

    LearnerSession &_session;
    const UserProfile &_profile;
    PageScaffold _page;
};

// One exam result, question by question, every question of the exam included: the
// answer given (or that none was, when the time ran out first), the right answer and the
// diagnosed kind of error. Given the exam's questions, as the runner has them, each row
// also shows its problem and an unanswered one its right answer; a stored result keeps
// only the answers given, so its review lists the questions left unanswered by number.
class ExamReviewScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit ExamReviewScreen(ExamResult result, std::vector<QuestionModel> questions = {},
                              QWidget *parent = nullptr);

    void rebuild() override;

private:
    [[nodiscard]] QWidget *_buildSummaryCard() const;
    [[nodiscard]] QWidget *_buildQuestionsCard() const;

    ExamResult _result;
    std::vector<QuestionModel> _questions;
    PageScaffold _page;
};

// The diagnosed kind of a wrong answer in the current language.
[[nodiscard]] QString errorCategoryText(ErrorCategory category);

}  // namespace tessaro
