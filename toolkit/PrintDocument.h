#pragma once

#include <QString>

#include <functional>

class QPainter;
class QPaintDevice;

namespace toolkit {

// Something the program prints. A printer, its preview and a PDF file all take their pages from the same two
// calls, laid out for the device they go to, so what the preview shows is what the paper and the file get.
class PrintDocument {
public:
    virtual ~PrintDocument() = default;

    // The title a PDF file and a print job carry.
    virtual QString Title() const = 0;
    // Lays the pages out for `device`: its page size, resolution and fonts. Gives the number of pages.
    virtual int Layout(QPaintDevice& device) = 0;
    // Paints page `page` (from 0) of the last layout with a painter begun on the same device.
    virtual void PaintPage(QPainter& painter, int page) const = 0;
};

// How a window asks the program to print a document: through the print dialog, a PDF offered as `pdfName`.
using PrintRequest = std::function<void(PrintDocument& document, const QString& pdfName)>;

} // namespace toolkit
