/*
 * Sends events straight to the preview window and reads back its drawn pixels, by default on the
 * off-screen platform, so no desktop is needed. Each case starts with App, because Qt allows no
 * widget before its application object exists; one object serves all cases. The first two cases
 * drive ScreenWindow itself, the last two go through OpenWindowView.
 */
#include "platform/dos/qt/screen_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <cstdlib>

#include "platform/dos/qt/window_view.h"

namespace {

QApplication& App() {
    // QApplication keeps referring to argc and argv as long as it lives, so they must outlast this
    // call.
    static int argc = 1;
    static char name[] = "lumo_dos_platform_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The platform is read when the application is constructed, so it is set before; a value
        // from the environment wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    return *app;
}

VgaScreen PatternScreen() {
    VgaScreen screen;
    screen.SetVideoMode(VIDEO_MODE_VGA_256);
    screen.SetPaletteEntry(1, 63, 0, 0);
    screen.SetPaletteEntry(2, 0, 0, 63);
    screen.SetColour(1);
    screen.SetPixel(0, 0);
    screen.SetColour(2);
    // Colour 2 stays selected for the bottom-right pixel too; the pixels not set are expected to
    // show black.
    screen.SetPixel(1, 0);
    screen.SetPixel(319, 199);
    return screen;
}

TEST(ScreenWindowTest, ScreenIsDrawnAtAWholeScaleWithSharpPixels) {
    App();
    ScreenWindow window(2);
    window.resize(700, 420);  // room for scale 2, centred: 30 and 10 pixels of border
    window.SetPicture(PatternScreen());
    EXPECT_EQ(window.CurrentScale(), 2);
    EXPECT_EQ(window.PictureOrigin(), QPoint(30, 10));

    const QImage shown = window.grab().toImage();
    const QPoint o = window.PictureOrigin();
    // Screen pixel (0, 0) is red and (1, 0) blue, each as a 2 x 2 square with no blend.
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            EXPECT_EQ(shown.pixel(o.x() + dx, o.y() + dy), qRgb(255, 0, 0));
            EXPECT_EQ(shown.pixel(o.x() + 2 + dx, o.y() + dy), qRgb(0, 0, 255));
        }
    }
    // The picture's last pixel: 2 * 320 - 1 = 639 and 2 * 200 - 1 = 399, part of screen pixel
    // (319, 199).
    EXPECT_EQ(shown.pixel(o.x() + 639, o.y() + 399), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(o.x() + 4, o.y()), qRgb(0, 0, 0));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0)) << "the border is black";
}

TEST(ScreenWindowTest, KeyPressAndClosingCountAsTheKeyButModifiersAloneDoNot) {
    App();
    ScreenWindow window(1);
    EXPECT_FALSE(window.keyWaiting());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // sendEvent calls the handler before it returns, so the result can be checked without an event
    // loop.
    QApplication::sendEvent(&window, &press);
    EXPECT_TRUE(window.keyWaiting());
    window.TakeKey();
    EXPECT_FALSE(window.keyWaiting());

    // Keys that only modify others are no key press on their own; with a modifier held, a
    // key still counts.
    for (Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta,
                             Qt::Key_AltGr, Qt::Key_CapsLock, Qt::Key_NumLock}) {
        QKeyEvent alone(QEvent::KeyPress, modifier, Qt::NoModifier);
        QApplication::sendEvent(&window, &alone);
        EXPECT_FALSE(window.keyWaiting()) << "key " << modifier;
    }
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(&window, &shifted);
    EXPECT_TRUE(window.keyWaiting());
    window.TakeKey();

    // A close event starts out accepted, so the last check holds only if the window refuses it.
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    EXPECT_TRUE(window.keyWaiting());
    EXPECT_FALSE(close.isAccepted()) << "the program closes the window when it is done";
}

TEST(WindowViewTest, OffscreenViewIsAWindowWithKeys) {
    App();
    std::unique_ptr<ScreenView> view = OpenWindowView(WindowSystem::Offscreen);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->keyWindow(), nullptr);
    view->Show(PatternScreen());
    EXPECT_FALSE(view->keyWindow()->KeyWaiting());
}

TEST(WindowViewTest, NoRealWindowWithoutADesktop) {
    // OpenWindowView reuses this application and judges by its platform name, even where DISPLAY
    // is set.
    App();
    // The test application runs off-screen, which is no desktop to show a preview on.
    EXPECT_EQ(OpenWindowView(WindowSystem::Real), nullptr);
}

}  // namespace
