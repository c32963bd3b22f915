#include "Commands.h"
#include "ErrorOutput.h"
#include "ExportHelper.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <iostream>

int main(int argc, char** argv) {
    qInstallMessageHandler(korvane::cli::qtMessagesToErrorStream);
    // Decoded one by one with a byte-order mark at the start kept, so that --set can name a
    // point whose name begins with one (QString::fromLocal8Bit would drop it).
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder local(QStringConverter::System,
                             QStringConverter::Flag::Stateless |
                                 QStringConverter::Flag::ConvertInitialBom);
        args.append(local.decode(QByteArrayView(argv[i])));
    }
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
