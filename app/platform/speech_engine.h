#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>

class QSemaphore;

namespace tessaro {

// A voice as the adult chooses it: the engine's own name, which speaking takes, and the
// name shown for it.
struct SpeechVoice {
    QString id;
    QString name;

    bool operator==(const SpeechVoice &) const = default;
};

// What the speech system said when asked for a language's voices.
enum class SpeechStatus {
    ready,         // it answered with voices
    noVoice,       // it answered: none for this language
    notAnswering,  // it did not answer (yet), or could not be started; asked again later
};

struct VoiceList {
    SpeechStatus status = SpeechStatus::noVoice;
    std::vector<SpeechVoice> voices;
};

// A voice as the speech system lists it.
struct EngineVoice {
    QString name;
    QLocale locale;
};

// The voices worth offering for a language ("en", "ar") out of all the system lists: only
// that language's, one entry per voice rather than one per variant ("English (America)+Klatt"
// is a variant of "English (America)"), with a readable name ("English_(America)" reads
// "English (America)"; an identifier such as "en-us" reads as its language and country).
// In the order listed, duplicates dropped.
[[nodiscard]] std::vector<SpeechVoice> offeredVoices(const std::vector<EngineVoice> &listed, const QString &language);

// The system's text-to-speech, reduced to what the program needs: the voices of a
// language, and speaking a short text at once (cutting off whatever it was saying).
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // The voices of a language ("en", "ar") worth offering, and whether the system answered.
    [[nodiscard]] virtual VoiceList voices(const QString &language) = 0;
    // `voice` is a SpeechVoice id; empty: the language's first voice. `rate` from -1 (slow)
    // to 1 (fast).
    virtual void say(const QString &text, const QString &language, const QString &voice, double rate) = 0;
    virtual void stop() = 0;
    // Starts finding the voices of these languages without waiting for the answer, so
    // that a later voices() finds them ready.
    virtual void prepare(const QStringList &languages) { (void)languages; }
};

// Qt TextToSpeech on the platform's default engine (speech-dispatcher on Linux, the
// system voices on Windows), started on first use on a thread of its own, so that a speech
// system that never answers cannot freeze the window: asking for voices waits at most a
// few seconds and then reports that the system is not answering. A system that did not
// answer, or could not be started, is asked again once `retryAfter` has passed, on a new
// thread if the old one is still stuck waiting for it.
class QtSpeechEngine : public SpeechEngine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    QtSpeechEngine();
    // For tests: how long to wait for an answer, when to ask again, and the clock.
    QtSpeechEngine(std::chrono::milliseconds answerWait, std::chrono::milliseconds retryAfter, Clock clock);
    ~QtSpeechEngine() override;

    [[nodiscard]] VoiceList voices(const QString &language) override;
    void say(const QString &text, const QString &language, const QString &voice, double rate) override;
    void stop() override;
    void prepare(const QStringList &languages) override;

private:
    // Sends the question for these languages to the speech thread; released once answered.
    std::shared_ptr<QSemaphore> ask(const QStringList &languages);

    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace tessaro
