#pragma once

#include <memory>

#include <QString>
#include <QStringList>

class QSemaphore;

namespace tessaro {

// The system's text-to-speech, reduced to what the program needs: the voices of a
// language, and speaking a short text at once (cutting off whatever it was saying).
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;

    // Names of the installed voices for a language code ("en", "ar"); empty when the
    // system has none, or no speech at all.
    [[nodiscard]] virtual QStringList voices(const QString &language) = 0;
    // `voice` empty: the language's first voice. `rate` from -1 (slow) to 1 (fast).
    virtual void say(const QString &text, const QString &language, const QString &voice, double rate) = 0;
    virtual void stop() = 0;
    // Starts finding the voices of these languages without waiting for the answer, so
    // that a later voices() finds them ready.
    virtual void prepare(const QStringList &languages) { (void)languages; }
};

// Qt TextToSpeech on the platform's default engine (speech-dispatcher on Linux, the
// system voices on Windows), started on first use on a thread of its own, so that a speech
// system that never answers cannot freeze the window: asking for voices waits at most a
// few seconds and then finds none until the answer comes.
class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine();
    ~QtSpeechEngine() override;

    [[nodiscard]] QStringList voices(const QString &language) override;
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
