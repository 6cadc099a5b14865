#include "listfile/ListCsv.h"

#include "toolkit/TextCodec.h"

#include <QByteArrayList>
#include <QString>

#include <cstdint>

namespace {

QByteArray Field(const QByteArray& text) {
    const bool quoted =
        text.contains(',') || text.contains(';') || text.contains('"') || text.contains('\r') || text.contains('\n');
    if (!quoted) {
        return text;
    }
    QByteArray field = text;
    field.replace('"', "\"\"");
    return '"' + field + '"';
}

QByteArray Field(int32_t value) {
    return QByteArray::number(value);
}

void AppendRecord(QByteArray& out, const QByteArrayList& fields) {
    out.append(fields.join(','));
    out.append("\r\n");
}

} // namespace

QByteArray EncodeListCsv(const GoodsTable& table) {
    QByteArrayList fields;
    for (const char* header : {"№", "Наименование", "В наличии", "Ост.на месяц", "Продано", "Получено", "Отписано"}) {
        fields.append(Field(QByteArray(header)));
    }
    for (int d = 1; d <= kDays; ++d) {
        fields.append(Field(d));
    }
    QByteArray out;
    AppendRecord(out, fields);
    for (int i = 0; i < table.itemCount(); ++i) {
        const zemb& item = table[i];
        fields = {Field(i + 1),
                  Field(toolkit::FromCp1251(item.name).toUtf8()),
                  Field(InStock(item)),
                  Field(item.monthStart),
                  Field(item.SoldTotal()),
                  Field(ReceivedTotal(item)),
                  Field(DispatchedTotal(item))};
        for (int32_t sale : item.sales) {
            fields.append(Field(sale));
        }
        AppendRecord(out, fields);
    }
    return out;
}
