#include "toolkit/FileDialog.h"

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
    if (exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.first();
}

} // namespace toolkit
