#include "platform/speech_engine.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include <QLocale>
#include <QPointer>
#include <QSemaphore>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

namespace tessaro {

namespace {

// How long a window waits for the speech system to name its voices. speech-dispatcher's
// client waits without limit for a daemon that may never answer; past this the program
// goes on silently and takes the answer whenever it comes.
constexpr int kAnswerWaitMs = 2500;

// Lives on the speech thread and owns the engine there; every call into Qt TextToSpeech
// happens on that thread.
class SpeechWorker : public QObject {
public:
    QTextToSpeech *engine()
    {
        if (!_speech && !_broken) {
            _speech = new QTextToSpeech(this);
            if (_speech->state() == QTextToSpeech::Error) {
                delete _speech;
                _speech = nullptr;
                _broken = true;
            }
        }
        return _speech;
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

    void say(const QString &text, const QString &language, const QString &voice, double rate)
    {
        const QList<QVoice> available = voicesOf(language);
        if (available.isEmpty()) return;
        QTextToSpeech *tts = engine();
        const auto chosen = std::find_if(available.begin(), available.end(),
                                         [&voice](const QVoice &v) { return v.name() == voice; });
        tts->setVoice(chosen != available.end() ? *chosen : available.constFirst());
        tts->setRate(std::clamp(rate, -1.0, 1.0));
        tts->stop();
        tts->say(text);
    }

    void stop()
    {
        if (_speech) _speech->stop();
    }

private:
    QTextToSpeech *_speech = nullptr;
    bool _broken = false;
};

// What the window and the speech thread share; kept alive by whichever outlives the other.
struct VoiceBook {
    std::mutex mutex;
    // Installed voices do not change while the program runs; asked once per language.
    std::map<QString, QStringList> names;
    // Languages whose question is still out: asking again does not wait a second time.
    std::set<QString> pending;
};

}  // namespace

struct QtSpeechEngine::Private {
    QThread *thread = nullptr;
    QPointer<SpeechWorker> worker;
    std::shared_ptr<VoiceBook> book = std::make_shared<VoiceBook>();

    SpeechWorker *start()
    {
        if (!thread) {
            thread = new QThread;
            thread->setObjectName(QStringLiteral("speech"));
            worker = new SpeechWorker;
            worker->moveToThread(thread);
            QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
            thread->start();
        }
        return worker;
    }
};

QtSpeechEngine::QtSpeechEngine() : d(std::make_unique<Private>()) {}

QtSpeechEngine::~QtSpeechEngine()
{
    if (!d->thread) return;
    d->thread->quit();
    if (d->thread->wait(1000)) {
        delete d->thread;
        return;
    }
    // A thread stuck inside the speech system's client cannot be stopped and is not waited
    // on; it frees itself once the client gives up. Checked again after connecting, in case
    // it ended in between.
    QObject::connect(d->thread, &QThread::finished, d->thread, &QObject::deleteLater);
    if (d->thread->wait(0)) delete d->thread;
}

QStringList QtSpeechEngine::voices(const QString &language)
{
    std::shared_ptr<QSemaphore> answered;
    {
        const std::lock_guard lock(d->book->mutex);
        if (const auto found = d->book->names.find(language); found != d->book->names.end()) return found->second;
        if (d->book->pending.count(language)) return {};
    }
    answered = ask({language});
    if (!answered->tryAcquire(1, kAnswerWaitMs)) return {};
    const std::lock_guard lock(d->book->mutex);
    return d->book->names[language];
}

void QtSpeechEngine::prepare(const QStringList &languages)
{
    QStringList unasked;
    {
        const std::lock_guard lock(d->book->mutex);
        for (const QString &language : languages)
            if (!d->book->names.count(language) && !d->book->pending.count(language)) unasked << language;
    }
    if (!unasked.isEmpty()) ask(unasked);
}

std::shared_ptr<QSemaphore> QtSpeechEngine::ask(const QStringList &languages)
{
    {
        const std::lock_guard lock(d->book->mutex);
        for (const QString &language : languages) d->book->pending.insert(language);
    }
    SpeechWorker *worker = d->start();
    auto answered = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(worker, [worker, book = d->book, answered, languages] {
        for (const QString &language : languages) {
            QStringList names;
            for (const QVoice &voice : worker->voicesOf(language)) names << voice.name();
            const std::lock_guard lock(book->mutex);
            book->names[language] = names;
            book->pending.erase(language);
        }
        answered->release();
    });
    return answered;
}

void QtSpeechEngine::say(const QString &text, const QString &language, const QString &voice, double rate)
{
    if (voices(language).isEmpty()) return;
    SpeechWorker *worker = d->start();
    QMetaObject::invokeMethod(worker, [worker, text, language, voice, rate] { worker->say(text, language, voice, rate); });
}

void QtSpeechEngine::stop()
{
    if (!d->thread) return;
    SpeechWorker *worker = d->worker;
    if (worker) QMetaObject::invokeMethod(worker, [worker] { worker->stop(); });
}

}  // namespace tessaro
