#pragma once

#include "listfile/ListError.h"
#include "listfile/ListLock.h"
#include "toolkit/PrintDocument.h"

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
        // Prints a document through the print dialog.
        toolkit::PrintRequest print;
    };

    FileCommands(GoodsTable& table, MainView& view, Windows windows);

    // Asked before a list is opened over the one in memory: true when the list now holds the unsaved changes of
    // `path` instead, which the user chose to take back; the file is then not read.
    std::function<bool(const QString& path)> beforeOpen;
    // Told after each open how reading the file went, and after each save that succeeded.
    std::function<void(const QString& path, ListError error)> opened;
    std::function<void(const QString& path)> saved;
    // Shows the list in memory as the list of `path`, as an open that read it does.
    void ShowOpened(const QString& path);

    void BOpenClick();
    // The open command from the moment the user has chosen `path`. `refused` hears why a refused file was
    // refused before the message shows (the command line tells the shell too).
    void OpenChosenFile(const QString& path, const std::function<void(ListError)>& refused = {});
    void BSaveClick();
    void SaveAsClick();
    // "Печать...": the list's stock sheet through the print dialog, a PDF offered under the list's name.
    void NPrintClick();

    // The name a list has until it is opened or saved under one of its own.
    static constexpr const char16_t* kNewFileName = u"NewFile.zmb";
    // The path the save command writes to; it stands at the end of the title.
    QString currentFileName = QString::fromUtf16(kNewFileName);
    // Tells the main window the title for currentFileName.
    void UpdateTitle();
    // The disk the save writes through (tests hand in one that fails).
    DiskCalls* disk;

private:
    GoodsTable& table_;
    MainView& view_;
    Windows windows_;
    // Held on the list open here, so that a second copy of the program can warn of it.
    ListLock lock_;
};
