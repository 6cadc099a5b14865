#include "toolkit/FileDialog.h"

#include "toolkit/Form.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace toolkit {

namespace {

// Gives the program's own files their type name in the dialog's type column.
class TypeNames : public QFileIconProvider {
public:
    TypeNames(QString suffix, QString typeName) : suffix_(std::move(suffix)), typeName_(std::move(typeName)) {}
    QString type(const QFileInfo& info) const override {
        if (info.isFile() && info.suffix().compare(suffix_, Qt::CaseInsensitive) == 0) {
            return typeName_;
        }
        // A type told from the content would read every file listed, and a file of the system's (/proc/kmsg)
        // can keep a read waiting for good: files are told by their names only.
        if (info.isFile()) {
            return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
        }
        return QFileIconProvider::type(info);
    }

private:
    QString suffix_;
    QString typeName_;
};

// Keeps the type names as long as the dialog's model may ask for them: children go in the order they came,
// so the model, made with the dialog, goes first.
class TypeNamesHolder : public QObject {
public:
    TypeNamesHolder(QObject* dialog, const QString& suffix, const QString& typeName)
        : QObject(dialog), names(suffix, typeName) {}
    TypeNames names;
};

int Widest(const QFontMetrics& metrics, const QString& header, std::initializer_list<QString> texts) {
    int widest = metrics.horizontalAdvance(header);
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

// Sizes the detail view's columns for the longest texts they show, the sidebar for its places, and the dialog
// for both, within the screen: at Qt's own size a size, a type or a date is cut short.
void FitColumns(QFileDialog& dialog, const QString& typeName) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (view == nullptr || sidebar == nullptr || splitter == nullptr) {
        return;
    }
    const QFontMetrics metrics(view->font());
    const QLocale locale = QLocale::system();
    // Room for the sort arrow and the cell margins on either side.
    const int padding = 3 * metrics.horizontalAdvance(QLatin1Char('M'));
    const int name = 40 * metrics.horizontalAdvance(QLatin1Char('x')) + padding;
    const auto title = [view](int section) { return view->model()->headerData(section, Qt::Horizontal).toString(); };
    const int size = Widest(metrics, title(1),
                            {locale.formattedDataSize(999'999'999), locale.formattedDataSize(999'999),
                             locale.formattedDataSize(999)}) +
                     padding;
    const QFileIconProvider system;
    const int type = Widest(metrics, title(2), {typeName, system.type(QFileInfo(QDir::homePath()))}) + padding;
    const int date =
        Widest(metrics, title(3),
               {locale.toString(QDateTime(QDate(2027, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat)}) +
        padding;
    QHeaderView* header = view->header();
    const int widths[] = {name, size, type, date};
    for (int section = 0; section < 4 && section < header->count(); ++section) {
        header->resizeSection(section, widths[section]);
    }
    // The places get their names only once shown; the longest ones are known before.
    int places = std::max(metrics.horizontalAdvance(QDir::home().dirName()),
                          metrics.horizontalAdvance(QFileDialog::tr("My Computer")));
    if (const auto* files = dialog.findChild<QFileSystemModel*>()) {
        places = std::max(places, metrics.horizontalAdvance(files->myComputer().toString()));
    }
    for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
        places = std::max(places, metrics.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
    }
    const int sidebarWidth = places + sidebar->iconSize().width() + padding;
    const int viewWidth = name + size + type + date + view->verticalScrollBar()->sizeHint().width() + padding;
    // The splitter spreads its first sizes by its own rule once the dialog is laid out; a least width holds.
    sidebar->setMinimumWidth(sidebarWidth);
    splitter->setSizes({sidebarWidth, viewWidth});
    QSize wanted(sidebarWidth + viewWidth + 4 * padding, std::max(dialog.sizeHint().height(), 420));
    if (const QScreen* screen = dialog.screen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    }
    dialog.resize(wanted.expandedTo(dialog.sizeHint()));
}

} // namespace

FileDialog::FileDialog(QWidget* parent, Kind kind, const QString& description, const QString& pattern,
                       const QString& typeName)
    : parent_(parent), kind_(kind), filters_{description + " (" + pattern + ")"}, suffix_(QFileInfo(pattern).suffix()),
      typeName_(typeName) {}

void FileDialog::AddFilter(const QString& description, const QString& pattern) {
    filters_ << description + " (" + pattern + ")";
}

void FileDialog::SetDefaultSuffix(const QString& suffix) {
    defaultSuffix_ = suffix;
}

void FileDialog::SetTitle(const QString& title) {
    title_ = title;
}

FileDialog::~FileDialog() {
    // A dialog with a parent goes with the parent; one without is this object's own.
    if (dialog_ != nullptr && dialog_->parent() == nullptr) {
        delete dialog_.data();
    }
}

QFileDialog& FileDialog::Dialog() {
    if (dialog_ == nullptr) {
        dialog_ = new QFileDialog(parent_);
        dialog_->setOption(QFileDialog::DontUseNativeDialog, true);
        // The program asks no questions of its own: no overwrite warning.
        dialog_->setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog_->setNameFilters(filters_);
        dialog_->setDefaultSuffix(defaultSuffix_);
        if (!title_.isEmpty()) {
            dialog_->setWindowTitle(title_);
        }
        dialog_->setAcceptMode(kind_ == Kind::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // The open dialog also takes the name of a file that does not exist; opening it then fails.
        dialog_->setFileMode(QFileDialog::AnyFile);
        dialog_->setModal(true);
        dialog_->setViewMode(QFileDialog::Detail);
        if (!typeName_.isEmpty()) {
            dialog_->setIconProvider(&(new TypeNamesHolder(dialog_, suffix_, typeName_))->names);
        }
        FitColumns(*dialog_, typeName_);
    }
    return *dialog_;
}

std::optional<QString> FileDialog::Execute() {
    QFileDialog& dialog = Dialog();
    KeepAboveStayOnTopWindows(dialog);
    const ActivationReturn activation;
    const int result = dialog.exec();
    // The name box's completion list is a window of its own: Enter pressed while it shows
    // closes the dialog but leaves the list standing over the main window.
    for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
        if (completer->popup() != nullptr) {
            completer->popup()->hide();
        }
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    chosenFilter_ = std::max<int>(0, static_cast<int>(filters_.indexOf(dialog.selectedNameFilter())));
    return Choose(files.first());
}

QString FileDialog::Choose(const QString& path) {
    const QFileInfo file(path);
    QDir::setCurrent(file.absolutePath());
    return file.absoluteFilePath();
}

} // namespace toolkit
