// The soroban, the logo, the problem column and the teaching panels, in the gallery.

#include <memory>
#include <vector>

#include <QLabel>
#include <QVBoxLayout>

#include "domain/models/abacus_state.h"
#include "gallery.h"
#include "presentation/widgets/abacus/soroban_widget.h"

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

const Registrar registrar{
    Entry{QStringLiteral("soroban"),
          [](Context &) -> QWidget * {
              auto *page = new SorobanPage;
              page->add(7, 6, 3057291, true);
              page->add(9, 8, 864000123, false);
              return page;
          }},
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
