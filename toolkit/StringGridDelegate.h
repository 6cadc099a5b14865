#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class StringGrid;
class StringGridModel;

// Paints the cells that are not fixed and edits them in a plain line edit that
// writes its text into the cell with every keystroke, so the cell always shows what was typed.
class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    StringGridDelegate(const StringGridModel& model, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    static constexpr qsizetype kShapedCacheSize = 4096;
    struct ShapedText {
        QStaticText text;
        int width = 0;
        QFont font;
    };
    // The part of `text` that can show in `width` pixels, shaped for drawing.
    const QStaticText& Shaped(const QString& text, const QStyleOptionViewItem& option, int width) const;

    const StringGridModel& model_;
    mutable QHash<QString, ShapedText> shaped_;
};

// Paints one fixed cell of `grid` into `rect`, grid lines on its right and bottom included,
// the way the grid's headers and corner show them.
void PaintFixedCell(QPainter& painter, const StringGrid& grid, const QRect& rect, int col, int row);
