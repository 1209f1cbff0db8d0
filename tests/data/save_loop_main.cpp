// Keeps saving a learner profile with a long history, one more exam each time, until it
// is killed. Prints what it loaded at its start ("loaded <exams> onboarded|fresh") and
// each save once it has landed ("saved <exams>"). The storage tests kill it at random.
//
//   tessaro_save_loop CONFIG_DIR

#include <cstdio>

#include <QCoreApplication>
#include <QSettings>

#include "data/storage_service.h"
#include "support/profile_with_exams.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromLocal8Bit(argv[1]));
    using tessaro::StorageService;
    if (!StorageService::init()) return 3;
    tessaro::UserProfile profile = StorageService::loadProfile();
    std::printf("loaded %zu %s\n", profile.examHistory.size(), profile.hasCompletedOnboarding ? "onboarded" : "fresh");
    std::fflush(stdout);
    if (profile.examHistory.empty()) profile = tessaro::testing::profileWithExams(1000);
    for (int e = static_cast<int>(profile.examHistory.size());; ++e) {
        profile.examHistory.push_back(tessaro::testing::examNumber(e));
        profile.addPracticeResult(e % 2 == 0, tessaro::RuleType::directAddSub, 1.25);
        StorageService::saveProfile(profile);
        StorageService::waitForPendingWrites();
        std::printf("saved %zu\n", profile.examHistory.size());
        std::fflush(stdout);
    }
}
