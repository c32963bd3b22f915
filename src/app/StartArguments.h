#pragma once

#include <QString>
#include <QStringList>

namespace korvane {

// What the editor's command line asks for: `korvane [FILE]`, `--help` or `--version`.
struct StartArguments {
    enum class Action { Run, Help, Version, Error } action = Action::Run;
    QString file;  // absolute; empty: start with an empty document
    QString error; // for Action::Error: what is wrong, in one line
};

// `arguments` as QCoreApplication::arguments() gives them, the program's path first and
// Qt's own options (-platform, -style, ...) already taken out. Relative file names are
// taken from `currentDir`.
StartArguments parseStartArguments(const QStringList& arguments, const QString& currentDir);

// Help or Version when an argument asks for them (the first one that does wins), which are
// answered without a display; Run otherwise.
StartArguments::Action helpOrVersionAsked(int argc, const char* const* argv);

QString startHelpText();
QString startVersionText();

} // namespace korvane
