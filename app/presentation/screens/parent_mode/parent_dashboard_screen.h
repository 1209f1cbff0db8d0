#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QPointer>

#include "domain/models/abacus_state.h"
#include "domain/models/curriculum_models.h"
#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class LearnerSession;

class SidewaysStrip;

struct UserProfile;
class BottomSheet;
class SorobanWidget;
class TitleBar;

// The adult's guide: the tools to have ready, today's routine, an alert when one skill
// keeps failing, the ten-level roadmap with a blueprint of the chosen level (how long it
// takes, how to run each lesson, the paper worksheet that fits it, how the level ends), a
// directory of the application's screens, a weekly schedule, and a free abacus in a
// bottom sheet. It only reads the profile; the screens it opens do the changing.
class ParentDashboardScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit ParentDashboardScreen(LearnerSession &session, QWidget *parent = nullptr);

    void rebuild() override;

    [[nodiscard]] int selectedLevelIndex() const { return _selectedLevelIndex; }
    [[nodiscard]] int expandedLessonIndex() const { return _expandedLessonIndex; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] TitleBar *_buildTitleBar();
    [[nodiscard]] QWidget *_buildToolsCard();
    [[nodiscard]] QWidget *_buildDailyPrescriptionCard();
    [[nodiscard]] QWidget *_buildRecoveryAlert();
    [[nodiscard]] QWidget *_buildRoadmapHeader();
    [[nodiscard]] QWidget *_buildLevelChips();
    [[nodiscard]] QWidget *_buildAppScreensReferenceCard();
    [[nodiscard]] QWidget *_buildScreenRefTile(int row, const QString &glyph, const QString &title,
                                               const QString &description, const QColor &color);
    [[nodiscard]] QWidget *_buildWeeklyScheduleCard();
    [[nodiscard]] QWidget *_buildDayRow(int row, const QString &day, const QString &activity);

    [[nodiscard]] QWidget *_buildLevelBlueprint(const LevelModel &level);

    void _toggleTools();
    void _onLevelSelected(int index);
    void _onLessonTileTapped(int lessonIndex);
    void _startTodaysPrescription();
    void _startLesson(const LessonModel &lesson);
    void _startDailyTraining();
    void _openWorksheetGenerator();
    void _openExamsHub();
    void _openChampionship();
    void _openFreeAbacusModal();
    void _resetFreeAbacus();
    void _showFreeAbacusValue();
    void _retextFreeAbacusSheet();

    LearnerSession &_session;
    const UserProfile &_profile;
    // Read once: the chips and the blueprints.
    const std::vector<const LevelModel *> _levels;
    int _selectedLevelIndex = 0;
    bool _showTools = false;
    // The open lesson tile of the blueprint; -1 when all are closed.
    int _expandedLessonIndex = 0;
    // Lives as long as the screen, so the beads stay put between openings of the sheet.
    AbacusState _freeAbacusState;

    PageScaffold _page;
    SidewaysStrip *_levelScroll = nullptr;
    int _levelScrollValue = -1;

    QPointer<BottomSheet> _freeAbacusSheet;
    QPointer<QLabel> _freeAbacusTitle;
    QPointer<QLabel> _freeAbacusValue;
    QPointer<QWidget> _freeAbacusReset;
    QPointer<SorobanWidget> _freeAbacusSoroban;
};

}  // namespace tessaro
