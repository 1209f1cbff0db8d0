#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace tessaro {

// Flash anzan: numbers appear one at a time, each for a set time with a short blank gap
// after it, and the learner gives their sum at the end.

struct FlashSettings {
    static constexpr int kMinCount = 3;
    static constexpr int kMaxCount = 15;
    static constexpr int kMinDigits = 1;
    static constexpr int kMaxDigits = 4;
    static constexpr double kMinSeconds = 0.2;
    static constexpr double kMaxSeconds = 3.0;

    int count = 5;
    int digits = 1;
    double secondsPerNumber = 1.0;
    // Some numbers are taken away; the running total never drops below zero.
    bool withSubtractions = false;

    bool operator==(const FlashSettings &) const = default;

    // The same settings brought into their ranges.
    [[nodiscard]] FlashSettings clamped() const;
};

enum class FlashPreset { beginner, explorer, advanced, expert, champion };

inline constexpr std::array<FlashPreset, 5> kAllFlashPresets = {
    FlashPreset::beginner, FlashPreset::explorer, FlashPreset::advanced, FlashPreset::expert, FlashPreset::champion,
};

[[nodiscard]] FlashSettings flashPresetSettings(FlashPreset preset);
[[nodiscard]] std::string_view flashPresetName(FlashPreset preset);
// The preset whose settings these are, if any.
[[nodiscard]] std::optional<FlashPreset> matchingFlashPreset(const FlashSettings &settings);

// The numbers of one round, signed: a negative number is taken away. Every number has
// exactly `digits` digits, no number repeats the one before it (two equal flashes in a
// row read as one), and the running total never drops below zero.
[[nodiscard]] std::vector<std::int64_t> generateFlashNumbers(const FlashSettings &settings, std::mt19937_64 &rng);

// How long each number stays up and how long the blank after it lasts.
struct FlashTiming {
    std::chrono::nanoseconds show;
    std::chrono::nanoseconds gap;
};

// The blank is a quarter of the display time, kept between 80 and 300 ms: long enough
// that two numbers never run together, short enough to keep the rhythm.
[[nodiscard]] FlashTiming flashTiming(double secondsPerNumber);

// The length of a round of `count` numbers as flash anzan grades state it ("15 numbers in
// 4.95 s"): every number's display with the blank that follows it.
[[nodiscard]] std::chrono::nanoseconds flashRoundDuration(int count, FlashTiming timing);

// Adaptive speed: three right sums in a row step the display time down one rung of a
// fixed ladder, a wrong sum steps it up one rung.
class AdaptiveFlashSpeed {
public:
    static constexpr int kRightInARowToSpeedUp = 3;
    // From slowest to fastest, in seconds.
    static constexpr std::array<double, 15> kLadder = {3.0, 2.5, 2.0, 1.7, 1.5, 1.2, 1.0, 0.8,
                                                       0.7, 0.6, 0.5, 0.4, 0.3, 0.25, 0.2};

    explicit AdaptiveFlashSpeed(double startSeconds = 1.0);

    [[nodiscard]] double seconds() const { return kLadder[_rung]; }
    [[nodiscard]] int rightInARow() const { return _rightInARow; }
    // Returns the display time for the next round.
    double recordResult(bool correct);

private:
    std::size_t _rung = 0;
    int _rightInARow = 0;
};

// Readings of a monotonic clock, as time since its own arbitrary start.
using FlashInstant = std::chrono::nanoseconds;

// The current reading of the steady clock.
[[nodiscard]] FlashInstant flashMonotonicNow();

// The timing of one round. Every show and hide time is computed from the round's start
// on a monotonic clock, so a late wake-up delays one change and never the ones after it.
// The driver calls advance() whenever it wakes (at the latest at nextChangeAt()) and
// shows what it returns; the playback records when each number was really put up and
// taken down.
class FlashPlayback {
public:
    struct Frame {
        // The number on display, or -1 for a blank.
        int visibleIndex = -1;
        bool finished = false;
    };

    FlashPlayback(int count, FlashTiming timing, FlashInstant start);

    [[nodiscard]] int count() const { return _count; }
    [[nodiscard]] FlashInstant showAt(int index) const;
    [[nodiscard]] FlashInstant hideAt(int index) const;
    // When the display must change next; meaningless once finished.
    [[nodiscard]] FlashInstant nextChangeAt() const;

    // Brings the display to `now`. A number whose whole slot went by before the driver
    // woke is never skipped: the schedule moves on so that it is shown from `now`.
    Frame advance(FlashInstant now);

    [[nodiscard]] bool finished() const { return _finished; }
    // When each number was put up and taken down, as the driver reported through advance().
    [[nodiscard]] std::optional<std::chrono::nanoseconds> displayedFor(int index) const;
    [[nodiscard]] std::optional<FlashInstant> shownAt(int index) const;

private:
    [[nodiscard]] std::chrono::nanoseconds period() const { return _timing.show + _timing.gap; }

    int _count;
    FlashTiming _timing;
    FlashInstant _start;
    int _visible = -1;
    // The first number not yet put up.
    int _nextToShow = 0;
    bool _finished = false;
    std::vector<std::optional<FlashInstant>> _shownAt;
    std::vector<std::optional<FlashInstant>> _hiddenAt;
};

}  // namespace tessaro
