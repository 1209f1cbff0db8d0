// The teacher guide in the gallery: as it opens (the demo learner has a failing skill, so
// the recovery alert shows), scrolled to the blueprint, to the directory and schedule, with
// the tools panel open, with a later lesson unfolded, and with the free abacus sheet up.

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>
#include <QKeyEvent>

#include "gallery.h"
#include "presentation/screens/parent_mode/parent_dashboard_screen.h"

namespace tessaro::gallery {
namespace {

QWidget *makeGuide(Context &context) { return new ParentDashboardScreen(context.session); }

void scrollTo(QWidget *screen, const char *name)
{
    auto *scroll = screen->findChild<QScrollArea *>(QStringLiteral("parent_dashboard_scroll"));
    auto *target = screen->findChild<QWidget *>(QString::fromLatin1(name));
    if (!scroll || !target) return;
    scroll->verticalScrollBar()->setValue(target->mapTo(scroll->widget(), QPoint(0, 0)).y() - 8);
}

void click(QWidget *screen, const char *name)
{
    if (auto *button = screen->findChild<QPushButton *>(QString::fromLatin1(name))) button->click();
}

void tapHead(QWidget *screen, int lesson)
{
    auto *tile = screen->findChild<QWidget *>(QStringLiteral("lesson_tile_%1").arg(lesson));
    if (!tile) return;
    if (auto *head = tile->findChild<QWidget *>(QStringLiteral("lesson_tile_head"))) {
        // The head opens on Space as it does on a click.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        QCoreApplication::sendEvent(head, &press);
    }
}

const Registrar registrar{
    Entry{QStringLiteral("parent_dashboard"), makeGuide},
    Entry{QStringLiteral("parent_dashboard_tools"), makeGuide,
          [](QWidget *screen) { click(screen, "tools_toggle_button"); }},
    Entry{QStringLiteral("parent_dashboard_blueprint"), makeGuide,
          [](QWidget *screen) { scrollTo(screen, "level_blueprint"); }},
    Entry{QStringLiteral("parent_dashboard_blueprint_lower"), makeGuide,
          [](QWidget *screen) { scrollTo(screen, "mastery_gate"); }},
    Entry{QStringLiteral("parent_dashboard_lesson_3"), makeGuide,
          [](QWidget *screen) {
              tapHead(screen, 2);
              scrollTo(screen, "lesson_tile_2");
          }},
    Entry{QStringLiteral("parent_dashboard_worksheet"), makeGuide,
          [](QWidget *screen) { scrollTo(screen, "worksheet_setup"); }},
    Entry{QStringLiteral("parent_dashboard_directory"), makeGuide,
          [](QWidget *screen) { scrollTo(screen, "screens_directory_card"); }},
    Entry{QStringLiteral("parent_dashboard_schedule"), makeGuide,
          [](QWidget *screen) { scrollTo(screen, "weekly_schedule_card"); }},
    Entry{QStringLiteral("parent_dashboard_free_abacus"), makeGuide,
          [](QWidget *screen) { click(screen, "step_action_2"); }},
};

}  // namespace
}  // namespace tessaro::gallery
