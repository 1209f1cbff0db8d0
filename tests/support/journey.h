#pragma once

// A family's session with the whole program: the real root over a stored profile, in a
// window of a laptop's size, driven only through presses a person could make (mouse, or
// keyboard alone), and read back from the dashboard and from the store afterwards.

#include <cstdint>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "core/localization/app_localizations.h"
#include "data/storage_service.h"
#include "domain/models/user_profile.h"
#include "main.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/widgets/abacus/soroban_painter.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "support/app_test_fixture.h"
#include "support/press.h"

namespace tessaro::testing {

enum class Input { mouse, keyboard };

struct JourneyCase {
    const char *language;
    Input input;
    QSize size;
};

inline std::string journeyName(const JourneyCase &c)
{
    return std::string(c.language) + (c.input == Input::mouse ? "_mouse_" : "_keyboard_") +
           std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
}

inline void PrintTo(const JourneyCase &c, std::ostream *os) { *os << journeyName(c); }

// English and Arabic, mouse and keyboard, at the two laptop sizes families have.
inline const JourneyCase kJourneyCases[] = {
    {"en", Input::mouse, {1366, 768}},
    {"ar", Input::mouse, {1280, 800}},
    {"en", Input::keyboard, {1280, 800}},
    {"ar", Input::keyboard, {1366, 768}},
};

class JourneyTest : public AppTest, public ::testing::WithParamInterface<JourneyCase> {
protected:
    void TearDown() override
    {
        root.reset();
        AppTest::TearDown();
    }

    // Starts the program over `profile`, stored as a finished first-run setup, in the
    // case's language and window size.
    void start(UserProfile profile)
    {
        profile.hasCompletedOnboarding = true;
        StorageService::saveProfile(profile);
        StorageService::setLanguage(QString::fromLatin1(GetParam().language));
        root.reset(startApplication());
        ASSERT_TRUE(root);
        root->resize(GetParam().size);
        root->show();
        root->activateWindow();
        QApplication::setActiveWindow(root.get());
        settle();
        ASSERT_EQ(AppLocale::isArabic(), std::string(GetParam().language) == "ar");
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    [[nodiscard]] bool byKeyboard() const { return GetParam().input == Input::keyboard; }

    // The shown widget named `name` on the top screen (or in a dialog over it).
    template <typename T = QAbstractButton>
    [[nodiscard]] T *shown(const QString &name) const
    {
        return shownChild<T>(root.get(), name);
    }

    // Presses the shown button `name` the way this case's person does.
    [[nodiscard]] ::testing::AssertionResult tap(const QString &name)
    {
        QAbstractButton *button = shown(name);
        if (!button) return ::testing::AssertionFailure() << "no shown button \"" << name.toStdString() << "\"";
        auto result = byKeyboard() ? pressByKeyboard(button) : press(button);
        settle();
        return result;
    }

    // Presses a shown widget that acts as a button without being one (a game card, a
    // catalogue row) the way this case's person does.
    [[nodiscard]] ::testing::AssertionResult tapCard(const QString &name)
    {
        QWidget *card = shown<QWidget>(name);
        if (!card) return ::testing::AssertionFailure() << "no shown \"" << name.toStdString() << "\"";
        auto result = byKeyboard() ? pressByKeyboard(card) : press(card);
        settle();
        return result;
    }

    // The number a dashboard counter ("stars_counter", "streak_counter") shows.
    [[nodiscard]] QString counter(const char *name) const
    {
        auto *box = shown<QWidget>(QString::fromLatin1(name));
        auto *value = box ? box->findChild<QLabel *>(QStringLiteral("counter_value")) : nullptr;
        return value ? value->text() : QStringLiteral("<missing>");
    }

    // Forms `value` on the shown soroban: taps on painted beads with the mouse, or Tab to
    // the soroban, then its rods and digits from the keyboard.
    [[nodiscard]] ::testing::AssertionResult form(std::int64_t value, const QString &sorobanName = QStringLiteral("soroban"))
    {
        auto *soroban = shown<SorobanWidget>(sorobanName);
        if (!soroban) return ::testing::AssertionFailure() << "no shown soroban";
        scrollIntoView(soroban);
        if (auto result = canPress(soroban); !result) return result;
        const AbacusState &state = soroban->abacusState();
        if (byKeyboard()) {
            if (auto result = focusByTab(soroban); !result) return result;
            const std::string digits = std::to_string(value);
            const int first = state.unitRodIndex - static_cast<int>(digits.size()) + 1;
            QTest::keyClick(soroban, Qt::Key_Home);
            for (int rod = 0; rod < state.rodCount; ++rod) {
                const int index = rod - first;
                const char digit = index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
                QTest::keyClick(soroban, digit);
                QTest::keyClick(soroban, Qt::Key_Right);
            }
        } else {
            // Clear what is there, rod by rod, then tap the number in.
            const QRectF area = sorobanDrawingArea(QRectF(soroban->rect()));
            const auto tapBead = [&](int rod, bool upper, int position) -> ::testing::AssertionResult {
                for (const SorobanBead &bead : sorobanGeometry(state, area.size()).beads) {
                    if (bead.rod != rod || bead.upper != upper || (!upper && bead.position != position)) continue;
                    return pressAt(soroban, (area.topLeft() + bead.center).toPoint());
                }
                return ::testing::AssertionFailure() << "no bead on rod " << rod;
            };
            for (int rod = 0; rod < state.rodCount; ++rod) {
                const RodState r = state.rods[static_cast<std::size_t>(rod)];
                if (r.isUpperActive)
                    if (auto result = tapBead(rod, true, 0); !result) return result;
                if (r.lowerCount > 0)
                    if (auto result = tapBead(rod, false, 0); !result) return result;
            }
            std::int64_t rest = value;
            for (int rod = state.unitRodIndex; rod >= 0 && rest > 0; --rod, rest /= 10) {
                const int digit = static_cast<int>(rest % 10);
                if (digit >= 5)
                    if (auto result = tapBead(rod, true, 0); !result) return result;
                if (digit % 5 > 0)
                    if (auto result = tapBead(rod, false, digit % 5 - 1); !result) return result;
            }
        }
        settle();
        if (state.totalValue() != value)
            return ::testing::AssertionFailure() << "the soroban shows " << state.totalValue() << ", not " << value;
        return ::testing::AssertionSuccess();
    }

    [[nodiscard]] QString label(const QString &name) const
    {
        auto *l = shown<QLabel>(name);
        return l ? l->text() : QStringLiteral("<missing %1>").arg(name);
    }

    [[nodiscard]] NavigationStack *stack() const { return root->navigationStack(); }

    // The profile as the next start of the program would read it from the store.
    [[nodiscard]] UserProfile storedProfile() const { return StorageService::loadProfile(); }

    std::unique_ptr<TessaroLumoraApp> root;
};

}  // namespace tessaro::testing
