// One QApplication for all tests of the application, offscreen unless told otherwise.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Keeps Qt quiet when run as root without a session.
        const QString laufzeit = QDir::temp().filePath(QStringLiteral("quorvel-test-laufzeit"));
        QDir().mkpath(laufzeit);
        QFile::setPermissions(laufzeit,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", laufzeit.toLocal8Bit());
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication programm(argc, argv);
    return RUN_ALL_TESTS();
}
