#pragma once

#include <QString>

#include <functional>

class DiskCalls;
class GoodsTable;
class MainView;

namespace toolkit {
class FileDialog;
}

// The open, save and save-as commands, and the path the save command writes to.
class FileCommands {
public:
    struct Windows {
        toolkit::FileDialog& open;
        toolkit::FileDialog& saveAs;
        // Told the path each time the list is saved or opened under it (the main window's title).
        std::function<void(const QString& path)> titleChanged;
        // Fills the edit-position window anew from the current position.
        std::function<void()> refillEditWindow;
    };

    FileCommands(GoodsTable& table, MainView& view, Windows windows);

    void BOpenClick();
    // The open command from the moment the user has chosen `path`.
    void OpenChosenFile(const QString& path);
    void BSaveClick();
    void SaveAsClick();

    // The path the save command writes to; it stands at the end of the title.
    QString currentFileName = QStringLiteral("NewFile.zmb");
    // Tells the main window the title for currentFileName.
    void UpdateTitle();
    // The disk the save writes through (tests hand in one that fails).
    DiskCalls* disk;

private:
    GoodsTable& table_;
    MainView& view_;
    Windows windows_;
};
