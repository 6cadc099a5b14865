/*
 * Shows what a parsed CSV import would do to the list and lets the user accept or refuse it. The
 * constructor builds the labels, grid and buttons once and gives the grid a callback that makes
 * cell texts on demand from import_. Fill points import_ at the caller's import, writes the two
 * summary lines and sizes the grid; Clear drops that pointer again. The buttons only close the
 * form with Ok or Cancel, so the adding itself is left to the caller.
 */
#include "listfile/TFImportCsv.h"

#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 470;
constexpr int kBorder = 8;
constexpr int kGridTop = 48;
constexpr int kGridHeight = 370;
// Before the days: the row's number, its verdict, the name and the opening quantity.
constexpr int kFirstDayCol = 4;

QString Figure(int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

// Names a column for an error text: the opening quantity by its heading, any other by its number,
// so that column 5 reads "5".
QString ColumnName(int column) {
    return column == kOpeningColumn ? QString::fromUtf8("Ост.на месяц") : QString::number(column);
}

// Anything other than a semicolon or a tab is reported as a comma.
QString Separator(char separator) {
    switch (separator) {
    case ';':
        return QString::fromUtf8("«;»");
    case '\t':
        return QString::fromUtf8("табуляция");
    default:
        return QString::fromUtf8("«,»");
    }
}

} // namespace

TFImportCsv::TFImportCsv()
    : toolkit::Form(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FImportCsv");
    setWindowTitle(QString::fromUtf8("Импорт из CSV"));
    SetClientSize(kClientWidth, kClientHeight);
    SetEscapeCancels(true);
    toolkit::Colour(*this, QPalette::Window, toolkit::kSilver);

    const int innerWidth = kClientWidth - 2 * kBorder;
    LFile = new QLabel(this);
    LFile->setObjectName("LFile");
    LFile->setGeometry(kBorder, kBorder, innerWidth, 16);
    LTotal = new QLabel(this);
    LTotal->setObjectName("LTotal");
    LTotal->setGeometry(kBorder, kBorder + 18, innerWidth, 16);
    toolkit::MakeBold(*LTotal);

    SStroki =
        toolkit::MakeGrid(this, "SStroki", QRect(kBorder, kGridTop, innerWidth, kGridHeight), kFirstDayCol + kDays, 2);
    // The four leading columns take 685 pixels, and resize gives each day column 40 more without
    // touching those four. Together they are far wider than the 744 pixels of the grid.
    std::vector<int> widths = {45, 340, 220, 80};
    widths.resize(kFirstDayCol + kDays, 40);
    SStroki->SetColWidths(0, widths);
    const char* headers[] = {"Строка", "Что будет", "Наименование", "Ост.на месяц"};
    for (int col = 0; col < kFirstDayCol; ++col) {
        SStroki->SetCell(col, 0, QString::fromUtf8(headers[col]));
    }
    for (int d = 1; d <= kDays; ++d) {
        SStroki->SetCell(kFirstDayCol + d - 1, 0, QString::number(d));
    }
    // The callback reads import_ at the moment of the call, so one registration serves every later
    // Fill. Row 0 holds the headings and grid row n shows rows[n - 1]; without an import, or
    // outside its rows, nullopt says there is no text from here.
    SStroki->SetCellSource([this](int col, int row) -> std::optional<QString> {
        if (import_ == nullptr || row < 1 || row > static_cast<int>(import_->rows.size())) {
            return std::nullopt;
        }
        const ImportRow& line = import_->rows[static_cast<size_t>(row - 1)];
        const bool adds = line.verdict == ImportVerdict::Add;
        switch (col) {
        case 0:
            return QString::number(line.record);
        case 1:
            return Verdict(line);
        case 2:
            return line.name;
        case 3:
            // Figures appear only for a row that will be added; for the others the verdict column
            // gives the reason instead.
            return adds ? Figure(line.monthStart) : QString();
        default:
            // Day columns start at kFirstDayCol, so column 4 reads sales[0], the 1st of the month.
            return adds ? Figure(line.sales[static_cast<size_t>(col - kFirstDayCol)]) : QString();
        }
    });

    // Centres the buttons in the strip under the grid: it starts at 418 and is 52 high, which
    // leaves 27 around a button of 25, so they start at 431.
    const int buttonTop = kGridTop + kGridHeight + (kClientHeight - kGridTop - kGridHeight - 25) / 2;
    BDobavit = toolkit::MakeBitButton(this, "BDobavit", "Добавить", QRect(kClientWidth / 2 - 130, buttonTop, 120, 25),
                                      toolkit::Glyph::Ok);
    BOtmena = toolkit::MakeBitButton(this, "BOtmena", "Отмена", QRect(kClientWidth / 2 + 10, buttonTop, 120, 25),
                                     toolkit::Glyph::No);
    connect(BDobavit, &QPushButton::clicked, this, [this] { BDobavitClick(); });
    connect(BOtmena, &QPushButton::clicked, this, [this] { BOtmenaClick(); });
    setTabOrder(SStroki, BDobavit);
    setTabOrder(BDobavit, BOtmena);
    toolkit::CentreOnScreen(*this);
}

// The switch has no default, so a compiler can warn when a new verdict is left without a text; a
// value outside the enumeration gives an empty string.
QString TFImportCsv::Verdict(const ImportRow& row) {
    switch (row.verdict) {
    case ImportVerdict::Add:
        return QString::fromUtf8("добавить");
    case ImportVerdict::Header:
        return QString::fromUtf8("заголовок, не добавлять");
    case ImportVerdict::NameHasControlCharacter:
        return QString::fromUtf8("нет: в наименовании перевод строки или другой управляющий символ");
    case ImportVerdict::NameOutsideCodePage:
        return QString::fromUtf8("нет: в наименовании символ, которого в список не записать");
    case ImportVerdict::NameTooLong:
        return QString::fromUtf8("нет: наименование длиннее 255 символов");
    case ImportVerdict::BadNumber:
        // Both texts go into one arg call: a "%2" inside the user's own cell text is then kept as
        // it is and not replaced by the column name.
        return QString::fromUtf8("нет: «%1» в столбце «%2» — не целое число").arg(row.text, ColumnName(row.column));
    case ImportVerdict::TooManyColumns:
        return QString::fromUtf8("нет: текст правее столбца 31-го дня");
    case ImportVerdict::BadQuotes:
        return QString::fromUtf8("нет: кавычки не по правилам CSV");
    case ImportVerdict::ListFull:
        return QString::fromUtf8("нет: в списке больше нет места (1500 позиций)");
    }
    return {};
}

void TFImportCsv::Fill(const QString& fileName, const CsvImport& import) {
    // Only the address is kept, and cells are read through it after Fill has returned. The import
    // must stay alive and unchanged until Clear or the next Fill.
    import_ = &import;
    QString form =
        import.encoding == CsvEncoding::Windows1251 ? QString::fromUtf8("Windows-1251") : QString::fromUtf8("UTF-8");
    if (import.byteOrderMark) {
        form += QString::fromUtf8(" с меткой BOM");
    }
    form += QString::fromUtf8(", разделитель ") + Separator(import.separator);
    if (import.byName) {
        form += QString::fromUtf8(", столбцы по заголовку");
    } else if (import.header) {
        form += QString::fromUtf8(", первая строка — заголовок");
    }
    LFile->setText(QString::fromUtf8("Файл «%1»: %2.").arg(QFileInfo(fileName).fileName(), form));
    // The heading line is among import.rows but is no position, so it is left out of the count.
    // With 10 rows, one of them the heading, and 7 to add, the line reads 7 of 9, with 2 not
    // added.
    const int rows = static_cast<int>(import.rows.size()) - (import.header ? 1 : 0);
    LTotal->setText(QString::fromUtf8("Будет добавлено позиций: %1 из %2, не добавить строк: %3.")
                        .arg(import.adding)
                        .arg(rows)
                        .arg(rows - import.adding));
    SStroki->SetRowCount(2);
    SStroki->SetFixedRows(1);
    SStroki->SetFixedCols(1);
    // One row more than the import has, for the headings. The texts are rewritten last, when
    // import_ and the row count already agree.
    SStroki->SetRowCount(static_cast<int>(import.rows.size()) + 1);
    SStroki->RewriteFromSource();
    BDobavit->setEnabled(import.adding > 0);
}

void TFImportCsv::Clear() {
    // The pointer goes first, so that the rewrite below gets nullopt for its cells and does not
    // read an import the caller may be about to destroy.
    import_ = nullptr;
    SStroki->SetRowCount(2);
    SStroki->RewriteFromSource();
}

void TFImportCsv::FormActivate() {
    SStroki->setFocus(Qt::ActiveWindowFocusReason);
}

void TFImportCsv::BDobavitClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void TFImportCsv::BOtmenaClick() {
    CloseWith(toolkit::ModalResult::Cancel);
}
