/*
 * Plays rounds of flash anzan on one page: a settings card, a stage where numbers appear one at a
 * time, a field for the total, then the verdict. `_phase` decides which card rebuild() makes, so
 * each step sets it before rebuilding. _startRound draws the numbers and a FlashPlayback,
 * advanceFlash wakes itself by a single-shot timer until the playback finishes, and _checkAnswer
 * judges the total and writes it to the profile. The settings live in the members, in options
 * shared by the whole run and as JSON text in the session; _remember brings the last two in line
 * with the first. The stage label is made once and kept across pages, while the other controls are
 * made anew and some are found again by object name.
 */
#include "presentation/screens/training/flash_anzan_screen.h"

#include <cmath>
#include <numeric>

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/number_field.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/frame/toggle_switch.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/widgets/common/accuracy_badge.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

using namespace std::chrono_literals;

// A moment of blank stage before the first number, to settle the eyes.
constexpr std::chrono::nanoseconds kLeadIn = 700ms;
// What a right sum earns, as a super training drill: addPracticeResult gives one star and
// ten points, the rest is added here.
constexpr int kStarsPerRightSum = 2;
// This and kStarsPerRightSum are totals for one right sum, not what is added on top. The result
// card's reward chip shows the star total as it stands.
constexpr int kScorePerRightSum = 25;

// Both languages are plain literals, so the table can be constexpr; pick() chooses between them
// each time the setup card is built.
struct PresetText {
    const char *en;
    const char *ar;
};

// Matched to kAllFlashPresets by position: the setup card reads both with one index, so a reorder
// there needs the same reorder here. The size follows that array, and a preset added there without
// a row here would leave null pointers instead of failing to compile.
constexpr std::array<PresetText, kAllFlashPresets.size()> kPresetTexts = {{
    {"Beginner", "مبتدئ"},
    {"Explorer", "مستكشف"},
    {"Advanced", "متقدم"},
    {"Expert", "خبير"},
    {"Champion", "بطل"},
}};

// The name is also a lookup key: _changeSettings finds each chip by it to move the checked mark.
// The length is passed along with the pointer, so the preset's name needs no terminating zero.
QString presetObjectName(FlashPreset preset)
{
    return QStringLiteral("flash_preset_") + QString::fromLatin1(flashPresetName(preset).data(),
                                                                 static_cast<int>(flashPresetName(preset).size()));
}

QString secondsText(double seconds) { return QString::number(seconds, 'g', 3); }

// The sum with its signs, "5 + 3 − 2 = 6", always left to right.
QString expressionText(const std::vector<std::int64_t> &numbers)
{
    QString text;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int64_t n = numbers[i];
        // The sign between two numbers comes from the one that follows, and its digits are then
        // written from the magnitude, so 5, 3, −2 never reads "+ −2". A negative first number gets
        // its minus without spaces.
        if (i > 0) text += n < 0 ? QStringLiteral(" \u2212 ") : QStringLiteral(" + ");
        else if (n < 0) text += QStringLiteral("\u2212");
        text += formatNumber(n < 0 ? -n : n);
        total += n;
    }
    // The left-to-right mark comes first because text layout takes a line's direction from its
    // first strong character; digits and signs alone would follow the page.
    return QStringLiteral("\u200E") + text + QStringLiteral(" = ") + formatNumber(total);
}

// A label and a control on one row, the caption under the label.
QWidget *settingRow(const QString &label, const QString &caption, QWidget *control)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *name = makeLabel(label, TextRole::body);
    name->setBuddy(control);
    texts->addWidget(name);
    if (!caption.isEmpty()) texts->addWidget(makeLabel(caption, TextRole::caption));
    layout->addLayout(texts, 1);
    // The row's label is the control's spoken name.
    if (control->accessibleName().isEmpty()) control->setAccessibleName(label);
    // Adding the control to the row's layout makes the row its parent, so the control is deleted
    // with the row.
    layout->addWidget(control, 0, Qt::AlignVCenter);
    return row;
}

}  // namespace

// The magnitude is formatted and the sign put in by hand, so the minus is the same U+2212
// character that expressionText uses.
QString flashNumberText(std::int64_t number)
{
    // The mark keeps the minus before the digits in a right-to-left page.
    return number < 0 ? QStringLiteral("\u200E\u2212") + formatNumber(-number) : formatNumber(number);
}

// One object for the whole run, made on first use and handed out by reference. It carries the
// choices from a closed screen to the next one: keptOptions fills it from the session, _remember
// from a screen's members.
FlashAnzanScreen::Options &FlashAnzanScreen::rememberedOptions()
{
    static Options options;
    return options;
}

namespace {

// The words that stand for a delivery in the kept text, used for both writing and reading. Storing
// words rather than enum values lets the enum be reordered; changing a word makes text kept
// earlier fall back to the default delivery.
constexpr std::array<std::pair<FlashAnzanScreen::Delivery, const char *>, 3> kDeliveryNames{{
    {FlashAnzanScreen::Delivery::show, "show"},
    {FlashAnzanScreen::Delivery::showAndSay, "showAndSay"},
    {FlashAnzanScreen::Delivery::sayOnly, "sayOnly"},
}};

// Empty until useClockForTesting sets it. The constructor without a clock argument reads it once,
// so a change reaches only screens made afterwards.
FlashAnzanScreen::MonotonicClock &clockForTesting()
{
    static FlashAnzanScreen::MonotonicClock clock;
    return clock;
}

}  // namespace

// The text handed to the session. parseOptions reads the same keys, so a key changed here must be
// changed there too, or its value is lost at the next read.
QString FlashAnzanScreen::optionsText(const Options &options)
{
    QJsonObject json;
    json[QStringLiteral("count")] = options.settings.count;
    json[QStringLiteral("digits")] = options.settings.digits;
    json[QStringLiteral("secondsPerNumber")] = options.settings.secondsPerNumber;
    json[QStringLiteral("withSubtractions")] = options.settings.withSubtractions;
    json[QStringLiteral("adaptive")] = options.adaptive;
    json[QStringLiteral("tick")] = options.tick;
    for (const auto &[delivery, name] : kDeliveryNames)
        if (delivery == options.delivery) json[QStringLiteral("delivery")] = QString::fromLatin1(name);
    // A count of zero means no round has been judged yet, and the object is left out; parseOptions
    // reads a missing one as count 0 and keeps its defaults.
    if (options.lastRoundCount > 0) {
        QJsonObject round;
        round[QStringLiteral("count")] = options.lastRoundCount;
        round[QStringLiteral("seconds")] = options.lastRoundSeconds;
        json[QStringLiteral("lastRound")] = round;
    }
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// Gives nullopt only when the text is not a JSON object, which tells keptOptions to stay with what
// the run remembers. An object with none of the known keys still gives options, filled from the
// defaults.
std::optional<FlashAnzanScreen::Options> FlashAnzanScreen::parseOptions(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject()) return std::nullopt;
    const QJsonObject json = document.object();
    // Each part on its own: a damaged one takes its default and spoils no other.
    Options options;
    // A number written as a string is passed over by isDouble. toInt also falls back when the
    // number is not whole, so a count of 4.5 leaves the default count.
    if (json.value(QStringLiteral("count")).isDouble())
        options.settings.count = json.value(QStringLiteral("count")).toInt(options.settings.count);
    if (json.value(QStringLiteral("digits")).isDouble())
        options.settings.digits = json.value(QStringLiteral("digits")).toInt(options.settings.digits);
    if (json.value(QStringLiteral("secondsPerNumber")).isDouble())
        options.settings.secondsPerNumber = json.value(QStringLiteral("secondsPerNumber")).toDouble();
    options.settings.withSubtractions = json.value(QStringLiteral("withSubtractions")).toBool(false);
    options.adaptive = json.value(QStringLiteral("adaptive")).toBool(options.adaptive);
    options.tick = json.value(QStringLiteral("tick")).toBool(options.tick);
    const QString delivery = json.value(QStringLiteral("delivery")).toString();
    // A missing or unknown word matches no row and leaves the default delivery.
    for (const auto &[value, name] : kDeliveryNames)
        if (delivery == QLatin1String(name)) options.delivery = value;
    // The text may hold numbers outside the allowed ranges, so clamped() is applied once here,
    // after the fields are read and before a caller sees them.
    options.settings = options.settings.clamped();
    const QJsonObject round = json.value(QStringLiteral("lastRound")).toObject();
    const int roundCount = round.value(QStringLiteral("count")).toInt(0);
    const double roundSeconds = round.value(QStringLiteral("seconds")).toDouble(0.0);
    // Count and time are taken together or not at all, so the setup card never states a last round
    // with half of its figures.
    if (roundCount > 0 && std::isfinite(roundSeconds) && roundSeconds > 0.0) {
        options.lastRoundCount = roundCount;
        options.lastRoundSeconds = roundSeconds;
    }
    return options;
}

// Refreshes the shared options and returns a reference to them, not a copy. Session text that
// cannot be parsed leaves them as they were.
const FlashAnzanScreen::Options &FlashAnzanScreen::keptOptions(const LearnerSession &session)
{
    // What the session keeps wins over what this run remembers: it is what the adult chose
    // last, in this run or an earlier one.
    if (const std::optional<Options> options = parseOptions(session.flashPresets())) rememberedOptions() = *options;
    return rememberedOptions();
}

// Affects screens made later through the constructor that takes no clock. An empty clock brings
// flashMonotonicNow back.
void FlashAnzanScreen::useClockForTesting(MonotonicClock clock) { clockForTesting() = std::move(clock); }

FlashAnzanScreen::FlashAnzanScreen(LearnerSession &session, QWidget *parent)
    : FlashAnzanScreen(
          session,
          [](const FlashSettings &settings) {
              // One generator for the whole run, seeded on first use, so every round goes on with
              // the same random sequence instead of starting a new one.
              static std::mt19937_64 rng{std::random_device{}()};
              return generateFlashNumbers(settings, rng);
          },
          clockForTesting() ? clockForTesting() : MonotonicClock(flashMonotonicNow), parent)
{
}

// `_settings` must be initialised before `_adaptive`, `_tick`, `_delivery` and `_speed`: its
// keptOptions call fills the shared options the first three read, and `_speed` starts from its
// time per number. Initialisation follows the order of declaration in the class, not the order of
// this list. The number source may be empty, and then Start does nothing; the clock is called
// without a test and must be callable.
FlashAnzanScreen::FlashAnzanScreen(LearnerSession &session, NumberSource numbers, MonotonicClock clock, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _numberSource(std::move(numbers)),
      _clock(std::move(clock)),
      _settings(keptOptions(session).settings.clamped()),
      _adaptive(rememberedOptions().adaptive),
      _tick(rememberedOptions().tick),
      _delivery(rememberedOptions().delivery),
      _speed(_settings.secondsPerNumber),
      _stage(new QLabel(this)),
      _page(this, QStringLiteral("flash_anzan"))
{
    _lastRoundCount = rememberedOptions().lastRoundCount;
    _lastRoundSeconds = rememberedOptions().lastRoundSeconds;
    setObjectName(QStringLiteral("flash_anzan_screen"));

    _stage->setObjectName(QStringLiteral("flash_number"));
    _stage->setAlignment(Qt::AlignCenter);
    _stage->setTextFormat(Qt::PlainText);
    _stage->setLayoutDirection(Qt::LeftToRight);
    // Holds the stage at least this tall while it is blank between numbers, so the button below it
    // stays where it is.
    _stage->setMinimumHeight(260);
    QFont big = _stage->font();
    big.setPixelSize(140);
    big.setBold(true);
    _stage->setFont(big);
    _stage->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::css(AppTheme::ink)));
    // The first page is the setup card, which has no place for the stage; _buildStageCard shows it
    // when a round needs it.
    _stage->hide();

    // Single shot because the waits differ: advanceFlash works out the next one every time. The
    // precise type matters for short flashes, since Qt's default coarse timer may be off by about
    // 5 percent.
    _flashTimer.setSingleShot(true);
    _flashTimer.setTimerType(Qt::PreciseTimer);
    connect(&_flashTimer, &QTimer::timeout, this, &FlashAnzanScreen::advanceFlash);

    // The big number outlives rebuilds, so a flash never waits for one.
    _page.keep(_stage);
    // Comes last, because the cards read the members set above. A virtual call inside a
    // constructor runs this class's own version.
    rebuild();
}

FlashAnzanScreen::~FlashAnzanScreen() { _flashTimer.stop(); }

// Closing in the middle of a round drops that round unscored, since only _checkAnswer touches the
// profile, but the settings are still saved.
void FlashAnzanScreen::aboutToClose()
{
    _flashTimer.stop();
    _remember();
}

// Rounding comes first and printing second: 4.504 becomes 450.4, then 450, then 4.5, printed as
// "4.5". The time goes in last, into the marker that countedText leaves, as arg() replaces the
// lowest-numbered one remaining.
QString FlashAnzanScreen::roundTimeText(int count, double seconds)
{
    // Hundredths, as grades state a round; no trailing zeros ("5 s", "4.5 s").
    const QString secs = QString::number(std::round(seconds * 100.0) / 100.0, 'g', 10);
    return countedText(count, {"%1 number in %2 s", "%1 numbers in %2 s", "رقم واحد في %2 ث", "رقمان في %2 ث",
                               "%1 أرقام في %2 ث", "%1 رقمًا في %2 ث", "%1 رقم في %2 ث"})
        .arg(secs);
}

// Copies the members to the shared options and then to the session, so it must be called after a
// change to any of them that should last. The braces fill Options by position: a field added or
// moved there needs the same change here.
void FlashAnzanScreen::_remember()
{
    rememberedOptions() = {_settings, _adaptive, _tick, _delivery, _lastRoundCount, _lastRoundSeconds};
    _session.setFlashPresets(optionsText(rememberedOptions()));
}

// Makes the page for the current `_phase` from the members alone. Flashing and answering share a
// builder because both show the stage. Focus is given after the page is made, since the fields and
// buttons of the previous page have been replaced.
void FlashAnzanScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(new TitleBar(pick("Flash Anzan", "الأنزان الومضي")));
        switch (_phase) {
        case Phase::setup: page.add(_buildSetupCard()); break;
        case Phase::flashing:
        case Phase::answering: page.add(_buildStageCard()); break;
        case Phase::judged: page.add(_buildResultCard()); break;
        }
        page.column()->addStretch(1);
    });
    if (_phase == Phase::answering && _answerField) _answerField->setFocus(Qt::OtherFocusReason);
    // The control that replaced the one pressed takes the keyboard, not the page around it:
    // Stop while the numbers flash, Next Round once the total is judged.
    if (_phase == Phase::flashing) handFocusTo(findChild<QPushButton *>(QStringLiteral("flash_stop_button")), this);
    if (_phase == Phase::judged) handFocusTo(findChild<QPushButton *>(QStringLiteral("flash_next_button")), this);
}

// Each control gets its value before its signal is connected, so building the card neither changes
// a setting nor saves one. Spin boxes and switches then act without a rebuild; preset and delivery
// chips rebuild the page.
QWidget *FlashAnzanScreen::_buildSetupCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("flash_setup_card"));
    card->body()->addWidget(makeLabel(pick("Flash Anzan", "الأنزان الومضي"), TextRole::headline));
    card->body()->addWidget(makeLabel(pick("Numbers flash one at a time. Add them in your head and type the total.",
                                           "تظهر الأرقام واحدًا تلو الآخر. اجمعها في ذهنك واكتب المجموع."),
                                      TextRole::caption));

    card->body()->addWidget(makeLabel(pick("Presets", "مستويات جاهزة"), TextRole::title));
    auto *presets = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{640, 5}, {380, 3}}, 2));
    presets->setObjectName(QStringLiteral("flash_presets"));
    presets->setSpacing(8, 8);
    // Empty when the settings fit no preset. An empty optional equals no preset, so no chip is
    // checked then.
    const std::optional<FlashPreset> current = matchingFlashPreset(_settings);
    for (std::size_t i = 0; i < kAllFlashPresets.size(); ++i) {
        const FlashPreset preset = kAllFlashPresets[i];
        auto *chip = new ChoiceChip(pick(kPresetTexts[i].en, kPresetTexts[i].ar));
        chip->setObjectName(presetObjectName(preset));
        chip->setChecked(current == preset);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(chip, &ChoiceChip::clicked, this, [this, preset] { _applyPreset(preset); });
        presets->addWidget(chip);
    }
    card->body()->addWidget(presets);
    card->body()->addWidget(makeDivider());

    // The C locale keeps the digits 0 to 9 and a point as the decimal mark in either language.
    const QLocale western = QLocale::c();
    auto *count = new QSpinBox;
    count->setObjectName(QStringLiteral("flash_count"));
    count->setLocale(western);
    count->setRange(FlashSettings::kMinCount, FlashSettings::kMaxCount);
    count->setValue(_settings.count);
    // The handler copies the settings as they are when the value changes, not as they were when
    // the card was built, so an edit here keeps edits made in the other fields.
    connect(count, &QSpinBox::valueChanged, this, [this](int value) {
        FlashSettings s = _settings;
        s.count = value;
        _changeSettings(s);
    });
    card->body()->addWidget(settingRow(pick("Numbers per round", "عدد الأرقام في الجولة"), {}, count));

    auto *digits = new QSpinBox;
    digits->setObjectName(QStringLiteral("flash_digits"));
    digits->setLocale(western);
    digits->setRange(FlashSettings::kMinDigits, FlashSettings::kMaxDigits);
    digits->setValue(_settings.digits);
    connect(digits, &QSpinBox::valueChanged, this, [this](int value) {
        FlashSettings s = _settings;
        s.digits = value;
        _changeSettings(s);
    });
    card->body()->addWidget(settingRow(pick("Digits per number", "عدد خانات الرقم"), {}, digits));

    auto *seconds = new QDoubleSpinBox;
    seconds->setObjectName(QStringLiteral("flash_seconds"));
    seconds->setLocale(western);
    // The box rounds to two decimals: a time of 1.234 is shown as 1.23. As the value is set before
    // the signal is connected, the setting itself keeps its full precision until this field is
    // edited.
    seconds->setDecimals(2);
    seconds->setSingleStep(0.05);
    seconds->setRange(FlashSettings::kMinSeconds, FlashSettings::kMaxSeconds);
    seconds->setValue(_settings.secondsPerNumber);
    connect(seconds, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        FlashSettings s = _settings;
        s.secondsPerNumber = value;
        _changeSettings(s);
    });
    card->body()->addWidget(settingRow(pick("Seconds per number", "مدة ظهور الرقم (بالثواني)"), {}, seconds));
    // Beside the time per number, the whole round it makes, blanks included.
    QLabel *roundTime = makeLabel(_roundTimeLine(), TextRole::caption);
    roundTime->setObjectName(QStringLiteral("flash_round_time"));
    card->body()->addWidget(roundTime);
    if (_lastRoundCount > 0) {
        QLabel *last = makeLabel(pick("Last round: ", "الجولة السابقة: ") + roundTimeText(_lastRoundCount, _lastRoundSeconds),
                                 TextRole::caption);
        last->setObjectName(QStringLiteral("flash_last_round"));
        card->body()->addWidget(last);
    }

    // Makes one switch row and adds it to the card. Capturing by reference is enough because the
    // lambda is used only within this method; the handler it is given is moved into the connection
    // and lives on with it.
    const auto addSwitch = [&](const char *name, const QString &label, const QString &caption, bool on,
                               std::function<void(bool)> onToggle) {
        auto *toggle = new ToggleSwitch;
        toggle->setObjectName(QString::fromLatin1(name));
        toggle->setChecked(on);
        toggle->setAccessibleName(label);
        connect(toggle, &ToggleSwitch::toggled, this, std::move(onToggle));
        card->body()->addWidget(settingRow(label, caption, toggle));
    };
    addSwitch("flash_subtractions", pick("Include subtractions", "مع الطرح"),
              pick("The total never goes below zero.", "لا ينزل المجموع تحت الصفر أبدًا."), _settings.withSubtractions,
              [this](bool on) {
                  FlashSettings s = _settings;
                  s.withSubtractions = on;
                  _changeSettings(s);
              });
    addSwitch("flash_adaptive", pick("Adaptive speed", "السرعة التكيفية"),
              pick("Faster after three right sums in a row, slower after a wrong one.",
                   "أسرع بعد ثلاث إجابات صحيحة متتالية، وأبطأ بعد إجابة خاطئة."),
              _adaptive, [this](bool on) {
                  _adaptive = on;
                  // Switching either way starts the adaptive speed over from the current time per
                  // number, so results recorded earlier no longer count towards a change.
                  _speed = AdaptiveFlashSpeed(_settings.secondsPerNumber);
                  _remember();
              });
    addSwitch("flash_tick", pick("Tick with each number", "نقرة مع كل رقم"), {}, _tick, [this](bool on) {
        _tick = on;
        _remember();
    });

    // Listening anzan: the numbers read aloud, with or without the display.
    const SpeechStatus speech = SpeechService::voices().status;
    const bool canSpeak = speech == SpeechStatus::ready;
    card->body()->addWidget(makeLabel(pick("Numbers are", "طريقة عرض الأرقام"), TextRole::body));
    auto *deliveries = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{620, 3}}, 1));
    deliveries->setObjectName(QStringLiteral("flash_delivery"));
    deliveries->setSpacing(8, 8);
    const std::pair<Delivery, QString> choices[] = {
        {Delivery::show, pick("Shown", "تظهر على الشاشة")},
        {Delivery::showAndSay, pick("Shown and read aloud", "تظهر وتُقرأ بصوت")},
        {Delivery::sayOnly, pick("Read aloud only", "تُقرأ بصوت فقط")},
    };
    for (const auto &[delivery, label] : choices) {
        auto *chip = new ChoiceChip(label);
        chip->setObjectName(QStringLiteral("flash_delivery_%1").arg(static_cast<int>(delivery)));
        // A spoken choice that cannot be used now is neither enabled nor checked, but `_delivery`
        // still holds it, so it is checked again once a voice is ready.
        const bool usable = delivery == Delivery::show || canSpeak;
        chip->setEnabled(usable);
        chip->setChecked(usable && delivery == _delivery);
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The value is copied into the handler under a name of its own: the array it comes from is
        // gone by the time of a click, and a structured binding cannot be captured by name before
        // C++20.
        connect(chip, &ChoiceChip::clicked, this, [this, d = delivery] {
            _delivery = d;
            _remember();
            rebuild();
        });
        deliveries->addWidget(chip);
    }
    card->body()->addWidget(deliveries);
    // Only notAnswering has words of its own; every other status short of ready is described as no
    // voice installed.
    if (!canSpeak) {
        QLabel *noVoice = makeLabel(
            speech == SpeechStatus::notAnswering
                ? pick("The speech service on this computer is not answering, so numbers are only shown for now.",
                       "خدمة النطق على هذا الجهاز لا تستجيب، لذلك تظهر الأرقام على الشاشة فقط الآن.")
                : pick("No voice is installed on this computer, so numbers are only shown.",
                       "لا يوجد صوت مثبت على هذا الجهاز، لذلك تظهر الأرقام على الشاشة فقط."),
            TextRole::caption);
        noVoice->setObjectName(QStringLiteral("flash_no_voice"));
        card->body()->addWidget(noVoice);
    }

    QPushButton *start = makeButton(pick("Start Flash", "ابدأ الومضات"), ButtonStyle::filled);
    start->setObjectName(QStringLiteral("flash_start_button"));
    start->setMinimumHeight(48);
    connect(start, &QPushButton::clicked, this, &FlashAnzanScreen::_startRound);
    card->body()->addWidget(start);
    return card;
}

// Puts the kept stage into a new card. While the numbers flash it returns early with just a Stop
// button, so no total can be typed before the last number has gone.
QWidget *FlashAnzanScreen::_buildStageCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("flash_stage_card"));
    card->body()->addWidget(_stage);
    // The hide() in the constructor was explicit, and moving the label into a new layout does not
    // undo that, so it has to be shown here.
    _stage->show();
    if (_phase == Phase::flashing) {
        QPushButton *stop = makeButton(pick("Stop", "إيقاف"), ButtonStyle::text);
        stop->setObjectName(QStringLiteral("flash_stop_button"));
        connect(stop, &QPushButton::clicked, this, &FlashAnzanScreen::_backToSetup);
        card->body()->addWidget(stop, 0, Qt::AlignHCenter);
        return card;
    }
    card->body()->addWidget(makeLabel(pick("What is the total?", "ما هو المجموع؟"), TextRole::title));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("flash_answer"));
    field->setPlaceholderText(pick("Type the total", "اكتب المجموع"));
    field->setAccessibleName(pick("Total", "المجموع"));
    field->setValidator(new WholeNumberValidator(7, false, field));
    field->setLayoutDirection(Qt::LeftToRight);
    field->setAlignment(Qt::AlignCenter);
    QFont answerFont = field->font();
    answerFont.setPixelSize(28);
    field->setFont(answerFont);
    field->setMinimumHeight(56);
    // `_answerText` outlives the field, so a rebuild while the learner is answering brings back
    // what was typed. _startRound empties it for the next round.
    field->setText(_answerText);
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { _answerText = text; });
    // Enter and the button lead to the same check. Qt sends returnPressed only when the validator
    // accepts the text, while the button has no such filter, so _checkAnswer tests the text
    // itself.
    connect(field, &QLineEdit::returnPressed, this, &FlashAnzanScreen::_checkAnswer);
    _answerField = field;
    card->body()->addWidget(field);
    QPushButton *check = makeButton(AppLocale::tr(QStringLiteral("check_answer")), ButtonStyle::filled);
    check->setObjectName(QStringLiteral("flash_check_button"));
    check->setMinimumHeight(48);
    connect(check, &QPushButton::clicked, this, &FlashAnzanScreen::_checkAnswer);
    card->body()->addWidget(check);
    return card;
}

// Only reads what _checkAnswer has stored, so the verdict can be rebuilt any number of times
// without being scored again.
QWidget *FlashAnzanScreen::_buildResultCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("flash_result_card"));
    auto *top = new QHBoxLayout;
    QLabel *round = makeLabel(pick("Round ", "الجولة ") + formatNumber(_roundsPlayed), TextRole::title);
    round->setObjectName(QStringLiteral("flash_round"));
    top->addWidget(round, 1);
    top->addWidget(new AccuracyBadge(_roundsRight, _roundsPlayed, true), 0, Qt::AlignVCenter);
    card->body()->addLayout(top);

    // The type of the starting value is the type the sum is added in; a plain 0 would add in int
    // and could overflow.
    const std::int64_t sum = std::accumulate(_numbers.begin(), _numbers.end(), std::int64_t{0});
    QString feedback = AppLocale::tr(_lastCorrect ? QStringLiteral("correct_celebration") : QStringLiteral("try_again"));
    // The note in brackets is joined so that it never wraps apart.
    if (!_lastCorrect)
        feedback += pick(" (Expected:\u00A0", " (الإجابة\u00A0الصحيحة:\u00A0") + formatNumber(sum) + QLatin1Char(')');
    QLabel *feedbackLabel = makeFeedbackLabel(feedback, _lastCorrect);
    feedbackLabel->setObjectName(QStringLiteral("flash_feedback"));
    card->body()->addWidget(feedbackLabel);
    if (_lastCorrect) {
        auto *reward = new Chip(QStringLiteral("+") + formatNumber(kStarsPerRightSum) + QStringLiteral(" ★"),
                                trainingAmber());
        reward->setObjectName(QStringLiteral("flash_reward"));
        card->body()->addWidget(reward, 0, Qt::AlignLeading);
    }

    card->body()->addWidget(makeLabel(pick("The numbers were:", "الأرقام كانت:"), TextRole::caption));
    QLabel *expression = makeLabel(expressionText(_numbers), TextRole::title);
    expression->setObjectName(QStringLiteral("flash_expression"));
    // The sum reads left to right, yet starts on the side every line of the card starts on.
    expression->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute makes left and right mean the physical sides, so the layout direction set
    // above cannot mirror them.
    expression->setAlignment((AppLocale::isArabic() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                             Qt::AlignVCenter);
    card->body()->addWidget(expression);
    if (_givenAnswer) {
        QLabel *given = makeLabel(pick("Your answer: ", "إجابتك: ") + formatNumber(*_givenAnswer), TextRole::body);
        given->setObjectName(QStringLiteral("flash_given"));
        card->body()->addWidget(given);
    }

    // The round as grades state it, beside the time each number was up.
    QLabel *roundTime = makeLabel(roundTimeText(static_cast<int>(_numbers.size()), _roundSeconds) +
                                      QStringLiteral(" · ") + secondsText(_roundSecondsPerNumber) +
                                      pick(" s per number", " ث لكل رقم"),
                                  TextRole::body);
    roundTime->setObjectName(QStringLiteral("flash_round_time"));
    card->body()->addWidget(roundTime);

    if (_adaptive) {
        QString line;
        // `_settings` already holds the time for the next round here, while the line above gives
        // the time of the round just played.
        const QString secs = secondsText(_settings.secondsPerNumber);
        // The sign speaks of speed, not of seconds: a positive step means a shorter time per
        // number.
        if (_lastSpeedStep > 0)
            line = pick("Faster next round: ", "الجولة التالية أسرع: ") + secs + pick(" s", " ث");
        else if (_lastSpeedStep < 0)
            line = pick("Slower next round: ", "الجولة التالية أبطأ: ") + secs + pick(" s", " ث");
        else
            line = pick("Speed: ", "السرعة: ") + secs + pick(" s per number", " ث لكل رقم");
        QLabel *speed = makeLabel(line, TextRole::body);
        speed->setObjectName(QStringLiteral("flash_speed"));
        card->body()->addWidget(speed);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    QPushButton *settings = makeButton(pick("Settings", "الإعدادات"), ButtonStyle::outlined);
    settings->setObjectName(QStringLiteral("flash_settings_button"));
    connect(settings, &QPushButton::clicked, this, &FlashAnzanScreen::_backToSetup);
    QPushButton *next = makeButton(pick("Next Round", "الجولة التالية"), ButtonStyle::filled);
    next->setObjectName(QStringLiteral("flash_next_button"));
    next->setMinimumHeight(48);
    connect(next, &QPushButton::clicked, this, &FlashAnzanScreen::_startRound);
    buttons->addWidget(settings);
    buttons->addWidget(next, 1);
    card->body()->addLayout(buttons);
    return card;
}

// The rebuild is needed for the spin boxes and the subtraction switch: _changeSettings updates
// only the chips and the round-time line, and those controls would go on showing the old values.
void FlashAnzanScreen::_applyPreset(FlashPreset preset)
{
    _changeSettings(flashPresetSettings(preset));
    rebuild();
}

// Every setup control that alters `_settings` comes through here, so clamping, saving and the
// round-time line are handled once. `_settings` is replaced before the calls that read it.
void FlashAnzanScreen::_changeSettings(const FlashSettings &settings)
{
    // Compared before `_settings` is overwritten. A change of count, digits or subtractions leaves
    // the adaptive speed and its recorded results alone; only a new time starts it over.
    const bool newTime = settings.secondsPerNumber != _settings.secondsPerNumber;
    _settings = settings.clamped();
    if (newTime) _speed = AdaptiveFlashSpeed(_settings.secondsPerNumber);
    _remember();
    _updateRoundTime();
    // The chips follow the values without a rebuild, which would take the focus from the
    // field being edited.
    const std::optional<FlashPreset> current = matchingFlashPreset(_settings);
    for (FlashPreset preset : kAllFlashPresets)
        if (auto *chip = findChild<ChoiceChip *>(presetObjectName(preset))) chip->setChecked(current == preset);
}

// Uses the same flashTiming and flashRoundDuration as _startRound, so the time announced and the
// time stated after the round agree. The lead-in is not passed in and so not counted.
QString FlashAnzanScreen::_roundTimeLine() const
{
    const double seconds =
        std::chrono::duration<double>(flashRoundDuration(_settings.count, flashTiming(_settings.secondsPerNumber)))
            .count();
    return pick("A round: ", "الجولة: ") + roundTimeText(_settings.count, seconds);
}

// The result card has a label of the same name with other words. This is called only from
// _changeSettings, which setup controls set off, so it finds the setup card's label.
void FlashAnzanScreen::_updateRoundTime()
{
    if (auto *label = findChild<QLabel *>(QStringLiteral("flash_round_time"))) label->setText(_roundTimeLine());
}

// Starts a round from the setup card or straight from a verdict, so everything left by the
// previous round is reset here. The counts of rounds played and right are kept.
void FlashAnzanScreen::_startRound()
{
    _flashTimer.stop();
    _numbers = _numberSource ? _numberSource(_settings) : std::vector<std::int64_t>{};
    // Without numbers there is no round: this returns before `_phase` or the page changes.
    if (_numbers.empty()) return;
    const FlashTiming timing = flashTiming(_settings.secondsPerNumber);
    // The start lies 700 ms ahead of now, so the call to advanceFlash at the end of this method
    // finds a blank stage and sets the timer.
    _playback = std::make_unique<FlashPlayback>(static_cast<int>(_numbers.size()), timing, _clock() + kLeadIn);
    // Fixed now because adaptive speed changes `_settings` before the result card states how this
    // round was played.
    _roundSecondsPerNumber = std::chrono::duration<double>(timing.show).count();
    _roundSeconds = std::chrono::duration<double>(flashRoundDuration(static_cast<int>(_numbers.size()), timing)).count();
    // Below zero means a blank stage. Left at 0 from an earlier round, it would make _showFrame
    // take the first number as already shown and skip it.
    _shownIndex = -1;
    // Decided once per round, so all its numbers are delivered the same way even if the speech
    // service changes meanwhile.
    _sayThisRound = _delivery != Delivery::show && SpeechService::available();
    _stage->clear();
    _answerText.clear();
    _givenAnswer.reset();
    // Must come before both calls: rebuild() picks the stage card by it, and advanceFlash returns
    // at once in any other phase.
    _phase = Phase::flashing;
    rebuild();
    advanceFlash();
}

// One step of the round: asks the playback what should be up at this moment, shows it, then sleeps
// until the next change. The clock decides what is shown and the timer only wakes the method, so a
// late wake-up does not put a stale number on the stage.
void FlashAnzanScreen::advanceFlash()
{
    // A call that comes after Stop or after the last number has nothing to advance and must not
    // arm the timer again.
    if (_phase != Phase::flashing || !_playback) return;
    const FlashPlayback::Frame frame = _playback->advance(_clock());
    _showFrame(frame);
    // Returning without starting the timer ends the chain. The answer time counts from here,
    // before the answer page is built.
    if (frame.finished) {
        _phase = Phase::answering;
        _answerStartedAt = _clock();
        _stage->setText(QStringLiteral("?"));
        rebuild();
        return;
    }
    const auto wait = _playback->nextChangeAt() - _clock();
    // Whole milliseconds, rounded up, so the wake-up is never early.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    // A late wake-up can leave the next change already behind: a wait of −3.2 ms rounds up to −3
    // and is raised to 0, so the timer fires on the next pass of the event loop.
    _flashTimer.start(static_cast<int>(std::max<std::int64_t>(ms, 0)));
}

void FlashAnzanScreen::_showFrame(const FlashPlayback::Frame &frame)
{
    // A wake-up may find the same frame still up. Without this test the tick and the spoken number
    // would be repeated.
    if (frame.visibleIndex == _shownIndex) return;
    _shownIndex = frame.visibleIndex;
    if (_shownIndex >= 0) {
        const std::int64_t number = _numbers[static_cast<std::size_t>(_shownIndex)];
        // The speaker sign replaces the digits only when the number is really spoken. With sayOnly
        // chosen but no speech available, `_sayThisRound` is false and the number is shown, so the
        // round can still be played.
        _stage->setText(_sayThisRound && _delivery == Delivery::sayOnly ? QStringLiteral("🔊")
                                                                          : flashNumberText(number));
        if (_tick) SoundService::play(SoundType::examTick);
        if (_sayThisRound) SpeechService::sayNumber(number);
    } else {
        _stage->clear();
    }
    // Painted now rather than on the next pass of the event loop, so what the clock
    // recorded is what the learner saw.
    if (_stage->isVisible()) _stage->repaint();
}

// Judges a round once: `_phase` leaves answering at the end, so a second press of Enter or the
// button stops at the first test.
void FlashAnzanScreen::_checkAnswer()
{
    if (_phase != Phase::answering) return;
    bool ok = false;
    // `ok` is also false for text that is not a number or does not fit 64 bits. The learner then
    // stays on the answer page and nothing is counted.
    const std::int64_t given = _answerText.trimmed().toLongLong(&ok);
    // An empty field is not an answer.
    if (!ok) return;
    const std::int64_t sum = std::accumulate(_numbers.begin(), _numbers.end(), std::int64_t{0});
    const bool correct = given == sum;
    // Read before the profile is updated, so the time spent on that is not charged to the learner.
    const double seconds = std::chrono::duration<double>(_clock() - _answerStartedAt).count();

    _session.update([&](UserProfile &profile) {
        profile.addPracticeResult(correct, RuleType::flashAnzan, std::max(seconds, 0.0));
        if (correct) {
            // addPracticeResult has already given its share, so a right sum adds 2 − 1 = 1 star
            // and 25 − 10 = 15 points here. If its amounts change, the 1 and the 10 must change
            // with them.
            profile.totalStars += kStarsPerRightSum - 1;
            profile.totalScore += kScorePerRightSum - 10;
        }
    });
    SoundService::play(correct ? SoundType::correct : SoundType::wrong);

    ++_roundsPlayed;
    if (correct) ++_roundsRight;
    _lastCorrect = correct;
    _givenAnswer = given;
    // Cleared for every round, so with adaptive speed off no step from an earlier round is carried
    // over.
    _lastSpeedStep = 0;
    _lastRoundCount = static_cast<int>(_numbers.size());
    _lastRoundSeconds = _roundSeconds;
    if (_adaptive) {
        const double before = _settings.secondsPerNumber;
        // Written straight to `_settings` rather than through _changeSettings, which would see a
        // new time and replace `_speed`, losing the results it has recorded.
        _settings.secondsPerNumber = _speed.recordResult(correct);
        // Fewer seconds is faster: going from 1.0 to 0.9 gives 1, from 0.9 to 1.0 gives −1, and an
        // unchanged time gives 0.
        _lastSpeedStep = _settings.secondsPerNumber < before ? 1 : (_settings.secondsPerNumber > before ? -1 : 0);
    }
    // Called after the speed and last-round figures are set, so what is saved is the time for the
    // next round together with the round just judged.
    _remember();
    _phase = Phase::judged;
    rebuild();
}

// Serves both Stop during the flash and Settings after a verdict. A stopped round is dropped
// without touching the profile or the round counts. With the playback gone and `_phase` changed,
// advanceFlash does nothing until a new round starts.
void FlashAnzanScreen::_backToSetup()
{
    _flashTimer.stop();
    _playback.reset();
    _phase = Phase::setup;
    rebuild();
}

}  // namespace tessaro
