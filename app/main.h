#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QStringList>
#include <QWidget>

#include "data/storage_service.h"
#include "domain/models/user_profile.h"

class QTranslator;

namespace tessaro {

class LearnerSession;
class NavigationStack;

// The root of the application: it owns the learner session for the whole run and the
// navigation stack whose home is the dashboard. A language change rebuilds every screen
// on the stack; none closes and no state is lost.
class TessaroLumoraApp : public QWidget {
    Q_OBJECT
public:
    // Takes `session` over.
    explicit TessaroLumoraApp(LearnerSession *session, QWidget *parent = nullptr);
    ~TessaroLumoraApp() override;

    [[nodiscard]] LearnerSession &session() const { return *_session; }
    [[nodiscard]] const UserProfile &profile() const;
    [[nodiscard]] NavigationStack *navigationStack() const { return _stack; }

    // Tells the adult, in a dialog, which stored data was damaged and where it was kept.
    void showStorageDamage(const std::vector<StorageService::Damage> &damage);

    static constexpr std::chrono::milliseconds kSaveFailureDuration{10000};

private:
    void _onLocaleChanged();
    void _applySettings();

    LearnerSession *const _session;
    NavigationStack *const _stack;
};

// Applies the current language to the whole application: layout direction and Qt's own
// translations for standard texts.
void applyApplicationLocale();

struct StartupOptions {
    // Shows a start-up failure to the user; by default a message box in both languages.
    std::function<void(const QString &message)> reportFatalError;
    // Called as each start-up phase completes ("store", "profile"); used by the
    // start-up benchmark.
    std::function<void(const char *phase)> onPhase;
};

// Runs the start-up steps in order: open the store, the learner session (settings and
// profile from the store), build the root. Returns null (after reporting why) when the
// store cannot be opened.
[[nodiscard]] TessaroLumoraApp *startApplication(const StartupOptions &options = {});

// The message shown when the preferences store cannot be opened.
[[nodiscard]] QString storeFailureMessage(const QString &detail);

}  // namespace tessaro

// The host's one entry point: arguments after the program path, in UTF-8. The
// application reads none of them. Returns the root widget, or null on failure.
extern "C" Q_DECL_EXPORT QWidget *tessaro_app_main(int argc, const char *const *argv);
