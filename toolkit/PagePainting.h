#pragma once

#include <QPageLayout>
#include <QPageRanges>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace toolkit {

class PrintDocument;

enum class PrintOutcome { Done, Cancelled, Failed };

// Told before each page is painted: the page (from 0) and the number of pages; false stops the print.
using PageProgress = std::function<bool(int page, int pages)>;

// What every print starts from until the print dialog is given another: A4 portrait with 15 mm margins.
QPageLayout DefaultPageLayout();
// The resolution every page is laid out at, a printer's or a PDF file's.
inline constexpr int kPrintResolution = 1200;

// Lays `document` out for `device` and paints its pages there, those in `ranges` only unless they are empty.
// A stop from `progress` calls `abort` (if any) before the painter ends, so that a printer can drop the job.
PrintOutcome PaintDocument(QPagedPaintDevice& device, PrintDocument& document, const PageProgress& progress = {},
                           const QPageRanges& ranges = {}, const std::function<void()>& abort = {});

// Writes `document` to the PDF file `path` on pages of `layout`. The file is written beside its place and put
// there only when complete: a print that fails or is stopped leaves no file, and the file that was there before
// as it was.
PrintOutcome WritePdf(const QString& path, PrintDocument& document, const QPageLayout& layout = DefaultPageLayout(),
                      const PageProgress& progress = {}, const QPageRanges& ranges = {});

// The date a print shows in its header: today, as dd.MM.yyyy.
QString PrintedDate();

} // namespace toolkit
