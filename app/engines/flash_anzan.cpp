/*
 * Builds and times rounds of mental arithmetic in which signed numbers flash up one after another.
 * Requested settings are clamped before numbers are drawn from the caller's random generator, and
 * a display time becomes a show and gap pair that the playback turns into a schedule. The playback
 * never reads a clock itself: the caller passes in readings, and each call advances the state as
 * far as that reading allows. Separately, the adaptive speed moves along a ladder of display times
 * as results come in.
 */
#include "engines/flash_anzan.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

struct PresetRow {
    FlashPreset preset;
    std::string_view name;
    FlashSettings settings;
};

// Rows must stay in enum order, because the lookups index this table by the preset's numeric
// value; the settings are count, digits, seconds and subtractions.
constexpr std::array<PresetRow, 5> kPresets = {{
    {FlashPreset::beginner, "beginner", {3, 1, 1.5, false}},
    {FlashPreset::explorer, "explorer", {5, 1, 1.0, true}},
    {FlashPreset::advanced, "advanced", {7, 2, 0.8, true}},
    {FlashPreset::expert, "expert", {10, 2, 0.5, true}},
    {FlashPreset::champion, "champion", {15, 3, 0.25, true}},
}};

std::int64_t powerOfTen(int exponent)
{
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// Both ends are inclusive, and lo must not exceed hi.
std::int64_t uniform(std::mt19937_64 &rng, std::int64_t lo, std::int64_t hi)
{
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
}

}  // namespace

FlashSettings FlashSettings::clamped() const
{
    FlashSettings s = *this;
    s.count = std::clamp(count, kMinCount, kMaxCount);
    s.digits = std::clamp(digits, kMinDigits, kMaxDigits);
    // NaN would pass through std::clamp unchanged, so any non-finite time becomes 1.0 first.
    s.secondsPerNumber = std::isfinite(secondsPerNumber) ? std::clamp(secondsPerNumber, kMinSeconds, kMaxSeconds)
                                                         : 1.0;
    return s;
}

FlashSettings flashPresetSettings(FlashPreset preset) { return kPresets.at(static_cast<std::size_t>(preset)).settings; }

std::string_view flashPresetName(FlashPreset preset) { return kPresets.at(static_cast<std::size_t>(preset)).name; }

std::optional<FlashPreset> matchingFlashPreset(const FlashSettings &settings)
{
    for (const PresetRow &row : kPresets)
        if (row.settings == settings) return row.preset;
    return std::nullopt;
}

std::vector<std::int64_t> generateFlashNumbers(const FlashSettings &requested, std::mt19937_64 &rng)
{
    const FlashSettings settings = requested.clamped();
    const std::int64_t lo = settings.digits == 1 ? 1 : powerOfTen(settings.digits - 1);
    const std::int64_t hi = powerOfTen(settings.digits) - 1;

    std::vector<std::int64_t> numbers;
    numbers.reserve(static_cast<std::size_t>(settings.count));
    std::int64_t total = 0;
    for (int i = 0; i < settings.count; ++i) {
        // Zero can stand for "no previous number" since every draw has a magnitude of at least 1.
        const std::int64_t previous = numbers.empty() ? 0 : numbers.back();
        std::int64_t next = 0;
        do {
            const bool canTakeAway = settings.withSubtractions && i > 0 && total >= lo;
            // A subtraction only where the total can give a whole number of these digits;
            // a lone candidate that repeats the number before falls back to an addition.
            const bool takeAway = canTakeAway && uniform(rng, 0, 9) < 4 &&
                                  !(std::min(hi, total) == lo && previous == -lo);
            // Capping the draw at the total keeps it from going negative: with two digits and a
            // total of 37, only 10 to 37 can be taken away. A repeat goes round again and also
            // rerolls the choice between adding and subtracting.
            next = takeAway ? -uniform(rng, lo, std::min(hi, total)) : uniform(rng, lo, hi);
        } while (next == previous);
        numbers.push_back(next);
        total += next;
    }
    return numbers;
}

FlashTiming flashTiming(double secondsPerNumber)
{
    const double seconds = std::clamp(std::isfinite(secondsPerNumber) ? secondsPerNumber : 1.0,
                                      FlashSettings::kMinSeconds, FlashSettings::kMaxSeconds);
    const auto show = nanoseconds(static_cast<std::int64_t>(std::llround(seconds * 1e9)));
    // At 0.25 s a quarter is 62.5 ms, so the gap is raised to 80 ms; at 3 s, 750 ms is cut to 300
    // ms.
    const auto gap = std::clamp<nanoseconds>(show / 4, milliseconds(80), milliseconds(300));
    return {show, gap};
}

nanoseconds flashRoundDuration(int count, FlashTiming timing)
{
    return std::max(count, 0) * (timing.show + timing.gap);
}

AdaptiveFlashSpeed::AdaptiveFlashSpeed(double startSeconds)
{
    // Starts on the rung nearest the chosen time, at or above it (the slower side).
    const double start = std::clamp(std::isfinite(startSeconds) ? startSeconds : 1.0, kLadder.back(), kLadder.front());
    // The ladder descends, so the last match wins: 0.9 s settles on the 1.0 rung. The small
    // tolerance keeps rounding from missing an equal rung.
    for (std::size_t i = 0; i < kLadder.size(); ++i)
        if (kLadder[i] >= start - 1e-9) _rung = i;
}

double AdaptiveFlashSpeed::recordResult(bool correct)
{
    if (!correct) {
        _rightInARow = 0;
        if (_rung > 0) --_rung;
        return seconds();
    }
    if (++_rightInARow >= kRightInARowToSpeedUp) {
        _rightInARow = 0;
        // On the fastest rung the run of right answers still resets, but the speed stays put.
        if (_rung + 1 < kLadder.size()) ++_rung;
    }
    return seconds();
}

FlashInstant flashMonotonicNow()
{
    return std::chrono::duration_cast<nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

// The other initialisers read _count, so it must stay declared before them. A count of zero or
// less is finished from the start.
FlashPlayback::FlashPlayback(int count, FlashTiming timing, FlashInstant start)
    : _count(std::max(count, 0)),
      _timing(timing),
      _start(start),
      _finished(_count == 0),
      _shownAt(static_cast<std::size_t>(_count)),
      _hiddenAt(static_cast<std::size_t>(_count))
{
}

FlashInstant FlashPlayback::showAt(int index) const { return _start + index * period(); }

FlashInstant FlashPlayback::hideAt(int index) const { return showAt(index) + _timing.show; }

FlashInstant FlashPlayback::nextChangeAt() const { return _visible >= 0 ? hideAt(_visible) : showAt(_nextToShow); }

// Loops because one late call may both hide a number and show the next. With 1000 ms shown and a
// 250 ms gap, a call at 2400 ms while number 0 is up hides it, finds number 1's slot (1250 to
// 2250) gone, and moves the start to 1150 so that number 1 runs from 2400 to 3400.
FlashPlayback::Frame FlashPlayback::advance(FlashInstant now)
{
    while (!_finished) {
        if (_visible >= 0) {
            if (now < hideAt(_visible)) return {_visible, false};
            _hiddenAt[static_cast<std::size_t>(_visible)] = now;
            // The round ends as the last number is hidden, without waiting out its gap.
            _finished = _visible == _count - 1;
            _visible = -1;
            continue;
        }
        if (now < showAt(_nextToShow)) return {-1, false};
        // Woken after this number's whole slot: start the rest of the round from now.
        if (now >= hideAt(_nextToShow)) _start = now - _nextToShow * period();
        _visible = _nextToShow++;
        _shownAt[static_cast<std::size_t>(_visible)] = now;
    }
    return {-1, true};
}

std::optional<std::chrono::nanoseconds> FlashPlayback::displayedFor(int index) const
{
    if (index < 0 || index >= _count) return std::nullopt;
    const auto &shown = _shownAt[static_cast<std::size_t>(index)];
    const auto &hidden = _hiddenAt[static_cast<std::size_t>(index)];
    // A number still on display has no duration yet.
    if (!shown || !hidden) return std::nullopt;
    return *hidden - *shown;
}

std::optional<FlashInstant> FlashPlayback::shownAt(int index) const
{
    if (index < 0 || index >= _count) return std::nullopt;
    return _shownAt[static_cast<std::size_t>(index)];
}

}  // namespace tessaro
