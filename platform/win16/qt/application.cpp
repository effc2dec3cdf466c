// Program start and end, the accessors of the layer's state and small string helpers.

#include <strings.h>

#include <QApplication>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

namespace win16 {

// Starts the Qt toolkit, runs a program's main function on it and clears away the windows that
// program leaves behind. The layer's state and the harness state are single objects, each built on
// the first call of its accessor and shared by all callers. Win16Main calls StartToolkit before
// the program, so that the application object, the built-in classes and the desktop window exist
// when its code begins. The string helpers convert between UTF-8 and Qt text, compare without
// regard to case and fill caller buffers.
WindowSystemState& WindowSystem() {
    static WindowSystemState system;
    return system;
}

TestHarnessState& TestHarness() {
    static TestHarnessState harness;
    return harness;
}

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool SameNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QString ToQString(LPCSTR s) { return s ? QString::fromUtf8(s) : QString(); }
std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// The size includes the terminator: "Desktop" with size 5 gives "Desk". A null buffer or a size of
// zero or less writes nothing.
void CopyOut(const std::string& s, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t n = std::min(s.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, s.data(), n);
    buffer[n] = '\0';
}

namespace {

// Scale factors given in the environment are rounded to whole numbers as well, so that every
// window pixel becomes a square of whole screen pixels.
void RoundScaleFactors() {
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        QString text = QString::fromLocal8Bit(value);
        QString rounded;
        QRegularExpression number(QStringLiteral("[0-9]*\\.?[0-9]+"));
        qsizetype at = 0;
        // Text between the numbers is copied unchanged, so a list keeps its separators: "1.5;1.25"
        // becomes "2;1". A factor such as 0.4 would round to 0 and is raised to 1.
        for (auto m = number.globalMatch(text); m.hasNext();) {
            QRegularExpressionMatch match = m.next();
            rounded += text.mid(at, match.capturedStart() - at);
            rounded += QString::number(std::max(1.0, std::round(match.captured().toDouble())));
            at = match.capturedEnd();
        }
        rounded += text.mid(at);
        setenv(name, rounded.toLocal8Bit().constData(), 1);
    }
}

}  // namespace

void StartToolkit(int argc, char** argv) {
    if (QApplication::instance()) return;
    // The environment and the rounding policy must be settled before the QApplication is built, as
    // Qt takes its scaling from them at that point.
    RoundScaleFactors();
    // Whole-number scale factors keep every pixel of the small windows crisp on high-DPI
    // screens; surfaces are scaled without smoothing.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // QApplication keeps a reference to the count and uses the argument array for as long as it
    // lives, so both are static copies.
    static int storedArgc = argc;
    static std::vector<char*> storedArgv(argv, argv + argc);
    static char name[] = "lumo";
    if (storedArgv.empty()) {
        storedArgv.push_back(name);
        storedArgc = 1;
    }
    storedArgv.push_back(nullptr);
    new QApplication(storedArgc, storedArgv.data());
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterBuiltInClasses();
    InstallInputFilter();
    // The desktop window: a stand-in whose client area is the screen.
    if (!WindowSystem().desktop) {
        auto w = std::make_shared<Window>();
        QRect screen(0, 0, 1024, 768);
        if (QGuiApplication::primaryScreen()) screen = QGuiApplication::primaryScreen()->geometry();
        w->rect = QRect(0, 0, screen.width(), screen.height());
        w->visible = true;
        w->text = "Desktop";
        // The handle exists only once the window is in the table, so it is written back into the
        // window afterwards.
        WindowSystem().desktop = WindowSystem().windows.Add(w);
        w->hwnd = WindowSystem().desktop;
    }
}

}  // namespace win16

using namespace win16;

int Win16Main(int argc, char** argv, int (*winMain)(HINSTANCE, HINSTANCE, LPSTR, int)) {
    StartToolkit(argc, argv);
    // The program name is left out and the arguments are joined with single spaces: "demo one two"
    // passes "one two".
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    int result = winMain(WindowSystem().instance, 0, commandLine.data(), SW_SHOWNORMAL);
    for (HWND hwnd : WindowSystem().windows.Handles())
        if (hwnd != WindowSystem().desktop) DestroyWindow(hwnd);
    // Cleared after the loop above, so that nothing those destructions put there remains.
    WindowSystem().graveyard.clear();
    return result;
}
