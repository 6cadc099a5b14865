/*
 * Paints a document page by page onto a paged device and builds PDF output on that. WritePdf
 * chooses how the target is opened, PaintPdf puts a PDF writer on it, and PaintDocument runs the
 * page loop for whatever device it is given. The outcome travels back up, and WritePdf keeps a
 * regular file only when it is Done.
 */
#include "toolkit/PagePainting.h"

#include "toolkit/PrintDocument.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace toolkit {

QPageLayout DefaultPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

QString PrintedDate() {
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

PrintOutcome PaintDocument(QPagedPaintDevice& device, PrintDocument& document, const PageProgress& progress,
                           const QPageRanges& ranges, const std::function<void()>& abort) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return PrintOutcome::Failed;
    }
    const int pages = document.Layout(device);
    bool first = true;
    for (int page = 0; page < pages; ++page) {
        // Ranges count pages from 1, the loop from 0: the range 2-3 paints indexes 1 and 2. Empty
        // ranges mean the whole document.
        if (!ranges.isEmpty() && !ranges.contains(page + 1)) {
            continue;
        }
        // Asked before each chosen page, with its index and the document's full page count, not
        // the number chosen. A false return stops before that page is begun.
        if (progress && !progress(page, pages)) {
            if (abort) {
                // Has to come before painter.end(), which would otherwise finish the output as if
                // it were complete.
                abort();
            }
            painter.end();
            return PrintOutcome::Cancelled;
        }
        // The device already stands on its first page after begin, so a new one is started only
        // between painted pages; asking earlier would leave a blank sheet in front.
        if (!first && !device.newPage()) {
            painter.end();
            return PrintOutcome::Failed;
        }
        first = false;
        document.PaintPage(painter, page);
    }
    return painter.end() ? PrintOutcome::Done : PrintOutcome::Failed;
}

namespace {

PrintOutcome PaintPdf(QIODevice& device, PrintDocument& document, const QPageLayout& layout,
                      const PageProgress& progress, const QPageRanges& ranges) {
    QPdfWriter writer(&device);
    // Resolution and page layout have to be set before PaintDocument, which begins the painter and
    // lays the document out for this device.
    writer.setResolution(kPrintResolution);
    if (!writer.setPageLayout(layout)) {
        return PrintOutcome::Failed;
    }
    writer.setTitle(document.Title());
    writer.setCreator(QString::fromUtf8("Мирвал"));
    return PaintDocument(writer, document, progress, ranges);
}

} // namespace

PrintOutcome WritePdf(const QString& path, PrintDocument& document, const QPageLayout& layout,
                      const PageProgress& progress, const QPageRanges& ranges) {
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        // A pipe or a device (/dev/stdout, for a print job) cannot be replaced by a file: it takes the pages as they
        // come, and a stopped print leaves there what went through.
        QFile file(path);
        if (target.isDir() || !file.open(QIODevice::WriteOnly)) {
            return PrintOutcome::Failed;
        }
        const PrintOutcome outcome = PaintPdf(file, document, layout, progress, ranges);
        // QFile buffers its writes, so an error may show only at the flush; a cancelled or failed
        // outcome is passed on unchanged.
        return outcome == PrintOutcome::Done && (!file.flush() || file.error() != QFileDevice::NoError)
                   ? PrintOutcome::Failed
                   : outcome;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a cancelled
    // or failed print leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return PrintOutcome::Failed;
    }
    const PrintOutcome outcome = PaintPdf(file, document, layout, progress, ranges);
    if (outcome != PrintOutcome::Done) {
        file.cancelWriting();
        return outcome;
    }
    // A full disk shows here: the writer does not tell of failed writes, the file does.
    return file.commit() ? PrintOutcome::Done : PrintOutcome::Failed;
}

} // namespace toolkit
