// The program as its main starts it (its windows, its splash, its recovery store in $XDG_STATE_HOME), with a line
// reader on standard input through which the recovery tests work it, each line one user command:
//   sale P D V        the sales entry panel stores V as position P's sale on day D (P from 0)
//   new NAME          a new position          delete P     the position goes ("Стопудово!")
//   edit P NAME M     "Все ОК!" of the edit window        sort         the list is sorted
//   clear D           day D's sales cleared   zero         openings zeroed      month    a new month
//   line P K NUMBER Q a line of kind K (r or d) added to P; delline P K J; editline P K J NUMBER Q WHOLE(0/1)
//   undo, redo        the two menu items
//   save, open PATH   the file commands       quit         the exit command, answered "Стопудово!"
//   answer yes|no     how the next questions are answered (yes at first; no with RECOVERY_CHILD_ANSWER=no)
//   dump PATH         writes the list's file bytes to PATH
// It answers each line with "done" once the command has run, and tells every question it was asked as
// "ask: TEXT" and every message as "message: TEXT".
#include "app/MirvalApp.h"
#include "app/ShellCommands.h"
#include "app/StartupWarmup.h"
#include "app/TFExit.h"
#include "app/TForm1.h"
#include "app/TZEMBv2.h"
#include "changes/RecoveryStore.h"
#include "changes/UndoCommands.h"
#include "goods/GoodsCommands.h"
#include "ledger/MainView.h"
#include "listfile/FileCommands.h"
#include "listfile/ListCodec.h"
#include "listfile/ListFile.h"
#include "sales/SalesCommands.h"
#include "toolkit/Messages.h"
#include "toolkit/SpinEdit.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TextCodec.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void Say(const QString& line) {
    const QByteArray bytes = (line + '\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

bool answerYes = true;

// Answers whatever modal window stands open: the confirmation as told, a message with its button.
void AnswerModals() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* question = qobject_cast<TFExit*>(modal)) {
        Say("ask: " + question->windowTitle());
        (answerYes ? question->Button1 : question->Button2)->click();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        box->accept();
    }
}

LineKind Kind(const QString& letter) {
    return letter == "r" ? LineKind::Receipt : LineKind::Dispatch;
}

std::string Cp(const QString& text) {
    return toolkit::ToCp1251(text).value_or(std::string());
}

void Run(MirvalApp& app, const QStringList& words) {
    TForm1& form = *app.Form1;
    ListChanges& changes = app.changes;
    const QString& command = words.value(0);
    const auto number = [&](int i) { return words.value(i).toInt(); };
    const auto refresh = [&] {
        form.view->RefreshList();
        form.view->RefreshCurrent();
    };
    if (command == "sale") {
        form.SSpisok->SetRow(number(1) + 1);
        form.SProdagi->SetCol(number(2));
        form.CKol->SetValue(number(3));
        form.BitBtn2->click();
    } else if (command == "new") {
        static_cast<void>(changes.AddPosition(Cp(words.value(1)), false, "", 0, ""));
        refresh();
    } else if (command == "delete") {
        form.SSpisok->SetRow(number(1) + 1);
        form.goods->NDeleteClick();
    } else if (command == "edit") {
        static_cast<void>(changes.UpdatePosition(number(1), Cp(words.value(2)), number(3)));
        refresh();
    } else if (command == "sort") {
        form.goods->NSortirovatClick();
    } else if (command == "clear") {
        form.SProdagi->SetCol(number(1));
        form.sales->NDelProdagiClick();
    } else if (command == "zero") {
        form.sales->NObnOstMesClick();
    } else if (command == "month") {
        form.sales->NNewMesClick();
    } else if (command == "line") {
        static_cast<void>(changes.AppendLine(number(1), Kind(words.value(2)), {Cp(words.value(3)), number(4), ""}));
        refresh();
    } else if (command == "delline") {
        static_cast<void>(changes.RemoveLine(number(1), Kind(words.value(2)), number(3)));
        refresh();
    } else if (command == "editline") {
        static_cast<void>(changes.EditLine(number(1), Kind(words.value(2)), number(3),
                                           {Cp(words.value(4)), number(5), Cp(words.value(4))}, number(6) != 0));
        refresh();
    } else if (command == "undo") {
        form.undo->NOtmenitClick();
    } else if (command == "redo") {
        form.undo->NPovtoritClick();
    } else if (command == "save") {
        form.files->BSaveClick();
    } else if (command == "open") {
        form.files->OpenChosenFile(words.value(1));
    } else if (command == "quit") {
        form.shell->ExitClick();
    } else if (command == "answer") {
        answerYes = words.value(1) == "yes";
    } else if (command == "dump") {
        static_cast<void>(SaveFileSafely(words.value(1), EncodeList(app.table).bytes));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ConfigureApplication();
    answerYes = qEnvironmentVariable("RECOVERY_CHILD_ANSWER") != "no";
    toolkit::SetMessageObserver([](const QString& text) { Say("message: " + text); });
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, &AnswerModals);
    answerer.start(10);

    MirvalApp app;
    app.KeepRecovery(RecoveryFolder());
    // The splash's two seconds would only slow the tests' many starts; the question still waits for it to go.
    app.ZEMBv2->Timer1->setInterval(100);
    app.Start(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    Say("started");

    // Commands are read once the program is in use: the splash has gone, and the question after it (if any)
    // has been answered and what it brought back shown. The splash's own handler of its timer runs first.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    input.setEnabled(false);
    QObject::connect(app.ZEMBv2->Timer1, &QTimer::timeout, [&] {
        Say("running " + app.Form1->windowTitle());
        input.setEnabled(true);
    });
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromUtf8(pending.substr(0, end));
            pending.erase(0, end + 1);
            Run(app, line.split(' ', Qt::SkipEmptyParts));
            Say("done");
        }
    });
    return QApplication::exec();
}
