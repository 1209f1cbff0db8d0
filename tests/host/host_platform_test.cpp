/*
 * Checks that reloadSystemFonts() reports whether the given font file served, and that Qt
 * announces a changed font database exactly when it did.
 */
#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/host_platform.h"

namespace {

TEST(HostPlatformTest, ReloadingTheFontsMakesQtForgetItsFontListOnlyWhenTheFileServes)
{
    const struct {
        const char *name;
        QString file;
        bool reloaded;
    } cases[] = {
        {"the program's own font", QStringLiteral(TESSARO_FONT_PATH), true},
        {"no such file", QStringLiteral("/nonexistent/font.ttf"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reloaded) {
            ASSERT_TRUE(QFile::exists(c.file));
        }
        int changes = 0;
        const auto connection =
            QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [&changes] { ++changes; });
        EXPECT_EQ(tessaro::host::reloadSystemFonts(c.file), c.reloaded);
        // Cut before the counter goes out of scope, because the lambda holds a reference to it.
        QObject::disconnect(connection);
        // More than one announcement per reload is accepted.
        EXPECT_EQ(changes > 0, c.reloaded);
    }
}

}  // namespace
