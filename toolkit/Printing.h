#pragma once

#include "toolkit/PagePainting.h"

#include <QString>

#include <memory>

class QPrinter;
class QPrintDialog;
class QPrintPreviewDialog;

namespace toolkit {

class PrintDocument;

// The print command's dialogs and printer: Qt's print dialog with a "Просмотр" button that leads to Qt's preview,
// and a progress window with a cancel button while the pages go out. Built at the first print and kept: the
// printer list and the dialogs cost more to build than the rest of the program's start-up, and what the user
// chose in the dialog stays for the next print. The print dialog's "Печать в файл (PDF)" is there whether or
// not a printer is installed; a PDF goes out through WritePdf, so that a cancelled one leaves no file.
class Printing {
public:
    Printing();
    ~Printing();
    Printing(const Printing&) = delete;
    Printing& operator=(const Printing&) = delete;

    // The print command: the dialog, then the preview as often as the user asks, then the pages. `pdfName` is the
    // file name the dialog offers for a PDF, in the working folder. Gives how the print went, and whether it went
    // to a file (cancelled also for a cancelled dialog); the caller says a failure.
    struct Result {
        PrintOutcome outcome = PrintOutcome::Cancelled;
        bool toFile = false;
    };
    Result Print(PrintDocument& document, const QString& pdfName);

    // Each built if it was not yet.
    QPrinter& Printer();
    QPrintDialog& Dialog();
    QPrintPreviewDialog& Preview();

private:
    PrintOutcome PrintPages(PrintDocument& document);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPrintDialog> dialog_;
    std::unique_ptr<QPrintPreviewDialog> preview_;
    // What the preview shows while it is open.
    PrintDocument* previewed_ = nullptr;
    bool previewAsked_ = false;
    bool previewShown_ = false;
};

// The name a PDF of `name` is offered under: ".pdf" after it, no character a file name cannot hold, at most
// kPdfNameLength characters before ".pdf".
inline constexpr int kPdfNameLength = 100;
QString PdfFileName(const QString& name);

// The progress of a print with more than one page: a modal window with "Отмена" that shows once the print
// has taken `delayMs` (400 by default) and is not about to end. Tests set 0 to see it at once.
void SetPrintProgressDelay(int delayMs);
// A progress callback that drives such a window; the window goes with the callback.
PageProgress PrintProgress(const QString& title);

} // namespace toolkit
