#pragma once

#include "toolkit/Form.h"

#include <cstdint>
#include <optional>
#include <string>

class SpinEdit;
class GroupBox;
class QLineEdit;
class QPushButton;

// The edit-position window: the name and start-of-month quantity of the current position. Modeless and
// above the other windows, so the user goes on working in the main window while it is open. Created once,
// hidden until the edit command shows it. It knows nothing of the table: the main window stores what
// "Все ОК!" asks for.
class TFRedPoz : public toolkit::Form {
    Q_OBJECT
public:
    TFRedPoz();

    // Puts a position's name and start-of-month quantity into the boxes; shows, raises and focuses nothing.
    void Fill(const QString& name, int32_t monthStart);
    // The boxes as the list holds them: the name in Windows-1251, a quantity text that is no whole number as 0.
    // Nothing when the name holds a character the list cannot hold.
    struct Entry {
        std::string name;
        int32_t monthStart = 0;
    };
    std::optional<Entry> Read();

    void FormActivate() override;
    void BBOkClick();
    void BBNoClick();

    GroupBox* GroupBox1 = nullptr;
    QLineEdit* EName = nullptr;
    GroupBox* GroupBox2 = nullptr;
    SpinEdit* COst = nullptr;
    QPushButton* BBOk = nullptr;
    QPushButton* BBNo = nullptr;

    // The close box and Alt+F4 come here.
    void reject() override;

signals:
    // "Все ОК!": the main window stores the boxes into its current position.
    void storeRequested();
    // "Ну уж НЕТ", the close box or Alt+F4 has hidden the window.
    void hiddenByUser();

private:
    void BuildLayout();
};
