#include "toolkit/Printing.h"

#include "toolkit/Form.h"
#include "toolkit/Messages.h"
#include "toolkit/PrintDocument.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>

namespace toolkit {

namespace {

// The preview's result when its own print button was pressed.
constexpr int kPrintFromPreview = 2;
constexpr int kProgressTitleWidth = 360;

int& ProgressDelay() {
    static int delay = 400;
    return delay;
}

// The preview's toolbar action with Qt's own text `text`.
QAction* PreviewAction(QPrintPreviewDialog& preview, const char* text) {
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (action->text() == caption) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

QString PdfFileName(const QString& name) {
    QString base = name;
    if (base.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    // An invoice number may hold a slash, and any text a character no file name should.
    for (QChar& ch : base) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.category() == QChar::Other_Control) {
            ch = QLatin1Char('_');
        }
    }
    // A file name has 255 bytes at most, and a Cyrillic letter takes two of them.
    base = base.trimmed().left(kPdfNameLength);
    if (base.isEmpty() || base.startsWith(QLatin1Char('.'))) {
        base.prepend(QStringLiteral("Печать"));
    }
    return base + QStringLiteral(".pdf");
}

void SetPrintProgressDelay(int delayMs) {
    ProgressDelay() = delayMs;
}

PageProgress PrintProgress(const QString& title) {
    // Shared by the copies of the callback; the window is built only for a print of more than one page.
    struct Window {
        std::unique_ptr<QProgressDialog> dialog;
        std::unique_ptr<ActivationReturn> activation;
        ~Window() {
            // The activation goes back once the window has gone.
            dialog.reset();
        }
    };
    auto window = std::make_shared<Window>();
    return [window, title](int page, int pages) {
        if (pages <= 1) {
            return true;
        }
        if (window->dialog == nullptr) {
            window->activation = std::make_unique<ActivationReturn>();
            window->dialog = std::make_unique<QProgressDialog>();
            QProgressDialog& dialog = *window->dialog;
            dialog.setObjectName("PrintProgress");
            dialog.setWindowTitle(QString::fromUtf8(kApplicationTitle));
            dialog.setWindowModality(Qt::ApplicationModal);
            dialog.setCancelButtonText(QString::fromUtf8("Отмена"));
            dialog.setMinimumDuration(ProgressDelay());
            dialog.setAutoClose(false);
            dialog.setAutoReset(false);
            dialog.setRange(0, pages);
            KeepAboveStayOnTopWindows(dialog);
            dialog.setValue(0);
        }
        QProgressDialog& dialog = *window->dialog;
        // A title may be a 255-letter name: the window keeps a width its cancel button shows in.
        const QString shown = dialog.fontMetrics().elidedText(title, Qt::ElideMiddle, kProgressTitleWidth);
        dialog.setLabelText(shown + QString::fromUtf8(": стр. %1 из %2").arg(page + 1).arg(pages));
        // Shows the window when the time has come and lets its cancel button and the other windows' painting in.
        dialog.setValue(page);
        if (dialog.isVisible()) {
            QCoreApplication::processEvents();
        }
        return !dialog.wasCanceled();
    };
}

Printing::Printing() = default;

Printing::~Printing() = default;

QPrinter& Printing::Printer() {
    if (printer_ == nullptr) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageLayout(DefaultPageLayout());
        printer_->setCreator(QString::fromUtf8("Мирвал"));
    }
    return *printer_;
}

QPrintDialog& Printing::Dialog() {
    if (dialog_ == nullptr) {
        dialog_ = std::make_unique<QPrintDialog>(&Printer());
        dialog_->setObjectName("PrintDialog");
        if (auto* buttons = dialog_->findChild<QDialogButtonBox*>()) {
            QPushButton* preview = buttons->addButton(QString::fromUtf8("Просмотр"), QDialogButtonBox::ActionRole);
            preview->setObjectName("PreviewButton");
            QObject::connect(preview, &QPushButton::clicked, dialog_.get(), [this] {
                // Accepting takes the dialog's choices into the printer, which the preview shows; the dialog may
                // refuse them (a wrong page range) and stay open.
                previewAsked_ = true;
                dialog_->accept();
                previewAsked_ = !dialog_->isVisible();
            });
        }
    }
    return *dialog_;
}

QPrintPreviewDialog& Printing::Preview() {
    if (preview_ == nullptr) {
        preview_ = std::make_unique<QPrintPreviewDialog>(&Printer());
        preview_->setObjectName("PrintPreview");
        QObject::connect(preview_.get(), &QPrintPreviewDialog::paintRequested, preview_.get(),
                         [this](QPrinter* printer) {
                             if (previewed_ != nullptr) {
                                 PaintDocument(*printer, *previewed_, PrintProgress(previewed_->Title()));
                             }
                         });
        // The preview's print button prints what it shows where the print dialog said, through this class's own
        // progress window, instead of asking again in a print dialog of its own. Its page setup is the print
        // dialog's, so it goes.
        if (QAction* print = PreviewAction(*preview_, "Print")) {
            QObject::disconnect(print, nullptr, preview_.get(), nullptr);
            QObject::connect(print, &QAction::triggered, preview_.get(), [this] { preview_->done(kPrintFromPreview); });
        }
        if (QAction* setup = PreviewAction(*preview_, "Page setup")) {
            setup->setVisible(false);
        }
    }
    return *preview_;
}

Printing::Result Printing::Print(PrintDocument& document, const QString& pdfName) {
    QPrinter& printer = Printer();
    printer.setDocName(document.Title());
    QPrintDialog& dialog = Dialog();
    // A name for the file of "Печать в файл (PDF)", this document's; a printer chosen last time stays chosen. The
    // dialog reads the printer's file name only when it is built, so its box is told too.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString path = QDir::current().absoluteFilePath(PdfFileName(pdfName));
        printer.setOutputFileName(path);
        if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
            box->setText(path);
        }
    }
    for (;;) {
        previewAsked_ = false;
        if (ShowModalDialog(dialog) != QDialog::Accepted) {
            return {};
        }
        if (!previewAsked_) {
            break;
        }
        previewed_ = &document;
        QPrintPreviewDialog& preview = Preview();
        // The preview lays its pages out when it first shows; shown again, it would show the last document's.
        if (previewShown_) {
            preview.findChild<QPrintPreviewWidget*>()->updatePreview();
        }
        previewShown_ = true;
        const int shown = ShowModalDialog(preview);
        previewed_ = nullptr;
        if (shown == kPrintFromPreview) {
            break;
        }
        // Closing the preview goes back to the print dialog, its choices as they were.
    }
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    return {PrintPages(document), toFile};
}

PrintOutcome Printing::PrintPages(PrintDocument& document) {
    QPrinter& printer = Printer();
    const PageProgress progress = PrintProgress(document.Title());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return WritePdf(printer.outputFileName(), document, printer.pageLayout(), progress, printer.pageRanges());
    }
    return PaintDocument(printer, document, progress, printer.pageRanges(), [&printer] { printer.abort(); });
}

} // namespace toolkit
