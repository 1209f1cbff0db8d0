#pragma once

#include <array>
#include <cstdint>
#include <random>

#include <QPointer>
#include <QString>

#include "domain/models/abacus_state.h"
#include "engines/pattern_puzzle.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QScrollArea;
class QTimer;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

struct UserProfile;
class SorobanWidget;
class TitleBar;

// The six groups of mini-games, in the order of their chips.
enum class ActivityCategory { numberGames, abacusGames, mentalMath, memoryDrills, speedSprint, logicPatterns };

// The two kinds of puzzle behind every title: forming a number on a small soroban, or
// picking the missing term of a number pattern.
enum class ActivityArena { build, pattern };

// One entry of the catalogue. `id` names the game's card ("game_card_<id>").
struct ActivityGame {
    ActivityCategory category;
    const char *id;
    const char *titleEn;
    const char *titleAr;
    const char *descEn;
    const char *descAr;
    const char *icon;
    ActivityArena arena;
};

inline constexpr std::array<ActivityGame, 19> kActivityGames{{
    {ActivityCategory::numberGames, "number_recognition", "Number Recognition", "التعرف على الأرقام",
     "Rapid number matching", "مطابقة الأرقام السريعة", "1", ActivityArena::pattern},
    {ActivityCategory::numberGames, "missing_number", "Missing Number", "الرقم المفقود",
     "Find the missing digit in sequence", "اكتشف الرقم الناقص في السلسلة", "?", ActivityArena::pattern},
    {ActivityCategory::numberGames, "number_ordering", "Number Ordering", "ترتيب الأرقام",
     "Ascending and descending speed sort", "ترتيب تصاعدي وتنازلي سريع", "⇅", ActivityArena::pattern},
    {ActivityCategory::numberGames, "number_memory", "Number Memory", "ذاكرة الأرقام", "Recall flashed digits",
     "تذكر الأرقام المعروضة", "👁", ActivityArena::pattern},
    {ActivityCategory::abacusGames, "build_the_number", "Build the Number", "تكوين الرقم بالعداد",
     "Move beads to form target number", "حرّك الخرزات لتشكيل الرقم المطلوب", "🔧", ActivityArena::build},
    {ActivityCategory::abacusGames, "fix_the_abacus", "Fix the Abacus", "إصلاح العداد",
     "Spot and correct misaligned bead", "صحح الخرزة الخاطئة فورًا", "🛠", ActivityArena::build},
    {ActivityCategory::abacusGames, "abacus_flash", "Abacus Flash", "فلاش العداد", "Read abacus snapshot in 0.5s",
     "اقرأ قيمة العداد في نصف ثانية", "⚡", ActivityArena::build},
    {ActivityCategory::abacusGames, "speed_beads", "Speed Beads", "خرزات السرعة", "Sprint 20 bead movements",
     "حرّك 20 خرزة بأقصى سرعة", "⏲", ActivityArena::pattern},
    {ActivityCategory::mentalMath, "mental_addition", "Mental Addition", "الجمع الذهني الفوري",
     "Calculate mentally without touch", "حساب ذهني بدون لمس العداد", "⊕", ActivityArena::pattern},
    {ActivityCategory::mentalMath, "mental_subtraction", "Mental Subtraction", "الطرح الذهني الفوري",
     "Consecutive rapid mental subtractions", "طرح ذهني سريع متتالي", "⊖", ActivityArena::pattern},
    {ActivityCategory::mentalMath, "flash_numbers", "Flash Numbers", "الأرقام الخاطفة (Flash)",
     "Flashing numbers addition challenge", "ظهور أرقام سريعة واجمعها", "ϟ", ActivityArena::pattern},
    {ActivityCategory::mentalMath, "audio_numbers", "Audio Numbers", "الحساب السمعي (Audio)",
     "Listen to spoken numbers and sum", "استمع للأرقام واحسب المجموع", "🔊", ActivityArena::pattern},
    {ActivityCategory::memoryDrills, "sequence_memory", "Sequence Memory", "ذاكرة السلاسل",
     "Recall growing number sequences", "تذكر سلسلة أرقام متزايدة", "⋯", ActivityArena::pattern},
    {ActivityCategory::memoryDrills, "pattern_memory", "Pattern Memory", "ذاكرة الأنماط", "Recall bead patterns",
     "تذكر نمط خرزات العداد", "▦", ActivityArena::pattern},
    {ActivityCategory::speedSprint, "sprint_30_seconds", "30-Second Sprint", "تحدي الـ 30 ثانية",
     "How many problems in 30 seconds?", "كم مسألة تستطيع حلها في 30 ثانية؟", "⏱", ActivityArena::pattern},
    {ActivityCategory::speedSprint, "challenge_60_seconds", "60-Second Challenge", "تحدي الـ 60 ثانية",
     "Golden 1-minute calculation sprint", "سباق الدقيقة الذهبية", "◷", ActivityArena::pattern},
    {ActivityCategory::speedSprint, "marathon_2_minutes", "2-Minute Marathon", "تحدي الدقيقتين",
     "Endurance and sprint calculation", "قوة التحمل والسرعة", "⌛", ActivityArena::pattern},
    {ActivityCategory::logicPatterns, "smart_number_patterns", "Smart Number Patterns", "أنماط الأعداد الذكية",
     "Discover mathematical pattern rule", "اكتشف قاعدة النمط الرياضي", "🤔", ActivityArena::pattern},
    {ActivityCategory::logicPatterns, "focus_matrix", "Focus Matrix", "تحدي التركيز العالي",
     "Filter distractions and solve", "تجاهل المشتتات واحسب الرقم", "⛶", ActivityArena::pattern},
}};

// The mini-games: a hub of nineteen 30-second games in six categories, and the arena
// that plays the chosen one in place of the hub. Every correct answer is worth 10 game
// points and one star to the shared profile, which is saved after every answer. When the
// clock runs out a dialog shows the score and leads back to the hub; the close button
// leaves at once without it (stars already earned stay).
//
// The small soroban and its state are made once and moved into every rebuilt arena, so
// the beads survive a language change; bead taps and clock ticks update only the value
// line and the clock chip.
class ActivitiesHubScreen : public ScreenWidget {
    Q_OBJECT
public:
    static constexpr int kGameSeconds = 30;
    static constexpr int kPointsPerCorrect = 10;
    static constexpr int kNextRoundDelayMs = 600;

    explicit ActivitiesHubScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;
    void aboutToClose() override;

    // Makes puzzle dealing repeatable, for tests and the gallery.
    void seedRandomForTesting(std::uint64_t seed) { _random.seed(seed); }

    // One second of the game clock. The screen's timer calls it; tests call it directly.
    void _onGameTimerTick();
    // The pause after a right answer is over. The screen's timer calls it; tests call it directly.
    void _onNextRoundDue();

    // Which puzzle a game plays, recognised by its title in either language.
    [[nodiscard]] static ActivityArena arenaForTitle(const QString &title);
    // The title of a game in the current language.
    [[nodiscard]] static QString gameTitle(const ActivityGame &game);

    [[nodiscard]] ActivityCategory selectedCategory() const { return _selectedCategory; }
    [[nodiscard]] bool isInGame() const { return _isInGame; }
    [[nodiscard]] int gameScore() const { return _gameScore; }
    [[nodiscard]] int gameSecondsLeft() const { return _gameSecondsLeft; }
    [[nodiscard]] bool isGameClockRunning() const;
    [[nodiscard]] bool isNextRoundPending() const;

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] TitleBar *_buildArenaTitleBar();
    [[nodiscard]] QWidget *_buildHub();
    [[nodiscard]] QWidget *_buildCategoryChips();
    [[nodiscard]] QWidget *_buildCategoryChip(ActivityCategory category, const QString &label, const QString &icon);
    [[nodiscard]] QWidget *_buildGamesGridForCategory(ActivityCategory category);
    [[nodiscard]] QWidget *_buildGameCard(const ActivityGame &game);
    [[nodiscard]] QWidget *_buildGameArena();
    [[nodiscard]] QWidget *_buildBuildArena();
    [[nodiscard]] QWidget *_buildPatternArena();
    // The line that judges the last answer; its room is kept while there is none.
    [[nodiscard]] QLabel *_buildFeedbackLine() const;

    void _selectCategory(ActivityCategory category);
    void _startMiniGame(const QString &title);
    void _prepareNextGameRound();
    void _checkGameAnswer(std::int64_t value);
    // Hands the keyboard to where the puzzle on screen is answered.
    void _focusPuzzle();
    void _showGameEndDialog();
    void _closeGame();
    void _resetAbacus();
    void _updateValueLine();
    void _updateStatusChip();
    // A uniform draw from 0..bound-1, the same on every platform for a given seed.
    [[nodiscard]] int _draw(int bound);

    LearnerSession &_session;
    const UserProfile &_profile;

    ActivityCategory _selectedCategory = ActivityCategory::numberGames;
    // In the language the game was started in.
    QString _activeGameTitle;
    bool _isInGame = false;
    int _gameScore = 0;
    // One star for each puzzle solved in this game, as the profile is given.
    int _gameStars = 0;
    int _gameSecondsLeft = kGameSeconds;
    std::mt19937_64 _random;
    int _targetNumber = 7;
    PatternPuzzle _pattern;
    // The feedback line's text key rather than its words, so a language change re-words it.
    QString _gameFeedbackKey;

    // The soroban moves this state in place, so it is declared before the widget.
    AbacusState _gameAbacus;
    SorobanWidget *const _soroban;
    QTimer *const _gameTimer;
    // The pause between a right answer and the next puzzle.
    QTimer *const _nextRoundTimer;

    PageScaffold _page;
    // What ticks and taps update in place.
    QPointer<QLabel> _clockLabel;
    QPointer<QLabel> _scoreLabel;
    QPointer<QLabel> _starsLabel;
    QPointer<QLabel> _valueLabel;
};

}  // namespace tessaro
