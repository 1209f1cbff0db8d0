// The soroban, the logo, the problem column and the teaching panels, in the gallery.

#include <memory>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "domain/models/abacus_state.h"
#include "gallery.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"
#include "presentation/widgets/visual_learning/abacus_anatomy_illustration.h"
#include "presentation/widgets/visual_learning/abacus_specs_and_tools_widget.h"
#include "presentation/widgets/visual_learning/correct_vs_wrong_widget.h"
#include "presentation/widgets/visual_learning/finger_technique_illustration.h"
#include "presentation/widgets/visual_learning/number_formation_illustration.h"

namespace tessaro::gallery {
namespace {

// Owns the abacus states its sorobans show, as a screen would.
class SorobanPage : public QWidget {
public:
    void add(int rodCount, int unitRodIndex, std::int64_t number, bool interactive)
    {
        auto &state = *_states.emplace_back(std::make_unique<AbacusState>(rodCount, unitRodIndex));
        state.setNumber(number);
        _layout->addWidget(new SorobanWidget(state, interactive, {}, this));
    }

private:
    std::vector<std::unique_ptr<AbacusState>> _states;
    QVBoxLayout *const _layout = new QVBoxLayout(this);
};

// The logo at the sizes the screens use, and problem columns as the screens show them.
QWidget *makeLogosAndProblems()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *logos = new QHBoxLayout;
    logos->addWidget(new AppLogoWidget(34, false));
    logos->addWidget(new AppLogoWidget(84, false));
    logos->addWidget(new AppLogoWidget(64, true));
    logos->addStretch(1);
    layout->addLayout(logos);
    auto *problems = new QHBoxLayout;
    problems->addWidget(new VerticalMathProblemWidget({12, -5, 30}, 32));
    problems->addWidget(new VerticalMathProblemWidget({-48, 1234, -7}, 36, true, 1179));
    problems->addWidget(new VerticalMathProblemWidget({305, 21}, 38, true, std::nullopt));
    layout->addLayout(problems);
    return page;
}

// Teaching panels can be taller than the page, as on the screens that scroll them; the
// scroll area asks for more height than any page has, so that it gets all there is.
class PanelScroll : public QScrollArea {
public:
    [[nodiscard]] QSize sizeHint() const override { return {QScrollArea::sizeHint().width(), 4000}; }
};

QWidget *scrolling(QWidget *panel)
{
    auto *scroll = new PanelScroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(panel);
    scroll->setAccessibleName(QStringLiteral("Gallery panel"));
    return scroll;
}

QWidget *makeTeachingPanels()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(16);
    layout->addWidget(new AbacusAnatomyIllustration);
    layout->addWidget(new CorrectVsWrongWidget(
        QStringLiteral("الإبهام يرفع الخرزات"), QStringLiteral("Thumb pushes beads up"),
        QStringLiteral("ارفع الخرزات السفلية بالإبهام حتى تلمس العارضة."),
        QStringLiteral("Raise the lower beads with the thumb until they touch the beam."),
        QStringLiteral("السبابة ترفع الخرزات"), QStringLiteral("Index pushes beads up"),
        QStringLiteral("استخدام السبابة للرفع يبطئ الحركة ويسبب الأخطاء."),
        QStringLiteral("Using the index finger to push up slows the hand and causes slips.")));
    return scrolling(page);
}

const Registrar registrar{
    Entry{QStringLiteral("soroban"),
          [](Context &) -> QWidget * {
              auto *page = new SorobanPage;
              page->add(7, 6, 3057291, true);
              page->add(9, 8, 864000123, false);
              return page;
          }},
    // The keyboard's ring on the tens rod.
    Entry{QStringLiteral("soroban_keyboard"),
          [](Context &) -> QWidget * {
              auto *page = new SorobanPage;
              page->add(7, 6, 3057291, true);
              return page;
          },
          [](QWidget *page) {
              if (auto *soroban = page->findChild<SorobanWidget *>()) {
                  // The gallery's window is never shown on a screen, so it is made active by hand.
                  QT_WARNING_PUSH
                  QT_WARNING_DISABLE_DEPRECATED
                  QApplication::setActiveWindow(soroban->window());
                  QT_WARNING_POP
                  soroban->setFocus(Qt::TabFocusReason);
                  soroban->setCurrentRod(5);
              }
          }},
    Entry{QStringLiteral("logo_and_problem"), [](Context &) { return makeLogosAndProblems(); }},
    Entry{QStringLiteral("teaching_panels"), [](Context &) { return makeTeachingPanels(); }},
    Entry{QStringLiteral("teaching_number_formation"),
          [](Context &) -> QWidget * {
              auto *formation = new NumberFormationIllustration;
              formation->setSelectedDigit(7);
              return scrolling(formation);
          }},
    Entry{QStringLiteral("teaching_tools_specs"), [](Context &) { return scrolling(new AbacusSpecsAndToolsWidget); }},
    Entry{QStringLiteral("teaching_finger_rules"),
          [](Context &) { return scrolling(new FingerTechniqueIllustration); }},
    Entry{QStringLiteral("soroban_units_inside"),
          [](Context &) -> QWidget * {
              auto *page = new SorobanPage;
              page->add(5, 2, 123, true);
              page->add(5, 4, 0, true);
              return page;
          }},
};

}  // namespace
}  // namespace tessaro::gallery
