#include "ErrorOutput.h"
#include "PictureCommand.h"

#include <QGuiApplication>
#include <iostream>

// korvane-cli's picture export as a program of its own: korvane-cli runs it for `export` with
// its own arguments and standard streams, so that only this program loads Qt Gui.
int main(int argc, char** argv) {
    qInstallMessageHandler(korvane::cli::qtMessagesToErrorStream);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    // The picture's texts need fonts, hence a QGuiApplication; it runs without a display
    // unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return korvane::cli::runPictureExport(args, std::cerr);
}
