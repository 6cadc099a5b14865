// The baseline for start-up and memory: a minimal Qt Widgets window of the main window's size and title.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8("Мирвал (ЗЕМБ) версия 2.2  - NewFile.zmb"));
    window.resize(690, 536);
    window.show();
    return QApplication::exec();
}
