; The configurator's Windows installer. scripts/package-windows.sh stages the
; program folder and writes the two lists this script includes:
;   makensis -DICON=<cfq4410.ico> -DFILES=<files.nsh> -DREMOVE=<remove.nsh>
;            -DOUTFILE=<setup.exe> -DVERSION=<version> cfq4410.nsi
; Installed into Program Files\CFQ4410 for every user, with a Start-menu entry
; and an uninstaller. The user's projects live in the per-user data folder,
; which the configurator seeds from the installed LANGUAGE and PROJECTS at its
; first start; the uninstaller removes exactly the files it installed and
; folders only when they are empty, so whatever the user made stays.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "CFQ4410 configurator"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\CFQ4410"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\CFQ4410"
Icon "${ICON}"
UninstallIcon "${ICON}"
ShowInstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Install"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\CFQ4410"
  CreateShortcut "$SMPROGRAMS\CFQ4410\${PRODUCT}.lnk" "$INSTDIR\cfq4410.exe" "" "$INSTDIR\cfq4410.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\cfq4410.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\CFQ4410\${PRODUCT}.lnk"
  RMDir "$SMPROGRAMS\CFQ4410"
  !include "${REMOVE}"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
