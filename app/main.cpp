#include <QApplication>

#include "app/ansicht.h"
#include "app/mdiform1.h"

int main(int argc, char** argv) {
    QApplication programm(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    quorvel::darstellungEinrichten();
    quorvel::MDIForm1 hauptfenster;
    hauptfenster.start();
    return QApplication::exec();
}
