#pragma once

#include <QString>
#include <QWidget>

class QStyleOptionGroupBox;

// A frame around a group of controls, with a caption in bold; the controls inside keep the window's font. It is
// drawn as the style draws a group box. The controls stand at fixed places inside, so it needs none of QGroupBox's
// layout margins, check box or mnemonic: a QGroupBox measures its caption in the bold font as soon as the caption
// is set, which at start-up would load that font before any of it can show.
// A screen reader finds it as a grouping named by its caption, and a control inside that shows no caption of its
// own (an edit box, a spin edit, a memo, a grid) named by the caption too, as inside a QGroupBox.
class GroupBox : public QWidget {
    Q_OBJECT
public:
    GroupBox(const QString& caption, QWidget* parent);

    QString title() const { return title_; }
    void setTitle(const QString& title);

protected:
    bool event(QEvent* event) override;
    // The caption's metrics are the bold font's, by which the style places the caption and the gap in the frame.
    void initStyleOption(QStyleOptionGroupBox* option) const;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont CaptionFont() const;
    // Names `control` by the caption if it shows none of its own and has no other name than the caption `from`.
    void NameByCaption(QWidget& control, const QString& from) const;

    QString title_;
};
