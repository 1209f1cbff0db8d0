/*
 * Builds the fixed conditions for a picture and the window it is taken from. The language has to
 * be chosen first, because demoSession reads it and showEntry takes the layout direction from it.
 * resetDeterminism then pins the clock and the voices, demoSession supplies the learner, and
 * showEntry builds, shows and settles the screen. The session must outlive the window, since
 * screens are made from the session in the context.
 */
#include "gallery_support.h"

#include <QApplication>

#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "domain/models/local_date_time.h"
#include "platform/speech_engine.h"
#include "presentation/frame/navigation_stack.h"

namespace tessaro::gallery {

UserProfile demoProfile()
{
    UserProfile p;
    p.studentName = "Lina";
    p.studentAge = 7;
    p.teacherName = "Mona";
    p.teacherRole = TeacherRole::parent;
    p.hasCompletedOnboarding = true;
    p.currentLevel = 3;
    p.currentLessonIndex = 2;
    p.totalStars = 128;
    p.totalScore = 1340;
    p.streakDays = 6;
    p.dailyTargetMinutes = 20;
    // The afternoon before the day resetDeterminism sets, so the learner was last active yesterday
    // by the gallery's clock.
    const LocalDateTime when{2026, 12, 14, 17, 30, 0, 0};
    p.lastActiveDate = when;
    // The tuples must all have the same type for the list to compile, so the seconds need a
    // decimal point. The counts give clearly different accuracies: 36 of 40 is 90%, 19 of 25 is
    // 76% and 4 of 12 is about 33%.
    for (const auto &[rule, attempts, correct, seconds] :
         {std::tuple{RuleType::directAddSub, 40, 36, 4.2}, std::tuple{RuleType::smallFriendAdd, 25, 19, 6.1},
          std::tuple{RuleType::smallFriendSub, 12, 4, 8.4}}) {
        SkillMastery m;
        m.ruleType = rule;
        m.attemptsCount = attempts;
        m.correctCount = correct;
        m.averageDurationSeconds = seconds;
        m.lastPracticed = when;
        p.skillMasteries.insertOrAssign(std::string(ruleTypeName(rule)), m);
    }
    p.recordedMistakes = {"7 + 4 = 12 (expected 11)", "9 - 3 = 5 (expected 6)"};
    return p;
}

std::unique_ptr<LearnerSession> demoSession()
{
    // Read before the session exists and handed to it afterwards, so the language chosen for this
    // picture holds whatever the new session starts with.
    const QString language = AppLocale::currentLocale();
    auto session = std::make_unique<LearnerSession>();
    session->setLanguage(language);
    session->update([](UserProfile &profile) { profile = demoProfile(); });
    return session;
}

namespace {

// A voice in each language, whatever this computer has installed: the pictures show the
// read-aloud controls the same way everywhere, and nothing is ever spoken.
class GalleryVoices : public SpeechEngine {
public:
    VoiceList voices(const QString &language) override
    {
        const QString name = language == QStringLiteral("ar") ? QStringLiteral("Arabic") : QStringLiteral("English");
        return {SpeechStatus::ready, {{name, name}}};
    }
    void say(const QString &, const QString &, const QString &, double) override {}
    void stop() override {}
};

}  // namespace

void resetDeterminism()
{
    clock::setNowForTesting([] { return LocalDateTime{2026, 12, 15, 9, 0, 0, 0}; });
    // Static, so repeated calls install the same engine instead of making one for each picture.
    static const std::shared_ptr<SpeechEngine> voices = std::make_shared<GalleryVoices>();
    SpeechService::setEngine(voices);
}

void settle()
{
    // Handling one event can queue others, hence several rounds. Timers that are not yet due are
    // not waited for.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

QWidget *showEntry(const Entry &entry, Context &context, QSize size)
{
    auto *window = new QWidget;
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->setLayoutDirection(AppLocale::layoutDirection());
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *stack = new NavigationStack(window);
    layout->addWidget(stack);
    // The blank home goes in first, so the entry's screen is never the bottom of the stack.
    stack->push(new PlainScreen);

    QWidget *made = entry.make(context);
    if (auto *screen = qobject_cast<ScreenWidget *>(made))
        stack->push(screen);
    else
        stack->push(new PlainScreen(made));

    window->resize(size);
    window->show();
    settle();
    if (entry.afterShow) {
        // The step gets the widget that make returned, not the window or the plain page around it,
        // so a step may cast it to its own screen type.
        entry.afterShow(made);
        settle();
    }
    return window;
}

}  // namespace tessaro::gallery
