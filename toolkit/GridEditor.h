#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QEvent;
class QLineEdit;
class QWidget;

namespace toolkit {

// A grid's in-place editor: a line edit without a frame over the current cell. Each keystroke goes into the cell
// at once through `onEdited`, so the cell always shows what was typed. Escape, Tab and Enter close it, and so
// does the focus going to another widget or window; the text stays, as it is in the cell already.
class GridEditor : public QObject {
public:
    // The editor lies on `viewport`; `grid` gets the focus back when the editor closes with it.
    GridEditor(QWidget& grid, QWidget& viewport);
    ~GridEditor() override;
    GridEditor(const GridEditor&) = delete;
    GridEditor& operator=(const GridEditor&) = delete;

    bool IsOpen() const;
    // Opens over `cell` with `text` selected, so that the first key typed replaces it, and sends `forward`
    // (a typed key, an input method's text) on to it.
    void Open(const QString& text, const QRect& cell, QEvent* forward);
    void Close();
    void Place(const QRect& cell);
    // The cell was written under the editor.
    void Show(const QString& text);
    // Sends an event on to an open editor.
    void Forward(QEvent* event);

    std::function<void(const QString& text)> onEdited;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& grid_;
    QWidget& viewport_;
    QPointer<QLineEdit> editor_;
};

} // namespace toolkit
