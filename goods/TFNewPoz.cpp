#include "goods/TFNewPoz.h"

#include "invoices/InvoiceLineBoxes.h"
#include "ledger/ShortText.h"
#include "toolkit/Controls.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/TextCodec.h"

#include "toolkit/GroupBox.h"
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>
#include <utility>

namespace {

constexpr int kClientWidth = 455;
constexpr int kClientHeight = 284;
// Two 2-pixel bevels with a 2-pixel border between them: the groups start 6 pixels in.
constexpr int kInset = 6;
constexpr int kInnerWidth = kClientWidth - 2 * kInset;
constexpr int kBoxWidth = 425;

GroupBox* Group(QWidget* parent, const char* name, const char* caption, int top, int height) {
    return toolkit::MakeGroup(parent, name, caption, QRect(kInset, top, kInnerWidth, height));
}

} // namespace

// The two functions are kept and called at each click, so a button fetches the name as it is then.
// Both must hold a callable: calling an empty std::function throws std::bad_function_call.
TFNewPoz::TFNewPoz(std::function<QString()> searchText, std::function<QString()> listName)
    : searchText_(std::move(searchText)), listName_(std::move(listName)) {
    setObjectName("FNewPoz");
    setWindowTitle(QString::fromUtf8("Добавление новой позиции в список..."));
    // A fixed single border with only a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetClientSize(kClientWidth, kClientHeight);
    toolkit::Colour(*this, QPalette::Window, toolkit::kSilver);
    BuildLayout();
}

void TFNewPoz::BuildLayout() {
    Panel1 = toolkit::MakePanel(this, "Panel1", QRect(0, 0, kClientWidth, kClientHeight), QFrame::Sunken, 2);
    toolkit::MakePanel(Panel1, "", QRect(4, 4, kClientWidth - 8, kClientHeight - 8), QFrame::Sunken, 2);

    GroupBox1 = Group(Panel1, "GroupBox1", "Наименование", kInset, 86);
    EName = toolkit::MakeStoredTextEdit(GroupBox1, "EName", QRect(8, 16, kBoxWidth, 19), kMaxTextBytes);
    Button1 = toolkit::MakeButton(GroupBox1, "Button1", "Добавить из поиска", QRect(8, 40, 161, 17));
    Button2 = toolkit::MakeButton(GroupBox1, "Button2", "Добавить из списка", QRect(280, 40, 153, 17));
    ChInd = toolkit::MakeCheckBox(GroupBox1, "ChInd", "Без накладной", 8, 64);

    // The number group is taller: "Новая накладная" stands under the number box.
    lineBoxes_ = std::make_unique<InvoiceLineBoxes>(
        Panel1, "ENak", InvoiceLineBoxes::Layout{kInset, kInset + 86, kInnerWidth, kBoxWidth, 62});
    GroupBox2 = lineBoxes_->numberGroup;
    ENak = lineBoxes_->number;
    GroupBox3 = lineBoxes_->quantityGroup;
    EKol = lineBoxes_->quantity;
    GroupBox4 = lineBoxes_->noteGroup;
    EPrim = lineBoxes_->note;
    ENak->setEnabled(false);
    ChNew = toolkit::MakeCheckBox(GroupBox2, "ChNew", "Новая накладная", 8, 40);
    EKol->SetValue(0);
    EPrim->setEnabled(false);

    const toolkit::OkNoButtons buttons = toolkit::MakeOkNoButtons(Panel1, QPoint(72, 248), QPoint(280, 248));
    BBOk = buttons.BBOk;
    BBNo = buttons.BBNo;

    QWidget* order[] = {EName, Button1, Button2, ChInd, ENak, ChNew, EKol, EPrim, BBOk, BBNo};
    for (size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(ChInd, &QCheckBox::toggled, this, [this] { ChIndClick(); });
    connect(ChNew, &QCheckBox::toggled, this, [this] { ChNewClick(); });
    connect(BBOk, &QPushButton::clicked, this, [this] { BBOkClick(); });
    connect(BBNo, &QPushButton::clicked, this, [this] { BBNoClick(); });
}

void TFNewPoz::FormActivate() {
    EName->setFocus(Qt::ActiveWindowFocusReason);
    // A filled name box opens selected: typing replaces the offered name, Tab keeps it.
    EName->selectAll();
}

void TFNewPoz::Button1Click() {
    EName->setText(searchText_());
}

void TFNewPoz::Button2Click() {
    EName->setText(listName_());
}

// Hiding a group leaves its texts in place: unticking brings them back, and Read still converts a
// hidden number and note.
void TFNewPoz::ChIndClick() {
    const bool shown = !ChInd->isChecked();
    GroupBox2->setVisible(shown);
    GroupBox3->setVisible(shown);
    GroupBox4->setVisible(shown);
}

void TFNewPoz::ChNewClick() {
    const bool unlocked = ChNew->isChecked();
    ENak->setEnabled(unlocked);
    EPrim->setEnabled(unlocked);
}

// The texts are not checked here; the caller reads them after the window has closed.
void TFNewPoz::BBOkClick() {
    CloseWith(toolkit::ModalResult::Ok);
}

void TFNewPoz::BBNoClick() {
    CloseWith(toolkit::ModalResult::Abort);
}

void TFNewPoz::Fill(const QString& name) {
    EName->setText(name);
    // An empty number box opens unlocked; a filled one stays locked on the last invoice.
    // Nothing else is reset.
    const bool unlocked = ENak->text().isEmpty();
    // setChecked raises toggled, and through it ChNewClick, only when the tick changes, so the two
    // boxes are also set directly. With "15" left in the number box, ChNew ends unticked and both
    // boxes locked.
    ChNew->setChecked(unlocked);
    ENak->setEnabled(unlocked);
    EPrim->setEnabled(unlocked);
}

std::optional<TFNewPoz::Entry> TFNewPoz::Read() const {
    // The boxes refuse what the list cannot hold, but a name copied in from elsewhere is not checked there.
    // Number and note are read whether their boxes are enabled or not.
    std::optional<std::string> name = toolkit::ToCp1251(EName->text());
    const std::optional<nakladnye> line = lineBoxes_->Read();
    if (!name || !line) {
        return std::nullopt;
    }
    return Entry{std::move(*name), !ChInd->isChecked(), line->number.str(), line->quantity, line->note.str()};
}

// Leaves the lock alone until the next Fill looks at the number. A missing note keeps the old
// text, while an empty one clears it.
void TFNewPoz::OfferInvoice(const QString& number, const std::optional<QString>& note) {
    ENak->setText(number);
    if (note) {
        EPrim->setText(*note);
    }
}

TFNewPoz::~TFNewPoz() = default;
