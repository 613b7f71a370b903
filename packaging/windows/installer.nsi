; The per-user installer of both Windows programs, built by makensis from packaging/windows/
; (CMakeLists.txt passes VERSION, PROGRAMS, BANK, ICON and OUTFILE): no administrator rights,
; the programs and the sample bank in the user's programs folder, Start-menu entries that
; start them with --menu, an entry in the user's installed programs and an uninstaller that
; keeps the user's own files.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"

!define PRODUCT "Revidudarez et Mirelon"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Revidudarez-Mirelon"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The user's programs folder (FOLDERID_UserProgramFiles), which needs no elevation.
InstallDir "$LOCALAPPDATA\Programs\Revidudarez"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUCT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "L'équipe Revidudarez"
VIAddVersionKey /LANG=1036 "LegalCopyright" "Copyright (c) 2026 L'équipe Revidudarez, licence MIT"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Programmes"
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}/revidudarez.exe"
  File "${PROGRAMS}/mirelon.exe"
  ; The sample bank beside the programs: --menu copies it into Documents\Revidudarez.
  File "${BANK}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  ; The shortcuts start in the working folder that --menu itself makes and enters.
  CreateShortcut "$SMPROGRAMS\Revidudarez.lnk" "$INSTDIR\revidudarez.exe" "--menu" "$INSTDIR\revidudarez.exe" 0 \
    SW_SHOWNORMAL "" "Questionnaire de psychologie en 80 questions"
  CreateShortcut "$SMPROGRAMS\Mirelon.lnk" "$INSTDIR\mirelon.exe" "--menu" "$INSTDIR\mirelon.exe" 0 \
    SW_SHOWNORMAL "" "Conseiller qui relit le résultat du questionnaire"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "L'équipe Revidudarez"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\revidudarez.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Only what the installer put there goes: Documents\Revidudarez, with the user's bank and
; results, stays, and so does the programs folder if the user left files of their own in it.
Section "Uninstall"
  Delete "$SMPROGRAMS\Revidudarez.lnk"
  Delete "$SMPROGRAMS\Mirelon.lnk"
  Delete "$INSTDIR\revidudarez.exe"
  Delete "$INSTDIR\mirelon.exe"
  Delete "$INSTDIR\test-psy.txt"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
