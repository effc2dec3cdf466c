// The faces of dialogs and their controls, and the look of the controls' check marks and text
// cursor, chosen so that the texts of dialog templates fit the room their dialog units give
// them.
//
// Templates are laid out in dialog units of a face whose average character is 6 pixels wide
// and whose lines are 13 pixels high (DialogUnitsX, DialogUnitsY). The pixel size is the
// largest at which DejaVu Sans (the toolkit's default face where that is missing) has an
// average width over the 52 letters, the measure of the horizontal base unit, of at most 6
// pixels and a height of at most 13. Texts are drawn at that size in the face's condensed cut,
// so that a text filling its control in the regular cut still leaves a gap before what stands
// beside it (a field, a group's frame). The advances are left unhinted, so the widths grow
// evenly with the size, and the glyphs are smoothed in grey only, so a window shows the same
// pixels on every screen and headless.
//
// Edit fields show numbers ("%5.4lf" of a value in the hundreds is nine characters, as
// "-200.0000"); their face is a narrow one (Nimbus Sans Narrow, else the condensed cut), one
// pixel larger than the dialog's, which looks as high, and smaller in a field too narrow for
// nine such characters at that size.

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

QString FirstFamily(std::initializer_list<const char*> families) {
    for (const char* f : families)
        if (QFontDatabase::hasFamily(QString::fromLatin1(f))) return QString::fromLatin1(f);
    return QApplication::font().family();
}

// Radio buttons and check boxes with a 13-pixel mark and a 4-pixel gap before their text, as
// dialog templates make room for them; edit fields with no text cursor of the toolkit's (they
// draw their own, edit_control.cpp). The toolkit's style draws everything else.
class ControlStyleProxy : public QProxyStyle {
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
            case PM_TextCursorWidth:
                return 0;
            default:
                return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

}  // namespace

int DialogPixelSize() {
    // The faces do not change while the program runs: their sizes and families are looked up
    // once, not for every dialog and edit field (asking the font database for a family takes
    // longer than making the field).
    static const int size = [] {
        const QString regular = FirstFamily({"DejaVu Sans"});
        int fitting = SMALLEST_PIXEL_SIZE;
        while (fitting < BASE_UNIT_Y && FitsBaseUnits(FaceAt(regular, fitting + 1))) ++fitting;
        return fitting;
    }();
    return size;
}

QFont DialogFont() {
    static const QString family = FirstFamily({"DejaVu Sans Condensed", "DejaVu Sans"});
    return FaceAt(family, DialogPixelSize());
}

QFont NumberFieldFont(int textRoom) {
    static const QString family = FirstFamily({"Nimbus Sans Narrow", "DejaVu Sans Condensed"});
    int size = DialogPixelSize() + 1;
    while (size > SMALLEST_PIXEL_SIZE &&
           QFontMetricsF(FaceAt(family, size)).horizontalAdvance(QStringLiteral("-000.0000")) >
               textRoom)
        --size;
    return FaceAt(family, size);
}

QStyle* ControlStyle() {
    // One style object serves every control of the process; the application owns it.
    static QPointer<ControlStyleProxy> style;
    if (!style) {
        style = new ControlStyleProxy;
        style->setParent(QApplication::instance());
    }
    return style;
}

}  // namespace win16
