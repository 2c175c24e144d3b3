; The installer of Rezudede Vovevir for Windows (make windows): the program into Program Files, a
; Start-menu entry, and the simulator's folder, which the entry hands to the program as --simulator.
;   makensis -DVERSION=... -DDIST=... -DFILES=... -DICON=... -DOUTFILE=... installer.nsi
; FILES names the two lists make-installer.sh writes: what to install and what to remove again.
; Silent: vovevir-setup-VERSION.exe /S [/SIMULATOR=folder] [/D=install folder]
Unicode true
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define PRODUCT "Rezudede Vovevir"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"

Var Simulator

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Skyreach Folder"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the folder Skyreach is installed in."
!define MUI_DIRECTORYPAGE_TEXT_TOP "${PRODUCT} works on the simulator's own files. Its program folder is the subfolder $\"vovevir$\" of the simulator's folder, made and filled on the first start; files you already have there are never replaced."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Skyreach folder"
!define MUI_DIRECTORYPAGE_VARIABLE $Simulator
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckSimulatorPage
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

; $0 = "" when $Simulator is a simulator's folder (it holds "data" or "campaign"), else the reason,
; in the program's own words.
Function CheckSimulator
    StrCpy $0 ""
    ${IfNot} ${FileExists} "$Simulator\*.*"
        StrCpy $0 "$\"$Simulator$\" is not a folder."
    ${ElseIfNot} ${FileExists} "$Simulator\data\*.*"
    ${AndIfNot} ${FileExists} "$Simulator\campaign\*.*"
        StrCpy $0 "$\"$Simulator$\" does not look like a Skyreach folder: it has no $\"data$\" and no $\"campaign$\" folder."
    ${EndIf}
FunctionEnd

Function CheckSimulatorPage
    Call CheckSimulator
    ${If} $0 != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} needs a 64-bit Windows."
        Abort
    ${EndIf}
    SetRegView 64
    StrCpy $Simulator "$PROGRAMFILES32\Skyreach"
    ${GetParameters} $R0
    ClearErrors
    ${GetOptions} $R0 "/SIMULATOR=" $R1
    ${IfNot} ${Errors}
        StrCpy $Simulator $R1
        ; An unattended install on a wrong folder stops rather than make an entry that cannot start.
        ${If} ${Silent}
            Call CheckSimulator
            ${If} $0 != ""
                SetErrorLevel 2
                Quit
            ${EndIf}
        ${EndIf}
    ${ElseIf} ${Silent}
        StrCpy $Simulator ""
    ${EndIf}
FunctionEnd

Section "Install"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    !include "${FILES}.install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; The entry starts in the program's folder; with a simulator folder it names it, without one the
    ; program asks on its first start and remembers the answer. A folder ending in "\" (a drive's
    ; root) would escape the closing quote, so that "\" is doubled.
    ${If} $Simulator == ""
        StrCpy $R0 ""
    ${Else}
        StrCpy $R1 $Simulator 1 -1
        ${If} $R1 == "\"
            StrCpy $R0 '--simulator "$Simulator\"'
        ${Else}
            StrCpy $R0 '--simulator "$Simulator"'
        ${EndIf}
    ${EndIf}
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\vovevir.exe" "$R0" "$INSTDIR\vovevir.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT} developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vovevir.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\uninstall.exe$\""
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\uninstall.exe$\" /S"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only the files the installer laid down go: the simulator's folder and the program folder in it,
; with the player's campaigns, are never touched, nor anything else kept in the install folder.
Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    !include "${FILES}.uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
