#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include <QPointer>
#include <QString>
#include <QTimer>

#include "engines/flash_anzan.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QLineEdit;

namespace tessaro {

class LearnerSession;

struct UserProfile;

// The flash anzan trainer. Numbers flash one at a time, large and centred, each for the
// set time and then a short blank; the learner types the sum at the end. The flashes are
// timed from a monotonic clock (see FlashPlayback), so the display time of each number
// does not depend on how late the timer wakes for the ones before it. Every judged sum is
// practice of the flash anzan rule in the profile's masteries and earns what a super
// training drill earns (two stars and 25 points); the profile is saved after each sum.
// The trainer's settings are kept in the store whenever they change.
class FlashAnzanScreen : public ScreenWidget {
    Q_OBJECT
public:
    enum class Phase { setup, flashing, answering, judged };

    using NumberSource = std::function<std::vector<std::int64_t>(const FlashSettings &)>;
    using MonotonicClock = std::function<FlashInstant()>;

    explicit FlashAnzanScreen(LearnerSession &session, QWidget *parent = nullptr);
    // With scripted numbers and a clock of the caller's, for tests and the gallery.
    FlashAnzanScreen(LearnerSession &session, NumberSource numbers, MonotonicClock clock, QWidget *parent = nullptr);
    ~FlashAnzanScreen() override;

    void rebuild() override;
    void aboutToClose() override;

    // The flash timer's handler: brings the display up to the clock and arms the timer for
    // the next change. Tests call it directly with the clock moved on.
    void advanceFlash();

    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] const FlashSettings &settings() const { return _settings; }
    [[nodiscard]] bool adaptive() const { return _adaptive; }
    [[nodiscard]] const FlashPlayback *playback() const { return _playback.get(); }
    [[nodiscard]] const QTimer &flashTimer() const { return _flashTimer; }

    // How the numbers reach the learner: shown, shown and read aloud, or only read aloud
    // (listening anzan).
    enum class Delivery { show, showAndSay, sayOnly };

    // Settings the trainer keeps, in the store beside the other settings.
    struct Options {
        FlashSettings settings = flashPresetSettings(FlashPreset::beginner);
        bool adaptive = false;
        bool tick = true;
        Delivery delivery = Delivery::show;
        // The last round played, as grades time a round: its numbers and their seconds,
        // gaps included. No round yet: 0.
        int lastRoundCount = 0;
        double lastRoundSeconds = 0.0;

        bool operator==(const Options &) const = default;
    };
    // This run's copy: the screen opens with the stored options when there are any, else
    // with these.
    static Options &rememberedOptions();
    // The options the session keeps (copied into rememberedOptions()), else rememberedOptions().
    [[nodiscard]] static const Options &keptOptions(const LearnerSession &session);
    // The options as stored: a JSON object.
    [[nodiscard]] static QString optionsText(const Options &options);
    // Null for text that is not a JSON object; a part missing or damaged takes its default.
    [[nodiscard]] static std::optional<Options> parseOptions(const QString &text);

    // "15 numbers in 4.95 s" in the current language.
    [[nodiscard]] static QString roundTimeText(int count, double seconds);

    // Trainers made from now on, wherever they are opened from, read `clock` in place of
    // the steady clock, so a test can play a whole round without waiting; an empty clock
    // restores the steady one.
    static void useClockForTesting(MonotonicClock clock);

private:
    [[nodiscard]] QWidget *_buildSetupCard();
    [[nodiscard]] QWidget *_buildStageCard();
    [[nodiscard]] QWidget *_buildResultCard();

    void _applyPreset(FlashPreset preset);
    void _changeSettings(const FlashSettings &settings);
    void _startRound();
    void _showFrame(const FlashPlayback::Frame &frame);
    void _checkAnswer();
    void _backToSetup();
    void _remember();
    // The round the settings make, for the setup card.
    [[nodiscard]] QString _roundTimeLine() const;
    void _updateRoundTime();

    LearnerSession &_session;
    const UserProfile &_profile;
    NumberSource _numberSource;
    MonotonicClock _clock;

    FlashSettings _settings;
    bool _adaptive = false;
    bool _tick = true;
    Delivery _delivery = Delivery::show;
    // Whether this round reads its numbers aloud: asked once per round, not per flash.
    bool _sayThisRound = false;
    AdaptiveFlashSpeed _speed;

    Phase _phase = Phase::setup;
    std::vector<std::int64_t> _numbers;
    std::unique_ptr<FlashPlayback> _playback;
    int _shownIndex = -1;
    FlashInstant _answerStartedAt{};
    QString _answerText;
    std::optional<std::int64_t> _givenAnswer;
    bool _lastCorrect = false;
    // Whether the last sum moved the adaptive speed, and which way (-1 slower, +1 faster).
    int _lastSpeedStep = 0;
    int _roundsPlayed = 0;
    int _roundsRight = 0;
    // The round on screen: its per-number time and its whole length, fixed when it starts
    // (the adaptive speed changes the settings once it is judged).
    double _roundSecondsPerNumber = 0.0;
    double _roundSeconds = 0.0;
    // The round kept in the store as the last one played.
    int _lastRoundCount = 0;
    double _lastRoundSeconds = 0.0;

    QTimer _flashTimer;
    // The big number; it outlives rebuilds so a flash never waits for one.
    QLabel *const _stage;

    PageScaffold _page;
    QPointer<QLineEdit> _answerField;
};

// The text a flashed number shows: "−12" for one taken away, kept left to right.
[[nodiscard]] QString flashNumberText(std::int64_t number);

}  // namespace tessaro
