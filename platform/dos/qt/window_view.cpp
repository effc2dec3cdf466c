#include "platform/dos/qt/window_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "platform/dos/qt/screen_window.h"

namespace {

// Window events are handled at most this often while a program polls for keys pixel by pixel.
constexpr std::chrono::milliseconds PUMP_INTERVAL{10};

// The application object lives from the first window to the end of the program: the window
// system connection it holds is process-wide, and opening it anew for every preview would
// cost more than keeping it.
QApplication* Application(WindowSystem system) {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return existing;
    }
    if (QCoreApplication::instance() != nullptr) {
        return nullptr;  // a non-widget application object of someone else's
    }
    if (system == WindowSystem::Real) {
        const bool display =
            std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
        if (!display) {
            return nullptr;
        }
        // The off-screen platform comes last, so a desktop that cannot be reached gives an
        // application without windows on screen instead of ending the program.
        QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
        if (platforms.isEmpty()) {
            platforms = std::getenv("WAYLAND_DISPLAY") != nullptr ? "wayland;xcb" : "xcb";
        }
        qputenv("QT_QPA_PLATFORM", platforms + ";offscreen");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "lumo";
    static char* argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}

bool OnScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The largest whole-number scale at which the screen takes at most three quarters of the
// desktop, at least 1.
int ChooseScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return 2;
    }
    const QRect area = screen->availableGeometry();
    const int scale = std::min(area.width() * 3 / 4 / VgaScreen::WIDTH,
                               area.height() * 3 / 4 / VgaScreen::HEIGHT);
    return std::max(scale, 1);
}

class WindowView final : public ScreenView, public KeyWindow {
  public:
    WindowView() : window_(ChooseScale()) {
        window_.show();
        window_.raise();
        window_.activateWindow();
        QCoreApplication::processEvents();
    }
    ~WindowView() override {
        window_.hide();
        QCoreApplication::processEvents();
    }

    void Show(const VgaScreen& screen) override {
        window_.SetPicture(screen);
        Pump();
    }
    KeyWindow* keyWindow() override { return this; }

    bool KeyWaiting() override {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastPump_ >= PUMP_INTERVAL) {
            Pump();
        }
        return window_.keyWaiting();
    }
    void TakeKey() override { window_.TakeKey(); }
    void WaitForEvents(int milliseconds) override { window_.WaitForEvents(milliseconds); }

  private:
    void Pump() {
        QCoreApplication::processEvents();
        lastPump_ = std::chrono::steady_clock::now();
    }

    ScreenWindow window_;
    std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace

std::unique_ptr<ScreenView> OpenWindowView(WindowSystem system) {
    if (Application(system) == nullptr) {
        return nullptr;
    }
    if (system == WindowSystem::Real && !OnScreen()) {
        return nullptr;
    }
    return std::make_unique<WindowView>();
}
