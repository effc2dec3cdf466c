/*
 * Tests Keyboard against a pseudo-terminal, a pipe and a fake window. In the terminal tests the
 * master side plays the person typing and the slave side is the terminal the Keyboard reads, so
 * terminal modes are inspected on the slave. The pipe is no terminal, which leaves the window as
 * the sole source of keys in the last test.
 */
#include "platform/dos/keyboard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

// Gives each test a fresh pseudo-terminal and remembers its modes from before any Keyboard touched
// it.
class PtyKeyboardTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(tcgetattr(slave_, &original_), 0);
    }
    void TearDown() override {
        close(master_);
        close(slave_);
    }
    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
        tcdrain(master_);
    }
    tcflag_t LocalModes() const {
        termios now{};
        tcgetattr(slave_, &now);
        return now.c_lflag;
    }

    int master_ = -1;
    int slave_ = -1;
    termios original_{};
};

// Waits until the pty has passed the typed bytes on to the slave side (at most two seconds),
// then asks the keyboard.
bool PressedOnceArrived(Keyboard& keyboard, int slave) {
    // KeyPressed does not wait, so asking straight after typing could miss bytes still on their
    // way. A timeout here needs no check, as the answer is then simply false.
    pollfd p{slave, POLLIN, 0};
    poll(&p, 1, 2000);
    return keyboard.KeyPressed();
}

TEST_F(PtyKeyboardTest, KeyModeIsOnOnlyBetweenBeginAndEnd) {
    // The terminal must start in line mode, or the checks below would pass without Begin doing
    // anything.
    ASSERT_NE(original_.c_lflag & ICANON, 0u);
    Keyboard keyboard(slave_);
    keyboard.Begin();
    EXPECT_EQ(LocalModes() & (ICANON | ECHO), 0u);
    EXPECT_NE(LocalModes() & ISIG, 0u) << "Ctrl-C must still end the program";
    keyboard.End();
    EXPECT_EQ(LocalModes(), original_.c_lflag);
}

TEST_F(PtyKeyboardTest, TestingForAKeyDoesNotReadIt) {
    Keyboard keyboard(slave_);
    keyboard.Begin();
    EXPECT_FALSE(keyboard.KeyPressed());
    // Typed after Begin, because in line mode a byte without a newline would not be reported as
    // readable.
    Type("q");
    ASSERT_TRUE(PressedOnceArrived(keyboard, slave_));
    EXPECT_TRUE(keyboard.KeyPressed()) << "the key is still waiting";
    EXPECT_TRUE(keyboard.ReadKey());
    EXPECT_FALSE(keyboard.KeyPressed());
}

TEST_F(PtyKeyboardTest, ReadingAKeyTakesItsWholeSequence) {
    Keyboard keyboard(slave_);
    keyboard.Begin();
    // Three bytes, ESC, [ and A, must count as one press; any left behind would show up as a
    // second key.
    Type("\x1b[A");  // cursor up
    ASSERT_TRUE(PressedOnceArrived(keyboard, slave_));
    EXPECT_TRUE(keyboard.ReadKey());
    EXPECT_FALSE(keyboard.KeyPressed());
}

TEST(KeyboardTest, InputThatIsNoTerminalNeverPressesAKey) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With bytes ready in the pipe, a false answer comes from it being no terminal, not from it
    // being empty.
    ASSERT_EQ(write(fds[1], "abc", 3), 3);
    Keyboard keyboard(fds[0]);
    keyboard.Begin();
    EXPECT_FALSE(keyboard.KeyPressed());
    EXPECT_FALSE(keyboard.ReadKey()) << "no key can come, so reading returns at once";
    close(fds[1]);
    EXPECT_FALSE(keyboard.KeyPressed()) << "end of input is no key";
    close(fds[0]);
}

class FakeWindow final : public KeyWindow {
  public:
    bool KeyWaiting() override {
        ++polls;
        return keys > 0;
    }
    void TakeKey() override { --keys; }
    void WaitForEvents(int) override {
        // ReadKey alternates KeyWaiting and WaitForEvents, so the key set in the third wait is
        // found by the next KeyWaiting.
        if (++waits == 3) {
            keys = 1;  // the key arrives while the keyboard waits
        }
    }
    int keys = 0;
    int polls = 0;
    int waits = 0;
};

TEST(KeyboardTest, WindowKeysCountAndAreReadFromTheWindow) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Keyboard keyboard(fds[0]);
    FakeWindow window;
    keyboard.AttachWindow(&window);
    EXPECT_FALSE(keyboard.KeyPressed());
    EXPECT_GT(window.polls, 0);

    EXPECT_TRUE(keyboard.ReadKey()) << "waits for the window's key";
    EXPECT_EQ(window.waits, 3);
    EXPECT_EQ(window.keys, 0);

    window.keys = 1;
    EXPECT_TRUE(keyboard.KeyPressed());
    // The key is still waiting in the window, so the false below shows that a detached window is
    // no longer asked.
    keyboard.AttachWindow(nullptr);
    EXPECT_FALSE(keyboard.KeyPressed());
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
