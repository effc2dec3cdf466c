// The test harness: scripted steps, scripted answers to message boxes, file and colour
// dialogs and popup menus, the idle pump, and the reset between tests.

#include "platform/win16/harness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <cstdlib>
#include <deque>

#include "platform/win16/qt/frame_pacing.h"
#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/message_box.h"
#include "platform/win16/qt/test_hooks.h"

using namespace win16;

namespace harness {

namespace {

// Lets a test script in advance what a user would do, and feeds that script to the message loops
// from inside. Steps and answers wait in the queues of the one Hooks object that State() returns.
// When a dialog or menu opens, its hook records it in shown, takes the front answer of its own
// queue and parks it in pendingAnswer, which RunStep gives later. Start installs the hooks and
// must come first; Reset reports what a test left unused and clears the state for the next one. A
// FakeClock can replace the display's time.
struct FileAnswer {
    // Tested before asShown, so a cancelled answer ignores the other two fields.
    bool cancel = false;
    bool asShown = false;  // Confirms the name the dialog shows.
    std::string path;
};
// The colour counts only when cancel is false.
struct ColorAnswer {
    bool cancel = false;
    COLORREF colour = 0;
};

struct Hooks : TestHooks {
    std::deque<std::function<void()>> steps;
    // Answers are used first in, first out within a kind of dialog; the order between kinds is not
    // checked.
    std::deque<int> messageAnswers;
    std::deque<FileAnswer> fileAnswers;
    std::deque<ColorAnswer> colorAnswers;
    // An id of 0 closes the menu without choosing an item.
    std::deque<UINT> popupAnswers;
    std::vector<ShownDialog> shown;
    int quitCode = 0;
    // The answer to the dialog that is open: given when its loop first finds nothing else to
    // do, so that what was queued before it opened is dispatched first.
    std::function<void()> pendingAnswer;

    // Returns whether it ran anything. The answer to an open dialog goes before the next step.
    bool RunStep() override {
        if (pendingAnswer) {
            // Emptied before the call, because the answer may open another dialog whose hook sets
            // pendingAnswer again; clearing it afterwards would lose that new answer.
            std::function<void()> answer = std::move(pendingAnswer);
            pendingAnswer = nullptr;
            answer();
            return true;
        }
        if (steps.empty()) return false;
        // Taken off the queue before it runs: a step that starts a nested loop must find the next
        // step there, not itself again.
        std::function<void()> step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }

    bool Stuck(const char* where) override {
        ADD_FAILURE() << "The message loop of " << where
                      << " would wait forever: no message, no invalid window, no scripted step.";
        // Makes PumpUntilIdle give up with false; the flag stays set until Reset.
        TestHarness().aborting = true;
        return true;
    }

    void ProcedureInsideToolkit(HWND hwnd, UINT message) override {
        ADD_FAILURE() << "The procedure of window " << hwnd << " ran for message " << message
                      << " inside the toolkit's event handling.";
    }

    void MessageBoxShown(QMessageBox* box, const std::string& text, const std::string& caption,
                         UINT style) override {
        // The expected flag is read before the answer is popped below; after the pop, the last
        // scripted answer would leave an empty queue and look unexpected.
        ShownDialog d{DialogKind::MessageBox,  text, caption, style, 0, {},
                      !messageAnswers.empty(), {},   {}};
        shown.push_back(d);
        QMessageBox::StandardButton wanted = QMessageBox::NoButton;
        if (!messageAnswers.empty()) {
            int answer = messageAnswers.front();
            messageAnswers.pop_front();
            wanted = ButtonForAnswer(answer);
            if (!box->button(wanted))
                ADD_FAILURE() << "The message box \"" << caption << "\": \"" << text
                              << "\" has no button for the scripted answer " << answer << ".";
        } else {
            ADD_FAILURE() << "Unexpected message box \"" << caption << "\": \"" << text << "\".";
        }
        // Becomes null if the box is destroyed before the answer runs.
        QPointer<QMessageBox> open = box;
        bool expected = shown.back().expected && box->button(wanted);
        auto answer = [open, wanted] {
            if (!open) return;
            // Without the wanted button the box is closed by its escape button, or else by its
            // last one, so the test goes on after the failure.
            QAbstractButton* button = open->button(wanted);
            if (!button)
                button = open->escapeButton() ? open->escapeButton() : open->buttons().last();
            button->click();
        };
        // Only an answer with a matching button waits for the loop; a box that has already failed
        // the test is closed here at once.
        if (expected)
            pendingAnswer = answer;
        else
            answer();
    }

    void FileDialogShown(QFileDialog* dialog, bool save, const std::string& title,
                         const OPENFILENAME& ofn) override {
        ShownDialog d{save ? DialogKind::SaveFile : DialogKind::OpenFile,
                      ofn.lpstrFile ? ofn.lpstrFile : "",
                      title,
                      ofn.Flags,
                      0,
                      {},
                      !fileAnswers.empty(),
                      {},
                      {}};
        // The filter is a run of text and pattern pairs, each string ended by a NUL, with an empty
        // string after the last pair. For "Text\0*.txt\0\0", p moves 5 characters past "Text",
        // then 6 past "*.txt", and finds the empty string that ends the loop.
        for (LPCSTR p = ofn.lpstrFilter; p && *p;) {
            std::string text = p;
            p += text.size() + 1;
            std::string pattern = *p ? p : "";
            p += pattern.size() + 1;
            d.filters.emplace_back(text, pattern);
            // A text without a pattern ends the list: p has just stepped over the closing NUL and
            // must not be read again.
            if (pattern.empty()) break;
        }
        // These are the object names in the toolkit's own file dialog; if the widgets are not
        // found, offered and nameShown stay empty.
        if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                d.offered.push_back(ToUtf8(types->itemText(i)));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (field) d.nameShown = ToUtf8(field->text());
        shown.push_back(d);
        // With no answer to park, nothing would close the dialog later, so it is rejected at once.
        // It is already in shown, where the test can look at it.
        if (fileAnswers.empty()) {
            ADD_FAILURE() << "Unexpected file dialog \"" << title << "\".";
            dialog->reject();
            return;
        }
        FileAnswer answer = fileAnswers.front();
        fileAnswers.pop_front();
        QPointer<QFileDialog> open = dialog;
        QPointer<QLineEdit> name = field;
        // An index, not a reference: a later dialog may make shown reallocate, and
        // ClearShownDialogs may empty it, hence the bounds check in the answer.
        const std::size_t index = shown.size() - 1;
        pendingAnswer = [this, open, name, index, answer] {
            if (!open) return;
            // What the name field shows when the user answers.
            if (name && index < shown.size()) shown[index].nameShown = ToUtf8(name->text());
            if (answer.cancel) {
                open->reject();
                return;
            }
            // Types the path into the name field (unless the shown name is confirmed) and
            // confirms, as the dialog's button does.
            if (!answer.asShown) {
                QString path = QString::fromUtf8(answer.path.c_str());
                if (name)
                    name->setText(path);
                else
                    open->selectFile(path);
            }
            const std::string given = answer.asShown && name ? ToUtf8(name->text()) : answer.path;
            // QFileDialog keeps its accept() protected; through the base class it can be called,
            // and the virtual call still runs the file dialog's own version. It may also destroy
            // the dialog, so open is tested again below.
            static_cast<QDialog*>(open.data())->accept();
            // The dialog refuses a name that leads to a folder (it opens the folder instead)
            // and waits for another: the test fails here rather than wait forever.
            if (open && open->isVisible()) {
                ADD_FAILURE() << "The file dialog \"" << ToUtf8(open->windowTitle())
                              << "\" stayed open after its scripted answer \"" << given
                              << "\", a folder.";
                open->reject();
            }
        };
    }

    void ColorDialogShown(QColorDialog* dialog, COLORREF initial, DWORD flags) override {
        shown.push_back(ShownDialog{DialogKind::Color,
                                    "",
                                    ToUtf8(dialog->windowTitle()),
                                    flags,
                                    initial,
                                    {},
                                    !colorAnswers.empty(),
                                    {},
                                    {}});
        if (colorAnswers.empty()) {
            ADD_FAILURE() << "Unexpected colour dialog.";
            dialog->reject();
            return;
        }
        ColorAnswer answer = colorAnswers.front();
        colorAnswers.pop_front();
        QPointer<QColorDialog> open = dialog;
        pendingAnswer = [open, answer] {
            if (!open) return;
            if (answer.cancel) {
                open->reject();
                return;
            }
            // Set before accept(), which takes the current colour as the chosen one.
            open->setCurrentColor(QColor(ToQRgb(answer.colour)));
            open->accept();
        };
    }

    void PopupMenuShown(QMenu* menu, HMENU handle) override {
        shown.push_back(ShownDialog{DialogKind::PopupMenu,
                                    "",
                                    ToUtf8(menu->title()),
                                    0,
                                    0,
                                    {},
                                    !popupAnswers.empty(),
                                    {},
                                    {}});
        if (popupAnswers.empty()) {
            ADD_FAILURE() << "Unexpected popup menu \"" << ToUtf8(menu->title()) << "\".";
            menu->hide();
            return;
        }
        UINT id = popupAnswers.front();
        popupAnswers.pop_front();
        QPointer<QMenu> open = menu;
        pendingAnswer = [open, handle, id] {
            if (!open) return;
            // The menu is closed before the command runs, and also when the id turns out to be
            // missing or disabled.
            open->hide();
            if (id == 0) return;
            // Looked up when the answer is given, so the item's state at that moment decides.
            // Triggering a disabled action would do nothing, without a word, so it is reported.
            QAction* action = MenuAction(handle, id);
            if (!action || !action->isEnabled()) {
                ADD_FAILURE() << "The popup menu has no enabled item " << id << ".";
                return;
            }
            action->trigger();
        };
    }
};

// Built on first use and kept until the program ends, so the pointer that Start hands out stays
// valid between tests.
Hooks& State() {
    static Hooks hooks;
    return hooks;
}

// A display whose time moves only when the test moves it or a paint waits for its frame.
class FakeClock : public FrameClock {
  public:
    explicit FakeClock(double rate) : rate_(rate) {}
    qint64 Now() override { return now_; }
    double RefreshRate(HWND) override { return rate_; }
    void WaitUntil(qint64 time) override {
        ProcessToolkit(true);  // What the toolkit has pending arrives while the paint waits.
        // Time never runs backwards here: at 100, waiting until 80 leaves 100, and waiting until
        // 150 gives 150.
        now_ = std::max(now_, time);
    }
    void Advance(qint64 nanoseconds) { now_ += nanoseconds; }

  private:
    double rate_;
    qint64 now_ = 0;
};

FakeClock* fakeClock = nullptr;  // The one installed by FakeDisplay, owned by the layer.

}  // namespace

HINSTANCE Start() {
    // A process can have only one QApplication, so later calls just install the hooks again.
    if (!QApplication::instance()) {
        // The final 0 keeps a platform already set in the environment, so the tests can also run
        // on a visible display.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static, because the toolkit needs the argument strings for as long as the application
        // object lives.
        static char name[] = "lumo_test";
        static char* argv[] = {name, nullptr};
        StartToolkit(1, argv);
        // A steady caret: what a focused field shows does not depend on the moment it is read.
        QApplication::setCursorFlashTime(0);
    }
    TestHarness().hooks = &State();
    return WindowSystem().instance;
}

// Leftovers are reported before they are cleared; each kind adds a test failure of its own.
void Reset() {
    Hooks& h = State();
    if (!h.steps.empty()) ADD_FAILURE() << h.steps.size() << " scripted step(s) never ran.";
    if (!h.messageAnswers.empty())
        ADD_FAILURE() << h.messageAnswers.size() << " message box answer(s) never used.";
    if (!h.fileAnswers.empty())
        ADD_FAILURE() << h.fileAnswers.size() << " file dialog answer(s) never used.";
    if (!h.colorAnswers.empty())
        ADD_FAILURE() << h.colorAnswers.size() << " colour dialog answer(s) never used.";
    if (!h.popupAnswers.empty())
        ADD_FAILURE() << h.popupAnswers.size() << " popup menu answer(s) never used.";
    // Cleared before the windows go, so that nothing run by their destruction meets an old step or
    // answer.
    h.steps.clear();
    h.messageAnswers.clear();
    h.fileAnswers.clear();
    h.colorAnswers.clear();
    h.popupAnswers.clear();
    h.pendingAnswer = nullptr;
    h.shown.clear();
    // Works on a copy of the handles, as destroying windows changes the list being walked.
    for (HWND hwnd : std::vector<HWND>(WindowSystem().zOrder.begin(), WindowSystem().zOrder.end()))
        DestroyWindow(hwnd);
    // Follows the destruction, to drop whatever messages that posted as well.
    WindowSystem().queue.clear();
    // Belongs with the emptied queue: if a modifier still counted as posted, its next press would
    // queue no key message.
    ResetKeyboard();
    WindowSystem().invalidWindows.clear();
    WindowSystem().quitPosted = false;
    TestHarness().aborting = false;
    TestHarness().stepPasses.clear();
    WindowSystem().capture = 0;
    WindowSystem().clipCursor = false;
    TestHarness().ctl3dCalls.clear();
    WindowSystem().graveyard.clear();
    // For both limits, -1 means none.
    GlobalAllocSuccessesLeft() = -1;
    GlobalMemoryCap() = -1;
    // The layer owns the fake clock and gives it up here, so the pointer to it must be cleared
    // too.
    SetFrameClock(nullptr);
    fakeClock = nullptr;
    // Removes the classes without a control kind and keeps the others; erase() returns the next
    // entry, so the walk goes on from there.
    for (auto it = WindowSystem().classes.begin(); it != WindowSystem().classes.end();)
        it = it->second->kind == ControlKind::None ? WindowSystem().classes.erase(it)
                                                   : std::next(it);
    // Events still pending in the toolkit are handled now rather than in the next test.
    QApplication::processEvents();
}

// Returns true once nothing is left to do, false on WM_QUIT or when the test is aborting. WM_QUIT
// is not dispatched; its wParam is kept for QuitCode().
bool PumpUntilIdle() {
    int emptyRounds = 0;
    while (!TestHarness().aborting) {
        MSG msg;
        if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            emptyRounds = 0;
            if (msg.message == WM_QUIT) {
                State().quitCode = static_cast<int>(msg.wParam);
                return false;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            continue;
        }
        // No step is run here: the loop relies on PeekMessage to reach RunStep, and goes round
        // until the queue is empty.
        if (!State().steps.empty()) {
            emptyRounds = 0;
            continue;
        }
        // Idle means two empty rounds in a row; a message or a waiting step in between starts the
        // count again.
        if (++emptyRounds >= 2) return true;
    }
    return false;
}

int QuitCode() { return State().quitCode; }

void QueueStep(std::function<void()> step) { State().steps.push_back(std::move(step)); }
int StepsLeft() { return static_cast<int>(State().steps.size()); }

HWND FindTopWindow(LPCSTR className, LPCSTR title) { return FindWindow(className, title); }

void AnswerPopupMenu(UINT id) { State().popupAnswers.push_back(id); }
void AnswerMessageBox(int answer) { State().messageAnswers.push_back(answer); }
void AnswerFileDialog(const std::string& path) {
    State().fileAnswers.push_back({false, false, path});
}
void ConfirmFileDialog() { State().fileAnswers.push_back({false, true, ""}); }
void CancelFileDialog() { State().fileAnswers.push_back({true, false, ""}); }
void AnswerColorDialog(COLORREF colour) { State().colorAnswers.push_back({false, colour}); }
void CancelColorDialog() { State().colorAnswers.push_back({true, 0}); }

// A reference to the live list: copy an entry to keep it beyond the next dialog, ClearShownDialogs
// or Reset.
const std::vector<ShownDialog>& ShownDialogs() { return State().shown; }
void ClearShownDialogs() { State().shown.clear(); }

void LimitGlobalAllocs(int successes) { GlobalAllocSuccessesLeft() = successes; }
// The limit counts from what is in use now: with 1000 bytes in use, 500 sets the cap to 1500. A
// negative value lifts it.
void LimitGlobalMemory(long long bytes) {
    GlobalMemoryCap() = bytes < 0 ? -1 : win16::GlobalMemoryInUse() + bytes;
}
// The qualifier is needed; without it the function would call itself.
long long GlobalMemoryInUse() { return win16::GlobalMemoryInUse(); }
std::vector<std::string> Ctl3dCalls() { return TestHarness().ctl3dCalls; }

void FakeDisplay(double refreshHz) {
    auto clock = std::make_unique<FakeClock>(refreshHz);
    // Taken before the move below, which leaves clock null.
    fakeClock = clock.get();
    SetFrameClock(std::move(clock));
}

void AdvanceFakeClock(long long nanoseconds) {
    if (fakeClock)
        fakeClock->Advance(nanoseconds);
    else
        ADD_FAILURE() << "AdvanceFakeClock without FakeDisplay.";
}

// Gives 0 without a fake display, where AdvanceFakeClock reports a failure.
long long FakeClockNow() { return fakeClock ? fakeClock->Now() : 0; }

}  // namespace harness
