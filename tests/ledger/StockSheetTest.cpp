// The stock sheet as it comes out of a PDF file, read back with poppler's tools as a person reads the paper.
#include "ledger/StockSheet.h"

#include "ledger/GoodsTable.h"
#include "support/ListBuilder.h"
#include "support/PdfReader.h"
#include "support/QtPrinters.h"
#include "support/TestCases.h"
#include "toolkit/PagePainting.h"
#include "toolkit/PrintedTable.h"
#include "toolkit/TextCodec.h"

#include <QImage>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// 255 bytes of names: one of words, one of a single letter with no place to break.
const QString kLongWords =
    U("Молоко пастеризованное 3,2% в бутылке 0,9 л, производитель ООО Молочный двор, "
      "срок хранения 10 суток, хранить при температуре от +2 до +6 градусов, "
      "партия для сетевых магазинов и киосков у метро, поставка по средам и пятницам с двух складов у Курского вок");
const QString kSolid = QString(255, QChar(0x0429));

class StockSheetPdf : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(kLongWords.size(), 255);
    }

    // The sheet of `table` as the list "Склад.zmb", in a PDF on pages of `layout`; the pages' texts.
    QStringList Print(const QPageLayout& layout = toolkit::DefaultPageLayout()) {
        toolkit::TablePages sheet(StockSheet(*table, QStringLiteral("/somewhere/Склад.zmb")));
        EXPECT_EQ(toolkit::WritePdf(Pdf(), sheet, layout), toolkit::PrintOutcome::Done);
        return PdfPages(Pdf());
    }
    QString Pdf() const { return dir.filePath(QStringLiteral("sheet.pdf")); }

    void Add(const QString& name, int32_t monthStart = 0) {
        ListBuilder(*table).Position(name.toUtf8().constData(), monthStart);
    }

    static QStringList Lines(const QString& page) {
        QStringList lines;
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                lines << line.simplified();
            }
        }
        return lines;
    }

    // The numbers of the rows on a page, in order: the lines that start with a number.
    static std::vector<int> RowNumbers(const QString& page) {
        std::vector<int> numbers;
        static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s"));
        for (const QString& line : page.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = row.match(line);
            if (match.hasMatch()) {
                numbers.push_back(match.captured(1).toInt());
            }
        }
        return numbers;
    }

    static std::vector<int> OneTo(int n) {
        std::vector<int> numbers;
        for (int i = 1; i <= n; ++i) {
            numbers.push_back(i);
        }
        return numbers;
    }

    // Every page: the list's name, the date and its number of the count in the header, the column heads.
    static void ExpectHeaders(const QStringList& pages) {
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = Lines(pages[p]);
            ASSERT_GE(lines.size(), 2) << "page " << p + 1;
            EXPECT_EQ(lines[0],
                      U("Склад.zmb ") + toolkit::PrintedDate() + U(" стр. %1 из %2").arg(p + 1).arg(pages.size()));
            EXPECT_TRUE(lines[1].startsWith(U("№ Наименование В Ост.на Продано Получено Отписано")))
                << lines[1].toStdString();
        }
    }

    // The words of a page, and the first one with `text`.
    static const PdfWord* Word(const std::vector<PdfWord>& words, int page, const QString& text) {
        for (const PdfWord& word : words) {
            if (word.page == page && word.text == text) {
                return &word;
            }
        }
        ADD_FAILURE() << "no word " << text.toStdString() << " on page " << page;
        return nullptr;
    }

    // No word of a name reaches into the figures: they all end left of where the first figure column's text starts.
    void ExpectNamesInsideTheirColumn(int page) {
        const std::vector<PdfWord> words = PdfWords(Pdf());
        const PdfWord* name = Word(words, page, U("Наименование"));
        const PdfWord* figures = Word(words, page, U("наличии"));
        ASSERT_TRUE(name != nullptr && figures != nullptr);
        int checked = 0;
        for (const PdfWord& word : words) {
            if (word.page == page && std::abs(word.box.left() - name->box.left()) < 0.5 && word.text.size() > 1) {
                EXPECT_LT(word.box.right(), figures->box.left()) << word.text.toStdString();
                ++checked;
            }
        }
        EXPECT_GT(checked, 1);
    }

    std::unique_ptr<GoodsTable> table = std::make_unique<GoodsTable>();
    QTemporaryDir dir;
};

TEST_F(StockSheetPdf, HoldsEveryPositionWithItsFiguresRightAlignedInTheirColumnsAndTheTotals) {
    ListBuilder(*table)
        .Position("Хлеб", 10)
        .Receipt("П-1", 5)
        .Dispatch("О-1", 3)
        .Sale(12, 2)
        .Position("Соль")
        .Sale(1, -4)
        .Position("Чай \"Жёлтый\", 100г", 7);
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    ExpectHeaders(pages);
    // A zero figure is an empty cell, as in the goods list; the totals write every figure.
    EXPECT_EQ(Lines(pages[0]).mid(3), (QStringList{U("1 Хлеб 10 10 2 5 3"), U("2 Соль 4 -4"),
                                                   U("3 Чай \"Жёлтый\", 100г 7 7"), U("Итого 21 17 -2 5 3")}));

    // Each figure ends where the last word of its column's head ends.
    const std::vector<PdfWord> words = PdfWords(Pdf());
    const QString heads[] = {U("наличии"), U("месяц"), U("Продано"), U("Получено"), U("Отписано")};
    std::vector<qreal> rightEdges;
    for (const QString& head : heads) {
        const PdfWord* word = Word(words, 1, head);
        ASSERT_NE(word, nullptr);
        rightEdges.push_back(word->box.right());
    }
    struct Figure {
        const char* text;
        int column;
        qreal top;
    };
    const PdfWord* bread = Word(words, 1, U("Хлеб"));
    const PdfWord* salt = Word(words, 1, U("Соль"));
    const PdfWord* total = Word(words, 1, U("Итого"));
    ASSERT_TRUE(bread && salt && total);
    const Figure figures[] = {{"10", 0, bread->box.top()}, {"10", 1, bread->box.top()}, {"2", 2, bread->box.top()},
                              {"5", 3, bread->box.top()},  {"3", 4, bread->box.top()},  {"4", 0, salt->box.top()},
                              {"-4", 2, salt->box.top()},  {"21", 0, total->box.top()}, {"17", 1, total->box.top()},
                              {"-2", 2, total->box.top()}};
    for (const Figure& figure : figures) {
        const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
            return word.text == U(figure.text) && std::abs(word.box.top() - figure.top) < 1 &&
                   std::abs(word.box.right() - rightEdges[figure.column]) < 0.5;
        });
        EXPECT_NE(found, words.end()) << figure.text << " in column " << figure.column;
    }
}

TEST_F(StockSheetPdf, RepeatsTheHeaderAndTheColumnHeadsOnEveryPageAndRunsTheRowsOnInOrder) {
    for (int i = 1; i <= 200; ++i) {
        Add(U("Товар %1").arg(i), i);
    }
    const QStringList pages = Print();
    ASSERT_GE(pages.size(), 3);
    ExpectHeaders(pages);
    std::vector<int> rows;
    for (int p = 0; p < pages.size(); ++p) {
        const std::vector<int> onPage = RowNumbers(pages[p]);
        EXPECT_FALSE(onPage.empty()) << "page " << p + 1;
        rows.insert(rows.end(), onPage.begin(), onPage.end());
        EXPECT_EQ(pages[p].contains(U("Итого")), p == pages.size() - 1) << "page " << p + 1;
    }
    EXPECT_EQ(rows, OneTo(200));
    // 1 + 2 + ... + 200 twice over: in stock and at the start of the month.
    EXPECT_EQ(Lines(pages.constLast()).constLast(), U("Итого 20100 20100 0 0 0"));
}

TEST_F(StockSheetPdf, WrapsLongNamesInsideTheirColumnAndKeepsThemWhole) {
    Add(kLongWords);
    Add(kSolid);
    Add(U("Соль"));
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(WithoutSpaces(pages[0]).contains(U("1") + WithoutSpaces(kLongWords) + U("2") + kSolid + U("3Соль")))
        << pages[0].toStdString();
    // Neither fits one line.
    EXPECT_FALSE(pages[0].contains(kSolid));
    EXPECT_FALSE(pages[0].contains(kLongWords.trimmed()));
    ExpectNamesInsideTheirColumn(1);
}

// The largest list there is, every text 255 bytes and every line in use: how many pages it takes is pinned, so
// that a change in the layout shows (looked at when it was pinned: 8 to 10 rows a page, 6 to 9 lines a name).
TEST_F(StockSheetPdf, OfTheWorstListTakesItsPagesAndHoldsEveryRow) {
    for (int i = 0; i < kMaxItems; ++i) {
        zemb& item = (*table)[i];
        item.name = std::string(kMaxTextBytes, static_cast<char>(0xC0 + i % 32));
        item.monthStart = i;
        for (int d = 0; d < kDays; ++d) {
            item.sales[d] = i % 7 - 3;
        }
        for (LineKind kind : kLineKinds) {
            auto [lines, count] = LinesOf(item, kind);
            for (nakladnye& line : lines) {
                line = {std::string(kMaxTextBytes, '1'), 15, std::string(kMaxTextBytes, 'n')};
            }
            count = kMaxLines;
        }
    }
    table->SetItemCount(kMaxItems);
    const QStringList pages = Print();
    EXPECT_EQ(pages.size(), 176);
    ExpectHeaders(pages);
    std::vector<int> rows;
    for (const QString& page : pages) {
        const std::vector<int> onPage = RowNumbers(page);
        rows.insert(rows.end(), onPage.begin(), onPage.end());
    }
    EXPECT_EQ(rows, OneTo(kMaxItems));
    EXPECT_TRUE(pages.constLast().contains(U("Итого")));
    ExpectNamesInsideTheirColumn(1);
    ExpectNamesInsideTheirColumn(static_cast<int>(pages.size()));
}

struct PageCase {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
};

class StockSheetOnPages : public StockSheetPdf, public testing::WithParamInterface<PageCase> {};

TEST_P(StockSheetOnPages, FitsThePageItIsGiven) {
    // The long names have no figures, which would stand between the pieces of their names in the text.
    for (int i = 1; i <= 40; ++i) {
        Add(i % 10 == 0 ? kSolid : U("Товар %1").arg(i), i % 10 == 0 ? 0 : -i);
    }
    const QPageLayout layout(QPageSize(GetParam().size), GetParam().orientation, QMarginsF(10, 10, 10, 10),
                             QPageLayout::Millimeter);
    const QStringList pages = Print(layout);
    const QSizeF size = PdfPageSize(Pdf());
    const QSizeF expected = layout.fullRect(QPageLayout::Point).size();
    EXPECT_NEAR(size.width(), expected.width(), 1);
    EXPECT_NEAR(size.height(), expected.height(), 1);
    ExpectHeaders(pages);
    std::vector<int> rows;
    QString text;
    for (const QString& page : pages) {
        const std::vector<int> onPage = RowNumbers(page);
        rows.insert(rows.end(), onPage.begin(), onPage.end());
        text += page;
    }
    EXPECT_EQ(rows, OneTo(40));
    EXPECT_EQ(WithoutSpaces(text).count(kSolid), 4);
    EXPECT_TRUE(Lines(pages.constLast()).constLast().startsWith(U("Итого -720 -720")));
    ExpectNamesInsideTheirColumn(1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StockSheetOnPages,
                         testing::Values(PageCase{"A4Landscape", QPageSize::A4, QPageLayout::Landscape},
                                         PageCase{"A5Landscape", QPageSize::A5, QPageLayout::Landscape},
                                         PageCase{"A6Portrait", QPageSize::A6, QPageLayout::Portrait},
                                         PageCase{"LetterPortrait", QPageSize::Letter, QPageLayout::Portrait}),
                         CaseName());

TEST_F(StockSheetPdf, RendersAPageThatIsNotBlank) {
    for (int i = 1; i <= 10; ++i) {
        Add(U("Товар %1").arg(i), i);
    }
    Print();
    const QImage page(RenderPdfPage(Pdf(), 1, 30));
    ASSERT_FALSE(page.isNull());
    // A4 is 210 by 297 mm.
    EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210, 0.02);
    // Ink in the header and the table at the top of the page; the rest of it is paper.
    auto inked = [&page](int fromRow, int toRow) {
        int dark = 0;
        for (int y = fromRow; y < toRow; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return dark;
    };
    EXPECT_GT(inked(0, page.height() / 4), page.width() * 2);
    EXPECT_EQ(inked(page.height() / 2, page.height()), 0);
}

} // namespace
