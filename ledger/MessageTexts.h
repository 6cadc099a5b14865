#pragma once

// Every text the commands show in a message box or ask in the confirmation dialog (UTF-8), each once: a command
// takes its words from here, so two commands that say the same say it alike.
namespace texts {

// Said by several subsystems.
inline constexpr const char* kNothingToDelete = "Нечего удалять... :-((";
inline constexpr const char* kNoOperation = "Операция не возможна... :-((";
inline constexpr const char* kUnstorableText = "В тексте есть символ, который в список не записать... :-((";

// The goods list.
inline constexpr const char* kListFull = "Список полон: 1500 позиций. :-((";
inline constexpr const char* kNoPosition = "Не выбрана позиция... :-((";
inline constexpr const char* kEmptyName = "Позиции без наименования не может быть!";
inline constexpr const char* kDeletePositionQuestion = "Вы уверены, что хотите удалить запись из списка?";
inline constexpr const char* kDeletePositionAgreed = "Ну ладно... :)))";
// %1 stands for the file's name.
inline constexpr const char* kSortFileUnwritable = "Cannot create file %1.";

// Sales and the month. A day stands as "12е число" (kDaySuffix after the number).
inline constexpr const char* kDaySuffix = "е число";
inline constexpr const char* kNoGoodsChosen = "Не выбран товар :-((";
// Before and after the day.
inline constexpr const char* kClearDayQuestion[2] = {"Действительно удалить ВСЕ продажи за ", "?"};
inline constexpr const char* kNoSalesOnDay[2] = {"За ", " продаж не найдено!"};
inline constexpr const char* kZeroOpeningsEmpty = "А нету позиций, что не видишь? :-)";
inline constexpr const char* kZeroOpeningsQuestion = "Обнуление остатков на начало месяца по всему списку...";
inline constexpr const char* kZeroOpeningsDeclined = "Ну как хочешь... :-)";
inline constexpr const char* kNewMonthEmpty = "Списка-то нет! :-((";
inline constexpr const char* kNewMonthQuestion = "Вы уверены, что стоит начать новый месяц?";
inline constexpr const char* kNewMonthDeclined = "О! Правильное решение! :-))";

// Invoices.
inline constexpr const char* kNoRoomForLine = "У позиции уже 30 накладных, больше нельзя... :-((";
inline constexpr const char* kDeleteLineQuestion = "Вы уверены, что хотите удалить накладную?";

// List files.
inline constexpr const char* kCannotOpenFile = "Файл не удается открыть... :(";
inline constexpr const char* kCannotCreateFile = "Файл не удается создать... :(";
// %1 stands for the list file's name.
inline constexpr const char* kListOpenElsewhere = "Список %1 уже открыт в другом окне программы";
// Said after the title names the saved list: the new list is in place, but the previous file stays under its
// temporary name (%1 stands for the list file's name), or the disk did not confirm the folder.
inline constexpr const char* kSavedWithoutBackup = "Список сохранён, но прежний файл не удалось сохранить как %1.bak";
inline constexpr const char* kSavedNotSynced =
    "Список сохранён, но система не подтвердила его запись на диск: при отключении питания сохранение может пропасть";
// The import of a spreadsheet's CSV.
inline constexpr const char* kCsvTooLarge = "Файл слишком большой: в нем больше 10000 строк или 16 МБ... :(";
inline constexpr const char* kCsvNotText =
    "Это не текст CSV: в файле есть нулевые байты (двоичный файл или UTF-16)... :(";
inline constexpr const char* kCsvEmpty = "В файле нет ни одной строки для списка... :(";

// Printing: a PDF file that cannot be written is said as a list file that cannot.
inline constexpr const char* kCannotPrint = "Не удается напечатать... :(";

// The shell.
inline constexpr const char* kExitQuestion = "Вы действительно хотите выйти из программы ЗЕМБ ?";
inline constexpr const char* kFarewell = "Еще свидимся!!! :-))";

} // namespace texts
