/*
 * Keeps the learner's profile and settings in memory and passes each change on to storage, to the
 * services that use it and to listeners. Construction reads the store, so it must be open by then.
 * The setters emit their signal last, so a slot finds the member, the service and the store
 * already agreeing.
 */
#include "session/learner_session.h"

#include <algorithm>
#include <cmath>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "data/storage_service.h"

namespace tessaro {

namespace {

// A stored rate that is damaged reads as the normal rate.
double storedRate(const std::optional<QString> &text)
{
    bool ok = false;
    const double value = text.value_or(QString()).toDouble(&ok);
    return ok && std::isfinite(value) ? std::clamp(value, -1.0, 1.0) : 0.0;
}

}  // namespace

LearnerSession::LearnerSession(QObject *parent)
    : QObject(parent),
      _language(StorageService::getLanguage()),
      _soundEnabled(StorageService::getSoundEnabled()),
      _beadAnimationEnabled(StorageService::getBeadAnimationEnabled()),
      _speechVoice(StorageService::getSetting(kSpeechVoiceKey).value_or(QString())),
      _speechRate(storedRate(StorageService::getSetting(kSpeechRateKey))),
      _flashPresets(StorageService::getSetting(kFlashPresetsKey).value_or(QString()))
{
    _applySettings();
    _profile = StorageService::loadProfile();
}

LearnerSession::~LearnerSession() = default;

// Saves before the signal, so slots that read the store find the new profile.
void LearnerSession::_saveAndAnnounce()
{
    StorageService::saveProfile(_profile);
    Q_EMIT profileChanged();
}

void LearnerSession::resetAllData()
{
    // Screens hold this very object, so it is overwritten rather than replaced.
    _profile = StorageService::resetAllData();
    Q_EMIT profileChanged();
}

// Only passes on what was loaded: nothing is stored and no signal is sent. The bead animation and
// flash presets have no service to inform; they are read through their getters.
void LearnerSession::_applySettings() const
{
    SoundService::enabled = _soundEnabled;
    SpeechService::setVoice(_speechVoice);
    SpeechService::setRate(_speechRate);
    AppLocale::setLocale(_language);
}

void LearnerSession::setLanguage(const QString &code)
{
    _language = code;
    StorageService::setLanguage(code);
    // After storing: what the change of locale starts finds the language stored too.
    AppLocale::setLocale(code);
    Q_EMIT settingsChanged();
}

void LearnerSession::toggleLanguage()
{
    // From the language on screen, which is the one set last.
    setLanguage(AppLocale::isArabic() ? QStringLiteral("en") : QStringLiteral("ar"));
}

void LearnerSession::setSoundEnabled(bool enabled)
{
    _soundEnabled = enabled;
    SoundService::enabled = enabled;
    StorageService::setSoundEnabled(enabled);
    Q_EMIT settingsChanged();
}

void LearnerSession::setBeadAnimationEnabled(bool enabled)
{
    _beadAnimationEnabled = enabled;
    StorageService::setBeadAnimationEnabled(enabled);
    Q_EMIT settingsChanged();
}

void LearnerSession::setSpeechVoice(const QString &name)
{
    _speechVoice = name;
    SpeechService::setVoice(name);
    StorageService::setSetting(kSpeechVoiceKey, name);
    Q_EMIT settingsChanged();
}

void LearnerSession::setSpeechRate(double rate)
{
    // NaN would pass through std::clamp unchanged, since its comparisons are all false.
    if (!std::isfinite(rate)) return;
    _speechRate = std::clamp(rate, -1.0, 1.0);
    SpeechService::setRate(_speechRate);
    // Stored with two decimals: 0.456 stays in use for this run but reads back as 0.46 at the next
    // start.
    StorageService::setSetting(kSpeechRateKey, QString::number(_speechRate, 'f', 2));
    Q_EMIT settingsChanged();
}

void LearnerSession::setFlashPresets(const QString &text)
{
    // Unchanged text is neither written nor announced, unlike in the other setters, which do both
    // on every call.
    if (text == _flashPresets) return;
    _flashPresets = text;
    StorageService::setSetting(kFlashPresetsKey, text);
    Q_EMIT settingsChanged();
}

}  // namespace tessaro
