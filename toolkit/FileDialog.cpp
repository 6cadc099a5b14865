#include "toolkit/FileDialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace toolkit {

FileDialog::FileDialog(QWidget* parent, Kind kind, const QString& description, const QString& pattern)
    : QFileDialog(parent) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The program asks no questions of its own: no overwrite warning.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setNameFilter(description + " (" + pattern + ")");
    if (kind == Kind::Open) {
        setAcceptMode(QFileDialog::AcceptOpen);
        setFileMode(QFileDialog::AnyFile);
    } else {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }
    setModal(true);
}

std::optional<QString> FileDialog::Execute() {
    const int result = exec();
    // The name box's completion list is a window of its own: Enter pressed while it shows
    // closes the dialog but leaves the list standing over the main window.
    for (QCompleter* completer : findChildren<QCompleter*>()) {
        if (completer->popup() != nullptr) {
            completer->popup()->hide();
        }
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

} // namespace toolkit
