// Every screen with a soroban, as the gallery opens it, in both languages: one value line
// and one reset control over the beads, each the same as on every other screen, and the
// reset clears the beads and says so.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/storage_service.h"
#include "gallery.h"
#include "gallery_support.h"
#include "main.h"
#include "platform/preferences_store.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/screen_widget.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/press.h"

namespace tessaro {
namespace {

// Layout requests and repaints are posted events, and handling one batch can post another, so a
// single pass could leave old geometry in place. Five passes is a fixed bound; it does not wait
// for timers that are not yet due.
void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// What makes the line and the control look as they do.
struct Look {
    QString valueStyle;
    int valuePixelSize = 0;
    QString resetText;
    QString resetGlyph;
    QString resetStyle;
    // Compares the fields one by one, so a difference in a single one fails the test, and a field
    // added later is compared without further work.
    bool operator==(const Look &) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both sides with it when EXPECT_EQ
// fails; otherwise a mismatch would show up as raw bytes.
std::ostream &operator<<(std::ostream &out, const Look &look)
{
    return out << look.valueStyle.toStdString() << " / " << look.valuePixelSize << "px / \""
               << look.resetText.toStdString() << "\" " << look.resetGlyph.toStdString() << " / "
               << look.resetStyle.toStdString();
}

// Searches the whole tree under `window`. A widget counts unless it or a parent below `window` is
// hidden, so pages covered by hiding drop out. T is named at the call, because it cannot be
// deduced from a lambda.
template <typename T>
std::vector<T *> shownOf(QWidget *window, const std::function<bool(T *)> &wanted)
{
    std::vector<T *> found;
    for (T *w : window->findChildren<T *>())
        if (w->isVisibleTo(window) && wanted(w)) found.push_back(w);
    return found;
}

class AbacusValueRowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        StorageService::useStore(std::make_unique<MemoryPreferencesStore>());
        AppTheme::apply(*qApp);
    }
    // The store and the locale belong to the process, and the loop below ends in Arabic, so tests
    // run later in the same program would inherit both.
    static void TearDownTestSuite()
    {
        StorageService::useStore(nullptr);
        AppLocale::setLocale(QStringLiteral("en"));
        applyApplicationLocale();
    }
};

TEST_F(AbacusValueRowTest, EveryScreenWithASorobanShowsTheSameValueLineAndResetControl)
{
    const char *screens[] = {"lesson_player_guided", "practice_session",       "daily_training_running",
                             "super_training",       "exam_runner_running",    "activities_build_arena",
                             "parent_dashboard_free_abacus"};
    for (const char *language : {"en", "ar"}) {
        AppLocale::setLocale(QString::fromLatin1(language));
        applyApplicationLocale();
        // Looked up after the locale is set, since the text depends on the current language.
        const QString valuePrefix = AppLocale::tr(QStringLiteral("active_value")) + QStringLiteral(": ");
        const QString resetText = AppLocale::tr(QStringLiteral("reset_abacus"));
        // Starts empty for each language: the reset text is translated, so looks are compared only
        // within one language.
        std::optional<Look> first;
        for (const char *name : screens) {
            SCOPED_TRACE(std::string(name) + " " + language);
            const auto &entries = gallery::entries();
            const auto entry = std::find_if(entries.begin(), entries.end(),
                                            [name](const gallery::Entry &e) { return e.name == QLatin1String(name); });
            ASSERT_NE(entry, entries.end());
            gallery::resetDeterminism();
            const auto session = gallery::demoSession();
            gallery::Context context{*session};
            // Declared after the session that the context refers to, so an ASSERT that leaves
            // early still destroys the window first.
            auto window = std::make_unique<QWidget>();
            window->setLayoutDirection(AppLocale::layoutDirection());
            auto *layout = new QVBoxLayout(window.get());
            layout->setContentsMargins(0, 0, 0, 0);
            auto *stack = new NavigationStack(window.get());
            layout->addWidget(stack);
            stack->push(new gallery::PlainScreen);
            QWidget *made = entry->make(context);
            if (auto *screen = qobject_cast<ScreenWidget *>(made))
                stack->push(screen);
            else
                stack->push(new gallery::PlainScreen(made));
            window->resize(1280, 800);
            window->show();
            settle();
            // The hook gets the widget the entry made, not the PlainScreen that may wrap it, and
            // runs on a laid-out window. Whatever it changes needs another settle before positions
            // are read.
            if (entry->afterShow) {
                entry->afterShow(made);
                settle();
            }

            const auto sorobans = shownOf<SorobanWidget>(window.get(), [](SorobanWidget *) { return true; });
            // These size checks must stop the test, as front() on an empty vector is undefined.
            ASSERT_EQ(sorobans.size(), 1u);
            SorobanWidget *soroban = sorobans.front();
            const auto values = shownOf<QLabel>(window.get(), [&](QLabel *l) { return l->text().startsWith(valuePrefix); });
            const auto resets = shownOf<QPushButton>(window.get(), [&](QPushButton *b) { return b->text() == resetText; });
            ASSERT_EQ(values.size(), 1u) << "one value line";
            ASSERT_EQ(resets.size(), 1u) << "one reset control";
            QLabel *value = values.front();
            QPushButton *reset = resets.front();

            // Over the beads.
            const int beadsTop = soroban->mapTo(window.get(), QPoint(0, 0)).y();
            // Maps the line just below the label, so touching the beads is allowed: a label at y
            // 100 with height 30 gives 130, which passes with the beads at 130 and fails at 129.
            EXPECT_LT(value->mapTo(window.get(), QPoint(0, value->height())).y(), beadsTop + 1);
            EXPECT_LT(reset->mapTo(window.get(), QPoint(0, reset->height())).y(), beadsTop + 1);

            value->ensurePolished();
            reset->ensurePolished();
            const Look look{value->styleSheet(), value->font().pixelSize(), reset->text(),
                            reset->property("iconGlyph").toString(), reset->styleSheet()};
            if (!first) first = look;
            EXPECT_EQ(look, *first);

            // The reset clears whatever the beads show, and the line says so.
            soroban->abacusState().setNumber(7);
            // The state was set directly to a non-zero number, so the 0 expected below cannot
            // simply be left over from the start.
            soroban->update();
            ASSERT_TRUE(testing::press(reset));
            EXPECT_EQ(soroban->abacusState().totalValue(), 0);
            EXPECT_EQ(value->text(), valuePrefix + QStringLiteral("0"));
            // Destroys this screen before the next one is built, and lets the events that causes
            // run out.
            window.reset();
            settle();
        }
    }
}

}  // namespace
}  // namespace tessaro
