; Folgo10 installer, in Italian. makensis is run by tools/windows/impacchetta.sh with
;   -DVERSIONE_NSH=<versione.nsh written by CMake> -DSORGENTE=<staged program folder>
;   -DUSCITA=<setup.exe> -DELENCO=<file list written by the same script>
;   -DELENCO_DISINSTALLA=<the files to remove> [-DFIRMA=<command signing %1>]
; Silent install and uninstall with /S. A 64-bit installer, as the program is.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "${VERSIONE_NSH}"

; Version information of setup.exe; the uninstaller is made from the same
; header and carries it too.
VIProductVersion "${VERSIONE_QUATTRO}"
VIFileVersion "${VERSIONE_QUATTRO}"
VIAddVersionKey /LANG=1040 "ProductName" "Folgo10"
VIAddVersionKey /LANG=1040 "CompanyName" "${EDITORE}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione e disinstallazione di Folgo10 ${VERSIONE}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSIONE}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSIONE}"

!ifdef FIRMA
    ; Signed as it is written: the uninstaller before it goes inside the
    ; installer, the installer last.
    !uninstfinalize '${FIRMA} "%1"' = 0
    !finalize '${FIRMA} "%1"' = 0
!endif

!include "MUI2.nsh"

Name "Folgo10 ${VERSIONE}"
OutFile "${USCITA}"
InstallDir "$PROGRAMFILES64\Folgo10"
InstallDirRegKey HKLM "Software\Folgo10" "CartellaInstallazione"
BrandingText "Folgo10 ${VERSIONE}"

!define MUI_ICON "folgo10.ico"
!define MUI_UNICON "folgo10.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\folgo10.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\manuale.html"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Apri il manuale d'uso"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
; The sources of the data and the licences of what is shipped, naming only
; files the installer writes: to read, nothing to accept.
!define MUI_PAGE_HEADER_TEXT "Fonti e licenze"
!define MUI_PAGE_HEADER_SUBTEXT "Le fonti dei dati e le licenze dei componenti di Folgo10 ${VERSIONE}."
!define MUI_LICENSEPAGE_TEXT_TOP "Premi 'PagGiù' per leggere il resto."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Per proseguire, seleziona 'Avanti'."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${SORGENTE}/FONTI-E-LICENZE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

!define CHIAVE_DISINSTALLA "Software\Microsoft\Windows\CurrentVersion\Uninstall\Folgo10"

!include "LogicLib.nsh"

; A running Folgo10 holds its files, which would then be replaced in part
; (or left behind): refused, and a silent run ends with exit status 2. The
; program holds the mutex for as long as it runs (app/InEsecuzione.h).
!macro RifiutaSeInEsecuzione
    ; SYNCHRONIZE: enough to open it, whoever created it.
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${MUTEX_IN_ESECUZIONE}") p .r0'
    ${If} $0 P<> 0
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_OK|MB_ICONSTOP "Folgo10 è in esecuzione. Chiudere Folgo10 e riprovare." /SD IDOK
        SetErrorLevel 2
        Quit
    ${EndIf}
!macroend

Function .onInit
    !insertmacro RifiutaSeInEsecuzione
FunctionEnd

Function un.onInit
    !insertmacro RifiutaSeInEsecuzione
FunctionEnd


Section "Folgo10" SezioneProgramma
    SectionIn RO
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    ; The files one by one, as the uninstaller removes them: never a whole
    ; folder that the user might have chosen for other things too.
    !include "${ELENCO}"

    WriteUninstaller "$INSTDIR\Disinstalla.exe"
    WriteRegStr HKLM "Software\Folgo10" "CartellaInstallazione" "$INSTDIR"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "DisplayName" "Folgo10"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "DisplayVersion" "${VERSIONE}"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "Publisher" "${EDITORE}"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "DisplayIcon" "$INSTDIR\folgo10.exe"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "UninstallString" '"$INSTDIR\Disinstalla.exe"'
    WriteRegStr HKLM "${CHIAVE_DISINSTALLA}" "QuietUninstallString" '"$INSTDIR\Disinstalla.exe" /S'
    WriteRegDWORD HKLM "${CHIAVE_DISINSTALLA}" "NoModify" 1
    WriteRegDWORD HKLM "${CHIAVE_DISINSTALLA}" "NoRepair" 1

    ; A double-click on a saved assessment (.folgo10) opens it in the program.
    WriteRegStr HKLM "Software\Classes\.folgo10" "" "Folgo10.Valutazione"
    WriteRegStr HKLM "Software\Classes\.folgo10" "Content Type" "application/x-folgo10"
    WriteRegStr HKLM "Software\Classes\Folgo10.Valutazione" "" "Valutazione di Folgo10"
    WriteRegStr HKLM "Software\Classes\Folgo10.Valutazione\DefaultIcon" "" "$INSTDIR\folgo10.exe,0"
    WriteRegStr HKLM "Software\Classes\Folgo10.Valutazione\shell\open\command" "" '"$INSTDIR\folgo10.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    CreateDirectory "$SMPROGRAMS\Folgo10"
    CreateShortcut "$SMPROGRAMS\Folgo10\Folgo10.lnk" "$INSTDIR\folgo10.exe" "" "$INSTDIR\folgo10.exe" 0
    CreateShortcut "$SMPROGRAMS\Folgo10\Manuale d'uso.lnk" "$INSTDIR\manuale.html"
    CreateShortcut "$SMPROGRAMS\Folgo10\Disinstalla Folgo10.lnk" "$INSTDIR\Disinstalla.exe"
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Folgo10\Folgo10.lnk"
    Delete "$SMPROGRAMS\Folgo10\Manuale d'uso.lnk"
    Delete "$SMPROGRAMS\Folgo10\Disinstalla Folgo10.lnk"
    RMDir "$SMPROGRAMS\Folgo10"

    ; The user's own density archive in %APPDATA%\folgo10 is the user's data
    ; and stays.
    !include "${ELENCO_DISINSTALLA}"
    Delete "$INSTDIR\Disinstalla.exe"
    RMDir "$INSTDIR"

    DeleteRegKey HKLM "${CHIAVE_DISINSTALLA}"
    DeleteRegKey HKLM "Software\Folgo10"

    ; The file association goes too; .folgo10 only while it still points here.
    DeleteRegKey HKLM "Software\Classes\Folgo10.Valutazione"
    ReadRegStr $0 HKLM "Software\Classes\.folgo10" ""
    StrCmp $0 "Folgo10.Valutazione" 0 +2
    DeleteRegKey HKLM "Software\Classes\.folgo10"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    ; The label over the progress bar would read the installer's
    ; "Installazione completata": the uninstaller says what it did, and
    ; nothing prints over it afterwards.
    SetDetailsPrint both
    DetailPrint "Disinstallazione completata"
    SetDetailsPrint none
SectionEnd
