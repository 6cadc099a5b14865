/*
 * Reads PDF files by running poppler's command-line tools as child processes. Run starts a tool,
 * waits for it and hands back its standard output, which the page, word and size readers parse;
 * the renderer leaves its result in a file instead. A tool that fails is recorded as a test
 * failure and gives empty output, so its caller goes on with no pages, no words or an invalid
 * size.
 */
#include "PdfReader.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QByteArray Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The wait gives up after 120000 ms, two minutes, and also fails when the program could not be
    // started. The exit code means something only after a normal exit, so the exit status is
    // tested first.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

} // namespace

QStringList PdfPages(const QString& path) {
    const QString text = QString::fromUtf8(Run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}));
    // Every page ends in a form feed.
    QStringList pages = text.split(QLatin1Char('\f'));
    // "A\fB\f" splits into "A", "B" and an empty piece after the last form feed, which is no page.
    // Only one piece is dropped, so a blank last page ("A\f\f") still counts.
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

std::vector<PdfWord> PdfWords(const QString& path) {
    const QString html = QString::fromUtf8(Run("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"}));
    // One pattern finds both page starts and words, so matches come in document order and the
    // number of page tags passed so far is the page of the next word.
    static const QRegularExpression item(QStringLiteral(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (QRegularExpressionMatchIterator it = item.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        // "&amp;" has to come last: the text "&lt;" is written "&amp;lt;", and turning the
        // ampersand back first would make it "<".
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.push_back({page, text, QRectF(topLeft, bottomRight)});
    }
    return words;
}

QSizeF PdfPageSize(const QString& path) {
    const QString info = QString::fromUtf8(Run("pdfinfo", {path}));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)")).match(info);
    if (!size.hasMatch()) {
        ADD_FAILURE() << "no page size in " << info.toStdString();
        return {};
    }
    return {size.captured(1).toDouble(), size.captured(2).toDouble()};
}

QString RenderPdfPage(const QString& path, int page, int dpi) {
    const QString stem = QFileInfo(path).absolutePath() + QStringLiteral("/page");
    // With -singlefile the tool adds ".png" to the stem and no page number, so a second page
    // rendered beside the same PDF overwrites the first. The path is returned even when the tool
    // failed.
    Run("pdftoppm", {"-png", "-singlefile", "-r", QString::number(dpi), "-f", QString::number(page), "-l",
                     QString::number(page), path, stem});
    return stem + QStringLiteral(".png");
}

QString WithoutSpaces(const QString& text) {
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("\\s+")));
    return out;
}
