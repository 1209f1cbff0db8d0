/*
 * Brings the application up and keeps its root widget in step with language, settings and storage.
 * Start-up opens the store first, then creates the session, applies locale, theme and keyboard
 * support, and builds the root widget around the session. From then on signals drive it: a
 * settings change updates the bead animation switch, a language change re-applies the locale and
 * rebuilds the screens, and a failed save raises a message. If the store does not open, none of
 * this is built and the caller gets null.
 */
#include "main.h"

#include <cstdio>

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include "core/audio/speech_service.h"
#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/storage_service.h"
#include "presentation/frame/keyboard_support.h"
#include "platform/preferences_store.h"
#include "presentation/frame/message_bar.h"
#include "presentation/frame/modal_dialog.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/screens/dashboard/dashboard_screen.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "session/learner_session.h"

namespace tessaro {

namespace {

// Returns a reference so that applyApplicationLocale can both test and replace the one held
// translator; non-null means it is installed.
QTranslator *&qtTranslator()
{
    static QTranslator *translator = nullptr;
    return translator;
}

}  // namespace

// Can be called repeatedly: a second call in the same language leaves the translator as it is.
// Without an application object only the default locale and layout direction are set.
void applyApplicationLocale()
{
    const bool arabic = AppLocale::isArabic();
    QLocale::setDefault(arabic ? QLocale(QLocale::Arabic, QLocale::Egypt) : QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::setLayoutDirection(AppLocale::layoutDirection());
    if (!qApp) return;
    if (arabic && !qtTranslator()) {
        auto *translator = new QTranslator(qApp);
        if (translator->load(QLocale(QLocale::Arabic), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            // Stored only after a successful load, so a failed one leaves the pointer null and the
            // next switch to Arabic tries again.
            qtTranslator() = translator;
        } else {
            delete translator;
        }
    } else if (!arabic && qtTranslator()) {
        QCoreApplication::removeTranslator(qtTranslator());
        delete qtTranslator();
        qtTranslator() = nullptr;
    }
}

TessaroLumoraApp::TessaroLumoraApp(LearnerSession *session, QWidget *parent)
    : QWidget(parent), _session(session), _stack(new NavigationStack(this))
{
    // Qt parentage now deletes the session together with this widget.
    _session->setParent(this);
    setObjectName(QStringLiteral("tessaro_root"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_stack);
    setWindowTitle(AppLocale::tr(QStringLiteral("app_title")));
    setLayoutDirection(AppLocale::layoutDirection());

    // The signal reports only later changes, so the first values are applied by hand, before the
    // dashboard creates its widgets.
    _applySettings();
    connect(_session, &LearnerSession::settingsChanged, this, &TessaroLumoraApp::_applySettings);
    _stack->push(new DashboardScreen(*_session));
    connect(AppLocale::notifier(), &AppLocaleNotifier::localeChanged, this, &TessaroLumoraApp::_onLocaleChanged);
    // With this widget as context, the handler runs on its thread even if the signal comes from
    // another, and the connection ends with the widget.
    connect(StorageService::notifier(), &StorageNotifier::saveFailed, this, [this](const QString &reason) {
        MessageBar::showMessage(this, StorageService::saveFailureMessage(reason), MessageBar::error,
                                kSaveFailureDuration);
    });
}

TessaroLumoraApp::~TessaroLumoraApp() = default;

const UserProfile &TessaroLumoraApp::profile() const { return _session->profile(); }

void TessaroLumoraApp::_applySettings()
{
    // The soroban widgets read the switch as they move their beads.
    SorobanWidget::animationEnabled = _session->beadAnimationEnabled();
}

void TessaroLumoraApp::_onLocaleChanged()
{
    // The locale must change before rebuildAll, so that the rebuilt screens are created under the
    // new language and direction.
    applyApplicationLocale();
    // A widget given its own direction no longer follows the application's, so it is set again
    // here.
    setLayoutDirection(AppLocale::layoutDirection());
    setWindowTitle(AppLocale::tr(QStringLiteral("app_title")));
    _stack->rebuildAll();
}

void TessaroLumoraApp::showStorageDamage(const std::vector<StorageService::Damage> &damage)
{
    for (const StorageService::Damage &d : damage) {
        const bool arabic = AppLocale::isArabic();
        auto *dialog = new ModalDialog(this, StorageService::damageTitle(arabic));
        dialog->setObjectName(QStringLiteral("storage_damage_dialog"));
        dialog->setIcon(QStringLiteral("⚠"), MessageBar::error);
        // Both languages: the adult may not have chosen one yet.
        dialog->setMessage(StorageService::damageMessage(d, arabic) + QStringLiteral("\n\n") +
                           StorageService::damageMessage(d, !arabic) + QStringLiteral("\n\n") +
                           StorageService::damageDetails(d, arabic));
        dialog->addAction(QStringLiteral("ok"), arabic ? QStringLiteral("حسنًا") : QStringLiteral("OK"),
                          ButtonStyle::filled);
        dialog->open();
    }
}

QString storeFailureMessage(const QString &detail)
{
    // One arg() call fills both %1 places, so the same detail appears under each language.
    return QStringLiteral(
               "TESSARO Lumora cannot open its settings file, so it cannot start.\n%1\n\n"
               "تعذّر على TESSARO Lumora فتح ملف الإعدادات، لذلك لا يمكنه البدء.\n%1")
        .arg(detail);
}

TessaroLumoraApp *startApplication(const StartupOptions &options)
{
    QString error;
    if (!StorageService::init(&error)) {
        const QString message = storeFailureMessage(error);
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        if (options.reportFatalError)
            options.reportFatalError(message);
        else
            QMessageBox::critical(nullptr, QStringLiteral("TESSARO Lumora"), message);
        return nullptr;
    }
    if (options.onPhase) options.onPhase("store");
    // Saves run on a writer thread; let the last one land before the process ends.
    static QMetaObject::Connection flushAtQuit;
    // The static connection keeps a second start in the same process from connecting the handler
    // twice.
    if (qApp && !flushAtQuit)
        flushAtQuit = QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] {
            // The database connection closes on the writer thread that opened it.
            StorageService::useStore(nullptr);
        });
    // Has no owner until the root's constructor becomes its parent.
    auto *session = new LearnerSession;
    applyApplicationLocale();
    if (qApp) {
        AppTheme::apply(*qApp);
        installKeyboardSupport(*qApp);
    }
    if (options.onPhase) options.onPhase("profile");
    auto *root = new TessaroLumoraApp(session);
    // The list is moved into the queued call, which Qt drops if the root is destroyed first.
    if (auto damage = StorageService::takeDamage(); !damage.empty()) {
        // Shown over the first frame, once the window is up.
        QMetaObject::invokeMethod(
            root, [root, damage = std::move(damage)] { root->showStorageDamage(damage); }, Qt::QueuedConnection);
    }
    // The speech system may take seconds to answer, or never; it is asked in the background
    // once the window has settled, so no screen waits for its voices.
    QTimer::singleShot(1500, root, [] { SpeechService::prepare(); });
    return root;
}

}  // namespace tessaro

QWidget *tessaro_app_main(int argc, const char *const *argv)
{
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    // The host must have created the QApplication beforehand.
    if (!qApp) return nullptr;
    return tessaro::startApplication();
}
