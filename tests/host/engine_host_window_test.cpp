#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include "engine_host_window.h"

namespace {

using tessaro::host::EngineHostWindow;

TEST(EngineHostWindowTest, OpensHiddenThenShowsMaximizedAfterTheFirstFrameAndClosesWithZero)
{
    EngineHostWindow window;
    bool visibleAtFirstFrame = true;
    bool sawFirstFrame = false;
    QObject::connect(&window, &EngineHostWindow::firstFrame, &window, [&] {
        sawFirstFrame = true;
        visibleAtFirstFrame = window.isVisible();
        // The window appears right after the first frame; then the user closes it.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
            window.close();
        });
    });
    ASSERT_TRUE(window.openWindow([] { return new QLabel(QStringLiteral("root")); }));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("TESSARO Lumora"));
    EXPECT_EQ(window.normalGeometry().topLeft(), QPoint(10, 10));
    EXPECT_EQ(window.normalGeometry().size(), QSize(1280, 720));

    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(sawFirstFrame);
    EXPECT_FALSE(visibleAtFirstFrame);
}

TEST(EngineHostWindowTest, NoRootMeansNoWindow)
{
    EngineHostWindow window;
    EXPECT_FALSE(window.openWindow([]() -> QWidget * { return nullptr; }));
    EXPECT_EQ(window.loadApplication(QStringLiteral("relative/libtessaro_app.so"), {}), nullptr);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
