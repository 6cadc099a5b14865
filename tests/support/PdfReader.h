#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// Reads PDF files back as a person would see them, through poppler's tools.

// The text of every page as `pdftotext -layout` lays it out, one text per page; fails the test when it cannot.
QStringList PdfPages(const QString& path);
// A word on a page as `pdftotext -bbox` finds it: its page (from 1), its text and its box in points from the
// page's top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
// Every word of the file in the order it was drawn.
std::vector<PdfWord> PdfWords(const QString& path);
// The first page's size in points, from `pdfinfo`.
QSizeF PdfPageSize(const QString& path);
// Renders page `page` (from 1) with `pdftoppm` at `dpi` into a PNG file beside the PDF; gives the PNG's path.
QString RenderPdfPage(const QString& path, int page, int dpi);
// The text with every run of white space taken out, to find a wrapped text whole.
QString WithoutSpaces(const QString& text);
