/*
 * Answers the print, preview and progress dialogs by giving WhenModal a callback that receives the
 * open dialog and works its widgets. Each callback first checks the dialog's type; on a mismatch
 * it records a failure and closes the dialog, so that a modal window does not hold up the test.
 * The public functions choose the button and the path, and the two helpers at the top hold the
 * shared steps.
 */
#include "PrintDriver.h"

#include "UiDriver.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace uitest {

namespace {

// An empty path leaves the destination as the dialog shows it, which is how CancelPrintDialog uses
// it. The path and the button text are captured by value because the callback can outlive this
// call.
void AnswerPrintDialog(const QString& path, const char* button) {
    WhenModal([path, button](QWidget* dialog) {
        if (qobject_cast<QPrintDialog*>(dialog) == nullptr) {
            ADD_FAILURE() << "expected the print dialog, got " << dialog->metaObject()->className();
            dialog->close();
            return;
        }
        if (!path.isEmpty()) {
            ChoosePdfFile(dialog, path);
        }
        ClickButton(dialog, QString::fromUtf8(button));
    });
}

// The callback writes through `pages` when it runs, not during this call, so the caller's variable
// must live until the preview has been answered. It gets -1 when the dialog holds no preview
// widget.
void AnswerPreview(int* pages, bool print) {
    WhenModal([pages, print](QWidget* dialog) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(dialog);
        if (preview == nullptr) {
            ADD_FAILURE() << "expected the preview, got " << dialog->metaObject()->className();
            dialog->close();
            return;
        }
        // The count is read before either button is used, while the preview is still open.
        if (pages != nullptr) {
            auto* view = preview->findChild<QPrintPreviewWidget*>();
            *pages = view != nullptr ? view->pageCount() : -1;
        }
        if (!print) {
            CloseByCloseBox(preview);
            return;
        }
        // The toolbar's button with Qt's own caption for printing.
        const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        // The button is found by its action's text, translated in Qt's own context, so the match
        // follows whatever translation is installed. The click goes to the widget that the toolbar
        // made for that action.
        for (QToolBar* toolbar : preview->findChildren<QToolBar*>()) {
            for (QAction* action : toolbar->actions()) {
                if (action->text() == caption) {
                    QTest::mouseClick(toolbar->widgetForAction(action), Qt::LeftButton);
                    return;
                }
            }
        }
        ADD_FAILURE() << "the preview has no print button";
        preview->close();
    });
}

} // namespace

// A failed ASSERT leaves only this function: AnswerPrintDialog still clicks its button afterwards.
void ChoosePdfFile(QWidget* printDialog, const QString& path) {
    auto* printers = printDialog->findChild<QComboBox*>("printers");
    ASSERT_NE(printers, nullptr);
    const int pdf = printers->findText(QString::fromUtf8("Печать в файл (PDF)"));
    ASSERT_GE(pdf, 0);
    printers->setCurrentIndex(pdf);
    auto* name = printDialog->findChild<QLineEdit*>("filename");
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // Clears the name already in the field, so the typed path is not joined to it.
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    TypeText(name, path);
}

void PrintToPdf(const QString& path) {
    AnswerPrintDialog(path, "Печать");
}

// Gets only as far as the preview, which needs its own answer from PrintFromPreview or
// ClosePreview.
void PreviewToPdf(const QString& path) {
    AnswerPrintDialog(path, "Просмотр");
}

void CancelPrintDialog() {
    AnswerPrintDialog(QString(), "Отмена");
}

void PrintFromPreview(int* pages) {
    AnswerPreview(pages, true);
}

void ClosePreview(int* pages) {
    AnswerPreview(pages, false);
}

void CancelProgress() {
    WhenModal([](QWidget* dialog) {
        if (qobject_cast<QProgressDialog*>(dialog) == nullptr) {
            ADD_FAILURE() << "expected the progress window, got " << dialog->metaObject()->className();
            dialog->close();
            return;
        }
        ClickButton(dialog, QString::fromUtf8("Отмена"));
    });
}

} // namespace uitest
