#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/speech_engine.h"

namespace tessaro {

// Numbers and questions read aloud in the interface language, with the voice and the
// rate the adult chose in Settings, kept in the store beside the other settings. Without
// a voice, or while the speech system does not answer, nothing is said and nothing fails:
// the screens ask voices() to say which.
class SpeechService {
public:
    SpeechService() = delete;

    // The engine that speaks; Qt TextToSpeech by default. Tests install a recording fake.
    // Returns the previous engine.
    static std::shared_ptr<SpeechEngine> setEngine(std::shared_ptr<SpeechEngine> engine);
    [[nodiscard]] static std::shared_ptr<SpeechEngine> engine();

    // The voices of the current interface language worth offering, by readable name, and
    // whether the speech system answered; one that did not is asked again later.
    [[nodiscard]] static VoiceList voices();
    [[nodiscard]] static bool available() { return voices().status == SpeechStatus::ready; }
    // Finds the voices of both languages in the background, so that no screen waits for
    // them later; called once the window is up.
    static void prepare();

    // The chosen voice (empty: the language's first) and rate (-1 slow … 1 fast); the
    // learner session sets them from the stored settings.
    [[nodiscard]] static QString voice();
    static void setVoice(const QString &name);
    [[nodiscard]] static double rate();
    static void setRate(double rate);

    // "12", "minus 12" ("ناقص 12") in the current language.
    [[nodiscard]] static QString numberText(std::int64_t number);
    // A question's numbers as they are read: "7, plus 5, minus 3".
    [[nodiscard]] static QString questionText(const std::vector<std::int64_t> &numbers);
    static void sayNumber(std::int64_t number);
    static void say(const QString &text);
    static void stop();
};

}  // namespace tessaro
