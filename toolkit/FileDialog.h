#pragma once

#include <QFileDialog>

#include <optional>

namespace toolkit {

// Qt's own (non-native) file dialog with one file type. Execute() is the one way the
// program asks for a file; tests answer the dialog through its real widgets.
class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    enum class Kind { Open, Save };
    FileDialog(QWidget* parent, Kind kind, const QString& description, const QString& pattern);

    // The chosen full path, or nothing when the user cancelled.
    std::optional<QString> Execute();
};

} // namespace toolkit
