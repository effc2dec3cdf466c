// ChooseColor over the toolkit's own (non-native) colour dialog, which always shows its part
// for mixing custom colours. The caller's sixteen custom colours go in and come back.

#include <QColorDialog>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

using namespace win16;

BOOL ChooseColor(LPCHOOSECOLOR cc) {
    if (!cc) return FALSE;
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, QColor(ToQRgb(cc->lpCustColors[i])));
    COLORREF initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
    QPointer<QColorDialog> dialog = new QColorDialog(QColor(ToQRgb(initial)));
    dialog->setOption(QColorDialog::DontUseNativeDialog, true);
    dialog->setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(dialog, &QDialog::finished, dialog, [&finished] { finished = true; });
    dialog->show();
    if (TestHarness().hooks) TestHarness().hooks->ColorDialogShown(dialog, initial, cc->Flags);
    RunLoopUntil([&finished, dialog] { return finished || !dialog; }, 0);
    if (!dialog) return FALSE;
    bool accepted = dialog->result() == QDialog::Accepted;
    QColor chosen = dialog->selectedColor();
    dialog->hide();
    delete dialog.data();  // No handler of it is running now.
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i)
            cc->lpCustColors[i] = ToColorRef(QColorDialog::customColor(i).rgb());
    if (!accepted || !chosen.isValid()) return FALSE;
    cc->rgbResult = ToColorRef(chosen.rgb());
    return TRUE;
}
