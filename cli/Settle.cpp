/*
 * Runs the editor's evaluation passes, either a fixed count or until the levels stop changing,
 * with one netlist cache shared by all the passes of a call.
 */
#include "Settle.h"

#include "session/Editor.h"
#include "view/Evaluation.h"

namespace korvane::cli {

void runPasses(Editor& s, int count) {
    NetlistCache netlist;
    for (int i = 0; i < count; ++i)
        EvaluationPass(s, netlist);
}

std::optional<int> settle(Editor& s, int maxPasses) {
    NetlistCache netlist;
    for (int passes = 1; passes <= maxPasses; ++passes) {
        const PassResult result = EvaluationPass(s, netlist);
        if (!result.changed)
            return passes;
        // The next pass would be quiet: count it without running it.
        if (result.settled)
            return passes < maxPasses ? std::optional<int>(passes + 1) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace korvane::cli
