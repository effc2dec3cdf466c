#pragma once

// The widget of the preview window: the 320 x 200 screen drawn at the largest whole-number
// scale that fits, centred on black, without smoothing.

#include <QEventLoop>
#include <QImage>
#include <QWidget>

#include "platform/dos/vga_screen.h"

class ScreenWindow : public QWidget {
  public:
    // The window's first size: the screen at the given whole-number scale.
    explicit ScreenWindow(int scale);

    // Copies the screen's shown colours into the window's picture and schedules a repaint.
    void SetPicture(const VgaScreen& screen);
    const QImage& picture() const { return picture_; }

    // The scale and top-left corner the picture is drawn at in the current window size.
    int CurrentScale() const;
    QPoint PictureOrigin() const;

    bool keyWaiting() const { return keyWaiting_; }
    void TakeKey() { keyWaiting_ = false; }
    // Handles events for up to the given time; returns early when a key arrives.
    void WaitForEvents(int milliseconds);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void KeyArrived();

    QImage picture_{VgaScreen::WIDTH, VgaScreen::HEIGHT, QImage::Format_RGB32};
    bool keyWaiting_ = false;
    QEventLoop* waiting_ = nullptr;
};
