; The per-user installer of both Windows programs, built by makensis from packaging/windows/
; (CMakeLists.txt passes VERSION, PROGRAMS, BANK, ICON and OUTFILE): no administrator rights,
; the programs and the sample bank in the user's programs folder, Start-menu entries that
; start them with --menu, an entry in the user's installed programs and an uninstaller that
; keeps the user's own files. Neither replaces nor removes a program that is running: a
; per-user installer cannot have a file replaced at the next start, so it asks for the
; program to be closed, and a silent run over a running program fails having changed nothing.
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

; The exit status of a run that stops: 2 for a program left running, 3 for a file operation
; that failed.
!define HELD_STATUS 2
!define FAILED_STATUS 3

; Leaves the installer with `status`, after the message `text` (shown with pages, skipped by /S).
!macro GIVE_UP status text
  MessageBox MB_OK|MB_ICONSTOP "${text}" /SD IDOK
  SetErrorLevel ${status}
  Quit
!macroend

; Whether PROGRAM of $INSTDIR is running: a running program file cannot be opened for
; writing. Asks for it to be closed (Retry, Cancel); Cancel, or a silent run, gives up.
!macro CHECK_NOT_RUNNING program
  !define CHECK_ID ${__LINE__}
  check_${CHECK_ID}:
  IfFileExists "$INSTDIR\${program}" 0 free_${CHECK_ID}
  ClearErrors
  FileOpen $0 "$INSTDIR\${program}" a
  IfErrors 0 close_${CHECK_ID}
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${program} est en cours d'exécution depuis $INSTDIR.$\r$\nFermez-le, puis choisissez Réessayer." /SD IDCANCEL IDRETRY check_${CHECK_ID}
  SetErrorLevel ${HELD_STATUS}
  Quit
  close_${CHECK_ID}:
  FileClose $0
  free_${CHECK_ID}:
  !undef CHECK_ID
!macroend

; A file operation that must succeed: its failure stops the run with its own status.
!macro CHECKED what
  !define CHECKED_ID ${__LINE__}
  IfErrors 0 checked_${CHECKED_ID}
  !insertmacro GIVE_UP ${FAILED_STATUS} "${what}"
  checked_${CHECKED_ID}:
  !undef CHECKED_ID
!macroend

Section "Programmes"
  !insertmacro CHECK_NOT_RUNNING revidudarez.exe
  !insertmacro CHECK_NOT_RUNNING mirelon.exe
  ClearErrors
  SetOutPath "$INSTDIR"
  File "${PROGRAMS}/revidudarez.exe"
  File "${PROGRAMS}/mirelon.exe"
  ; The sample bank beside the programs: --menu copies it into Documents\Revidudarez.
  File "${BANK}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  !insertmacro CHECKED "Impossible d'écrire les programmes dans $INSTDIR."

  ; The shortcuts start in the working folder that --menu itself makes and enters.
  CreateShortcut "$SMPROGRAMS\Revidudarez.lnk" "$INSTDIR\revidudarez.exe" "--menu" "$INSTDIR\revidudarez.exe" 0 \
    SW_SHOWNORMAL "" "Questionnaire de psychologie en 80 questions"
  CreateShortcut "$SMPROGRAMS\Mirelon.lnk" "$INSTDIR\mirelon.exe" "--menu" "$INSTDIR\mirelon.exe" 0 \
    SW_SHOWNORMAL "" "Conseiller qui relit le résultat du questionnaire"
  !insertmacro CHECKED "Impossible de créer les raccourcis du menu Démarrer."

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
  !insertmacro CHECKED "Impossible d'inscrire ${PRODUCT} parmi les programmes installés."
SectionEnd

; Only what the installer put there goes: Documents\Revidudarez, with the user's bank and
; results, stays, and so does the programs folder if the user left files of their own in it.
Section "Uninstall"
  !insertmacro CHECK_NOT_RUNNING revidudarez.exe
  !insertmacro CHECK_NOT_RUNNING mirelon.exe
  ClearErrors
  Delete "$INSTDIR\revidudarez.exe"
  Delete "$INSTDIR\mirelon.exe"
  !insertmacro CHECKED "Impossible de supprimer les programmes de $INSTDIR."
  Delete "$SMPROGRAMS\Revidudarez.lnk"
  Delete "$SMPROGRAMS\Mirelon.lnk"
  Delete "$INSTDIR\test-psy.txt"
  !insertmacro CHECKED "Impossible de supprimer les raccourcis ou la banque d'exemple."
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  !insertmacro CHECKED "Impossible de retirer ${PRODUCT} des programmes installés."
  ; The uninstaller last (it runs from a copy of itself), and the folder if it is empty.
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
SectionEnd
