#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include "presentation/frame/page_scaffold.h"
#include "presentation/frame/screen_widget.h"

class QColor;
class QPropertyAnimation;
class QScrollArea;
class QVBoxLayout;

namespace tessaro {

class NumberFormationIllustration;
class TitleBar;

// A small handbook for the adult: thirteen modules on how the programme works, the
// tools, the parts of the soroban, finger technique, teaching principles, the daily
// routine, coaching a five-year-old, typical mistakes, when to advance or repeat,
// memory retention, mastery tiers and official exams. It reads no learner data and
// changes nothing.
//
// From 720 wide the module menu stands beside the content; below that a row of chips
// sits above the content, with "Previous" and "Next" under it. The chosen module
// survives language changes and switches between the two layouts.
class TeacherPrepCenterScreen : public ScreenWidget {
    Q_OBJECT
public:
    explicit TeacherPrepCenterScreen(QWidget *parent = nullptr);

    void rebuild() override;

    static constexpr int kModuleCount = 13;
    static constexpr int kWideLayoutMinWidth = 720;
    // How long a newly chosen module takes to glide back to its top.
    static constexpr int kScrollToTopMs = 250;

    [[nodiscard]] static bool usesWideLayout(int availableWidth) { return availableWidth >= kWideLayoutMinWidth; }

    [[nodiscard]] int selectedModuleIndex() const { return _selectedModuleIndex; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // One map per module with its menu title under "title", in the interface language.
    [[nodiscard]] static QList<QMap<QString, QString>> _getModules();

    [[nodiscard]] QWidget *_buildWideBody(const QList<QMap<QString, QString>> &modules);
    [[nodiscard]] QWidget *_buildNarrowBody(const QList<QMap<QString, QString>> &modules);
    [[nodiscard]] QWidget *_buildChipStrip(const QList<QMap<QString, QString>> &modules);
    [[nodiscard]] QWidget *_buildModuleLine(const QString &title);
    [[nodiscard]] QWidget *_buildBottomBar();
    [[nodiscard]] QWidget *_buildContentPage();
    [[nodiscard]] QWidget *_buildModuleContent(int index);

    [[nodiscard]] static QWidget *_buildHeading(const QString &text);
    [[nodiscard]] static QWidget *_buildInfoCard(const QString &title, const QString &text, const QString &icon);
    [[nodiscard]] static QWidget *_buildStepRow(int step, const QString &text);
    [[nodiscard]] static QWidget *_buildTierRow(const QString &range, const QString &name, const QColor &color);

    void _selectModule(int index);
    void _scrollSelectedChipIntoView();

    int _selectedModuleIndex = 0;
    // The module's digit on the number formation panel, kept across rebuilds.
    int _formationDigit = 0;
    QPointer<NumberFormationIllustration> _formation;

    PageScaffold _page;
    // The content pane. It outlives rebuilds and moves between the two layouts, so its
    // scroll position is kept; it goes with the screen.
    QScrollArea *const _contentScroll;
    QPropertyAnimation *const _scrollToTop;
    QScrollArea *_chipStrip = nullptr;
    bool _wideLayoutShown = false;
};

}  // namespace tessaro
