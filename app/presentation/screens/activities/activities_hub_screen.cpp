/*
 * Runs the activities page: a hub of category chips and game cards, or a timed game in its place,
 * as _isInGame says. State is changed in members first and then shown by rebuild(), which
 * recreates the page around the one soroban that is kept. Pressing a card leads to
 * _startMiniGame() and an answer to _checkGameAnswer(); a correct one starts a pause, after which
 * _onNextRoundDue() deals the next puzzle. A second timer counts the game down and ends it with a
 * dialog.
 */
#include "presentation/screens/activities/activities_hub_screen.h"

#include <functional>
#include <limits>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/audio/sound_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/answer_panes.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/keyboard_support.h"
#include "presentation/frame/pressable.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/responsive_grid.h"
#include "presentation/frame/flow_layout.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/training/training_parts.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// A small soroban: targets go up to 50, and five rods leave room to explore.
constexpr int kRodCount = 5;
// Ties a category to its translation key, its glyph and the object name of its chip. The strings
// are plain pointers, which lets the table be constexpr; they become QStrings when a chip is
// built.
struct CategorySpec {
    ActivityCategory category;
    const char *key;
    const char *icon;
    const char *objectName;
};

// The chips appear in this order. A category left out of the table would get no chip, so a learner
// could not switch to its games.
constexpr std::array<CategorySpec, 6> kCategories{{
    {ActivityCategory::numberGames, "act_number_games", "🔢", "category_chip_number_games"},
    {ActivityCategory::abacusGames, "act_abacus_games", "▦", "category_chip_abacus_games"},
    {ActivityCategory::mentalMath, "act_mental_math", "🧠", "category_chip_mental_math"},
    {ActivityCategory::memoryDrills, "act_memory", "💾", "category_chip_memory_drills"},
    {ActivityCategory::speedSprint, "act_speed", "⏲", "category_chip_speed_sprint"},
    {ActivityCategory::logicPatterns, "act_logic", "✨", "category_chip_logic_patterns"},
}};

// A number in a rounded box: green for a shown term, amber for the hidden one.
QLabel *termBox(const QString &text, const QColor &color)
{
    auto *box = new QLabel(text);
    box->setTextFormat(Qt::PlainText);
    box->setAlignment(Qt::AlignCenter);
    box->setFixedSize(64, 64);
    // The one colour passed in serves the background, the border and the text. The fixed size
    // above keeps the boxes in line whatever number they hold.
    box->setStyleSheet(QStringLiteral("QLabel { background: %1; border: 2px solid %2; border-radius: 14px; color: %3;"
                                      " font-size: 26px; font-weight: 800; }")
                           .arg(AppTheme::css(color, 30), AppTheme::css(color, 140), color.name()));
    return box;
}

}  // namespace

// _gameAbacus must be declared ahead of _soroban, because members are set up in the order of their
// declaration and the soroban is given the abacus.
ActivitiesHubScreen::ActivitiesHubScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _random(std::random_device{}()),
      _gameAbacus(kRodCount, kRodCount - 1),
      _soroban(new SorobanWidget(
          _gameAbacus, true, [this](std::int64_t) { _updateValueLine(); }, this)),
      _gameTimer(new QTimer(this)),
      _nextRoundTimer(new QTimer(this)),
      _page(this, QStringLiteral("activities"), PageWidth::wide)
{
    setObjectName(QStringLiteral("activities_hub_screen"));
    // The same soroban goes into each build arena, so it must survive the rebuilds that discard
    // the rest of the page. It starts hidden because the first page is the hub.
    _page.keep(_soroban);
    _soroban->hide();

    _gameTimer->setInterval(1000);
    connect(_gameTimer, &QTimer::timeout, this, &ActivitiesHubScreen::_onGameTimerTick);
    // Single shot, so one correct answer brings one new puzzle, and the timer already counts as
    // inactive when its handler runs.
    _nextRoundTimer->setSingleShot(true);
    _nextRoundTimer->setInterval(kNextRoundDelayMs);
    connect(_nextRoundTimer, &QTimer::timeout, this, &ActivitiesHubScreen::_onNextRoundDue);

    rebuild();
}

// The screen object may live on for a while after it has left the stack. A clock still running
// then could deal a puzzle or open the end dialog for a game nobody sees.
void ActivitiesHubScreen::aboutToClose()
{
    _gameTimer->stop();
    _nextRoundTimer->stop();
}

bool ActivitiesHubScreen::isGameClockRunning() const { return _gameTimer->isActive(); }

// The running pause is the only record that the current puzzle is solved; there is no separate
// flag. The answer buttons are disabled by it, and _checkGameAnswer() refuses answers while it
// lasts.
bool ActivitiesHubScreen::isNextRoundPending() const { return _nextRoundTimer->isActive(); }

// Compares both languages, because a running game is known by the title it was started under and
// the language may change meanwhile. A title that matches no game gives the pattern arena, and
// games that shared a title would get the arena of the first.
ActivityArena ActivitiesHubScreen::arenaForTitle(const QString &title)
{
    for (const ActivityGame &game : kActivityGames)
        if (title == QString::fromUtf8(game.titleEn) || title == QString::fromUtf8(game.titleAr)) return game.arena;
    return ActivityArena::pattern;
}

QString ActivitiesHubScreen::gameTitle(const ActivityGame &game) { return pick(game.titleEn, game.titleAr); }

void ActivitiesHubScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        // The title bar and the content are chosen by the same flag, so they cannot disagree.
        page.setTitleBar(_isInGame ? _buildArenaTitleBar() : _buildTitleBar());
        page.add(_isInGame ? _buildGameArena() : _buildHub());
        page.column()->addStretch(1);
    });
}

TitleBar *ActivitiesHubScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("🧩"), AppTheme::primary, AppLocale::tr(QStringLiteral("activities_title")));
}

TitleBar *ActivitiesHubScreen::_buildArenaTitleBar()
{
    // The back arrow would leave the screen; in a game the X leaves only the game.
    auto *bar = new TitleBar(QString(), false, this);
    auto *title = new QWidget(bar);
    auto *row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *close = new QToolButton(title);
    close->setObjectName(QStringLiteral("close_game_button"));
    close->setAutoRaise(true);
    close->setFixedSize(40, 40);
    close->setIconSize(QSize(22, 22));
    GlyphIcon::setButtonIcon(close, QStringLiteral("✕"), AppTheme::titleBarText, 20);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(pick("Close", "إغلاق"));
    close->setAccessibleName(close->toolTip());
    connect(close, &QToolButton::clicked, this, &ActivitiesHubScreen::_closeGame);
    row->addWidget(close, 0, Qt::AlignVCenter);
    auto *label = new QLabel(_activeGameTitle, title);
    label->setObjectName(QStringLiteral("title_label"));
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 1);
    bar->setTitleWidget(title);

    const IconChip status = makeIconChip(QStringLiteral("⏱"), QString(), trainingAmber());
    status.chip->setObjectName(QStringLiteral("game_status_chip"));
    // The labels are kept in members so that a tick can change the clock in place, without
    // rebuilding the page every second.
    _clockLabel = status.text;
    _clockLabel->setObjectName(QStringLiteral("game_clock_label"));
    // The star counts the stars this game has earned, as a star does everywhere else; the
    // points the end of the game announces stand beside the trophy.
    const auto addCount = [&status](const QString &glyph, const char *name) {
        // Each call appends a glyph and its count to the chip's own layout, so the order of the
        // two calls below puts the stars before the points. The style sheet is taken from the
        // clock's text to make the figures look alike.
        status.chip->layout()->addWidget(new GlyphIcon(glyph, trainingAmber(), 16, status.chip));
        auto *count = new QLabel(status.chip);
        count->setObjectName(QString::fromLatin1(name));
        count->setTextFormat(Qt::PlainText);
        count->setStyleSheet(status.text->styleSheet());
        status.chip->layout()->addWidget(count);
        return count;
    };
    _starsLabel = addCount(QStringLiteral("★"), "game_stars_label");
    _scoreLabel = addCount(QStringLiteral("🏆"), "game_score_label");
    bar->addAction(status.chip);
    // The three labels were made empty, and the next tick may be a second away, so they are filled
    // in here.
    _updateStatusChip();
    return bar;
}

QWidget *ActivitiesHubScreen::_buildHub()
{
    auto *hub = new QWidget;
    hub->setObjectName(QStringLiteral("activities_hub"));
    auto *column = new QVBoxLayout(hub);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(_buildCategoryChips());
    column->addWidget(_buildGamesGridForCategory(_selectedCategory));
    return hub;
}

QWidget *ActivitiesHubScreen::_buildCategoryChips()
{
    // The categories wrap onto another line rather than running off the page.
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("category_chips"));
    auto *layout = new FlowLayout(row, 8);
    layout->setContentsMargins(0, 2, 0, 2);
    for (const CategorySpec &spec : kCategories)
        layout->addWidget(_buildCategoryChip(spec.category, AppLocale::tr(QString::fromLatin1(spec.key)),
                                             QString::fromUtf8(spec.icon)));
    return row;
}

QWidget *ActivitiesHubScreen::_buildCategoryChip(ActivityCategory category, const QString &label,
                                                 const QString &icon)
{
    auto *chip = new ChoiceChip(label);
    chip->setGlyph(icon);
    for (const CategorySpec &spec : kCategories)
        if (spec.category == category) chip->setObjectName(QString::fromLatin1(spec.objectName));
    // Only the chip that matches the stored category is checked. A click stores another one and
    // rebuilds, so the former choice is cleared by making the chips anew.
    chip->setChecked(category == _selectedCategory);
    // The click, not the toggle, selects: tapping the chosen chip must not un-choose it.
    connect(chip, &ChoiceChip::clicked, this, [this, category] { _selectCategory(category); });
    return chip;
}

QWidget *ActivitiesHubScreen::_buildGamesGridForCategory(ActivityCategory category)
{
    // The thresholds must be exceeded: a grid 701 pixels wide gets three columns, 700 gets two and
    // 450 just one. With the ratio set below, a tile 270 wide is 200 high.
    auto *grid = new ResponsiveGrid(ResponsiveGrid::columnsAbove({{700, 3}, {450, 2}}, 1));
    grid->setObjectName(QStringLiteral("games_grid"));
    grid->setSpacing(14, 14);
    grid->setTileAspectRatio([](int) { return 1.35; });
    for (const ActivityGame &game : kActivityGames)
        if (game.category == category) grid->addWidget(_buildGameCard(game));
    return grid;
}

QWidget *ActivitiesHubScreen::_buildGameCard(const ActivityGame &game)
{
    const QString title = gameTitle(game);
    auto *card = new Card;
    // The title is captured by value because the rebuild in _startMiniGame() replaces this card.
    // From here on the title, in the language of the moment, is what identifies the game.
    makePressable(card, [this, title] { _startMiniGame(title); });
    card->setObjectName(QStringLiteral("game_card_") + QString::fromLatin1(game.id));
    card->setAccessibleName(title);
    card->body()->setSpacing(8);

    auto *iconBox = new QFrame(card);
    iconBox->setObjectName(QStringLiteral("game_icon_box"));
    iconBox->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one box, so that the background and the rounded corners do not
    // spread to the glyph inside it.
    iconBox->setStyleSheet(QStringLiteral("QFrame#game_icon_box { background: %1; border-radius: 12px; }")
                               .arg(AppTheme::css(AppTheme::primary, 28)));
    iconBox->setFixedSize(52, 52);
    auto *iconLayout = new QHBoxLayout(iconBox);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    iconLayout->addWidget(new GlyphIcon(QString::fromUtf8(game.icon), AppTheme::primary, 28, iconBox), 0,
                          Qt::AlignCenter);
    card->body()->addWidget(iconBox, 0, Qt::AlignLeading);

    QLabel *titleLabel = makeLabel(title, TextRole::title);
    titleLabel->setObjectName(QStringLiteral("game_title"));
    card->body()->addWidget(titleLabel);

    QLabel *desc = makeLabel(pick(game.descEn, game.descAr), TextRole::caption);
    desc->setObjectName(QStringLiteral("game_desc"));
    // Two lines at most; a longer description is cut rather than stretching the card.
    desc->setMaximumHeight(2 * desc->fontMetrics().lineSpacing() + 2);
    // Aligned to the top, a text that is too long loses its last lines; centred, it would be cut
    // at both ends.
    desc->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    card->body()->addWidget(desc);
    // The grid fixes the card's height by its ratio, so the stretch collects the spare room below
    // the texts.
    card->body()->addStretch(1);
    return card;
}

QWidget *ActivitiesHubScreen::_buildGameArena()
{
    auto *arena = new QWidget;
    arena->setObjectName(QStringLiteral("game_arena"));
    auto *column = new QVBoxLayout(arena);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The build arena places the feedback line itself, next to the question; for a pattern it goes
    // under the card.
    if (arenaForTitle(_activeGameTitle) == ActivityArena::build) {
        column->addWidget(_buildBuildArena());
    } else {
        column->addWidget(_buildPatternArena());
        column->addWidget(_buildFeedbackLine());
    }
    return arena;
}

QLabel *ActivitiesHubScreen::_buildFeedbackLine() const
{
    // The key is stored rather than the translated text, so feedback on show follows a change of
    // language. An empty key gives an empty label, and the second argument tells praise from a
    // call to try again.
    return makeFeedbackLabel(_gameFeedbackKey.isEmpty() ? QString() : AppLocale::tr(_gameFeedbackKey),
                             _gameFeedbackKey == QStringLiteral("correct_celebration"));
}

QWidget *ActivitiesHubScreen::_buildBuildArena()
{
    auto *panes = new AnswerPanes;

    auto *card = new Card;
    card->setObjectName(QStringLiteral("build_card"));
    QLabel *prompt = makeLabel(pick("Form this number on the abacus:", "شكّل هذا الرقم على العداد:"), TextRole::title);
    prompt->setObjectName(QStringLiteral("build_prompt"));
    prompt->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(prompt);
    auto *target = new QLabel(formatNumber(_targetNumber));
    target->setObjectName(QStringLiteral("target_number_label"));
    target->setTextFormat(Qt::PlainText);
    target->setAlignment(Qt::AlignCenter);
    target->setStyleSheet(QStringLiteral("QLabel { color: %1; font-size: 64px; font-weight: 800; }")
                              .arg(AppTheme::primary.name()));
    card->body()->addWidget(target);
    QPushButton *check = makeButton(AppLocale::tr(QStringLiteral("check_answer")), ButtonStyle::filled);
    check->setObjectName(QStringLiteral("check_answer_button"));
    check->setMinimumHeight(48);
    check->setEnabled(!isNextRoundPending());
    // The value is read at the click, not when the page is built, so it is what the beads show at
    // that moment.
    connect(check, &QPushButton::clicked, this, [this] { _checkGameAnswer(_gameAbacus.totalValue()); });
    card->body()->addWidget(check);
    panes->addToQuestion(card);
    panes->addToQuestion(_buildFeedbackLine());

    // The kept soroban goes into a card made for this build, which brings a new value label.
    // _valueLabel has to be replaced before _updateValueLine() runs, since the former label
    // belonged to the page being discarded.
    const AbacusCardParts parts = makeAbacusCard(_soroban, this, [this] { _resetAbacus(); });
    _valueLabel = parts.valueLabel;
    _updateValueLine();
    panes->addToSoroban(parts.card);
    return panes;
}

QWidget *ActivitiesHubScreen::_buildPatternArena()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("pattern_card"));
    card->body()->setSpacing(18);
    QLabel *prompt =
        makeLabel(pick("What is the missing number in the pattern?", "ما هو الرقم المفقود في النمط؟"), TextRole::title);
    prompt->setObjectName(QStringLiteral("pattern_prompt"));
    prompt->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(prompt);

    // A sequence reads left to right like the soroban, in either language.
    auto *terms = new QWidget;
    terms->setObjectName(QStringLiteral("pattern_terms"));
    terms->setLayoutDirection(Qt::LeftToRight);
    auto *termRow = new QHBoxLayout(terms);
    termRow->setContentsMargins(0, 0, 0, 0);
    termRow->setSpacing(12);
    termRow->addStretch(1);
    for (int i = 0; i < static_cast<int>(_pattern.terms.size()); ++i) {
        // The index counts from 0: with 2, the third box gets the question mark and the amber
        // colour.
        const bool hidden = i == _pattern.missingIndex;
        QLabel *box = termBox(hidden ? QStringLiteral("?") : formatNumber(_pattern.terms[static_cast<std::size_t>(i)]),
                              hidden ? trainingAmber() : AppTheme::primary);
        box->setObjectName(QStringLiteral("pattern_term_%1").arg(i));
        termRow->addWidget(box);
    }
    termRow->addStretch(1);
    card->body()->addWidget(terms);

    auto *choices = new QWidget;
    choices->setObjectName(QStringLiteral("pattern_choices"));
    choices->setLayoutDirection(Qt::LeftToRight);
    auto *choiceRow = new QHBoxLayout(choices);
    choiceRow->setContentsMargins(0, 0, 0, 0);
    choiceRow->setSpacing(12);
    choiceRow->addStretch(1);
    // Three is fixed here, so a dealt puzzle must hold at least three choices. _focusPuzzle()
    // finds the first button by the name given below, so the two must be changed together.
    for (int i = 0; i < 3; ++i) {
        const int value = _pattern.choices[static_cast<std::size_t>(i)];
        QPushButton *button = makeButton(formatNumber(value), ButtonStyle::outlined);
        button->setObjectName(QStringLiteral("answer_button_%1").arg(i));
        button->setMinimumSize(88, 52);
        // Numbers a child taps: as big as the terms they complete.
        button->setStyleSheet(QStringLiteral("QPushButton { font-size: 22px; font-weight: 800; }"));
        button->setEnabled(!isNextRoundPending());
        connect(button, &QPushButton::clicked, this, [this, value] { _checkGameAnswer(value); });
        choiceRow->addWidget(button);
    }
    choiceRow->addStretch(1);
    card->body()->addWidget(choices);
    return card;
}

void ActivitiesHubScreen::_selectCategory(ActivityCategory category)
{
    _selectedCategory = category;
    rebuild();
}

void ActivitiesHubScreen::_startMiniGame(const QString &title)
{
    _activeGameTitle = title;
    _isInGame = true;
    _gameScore = 0;
    _gameStars = 0;
    _gameSecondsLeft = kGameSeconds;
    _gameFeedbackKey.clear();
    // A pause left from an earlier game must not deal into this one.
    _nextRoundTimer->stop();
    // The puzzle is dealt before rebuild(), which draws the arena from it. The focus comes last,
    // because the button it goes to is made by that rebuild.
    _prepareNextGameRound();
    _gameTimer->stop();
    _gameTimer->start();
    _page.startAtTop();
    rebuild();
    _focusPuzzle();
}

// Gives a number from 0 to bound - 1. The bound must be at least 1, because zero would be divided
// by.
int ActivitiesHubScreen::_draw(int bound)
{
    // Rejection keeps the draw uniform and, unlike the standard distributions, the same
    // sequence for a seed on every compiler.
    const auto n = static_cast<std::uint64_t>(bound);
    // The limit is a multiple of the bound, and draws from it upwards are thrown away. On a small
    // scale, with a largest value of 15 and a bound of 6, the limit is 12: 0 to 11 give each
    // remainder twice, and 12 to 15 are drawn again.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % n;
    std::uint64_t x = _random();
    while (x >= limit) x = _random();
    return static_cast<int>(x % n);
}

// Deals for both arenas whichever one is open, so the order of draws does not depend on the game.
// Swapping the two deals below would change what a given seed produces.
void ActivitiesHubScreen::_prepareNextGameRound()
{
    _gameAbacus.reset();
    // The abacus is cleared directly and not through the widget, which therefore has to be told to
    // repaint.
    _soroban->update();
    _gameFeedbackKey.clear();
    // The draw gives 0 to 49, so the target lies between 1 and 50 and a cleared abacus is never
    // the answer.
    _targetNumber = _draw(50) + 1;
    // The same source as every other draw, so a seed repeats the whole game.
    _pattern = dealPatternPuzzle([this](int bound) { return _draw(bound); });
}

void ActivitiesHubScreen::_checkGameAnswer(std::int64_t value)
{
    // While the next puzzle is on its way the solved one is still shown; answering it a
    // second time must not earn a second star.
    if (!_isInGame || isNextRoundPending()) return;
    bool correct = false;
    // A pattern picked right only after a wrong pick moves on without its star: with three
    // choices, tapping through them must not pay.
    bool earnsStar = false;
    if (arenaForTitle(_activeGameTitle) == ActivityArena::build) {
        // Building the number earns its star even after failed tries, unlike a pattern, since
        // there are no choices to tap through.
        correct = earnsStar = value == _targetNumber;
    } else {
        const PatternAnswer answer = answerPatternPuzzle(_pattern, static_cast<int>(value));
        // Anything but a wrong pick moves the game on, yet only the star outcome pays. After a
        // wrong pick the right one therefore gives correct without earnsStar.
        correct = answer != PatternAnswer::wrong;
        earnsStar = answer == PatternAnswer::star;
    }
    if (correct) {
        SoundService::play(SoundType::correct);
        if (earnsStar) {
            _gameScore += kPointsPerCorrect;
            ++_gameStars;
        }
        _gameFeedbackKey = QStringLiteral("correct_celebration");
        // Starting the pause is what locks the solved puzzle, so it must come before the rebuild
        // below, which draws the answer buttons as disabled.
        _nextRoundTimer->start();
    } else {
        SoundService::play(SoundType::wrong);
        _gameFeedbackKey = QStringLiteral("try_again");
    }
    // A wrong answer counts as practice too. The reward is booked with each answer and not at the
    // end, so closing the game early does not lose it; _gameScore and _gameStars only serve the
    // display.
    _session.update([earnsStar](UserProfile &profile) {
        profile.recordPracticeDay();
        if (earnsStar) profile.addRewards(1, 0);
    });
    // The constructor does not call followProfile(), so the screen shows the outcome of its own
    // update here.
    rebuild();
}

void ActivitiesHubScreen::_onNextRoundDue()
{
    // Makes sure that no pause is pending before the rebuild, which would otherwise draw the new
    // puzzle with its buttons disabled.
    _nextRoundTimer->stop();
    if (!_isInGame) return;
    _prepareNextGameRound();
    // The new puzzle is read from its top.
    _page.startAtTop();
    rebuild();
    _focusPuzzle();
}

// Must run after rebuild(): the answer buttons are new with each build and are found by name,
// whereas the soroban stays the same widget throughout.
void ActivitiesHubScreen::_focusPuzzle()
{
    // Where the puzzle is answered, so the keyboard does not start on the page around it.
    QWidget *answer = arenaForTitle(_activeGameTitle) == ActivityArena::build
                          ? static_cast<QWidget *>(_soroban)
                          : findChild<QPushButton *>(QStringLiteral("answer_button_0"));
    handFocusTo(answer, this);
}

void ActivitiesHubScreen::_onGameTimerTick()
{
    if (!_isInGame) {
        _gameTimer->stop();
        return;
    }
    // Zero is shown for a full second before the game ends. With 3 seconds left, the next ticks
    // show 2, 1 and 0, and the fourth opens the dialog.
    if (_gameSecondsLeft < 1) {
        // Stopped before the dialog opens, because further ticks would each open another one.
        _gameTimer->stop();
        _showGameEndDialog();
        return;
    }
    --_gameSecondsLeft;
    // Only the labels change, so the puzzle, the focus and the scroll position are left alone by
    // the clock.
    _updateStatusChip();
}

void ActivitiesHubScreen::_showGameEndDialog()
{
    SoundService::play(SoundType::levelUp);
    auto *dialog = new ModalDialog(this, pick("Challenge Complete!", "انتهى التحدي!"));
    dialog->setObjectName(QStringLiteral("game_end_dialog"));
    dialog->setIcon(QStringLiteral("★"), trainingAmber());
    const QString quoted = QLatin1Char('"') + _activeGameTitle + QLatin1Char('"');
    dialog->setMessage(AppLocale::isArabic() ? QStringLiteral("أحسنت يا بطل! حققت ") + formatNumber(_gameScore) +
                                                   QStringLiteral(" نقطة في لعبة ") + quoted + QLatin1Char('!')
                                             : QStringLiteral("Awesome! You scored ") + formatNumber(_gameScore) +
                                                   QStringLiteral(" points in ") + quoted + QLatin1Char('!'));
    // Closing the dialog in some other way would leave the learner in a game whose clock has
    // stopped.
    dialog->setDismissible(false);
    dialog->addAction(QStringLiteral("back_to_activities"), pick("Back to Activities", "العودة للأنشطة"),
                      ButtonStyle::filled);
    // Its one button goes back, so Escape does what it says too.
    dialog->setEscapeAction(QStringLiteral("back_to_activities"));
    connect(dialog, &ModalDialog::finished, this, [this](const QString &action) {
        // An empty action only comes when the screen itself is going away.
        if (action != QStringLiteral("back_to_activities")) return;
        // The arena stays in place behind the dialog until this point, so a pause begun by the
        // last answer may still be running.
        _nextRoundTimer->stop();
        _isInGame = false;
        rebuild();
    });
    dialog->open();
}

// Gives up the game without the end dialog. Both timers stop first, so that neither acts on a game
// that is over.
void ActivitiesHubScreen::_closeGame()
{
    _gameTimer->stop();
    _nextRoundTimer->stop();
    _isInGame = false;
    rebuild();
}

// Clears the beads but keeps the target, so the same puzzle can be started afresh. The soroban and
// the value line are then refreshed by hand.
void ActivitiesHubScreen::_resetAbacus()
{
    _gameAbacus.reset();
    _soroban->update();
    _updateValueLine();
}

void ActivitiesHubScreen::_updateValueLine()
{
    showAbacusValue(_valueLabel, _gameAbacus.totalValue());
}

void ActivitiesHubScreen::_updateStatusChip()
{
    // The labels are made together with the arena's title bar and need not exist at other times,
    // so each is tested before use.
    if (_clockLabel) _clockLabel->setText(formatNumber(_gameSecondsLeft) + QStringLiteral(" s"));
    if (_starsLabel) {
        _starsLabel->setText(formatNumber(_gameStars));
        // A bare number beside a glyph says little when read aloud, so the spoken name adds the
        // unit: 1 gives "1 star" and 3 gives "3 stars". The English singular and plural come first
        // in the list, followed by five Arabic forms.
        _starsLabel->setAccessibleName(
            countedText(_gameStars, {"%1 star", "%1 stars", "نجمة واحدة", "نجمتان", "%1 نجوم", "%1 نجمة", "%1 نجمة"}));
    }
    if (_scoreLabel) {
        _scoreLabel->setText(formatNumber(_gameScore));
        _scoreLabel->setAccessibleName(
            countedText(_gameScore, {"%1 point", "%1 points", "نقطة واحدة", "نقطتان", "%1 نقاط", "%1 نقطة", "%1 نقطة"}));
    }
}

}  // namespace tessaro
