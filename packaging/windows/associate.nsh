; .kvb and .kvs open in Korvane: a double click runs "korvane.exe FILE". For all users, as
; the program is installed for all users.
WriteRegStr HKLM "Software\Classes\.kvb" "" "Korvane.Scheme.Binary"
WriteRegStr HKLM "Software\Classes\.kvs" "" "Korvane.Scheme.Text"
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Binary" "" "Схема Korvane"
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Binary\DefaultIcon" "" "$INSTDIR\bin\korvane.exe,0"
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Binary\shell\open\command" "" '"$INSTDIR\bin\korvane.exe" "%1"'
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Text" "" "Текстовая схема Korvane"
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Text\DefaultIcon" "" "$INSTDIR\bin\korvane.exe,0"
WriteRegStr HKLM "Software\Classes\Korvane.Scheme.Text\shell\open\command" "" '"$INSTDIR\bin\korvane.exe" "%1"'
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
