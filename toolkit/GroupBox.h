#pragma once

#include <QGroupBox>

// A group box whose caption only is bold; the controls inside keep the window's font. The caption is measured
// and painted in the bold font directly: a style sheet would do the same but send every control inside through
// the style-sheet machinery as it is built and shown.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(const QString& caption, QWidget* parent);

protected:
    void initStyleOption(QStyleOptionGroupBox* option) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;
};
