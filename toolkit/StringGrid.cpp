#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultCount = 5;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kTextIndent = 2;
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr qsizetype kShapedCacheSize = 4096;
// How near the viewport's edge a drag scrolls, and how often.
constexpr int kDragScrollMargin = 16;
constexpr int kDragScrollInterval = 50;

// Restores a flag on leaving a scope, also when an event handler re-enters.
class FlagGuard {
public:
    FlagGuard(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
    ~FlagGuard() { flag_ = old_; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

QRect TextRect(const QRect& cell) {
    return cell.adjusted(kTextIndent, 0, -2, -1);
}

// Texts run to 255 characters; shaping more than can show costs most of a repaint. Adding up
// the characters' own advances is cheap and cuts the text a little beyond the cell's edge.
QString VisiblePart(const QString& text, const QFontMetrics& metrics, int width) {
    int used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        used += metrics.horizontalAdvance(text[i]);
        if (used > width) {
            return text.left(i + 2);
        }
    }
    return text;
}

} // namespace

StringGrid::StringGrid(QWidget* parent)
    : QAbstractScrollArea(parent), colWidths_(kDefaultCount, kDefaultColWidth), rowHeight_(kDefaultRowHeight) {
    // The cells are painted straight onto the viewport; the fixed ones in the margins around it,
    // which the scroll area keeps for them.
    Reshape(kDefaultCount, kDefaultCount);
    SetFixed(1, 1);
    curCol_ = 1;
    curRow_ = 1;
    LayOut();
}

StringGrid::~StringGrid() {
    // Handlers may point into windows that are already going away.
    onSelectCell = nullptr;
    onClick = nullptr;
    onDblClick = nullptr;
    if (editor_ != nullptr) {
        editor_->removeEventFilter(this);
        editor_->disconnect(this);
    }
}

int StringGrid::ColCount() const {
    return cols_;
}

int StringGrid::RowCount() const {
    return rows_;
}

int StringGrid::FixedRows() const {
    return fixedRows_;
}

int StringGrid::FixedCols() const {
    return fixedCols_;
}

void StringGrid::SetColCount(int count) {
    Reshape(std::max(count, 1), RowCount());
}

void StringGrid::SetRowCount(int count) {
    Reshape(ColCount(), std::max(count, 1));
}

void StringGrid::Reshape(int cols, int rows) {
    if (cols == cols_ && rows == rows_) {
        return;
    }
    SetFixed(std::min(fixedCols_, cols - 1), std::min(fixedRows_, rows - 1));
    const int col = std::max(std::min(curCol_, cols - 1), fixedCols_);
    const int row = std::max(std::min(curRow_, rows - 1), fixedRows_);
    const bool moved = col != curCol_ || row != curRow_;
    const bool newColumns = cols != cols_;
    const int firstChangedRow = std::min(rows, rows_);
    const auto scrolls = [this] {
        return std::pair(horizontalScrollBar()->maximum() > 0, verticalScrollBar()->maximum() > 0);
    };
    const auto scrolledBefore = scrolls();
    // Rows go and come as whole ranges of the one vector; nothing is done per row that does not show.
    if (newColumns) {
        SetColumns(cols);
    }
    rows_ = rows;
    cells_.resize(static_cast<size_t>(rows_) * cols_);
    ++version_;
    colWidths_.resize(static_cast<size_t>(cols_), kDefaultColWidth);
    LayOut();
    // A scroll bar that comes or goes narrows or widens the viewport and the fixed strips beside it.
    if (newColumns || scrolls() != scrolledBefore) {
        viewport()->update();
        update();
    } else {
        RowsChanged(firstChangedRow);
    }
    if (moved) {
        PutCurrent(col, row);
        // The cell is gone, so the move stands whatever the handler answers.
        RaiseSelectCell(col, row);
    }
}

void StringGrid::RowsChanged(int first) {
    // Lines are added and removed at the end of a long grid, mostly out of view: the rows above the first one
    // that came or went show as they did, and the frame, the header and the parent under it need no repaint.
    const int top = std::max((first - fixedRows_) * rowHeight_ - offsetY_, 0);
    const QRect cells = viewport()->rect().adjusted(0, top, 0, 0);
    if (!cells.isEmpty()) {
        viewport()->update(cells);
    }
    const QRect area = viewport()->geometry();
    const QRect numbers(area.left() - FixedWidth(), area.top() + top, FixedWidth(), area.height() - top);
    if (!numbers.isEmpty()) {
        update(numbers);
    }
}

void StringGrid::SetColumns(int cols) {
    std::vector<StoredCell> cells(static_cast<size_t>(rows_) * cols);
    const int kept = std::min(cols, cols_);
    for (int row = 0; row < rows_; ++row) {
        for (int col = 0; col < kept; ++col) {
            cells[static_cast<size_t>(row) * cols + col] = std::move(cells_[Offset(col, row)]);
        }
    }
    cells_ = std::move(cells);
    cols_ = cols;
}

void StringGrid::SetFixed(int cols, int rows) {
    if (cols == fixedCols_ && rows == fixedRows_) {
        return;
    }
    fixedCols_ = cols;
    fixedRows_ = rows;
    ++version_;
    viewport()->update();
    update();
    // Every cell may have changed from fixed to scrolled or back, the edited one included.
    if (editor_ != nullptr) {
        ShowInEditor(curCol_, curRow_);
    }
}

void StringGrid::SetFixedRows(int count) {
    count = std::clamp(count, 0, RowCount() - 1);
    if (count == FixedRows()) {
        return;
    }
    SetFixed(fixedCols_, count);
    LayOut();
    PutCurrent(fixedCols_, fixedRows_);
}

void StringGrid::SetFixedCols(int count) {
    count = std::clamp(count, 0, ColCount() - 1);
    if (count == FixedCols()) {
        return;
    }
    SetFixed(count, fixedRows_);
    LayOut();
    PutCurrent(fixedCols_, fixedRows_);
}

void StringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) {
        return;
    }
    SetColWidths(col, {width});
}

void StringGrid::SetColWidths(int first, const std::vector<int>& widths) {
    const int end = std::min(ColCount(), first + static_cast<int>(widths.size()));
    if (first < 0 || first >= end) {
        return;
    }
    for (int col = first; col < end; ++col) {
        colWidths_[static_cast<size_t>(col)] = std::max(widths[static_cast<size_t>(col - first)], 0);
    }
    LayOut();
    viewport()->update();
    update();
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && col < ColCount() ? colWidths_[static_cast<size_t>(col)] : 0;
}

void StringGrid::SetDefaultRowHeight(int height) {
    height = std::max(height, 1);
    if (height == rowHeight_) {
        return;
    }
    rowHeight_ = height;
    LayOut();
    viewport()->update();
    update();
}

int StringGrid::RowHeight() const {
    return rowHeight_;
}

QString StringGrid::Cell(int col, int row) const {
    if (!Contains(col, row)) {
        return QString();
    }
    const StoredCell& cell = cells_[Offset(col, row)];
    if (source_ && rewrite_ != 0 && cell.written != rewrite_) {
        if (std::optional<QString> text = source_(col, row)) {
            return *std::move(text);
        }
    }
    return cell.text;
}

void StringGrid::SetCell(int col, int row, const QString& text) {
    StoreText(col, row, text);
}

void StringGrid::StoreText(int col, int row, const QString& text) {
    if (!Contains(col, row)) {
        return;
    }
    const bool same = Cell(col, row) == text;
    StoredCell& cell = cells_[Offset(col, row)];
    // A cell the source showed now holds its own text until the next rewrite, even if it reads the same.
    if (!same || cell.written != rewrite_) {
        ++version_;
    }
    cell.text = text;
    cell.written = rewrite_;
    // A refresh rewrites every cell; most keep their text, and those cost no repaint.
    if (!same) {
        CellChanged(col, row);
    }
}

void StringGrid::CellChanged(int col, int row) {
    if (editor_ != nullptr && col == curCol_ && row == curRow_) {
        ShowInEditor(col, row);
    }
    if (!IsFixed(col, row)) {
        const QRect shown = DataRect(col, row) & viewport()->rect();
        if (!shown.isEmpty()) {
            viewport()->update(shown);
        }
        return;
    }
    const QRect shown = CellRect(col, row) & contentsRect();
    if (!shown.isEmpty()) {
        update(shown);
    }
}

void StringGrid::SetCellSource(std::function<std::optional<QString>(int col, int row)> source) {
    source_ = std::move(source);
    ++version_;
    viewport()->update();
    update();
    if (editor_ != nullptr) {
        ShowInEditor(curCol_, curRow_);
    }
}

void StringGrid::RewriteFromSource() {
    ++rewrite_;
    ++version_;
    viewport()->update();
    // The source may cover fixed cells too, such as row numbers.
    update();
    // An open in-place editor shows the new text of its cell.
    if (editor_ != nullptr) {
        ShowInEditor(curCol_, curRow_);
    }
}

void StringGrid::SetRow(int row) {
    SetCurrentCell(curCol_, row);
}

void StringGrid::SetCol(int col) {
    SetCurrentCell(col, curRow_);
}

void StringGrid::SetCurrentCell(int col, int row) {
    if (col == curCol_ && row == curRow_) {
        return;
    }
    TryMoveTo(col, row, true);
}

void StringGrid::SetEditable(bool editable) {
    editable_ = editable;
    // Input methods may start typing into the current cell.
    setAttribute(Qt::WA_InputMethodEnabled, editable);
}

void StringGrid::CloseEditor() {
    CloseEditorWidget();
}

bool StringGrid::IsEditable() const {
    return editable_;
}

void StringGrid::SetFixedColor(const QColor& color) {
    fixedColor_ = color;
    update();
}

QColor StringGrid::FixedColor() const {
    return fixedColor_;
}

void StringGrid::SetScrollBarsVisible(bool visible) {
    const Qt::ScrollBarPolicy policy = visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    LayOut();
}

bool StringGrid::RaiseSelectCell(int col, int row) {
    bool canSelect = true;
    if (onSelectCell) {
        // A copy, so that a handler may replace the event while it runs.
        const auto handler = onSelectCell;
        handler(col, row, canSelect);
    }
    return canSelect;
}

void StringGrid::RaiseClick() {
    if (onClick) {
        const auto handler = onClick;
        handler();
    }
}

void StringGrid::RaiseDblClick() {
    if (onDblClick) {
        const auto handler = onDblClick;
        handler();
    }
}

bool StringGrid::TryMoveTo(int col, int row, bool raiseClick) {
    if (!IsDataCell(col, row) || !RaiseSelectCell(col, row)) {
        return false;
    }
    // The handler may have shrunk the grid under the target.
    if (!IsDataCell(col, row)) {
        return false;
    }
    PutCurrent(col, row);
    if (raiseClick) {
        RaiseClick();
    }
    return true;
}

void StringGrid::PutCurrent(int col, int row) {
    if (col == curCol_ && row == curRow_) {
        return;
    }
    // What the editor holds is in its cell already.
    CloseEditorWidget();
    if (IsDataCell(curCol_, curRow_)) {
        viewport()->update(DataRect(curCol_, curRow_));
    }
    curCol_ = col;
    curRow_ = row;
    viewport()->update(DataRect(curCol_, curRow_));
    if (!isVisible()) {
        scrollOnShow_ = true;
    } else if (scrollOnMove_ && !dragScroll_.isActive()) {
        ScrollToCurrent();
    }
}

int StringGrid::VisibleDataRows() const {
    return std::max(1, viewport()->height() / std::max(RowHeight(), 1));
}

int StringGrid::FixedWidth() const {
    int width = 0;
    for (int col = 0; col < fixedCols_; ++col) {
        width += colWidths_[static_cast<size_t>(col)];
    }
    return width;
}

int StringGrid::FixedHeight() const {
    return fixedRows_ * rowHeight_;
}

int StringGrid::DataLeft(int col) const {
    int left = 0;
    for (int c = fixedCols_; c < col; ++c) {
        left += colWidths_[static_cast<size_t>(c)];
    }
    return left;
}

QRect StringGrid::DataRect(int col, int row) const {
    return {DataLeft(col) - offsetX_, (row - fixedRows_) * rowHeight_ - offsetY_, ColWidth(col), rowHeight_};
}

bool StringGrid::DataCellAt(const QPoint& point, int& col, int& row) const {
    const int y = point.y() + offsetY_;
    const int x = point.x() + offsetX_;
    if (y < 0 || x < 0) {
        return false;
    }
    row = fixedRows_ + y / rowHeight_;
    if (row >= rows_) {
        return false;
    }
    int left = 0;
    for (col = fixedCols_; col < cols_; ++col) {
        left += colWidths_[static_cast<size_t>(col)];
        if (x < left) {
            return true;
        }
    }
    return false;
}

bool StringGrid::OnFixedCells(const QPoint& point) const {
    const QRect area = viewport()->geometry();
    const QRect fixed(area.left() - FixedWidth(), area.top() - FixedHeight(), area.width() + FixedWidth(),
                      area.height() + FixedHeight());
    return fixed.contains(point) && !area.contains(point);
}

QRect StringGrid::CellRect(int col, int row) const {
    if (!Contains(col, row)) {
        return {};
    }
    const QRect area = viewport()->geometry();
    int x = area.left() - FixedWidth();
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) {
            x += ColWidth(c);
        }
    } else {
        x = area.left() + DataLeft(col) - offsetX_;
    }
    const int y = row < fixedRows_ ? area.top() - FixedHeight() + row * rowHeight_
                                   : area.top() + (row - fixedRows_) * rowHeight_ - offsetY_;
    return {x, y, ColWidth(col), rowHeight_};
}

void StringGrid::LayOut() {
    if (layingOut_) {
        return;
    }
    const FlagGuard guard(layingOut_, true);
    const int oldOffsetX = offsetX_;
    const int oldOffsetY = offsetY_;
    const int dataCols = cols_ - fixedCols_;
    const int dataRows = rows_ - fixedRows_;
    int dataWidth = 0;
    for (int col = fixedCols_; col < cols_; ++col) {
        dataWidth += colWidths_[static_cast<size_t>(col)];
    }
    const int dataHeight = dataRows * rowHeight_;
    const QMargins margins(FixedWidth(), FixedHeight(), 0, 0);
    if (viewportMargins() != margins) {
        setViewportMargins(margins);
    }
    // Scroll bars that show or hide resize the viewport later, which lays the grid out again.
    QSize size = viewport()->size();
    const QSize most = maximumViewportSize();
    if (most.width() >= dataWidth && most.height() >= dataHeight) {
        size = most;
    }
    // The scroll bars count whole columns and rows; the last position shows the last one whole.
    int colsInView = 0;
    for (int col = cols_ - 1, width = 0; col >= fixedCols_; --col) {
        width += colWidths_[static_cast<size_t>(col)];
        if (width > size.width()) {
            break;
        }
        ++colsInView;
    }
    colsInView = std::max(colsInView, 1);
    const int rowsInView = std::max(std::min(dataRows, size.height() / rowHeight_), 1);
    horizontalScrollBar()->setRange(0, std::max(dataCols - colsInView, 0));
    horizontalScrollBar()->setPageStep(colsInView);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setRange(0, std::max(dataRows - rowsInView, 0));
    verticalScrollBar()->setPageStep(rowsInView);
    verticalScrollBar()->setSingleStep(1);
    UpdateOffsets();
    // A new range may leave the bars where they were yet move the cells, as when the last row was at the
    // viewport's bottom edge.
    if (offsetX_ != oldOffsetX || offsetY_ != oldOffsetY) {
        viewport()->update();
        update();
    }
    PlaceEditor();
}

void StringGrid::UpdateOffsets() {
    const QScrollBar& vertical = *verticalScrollBar();
    const QScrollBar& horizontal = *horizontalScrollBar();
    // At the last position the last row and column end at the viewport's edge; elsewhere the
    // first one shown starts at it.
    if (vertical.maximum() > 0 && vertical.value() == vertical.maximum()) {
        offsetY_ = (rows_ - fixedRows_) * rowHeight_ - viewport()->height();
    } else {
        offsetY_ = vertical.value() * rowHeight_;
    }
    if (horizontal.maximum() > 0 && horizontal.value() == horizontal.maximum()) {
        offsetX_ = DataLeft(cols_) - viewport()->width();
    } else {
        offsetX_ = DataLeft(fixedCols_ + horizontal.value());
    }
    offsetX_ = std::max(offsetX_, 0);
    offsetY_ = std::max(offsetY_, 0);
}

void StringGrid::scrollContentsBy(int, int) {
    // The user scrolling cancels the scroll that follows a click.
    delayedScroll_.stop();
    UpdateOffsets();
    viewport()->update();
    update();
    PlaceEditor();
}

void StringGrid::resizeEvent(QResizeEvent*) {
    LayOut();
}

void StringGrid::ScrollToCurrent() {
    if (!IsDataCell(curCol_, curRow_)) {
        return;
    }
    // As little as it takes: a cell out of view comes in at the near edge.
    const QRect cell = DataRect(curCol_, curRow_);
    const int width = viewport()->width();
    if (cell.left() < 0) {
        horizontalScrollBar()->setValue(curCol_ - fixedCols_);
    } else if (cell.right() >= width) {
        int first = curCol_;
        for (int used = cell.width(); first > fixedCols_; --first) {
            used += ColWidth(first - 1);
            if (used > width) {
                break;
            }
        }
        horizontalScrollBar()->setValue(first - fixedCols_);
    }
    const int height = viewport()->height();
    const int dataRow = curRow_ - fixedRows_;
    if (cell.top() < 0 || rowHeight_ > height) {
        verticalScrollBar()->setValue(dataRow);
    } else if (cell.bottom() >= height) {
        const int whole = std::max(height / rowHeight_, 1);
        verticalScrollBar()->setValue(std::max(dataRow - whole + 1, 0));
    }
}

bool StringGrid::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: {
        // The frame first, then the fixed cells in the margins it leaves around the viewport.
        const bool handled = QAbstractScrollArea::event(event);
        PaintFixedArea(static_cast<QPaintEvent*>(event)->rect());
        return handled;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!OnFixedCells(mouse->position().toPoint())) {
            break;
        }
        // On the fixed cells a press focuses the grid and moves nothing; a double click with any button is one
        // on the grid.
        if (event->type() == QEvent::MouseButtonDblClick) {
            RaiseDblClick();
        }
        event->accept();
        return true;
    }
    case QEvent::Show:
        if (scrollOnShow_) {
            scrollOnShow_ = false;
            ScrollToCurrent();
        }
        break;
    default:
        break;
    }
    return QAbstractScrollArea::event(event);
}

void StringGrid::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    // The current cell shows highlighted whether or not the grid has the focus.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& palette = this->palette();
    const CellColors colors{palette.color(group, QPalette::Base), palette.color(group, QPalette::Highlight),
                            palette.color(group, QPalette::Text), palette.color(group, QPalette::HighlightedText),
                            palette.color(group, QPalette::Mid)};
    const QRect dirty = event->rect();
    const int firstRow = fixedRows_ + std::max(0, (dirty.top() + offsetY_) / rowHeight_);
    const int lastRow = std::min(rows_ - 1, fixedRows_ + (dirty.bottom() + offsetY_) / rowHeight_);
    int left = -offsetX_;
    for (int col = fixedCols_; col < cols_ && left <= dirty.right(); ++col) {
        const int width = colWidths_[static_cast<size_t>(col)];
        if (width > 0 && left + width > dirty.left()) {
            for (int row = firstRow; row <= lastRow; ++row) {
                const QRect cell(left, (row - fixedRows_) * rowHeight_ - offsetY_, width, rowHeight_);
                PaintDataCell(painter, colors, cell, col, row, col == curCol_ && row == curRow_);
            }
        }
        left += width;
    }
}

void StringGrid::PaintDataCell(QPainter& painter, const CellColors& colors, const QRect& cell, int col, int row,
                               bool current) {
    // Cells are drawn directly, one line of text clipped at the cell's edge, as a plain grid does.
    painter.fillRect(cell, current ? colors.highlight : colors.base);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), colors.line);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), colors.line);

    const QString text = Cell(col, row);
    if (text.isEmpty()) {
        return;
    }
    const QRect textRect = TextRect(cell);
    painter.save();
    painter.setClipRect(textRect);
    painter.setFont(font());
    painter.setPen(current ? colors.highlightedText : colors.text);
    const QStaticText& shaped = Shaped(text, textRect.width());
    const int top = textRect.top() + (textRect.height() - fontMetrics().height()) / 2;
    painter.drawStaticText(textRect.left(), top, shaped);
    painter.restore();
}

const QStaticText& StringGrid::Shaped(const QString& text, int width) {
    // Grids repaint the same texts over and over; shaping each once makes a repaint cheap.
    if (shaped_.size() > kShapedCacheSize) {
        shaped_.clear();
    }
    const QFont& font = this->font();
    auto it = shaped_.find(text);
    if (it == shaped_.end() || it->width != width || it->font != font) {
        QStaticText staticText(VisiblePart(text, fontMetrics(), width));
        staticText.setTextFormat(Qt::PlainText);
        staticText.prepare(QTransform(), font);
        it = shaped_.insert(text, {staticText, width, font});
    }
    return it->text;
}

void StringGrid::PaintFixedArea(const QRect& dirty) {
    if (fixedRows_ == 0 && fixedCols_ == 0) {
        return;
    }
    const QRect area = viewport()->geometry();
    const int fixedWidth = FixedWidth();
    const int fixedHeight = FixedHeight();
    QPainter painter(this);
    // The corner: the cells that are fixed both ways.
    if (fixedRows_ > 0 && fixedCols_ > 0) {
        const QRect corner(area.left() - fixedWidth, area.top() - fixedHeight, fixedWidth, fixedHeight);
        if (corner.intersects(dirty)) {
            int left = corner.left();
            for (int col = 0; col < fixedCols_; ++col) {
                const int width = ColWidth(col);
                for (int row = 0; row < fixedRows_; ++row) {
                    PaintFixedCell(painter, QRect(left, corner.top() + row * rowHeight_, width, rowHeight_), col, row);
                }
                left += width;
            }
        }
    }
    // Above the viewport the fixed rows scroll sideways with it; beside it the fixed columns scroll up and
    // down. Beyond the last row or column the grid shows its empty background.
    if (fixedRows_ > 0) {
        const QRect strip(area.left(), area.top() - fixedHeight, area.width(), fixedHeight);
        if (strip.intersects(dirty)) {
            painter.save();
            painter.setClipRect(strip);
            int left = area.left() - offsetX_;
            for (int col = fixedCols_; col < cols_ && left <= strip.right(); ++col) {
                const int width = ColWidth(col);
                if (left + width > strip.left()) {
                    for (int row = 0; row < fixedRows_; ++row) {
                        PaintFixedCell(painter, QRect(left, strip.top() + row * rowHeight_, width, rowHeight_), col,
                                       row);
                    }
                }
                left += width;
            }
            if (left <= strip.right()) {
                painter.fillRect(QRect(left, strip.top(), strip.right() - left + 1, strip.height()),
                                 palette().color(QPalette::Base));
            }
            painter.restore();
        }
    }
    if (fixedCols_ > 0) {
        const QRect strip(area.left() - fixedWidth, area.top(), fixedWidth, area.height());
        if (strip.intersects(dirty)) {
            painter.save();
            painter.setClipRect(strip);
            const int firstRow = fixedRows_ + offsetY_ / rowHeight_;
            int top = area.top() + (firstRow - fixedRows_) * rowHeight_ - offsetY_;
            int row = firstRow;
            for (; row < rows_ && top <= strip.bottom(); ++row, top += rowHeight_) {
                int left = strip.left();
                for (int col = 0; col < fixedCols_; ++col) {
                    const int width = ColWidth(col);
                    PaintFixedCell(painter, QRect(left, top, width, rowHeight_), col, row);
                    left += width;
                }
            }
            if (top <= strip.bottom()) {
                painter.fillRect(QRect(strip.left(), top, strip.width(), strip.bottom() - top + 1),
                                 palette().color(QPalette::Base));
            }
            painter.restore();
        }
    }
}

void StringGrid::PaintFixedCell(QPainter& painter, const QRect& cell, int col, int row) const {
    if (cell.width() <= 0 || cell.height() <= 0) {
        return;
    }
    // A fixed cell looks like a raised header button: its face, light along the top and left, dark
    // along the bottom and right, where the grid lines run.
    const QPalette& palette = this->palette();
    painter.fillRect(cell, fixedColor_.isValid() ? fixedColor_ : palette.color(QPalette::Button));
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), 1), palette.color(QPalette::Light));
    painter.fillRect(QRect(cell.left(), cell.top(), 1, cell.height()), palette.color(QPalette::Light));
    const QColor line = palette.color(QPalette::Dark);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), line);
    painter.fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), line);
    const QString text = Cell(col, row);
    if (text.isEmpty()) {
        return;
    }
    // Few fixed cells show at a time, so they are drawn without the shaped texts.
    painter.save();
    painter.setClipRect(TextRect(cell), Qt::IntersectClip);
    painter.setFont(font());
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(TextRect(cell), kTextFlags, text);
    painter.restore();
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Any key cancels the scroll that follows a click.
    delayedScroll_.stop();
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(Cell(curCol_, curRow_));
        event->accept();
    }
    int col = curCol_;
    int row = curRow_;
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    bool moves = true;
    switch (event->key()) {
    case Qt::Key_Up:
        row = std::max(row - 1, fixedRows_);
        break;
    case Qt::Key_Down:
        row = std::min(row + 1, rows_ - 1);
        break;
    case Qt::Key_Left:
        col = std::max(col - 1, fixedCols_);
        break;
    case Qt::Key_Right:
        col = std::min(col + 1, cols_ - 1);
        break;
    case Qt::Key_PageUp:
        row = std::max(row - VisibleDataRows(), fixedRows_);
        break;
    case Qt::Key_PageDown:
        row = std::min(row + VisibleDataRows(), rows_ - 1);
        break;
    case Qt::Key_Home:
        col = fixedCols_;
        if (control) {
            row = fixedRows_;
        }
        break;
    case Qt::Key_End:
        col = cols_ - 1;
        if (control) {
            row = rows_ - 1;
        }
        break;
    default:
        moves = false;
        break;
    }
    if (moves && (col != curCol_ || row != curRow_)) {
        // Refused or not, the key was the grid's.
        TryMoveTo(col, row, true);
        event->accept();
        return;
    }
    switch (event->key()) {
    // A move key that cannot move, and the keys the grid has no use for, go on to the window.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        event->ignore();
        break;
    case Qt::Key_F2:
        if (!OpenEditor(nullptr)) {
            event->ignore();
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // Enter that comes up from the editor ends with the grid; on the grid itself it is the window's.
        if (editor_ == nullptr || hasFocus()) {
            event->ignore();
        }
        break;
    default: {
        if (event->matches(QKeySequence::SelectAll)) {
            // Only one cell is ever selected.
            break;
        }
        const bool modified = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        if (event->text().isEmpty() || modified) {
            event->ignore();
            break;
        }
        // A typed character opens the editor with the cell's text selected, and replaces it; the key then goes on
        // to the window as well. A grid that is not editable takes the key and does nothing: there is no
        // jumping to a cell by its text.
        if (OpenEditor(event)) {
            event->ignore();
        } else {
            event->accept();
        }
        break;
    }
    }
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    delayedScroll_.stop();
    // Only the left button moves the current cell; the right one opens the pop-up menu.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    int col = 0;
    int row = 0;
    if (!DataCellAt(event->position().toPoint(), col, row)) {
        pressedCol_ = pressedRow_ = -1;
        return;
    }
    pressedCol_ = col;
    pressedRow_ = row;
    dragging_ = true;
    {
        // The pressed cell stays under the pointer; a press on the current cell raises the events too.
        const FlagGuard guard(scrollOnMove_, false);
        TryMoveTo(col, row, true);
    }
    // Scrolled into view once it is clear that no double click follows.
    delayedScroll_.start(QApplication::doubleClickInterval() + 100, this);
}

void StringGrid::mouseMoveEvent(QMouseEvent* event) {
    // Dragging with the left button held takes the current cell along.
    if (!event->buttons().testFlag(Qt::LeftButton) || editor_ != nullptr) {
        return;
    }
    dragging_ = true;
    const QPoint point = event->position().toPoint();
    int col = 0;
    int row = 0;
    if (!DataCellAt(point, col, row)) {
        return;
    }
    if (col != curCol_ || row != curRow_) {
        TryMoveTo(col, row, true);
    } else if (NearEdge(point) && !dragScroll_.isActive()) {
        dragScrollStep_ = 0;
        dragScroll_.start(kDragScrollInterval, this);
    }
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
    }
    event->ignore();
}

bool StringGrid::NearEdge(const QPoint& point) const {
    const QRect area = viewport()->rect();
    return point.y() - area.top() < kDragScrollMargin || area.bottom() - point.y() < kDragScrollMargin ||
           point.x() - area.left() < kDragScrollMargin || area.right() - point.x() < kDragScrollMargin;
}

void StringGrid::DragScroll() {
    QScrollBar& vertical = *verticalScrollBar();
    QScrollBar& horizontal = *horizontalScrollBar();
    dragScrollStep_ = std::min(dragScrollStep_ + 1, std::max(vertical.pageStep(), horizontal.pageStep()));
    const int verticalValue = vertical.value();
    const int horizontalValue = horizontal.value();
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    const QRect area = viewport()->rect();
    if (point.y() - area.top() < kDragScrollMargin) {
        vertical.setValue(verticalValue - dragScrollStep_);
    } else if (area.bottom() - point.y() < kDragScrollMargin) {
        vertical.setValue(verticalValue + dragScrollStep_);
    }
    if (point.x() - area.left() < kDragScrollMargin) {
        horizontal.setValue(horizontalValue - dragScrollStep_);
    } else if (area.right() - point.x() < kDragScrollMargin) {
        horizontal.setValue(horizontalValue + dragScrollStep_);
    }
    // The button let go, or nothing left to scroll: the drag is over.
    if (!dragging_ || (vertical.value() == verticalValue && horizontal.value() == horizontalValue)) {
        dragScroll_.stop();
        return;
    }
    // The cells scroll by under the resting pointer; the one it now rests on becomes current, as a drag over
    // it would make it.
    int col = 0;
    int row = 0;
    if (DataCellAt(point, col, row) && (col != curCol_ || row != curRow_)) {
        TryMoveTo(col, row, true);
    }
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    int col = 0;
    int row = 0;
    const bool onCell = DataCellAt(event->position().toPoint(), col, row);
    if (!onCell || col != pressedCol_ || row != pressedRow_) {
        // Not the cell the first click pressed: this click counts as a press of its own.
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->scenePosition(), event->globalPosition(),
                          event->button(), event->buttons(), event->modifiers(), event->pointingDevice());
        mousePressEvent(&press);
    } else if (event->button() == Qt::LeftButton && col == curCol_ && row == curRow_) {
        // Only the current cell is edited; a double click whose move was refused edits nothing.
        delayedScroll_.stop();
        OpenEditor(nullptr);
    }
    if (event->button() == Qt::LeftButton) {
        RaiseDblClick();
    }
}

void StringGrid::timerEvent(QTimerEvent* event) {
    if (event->timerId() == dragScroll_.timerId()) {
        DragScroll();
        return;
    }
    if (event->timerId() != delayedScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    delayedScroll_.stop();
    if (pressedCol_ == curCol_ && pressedRow_ == curRow_) {
        ScrollToCurrent();
    }
}

void StringGrid::inputMethodEvent(QInputMethodEvent* event) {
    // A composed character starts editing as a typed one does.
    if (event->commitString().isEmpty() || !OpenEditor(nullptr)) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(editor_, event);
}

QVariant StringGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The keyboard's menu key opens the pop-up menu over the current cell.
    if (query == Qt::ImCursorRectangle) {
        return DataRect(curCol_, curRow_);
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

bool StringGrid::OpenEditor(QEvent* forward) {
    if (!editable_ || editor_ != nullptr || !IsDataCell(curCol_, curRow_)) {
        return false;
    }
    auto* editor = new QLineEdit(viewport());
    editor->setFrame(false);
    editor->setText(Cell(curCol_, curRow_));
    // Each keystroke goes into the cell at once, so the cell always shows what was typed.
    connect(editor, &QLineEdit::textEdited, this, [this](const QString& text) { StoreText(curCol_, curRow_, text); });
    editor->installEventFilter(this);
    editor_ = editor;
    PlaceEditor();
    QWidget::setTabOrder(this, editor);
    // Opened with its text selected, so that the first key typed replaces it.
    editor->selectAll();
    editor->show();
    editor->setFocus();
    if (forward != nullptr) {
        QCoreApplication::sendEvent(editor, forward);
    }
    return true;
}

void StringGrid::CloseEditorWidget() {
    QLineEdit* editor = editor_;
    if (editor == nullptr) {
        return;
    }
    editor_ = nullptr;
    editor->removeEventFilter(this);
    editor->disconnect(this);
    if (editor->hasFocus()) {
        setFocus();
    }
    editor->hide();
    editor->deleteLater();
}

void StringGrid::PlaceEditor() {
    if (editor_ != nullptr) {
        editor_->setGeometry(DataRect(curCol_, curRow_));
    }
}

void StringGrid::ShowInEditor(int col, int row) {
    // The cell echoes each keystroke back; setting the same text again would move the cursor.
    const QString text = Cell(col, row);
    if (editor_->text() != text) {
        editor_->setText(text);
    }
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || editor_ == nullptr) {
        return QAbstractScrollArea::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape, Tab and Enter close the editor; the text stays, as it is in the cell already.
        if (key->matches(QKeySequence::Cancel)) {
            CloseEditorWidget();
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Enter:
        case Qt::Key_Return:
            CloseEditorWidget();
            return true;
        default:
            return false;
        }
    }
    case QEvent::ShortcutOverride:
        // Escape belongs to the editor, not to a shortcut of the window.
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::FocusOut:
        // Another window or widget took the focus; a pop-up menu over the editor does not count.
        if (!editor_->isActiveWindow() || QApplication::focusWidget() != editor_) {
            CloseEditorWidget();
        }
        return false;
    default:
        return false;
    }
}
