#include "Commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <iostream>
#include <memory>

namespace {
// Qt's own notes (a missing runtime folder on a display-less machine, font fallbacks) are not
// the command's output; only its critical messages reach the error stream.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << (QStringLiteral("korvane-cli: qt: ") + text).toStdString() << '\n';
}
} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(qtMessages);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    // Only the picture export needs fonts, hence a QGuiApplication; it runs without a display
    // unless the user chose a platform.
    std::unique_ptr<QCoreApplication> app;
    if (korvane::cli::needsGui(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    const int code = korvane::cli::runCli(args, std::cout, std::cerr);
    // Output that could not be written (a full disk behind a redirection) is a failed write.
    if (!std::cout.flush()) {
        std::cerr << "korvane-cli: error: the output could not be written\n";
        return korvane::cli::ExitFileError;
    }
    return code;
}
