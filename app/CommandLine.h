#pragma once

#include "listfile/ListCsv.h"
#include "listfile/ListError.h"

#include <QString>
#include <QStringList>

// What the program's arguments ask for. Without arguments the program starts as it always did.
struct CommandLine {
    enum class Action {
        // Start the windows, then open `path` as the open command does, when it is not empty.
        Run,
        // Write the list in `path` to standard output as CSV in `csvForm`; no window.
        ExportCsv,
        // Write the stock sheet of the list in `path` to the PDF file `pdf`; no window.
        PrintPdf,
        // Print `output` and `error` and end with `exitCode` (help, version, a wrong argument).
        Exit,
    };
    Action action = Action::Run;
    QString path;
    QString pdf;
    CsvForm csvForm = CsvForm::Plain;
    QString output;
    QString error;
    int exitCode = 0;
};

// The program's name, version and Qt's own texts in Russian: everything that is set up before any window,
// and that help, version and export need as much as the windows do. Needs the application object.
void ConfigureProcess();

// True unless the arguments ask only for what needs no window (help, version, export) or are wrong, so that
// those work without a display. Qt's own window options (-platform, -style...) need the window application to
// read them. Needs no application object.
bool NeedsWindow(const QStringList& arguments);

// True when the arguments ask for a print without a window, which needs fonts and so a GUI application (on the
// display-less offscreen platform). Needs no application object.
bool NeedsFonts(const QStringList& arguments);

// Reads the arguments, the program's name first. Needs the application object (for the help text).
CommandLine ParseCommandLine(const QStringList& arguments);

// Carries out an ExportCsv or Exit; gives the process's exit code.
int RunWithoutWindow(const CommandLine& line);

// The line that tells the shell which list could not be read and why ("mirval: PATH: нет такого файла"), with
// the offset of the damage for a file that is not a list.
QString ExplainRefusedList(const QString& path, ListError error);
