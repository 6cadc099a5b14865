#include "app/CommandLine.h"

#include "ledger/GoodsTable.h"
#include "listfile/ListCsv.h"
#include "listfile/ListFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// The parser with every option the program knows; `help` and `version` are the program's own, so their
// descriptions are Russian even where Qt's translations are missing.
struct Parser {
    Parser() {
        // Single-dash words are options of their own, as Qt's window options (-platform, -style) are.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(QString::fromUtf8("Мирвал: учёт товара небольшого магазина по месяцам."));
        parser.addOption(help);
        parser.addOption(version);
        parser.addOption(exportCsv);
        parser.addOption(printPdf);
        parser.addOption(excel);
        parser.addPositionalArgument(QString::fromUtf8("файл"),
                                     QString::fromUtf8("Список (.zmb), который открыть после запуска."),
                                     QString::fromUtf8("[файл]"));
    }

    QCommandLineParser parser;
    QCommandLineOption help{{"h", "help"}, QString::fromUtf8("Показать эту справку и выйти.")};
    QCommandLineOption version{{"v", "version"}, QString::fromUtf8("Показать версию программы и выйти.")};
    QCommandLineOption exportCsv{"export-csv",
                                 QString::fromUtf8("Вывести список товаров из файла в формате CSV и выйти."),
                                 QString::fromUtf8("файл")};
    QCommandLineOption printPdf{"print-pdf",
                                QString::fromUtf8("Записать опись товара из списка в файл PDF и выйти: "
                                                  "--print-pdf файл.pdf список.zmb."),
                                QString::fromUtf8("файл.pdf")};
    QCommandLineOption excel{"excel", QString::fromUtf8("С --export-csv: CSV для Excel (UTF-8 с меткой порядка байтов, "
                                                        "«;» между полями).")};
};

CommandLine Exit(int exitCode, const QString& output, const QString& error) {
    CommandLine line;
    line.action = CommandLine::Action::Exit;
    line.exitCode = exitCode;
    line.output = output;
    line.error = error;
    return line;
}

bool Print(std::FILE* stream, const QByteArray& bytes) {
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

// Why the open failed, in the shell's words. The file is looked at again only after the list was refused, so
// the open itself stays as fast as ever.
QString Reason(const QString& path, ListError error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return QString::fromUtf8("нет такого файла");
        }
        if (errno == EACCES) {
            return QString::fromUtf8("нет доступа к файлу");
        }
        return QString::fromUtf8("файл не удается открыть");
    }
    if (S_ISDIR(status.st_mode)) {
        return QString::fromUtf8("это папка, а не файл списка");
    }
    if (!S_ISREG(status.st_mode)) {
        return QString::fromUtf8("это не обычный файл");
    }
    switch (error) {
    case ListError::CannotOpen:
        return QString::fromUtf8(::access(name.constData(), R_OK) != 0 ? "нет доступа к файлу"
                                                                       : "файл не удается открыть");
    case ListError::CannotRead:
        return QString::fromUtf8("файл не удается прочитать");
    case ListError::ChangedWhileRead:
        return QString::fromUtf8("файл изменился, пока его читали");
    case ListError::TooLarge:
        return QString::fromUtf8("файл повреждён или не является списком (он больше любого списка)");
    default:
        break;
    }
    // Read once more, to its end whatever size it reports, to tell where the damage starts.
    QFile file(path);
    qsizetype failedAt = -1;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.read(kMaxListFileSize + 1);
        // Only where it was refused is told here: why was told by the open itself.
        if (FindListFault(bytes, failedAt) == ListError::None) {
            failedAt = -1;
        }
    }
    return failedAt < 0 ? QString::fromUtf8("файл повреждён или не является списком")
                        : QString::fromUtf8("файл повреждён или не является списком (байт %1)").arg(failedAt);
}

} // namespace

QString ExplainRefusedList(const QString& path, ListError error) {
    return QStringLiteral("mirval: %1: %2\n").arg(path, Reason(path, error));
}

void ConfigureProcess() {
    QCoreApplication::setApplicationName(QString::fromUtf8("Мирвал"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRVAL_VERSION));
    // The program speaks Russian whatever the system's locale, and so do Qt's own dialogs and help texts.
    static QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtTexts);
    }
}

bool NeedsWindow(const QStringList& arguments) {
    Parser p;
    if (!p.parser.parse(arguments)) {
        // Qt's window options are read by the window application, which takes them out of the arguments;
        // any other mistake is told without one.
        static const QStringList windowOptions = {"platform",        "platformpluginpath",
                                                  "platformtheme",   "plugin",
                                                  "qwindowgeometry", "qwindowicon",
                                                  "qwindowtitle",    "reverse",
                                                  "session",         "style",
                                                  "stylesheet",      "widgetcount",
                                                  "display",         "geometry",
                                                  "title",           "name",
                                                  "visual",          "nograb",
                                                  "dograb",          "qmljsdebugger"};
        for (const QString& option : p.parser.unknownOptionNames()) {
            if (windowOptions.contains(option)) {
                return true;
            }
        }
        return false;
    }
    return !(p.parser.isSet(p.help) || p.parser.isSet(p.version) || p.parser.isSet(p.exportCsv) ||
             p.parser.isSet(p.printPdf) || p.parser.isSet(p.excel)) &&
           p.parser.positionalArguments().size() <= 1;
}

bool NeedsFonts(const QStringList& arguments) {
    Parser p;
    return p.parser.parse(arguments) && p.parser.isSet(p.printPdf) && !p.parser.isSet(p.help) &&
           !p.parser.isSet(p.version);
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    Parser p;
    if (!p.parser.parse(arguments)) {
        return Exit(1, {}, p.parser.errorText() + '\n');
    }
    if (p.parser.isSet(p.help)) {
        return Exit(0, p.parser.helpText(), {});
    }
    if (p.parser.isSet(p.version)) {
        return Exit(0, QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion() + '\n', {});
    }
    QStringList files = p.parser.positionalArguments();
    const bool exporting = p.parser.isSet(p.exportCsv);
    const bool printing = p.parser.isSet(p.printPdf);
    QString exported = exporting ? p.parser.value(p.exportCsv) : QString();
    bool excel = p.parser.isSet(p.excel);
    // "--export-csv --excel LIST" takes "--excel" for the list's name; the list is the word after it.
    if (exporting && exported == QStringLiteral("--excel") && files.size() == 1) {
        excel = true;
        exported = files.takeFirst();
    }
    if (excel && !exporting) {
        return Exit(1, {}, QString::fromUtf8("Параметр «--excel» действует только вместе с «--export-csv».\n"));
    }
    // One list at a time: the window holds one, and the export and the print write one.
    if (files.size() > (exporting ? 0 : 1)) {
        return Exit(1, {}, QString::fromUtf8("Лишний аргумент «%1».\n").arg(files.constLast()));
    }
    CommandLine line;
    if (printing) {
        if (files.isEmpty()) {
            return Exit(1, {}, QString::fromUtf8("Не указан список для печати.\n"));
        }
        line.action = CommandLine::Action::PrintPdf;
        line.pdf = p.parser.value(p.printPdf);
        line.path = files.constFirst();
    } else if (exporting) {
        line.action = CommandLine::Action::ExportCsv;
        line.path = exported;
        line.csvForm = excel ? CsvForm::Excel : CsvForm::Plain;
    } else if (!files.isEmpty()) {
        line.path = files.constFirst();
    }
    return line;
}

int RunWithoutWindow(const CommandLine& line) {
    if (line.action == CommandLine::Action::Exit) {
        Print(stdout, line.output.toUtf8());
        Print(stderr, line.error.toUtf8());
        return line.exitCode;
    }
    auto table = std::make_unique<GoodsTable>();
    if (const ListError error = LoadListFile(line.path, *table); error != ListError::None) {
        Print(stderr, ExplainRefusedList(line.path, error).toUtf8());
        return 1;
    }
    // A full disk or a closed pipe must not pass for a complete export.
    if (!Print(stdout, EncodeListCsv(*table, line.csvForm))) {
        Print(stderr, QString::fromUtf8("Не удается записать CSV в стандартный вывод.\n").toUtf8());
        return 1;
    }
    return 0;
}
