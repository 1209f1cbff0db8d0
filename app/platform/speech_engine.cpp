#include "platform/speech_engine.h"

#include <algorithm>
#include <map>

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

namespace tessaro {

struct QtSpeechEngine::Private {
    std::unique_ptr<QTextToSpeech> speech;
    bool broken = false;
    // Installed voices do not change while the program runs; asked once per language.
    std::map<QString, QStringList> names;

    QTextToSpeech *engine()
    {
        if (!speech && !broken) {
            speech = std::make_unique<QTextToSpeech>();
            if (speech->state() == QTextToSpeech::Error) {
                speech.reset();
                broken = true;
            }
        }
        return speech.get();
    }

    // The voices of the first installed locale of the language.
    QList<QVoice> voicesOf(const QString &language)
    {
        QTextToSpeech *tts = engine();
        if (!tts) return {};
        const QLocale::Language wanted = QLocale(language).language();
        for (const QLocale &locale : tts->availableLocales()) {
            if (locale.language() != wanted) continue;
            tts->setLocale(locale);
            const QList<QVoice> found = tts->availableVoices();
            if (!found.isEmpty()) return found;
        }
        return {};
    }
};

QtSpeechEngine::QtSpeechEngine() : d(std::make_unique<Private>()) {}

QtSpeechEngine::~QtSpeechEngine() = default;

QStringList QtSpeechEngine::voices(const QString &language)
{
    auto found = d->names.find(language);
    if (found == d->names.end()) {
        QStringList names;
        for (const QVoice &voice : d->voicesOf(language)) names << voice.name();
        found = d->names.emplace(language, names).first;
    }
    return found->second;
}

void QtSpeechEngine::say(const QString &text, const QString &language, const QString &voice, double rate)
{
    const QList<QVoice> available = d->voicesOf(language);
    if (available.isEmpty()) return;
    QTextToSpeech *tts = d->engine();
    const auto chosen = std::find_if(available.begin(), available.end(),
                                     [&voice](const QVoice &v) { return v.name() == voice; });
    tts->setVoice(chosen != available.end() ? *chosen : available.constFirst());
    tts->setRate(std::clamp(rate, -1.0, 1.0));
    tts->stop();
    tts->say(text);
}

void QtSpeechEngine::stop()
{
    if (d->speech) d->speech->stop();
}

}  // namespace tessaro
