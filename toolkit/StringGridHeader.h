#pragma once

#include <QHeaderView>

class StringGrid;

// Shows a grid's fixed cells where they stay in view: the horizontal header holds the fixed
// rows above the scrolled cells, the vertical header the fixed columns beside them. The texts
// stay cells of the grid; a header only paints them and takes no clicks.
class StringGridHeader : public QHeaderView {
    Q_OBJECT
public:
    StringGridHeader(Qt::Orientation orientation, StringGrid& grid);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    StringGrid& grid_;
};
