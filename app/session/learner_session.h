#pragma once

#include <utility>

#include <QObject>
#include <QString>

#include "domain/models/user_profile.h"

namespace tessaro {

// The learner at the computer and the adult's settings, for the whole run: the one
// profile every screen shows, the language, the sound and bead-animation switches and
// the read-aloud voice and rate. It is the only place that saves; screens read through
// profile() and the settings getters, change through update() and the setters, and
// follow profileChanged() / settingsChanged().
//
// The language, the sound switch and the voice are also read by services that hundreds
// of call sites use without a session (AppLocale, SoundService, SpeechService); the
// session is the one that sets them, at construction and on every change.
class LearnerSession : public QObject {
    Q_OBJECT
public:
    // Where the read-aloud voice and rate are kept beside the other settings.
    static inline const QString kSpeechVoiceKey = QStringLiteral("tessaro_speech_voice");
    static inline const QString kSpeechRateKey = QStringLiteral("tessaro_speech_rate");
    // The flash anzan trainer's last choices, as the trainer writes them.
    static inline const QString kFlashPresetsKey = QStringLiteral("tessaro_flash_anzan");

    // Reads the settings and the learner from the open store, a default learner when it
    // holds none.
    explicit LearnerSession(QObject *parent = nullptr);
    ~LearnerSession() override;

    [[nodiscard]] const UserProfile &profile() const { return _profile; }

    // Lets `change` edit the profile, saves it once and says so. Screens keep a
    // reference to profile(): it stays the same object for the whole session.
    template <typename Change>
    void update(Change &&change)
    {
        std::forward<Change>(change)(_profile);
        _saveAndAnnounce();
    }
    // Removes the stored learner and starts over with a fresh one that has not done the
    // first-run setup; the settings stay.
    void resetAllData();

    // "en" or "ar".
    [[nodiscard]] QString language() const { return _language; }
    void setLanguage(const QString &code);
    void toggleLanguage();
    [[nodiscard]] bool soundEnabled() const { return _soundEnabled; }
    void setSoundEnabled(bool enabled);
    // Whether the soroban's beads slide (default) or jump.
    [[nodiscard]] bool beadAnimationEnabled() const { return _beadAnimationEnabled; }
    void setBeadAnimationEnabled(bool enabled);
    // Empty: the language's first voice.
    [[nodiscard]] QString speechVoice() const { return _speechVoice; }
    void setSpeechVoice(const QString &name);
    // -1 slow … 1 fast; values outside are brought in, a value that is not a number is
    // ignored.
    [[nodiscard]] double speechRate() const { return _speechRate; }
    void setSpeechRate(double rate);
    // The flash anzan trainer's choices as it wrote them; empty when none are kept.
    [[nodiscard]] QString flashPresets() const { return _flashPresets; }
    void setFlashPresets(const QString &text);

Q_SIGNALS:
    void profileChanged();
    void settingsChanged();

private:
    void _saveAndAnnounce();
    void _applySettings() const;

    UserProfile _profile;
    QString _language;
    bool _soundEnabled = true;
    bool _beadAnimationEnabled = true;
    QString _speechVoice;
    double _speechRate = 0;
    QString _flashPresets;
};

}  // namespace tessaro
