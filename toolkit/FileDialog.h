#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QFileDialog;
class QWidget;

namespace toolkit {

// Qt's own (non-native) file dialog with one file type or more. Execute() is the one way the
// program asks for a file; tests answer the dialog through its real widgets.
// The dialog is built at its first use and then reused: building one costs more than all the
// rest of the program's start-up.
class FileDialog {
public:
    enum class Kind { Open, Save };
    // `typeName` is what the dialog's type column says of files that match `pattern` ("*.zmb"), which no
    // system type names; empty leaves the system's own.
    FileDialog(QWidget* parent, Kind kind, const QString& description, const QString& pattern,
               const QString& typeName = QString());
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;
    ~FileDialog();

    // Another file type after those given, before the dialog is first used.
    void AddFilter(const QString& description, const QString& pattern);
    // Added to a name typed without an extension (a save dialog's "csv"), before the dialog is first used.
    void SetDefaultSuffix(const QString& suffix);
    // The dialog's caption instead of Qt's own ("Открыть", "Сохранить как"), before the dialog is first used.
    void SetTitle(const QString& title);

    // The chosen full path, or nothing when the user cancelled. The chosen file goes through Choose.
    std::optional<QString> Execute();
    // Which file type the user had chosen when the last Execute gave a path: 0 for the first.
    int ChosenFilter() const { return chosenFilter_; }
    // What accepting `path` in a file dialog does besides giving it back: the path is made full and its folder
    // becomes the process's working directory, so files the program names without a folder land beside it.
    static QString Choose(const QString& path);
    // The dialog itself, built if it was not yet.
    QFileDialog& Dialog();

private:
    QWidget* parent_;
    Kind kind_;
    QStringList filters_;
    QString defaultSuffix_;
    QString title_;
    int chosenFilter_ = 0;
    QString suffix_;
    QString typeName_;
    QPointer<QFileDialog> dialog_;
};

} // namespace toolkit
