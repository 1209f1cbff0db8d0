// What the adult sees when stored progress is damaged or a save fails, over the first-run
// setup the learner then starts from.

#include "gallery.h"
#include "main.h"
#include "presentation/frame/message_bar.h"
#include "presentation/widgets/abacus/soroban_widget.h"
#include "session/learner_session.h"

namespace tessaro::gallery {
namespace {

QWidget *makeRoot(Context &)
{
    // A learner who starts again from the first-run setup.
    auto *session = new LearnerSession;
    session->update([](UserProfile &profile) { profile = UserProfile{}; });
    auto *root = new TessaroLumoraApp(session);
    // The root turns the bead slide on, as the store says; the other pictures keep
    // beads still.
    SorobanWidget::animationEnabled = false;
    return root;
}

void showDamage(QWidget *root)
{
    const QString folder = QStringLiteral("/home/layla/.config/TESSARO/");
    static_cast<TessaroLumoraApp *>(root)->showStorageDamage(
        // The reason as the JSON reader words it.
        {{QStringLiteral("[json.exception.parse_error.101] parse error at line 1, column 21: syntax error while "
                         "parsing value - invalid string: missing closing quote; last read: '\"Layla'"),
          {folder + QStringLiteral("damaged-2025-03-01T14-05-09.json"),
           folder + QStringLiteral("damaged-2025-03-01T14-05-09.sqlite")}}});
}

void showSaveFailure(QWidget *root)
{
    MessageBar::showMessage(root, StorageService::saveFailureMessage(QStringLiteral("the disk is full")),
                            MessageBar::error, TessaroLumoraApp::kSaveFailureDuration);
}

const Registrar registrar{
    Entry{QStringLiteral("storage_damage_dialog"), makeRoot, showDamage},
    Entry{QStringLiteral("storage_save_failed"), makeRoot, showSaveFailure},
};

}  // namespace
}  // namespace tessaro::gallery
