#include "invoices/InvoiceOps.h"

namespace {

int32_t CountIn(const zemb& item, LineKind kind) {
    return LinesOf(item, kind).count;
}

} // namespace

bool HasLine(const zemb& item, LineKind kind, int k) {
    return k >= 0 && k < CountIn(item, kind);
}

LineStatus CheckRoom(const GoodsTable& table, int position, LineKind kind) {
    if (position < 0 || position >= table.itemCount()) {
        return LineStatus::NoPosition;
    }
    return HasRoom(table[position], kind) ? LineStatus::Done : LineStatus::Full;
}

LineStatus CheckLine(const zemb& item, LineKind kind, int k) {
    return HasLine(item, kind, k) ? LineStatus::Done : LineStatus::NoLine;
}

bool HasRoom(const zemb& item, LineKind kind) {
    return CountIn(item, kind) < kMaxLines;
}

LineStatus AppendLine(zemb& item, LineKind kind, const nakladnye& typed, nakladnye* stored) {
    if (!HasRoom(item, kind)) {
        return LineStatus::Full;
    }
    const auto of = LinesOf(item, kind);
    nakladnye& line = of.lines[of.count];
    // Only the empty text is replaced; blanks are kept as typed.
    line.number = typed.number.empty() ? kNoNumber : typed.number;
    line.quantity = typed.quantity;
    line.note = typed.note.empty() ? kNoNote : typed.note;
    ++of.count;
    if (stored != nullptr) {
        *stored = line;
    }
    return LineStatus::Done;
}

LineStatus RemoveLine(zemb& item, LineKind kind, int k) {
    if (!HasLine(item, kind, k)) {
        return LineStatus::NoLine;
    }
    const auto of = LinesOf(item, kind);
    const int n = of.count;
    for (int i = k; i < n - 1; ++i) {
        of.lines[i] = of.lines[i + 1];
    }
    // A freed line is always an empty line.
    of.lines[n - 1] = nakladnye{};
    of.count = n - 1;
    return LineStatus::Done;
}

LineStatus EditLine(GoodsTable& table, int position, LineKind kind, int k, const nakladnye& edited, bool wholeList) {
    // With an empty list the current row shows the empty record of row 1, which holds no line.
    if (position < 0 || position >= std::max(table.itemCount(), 1)) {
        return LineStatus::NoLine;
    }
    if (!HasLine(table[position], kind, k)) {
        return LineStatus::NoLine;
    }
    const auto of = LinesOf(table[position], kind);
    // The old number is needed after the store; `edited` may be the very line, which a copy allows.
    const ShortText oldNumber = of.lines[k].number;
    of.lines[k] = edited;
    const nakladnye& stored = of.lines[k];
    if (!wholeList) {
        return LineStatus::Done;
    }
    // Read once: the texts written below may alias the count as far as the compiler knows.
    const int count = table.itemCount();
    for (int i = 0; i < count; ++i) {
        const auto lines = LinesOf(table[i], kind);
        const int n = lines.count;
        for (int j = 0; j < n; ++j) {
            nakladnye& line = lines.lines[j];
            // Bytes, never converted texts: "a-1" and "A-1 " are other invoices.
            if (line.number == oldNumber) {
                line.number = stored.number;
                line.note = stored.note;
            }
        }
    }
    return LineStatus::Done;
}

std::vector<ReportRow> InvoiceReport(const GoodsTable& table, LineKind kind, std::string_view number) {
    std::vector<ReportRow> rows;
    const int count = table.itemCount();
    for (int i = 0; i < count; ++i) {
        const zemb& item = table[i];
        const auto& lines = LinesOf(item, kind).lines;
        const int n = CountIn(item, kind);
        for (int j = 0; j < n; ++j) {
            if (lines[j].number == number) {
                rows.push_back({i, lines[j].quantity});
            }
        }
    }
    return rows;
}

int64_t QuantityTotal(const std::vector<ReportRow>& rows) {
    int64_t total = 0;
    for (const ReportRow& row : rows) {
        total += row.quantity;
    }
    return total;
}
