#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QPointer>

#include "domain/models/abacus_state.h"
#include "domain/models/question_model.h"
#include "domain/models/rule_type.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class SorobanWidget;
class TitleBar;

// The four drill sets of super training, in the order their chips show them.
enum class SuperCategory { speedBurst, largeNumbers, mentalAnzanStorm, enduranceRun };

// One drill set's fixed, demanding generator settings; they do not follow the learner's level.
struct SuperCategorySpec {
    SuperCategory category;
    const char *chipEn;
    const char *chipAr;
    int drills;
    int level;
    RuleType rule;
    int customDigits;
    int customRows;
    int customTimeTarget;
};

inline constexpr std::array<SuperCategorySpec, 4> kSuperCategories{{
    {SuperCategory::speedBurst, "⚡ Speed Burst", "⚡ سباق السرعة المتفجرة", 15, 7, RuleType::speedMultiDigit, 2, 4,
     3},
    {SuperCategory::largeNumbers, "🔢 Large Numbers (3D)", "🔢 الأرقام الضخمة (3 خانات)", 10, 9, RuleType::grandMastery,
     3, 5, 5},
    {SuperCategory::mentalAnzanStorm, "🌪️ Anzan Storm", "🌪️ عاصفة الأنزان الذهني", 15, 8, RuleType::mentalAnzan, 2,
     5, 2},
    {SuperCategory::enduranceRun, "🏆 Endurance Run", "🏆 ماراثون قوة التحمل", 25, 10, RuleType::grandMastery, 3, 6,
     3},
}};

// Intensive drills on a 9-rod soroban, with no clock. The learner picks a category (the
// chip of the one already chosen deals a fresh set), sets each drill's answer and checks
// it; a correct drill is worth two stars and 25 points to the shared profile, which is
// saved after every check. After the last drill of a category a dialog closes the screen.
// Accuracy counts every drill judged since the screen opened, across categories.
class SuperTrainingScreen : public ScreenWidget {
    Q_OBJECT
public:
    // Makes a category's drills from the generator arguments of its table row.
    using QuestionSource = std::function<std::vector<QuestionModel>(
        int count, int level, RuleType rule, std::optional<int> customDigits, std::optional<int> customRows,
        std::optional<int> customTimeTarget)>;

    explicit SuperTrainingScreen(LearnerSession &session, QWidget *parent = nullptr);
    // The same with scripted drills, for tests and the gallery.
    SuperTrainingScreen(LearnerSession &session, QuestionSource questionSource, QWidget *parent = nullptr);

    void rebuild() override;

    [[nodiscard]] SuperCategory category() const { return _category; }

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildCategoryChips();
    [[nodiscard]] QWidget *_buildCategoryChip(SuperCategory category, const QString &label);
    [[nodiscard]] QWidget *_buildDrillCard(const QuestionModel &drill);
    [[nodiscard]] QWidget *_buildAccuracyBadge();
    [[nodiscard]] QWidget *_buildAbacusCard();

    void _loadQuestionsForCategory(SuperCategory category);
    void _checkAnswer();
    void _nextQuestion();
    void _showSuperComplete();
    // The completion dialog's words, which follow the score.
    [[nodiscard]] QString _closingText() const;
    void _resetAbacus();
    void _updateValueLine();

    LearnerSession &_session;
    const UserProfile &_profile;
    QuestionSource _questionSource;

    SuperCategory _category = SuperCategory::speedBurst;
    std::vector<QuestionModel> _questions;
    int _currentIndex = 0;
    // Since the screen opened, over every category.
    int _attemptedCount = 0;
    int _correctCount = 0;
    bool _isAnswered = false;
    // The feedback line's text key rather than its words, so a language change re-words it.
    QString _feedbackKey;
    bool _isComplete = false;

    // The soroban moves this state in place, so it is declared before the widget.
    AbacusState _abacusState;
    SorobanWidget *const _soroban;

    PageScaffold _page;
    QPointer<QLabel> _valueLabel;
};

}  // namespace tessaro
