// Shared main of the widget tests: offscreen platform, one QApplication, GoogleTest.

#include <QApplication>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/frame/keyboard_support.h"

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Keep the tests away from the user's real settings.
    qputenv("XDG_CONFIG_HOME", QByteArray("/tmp/tessaro-test-config-") + QByteArray::number(qint64(getpid())));
    QApplication app(argc, argv);
    // As in the program: Enter presses buttons and a ring shows the keyboard focus.
    tessaro::installKeyboardSupport(app);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
