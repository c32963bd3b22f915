#pragma once

#include <QSet>
#include <QString>

namespace korvane::cli {

// Every word that cannot name a net or a module in the exported Verilog: the reserved words of
// SystemVerilog (with those of Verilog) and the words Icarus Verilog and Verilator refuse.
const QSet<QString>& verilogReservedWords();

} // namespace korvane::cli
