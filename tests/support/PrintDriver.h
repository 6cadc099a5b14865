#pragma once

#include <QString>

class QWidget;

// Answers the print command's dialogs as a user does, through their real widgets.
namespace uitest {

// In an open print dialog: picks "Печать в файл (PDF)" and types `path` as its file.
void ChoosePdfFile(QWidget* printDialog, const QString& path);
// Answers the next print dialog: a PDF to `path` with "Печать", or "Просмотр" with `path` chosen, or "Отмена".
void PrintToPdf(const QString& path);
void PreviewToPdf(const QString& path);
void CancelPrintDialog();
// Answers the next preview: the pages it shows go to `pages` (when not null); then its print button, or its close box.
void PrintFromPreview(int* pages = nullptr);
void ClosePreview(int* pages = nullptr);
// Answers the next progress window with its "Отмена" button.
void CancelProgress();

} // namespace uitest
