#include "toolkit/PrintedTable.h"

#include "toolkit/PagePainting.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

// Liberation Sans has the Cyrillic letters and is installed with the program; 9 points is a printed list's size.
constexpr const char* kFontFamily = "Liberation Sans";
constexpr qreal kPoints = 9;
// In millimetres: the space left and right of a cell's text, above and below a row's, between header parts and
// the width of the rules.
constexpr qreal kCellPad = 1.2;
constexpr qreal kRowPad = 0.5;
constexpr qreal kGap = 2;
constexpr qreal kRule = 0.15;
// The names keep at least this share of the width; the fonts shrink until the figures leave it to them.
constexpr qreal kNameShare = 0.3;
constexpr qreal kSmallestScale = 0.3;

using Piece = TablePages::Piece;

QString PageText(int page, int pages) {
    return QString::fromUtf8("стр. %1 из %2").arg(page).arg(pages);
}

// Breaks `text` into lines no wider than `width`, between words where it can and anywhere where a word is wider
// than the line, and appends them to `pieces`. An empty text is one empty line.
int Wrap(std::vector<Piece>& pieces, const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
    if (text.isEmpty()) {
        pieces.push_back({});
        return 1;
    }
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        pieces.push_back({line.textStart(), line.textLength()});
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The advances of one font's characters on one device, each measured once. The list's texts are Windows-1251:
// Latin and Cyrillic letters, figures and signs, which the sheet's fonts draw unshaped, so such a text is as wide
// as its characters' advances added up.
class Advances {
public:
    explicit Advances(const QFontMetricsF& metrics) : metrics_(metrics), table_(0x10000, -1) {}

    qreal operator()(QChar ch) {
        qreal& advance = table_[ch.unicode()];
        if (advance < 0) {
            advance = metrics_.horizontalAdvance(ch);
        }
        return advance;
    }
    qreal Width(const QString& text) {
        qreal sum = 0;
        for (QChar ch : text) {
            sum += (*this)(ch);
        }
        return sum;
    }
    // True when every character of `text` is of the scripts a list holds, which need no shaping.
    static bool Plain(const QString& text) {
        return std::all_of(text.begin(), text.end(), [](QChar ch) {
            const char16_t code = ch.unicode();
            return (code < 0x0590 || (code >= 0x2000 && code < 0x2190)) && !ch.isMark();
        });
    }

private:
    QFontMetricsF metrics_;
    std::vector<qreal> table_;
};

// Wrap for a plain text, as QTextLayout breaks it but a tenth of the cost, which is most of laying out a list
// of long names: between the places Unicode's line breaking allows, spaces hanging at the ends of lines, and
// anywhere within a word wider than the line.
int WrapPlain(std::vector<Piece>& pieces, const QString& text, Advances& advances, qreal width) {
    const qsizetype n = text.size();
    std::vector<bool> breaks(static_cast<size_t>(n) + 1, false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        breaks[static_cast<size_t>(at)] = true;
    }
    int lines = 0;
    qsizetype start = 0;
    do {
        qsizetype end = -1;
        qreal run = 0;
        qreal ink = 0;
        qsizetype i = start;
        for (; i < n; ++i) {
            run += advances(text[i]);
            ink = text[i].isSpace() ? ink : run;
            if (ink > width) {
                break;
            }
            end = breaks[static_cast<size_t>(i) + 1] ? i + 1 : end;
        }
        if (i == n) {
            end = n;
        } else if (end < 0) {
            end = std::max(i, start + 1);
        }
        pieces.push_back({static_cast<int>(start), static_cast<int>(end - start)});
        ++lines;
        start = end;
    } while (start < n);
    return lines;
}

std::vector<Piece> Wrapped(const QString& text, const QFont& font, QPaintDevice* device, qreal width) {
    std::vector<Piece> pieces;
    Wrap(pieces, text, font, device, width);
    return pieces;
}

qreal WidestWord(const QString& text, const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

} // namespace

TablePages::TablePages(PrintedTable table) : table_(std::move(table)) {
    for (const PrintedTable::Column& column : table_.columns) {
        heads_ << column.head;
    }
}

QString TablePages::Title() const {
    return table_.title;
}

int TablePages::Layout(QPaintDevice& device) {
    device_ = &device;
    qreal scale = 1;
    while (!Measure(scale) && scale > kSmallestScale) {
        scale *= 0.85;
    }
    Paginate();
    return static_cast<int>(pageRows_.size()) - 1;
}

std::pair<int, int> TablePages::RowsOn(int page) const {
    return {pageRows_[static_cast<size_t>(page)], pageRows_[static_cast<size_t>(page) + 1]};
}

qreal TablePages::RowHeight(int lines) const {
    return std::max(lines, 1) * lineHeight_ + 2 * kRowPad * mm_;
}

bool TablePages::Measure(qreal scale) {
    body_ = QFont(QString::fromLatin1(kFontFamily));
    body_.setPointSizeF(kPoints * scale);
    // The list's texts are Cyrillic and Latin letters, figures and signs, which need no shaping: laid out and
    // drawn letter by letter they cost a third, at the price of the font's kerning.
    body_.setStyleStrategy(QFont::PreferNoShaping);
    bold_ = body_;
    bold_.setBold(true);
    const QFontMetricsF metrics(body_, device_);
    const QFontMetricsF boldMetrics(bold_, device_);
    mm_ = device_->logicalDpiX() / 25.4;
    pad_ = kCellPad * mm_ * scale;
    lineHeight_ = std::max(metrics.lineSpacing(), boldMetrics.lineSpacing());
    ascent_ = std::max(metrics.ascent(), boldMetrics.ascent());
    width_ = device_->width();
    height_ = device_->height();
    const qreal gap = kGap * mm_;

    // Figures take what their widest text needs, their heads break between words; the names take the rest.
    const int cols = static_cast<int>(table_.columns.size());
    widths_.assign(static_cast<size_t>(cols), 0);
    nameColumn_ = -1;
    for (int c = 0; c < cols; ++c) {
        if (!table_.columns[c].figures) {
            nameColumn_ = nameColumn_ < 0 ? c : nameColumn_;
        } else {
            widths_[c] = WidestWord(table_.columns[c].head, boldMetrics);
        }
        if (c < table_.totals.size()) {
            widths_[c] = std::max(widths_[c], boldMetrics.horizontalAdvance(table_.totals[c]));
        }
    }
    // Unshaped, a text is as wide as its characters' advances added up; the figures are made of a few characters.
    Advances advances(metrics);
    // The names wait for the width the figures leave them.
    std::vector<QString> names(static_cast<size_t>(table_.rowCount));
    for (int r = 0; r < table_.rowCount; ++r) {
        QStringList texts = table_.row(r);
        for (int c = 0; c < cols && c < texts.size(); ++c) {
            if (c != nameColumn_) {
                widths_[c] = std::max(widths_[c], Advances::Plain(texts[c]) ? advances.Width(texts[c])
                                                                            : metrics.horizontalAdvance(texts[c]));
            } else {
                names[r] = std::move(texts[c]);
            }
        }
    }
    qreal figures = 0;
    for (int c = 0; c < cols; ++c) {
        if (c != nameColumn_) {
            // The line breaking measures in whole 64ths of a pixel: a little more keeps the widest word on its line.
            widths_[c] += 2 * pad_ + 1;
            figures += widths_[c];
        }
    }
    bool fits = true;
    if (nameColumn_ >= 0) {
        widths_[nameColumn_] = std::max(width_ - figures, 0.0);
        fits = widths_[nameColumn_] >= kNameShare * width_;
    } else {
        fits = figures <= width_;
    }
    left_.assign(static_cast<size_t>(cols), 0);
    for (int c = 1; c < cols; ++c) {
        left_[c] = left_[c - 1] + widths_[c - 1];
    }

    // The running header: the title breaks into lines beside the date and the widest page number.
    const qreal right = metrics.horizontalAdvance(table_.date + QStringLiteral("   ") + PageText(9999, 9999));
    titleLines_ = Wrapped(table_.title, bold_, device_, std::max(width_ - right - gap, width_ / 4));
    headerHeight_ = static_cast<qreal>(titleLines_.size()) * lineHeight_ + 2 * gap;
    noteLines_.clear();
    for (int n = 0; n < table_.notes.size(); ++n) {
        std::vector<Piece> pieces;
        Wrap(pieces, table_.notes[n], body_, device_, width_);
        for (const Piece& piece : pieces) {
            noteLines_.emplace_back(n, piece);
        }
    }
    notesHeight_ = noteLines_.empty() ? 0 : static_cast<qreal>(noteLines_.size()) * lineHeight_ + gap;

    headPieces_.assign(static_cast<size_t>(cols), {});
    size_t headLines = 1;
    for (int c = 0; c < cols; ++c) {
        headPieces_[c] = Wrapped(table_.columns[c].head, bold_, device_, widths_[c] - 2 * pad_);
        headLines = std::max(headLines, headPieces_[c].size());
    }
    headHeight_ = RowHeight(static_cast<int>(headLines));

    // Every row must fit on a page of its own under the header and the heads.
    const qreal room = height_ - headerHeight_ - headHeight_;
    rowPieces_.clear();
    namePieces_.clear();
    rowPieces_.reserve(static_cast<size_t>(table_.rowCount) + 1);
    for (int r = 0; r < table_.rowCount; ++r) {
        rowPieces_.push_back(static_cast<int>(namePieces_.size()));
        if (nameColumn_ >= 0) {
            const QString& name = names[r];
            const qreal line = widths_[nameColumn_] - 2 * pad_;
            const int lines = Advances::Plain(name) ? WrapPlain(namePieces_, name, advances, line)
                                                    : Wrap(namePieces_, name, body_, device_, line);
            fits = fits && RowHeight(lines) <= room;
        }
    }
    rowPieces_.push_back(static_cast<int>(namePieces_.size()));

    totalsPieces_.assign(static_cast<size_t>(cols), {});
    totalsHeight_ = 0;
    if (!table_.totals.isEmpty() && nameColumn_ >= 0 && nameColumn_ < table_.totals.size()) {
        totalsPieces_[nameColumn_] =
            Wrapped(table_.totals[nameColumn_], bold_, device_, widths_[nameColumn_] - 2 * pad_);
    }
    if (!table_.totals.isEmpty()) {
        totalsHeight_ =
            RowHeight(static_cast<int>(std::max<size_t>(totalsPieces_[std::max(nameColumn_, 0)].size(), 1)));
    }
    return fits;
}

void TablePages::Paginate() {
    pageRows_.assign(1, 0);
    qreal y = headerHeight_ + notesHeight_ + headHeight_;
    for (int r = 0; r < table_.rowCount; ++r) {
        const qreal height = RowHeight(rowPieces_[r + 1] - rowPieces_[r]);
        // A row that does not fit below the last one starts a page; the first row of a page always stays on it.
        if (y + height > height_ && r > pageRows_.back()) {
            pageRows_.push_back(r);
            y = headerHeight_ + headHeight_;
        }
        y += height;
    }
    if (totalsHeight_ > 0 && y + totalsHeight_ > height_ && table_.rowCount > pageRows_.back()) {
        pageRows_.push_back(table_.rowCount);
    }
    pageRows_.push_back(table_.rowCount);
}

void TablePages::PaintHeader(QPainter& painter, int page) const {
    painter.setFont(bold_);
    for (size_t i = 0; i < titleLines_.size(); ++i) {
        painter.drawText(QPointF(0, static_cast<qreal>(i) * lineHeight_ + ascent_),
                         table_.title.mid(titleLines_[i].start, titleLines_[i].length));
    }
    painter.setFont(body_);
    const int pages = static_cast<int>(pageRows_.size()) - 1;
    const QString right = table_.date + QStringLiteral("   ") + PageText(page + 1, pages);
    painter.drawText(QPointF(width_ - QFontMetricsF(body_, device_).horizontalAdvance(right), ascent_), right);
    const qreal rule = static_cast<qreal>(titleLines_.size()) * lineHeight_ + kGap * mm_ / 2;
    painter.drawLine(QPointF(0, rule), QPointF(width_, rule));
}

void TablePages::PaintLine(QPainter& painter, qreal top, const QFont& font, const QStringList& texts,
                           const std::function<std::span<const Piece>(int col)>& piecesOf) const {
    painter.setFont(font);
    const QFontMetricsF metrics(font, device_);
    const qreal baseline = top + kRowPad * mm_ + ascent_;
    for (int c = 0; c < static_cast<int>(widths_.size()) && c < texts.size(); ++c) {
        const QString& text = texts[c];
        if (text.isEmpty()) {
            continue;
        }
        const bool right = table_.columns[c].figures;
        const qreal x = left_[c] + pad_;
        const qreal width = widths_[c] - 2 * pad_;
        const std::span<const Piece> pieces = piecesOf(c);
        if (pieces.empty()) {
            painter.drawText(QPointF(right ? x + width - metrics.horizontalAdvance(text) : x, baseline), text);
            continue;
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            QString part = text.mid(pieces[i].start, pieces[i].length);
            const qreal y = baseline + static_cast<qreal>(i) * lineHeight_;
            if (right) {
                while (part.endsWith(QLatin1Char(' '))) {
                    part.chop(1);
                }
                painter.drawText(QPointF(x + width - metrics.horizontalAdvance(part), y), part);
            } else {
                painter.drawText(QPointF(x, y), part);
            }
        }
    }
}

void TablePages::PaintPage(QPainter& painter, int page) const {
    painter.save();
    painter.setPen(QPen(Qt::black, kRule * mm_));
    PaintHeader(painter, page);
    qreal y = headerHeight_;
    if (page == 0) {
        painter.setFont(body_);
        for (size_t i = 0; i < noteLines_.size(); ++i) {
            const auto& [note, piece] = noteLines_[i];
            painter.drawText(QPointF(0, y + static_cast<qreal>(i) * lineHeight_ + ascent_),
                             table_.notes[note].mid(piece.start, piece.length));
        }
        y += notesHeight_;
    }
    const qreal top = y;
    const int cols = static_cast<int>(widths_.size());
    const qreal tableWidth = left_.empty() ? 0 : left_.back() + widths_.back();

    painter.fillRect(QRectF(0, y, tableWidth, headHeight_), QColor(0xE8, 0xE8, 0xE8));
    PaintLine(painter, y, bold_, heads_, [this](int c) { return std::span<const Piece>(headPieces_[c]); });
    y += headHeight_;
    painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));

    const auto [first, last] = RowsOn(page);
    for (int r = first; r < last; ++r) {
        const int firstPiece = rowPieces_[r];
        const int lines = rowPieces_[r + 1] - firstPiece;
        const qreal height = RowHeight(lines);
        PaintLine(painter, y, body_, table_.row(r), [this, r, firstPiece, lines](int c) {
            if (c != nameColumn_) {
                return std::span<const Piece>();
            }
            return std::span<const Piece>(namePieces_.data() + firstPiece, static_cast<size_t>(lines));
        });
        y += height;
        painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
    }
    if (page == static_cast<int>(pageRows_.size()) - 2 && totalsHeight_ > 0) {
        // The totals stand apart from the rows above them by a double rule.
        const qreal gap = kRule * mm_ * 3;
        painter.drawLine(QPointF(0, y + gap), QPointF(tableWidth, y + gap));
        PaintLine(painter, y + gap, bold_, table_.totals, [this](int c) {
            if (c != nameColumn_) {
                return std::span<const Piece>();
            }
            return std::span<const Piece>(totalsPieces_[c]);
        });
        y += gap + totalsHeight_;
        painter.drawLine(QPointF(0, y), QPointF(tableWidth, y));
    }
    for (int c = 0; c < cols; ++c) {
        painter.drawLine(QPointF(left_[c], top), QPointF(left_[c], y));
    }
    painter.drawLine(QPointF(tableWidth, top), QPointF(tableWidth, y));
    painter.drawLine(QPointF(0, top), QPointF(tableWidth, top));
    painter.restore();
}

PrintedTable ReportTable(const QString& title, int rowCount, std::function<QString(int row)> name,
                         std::function<int32_t(int row)> quantity, int64_t total) {
    PrintedTable table;
    table.title = title;
    table.date = PrintedDate();
    table.columns = {
        {QString::fromUtf8("№"), true}, {QString::fromUtf8("Наименование"), false}, {QString::fromUtf8("Кол"), true}};
    table.rowCount = rowCount;
    table.row = [name = std::move(name), quantity = std::move(quantity)](int row) {
        return QStringList{QString::number(row + 1), name(row), QString::number(quantity(row))};
    };
    table.totals = {QString(), QString::fromUtf8("Итого"), QString::number(total)};
    return table;
}

} // namespace toolkit
