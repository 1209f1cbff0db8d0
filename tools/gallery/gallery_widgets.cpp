// The soroban, the logo, the problem column and the teaching panels, in the gallery.

#include <memory>
#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "domain/models/abacus_state.h"
#include "gallery.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "presentation/widgets/common/app_logo_widget.h"
#include "presentation/widgets/common/vertical_math_problem_widget.h"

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

const Registrar registrar{
    Entry{QStringLiteral("soroban"),
          [](Context &) -> QWidget * {
              auto *page = new SorobanPage;
              page->add(7, 6, 3057291, true);
              page->add(9, 8, 864000123, false);
              return page;
          }},
    Entry{QStringLiteral("logo_and_problem"), [](Context &) { return makeLogosAndProblems(); }},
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
