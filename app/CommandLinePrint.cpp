#include "app/CommandLinePrint.h"

#include "ledger/GoodsTable.h"
#include "ledger/StockSheet.h"
#include "listfile/ListFile.h"
#include "toolkit/PagePainting.h"
#include "toolkit/PrintedTable.h"

#include <cstdio>
#include <memory>

namespace {

void Complain(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace

int RunCommandLine(const CommandLine& line) {
    if (line.action != CommandLine::Action::PrintPdf) {
        return RunWithoutWindow(line);
    }
    auto table = std::make_unique<GoodsTable>();
    if (const ListError error = LoadListFile(line.path, *table); error != ListError::None) {
        // As the export says it: which list and why.
        Complain(ExplainRefusedList(line.path, error));
        return 1;
    }
    // The same pages as the print dialog's PDF at its first use: A4 portrait.
    toolkit::TablePages sheet(StockSheet(*table, line.path));
    if (toolkit::WritePdf(line.pdf, sheet) != toolkit::PrintOutcome::Done) {
        Complain(QString::fromUtf8("Не удается записать PDF в «%1».\n").arg(line.pdf));
        return 1;
    }
    return 0;
}
