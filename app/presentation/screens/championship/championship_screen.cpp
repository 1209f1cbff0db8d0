/*
 * Builds the page of six championship rounds and keeps the ladder that opens them one after
 * another. Starting a round pushes an exam runner onto the navigation stack with settings computed
 * from the round number. When the runner calls back, the screen compares the exam history with its
 * length at the start to learn whether the round was passed, moves the ladder and builds the page
 * again. The open, passed and failed round numbers are the shared state: tiles and cards are drawn
 * from them and from the profile, so they must be updated before the rebuild.
 */
#include "presentation/screens/championship/championship_screen.h"

#include <algorithm>
#include <array>

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "domain/models/user_profile.h"
#include "presentation/frame/button_style.h"
#include "presentation/frame/card.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/exams/exam_runner_screen.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {


// Both languages are kept side by side and one is picked at each rebuild, so the table itself can
// be a compile-time constant.
struct RoundText {
    const char *subtitleEn;
    const char *subtitleAr;
    // UTF-8 text, so it has to go through QString::fromUtf8 before it is drawn.
    const char *icon;
};

// The tile title of round r is the string "champ_round_r"; the subtitles are the tile's own.
constexpr std::array<RoundText, kChampionshipRounds> kRounds{{
    {"Initial Speed Sprint (20 Questions)", "تصفيات السرعة الأولية (20 مسألة)", "⏲"},
    {"Diverse Formula Matrix Round", "مصفوفة العمليات والقواعد المتنوعة", "▦"},
    {"High-Accuracy Endurance Round", "جولة قوة التحمل والدقة العالية", "☑"},
    {"Mental Math Anzan Round", "الحساب الذهني التخيلي (بدون عداد)", "🧠"},
    {"Lightning Flash Numbers Round", "الأرقام الخاطفة بسرعة البرق", "⚡"},
    {"Grand Champion World Final", "الجولة الختامية الكبرى لتتويج البطل", "🏆"},
}};


// A rounded panel filled with one colour: the banner under the title bar.
class FilledPanel : public QWidget {
public:
    explicit FilledPanel(const QColor &color, QWidget *parent = nullptr) : QWidget(parent), _color(color) {}

protected:
    // With no pen the colour runs to the widget's edge without an outline; the area outside the
    // rounded corners is left unpainted.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_color);
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
    }

private:
    QColor _color;
};

// A round's icon in a circle. Some of the icons are colour emoji, which keep their own
// colours when drawn, so the glyph is drawn once and then filled flat with one colour:
// green while the round is open, grey while it is locked.
class RoundIcon : public QWidget {
public:
    // The colours and the glyph image are settled here once. An icon can't switch between open and
    // locked later; a changed round gets a new icon when the page is rebuilt.
    RoundIcon(const QString &glyph, bool open, QWidget *parent = nullptr)
        : QWidget(parent), _background(open ? AppTheme::primaryPale : AppTheme::surfaceMuted)
    {
        setFixedSize(48, 48);
        const QColor color = open ? AppTheme::primary : AppTheme::locked;
        GlyphIcon drawing(glyph, color, 22);
        // This widget is never shown and sits in no layout, so nothing else would give it a size,
        // and both the image and the rendering below depend on it.
        drawing.resize(drawing.sizeHint());
        // Drawn at twice the size so that it stays crisp on high-density screens.
        constexpr qreal kDpr = 2.0;
        // A glyph of 30 by 30 would get an image of 60 by 60 pixels, while the pixel ratio set
        // next lets painters go on using 30 by 30 coordinates.
        _glyph = QImage(drawing.size() * kDpr, QImage::Format_ARGB32_Premultiplied);
        _glyph.setDevicePixelRatio(kDpr);
        // A new QImage holds undefined pixels. The tint below works by alpha, so everything
        // outside the glyph must start fully transparent.
        _glyph.fill(Qt::transparent);
        // DrawChildren alone leaves out the window background. With a background every pixel would
        // be opaque and the tint would fill the whole square instead of the glyph's shape.
        drawing.render(&_glyph, QPoint(), QRegion(), QWidget::DrawChildren);
        QPainter tint(&_glyph);
        // SourceIn replaces the colour but scales it by the alpha already there: an edge pixel at
        // half coverage stays half transparent, so the smooth outline survives.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(QRectF(QPointF(0, 0), QSizeF(drawing.size())), color);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(_background);
        painter.drawEllipse(QRectF(rect()));
        // The image size is in pixels, so it is divided by the ratio to get widget units. A glyph
        // 30 units wide then starts at (48 - 30) / 2 = 9.
        const QSizeF glyphSize = QSizeF(_glyph.size()) / _glyph.devicePixelRatio();
        painter.drawImage(QRectF(QPointF((width() - glyphSize.width()) / 2, (height() - glyphSize.height()) / 2),
                                 glyphSize),
                          _glyph);
    }

private:
    QColor _background;
    QImage _glyph;
};

// A closed padlock in place of the button of a locked round, drawn rather than taken
// from a font so that it looks the same on every system.
class LockIcon : public QWidget {
public:
    // The painting below uses fixed coordinates within a 28 by 28 square, so the size is fixed to
    // match; another size would need new coordinates.
    explicit LockIcon(const QColor &color, QWidget *parent = nullptr) : QWidget(parent), _color(color)
    {
        setFixedSize(28, 28);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(_color, 2.4, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        // The shackle: an arch over the body.
        QPainterPath shackle;
        // The legs end at y = 13, one unit below the top of the body at y = 12, so the body
        // painted afterwards hides the join.
        shackle.moveTo(9, 13);
        shackle.lineTo(9, 9);
        // The arc's circle has its centre at (14, 9) and radius 5. It starts at 180 degrees, the
        // point (9, 9) where the left leg ended, and the negative sweep runs clockwise over the
        // top to (19, 9), where the right leg begins.
        shackle.arcTo(QRectF(9, 4, 10, 10), 180, -180);
        shackle.lineTo(19, 13);
        painter.drawPath(shackle);
        // The 2.4 wide pen is for the shackle alone; left on, it would thicken the body and the
        // keyhole by 1.2 on each side.
        painter.setPen(Qt::NoPen);
        painter.setBrush(_color);
        painter.drawRoundedRect(QRectF(6, 12, 16, 12), 3, 3);
        // The keyhole, cut out of the body.
        painter.setBrush(Qt::white);
        // The circle reaches down to y = 18.6 and the slot starts at 17.5, so the two overlap and
        // read as one shape.
        painter.drawEllipse(QRectF(12.4, 15.4, 3.2, 3.2));
        painter.drawRect(QRectF(13.3, 17.5, 1.4, 3.5));
    }

private:
    QColor _color;
};

}  // namespace

ExamConfig championshipRoundConfig(int round, int level)
{
    ExamConfig config;
    // `_buildStatCards` looks up the personal best by this same type, so the two must change
    // together.
    config.type = ExamType::championshipSimulationExam;
    config.titleEn = "TESSARO Championship: Round " + std::to_string(round);
    config.titleAr = "بطولة TESSARO: الجولة " + std::to_string(round);
    config.descriptionEn = "Competitive round measuring top speed and accuracy";
    config.descriptionAr = "جولة تنافسية لقياس السرعة والدقة الفائقة";
    config.levelNumber = level;
    config.questionCount = 5 * round + 15;
    config.timeLimitSeconds = 30 * round + 120;
    // The note on a failed tile quotes the same function, which keeps the displayed mark equal to
    // the one applied.
    config.passPercentage = examPassMarkPercent();
    // Rounds 4 and 5 are the mental and flash rounds of `kRounds`. The numbers are written out
    // here, so reordering that table means changing this line too.
    config.allowsAbacus = round != 4 && round != 5;
    return config;
}

// The session is held by reference and must outlive the screen. The closing `rebuild` call runs
// this class's own version, since virtual calls in a constructor go no further down.
ChampionshipScreen::ChampionshipScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent), _session(session), _profile(session.profile()), _page(this, QStringLiteral("championship"))
{
    setObjectName(QStringLiteral("championship_screen"));
    followProfile(_session);
    rebuild();
}

// The widgets are made anew on each call and hold no state of their own, so whatever must last
// belongs in the screen's members.
void ChampionshipScreen::rebuild()
{
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.column()->setSpacing(12);
        page.add(_buildBanner());
        page.add(_buildStatCards());
        page.addSpacing(8);
        auto *heading = makeLabel(pick("Championship 6 Rounds:", "مراحل البطولة الست (Tournament Rounds):"), TextRole::title);
        heading->setObjectName(QStringLiteral("rounds_heading"));
        page.add(heading);
        // Rounds count from 1 and the table from 0: round 1 reads `kRounds[0]` but the text key
        // `champ_round_1`.
        for (int round = 1; round <= kChampionshipRounds; ++round) {
            const RoundText &text = kRounds[static_cast<std::size_t>(round - 1)];
            page.add(_buildRoundTile(round, AppLocale::tr(QStringLiteral("champ_round_%1").arg(round)),
                                     pick(text.subtitleEn, text.subtitleAr), QString::fromUtf8(text.icon)));
        }
        // The stretch takes up spare height, so the tiles stay together at the top of a tall
        // window.
        page.column()->addStretch(1);
    });
}

TitleBar *ChampionshipScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("🏆"), AppTheme::amber, AppLocale::tr(QStringLiteral("champ_title")));
}

QWidget *ChampionshipScreen::_buildBanner()
{
    auto *banner = new FilledPanel(AppTheme::primaryDark);
    banner->setObjectName(QStringLiteral("championship_banner"));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(16);
    row->addWidget(new GlyphIcon(QStringLiteral("🏅"), AppTheme::amber, 44, banner), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    auto *title = makeLabel(pick("Grand Championship Simulator", "محاكاة البطولة العالمية الكبرى"), TextRole::headline,
                            Qt::white, banner);
    title->setObjectName(QStringLiteral("banner_title_label"));
    title->setWordWrap(true);
    texts->addWidget(title);
    auto *text = makeLabel(pick("Compete across 6 progressive rounds testing mental power, speed, and precision.",
                                "تنافس عبر 6 جولات تصاعدية لاختبار قوة العقل والسرعة الخاطفة في الحساب بالعداد والحساب "
                                "الذهني."),
                           TextRole::body, AppTheme::primaryBorder, banner);
    text->setObjectName(QStringLiteral("banner_text_label"));
    texts->addWidget(text);
    // The texts take all the spare width, and the medal keeps its own.
    row->addLayout(texts, 1);
    return banner;
}

// The two cards draw on different sources, the ladder members and the profile's exam history, so a
// personal best can stand beside a ladder that is still at its first round.
QWidget *ChampionshipScreen::_buildStatCards()
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Offline there is no one to rank against: the card says where the learner stands on
    // the ladder of this visit.
    const QString place = _highestPassedRound >= kChampionshipRounds
                              ? pick("All 6 rounds passed", "اجتزت الجولات الست كلها")
                              : pick("Round ", "الجولة ") + formatNumber(_unlockedRound) + pick(" of 6", " من 6");
    // Passing round 6 leaves `_unlockedRound` at 6, so the text above tests `_highestPassedRound`
    // first; otherwise it would still read "Round 6 of 6" after the final was won.
    QWidget *rank =
        _buildStatCard(QStringLiteral("📊"), AppTheme::primary, AppLocale::tr(QStringLiteral("your_rank")), place);
    rank->setObjectName(QStringLiteral("rank_card"));
    // The best round on record: the championship's own kind of exam, best accuracy first.
    const ExamResult *bestRound = bestOfficialResult(_profile.examHistory, ExamType::championshipSimulationExam);
    // A null result means no championship round is on record. The cast drops the fraction instead
    // of rounding, so an accuracy of 66.67 is shown as 66%.
    const QString best =
        bestRound ? formatNumber(bestRound->correctCount) + QStringLiteral(" / ") + formatNumber(bestRound->totalQuestions) +
                        QStringLiteral(" (") +
                        formatNumber(static_cast<long long>(bestRound->accuracyPercentage)) + QStringLiteral("%)")
                  : pick("No rounds yet", "لا جولات بعد");
    QWidget *bestCard =
        _buildStatCard(QStringLiteral("⚡"), AppTheme::amber, AppLocale::tr(QStringLiteral("personal_best")), best);
    bestCard->setObjectName(QStringLiteral("personal_best_card"));
    row->addWidget(rank, 1);
    row->addWidget(bestCard, 1);
    return holder;
}

// The labels inside carry the same object names in both cards; the caller names the card itself,
// and that name tells them apart.
QWidget *ChampionshipScreen::_buildStatCard(const QString &icon, const QColor &iconColor, const QString &label,
                                            const QString &value)
{
    auto *card = new Card;
    card->body()->addWidget(new GlyphIcon(icon, iconColor, 28), 0, Qt::AlignHCenter);
    auto *valueLabel = makeLabel(value, TextRole::headline);
    valueLabel->setObjectName(QStringLiteral("stat_value_label"));
    valueLabel->setAlignment(Qt::AlignHCenter);
    valueLabel->setWordWrap(true);
    card->body()->addWidget(valueLabel);
    auto *caption = makeLabel(label, TextRole::caption);
    caption->setObjectName(QStringLiteral("stat_label"));
    caption->setAlignment(Qt::AlignHCenter);
    card->body()->addWidget(caption);
    return card;
}

// `open` decides the icon's colours, the title's colour and whether a button or a padlock is
// shown. With `_unlockedRound` at 3, rounds 1 to 3 get a button, including those already passed,
// and 4 to 6 a padlock.
QWidget *ChampionshipScreen::_buildRoundTile(int round, const QString &title, const QString &subtitle,
                                             const QString &icon)
{
    const bool open = round <= _unlockedRound;
    auto *tile = new Card;
    tile->setObjectName(QStringLiteral("round_tile_%1").arg(round));
    tile->setProperty("locked", !open);
    auto *row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(new RoundIcon(icon, open), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *titleLabel = open ? makeLabel(title, TextRole::title) : makeLabel(title, TextRole::title, AppTheme::locked);
    titleLabel->setObjectName(QStringLiteral("round_title_label"));
    texts->addWidget(titleLabel);
    auto *subtitleLabel = makeLabel(subtitle, TextRole::caption);
    subtitleLabel->setObjectName(QStringLiteral("round_subtitle_label"));
    texts->addWidget(subtitleLabel);
    row->addLayout(texts, 1);
    if (open) {
        QPushButton *start = makeButton(pick("Start Round", "بدء الجولة"), ButtonStyle::filled);
        start->setObjectName(QStringLiteral("start_round_button_%1").arg(round));
        // `round` is captured by value because the click comes long after this call has returned.
        // Passing `this` as context ends the connection when the screen is destroyed.
        connect(start, &QPushButton::clicked, this, [this, round] { _startRound(round); });
        row->addWidget(start, 0, Qt::AlignVCenter);
    } else {
        auto *lock = new LockIcon(AppTheme::locked);
        lock->setObjectName(QStringLiteral("round_lock_icon"));
        row->addWidget(lock, 0, Qt::AlignVCenter);
    }
    tile->body()->addLayout(row);
    // Zero stands for no failed round; it matches no tile, as rounds start at 1.
    if (round == _failedRound) {
        // The round was played to its end but not passed: the next one stays shut until it is.
        auto *note = makeLabel(pick("Not passed yet: ", "لم تُجتز بعد: ") + formatNumber(examPassMarkPercent()) +
                                   pick("% right opens the next round.", "% من الإجابات الصحيحة تفتح الجولة التالية."),
                               TextRole::caption, AppTheme::danger);
        note->setObjectName(QStringLiteral("round_not_passed_label"));
        tile->body()->addWidget(note);
    }
    return tile;
}

// Starts an open round and does nothing for a round out of range, one still locked, or a screen
// that has no navigation stack.
void ChampionshipScreen::_startRound(int round)
{
    if (round < 1 || round > _unlockedRound) return;
    auto *stack = NavigationStack::of(this);
    if (!stack) return;
    // The runner may outlive this screen when the stack is torn down from below.
    QPointer<ChampionshipScreen> self(this);
    // Every round is official, so the runner appends its result to the history it ends.
    const std::size_t recorded = _profile.examHistory.size();
    // The history length is captured by value before the push. Read inside the callback, it would
    // already include the new result and no round would ever seem passed.
    stack->push(new ExamRunnerScreen(championshipRoundConfig(round, _profile.workingLevel()), true, _session,
                                     [self, round, recorded] {
                                         if (self) self->_onRoundComplete(round, recorded);
                                     }));
}

// A pass needs a history longer than at the start: with 7 results before and 7 now, the last entry
// belongs to an earlier exam and must not count. Testing the length first also keeps `back()` from
// being called on an empty history.
void ChampionshipScreen::_onRoundComplete(int round, std::size_t recordedBefore)
{
    const std::vector<ExamResult> &history = _profile.examHistory;
    const bool passed = history.size() > recordedBefore && history.back().passed;
    if (passed) {
        // The maximum keeps a replay of round 2 from lowering the mark of a learner who has
        // already passed round 4.
        _highestPassedRound = std::max(_highestPassedRound, round);
        if (_failedRound == round) _failedRound = 0;
        // Only passing the highest open round moves the ladder on; a lower round played
        // again leaves it where it is.
        if (round >= _unlockedRound && _unlockedRound < kChampionshipRounds)
            _unlockedRound = std::min(round + 1, kChampionshipRounds);
    } else if (round >= _unlockedRound && _highestPassedRound < round) {
        // Only the highest open round is marked, and only while it is unpassed. Failing a replay
        // of round 6 after winning it therefore brings up no note.
        _failedRound = round;
    }
    // Runs after a failure as well, since the note and the personal best may have changed even
    // when the ladder has not.
    rebuild();
}

}  // namespace tessaro
