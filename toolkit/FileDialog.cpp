#include "toolkit/FileDialog.h"

#include "toolkit/Form.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace toolkit {

FileDialog::FileDialog(QWidget* parent, Kind kind, const QString& description, const QString& pattern)
    : parent_(parent), kind_(kind), filter_(description + " (" + pattern + ")") {}

FileDialog::~FileDialog() {
    // A dialog with a parent goes with the parent; one without is this object's own.
    if (dialog_ != nullptr && dialog_->parent() == nullptr) {
        delete dialog_.data();
    }
}

QFileDialog& FileDialog::Dialog() {
    if (dialog_ == nullptr) {
        dialog_ = new QFileDialog(parent_);
        dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
        // The program asks no questions of its own: no overwrite warning.
        dialog_->setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog_->setNameFilter(filter_);
        dialog_->setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The open dialog also takes the name of a file that does not exist; opening it then fails.
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setModal(true);
    }
    return *dialog_;
}

std::optional<QString> FileDialog::Execute() {
    QFileDialog& dialog = Dialog();
    KeepAboveStayOnTopWindows(dialog);
    const ActivationReturn activation;
    const int result = dialog.exec();
    // The name box's completion list is a window of its own: Enter pressed while it shows
    // closes the dialog but leaves the list standing over the main window.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (completer->popup() != nullptr) {
            completer->popup()->hide();
        }
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return Choose(files.first());
}

QString FileDialog::Choose(const QString& path) {
    const QFileInfo file(path);
    QDir::setCurrent(file.absolutePath());
    return file.absoluteFilePath();
}

} // namespace toolkit
