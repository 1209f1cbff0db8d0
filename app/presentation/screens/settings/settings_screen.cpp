/*
 * Lets the user change the student's name, the language, sound effects, bead motion and the
 * read-aloud voice, or clear everything and start again. rebuild() lays out one card per topic,
 * and the handlers connected there pass each change to the session. The name is stored only on
 * Save, while the other choices take effect as their control changes. The name field is created
 * once and placed again in each new card; the other controls are made afresh from current values.
 * Sound and bead motion are also mirrored in members that a rebuild reads, so their handlers must
 * update both places.
 */
#include "presentation/screens/settings/settings_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSlider>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Wide windows keep the cards to a comfortable reading width.
// An icon, a title with a subtitle under it, and an optional control at the far end:
// the shape of the language and sound cards.
QHBoxLayout *iconTitleRow(GlyphIcon *icon, const QString &title, const QString &subtitle, QWidget *control)
{
    // The row and its labels have no parent yet; they get one when the caller adds the row to a
    // card's layout. A null control leaves the far end empty, as the voice card does.
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(icon, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(title, TextRole::title));
    texts->addWidget(makeLabel(subtitle, TextRole::caption));
    // The stretch gives the texts the spare width, which pushes the control to the far end.
    row->addLayout(texts, 1);
    if (control) row->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The profile's name is copied into the field here and nowhere else. rebuild() does not set the
// text again, so a name typed but not yet saved is not overwritten when the language is switched.
SettingsScreen::SettingsScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _nameController(new QLineEdit(QString::fromStdString(session.profile().studentName), this)),
      _soundEnabled(session.soundEnabled()),
      _slideBeads(session.beadAnimationEnabled()),
      _page(this, QStringLiteral("settings"), PageWidth::form)
{
    setObjectName(QStringLiteral("settings_screen"));

    _nameController->setObjectName(QStringLiteral("name_field"));
    // QLineEdit also cuts text it already holds, so a stored name longer than the limit appears
    // shortened; the profile keeps the long form until Save is pressed.
    _nameController->setMaxLength(kMaxNameLength);
    _nameController->setClearButtonEnabled(true);
    // The same field is used by every later rebuild, so it must not be destroyed along with the
    // card that held it. It is handed to the page before the first rebuild for that reason.
    _page.keep(_nameController);

    rebuild();
}

void SettingsScreen::rebuild()
{
    // The builders choose their texts and read their values while they run, so calling this again
    // is enough to show a new language or changed settings.
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.add(_buildHeader());
        page.add(_buildNameCard());
        page.add(_buildLanguageCard());
        page.add(_buildSoundCard());
        page.add(_buildBeadAnimationCard());
        page.add(_buildVoiceCard());
        page.add(_buildOfflineNote());
        page.add(_buildResetBox());
        page.column()->addStretch(1);
    });
}

TitleBar *SettingsScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("⚙"), AppTheme::primary, AppLocale::tr(QStringLiteral("settings_title")));
}

QWidget *SettingsScreen::_buildHeader()
{
    auto *header = new QWidget;
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(8);
    auto *logo = new AppLogoWidget(64, true, header);
    logo->setObjectName(QStringLiteral("app_logo"));
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    // This line does not go through pick() or tr(), so it reads the same in both languages.
    auto *version = makeLabel(QStringLiteral("Version 1.0.0 • Offline Edition"), TextRole::caption);
    version->setObjectName(QStringLiteral("version_label"));
    version->setAlignment(Qt::AlignHCenter);
    layout->addWidget(version);
    return header;
}

QWidget *SettingsScreen::_buildNameCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("name_card"));
    card->body()->addWidget(makeLabel(AppLocale::tr(QStringLiteral("profile_name")), TextRole::title));
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    // The hint and the accessible name depend on the language, so they are set at each rebuild
    // although the field itself is created only once.
    _nameController->setPlaceholderText(pick("Enter student name", "أدخل اسم البطل"));
    _nameController->setAccessibleName(AppLocale::tr(QStringLiteral("profile_name")));
    row->addWidget(_nameController, 1);
    // Qt hides a widget when it moves to another parent, and this field moves into a new card at
    // each rebuild, so it is shown explicitly.
    _nameController->show();
    QPushButton *save = makeButton(pick("Save", "حفظ"), ButtonStyle::filled);
    save->setObjectName(QStringLiteral("save_button"));
    connect(save, &QPushButton::clicked, this, &SettingsScreen::_saveName);
    row->addWidget(save);
    card->body()->addLayout(row);
    return card;
}

QWidget *SettingsScreen::_buildLanguageCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("language_card"));
    // The two texts are deliberately the other way round from the usual order: the button names
    // the language it switches to, in that language, while the subtitle below names the current
    // one.
    QPushButton *button = makeButton(pick("التحويل للعربية", "Switch to English"), ButtonStyle::outlined);
    button->setObjectName(QStringLiteral("language_toggle_button"));
    connect(button, &QPushButton::clicked, this, &SettingsScreen::_toggleLanguage);
    card->body()->addLayout(iconTitleRow(new GlyphIcon(QStringLiteral("🌐"), AppTheme::primary, 24),
                                         AppLocale::tr(QStringLiteral("language")),
                                         pick("English (الإنجليزية)", "العربية (Arabic)"), button));
    return card;
}

// Shared by the sound and bead cards. The name is the stem of the object names, so "sound" gives
// "sound_card" and "sound_switch"; changing it changes what a lookup by object name finds. The
// handler is passed as a member function pointer and runs on this screen.
QWidget *SettingsScreen::_buildSwitchCard(const QString &name, const QString &glyph, const QString &titleKey,
                                          const QString &explanation, bool checked,
                                          void (SettingsScreen::*onToggled)(bool))
{
    auto *card = new Card;
    card->setObjectName(name + QStringLiteral("_card"));
    auto *toggle = new ToggleSwitch;
    toggle->setObjectName(name + QStringLiteral("_switch"));
    // The state is set before the signal is connected, so building the card does not call the
    // handler and write the value back to the session.
    toggle->setChecked(checked);
    toggle->setAccessibleName(AppLocale::tr(titleKey));
    connect(toggle, &ToggleSwitch::toggled, this, onToggled);
    card->body()->addLayout(iconTitleRow(new GlyphIcon(glyph, AppTheme::primary, 24), AppLocale::tr(titleKey),
                                         explanation, toggle));
    return card;
}

QWidget *SettingsScreen::_buildSoundCard()
{
    return _buildSwitchCard(QStringLiteral("sound"), QStringLiteral("🔊"), QStringLiteral("sound_effects"),
                            pick("Bead clicks and celebratory auditory cues", "أصوات نقر الخرزات والتنبيهات التشجيعية"),
                            _soundEnabled, &SettingsScreen::_onSoundToggled);
}

QWidget *SettingsScreen::_buildBeadAnimationCard()
{
    // The object name stem and the translation key happen to be equal here, but they are separate
    // arguments: the sound card uses "sound" and "sound_effects".
    return _buildSwitchCard(QStringLiteral("bead_animation"), QStringLiteral("🧮"), QStringLiteral("bead_animation"),
                            pick("Beads slide to the beam instead of jumping there",
                                 "تنزلق الخرزات نحو العارضة بدل أن تقفز إليها"),
                            _slideBeads, &SettingsScreen::_onBeadAnimationToggled);
}

QWidget *SettingsScreen::_buildVoiceCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("voice_card"));
    // The voices are asked for each time the card is built, so the list is as fresh as the last
    // rebuild.
    const VoiceList voices = SpeechService::voices();
    card->body()->addLayout(iconTitleRow(new GlyphIcon(QStringLiteral("🗣"), AppTheme::primary, 24),
                                         pick("Read-aloud voice", "صوت القراءة"),
                                         pick("Numbers read aloud in flash anzan and practice questions",
                                              "قراءة الأرقام بصوت في الأنزان الومضي وأسئلة التدريب"),
                                         nullptr));
    // Without a ready service, the card ends with a note and has no voice list, rate slider or
    // trial button. Only notAnswering gets its own wording; any other status that is not ready is
    // reported as no voice installed.
    if (voices.status != SpeechStatus::ready) {
        // The card is built again whenever Settings is, which asks a silent system again.
        QLabel *none = makeLabel(
            voices.status == SpeechStatus::notAnswering
                ? pick("The speech service on this computer is not answering, so the program works on silently; "
                       "it asks again later.",
                       "خدمة النطق على هذا الجهاز لا تستجيب، لذلك يعمل البرنامج بصمت؛ وسيسألها مرة أخرى لاحقًا.")
                : pick("No voice is installed on this computer; the program works on silently.",
                       "لا يوجد صوت مثبت على هذا الجهاز؛ يعمل البرنامج بصمت."),
            TextRole::caption);
        none->setObjectName(QStringLiteral("no_voice_note"));
        card->body()->addWidget(none);
        return card;
    }
    auto *voice = new QComboBox;
    voice->setObjectName(QStringLiteral("speech_voice"));
    voice->setAccessibleName(pick("Voice", "الصوت"));
    voice->addItem(pick("Default voice", "الصوت الافتراضي"), QString());
    for (const SpeechVoice &offered : voices.voices) voice->addItem(offered.name, offered.id);
    // findData gives -1 when the saved voice is not among those offered, for example after it was
    // uninstalled, and the maximum turns that into 0, the default entry. The signal is connected
    // only afterwards, so this fallback does not replace the saved choice.
    voice->setCurrentIndex(std::max(0, voice->findData(_session.speechVoice())));
    connect(voice, &QComboBox::currentIndexChanged, this,
            [this, voice](int index) { _session.setSpeechVoice(voice->itemData(index).toString()); });

    auto *rate = new QSlider(Qt::Horizontal);
    rate->setObjectName(QStringLiteral("speech_rate"));
    rate->setAccessibleName(pick("Speaking rate", "سرعة القراءة"));
    // A slider holds whole numbers, so the rate is kept in tenths: -10 to 10 stands for -1.0 to
    // 1.0.
    rate->setRange(-10, 10);
    // Rounding guards against floating-point error: a stored rate a hair under 0.3 gives just
    // under 3 when multiplied, and a plain cast would move the slider to 2.
    rate->setValue(static_cast<int>(std::lround(_session.speechRate() * 10)));
    // Dividing by 10.0 keeps the fraction, so 3 becomes 0.3; whole-number division would give 0.
    // The signal also fires while the handle is dragged, so the session receives the steps in
    // between.
    connect(rate, &QSlider::valueChanged, this, [this](int value) { _session.setSpeechRate(value / 10.0); });

    QPushButton *test = makeButton(pick("Try it", "جرّب"), ButtonStyle::outlined);
    test->setObjectName(QStringLiteral("speech_try"));
    // The sample passes only the number, not a voice or a rate; the two controls above have
    // already sent those to the session when they changed.
    connect(test, &QPushButton::clicked, this, [] { SpeechService::sayNumber(25); });

    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(voice, 1);
    row->addWidget(test);
    card->body()->addLayout(row);
    auto *rateRow = new QHBoxLayout;
    rateRow->setSpacing(8);
    rateRow->addWidget(makeLabel(pick("Slow", "بطيء"), TextRole::caption));
    rateRow->addWidget(rate, 1);
    rateRow->addWidget(makeLabel(pick("Fast", "سريع"), TextRole::caption));
    card->body()->addLayout(rateRow);
    return card;
}

QWidget *SettingsScreen::_buildOfflineNote()
{
    auto *note = new Card;
    note->setObjectName(QStringLiteral("offline_note"));
    note->setColors(AppTheme::primaryPale, AppTheme::primaryBorder);
    auto *cloudOff = new GlyphIcon(QStringLiteral("☁"), AppTheme::primary, 26);
    cloudOff->setStruckThrough(true);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(cloudOff, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(makeLabel(pick("100% Offline Active", "نظام محلي 100% (Offline First)"), TextRole::title,
                               AppTheme::primary));
    texts->addWidget(makeLabel(AppLocale::tr(QStringLiteral("offline_status")), TextRole::body));
    row->addLayout(texts, 1);
    note->body()->addLayout(row);
    return note;
}

QWidget *SettingsScreen::_buildResetBox()
{
    auto *box = new Card;
    box->setObjectName(QStringLiteral("reset_box"));
    box->setColors(AppTheme::dangerPale, AppTheme::error);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new GlyphIcon(QStringLiteral("↻"), AppTheme::error, 22), 0, Qt::AlignVCenter);
    heading->addWidget(makeLabel(pick("Reset Settings & Start from Scratch", "إعادة ضبط الإعدادات والبدء من الصفر"),
                                 TextRole::title, AppTheme::error),
                       1);
    box->body()->addLayout(heading);
    box->body()->addWidget(
        makeLabel(pick("Clears all stored profile configurations and restarts the 9-step Onboarding setup wizard "
                       "from total zero.",
                       "يمكّنك هذا الخيار من مسح كافة الإعدادات والبيانات والعودة إلى شاشة الإعداد الأولية "
                       "(Onboarding) المكونة من 9 خطوات لإدخال البيانات والتخصيص من جديد."),
                  TextRole::body));
    QPushButton *button =
        makeButton(pick("Reset All & Restart Setup 🔄", "مسح الإعدادات وإعادة فتح رحلة البداية 🔄"), ButtonStyle::danger);
    button->setObjectName(QStringLiteral("reset_button"));
    GlyphIcon::setButtonIcon(button, QStringLiteral("🗑"), Qt::white, 16);
    // The button only opens the confirmation; nothing is cleared until the dialog is answered.
    connect(button, &QPushButton::clicked, this, &SettingsScreen::_confirmAndResetAll);
    // The alignment keeps the button at its natural width instead of filling the card. Leading
    // means left in a left-to-right layout and right in a right-to-left one.
    box->body()->addWidget(button, 0, Qt::AlignLeading);
    return box;
}

void SettingsScreen::_saveName()
{
    // Spaces around the name are dropped, so "  abc " is stored as "abc" and a field of spaces as
    // an empty name. The field itself keeps what was typed.
    const std::string name = _nameController->text().trimmed().toStdString();
    // The lambda refers to the local name by reference, so it must run before update() returns.
    _session.update([&name](UserProfile &profile) { profile.studentName = name; });
    MessageBar::showMessage(this, pick("Settings saved successfully", "تم حفظ التعديلات بنجاح"), MessageBar::success);
}

void SettingsScreen::_toggleLanguage()
{
    // The language has to change before the rebuild, because the new widgets take their texts from
    // whichever language is current while they are built.
    _session.toggleLanguage();
    rebuild();
}

void SettingsScreen::_onSoundToggled(bool enabled)
{
    // The switch already shows the new value and nothing else here depends on it, so
    // the screen is not rebuilt (which would also take the keyboard focus away).
    _soundEnabled = enabled;
    _session.setSoundEnabled(enabled);
}

void SettingsScreen::_onBeadAnimationToggled(bool enabled)
{
    // The member has to follow the switch: a later rebuild, such as after a language change,
    // creates the switch from it and would otherwise show the old state.
    _slideBeads = enabled;
    _session.setBeadAnimationEnabled(enabled);
}

void SettingsScreen::_confirmAndResetAll()
{
    auto *dialog = new ModalDialog(this, pick("Confirm Reset", "تأكيد إعادة الضبط"));
    dialog->setObjectName(QStringLiteral("reset_dialog"));
    dialog->setIcon(QStringLiteral("⚠"), AppTheme::error);
    dialog->setMessage(pick("Are you sure you want to clear all configurations and restart the 9-step setup wizard?",
                            "هل أنت متأكد من رغبتك في مسح كافة الإعدادات والعودة إلى رحلة الإعداد الأولية المكونة من 9 "
                            "خطوات؟"));
    // The first argument is the identifier that the finished signal is compared with below, not a
    // text on screen, so it stays the same in both languages.
    dialog->addAction(QStringLiteral("cancel"), pick("Cancel", "إلغاء"), ButtonStyle::text);
    dialog->addAction(QStringLiteral("confirm_reset"), pick("Yes, Reset Now", "نعم، امسح وابدأ من جديد"),
                      ButtonStyle::danger);
    // Only "confirm_reset" clears the data; any other result, cancelling included, changes
    // nothing. The connection is made before open() so that the answer cannot be missed.
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        if (action == QStringLiteral("confirm_reset")) _resetAll();
    });
    dialog->open();
}

void SettingsScreen::_resetAll()
{
    // The data is cleared before the screen leaves the stack. popScreen() stays last because this
    // screen may not be usable after it; when no stack is found, the data is still cleared and the
    // screen stays.
    _session.resetAllData();
    if (auto *stack = NavigationStack::of(this)) stack->popScreen(this);
}

}  // namespace tessaro
