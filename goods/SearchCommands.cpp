// The search box and the two goods list commands that belong with it, members of the main window.
#include "app/TForm1.h"
#include "goods/FindPosition.h"
#include "ledger/GoodsTable.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

void TForm1::EPoiskChange() {
    // A character the list cannot hold is in no name: nothing stands in for it, so nothing is found.
    const std::optional<std::string> text = toolkit::ToCp1251(EPoisk->text());
    if (!text) {
        return;
    }
    if (!upperNames) {
        upperNames = std::make_unique<UpperNames>();
    }
    const std::optional<int> found = FindPosition(table, *text, *upperNames);
    if (!found) {
        return;
    }
    // Raises the list's select-cell and click events unless that row is current already; the focus stays here.
    SSpisok->SetRow(*found + 1);
}

void TForm1::NDobPoiskClick() {
    // The name cell as it shows, with whatever was typed into it since the last refresh.
    const QString name = SSpisok->Cell(1, SSpisok->Row());
    if (name != EPoisk->text()) {
        EPoisk->setText(name);
    }
}

void TForm1::N38Click() {
    if (table.itemCount == 0) {
        return;
    }
    RefreshList();
    RefreshCurrent();
}
