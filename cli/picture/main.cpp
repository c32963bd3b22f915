#include "ErrorOutput.h"
#include "PictureCommand.h"
#include "platform/os/StandardStreams.h"

#include <QGuiApplication>
#include <iostream>

// korvane-cli's picture export as a program of its own: korvane-cli runs it for `export` with
// its own arguments and standard streams, so that only this program loads Qt Gui.
int main(int argc, char** argv) {
    qInstallMessageHandler(korvane::cli::qtMessagesToErrorStream);
    korvane::useByteExactStandardStreams();
    const QStringList args = korvane::programArguments(argc, argv);
    // The picture's texts need fonts, hence a QGuiApplication; it runs without a display
    // unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return korvane::cli::runPictureExport(args, std::cerr);
}
