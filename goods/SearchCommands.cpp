// The search box and the two goods list commands that belong with it.
#include "goods/FindPosition.h"
#include "goods/GoodsCommands.h"
#include "ledger/GoodsTable.h"
#include "ledger/MainView.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

void GoodsCommands::EPoiskChange() {
    // A character the list cannot hold is in no name: nothing stands in for it, so nothing is found.
    const std::optional<std::string> text = toolkit::ToCp1251(search_.text());
    if (!text) {
        return;
    }
    if (!upperNames_) {
        upperNames_ = std::make_unique<UpperNames>();
    }
    const std::optional<int> found = FindPosition(table_, *text, *upperNames_);
    if (!found) {
        return;
    }
    // Raises the list's select-cell and click events unless that row is current already; the focus stays here.
    view_.ListGrid()->SetRow(*found + 1);
}

void GoodsCommands::FindNextClick() {
    const std::optional<std::string> text = toolkit::ToCp1251(search_.text());
    if (!text || table_.itemCount() == 0) {
        return;
    }
    if (!upperNames_) {
        upperNames_ = std::make_unique<UpperNames>();
    }
    const std::optional<int> found = FindNextPosition(table_, *text, view_.CurrentIndex(), *upperNames_);
    if (found) {
        view_.ListGrid()->SetRow(*found + 1);
    }
}

void GoodsCommands::NDobPoiskClick() {
    // The name cell as it shows, with whatever was typed into it since the last refresh.
    const QString name = view_.ShownName();
    if (name != search_.text()) {
        search_.setText(name);
    }
}

void GoodsCommands::N38Click() {
    if (table_.itemCount() == 0) {
        return;
    }
    view_.RefreshList();
    view_.RefreshCurrent();
}
