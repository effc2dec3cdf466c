// The face of dialogs and their controls, and the look of the controls' check marks, chosen
// so that the texts of dialog templates fit the room their dialog units give them.
//
// Templates are laid out in dialog units of a face whose average character is 6 pixels wide
// and whose lines are 13 pixels high (DialogUnitsX, DialogUnitsY). The face is DejaVu Sans
// (the toolkit's default face where that is missing), at the largest pixel size whose
// average width over the 52 letters, the measure of the horizontal base unit, is at most 6
// pixels and whose height is at most 13. The advances are left unhinted, so the widths grow
// evenly with the size, and the glyphs are smoothed in grey only, so a window shows the same
// pixels on every screen and headless.

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QProxyStyle>

#include "platform/win16/qt/layer.h"

namespace win16 {

namespace {

constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;
constexpr int SMALLEST_PIXEL_SIZE = 6;

QFont FaceAt(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::NoSubpixelAntialias);
    return font;
}

bool FitsBaseUnits(const QFont& font) {
    QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return metrics.horizontalAdvance(letters) / letters.size() <= BASE_UNIT_X &&
           metrics.height() <= BASE_UNIT_Y;
}

// Radio buttons and check boxes with a 13-pixel mark and a 4-pixel gap before their text,
// as dialog templates make room for them; the toolkit's style draws everything else.
class ControlStyle : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
            case PM_ExclusiveIndicatorWidth:
            case PM_ExclusiveIndicatorHeight:
            case PM_IndicatorWidth:
            case PM_IndicatorHeight:
                return 13;
            case PM_RadioButtonLabelSpacing:
            case PM_CheckBoxLabelSpacing:
                return 4;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

QFont DialogFont() {
    const QString dejaVu = QStringLiteral("DejaVu Sans");
    const QString family =
        QFontDatabase::hasFamily(dejaVu) ? dejaVu : QApplication::font().family();
    int size = SMALLEST_PIXEL_SIZE;
    while (size < BASE_UNIT_Y && FitsBaseUnits(FaceAt(family, size + 1))) ++size;
    return FaceAt(family, size);
}

QStyle* CheckMarkStyle() {
    // One style object serves every control of the process; the application owns it.
    static QPointer<ControlStyle> style;
    if (!style) {
        style = new ControlStyle;
        style->setParent(QApplication::instance());
    }
    return style;
}

}  // namespace win16
