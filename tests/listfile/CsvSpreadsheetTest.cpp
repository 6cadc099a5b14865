// The exported CSV as a real spreadsheet reads it: LibreOffice Calc, headless, converts each form into a flat
// OpenDocument spreadsheet, whose cells are then compared with the list.
#include "listfile/ListCsv.h"

#include "support/ListBuilder.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "toolkit/TextCodec.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cell as "text" or, for a number, "#" and its value.
using Sheet = std::vector<QStringList>;

// The first sheet's rows; repeated cells and rows written once in the file are spread out again, and the empty
// cells at the end of a row are left off.
Sheet ReadSheet(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no converted file " << path.toStdString();
        return {};
    }
    Sheet sheet;
    QXmlStreamReader xml(&file);
    int rowRepeat = 1;
    QStringList row;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"table-row") {
            row.clear();
            rowRepeat = xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toInt();
            rowRepeat = std::max(rowRepeat, 1);
        } else if (xml.isEndElement() && xml.name() == u"table-row") {
            while (!row.isEmpty() && row.last().isEmpty()) {
                row.removeLast();
            }
            if (!row.isEmpty()) {
                for (int i = 0; i < rowRepeat; ++i) {
                    sheet.push_back(row);
                }
            }
        } else if (xml.isStartElement() && xml.name() == u"table-cell") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const int repeat = std::max(attributes.value(QStringLiteral("table:number-columns-repeated")).toInt(), 1);
            const bool number = attributes.value(QStringLiteral("office:value-type")) == u"float";
            const QString value = attributes.value(QStringLiteral("office:value")).toString();
            QString text;
            // The cell's paragraphs; a cell holds one.
            while (!(xml.isEndElement() && xml.name() == u"table-cell") && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"p") {
                    text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                }
            }
            for (int i = 0; i < repeat; ++i) {
                row << (number ? "#" + value : text);
            }
        } else if (xml.isEndElement() && xml.name() == u"table") {
            break;
        }
    }
    if (xml.hasError()) {
        ADD_FAILURE() << "converted file is no XML: " << xml.errorString().toStdString();
    }
    return sheet;
}

// What a spreadsheet should show of the list: the headers, then per position its number, name, figures and days.
Sheet Expected(const GoodsTable& table) {
    Sheet sheet;
    QStringList header = {U("№"),       U("Наименование"), U("В наличии"), U("Ост.на месяц"),
                          U("Продано"), U("Получено"),     U("Отписано")};
    for (int d = 1; d <= kDays; ++d) {
        header << "#" + QString::number(d);
    }
    sheet.push_back(header);
    for (int i = 0; i < table.itemCount(); ++i) {
        const zemb& item = table[i];
        QStringList row = {"#" + QString::number(i + 1), toolkit::FromCp1251(item.name)};
        for (const int32_t figure :
             {InStock(item), item.monthStart, item.SoldTotal(), ReceivedTotal(item), DispatchedTotal(item)}) {
            row << "#" + QString::number(figure);
        }
        for (const int32_t sale : item.sales) {
            row << "#" + QString::number(sale);
        }
        sheet.push_back(row);
    }
    return sheet;
}

struct SpreadsheetCase {
    const char* name;
    CsvForm form;
    // How Calc is told to read the file: for the spreadsheet form ";" and the character set left for Calc to
    // find (code 0), which only the byte-order mark can tell it; for the plain form "," and UTF-8 (code 76), as a
    // user chooses them in Calc's import dialog.
    const char* filterOptions;
};

class SpreadsheetReads : public testing::TestWithParam<SpreadsheetCase> {};

TEST_P(SpreadsheetReads, TheListsTextsAndNumbers) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        GTEST_SKIP() << "LibreOffice Calc is not installed (Debian: apt-get install libreoffice-calc-nogui); "
                        "the exported CSV is not checked against a real spreadsheet";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GoodsTable table;
    ListBuilder(table)
        .Position("Сок \"Дачный\", 1л; яблоко", 10)
        .Sale(1, 2)
        .Sale(31, -7)
        .Receipt("П-1", 5)
        .Dispatch("О-1", 3)
        .Position("Ёлка №5 — «Зимняя»", -2147483647)
        .Position("Хлеб бородинский")
        .Sale(15, 2147483647);
    table[3].name = std::string(kMaxTextBytes, '\xDF');
    table[3].monthStart = 255;
    table.SetItemCount(4);
    const QString csv = dir.filePath(QStringLiteral("Товары.csv"));
    ASSERT_EQ(SaveListCsv(csv, table, GetParam().form), ListError::None);

    QProcess calc;
    calc.setWorkingDirectory(dir.path());
    calc.start(soffice, {"-env:UserInstallation=" + QUrl::fromLocalFile(dir.filePath("profile")).toString(),
                         "--headless", "--infilter=CSV:" + QString::fromLatin1(GetParam().filterOptions),
                         "--convert-to", "fods", "--outdir", dir.path(), csv});
    ASSERT_TRUE(calc.waitForFinished(120000)) << "LibreOffice Calc did not finish";
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();

    const Sheet sheet = ReadSheet(dir.filePath(QStringLiteral("Товары.fods")));
    const Sheet expected = Expected(table);
    ASSERT_EQ(sheet.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(sheet[r], expected[r]) << "row " << r + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, SpreadsheetReads,
                         testing::Values(SpreadsheetCase{"Excel", CsvForm::Excel, "59,34,0,1"},
                                         SpreadsheetCase{"Plain", CsvForm::Plain, "44,34,76,1"}),
                         CaseName());

} // namespace
