#pragma once

#include <QStringList>

namespace korvane {

// The program's arguments after its name, exactly as the user gave them: on Windows from the
// wide command line (argv there is in the ANSI code page and loses every other character),
// elsewhere decoded from argv in the locale's encoding.
QStringList programArguments(int argc, char** argv);

// Standard output and error carry exactly the bytes the program writes: on Windows no
// newline becomes CR LF, and a console shows the UTF-8 the program writes. Nothing elsewhere.
void useByteExactStandardStreams();

} // namespace korvane
