#pragma once

// The toolkit widgets of layer windows: a frame (the top-level window, or a child window with
// its border) and a surface widget that shows the window's client pixels. Their event handlers
// only turn toolkit events into queued messages.

#include <QWidget>

#include "platform/win16/qt/layer.h"

namespace win16 {

class FrameWidget : public QWidget {
  public:
    FrameWidget(HWND hwnd, QWidget* parent);
    void SetMenuBar(QWidget* bar);
    void SetScrollBar(QWidget* bar);
    int MenuHeight() const;
    void PlaceClient(QWidget* client, const QMargins& inset);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    void PlaceScrollBar();

    HWND hwnd_;
    QWidget* menuBar_ = nullptr;
    QWidget* scrollBar_ = nullptr;
    QWidget* client_ = nullptr;
};

class SurfaceWidget : public QWidget {
  public:
    SurfaceWidget(HWND hwnd, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    HWND hwnd_;
};

// Mouse input for a window at a point of the widget that received it: routed to the capture
// window when there is one, confined by ClipCursor, posted as a mouse message.
void PostMouse(HWND hwnd, QWidget* from, UINT message, QPoint local, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers);
// Key input: WM_KEYDOWN / WM_KEYUP with the virtual key, and WM_CHAR for typed text; the
// modifier keys as key messages of their own (PostModifiers).
void PostKey(HWND hwnd, QKeyEvent* event, bool down);
int VirtualKey(int qtKey);
int ToolkitKey(int vk);  // The toolkit's key of a virtual key.
// The widget whose coordinates are the window's client coordinates.
QWidget* InputWidget(HWND hwnd);

}  // namespace win16
