#include "presentation/screens/parent_mode/parent_dashboard_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/curriculum_data.h"
#include "domain/models/user_profile.h"
#include "engines/mastery_engine.h"
#include "presentation/frame/bottom_sheet.h"
#include "presentation/frame/button_style.h"
#include "presentation/screens/progress/progress_screen.h"
#include "presentation/frame/card.h"
#include "presentation/frame/chip.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/sideways_strip.h"
#include "presentation/frame/text_label.h"
#include "presentation/frame/title_bar.h"
#include "presentation/screens/championship/championship_screen.h"
#include "presentation/screens/exams/exams_hub_screen.h"
#include "presentation/screens/parent_mode/level_blueprint.h"
#include "presentation/screens/student_mode/lesson_player_screen.h"
#include "presentation/screens/training/daily_training_screen.h"
#include "presentation/screens/worksheets/worksheet_generator_screen.h"
#include "presentation/widgets/abacus/abacus_value_row.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {


// Joins ten points that alternate between an outer and an inner circle, 36 degrees apart. The
// first lies at -90 degrees, which is straight up because y grows downwards. In a box 13 wide the
// tips are 6.5 from the centre and the notches 2.925. The radius comes from the width alone, so
// the box should be square.
void drawStar(QPainter &painter, const QRectF &box, const QColor &color)
{
    QPolygonF star;
    const QPointF c = box.center();
    const qreal outer = box.width() / 2;
    const qreal inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    }
    // The pen and brush are put back afterwards, so a caller can draw the star in the middle of
    // its own painting without losing its settings.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(star);
    painter.restore();
}

// A level of the roadmap: a pill that is green-filled with a bold white label and a
// thicker border while selected, and carries a small amber star for the learner's own
// level, so the adult sees both "where the child is" and "what I am reading" at once.
class RoadmapChip : public QAbstractButton {
public:
    RoadmapChip(const QString &label, bool starred, QWidget *parent = nullptr)
        : QAbstractButton(parent), _starred(starred)
    {
        setText(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        // A fixed size keeps the row's layout from squeezing the chips in a narrow window; the row
        // overflows and scrolls sideways instead.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(label);
    }

    [[nodiscard]] bool isStarred() const { return _starred; }

    [[nodiscard]] QSize sizeHint() const override
    {
        // The width is measured with the bold font even while the chip is unselected. Selecting it
        // then needs no more room, so the chips after it do not shift. A starred chip whose bold
        // label is 50 wide asks for 50 + 19 + 32 = 101 pixels.
        const QFontMetrics fm(_labelFont(true));
        const int star = _starred ? kStarSize + 6 : 0;
        return {fm.horizontalAdvance(text()) + star + 2 * kPadding, 38};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool selected = isChecked();
        const qreal penWidth = selected ? 2.0 : 1.0;
        // A pen is centred on the line it draws, so the outline is pulled in by half its width.
        // Without this the outer half of the thicker selected border would fall outside the widget
        // and be cut off.
        const QRectF box = QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
        painter.setPen(QPen(selected ? AppTheme::primary : AppTheme::cardBorder, penWidth));
        painter.setBrush(selected ? AppTheme::primary : (underMouse() ? AppTheme::primaryPale : QColor(Qt::white)));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

        const QFont font = _labelFont(selected);
        const QFontMetrics fm(font);
        const int textWidth = fm.horizontalAdvance(text());
        const int star = _starred ? kStarSize + 6 : 0;
        // Label and star are centred together as one block. For a width of 101, a label of 50 and
        // a star of 19, the block starts at (101 - 50 - 19) / 2 = 16.
        const int start = (width() - textWidth - star) / 2;
        // The painter is not mirrored for right-to-left layouts, so both the label and the star
        // have to be placed from this flag by hand.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Reading order: the label first, the star after it.
        const QRect textRect(rtl ? width() - start - textWidth : start, 0, textWidth, height());
        painter.setFont(font);
        painter.setPen(selected ? QColor(Qt::white) : AppTheme::titleBarText);
        painter.drawText(textRect, Qt::AlignCenter, text());
        if (_starred) {
            // QRect::right() is the last pixel inside the rectangle, so adding 7 leaves a gap of
            // 6, the same as on the mirrored side. With the label at 16 and 50 wide, right() is 65
            // and the star starts at 72. Mirrored, the label starts at 35 and the star at 35 - 6 -
            // 13 = 16.
            const int x = rtl ? textRect.left() - 6 - kStarSize : textRect.right() + 7;
            drawStar(painter, QRectF(x, (height() - kStarSize) / 2.0, kStarSize, kStarSize), AppTheme::amber);
        }
        // The focus ring is drawn last and inset by 2, with its corner radius reduced by the same
        // 2, so it follows the pill's outline and stays visible over the green fill.
        if (hasFocus()) {
            painter.setPen(QPen(AppTheme::primary.darker(130), 1, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(box.adjusted(2, 2, -2, -2), box.height() / 2 - 2, box.height() / 2 - 2);
        }
    }

private:
    static constexpr int kPadding = 16;
    static constexpr int kStarSize = 13;

    // Shared by sizeHint() and paintEvent(), so that measuring and drawing cannot drift apart. The
    // rest of the font comes from the widget; the size and weight are set here.
    QFont _labelFont(bool bold) const
    {
        QFont f = font();
        f.setPixelSize(14);
        f.setWeight(bold ? QFont::Bold : QFont::DemiBold);
        return f;
    }

    bool _starred;
};

QLabel *styledLabel(const QString &text, const QColor &color, int pixelSize, int weight, bool wrap = true)
{
    return makeLabel(text, color, pixelSize, weight, wrap);
}

// An icon with a bold title beside it: the heading of most cards on this page.
QHBoxLayout *iconHeading(const QString &glyph, const QColor &iconColor, QLabel *title)
{
    // The row is returned without a parent. The caller has to add it to a layout, which then takes
    // over the row and the widgets in it.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new GlyphIcon(glyph, iconColor, 22), 0, Qt::AlignVCenter);
    row->addWidget(title, 1);
    return row;
}


}  // namespace

ParentDashboardScreen::ParentDashboardScreen(LearnerSession &session, QWidget *parent)
    : ScreenWidget(parent),
      _session(session),
      _profile(session.profile()),
      _levels(CurriculumData::getAllLevels()),
      _freeAbacusState(5, 2),
      _page(this, QStringLiteral("parent_dashboard"))
{
    setObjectName(QStringLiteral("parent_dashboard_screen"));
    // A stored level of 0, or one past the curriculum, still lands on a real chip.
    const int last = std::max(0, static_cast<int>(_levels.size()) - 1);
    _selectedLevelIndex = std::clamp(_profile.currentLevel - 1, 0, last);

    followProfile(_session);
    rebuild();
}

// Replaces the page's content with widgets built from the present fields and profile. Anything
// that must outlive a redraw therefore has to be kept in a member and not in a widget of the page.
void ParentDashboardScreen::rebuild()
{
    // The position has to be read before the page is rebuilt, because the strip it belongs to is
    // replaced by a new one that starts at its beginning.
    if (_levelScroll) _levelScrollValue = _levelScroll->horizontalScrollBar()->value();
    // Cleared so that the line after the rebuild can act on nothing but a strip made during this
    // pass; _buildLevelChips() sets the pointer again.
    _levelScroll = nullptr;
    // The order of the calls in this function is the order of the cards on the page.
    _page.rebuild([this](Page &page) {
        page.setTitleBar(_buildTitleBar());
        page.add(_buildToolsCard());
        page.add(_buildDailyPrescriptionCard());
        // Asked again at every redraw: the learner may have practised since the last one.
        if (QWidget *alert = _buildRecoveryAlert()) page.add(alert);
        page.add(_buildRoadmapHeader());
        page.add(_buildLevelChips());
        // With no levels there is nothing the index could point at, so the blueprint is left out
        // while the other cards are still built. Otherwise the constructor and _onLevelSelected()
        // keep the index within the list.
        if (!_levels.empty()) {
            const LevelModel &level = *_levels[static_cast<std::size_t>(_selectedLevelIndex)];
            page.add(_buildLevelBlueprint(level));
        }
        page.add(_buildAppScreensReferenceCard());
        page.add(_buildWeeklyScheduleCard());
        page.column()->addStretch(1);
    });
    if (_levelScroll && _levelScrollValue >= 0) _levelScroll->horizontalScrollBar()->setValue(_levelScrollValue);
    // The sheet is not part of the page, so the rebuild above does not touch its texts; they are
    // set again here. The call does nothing while no sheet exists.
    _retextFreeAbacusSheet();
}

void ParentDashboardScreen::showEvent(QShowEvent *event)
{
    ScreenWidget::showEvent(event);
    // On the first showing only (later the adult's own scrolling wins), bring the chosen
    // level's chip into view: level 9 of a narrow window would start off the edge. Once laid
    // out, so that the chips have their places.
    if (_levelScrollValue >= 0 || !_levelScroll || _levels.empty()) return;
    // The number is taken now and captured by value, so the delayed call does not read the
    // screen's fields, which may have changed by then.
    const int number = _levels[static_cast<std::size_t>(_selectedLevelIndex)]->levelNumber;
    // The strip is passed as the context object, so Qt drops the call if a redraw destroys the
    // strip before the event loop gets to it. The captured pointer is therefore valid whenever the
    // function runs.
    QTimer::singleShot(0, _levelScroll, [scroll = _levelScroll, number] {
        // The chip is found by the object name given to it in _buildLevelChips(), so the two
        // patterns have to stay the same. If no chip has the name, nothing is scrolled.
        if (auto *chip = scroll->findChild<QWidget *>(QStringLiteral("level_chip_%1").arg(number)))
            scroll->showWhole(chip);
    });
}

TitleBar *ParentDashboardScreen::_buildTitleBar()
{
    return TitleBar::withIcon(QStringLiteral("🏫"), AppTheme::primary, pick("Teacher Guide & System Roadmap", "دليل المعلم وخريطة المنظومة التعليمية"));
}

QWidget *ParentDashboardScreen::_buildToolsCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("tools_card"));
    auto *title = makeLabel(pick("Required Tools & Abacus Specifications", "الأدوات المطلوبة ومواصفات العداد القياسي"), TextRole::title);
    title->setObjectName(QStringLiteral("tools_title"));
    QHBoxLayout *row = iconHeading(QStringLiteral("🎒"), AppTheme::primary, title);
    // The caption and the arrow are chosen from _showTools while building. They need no update on
    // a click, because _toggleTools() redraws the whole page.
    QPushButton *toggle = makeButton(_showTools ? pick("Hide", "إخفاء") : pick("View", "عرض"),
                                     ButtonStyle::text);
    toggle->setObjectName(QStringLiteral("tools_toggle_button"));
    GlyphIcon::setButtonIcon(toggle, _showTools ? QStringLiteral("▴") : QStringLiteral("▾"), AppTheme::primary, 16);
    connect(toggle, &QPushButton::clicked, this, &ParentDashboardScreen::_toggleTools);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    // The specifications widget exists only while the card is open. Closing the card leaves it out
    // of the next build instead of hiding it, so it carries no state from one opening to the next.
    if (_showTools) {
        auto *specs = new AbacusSpecsAndToolsWidget;
        specs->setObjectName(QStringLiteral("abacus_specs_and_tools"));
        card->body()->addWidget(specs);
    }
    return card;
}

QWidget *ParentDashboardScreen::_buildDailyPrescriptionCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("prescription_card"));
    card->setColors(AppTheme::primaryPale, AppTheme::primary);
    auto *title = makeLabel(pick("Today's Training Prescription", "روتين تدريب اليوم الموصى به"), TextRole::title, AppTheme::primary);
    title->setObjectName(QStringLiteral("prescription_title"));
    card->body()->addWidget(title);
    const QString level = formatNumber(_profile.workingLevel());
    auto *text = makeLabel(pick(QString::fromUtf8("Today's Recommended Prescription: 2-min clearing warm-up, Level ") + level + QString::fromUtf8(" lesson, followed by 10-min calculation and mental math in air."),
                                QString::fromUtf8("الخطة المقترحة لليوم: إحماء تصفير دقيقتان، ثم درس المستوى ") + level + QString::fromUtf8("، يليه 10 دقائق تدريب عمليات ومسائل أنزان في الهواء.")),
                           TextRole::body);
    text->setObjectName(QStringLiteral("prescription_text"));
    card->body()->addWidget(text);
    QPushButton *start = makeButton(pick("Start Today's Prescription", "بدء تدريب اليوم الموصى به"), ButtonStyle::filled);
    start->setObjectName(QStringLiteral("start_prescription_button"));
    GlyphIcon::setButtonIcon(start, QStringLiteral("▶"), Qt::white, 14);
    connect(start, &QPushButton::clicked, this, &ParentDashboardScreen::_startTodaysPrescription);
    QPushButton *progress = makeButton(pick("📈 Learning Progress", "📈 تقدم التعلم"), ButtonStyle::outlined);
    progress->setObjectName(QStringLiteral("progress_button"));
    connect(progress, &QPushButton::clicked, this, [this] {
        if (NavigationStack *stack = NavigationStack::of(this)) stack->push(new ProgressScreen(_session));
    });
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(start);
    buttons->addWidget(progress);
    buttons->addStretch(1);
    card->body()->addLayout(buttons);
    return card;
}

QWidget *ParentDashboardScreen::_buildRecoveryAlert()
{
    // The engine works the plan out from the profile as it is now, so the alert appears or
    // disappears with the next redraw and needs no flag of its own.
    const std::optional<RecoveryPlan> plan = MasteryEngine::checkAndGenerateRecoveryPlan(_profile);
    // A null result means no alert is due, and the caller has to test for it before adding the
    // card. It is the one builder here that can return null.
    if (!plan) return nullptr;
    auto *card = new Card;
    card->setObjectName(QStringLiteral("recovery_alert"));
    card->setColors(AppTheme::amberPale, AppTheme::amber);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new GlyphIcon(QStringLiteral("✚"), AppTheme::amber, 26), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = styledLabel(QString::fromStdString(AppLocale::isArabic() ? plan->titleAr : plan->titleEn), AppTheme::amberText,
                              16, 700);
    title->setObjectName(QStringLiteral("recovery_title"));
    texts->addWidget(title);
    // A fixed piece of advice: the plan's own message is meant for the learner's pages.
    auto *advice = makeLabel(pick("Repeated mistakes detected. We recommend 10 minutes of slow, focused finger technique before speed drills.", "لوحظ وجود أخطاء متكررة. نوصي بـ 10 دقائق تدريب بتركيز بطيء على حركة الأصابع قبل الانتقال للسرعة."), TextRole::body);
    advice->setObjectName(QStringLiteral("recovery_advice"));
    texts->addWidget(advice);
    row->addLayout(texts, 1);
    card->body()->addLayout(row);
    return card;
}

QWidget *ParentDashboardScreen::_buildRoadmapHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("roadmap_header"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(10);
    // The ten in this title and in the chip beside it is part of the text and is not taken from
    // _levels, so a curriculum of another length needs both strings changed.
    auto *title = makeLabel(pick("The 10 Levels Roadmap (Select Level):", "خريطة المستويات الـ 10 (اختر المستوى):"), TextRole::title);
    title->setObjectName(QStringLiteral("roadmap_title"));
    row->addWidget(title, 1);
    // Counts the level being read, not the learner's; it reads in Arabic in both languages.
    auto *chip = new Chip(QString::fromUtf8("المستوى ") + formatNumber(_selectedLevelIndex + 1) +
                              QString::fromUtf8(" من 10"),
                          AppTheme::primary);
    chip->setObjectName(QStringLiteral("selected_level_chip"));
    row->addWidget(chip, 0, Qt::AlignVCenter);
    return header;
}

QWidget *ParentDashboardScreen::_buildLevelChips()
{
    auto *scroll = new SidewaysStrip;
    scroll->setObjectName(QStringLiteral("level_chip_scroll"));
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    // A button group is exclusive by default: checking one chip unchecks the chip that was checked
    // before. As a child of the strip it is destroyed together with the chips it manages.
    auto *group = new QButtonGroup(strip);
    for (int i = 0; i < static_cast<int>(_levels.size()); ++i) {
        const int number = _levels[static_cast<std::size_t>(i)]->levelNumber;
        // The star marks the learner's level and the checked state marks the level being read, so
        // they may sit on two different chips. A stored level that matches no level number leaves
        // the row without a star.
        auto *chip = new RoadmapChip(pick("Level ", "المستوى ") + formatNumber(number), number == _profile.currentLevel,
                                     strip);
        chip->setObjectName(QStringLiteral("level_chip_%1").arg(number));
        // Mirrors the star as a dynamic property, so it can be read from a plain QObject;
        // RoadmapChip itself is visible only inside this source file.
        chip->setProperty("starred", chip->isStarred());
        chip->setChecked(i == _selectedLevelIndex);
        // The id is the position in _levels, not the level number, because _onLevelSelected() uses
        // it directly as an index. The chip at position 3 therefore reports 3.
        group->addButton(chip, i);
        row->addWidget(chip);
    }
    row->addStretch(1);
    // idClicked follows clicks and not setChecked(), so checking the selected chip during a build
    // does not start another redraw.
    connect(group, &QButtonGroup::idClicked, this, &ParentDashboardScreen::_onLevelSelected);
    scroll->setWidget(strip);
    // Room for the chips and, under them, the scroll bar when the row overflows.
    scroll->setFixedHeight(strip->sizeHint().height() + 14);
    // Stored for rebuild(), which restores the scroll position, and for showEvent(), which brings
    // the selected chip into view.
    _levelScroll = scroll;
    return scroll;
}

QWidget *ParentDashboardScreen::_buildAppScreensReferenceCard()
{
    struct Row {
        const char *glyph;
        const char *titleEn;
        const char *titleAr;
        const char *descriptionEn;
        const char *descriptionAr;
        QColor color;
    };
    // Built once, on the first call, and kept for later redraws. Both languages stay in the table,
    // and pick() chooses between them at each build, so a redraw after a language change shows the
    // other text.
    static const Row rows[] = {
        {"📖", "1. Interactive Lessons", "1. الدروس التفاعلية", "Concepts & mechanics + 10 built-in drills.", "شرح المفهوم وحركات الأصابع مع 10 مسائل تدريبية مدمجة.", AppTheme::primary},
        {"📅", "2. Daily Training", "2. تدريب اليوم", "Core daily routine (30 questions across 6 phases).", "الروتين اليومي الأساسي (30 مسألة عبر 6 مراحل متدرجة).", AppTheme::success},
        {"🎯", "3. Practice Arena", "3. مركز التدريبات الشاملة", "Infinite practice with step-by-step solutions.", "تدريب لا نهائي مع إظهار خطوات الحل لتكرار التمارين عند التعثر.", AppTheme::blue},
        {"🧮", "4. Free Abacus", "4. العداد الحر", "Freeform interactive sandbox for spontaneous demo.", "عداد تفاعلي حر بدون مسائل لشرح الأرقام بحرية.", AppTheme::skyDeep},
        {"🎮", "5. Games & Activities", "5. الأنشطة والألعاب", "Visual memory and flash speed games.", "ألعاب الذاكرة البصرية وسرعة القراءة لتجديد طاقة الطفل.", AppTheme::purple},
        {"⚡", "6. Super Training", "6. التدريب الخارق", "Anzan storm, speed bursts, and endurance marathons.", "عاصفة الأنزان التخيلية وسباق السرعة وماراثون الأبطال.", AppTheme::orange},
        {"🖨", "7. Worksheets & Print", "7. أوراق العمل والطباعة", "Generate & export PDF/Word worksheets for paper drills.", "توليد أوراق تدريب ورقية مع إمكانية تصدير PDF و Word.", AppTheme::emeraldDeep},
        {"📝", "8. Official Exams", "8. مركز الامتحانات الرسمية", "Certified timed exams to award level diplomas.", "امتحانات معتمدة بمؤقت زمني لتوثيق شهادات الإتقان.", AppTheme::danger},
        {"🏆", "9. Championship Arena", "9. بطولة الحساب الذهني", "Global leaderboard competition to break world records.", "المنافسة الدولية لكسر الأرقام القياسية والتصنيف.", AppTheme::amberDeep},
    };
    auto *card = new Card;
    card->setObjectName(QStringLiteral("screens_directory_card"));
    auto *heading = makeLabel(pick("Quick App Screens & Sections Directory:", "دليل شاشات وأقسام التطبيق السريعة:"), TextRole::title);
    heading->setObjectName(QStringLiteral("screens_directory_heading"));
    card->body()->addWidget(heading);
    // Counted up before use, so the tiles are named screen_ref_1 to screen_ref_9, in step with the
    // numbers written in the titles. A row inserted in the middle shifts the names after it and
    // needs those titles renumbered.
    int index = 0;
    for (const Row &row : rows) {
        card->body()->addWidget(_buildScreenRefTile(++index, QString::fromUtf8(row.glyph),
                                                    pick(row.titleEn, row.titleAr),
                                                    pick(row.descriptionEn, row.descriptionAr), row.color));
    }
    return card;
}

QWidget *ParentDashboardScreen::_buildScreenRefTile(int row, const QString &glyph, const QString &title,
                                                    const QString &description, const QColor &color)
{
    // Information only: nothing here reacts to a tap.
    auto *tile = new QWidget;
    tile->setObjectName(QStringLiteral("screen_ref_%1").arg(row));
    auto *layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(12);
    layout->addWidget(new GlyphIcon(glyph, color, 22), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto *titleLabel = styledLabel(title, color, 15, 700);
    titleLabel->setObjectName(QStringLiteral("screen_ref_title"));
    texts->addWidget(titleLabel);
    auto *descriptionLabel = makeLabel(description, TextRole::caption);
    descriptionLabel->setObjectName(QStringLiteral("screen_ref_description"));
    texts->addWidget(descriptionLabel);
    layout->addLayout(texts, 1);
    return tile;
}

QWidget *ParentDashboardScreen::_buildWeeklyScheduleCard()
{
    auto *card = new Card;
    card->setObjectName(QStringLiteral("weekly_schedule_card"));
    auto *title = makeLabel(pick("Recommended Weekly Coaching Schedule", "الجدول الأسبوعي الموصى به لقائد التدريب"), TextRole::title);
    title->setObjectName(QStringLiteral("weekly_schedule_title"));
    card->body()->addLayout(iconHeading(QStringLiteral("📅"), AppTheme::primary, title));
    struct Day {
        const char *dayEn;
        const char *dayAr;
        const char *activityEn;
        const char *activityAr;
    };
    // A duration such as "(20 دقيقة)" is glued with a no-break space: broken between the
    // number and its word, the right-to-left line would show "(20" and "دقيقة)" apart.
    static const Day days[] = {
        {"Sat - Sun", "السبت - الأحد", "New Lesson Introduction & Demonstrations (15-20m)", "تأسيس الدرس الجديد ومشاهدة النماذج التفاعلية (15-20\u00A0دقيقة)"},
        {"Mon - Tue", "الإثنين - الثلاثاء", "Guided Practice + Printable Worksheet Drills (20m)", "تدريب موجه ومستقل بالتطبيق + طباعة ورقة عمل وحلها بالقلم (20\u00A0دقيقة)"},
        {"Wed", "الأربعاء", "Super Training & Air Finger Mental Anzan (15m)", "تمارين التدريب الخارق والحساب الذهني الأنزان في الهواء (15\u00A0دقيقة)"},
        {"Thu", "الخميس", "Weekly Official Exam & Progress Logging (20m)", "الاختبار الأسبوعي في مركز الامتحانات وتوثيق النجوم (20\u00A0دقيقة)"},
        // The week ends light: a game, a look back, and rest before the next lesson.
        {"Fri", "الجمعة", "Fun Review: Activities Hub Games & Family Rest Day (10m)",
         "مراجعة ممتعة بألعاب مركز الأنشطة ويوم راحة مع العائلة (10\u00A0دقائق)"},
    };
    int index = 0;
    for (const Day &day : days)
        card->body()->addWidget(_buildDayRow(++index, pick(day.dayEn, day.dayAr), pick(day.activityEn, day.activityAr)));
    return card;
}

QWidget *ParentDashboardScreen::_buildDayRow(int row, const QString &day, const QString &activity)
{
    auto *line = new QWidget;
    line->setObjectName(QStringLiteral("day_row_%1").arg(row));
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto *dayLabel = styledLabel(day, AppTheme::primary, 14, 700);
    dayLabel->setObjectName(QStringLiteral("day_label"));
    // Each day has a layout of its own, so nothing lines the rows up with one another. The fixed
    // width makes the activities start at the same place in all of them.
    dayLabel->setFixedWidth(110);
    // AlignLeading follows the layout direction: the day sits on the left in English and on the
    // right in Arabic.
    dayLabel->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(dayLabel, 0, Qt::AlignTop);
    auto *activityLabel = makeLabel(activity, TextRole::body);
    activityLabel->setObjectName(QStringLiteral("day_activity"));
    layout->addWidget(activityLabel, 1);
    return line;
}

void ParentDashboardScreen::_toggleTools()
{
    _showTools = !_showTools;
    rebuild();
}

void ParentDashboardScreen::_onLevelSelected(int index)
{
    // The index comes from a button id and is later used to read _levels without a further check,
    // so anything outside the list is dropped here.
    if (index < 0 || index >= static_cast<int>(_levels.size())) return;
    _selectedLevelIndex = index;
    // A newly chosen level opens with its first lesson unfolded.
    _expandedLessonIndex = 0;
    rebuild();
}

QWidget *ParentDashboardScreen::_buildLevelBlueprint(const LevelModel &level)
{
    // The blueprint is given its state and holds none for the screen. It asks for things through
    // signals, so the redraws and the navigation stay in this class. It is built again on each
    // redraw, and the connections are made anew with it.
    auto *blueprint = new LevelBlueprint(level, _expandedLessonIndex);
    connect(blueprint, &LevelBlueprint::lessonTileTapped, this, &ParentDashboardScreen::_onLessonTileTapped);
    connect(blueprint, &LevelBlueprint::lessonRequested, this, &ParentDashboardScreen::_startLesson);
    connect(blueprint, &LevelBlueprint::freeAbacusRequested, this, &ParentDashboardScreen::_openFreeAbacusModal);
    connect(blueprint, &LevelBlueprint::dailyTrainingRequested, this, &ParentDashboardScreen::_startDailyTraining);
    connect(blueprint, &LevelBlueprint::worksheetGeneratorRequested, this, &ParentDashboardScreen::_openWorksheetGenerator);
    connect(blueprint, &LevelBlueprint::examsHubRequested, this, &ParentDashboardScreen::_openExamsHub);
    connect(blueprint, &LevelBlueprint::championshipRequested, this, &ParentDashboardScreen::_openChampionship);
    return blueprint;
}

void ParentDashboardScreen::_onLessonTileTapped(int lessonIndex)
{
    // One tile is open at a time. With tile 2 open, a tap on 2 gives -1 and closes it, while a tap
    // on 4 gives 4, which closes 2 and opens 4 in the same redraw.
    _expandedLessonIndex = _expandedLessonIndex == lessonIndex ? -1 : lessonIndex;
    rebuild();
}

void ParentDashboardScreen::_startTodaysPrescription() { _startDailyTraining(); }

void ParentDashboardScreen::_startDailyTraining()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new DailyTrainingScreen(_session));
}

void ParentDashboardScreen::_openFreeAbacusModal()
{
    if (_freeAbacusSheet) return;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("free_abacus_sheet"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 4, 20, 20);
    layout->setSpacing(12);

    auto *titleRow = new QHBoxLayout;
    auto *title = styledLabel(QString(), AppTheme::primary, 18, 700);
    title->setObjectName(QStringLiteral("free_abacus_title"));
    titleRow->addWidget(title, 1);
    auto *close = makeButton(QString(), ButtonStyle::text);
    close->setObjectName(QStringLiteral("free_abacus_close_button"));
    close->setToolTip(pick("Close", "إغلاق"));
    close->setAccessibleName(close->toolTip());
    GlyphIcon::setButtonIcon(close, QStringLiteral("✕"), AppTheme::titleBarText, 16);
    connect(close, &QPushButton::clicked, this, [close] {
        if (Overlay *sheet = Overlay::of(close)) sheet->close();
    });
    titleRow->addWidget(close, 0, Qt::AlignVCenter);
    layout->addLayout(titleRow);

    auto *valueRow = new QHBoxLayout;
    QLabel *value = makeAbacusValueLabel("free_abacus_value");
    valueRow->addWidget(value, 1, Qt::AlignVCenter);
    QPushButton *reset = makeAbacusResetButton("free_abacus_reset_button", this, [this] { _resetFreeAbacus(); });
    valueRow->addWidget(reset, 0, Qt::AlignVCenter);
    layout->addLayout(valueRow);

    // The sheet only shows the screen's abacus state, so the beads outlive the sheet.
    auto *soroban = new SorobanWidget(_freeAbacusState, true, {}, content);
    soroban->setObjectName(QStringLiteral("free_abacus_soroban"));
    connect(soroban, &SorobanWidget::valueChanged, this, &ParentDashboardScreen::_showFreeAbacusValue);
    connect(soroban, &SorobanWidget::resetRequested, reset, &QAbstractButton::click);
    layout->addWidget(soroban);

    _freeAbacusTitle = title;
    _freeAbacusValue = value;
    _freeAbacusReset = reset;
    _freeAbacusSoroban = soroban;
    _retextFreeAbacusSheet();

    auto *sheet = new BottomSheet(this, content);
    sheet->setObjectName(QStringLiteral("free_abacus_bottom_sheet"));
    sheet->setAccessibleName(AppLocale::tr(QStringLiteral("free_abacus")));
    _freeAbacusSheet = sheet;
    sheet->open();
}

void ParentDashboardScreen::_resetFreeAbacus()
{
    // The state is changed directly and not through the widget, so the widget has to be told to
    // repaint and the number has to be written again. Both steps are skipped when no sheet is
    // there.
    _freeAbacusState.reset();
    if (_freeAbacusSoroban) _freeAbacusSoroban->update();
    _showFreeAbacusValue();
}

void ParentDashboardScreen::_showFreeAbacusValue()
{
    if (_freeAbacusValue) showAbacusValue(_freeAbacusValue, _freeAbacusState.totalValue());
}

void ParentDashboardScreen::_retextFreeAbacusSheet()
{
    // An open sheet follows a language change too; its abacus is left as it is.
    if (_freeAbacusTitle) _freeAbacusTitle->setText(AppLocale::tr(QStringLiteral("free_abacus")));
    retextAbacusResetButton(qobject_cast<QPushButton *>(_freeAbacusReset.data()));
    _showFreeAbacusValue();
}

void ParentDashboardScreen::_startLesson(const LessonModel &lesson)
{
    auto *stack = NavigationStack::of(this);
    if (!stack) return;
    // The player hands back once the lesson is done; the chips then show the learner's
    // new level. The guard covers a dashboard closed underneath the player.
    QPointer<ParentDashboardScreen> self(this);
    stack->push(new LessonPlayerScreen(lesson, _session, [self] {
        if (self) self->rebuild();
    }));
}

void ParentDashboardScreen::_openWorksheetGenerator()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new WorksheetGeneratorScreen(_session));
}

void ParentDashboardScreen::_openExamsHub()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new ExamsHubScreen(_session));
}

void ParentDashboardScreen::_openChampionship()
{
    if (auto *stack = NavigationStack::of(this)) stack->push(new ChampionshipScreen(_session));
}

}  // namespace tessaro
