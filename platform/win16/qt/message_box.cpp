// MessageBox: a toolkit message box that blocks input to every other window while the
// layer's loop keeps dispatching their messages (a tracer window keeps tracing).

#include "platform/win16/qt/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

namespace win16 {

namespace {

// Turns a MessageBox style into toolkit buttons, an icon and a default button, shows the box, and
// runs the layer's own loop until it finishes or goes away. The same table maps answers to buttons
// when the box is built and the clicked button back to an answer afterwards.
struct Choice {
    int answer;
    QMessageBox::StandardButton button;
};

constexpr Choice CHOICES[] = {
    {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
    {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
    {IDNO, QMessageBox::No},
};

// The answers a box of the style offers, in the order of its buttons.
std::vector<int> Answers(UINT style) {
    // Unlisted types fall back to a lone OK, so the list is never empty and its first and last
    // entries can be read freely.
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

struct Icon {
    UINT style;
    QMessageBox::Icon icon;
};

constexpr Icon ICONS[] = {
    {MB_ICONHAND, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONEXCLAMATION, QMessageBox::Warning},
    {MB_ICONASTERISK, QMessageBox::Information},
};

QMessageBox::Icon IconOfStyle(UINT style) {
    for (const Icon& i : ICONS)
        if (i.style == (style & MB_ICONMASK)) return i.icon;
    return QMessageBox::NoIcon;
}

}  // namespace

QMessageBox::StandardButton ButtonForAnswer(int answer) {
    for (const Choice& c : CHOICES)
        if (c.answer == answer) return c.button;
    return QMessageBox::NoButton;
}

}  // namespace win16

using namespace win16;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    std::vector<Choice> choices;
    for (int answer : Answers(style)) choices.push_back({answer, ButtonForAnswer(answer)});
    const QMessageBox::Icon icon = IconOfStyle(style);
    // Without an owner the box carries the caption "Error", as on this platform.
    QString title = caption ? ToQString(caption) : QStringLiteral("Error");
    // The box has no parent, so this function deletes it; the QPointer turns null if something
    // else does so during the loop.
    QPointer<QMessageBox> box = new QMessageBox(icon, title, ToQString(text ? text : ""));
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box->setStandardButtons(buttons);
    // The index counts from zero in answer order: MB_YESNOCANCEL with MB_DEFBUTTON2 gives 1, IDNO.
    // MB_OKCANCEL with MB_DEFBUTTON3 gives 2, past its two choices, so no default is set here.
    std::size_t defaultIndex = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    if (defaultIndex < choices.size()) box->setDefaultButton(choices[defaultIndex].button);
    box->setWindowModality(Qt::ApplicationModal);
    HWND focus = GetFocus();
    int answer = 0;
    bool finished = false;
    QObject::connect(box, &QMessageBox::finished, box, [&finished] { finished = true; });
    box->show();
    if (TestHarness().hooks)
        TestHarness().hooks->MessageBoxShown(box, text ? text : "", ToUtf8(title), style);
    // The loop also ends early on WM_QUIT, which it posts again for the outer loop, or when a
    // harness aborts; the box may then still be open with nothing clicked.
    RunLoopUntil([&finished, box] { return finished || !box; }, 0);
    if (box) {
        QAbstractButton* clicked = box->clickedButton();
        for (const Choice& c : choices)
            if (clicked && box->standardButton(clicked) == c.button) answer = c.answer;
        // Without a matching click, a trailing IDCANCEL wins, otherwise the first answer: MB_YESNO
        // gives IDYES. A box already destroyed skips this and returns 0.
        if (!answer) answer = choices.back().answer == IDCANCEL ? IDCANCEL : choices.front().answer;
        box->hide();
        delete box.data();  // No handler of it is running now.
    }
    // Handlers run by the loop may have destroyed the window that had the focus.
    if (LiveWindow(focus)) SetFocus(focus);
    (void)owner;
    return answer;
}
