; Takes back the associations the installer made, and only those: an extension that another
; program has taken over since stays as it is. The user's settings are left alone.
ReadRegStr $0 HKLM "Software\Classes\.kvb" ""
StrCmp $0 "Korvane.Scheme.Binary" 0 +2
DeleteRegKey HKLM "Software\Classes\.kvb"
ReadRegStr $0 HKLM "Software\Classes\.kvs" ""
StrCmp $0 "Korvane.Scheme.Text" 0 +2
DeleteRegKey HKLM "Software\Classes\.kvs"
DeleteRegKey HKLM "Software\Classes\Korvane.Scheme.Binary"
DeleteRegKey HKLM "Software\Classes\Korvane.Scheme.Text"
System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
