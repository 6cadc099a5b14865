// Writes the seeds that hold invoice lines into the given folder (fuzz/corpus), through the list encoder:
// random mutation alone hardly ever builds a valid line, let alone 30 of each kind.
#include "listfile/ListCodec.h"

#include <QFile>

#include <cstdio>
#include <string>

namespace {

// `count` positions, every line in use, every text `textBytes` long.
void FillFull(GoodsTable& table, int count, size_t textBytes) {
    for (int i = 0; i < count; ++i) {
        zemb& item = table[i];
        item.name = std::string(textBytes, static_cast<char>(0xC0 + i));
        for (int d = 0; d < kDays; ++d) {
            item.sales[d] = d - i;
        }
        item.monthStart = 7 + i;
        for (int j = 0; j < kMaxLines; ++j) {
            item.receipts[j] = {std::string(textBytes, 'R'), j + 1, std::string(textBytes, 'n')};
            item.dispatches[j] = {std::string(textBytes, 'D'), -j, std::string(textBytes, 'm')};
        }
        item.receiptCount = kMaxLines;
        item.dispatchCount = kMaxLines;
    }
    table.SetItemCount(count);
}

bool Write(const QString& path, int count, size_t textBytes) {
    GoodsTable table;
    FillFull(table, count, textBytes);
    const EncodedList encoded = EncodeList(table);
    QFile file(path);
    return encoded.error == ListError::None && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(encoded.bytes) == encoded.bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const bool ok = Write(folder + "/full-lines-longest-texts", 1, kMaxTextBytes) &&
                    Write(folder + "/three-full-positions", 3, kMaxTextBytes) &&
                    Write(folder + "/full-lines-short-texts", 2, 1);
    if (!ok) {
        std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    }
    return ok ? 0 : 1;
}
