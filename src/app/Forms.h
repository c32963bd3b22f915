#pragma once

namespace korvane {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

// The six windows, created once at start-up in this order and alive until the end.
extern TForm1* Form1; // main window
extern TForm2* Form2; // rename dialog
extern TForm3* Form3; // properties dialog
extern TForm4* Form4; // element wizard
extern TForm5* Form5; // connections editor
extern TForm6* Form6; // about box

} // namespace korvane
