/*
 * Turns the editor's command line into a StartArguments. parseStartArguments runs Qt's parser over
 * arguments from which Qt has already taken its own options. helpOrVersionAsked scans the raw argv
 * for help and version requests, so they can be answered before any display exists. The two text
 * functions give what those answers print.
 */
#include "StartArguments.h"

#include <QCommandLineParser>
#include <QDir>
#include <cstring>

namespace korvane {

StartArguments parseStartArguments(const QStringList& arguments, const QString& currentDir) {
    QCommandLineParser parser;
    // With ParseAsLongOptions a single-dash word such as -help or -version is read as that long
    // option, matching the forms helpOrVersionAsked accepts, instead of being split into
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString());
    StartArguments result;
    // A failed parse, such as one with an unknown option, returns here, before help and version
    // are looked at.
    if (!parser.parse(arguments)) {
        result.action = StartArguments::Action::Error;
        result.error = parser.errorText();
        return result;
    }
    // Help is checked first, so it wins when both help and version are given.
    if (parser.isSet(help)) {
        result.action = StartArguments::Action::Help;
        return result;
    }
    if (parser.isSet(version)) {
        result.action = StartArguments::Action::Version;
        return result;
    }
    const QStringList files = parser.positionalArguments();
    // Two names give "only one file can be opened; 2 were given".
    if (files.size() > 1) {
        result.action = StartArguments::Action::Error;
        result.error =
            QStringLiteral("only one file can be opened; %1 were given").arg(files.size());
        return result;
    }
    if (files.size() == 1) {
        if (files.first().isEmpty()) {
            result.action = StartArguments::Action::Error;
            result.error = QStringLiteral("the file name is empty");
            return result;
        }
        // A relative name is taken from currentDir and normalised: with currentDir /home/a,
        // "../b/x.kvs" becomes /home/b/x.kvs.
        result.file = QDir::cleanPath(QDir(currentDir).absoluteFilePath(files.first()));
    }
    return result;
}

StartArguments::Action helpOrVersionAsked(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        // Whatever follows "--" is a file name, even one spelled like an option.
        if (std::strcmp(argv[i], "--") == 0)
            break; // file names follow
        // Only exact matches count here, so "--help=x" or "-hv" asks for nothing.
        for (const char* option : {"-h", "--help", "-help"})
            if (std::strcmp(argv[i], option) == 0)
                return StartArguments::Action::Help;
        for (const char* option : {"--version", "-version"})
            if (std::strcmp(argv[i], option) == 0)
                return StartArguments::Action::Version;
    }
    return StartArguments::Action::Run;
}

QString startHelpText() {
    return QStringLiteral(
        "Usage: korvane [FILE]\n"
        "Korvane, the editor and live simulator of small combinational logic circuits.\n"
        "\n"
        "  FILE         open this scheme (.kvb or .kvs) as the Open command does\n"
        "  --help, -h   show this help and exit\n"
        "  --version    show the version and exit\n"
        "\n"
        "Qt's own options (-platform, -style, ...) are accepted as well.\n");
}

QString startVersionText() {
    return QStringLiteral("korvane " KORVANE_VERSION "\n");
}

} // namespace korvane
