#include "Commands.h"
#include "ErrorOutput.h"
#include "ExportHelper.h"
#include "platform/os/StandardStreams.h"

#include <QCoreApplication>
#include <iostream>

int main(int argc, char** argv) {
    qInstallMessageHandler(korvane::cli::qtMessagesToErrorStream);
    korvane::useByteExactStandardStreams();
    const QStringList args = korvane::programArguments(argc, argv);
    QCoreApplication app(argc, argv);
    const int code = korvane::cli::runCli(args, std::cout, std::cerr, [](const QStringList& all) {
        return korvane::cli::runExportHelper(all, std::cerr);
    });
    // Output that could not be written (a full disk behind a redirection) is a failed write.
    if (!std::cout.flush()) {
        std::cerr << "korvane-cli: error: the output could not be written\n";
        return korvane::cli::ExitFileError;
    }
    return code;
}
