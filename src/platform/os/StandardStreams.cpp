#include "StandardStreams.h"

#include <QStringDecoder>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h must come first
#include <shellapi.h>
#endif

namespace korvane {

QStringList programArguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
    QStringList args;
#ifdef _WIN32
    int count = 0;
    if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            args.append(QString::fromWCharArray(wide[i]));
        LocalFree(wide);
        return args;
    }
#endif
    // Decoded one by one with a byte-order mark at the start kept, so that --set can name a
    // point whose name begins with one (QString::fromLocal8Bit would drop it).
    for (int i = 1; i < argc; ++i) {
        QStringDecoder local(QStringConverter::System,
                             QStringConverter::Flag::Stateless |
                                 QStringConverter::Flag::ConvertInitialBom);
        args.append(local.decode(QByteArrayView(argv[i])));
    }
    return args;
}

void useByteExactStandardStreams() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
}

} // namespace korvane
