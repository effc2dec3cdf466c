#pragma once

// Key presses for the command-line programs: the terminal on standard input and, while it is
// open, the preview window. Standard input that is not a terminal delivers no keys at all (a
// pipe or a file is no keyboard, and its end is no key press), and neither does the terminal of
// a program running as a background job (the keys belong to the foreground).

// A window that delivers key presses besides the terminal.
class KeyWindow {
  public:
    // Handles the window's pending events; true when a key press is waiting (it stays waiting).
    virtual bool KeyWaiting() = 0;
    // Takes the waiting key press.
    virtual void TakeKey() = 0;
    // Waits up to the given time for window events and handles them.
    virtual void WaitForEvents(int milliseconds) = 0;

  protected:
    ~KeyWindow() = default;
};

class Keyboard {
  public:
    explicit Keyboard(int fd = 0);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Puts the terminal into key mode for the time the program needs keys; End (or the
    // destructor, or any way the program ends) restores it.
    void Begin();
    void End();

    // The window whose key presses count as well; null for none.
    void AttachWindow(KeyWindow* window) { window_ = window; }

    // True when a key press is waiting; the key is not read.
    bool KeyPressed();

    // Waits for a key press and reads it, with the rest of its byte sequence (function and
    // cursor keys send several bytes). Returns false at once when no key can ever come: no
    // terminal (or it hung up) and no window.
    bool ReadKey();

  private:
    bool TerminalKeyWaiting(int timeoutMilliseconds);
    void ReadTerminalKey();

    int fd_;
    bool terminal_;
    KeyWindow* window_ = nullptr;
};
