// The first-run journey in the gallery, one picture per step worth looking at.

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include "gallery.h"
#include "presentation/screens/onboarding/onboarding_screen.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"

namespace tessaro::gallery {
namespace {

QWidget *makeOnboarding(Context &context) { return new OnboardingScreen(context.session, [] {}); }

void press(QWidget *screen, const QString &name)
{
    if (auto *button = screen->findChild<QAbstractButton *>(name)) button->click();
}

// Walks the journey to `step` the way the user does, with the main button.
void goToStep(QWidget *screen, int step)
{
    auto *onboarding = qobject_cast<OnboardingScreen *>(screen);
    while (onboarding && onboarding->currentStep() < step) {
        auto *next = onboarding->findChild<QAbstractButton *>(QStringLiteral("continue_button"));
        if (!next) return;
        next->click();
    }
    QApplication::processEvents();
}

// A pointer press on rod `rod` of the soroban, `y` below the top of its drawing area.
void tapBead(SorobanWidget *soroban, int rod, qreal y)
{
    const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
    const SorobanGeometry geometry = sorobanGeometry(soroban->abacusState(), area.size());
    const QPointF point(area.left() + geometry.rodCenters[static_cast<std::size_t>(rod)], area.top() + y);
    QMouseEvent press(QEvent::MouseButtonPress, point, soroban->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(soroban, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, soroban->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                        {});
    QApplication::sendEvent(soroban, &release);
}

Entry step(const char *name, int number, std::function<void(QWidget *)> then = {})
{
    return Entry{QString::fromLatin1(name), makeOnboarding, [number, then](QWidget *screen) {
                     goToStep(screen, number);
                     if (then) then(screen);
                 }};
}

const Registrar registrar{
    Entry{QStringLiteral("onboarding_welcome"), makeOnboarding},
    step("onboarding_teacher", 2),
    // Age 5 shows the green early-foundation box.
    step("onboarding_age", 4, [](QWidget *screen) { press(screen, QStringLiteral("age_chip_5")); }),
    step("onboarding_familiarity", 5,
         [](QWidget *screen) { press(screen, QStringLiteral("familiarity_tile_knowsLittle")); }),
    step("onboarding_plan", 6),
    step("onboarding_preparation", 7),
    // 27 on the beads: the units rod's upper bead and two lower beads, two on the tens rod.
    step("onboarding_meet_abacus", 8,
         [](QWidget *screen) {
             auto *soroban = screen->findChild<SorobanWidget *>();
             if (!soroban) return;
             const qreal lower = SorobanMetrics::beamBottom + 6;
             const qreal secondLower = lower + SorobanMetrics::beadPitch + 14;
             tapBead(soroban, 4, 20);
             tapBead(soroban, 4, secondLower);
             tapBead(soroban, 3, secondLower);
         }),
    step("onboarding_launch", 9),
};

}  // namespace
}  // namespace tessaro::gallery
