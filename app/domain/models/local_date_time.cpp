/*
 * Converts a local civil time to and from ISO text and clock instants, and supplies the current
 * time. parseIso reads left to right through small helpers that share one position; a text with a
 * zone becomes an instant first and then, through localTimeAt, local fields. fromTimePoint ends in
 * that same helper, while toTimePoint goes the other way through mktime, so these conversions
 * depend on the machine's zone. now() asks a replaceable function first and the system clock
 * otherwise.
 */
#include "domain/models/local_date_time.h"

#include <cstdio>
#include <ctime>

namespace tessaro {

namespace {

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be known to be 1 to 12, since it indexes the table; callers test it
// earlier in the same condition.
int daysInMonth(int y, int m)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `count` digits at `pos`.
std::optional<int> readDigits(std::string_view text, std::size_t &pos, std::size_t count)
{
    if (pos + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // The position moves only after all digits are read, so a failed read leaves it where it was.
    pos += count;
    return value;
}

// Steps past the character only on a match, so callers can try alternatives such as '.' and ','
// one after the other.
bool expect(std::string_view text, std::size_t &pos, char c)
{
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// "Z", "z", "+HH", "+HH:MM" or "+HHMM" (or with "-"), as an offset from UTC.
std::optional<std::chrono::minutes> readZoneOffset(std::string_view text, std::size_t &pos)
{
    if (expect(text, pos, 'Z') || expect(text, pos, 'z')) return std::chrono::minutes(0);
    int sign = 0;
    if (expect(text, pos, '+'))
        sign = 1;
    else if (expect(text, pos, '-'))
        sign = -1;
    else
        return std::nullopt;
    const auto h = readDigits(text, pos, 2);
    if (!h) return std::nullopt;
    int m = 0;
    if (pos < text.size()) {
        // The result is ignored because the colon is optional. Once something follows the hour,
        // two minute digits are required, so "+05:" fails.
        expect(text, pos, ':');
        const auto mm = readDigits(text, pos, 2);
        if (!mm) return std::nullopt;
        m = *mm;
    }
    if (*h > 23 || m > 59) return std::nullopt;
    return std::chrono::minutes(sign * (*h * 60 + m));
}

// The local civil time of an instant given in microseconds since the epoch, which spans
// years 0 to 9999 (a system_clock time point may not).
LocalDateTime localTimeAt(std::chrono::microseconds sinceEpoch)
{
    using namespace std::chrono;
    auto secs = duration_cast<seconds>(sinceEpoch);
    auto micros = sinceEpoch - secs;
    // The cast rounds toward zero, so an instant before the epoch leaves a negative rest. Half a
    // second before it gives 0 s and -500000 µs, which becomes -1 s and 500000 µs.
    if (micros.count() < 0) {
        micros += seconds(1);
        secs -= seconds(1);
    }
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return LocalDateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     static_cast<int>(micros.count())};
}

// Holds the replacement clock shared by now() and setNowForTesting. It starts empty, which now()
// takes as no replacement.
std::function<LocalDateTime()> &nowOverride()
{
    static std::function<LocalDateTime()> fn;
    return fn;
}

}  // namespace

std::string LocalDateTime::toIsoString() const
{
    char buffer[48];
    const int millis = microsecond / 1000;
    const int micros = microsecond % 1000;
    // 120000 µs is written as ".120" and 120456 µs as ".120456"; parseIso reads both back to the
    // same value.
    if (micros == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour,
                      minute, second, millis);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%03d", year, month, day,
                      hour, minute, second, millis, micros);
    return buffer;
}

std::optional<LocalDateTime> LocalDateTime::parseIso(std::string_view text)
{
    LocalDateTime dt;
    std::size_t pos = 0;
    auto y = readDigits(text, pos, 4);
    if (!y || !expect(text, pos, '-')) return std::nullopt;
    auto mo = readDigits(text, pos, 2);
    if (!mo || !expect(text, pos, '-')) return std::nullopt;
    auto d = readDigits(text, pos, 2);
    if (!d) return std::nullopt;
    dt.year = *y;
    dt.month = *mo;
    dt.day = *d;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > daysInMonth(dt.year, dt.month))
        return std::nullopt;
    // A date alone ends here and keeps the default time of midnight.
    if (pos == text.size()) return dt;
    if (!expect(text, pos, 'T') && !expect(text, pos, ' ')) return std::nullopt;
    auto h = readDigits(text, pos, 2);
    if (!h || !expect(text, pos, ':')) return std::nullopt;
    auto mi = readDigits(text, pos, 2);
    if (!mi) return std::nullopt;
    dt.hour = *h;
    dt.minute = *mi;
    if (expect(text, pos, ':')) {
        auto s = readDigits(text, pos, 2);
        if (!s) return std::nullopt;
        dt.second = *s;
        if (expect(text, pos, '.') || expect(text, pos, ',')) {
            int digits = 0;
            int micros = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Digits past the sixth are consumed but dropped, and the loop below fills up
                // short fractions: "12" is scaled four times to 120000, while "1234567" stays at
                // 123456.
                if (digits < 6) micros = micros * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            for (int i = digits; i < 6; ++i) micros *= 10;
            dt.microsecond = micros;
        }
    }
    if (dt.hour > 23 || dt.minute > 59 || dt.second > 59) return std::nullopt;
    if (pos == text.size()) return dt;

    // A zone designator names the instant; it is kept as the local time of that instant.
    const auto offset = readZoneOffset(text, pos);
    if (!offset || pos != text.size()) return std::nullopt;
    namespace chr = std::chrono;
    const chr::sys_days date = chr::year_month_day{chr::year{dt.year}, chr::month{static_cast<unsigned>(dt.month)},
                                                   chr::day{static_cast<unsigned>(dt.day)}};
    // The offset is subtracted because it says how far the written time runs ahead of UTC:
    // 14:00+02:00 is 12:00 UTC, and 10:00-05:00 is 15:00 UTC.
    const auto instant = date + chr::hours(dt.hour) + chr::minutes(dt.minute) + chr::seconds(dt.second) -
                         *offset + chr::microseconds(dt.microsecond);
    // The shift can leave the range the text started in: on a machine set to UTC,
    // 9999-12-31T23:30-05:00 lands in year 10000 and is refused below.
    const LocalDateTime local = localTimeAt(instant.time_since_epoch());
    // Only what the stored form can write back is accepted.
    if (local.year < 0 || local.year > 9999 || local.month < 1 || local.month > 12 || local.day < 1 ||
        local.day > daysInMonth(local.year, local.month) || local.second > 59)
        return std::nullopt;
    return local;
}

bool LocalDateTime::isStorable() const
{
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           microsecond >= 0 && microsecond <= 999999;
}

std::chrono::system_clock::time_point LocalDateTime::toTimePoint() const
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies on that date; a fixed 0 would shift
    // summer times by the daylight saving difference in zones that have it.
    tm.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&tm);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::microseconds(microsecond);
}

LocalDateTime LocalDateTime::fromTimePoint(std::chrono::system_clock::time_point tp)
{
    return localTimeAt(std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()));
}

std::int64_t LocalDateTime::millisecondsSinceEpoch() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(toTimePoint().time_since_epoch()).count();
}

int LocalDateTime::calendarDaysUntil(const LocalDateTime &other) const
{
    using namespace std::chrono;
    const auto civil = [](const LocalDateTime &d) {
        // The dates are counted as plain calendar days without the local zone, so a 23 or 25 hour
        // day still counts as one. From 23:59 on 28 February 2025 to 00:00 on 1 March gives 1.
        return sys_days{std::chrono::year{d.year} / std::chrono::month{static_cast<unsigned>(d.month)} /
                        std::chrono::day{static_cast<unsigned>(d.day)}};
    };
    return static_cast<int>((civil(other) - civil(*this)).count());
}

namespace clock {

LocalDateTime now()
{
    if (const auto &fn = nowOverride()) return fn();
    return LocalDateTime::fromTimePoint(std::chrono::system_clock::now());
}

void setNowForTesting(std::function<LocalDateTime()> now) { nowOverride() = std::move(now); }

}  // namespace clock

}  // namespace tessaro
