// MessageBox: a toolkit message box that blocks input to every other window while the
// layer's loop keeps dispatching their messages (a tracer window keeps tracing).

#include <QMessageBox>
#include <QPushButton>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

using namespace win16;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    std::vector<Choice> choices;
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_ABORTRETRYIGNORE:
            choices = {{QMessageBox::Abort, IDABORT},
                       {QMessageBox::Retry, IDRETRY},
                       {QMessageBox::Ignore, IDIGNORE}};
            break;
        case MB_YESNOCANCEL:
            choices = {{QMessageBox::Yes, IDYES},
                       {QMessageBox::No, IDNO},
                       {QMessageBox::Cancel, IDCANCEL}};
            break;
        case MB_YESNO:
            choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
            break;
        case MB_RETRYCANCEL:
            choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
            break;
        default:
            choices = {{QMessageBox::Ok, IDOK}};
            break;
    }
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONQUESTION:
            icon = QMessageBox::Question;
            break;
        case MB_ICONEXCLAMATION:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONASTERISK:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    // Without an owner the box carries the caption "Error", as on this platform.
    QString title = caption ? ToQString(caption) : QStringLiteral("Error");
    QPointer<QMessageBox> box = new QMessageBox(icon, title, ToQString(text ? text : ""));
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices) buttons |= c.button;
    box->setStandardButtons(buttons);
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
    RunLoopUntil([&finished, box] { return finished || !box; }, 0);
    if (box) {
        QAbstractButton* clicked = box->clickedButton();
        for (const Choice& c : choices)
            if (clicked && box->standardButton(clicked) == c.button) answer = c.answer;
        if (!answer) answer = choices.back().answer == IDCANCEL ? IDCANCEL : choices.front().answer;
        box->hide();
        delete box.data();  // No handler of it is running now.
    }
    if (LiveWindow(focus)) SetFocus(focus);
    (void)owner;
    return answer;
}
