#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

// A civil date and time in the machine's local zone, to the microsecond. The profile
// stores dates in this form, as ISO-8601 text without a zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;

    auto operator<=>(const LocalDateTime &) const = default;

    // "2025-03-01T14:05:09.120", with three more digits only when the microseconds are not 0.
    [[nodiscard]] std::string toIsoString() const;
    // Accepts the stored form and the common ISO-8601 variants: a space for the T, no
    // fraction or one to six (or more, truncated) fraction digits, date only. A time with a
    // zone designator ("Z", "+02:00", "-0500", "+01") gives the local time of that instant.
    [[nodiscard]] static std::optional<LocalDateTime> parseIso(std::string_view text);

    // Whether the stored form holds this date as it is: a year from 0 to 9999, a day of
    // its month, a time of day and a microsecond below a second.
    [[nodiscard]] bool isStorable() const;

    [[nodiscard]] std::chrono::system_clock::time_point toTimePoint() const;
    [[nodiscard]] static LocalDateTime fromTimePoint(std::chrono::system_clock::time_point tp);
    [[nodiscard]] std::int64_t millisecondsSinceEpoch() const;
    // Whole calendar days from this date to `other`'s date, times of day ignored
    // (negative when `other` is earlier).
    [[nodiscard]] int calendarDaysUntil(const LocalDateTime &other) const;
};

// "Now" for everything in the core; tests replace it.
namespace clock {
[[nodiscard]] LocalDateTime now();
// Replaces the clock until reset with an empty function.
void setNowForTesting(std::function<LocalDateTime()> now);
}  // namespace clock

}  // namespace tessaro
