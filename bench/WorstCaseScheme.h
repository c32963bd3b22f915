#pragma once

namespace korvane {

class Editor;

// Fills the table with the heaviest document the editor can hold: 500 elements (5 input
// points, 100 output points, 395 AND, OR and XOR gates with 20 connected inputs each), every
// driver's 20 outputs in use, drivers and loads in random slots so that about half of the
// drivers sit above their loads, all within the designed 695 x 527 view at zoom 1.0.
void buildWorstCaseScheme(Editor& s);

} // namespace korvane
