#pragma once

#include <memory>

#include <QString>
#include <QStringList>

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
};

// Qt TextToSpeech on the platform's default engine (speech-dispatcher on Linux, the
// system voices on Windows), started on first use.
class QtSpeechEngine : public SpeechEngine {
public:
    QtSpeechEngine();
    ~QtSpeechEngine() override;

    [[nodiscard]] QStringList voices(const QString &language) override;
    void say(const QString &text, const QString &language, const QString &voice, double rate) override;
    void stop() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace tessaro
