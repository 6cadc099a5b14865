/*
 * Builds the about window, whose whole content is made in the constructor. The window gets its
 * fixed size first, the memo is then sized from it, and the joined lines go in last, once colour,
 * margin and alignment are set. No slots or later updates follow, so changing the text means
 * editing the array.
 */
#include "app/TFHelp.h"

#include "toolkit/Controls.h"

#include <QPlainTextEdit>
#include <QTextOption>

namespace {

constexpr int kBorder = 8;

// Twenty entries, one memo line each. Neither the window nor the memo grows and both scroll bars
// are off, so an added entry, or one long enough to wrap, pushes the last lines out of view.
const char* const kLines[] = {
    "Привет всем! :-)",
    "Перед вами вторая версия программы Мирвал v2.0",
    "Первая версия была переработана, улучшена и переписана заново,",
    "файлы списков первой версии в новой не поддерживаются. Что нового:",
    "1. Улучшен интерфейс,",
    "2. Добавлены примечания к накладным (отписанным и полученным),",
    "3. Возможность настройки интерфейса (не нужные окна можно убрать),",
    "4. Возможность управлять (часто используемые команды) клавиатурой,",
    "5. И в целом стало более приятно работать... ;-))",
    "* * *",
    "Написано в сентябре 2002 года",
    "* * *",
    "Задумано и сделано для небольших магазинов и складов.",
    "Спасибо всем, кто проверял первую версию и присылал замечания.",
    "Отдельное спасибо продавцам за терпение и добрые советы.",
    "* * *",
    "С любыми вопросами обращайтесь к автору программы.",
    "Удачной работы и хорошей торговли!",
    "* * *",
    "P.S. Благодарности принимаются в любом виде... ;-)",
};

} // namespace

TFHelp::TFHelp()
    : toolkit::Form(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                 Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("FHelp");
    setWindowTitle("FHelp");
    SetClientSize(504, 279);

    MHelp = new QPlainTextEdit(this);
    MHelp->setObjectName("MHelp");
    // With the 504 x 279 client area set above, this gives 488 x 263.
    MHelp->setGeometry(kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder);
    // Comes before the interaction flags, because setReadOnly writes flags of its own over them.
    MHelp->setReadOnly(true);
    // Read-only, yet the keyboard can still select and copy the text.
    MHelp->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    toolkit::Colour(*MHelp, QPalette::Base, toolkit::kSilver);
    // Twenty lines just fit the memo only without the document's own margin.
    MHelp->document()->setDocumentMargin(1);
    QTextOption centred = MHelp->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    MHelp->document()->setDefaultTextOption(centred);
    QStringList lines;
    for (const char* line : kLines) {
        lines << QString::fromUtf8(line);
    }
    // The break stands between lines only, so no empty twenty-first line follows.
    MHelp->setPlainText(lines.join(QLatin1Char('\n')));
}
