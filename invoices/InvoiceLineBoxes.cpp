/*
 * Creates the three groups of an invoice line and converts between their boxes and a nakladnye.
 * The owning dialog gives the layout once and then calls Resize as its width changes.
 */
#include "invoices/InvoiceLineBoxes.h"

#include "toolkit/Controls.h"
#include "toolkit/GroupBox.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include <QLineEdit>

#include <string>
#include <utility>

namespace {

constexpr int kQuantityGroupHeight = 46;
constexpr int kNoteGroupHeight = 41;

} // namespace

InvoiceLineBoxes::InvoiceLineBoxes(QWidget* parent, const char* numberName, const Layout& layout) {
    // Each group starts where the one above ends. With top 0 and a number group of 41, the
    // quantity group starts at 41 and the note group at 87, ending at 128.
    const int quantityTop = layout.top + layout.numberGroupHeight;
    numberGroup = toolkit::MakeGroup(parent, "GroupBox2", "Номер накладной",
                                     QRect(layout.left, layout.top, layout.groupWidth, layout.numberGroupHeight));
    number = toolkit::MakeStoredTextEdit(numberGroup, numberName, QRect(8, 16, layout.boxWidth, 19), kMaxTextBytes);
    quantityGroup = toolkit::MakeGroup(parent, "GroupBox3", "Количество по накладной",
                                       QRect(layout.left, quantityTop, layout.groupWidth, kQuantityGroupHeight));
    quantity = new SpinEdit(quantityGroup);
    quantity->setObjectName("EKol");
    quantity->setGeometry(8, 16, 89, 22);
    toolkit::MakeBold(*quantity);
    noteGroup =
        toolkit::MakeGroup(parent, "GroupBox4", "Примечание к накладной",
                           QRect(layout.left, quantityTop + kQuantityGroupHeight, layout.groupWidth, kNoteGroupHeight));
    note = toolkit::MakeStoredTextEdit(noteGroup, "EPrim", QRect(8, 16, layout.boxWidth, 19), kMaxTextBytes);
}

std::optional<nakladnye> InvoiceLineBoxes::Read() const {
    std::optional<std::string> numberBytes = toolkit::ToCp1251(number->text());
    std::optional<std::string> noteBytes = toolkit::ToCp1251(note->text());
    // Either text failing rejects the whole line, so a caller never gets half of one. Empty texts
    // are not replaced here; AppendLine does that.
    if (!numberBytes || !noteBytes) {
        return std::nullopt;
    }
    // The values are matched to the fields by position, so their order must follow that of
    // nakladnye.
    return nakladnye{std::move(*numberBytes), quantity->Value(), std::move(*noteBytes)};
}

void InvoiceLineBoxes::ShowTexts(const nakladnye& line) {
    number->setText(toolkit::FromCp1251(line.number));
    note->setText(toolkit::FromCp1251(line.note));
}

// Only widths change: the groups keep their differing heights, and the quantity box keeps its
// width of 89.
void InvoiceLineBoxes::Resize(int groupWidth, int boxWidth) {
    for (GroupBox* group : {numberGroup, quantityGroup, noteGroup}) {
        group->resize(groupWidth, group->height());
    }
    number->resize(boxWidth, number->height());
    note->resize(boxWidth, note->height());
}
