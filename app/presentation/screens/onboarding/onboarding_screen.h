#pragma once

#include <functional>

#include <QString>

#include "domain/models/abacus_state.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

class SorobanWidget;
class TitleBar;

// What the first-run journey has collected when its last button is pressed.
struct OnboardingAnswers {
    QString teacherName;  // as typed; trimmed on writing
    QString studentName;  // as typed; trimmed on writing
    TeacherRole role = TeacherRole::parent;
    AbacusExperience experience = AbacusExperience::noExperience;
    int age = 5;
    StudentAbacusFamiliarity familiarity = StudentAbacusFamiliarity::fromZero;
};

// The daily target stored on finishing: 25 minutes over 8 years, 20 over 5, else 15.
[[nodiscard]] int onboardingDailyTargetMinutes(int age);
// The daily time the plan step shows: 15 minutes at age 5, 20 otherwise. It differs from
// the stored target from age 9 on, as the journey has always done.
[[nodiscard]] int onboardingPlanMinutes(int age);
// Writes the answers into the profile exactly as the finish does (the writer row "First-run
// setup, on finish" of the profile's table) and touches no other field. Saves nothing.
void applyOnboardingAnswers(UserProfile &profile, const OnboardingAnswers &answers);

// The first-run journey in nine steps. The dashboard shows it in place of its own content
// (not pushed) while the profile has not completed it, so its title bar has no back
// arrow. Nothing reaches the profile before the last step's button: then the answers are
// written, the profile is saved, the level-up sound plays and `onFinished` is called.
//
// Like every screen, rebuild() makes the content again from the screen's state and the
// current language; the two name fields and the meet-the-abacus soroban are made once and
// moved into each new content, so typed text, the step, the choices and the beads survive
// a language switch.
class OnboardingScreen : public ScreenWidget {
    Q_OBJECT
public:
    static constexpr int kTotalSteps = 9;

    OnboardingScreen(LearnerSession &session, std::function<void()> onFinished, QWidget *parent = nullptr);

    void rebuild() override;

    [[nodiscard]] int currentStep() const { return _currentStep; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A new step starts with the keyboard on its first field, or on Continue when it has none.
    void _focusStep();
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildHeader();
    [[nodiscard]] QWidget *_buildStepContent();
    [[nodiscard]] QWidget *_buildWelcomeStep();
    [[nodiscard]] QWidget *_buildTeacherStep();
    [[nodiscard]] QWidget *_buildStudentStep();
    [[nodiscard]] QWidget *_buildAgeStep();
    [[nodiscard]] QWidget *_buildFamiliarityStep();
    [[nodiscard]] QWidget *_buildPlanStep();
    [[nodiscard]] QWidget *_buildPreparationStep();
    [[nodiscard]] QWidget *_buildMeetAbacusStep();
    [[nodiscard]] QWidget *_buildLaunchStep();
    [[nodiscard]] QWidget *_buildBottomBar();

    void _toggleLanguage();
    void _onContinue();
    void _onBack();
    void _onRoleSelected(TeacherRole role);
    void _onExperienceSelected(AbacusExperience experience);
    void _onAgeSelected(int age);
    void _onFamiliaritySelected(StudentAbacusFamiliarity familiarity);
    void _finishOnboarding();

    LearnerSession &_session;
    const UserProfile &_profile;
    std::function<void()> _onFinished;
    int _currentStep = 1;

    QLineEdit *const _teacherNameController;
    QLineEdit *const _studentNameController;
    TeacherRole _selectedRole;
    AbacusExperience _selectedExperience;
    int _selectedAge;
    StudentAbacusFamiliarity _selectedFamiliarity;
    AbacusState _meetAbacus{5, 4};
    // Made once: a tap changes the beads in place and never recreates it.
    SorobanWidget *const _meetSoroban;

    PageScaffold _page;
    // The step the current content shows; a new step starts scrolled to the top.
    int _builtStep = 0;
};

}  // namespace tessaro
