#pragma once

#include <QByteArray>
#include <QString>

namespace korvane {
class Editor;
}

namespace korvane::cli {

// The longest identifier written: every Verilog tool must take identifiers this long, and
// some refuse longer ones.
inline constexpr qsizetype kMaxVerilogIdentifier = 1024;

// A name made a legal Verilog identifier: letters, digits, "_" and "$" kept, every other
// character (a blank, a comma, a Cyrillic letter) turned into "_", "_" put in front of a
// leading digit or "$", and "_" appended to a reserved word (verilogReservedWords). An empty
// name becomes "n". One longer than kMaxVerilogIdentifier keeps its start and ends in "_h"
// and 32 hexadecimal digits of the SHA-256 of the whole name, kMaxVerilogIdentifier in all.
QString verilogIdentifier(const QString& name);

struct VerilogModule {
    QByteArray text;
    bool hasLoop = false; // the gates' wiring has a cycle
};

// The document as one structural Verilog module named `moduleName` (made legal): an input
// port per input point and an output port per output point in slot order, named after the
// points (made legal, then unique by a "_2", "_3", ... suffix, which replaces the end of an
// identifier that would grow too long); one gate primitive per gate
// reading its drivers as the evaluation resolves them (an id naming no element reads 1'b0);
// negated AND and OR gates as nand and nor; elements that the evaluation never recomputes
// (an unknown kind, a NOT gate or output point with nothing on its first input) as constants
// of their current level.
VerilogModule verilogModule(const Editor& s, const QString& moduleName);

} // namespace korvane::cli
