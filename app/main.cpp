#include "app/MirvalApp.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    ConfigureApplication();
    MirvalApp app;
    app.Start();
    return QApplication::exec();
}
