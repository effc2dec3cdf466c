// GetOpenFileName and GetSaveFileName over the toolkit's own (non-native) file dialog, so it
// behaves alike on every desktop and headless. The checks asked for by the flags (file must
// exist, path must exist, confirm overwriting) are made here, with message boxes, and the
// dialog opens again after a refused name, as the user expects of such a dialog.

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "platform/win16/qt/layer.h"
#include "platform/win16/qt/test_hooks.h"

using namespace win16;

namespace {

struct Filter {
    QString description;
    QString pattern;
};

std::vector<Filter> Filters(LPCSTR pairs) {
    std::vector<Filter> out;
    while (pairs && *pairs) {
        Filter f;
        f.description = ToQString(pairs);
        pairs += std::strlen(pairs) + 1;
        if (!*pairs) break;
        f.pattern = ToQString(pairs);
        pairs += std::strlen(pairs) + 1;
        out.push_back(f);
    }
    return out;
}

// The filter's text before the parentheses that the toolkit lists with its details hidden.
QString Listed(const Filter& f) { return f.description.trimmed(); }

// The index of the filter the user chose, as the toolkit reports it.
int ChosenFilter(const std::vector<Filter>& filters, const QStringList& names,
                 const QString& selected) {
    for (std::size_t i = 0; i < filters.size(); ++i)
        if (names[int(i)] == selected || Listed(filters[i]) == selected.trimmed()) return int(i);
    return -1;
}

// Shows a name given to the dialog (by the program, or again after the dialog refused it). The
// toolkit shows an absolute name whose folder does not exist without its leading separator,
// so it would come back under the dialog's folder: such a name is shown as it stands, in the
// nearest folder of it that exists.
void ShowName(QFileDialog* dialog, const QString& name) {
    QFileInfo info(name);
    if (!info.isAbsolute() || info.absoluteDir().exists()) {
        dialog->selectFile(name);
        return;
    }
    QString folder = info.absolutePath();
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        if (up == folder) break;
        folder = up;
    }
    dialog->setDirectory(folder);
    if (auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        field->setText(name);
    else
        dialog->selectFile(QDir(folder).relativeFilePath(name));
}

bool Ask(LPOPENFILENAME ofn, bool save) {
    std::vector<Filter> filters = Filters(ofn->lpstrFilter);
    QStringList names;
    for (const Filter& f : filters)
        names << ToolkitFilter(ToUtf8(f.description), ToUtf8(f.pattern));
    QString preset = ofn->lpstrFile ? ToQString(ofn->lpstrFile) : QString();
    for (;;) {
        QPointer<QFileDialog> dialog = new QFileDialog;
        dialog->setOption(QFileDialog::DontUseNativeDialog, true);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog->setOption(QFileDialog::HideNameFilterDetails, true);
        dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::AnyFile);
        QString title = ofn->lpstrTitle ? ToQString(ofn->lpstrTitle) : (save ? "Save As" : "Open");
        dialog->setWindowTitle(title);
        if (ofn->lpstrInitialDir) dialog->setDirectory(ToQString(ofn->lpstrInitialDir));
        if (!names.isEmpty()) {
            dialog->setNameFilters(names);
            std::size_t index = ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0;
            if (index < filters.size()) dialog->selectNameFilter(names[int(index)]);
        }
        if (!preset.isEmpty()) ShowName(dialog, preset);
        dialog->setWindowModality(Qt::ApplicationModal);
        bool finished = false;
        // The name field's completion list is a popup of its own, which the dialog closing
        // leaves open when the name was typed and confirmed quickly: it would take the user's
        // next click (a click outside a popup only closes it). It closes with the dialog.
        QObject::connect(dialog, &QDialog::finished, dialog, [&finished, dialog] {
            finished = true;
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->completer() && field->completer()->popup())
                    field->completer()->popup()->hide();
        });
        dialog->show();
        if (TestHarness().hooks)
            TestHarness().hooks->FileDialogShown(dialog, save, ToUtf8(title), *ofn);
        RunLoopUntil([&finished, dialog] { return finished || !dialog; }, 0);
        if (!dialog) return false;
        bool accepted = dialog->result() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
        QString path = accepted ? dialog->selectedFiles().first() : QString();
        int chosenFilter = ChosenFilter(filters, names, dialog->selectedNameFilter());
        dialog->hide();
        delete dialog.data();  // No handler of it is running now.
        if (!accepted) return false;
        QFileInfo info(path);
        std::string name = ToUtf8(info.fileName());
        if ((ofn->Flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
            std::string text =
                name + "\nPath does not exist.\nPlease verify the correct path was given.";
            MessageBox(0, text.c_str(), ToUtf8(title).c_str(), MB_OK | MB_ICONEXCLAMATION);
            preset = path;
            continue;
        }
        if ((ofn->Flags & OFN_FILEMUSTEXIST) && !info.exists()) {
            std::string text =
                name + "\nFile not found.\nPlease verify the correct file name was given.";
            MessageBox(0, text.c_str(), ToUtf8(title).c_str(), MB_OK | MB_ICONEXCLAMATION);
            preset = path;
            continue;
        }
        if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && info.exists()) {
            std::string text = name + " already exists.\nDo you want to replace it?";
            if (MessageBox(0, text.c_str(), ToUtf8(title).c_str(), MB_YESNO | MB_ICONEXCLAMATION) !=
                IDYES) {
                preset = path;
                continue;
            }
        }
        std::string full = ToUtf8(path);
        if (!ofn->lpstrFile || full.size() + 1 > ofn->nMaxFile) return false;
        CopyOut(full, ofn->lpstrFile, static_cast<int>(ofn->nMaxFile));
        if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
            CopyOut(name, ofn->lpstrFileTitle, static_cast<int>(ofn->nMaxFileTitle));
        std::size_t slash = full.find_last_of('/');
        ofn->nFileOffset = static_cast<UINT>(slash == std::string::npos ? 0 : slash + 1);
        std::size_t dot = full.find_last_of('.');
        ofn->nFileExtension = static_cast<UINT>(
            dot == std::string::npos || dot < ofn->nFileOffset ? full.size() : dot + 1);
        if (chosenFilter >= 0) ofn->nFilterIndex = static_cast<DWORD>(chosenFilter + 1);
        return true;
    }
}

}  // namespace

namespace win16 {

// The toolkit reads a filter's patterns from the parentheses at the end of its text; with the
// details hidden it lists the text before them, so the dialog shows the program's description
// as it stands. "*.*" matches every name, with or without an extension.
QString ToolkitFilter(const std::string& description, const std::string& pattern) {
    QStringList patterns;
    for (const QString& p : ToQString(pattern).split(';', Qt::SkipEmptyParts)) {
        QString one = p.trimmed();
        patterns << (one == QStringLiteral("*.*") ? QStringLiteral("*") : one);
    }
    return ToQString(description) + " (" + patterns.join(' ') + ")";
}

}  // namespace win16

BOOL GetOpenFileName(LPOPENFILENAME ofn) { return ofn && Ask(ofn, false); }
BOOL GetSaveFileName(LPOPENFILENAME ofn) { return ofn && Ask(ofn, true); }
