// The program as a screen reader meets it from outside: started on a display of its own with the accessibility
// bus, read through that bus by screen_reader_bus.py (the goods list's cells, the focused control, a dialog).
#include "ledger/GoodsTable.h"
#include "listfile/ListFile.h"
#include "support/ListBuilder.h"
#include "support/TestCases.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Saves a small list, has a Python script start the program on a private session bus, and checks
// what the script read through accessibility. The script reports on standard output with a line of
// JSON after a "read: " prefix, and its standard error is kept for failure messages. An exit code
// of 77 means the script could not run here, and the test is then skipped, not failed. Any other
// nonzero code is a failure.
constexpr int kSkipped = 77;

// A missing key or a value that is not an array gives an empty list, so the comparison fails with
// a readable message.
QStringList Strings(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& each : value.toArray()) {
        strings << each.toString();
    }
    return strings;
}

TEST(ScreenReaderBus, ReadsTheListTheFocusAndADialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString list = folder.filePath(U("Список.zmb"));
    {
        // The table lives only long enough to be saved; the program under test knows the list from
        // the file alone.
        GoodsTable table;
        ListBuilder(table).Position("Хлеб", 10).Receipt("П-1", 5).Sale(1, 3).Position("Соль", 4);
        ASSERT_EQ(SaveListFile(list, table), ListError::None);
    }

    QProcess reader;
    // dbus-run-session starts a bus for this one command and stops it when the command ends. The
    // "--" keeps it from taking what follows as its own options.
    reader.start(QStringLiteral("dbus-run-session"),
                 {QStringLiteral("--"), QStringLiteral("/usr/bin/python3"), QStringLiteral(MIRVAL_BUS_SCRIPT),
                  QStringLiteral(MIRVAL_EXECUTABLE), list});
    if (!reader.waitForStarted(10000)) {
        GTEST_SKIP() << "dbus-run-session cannot start: the session bus is not installed";
    }
    ASSERT_TRUE(reader.waitForFinished(240000)) << "the screen reader never finished";
    const QString errors = QString::fromUtf8(reader.readAllStandardError());
    if (reader.exitCode() == kSkipped) {
        GTEST_SKIP() << errors.toStdString();
    }
    ASSERT_EQ(reader.exitCode(), 0) << errors.toStdString();
    const QByteArray output = reader.readAllStandardOutput();
    QByteArray json;
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("read: ")) {
            // Cuts off the six characters of the prefix. If several lines carry it the last one
            // wins, and if none does, the empty text fails the parse check below.
            json = line.mid(6);
        }
    }
    QJsonParseError parsed;
    const QJsonObject read = QJsonDocument::fromJson(json, &parsed).object();
    ASSERT_EQ(parsed.error, QJsonParseError::NoError) << output.toStdString() << errors.toStdString();

    EXPECT_EQ(read["title"].toString(), U("Мирвал (ЗЕМБ) версия 2.2  - ") + list);
    EXPECT_EQ(Strings(read["focused at start"]), (QStringList{"text", U("Поиск:")}));
    const QJsonArray rows = read["goods list"].toArray();
    // The heading row is counted along with the two positions.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(Strings(rows[0]), (QStringList{U("№"), U("Наименование"), U("В наличии"), U("Ост.на месяц"), U("Продано"),
                                             U("Получено"), U("Отписано")}));
    // Stock is 10 + 5 - 3 = 12. Nothing was dispatched, and a zero is read out as an empty cell.
    EXPECT_EQ(Strings(rows[1]), (QStringList{"1", U("Хлеб"), "12", "10", "3", "5", ""}));
    EXPECT_EQ(Strings(rows[2]), (QStringList{"2", U("Соль"), "4", "4", "", "", ""}));
    EXPECT_EQ(read["goods list header"].toString(), U("Наименование"));
    EXPECT_EQ(Strings(read["focused in list"]), (QStringList{"table cell", U("Соль")}));

    const QStringList dialog = Strings(read["dialog"]);
    for (const char* line :
         {"dialog \"Добавление новой позиции в список...\"", "panel \"Наименование\"", "text \"Наименование\"",
          "push button \"Добавить из поиска\"", "check box \"Без накладной\"",
          "spin button \"Количество по накладной\" = 0", "push button \"Все ОК!\"", "push button \"Ну уж НЕТ\""}) {
        // Lines are trimmed because indentation may vary, and only their beginning is compared, so
        // extra details after the role and name do not matter.
        EXPECT_TRUE(std::any_of(dialog.begin(), dialog.end(),
                                [&](const QString& each) { return each.trimmed().startsWith(U(line)); }))
            << line << "\n"
            << dialog.join('\n').toStdString();
    }
}

} // namespace
