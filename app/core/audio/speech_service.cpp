/*
 * Turns numbers and questions into words in the interface language and hands them to one
 * process-wide speech engine. The engine, voice and rate live in function-local statics, and say()
 * reads them together with the current language at the moment of the call, so a change takes
 * effect from the next utterance. Standard exceptions raised while speaking, stopping or looking
 * for voices end here: the caller gets silence or a notAnswering status.
 */
#include "core/audio/speech_service.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/localization/app_localizations.h"
#include "platform/speech_engine.h"

namespace tessaro {

namespace {

std::shared_ptr<SpeechEngine> &currentEngine()
{
    static std::shared_ptr<SpeechEngine> engine;
    return engine;
}

QString &chosenVoice()
{
    static QString voice;
    return voice;
}

double &chosenRate()
{
    static double rate = 0;
    return rate;
}

QString languageCode() { return AppLocale::isArabic() ? QStringLiteral("ar") : QStringLiteral("en"); }

}  // namespace

// The result is null when no engine was in place yet. Installing null empties the slot, and the
// next engine() call fills it with the default.
std::shared_ptr<SpeechEngine> SpeechService::setEngine(std::shared_ptr<SpeechEngine> engine)
{
    auto previous = std::move(currentEngine());
    currentEngine() = std::move(engine);
    return previous;
}

std::shared_ptr<SpeechEngine> SpeechService::engine()
{
    // Made on first use, so start-up never waits for the speech system.
    if (!currentEngine()) currentEngine() = std::make_shared<QtSpeechEngine>();
    return currentEngine();
}

VoiceList SpeechService::voices()
{
    try {
        VoiceList found = engine()->voices(languageCode());
        // prepare() catches its own standard exceptions, so a failure there does not discard the
        // voices already found.
        prepare();  // the other language, so that switching never waits for it
        return found;
    } catch (const std::exception &) {
        return {SpeechStatus::notAnswering, {}};
    }
}

void SpeechService::prepare()
{
    try {
        engine()->prepare({QStringLiteral("en"), QStringLiteral("ar")});
    } catch (const std::exception &) {
    }
}

QString SpeechService::voice() { return chosenVoice(); }

void SpeechService::setVoice(const QString &name) { chosenVoice() = name; }

double SpeechService::rate() { return chosenRate(); }

void SpeechService::setRate(double rate)
{
    // NaN and the infinities leave the old rate in place; finite values are clamped, so 2.5 is
    // stored as 1.
    if (std::isfinite(rate)) chosenRate() = std::clamp(rate, -1.0, 1.0);
}

QString SpeechService::numberText(std::int64_t number)
{
    if (number >= 0) return formatNumber(static_cast<long long>(number));
    return pick("minus ", "ناقص ") + formatNumber(-static_cast<long long>(number));
}

QString SpeechService::questionText(const std::vector<std::int64_t> &numbers)
{
    QString text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int64_t n = numbers[i];
        if (i == 0) {
            text = numberText(n);
            continue;
        }
        // Zero counts as an addition: {-7, 0, -3} reads "minus 7, plus 0, minus 3".
        text += pick(", ", "، ") + (n < 0 ? pick("minus ", "ناقص ") : pick("plus ", "زائد ")) +
                formatNumber(n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n));
    }
    return text;
}

void SpeechService::sayNumber(std::int64_t number) { say(numberText(number)); }

void SpeechService::say(const QString &text)
{
    try {
        engine()->say(text, languageCode(), voice(), rate());
    } catch (const std::exception &) {
        // Speech is a help, never a reason to stop the learner.
    }
}

void SpeechService::stop()
{
    try {
        // Reads the slot directly, because engine() would create an engine only to silence it.
        if (currentEngine()) currentEngine()->stop();
    } catch (const std::exception &) {
    }
}

}  // namespace tessaro
