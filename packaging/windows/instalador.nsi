; The Vorlane installer: per user (no administrator rights), a start-menu shortcut, an uninstaller
; that keeps the person's data unless asked. Switches:
;   --passivo      progress only, no questions (the update engine's passive mode)
;   --atualizacao  an update: wait for the old process to let go of its files, start the new version
; makensis -DVERSAO=x.y.z -DEXECUTAVEL=… -DCARREGADOR=…/WebView2Loader.dll -DICONE=….ico -DSAIDA=….exe
; A 64-bit installer for the 64-bit program (it also runs where only 64-bit Wine is installed).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUTO "Vorlane"
!define IDENTIFICADOR "com.vorlane.desktop.ovrin"
!define CHAVE_DE_DESINSTALACAO "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFICADOR}"
; The Evergreen WebView2 runtime's client id in EdgeUpdate.
!define WEBVIEW2_CLIENTE "{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}"

Name "${PRODUTO}"
OutFile "${SAIDA}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUTO}"
InstallDirRegKey HKCU "${CHAVE_DE_DESINSTALACAO}" "InstallLocation"
BrandingText "${PRODUTO} ${VERSAO}"
VIProductVersion "${VERSAO}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${PRODUTO}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSAO}"
VIAddVersionKey /LANG=1046 "CompanyName" "Vorlane"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Vorlane"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\vorlane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${PRODUTO} agora"

Var Passivo
Var Atualizacao
Var ApagarDados

!define MUI_PAGE_CUSTOMFUNCTION_PRE PularSePassivo
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE PularSePassivo
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE PularSePassivo
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "PortugueseBR"

Function PularSePassivo
  ${If} $Passivo == 1
    Abort
  ${EndIf}
FunctionEnd

Function .onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "--passivo" $1
  ${IfNot} ${Errors}
    StrCpy $Passivo 1
    SetAutoClose true
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "--atualizacao" $1
  ${IfNot} ${Errors}
    StrCpy $Atualizacao 1
  ${EndIf}
FunctionEnd

; The shell cannot start without the runtime; say so before installing, but install anyway:
; the runtime may be installed afterwards.
Function VerificarWebView2
  ReadRegStr $0 HKLM "SOFTWARE\WOW6432Node\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENTE}" "pv"
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    ReadRegStr $0 HKCU "Software\Microsoft\EdgeUpdate\Clients\${WEBVIEW2_CLIENTE}" "pv"
  ${EndIf}
  ${If} $0 == ""
  ${OrIf} $0 == "0.0.0.0"
    MessageBox MB_OK|MB_ICONEXCLAMATION "O ${PRODUTO} precisa do Microsoft Edge WebView2 Runtime, que não está instalado neste computador.$\r$\n$\r$\nInstale-o pelo site da Microsoft (https://go.microsoft.com/fwlink/p/?LinkId=2124703) antes de abrir o ${PRODUTO}." /SD IDOK
  ${EndIf}
FunctionEnd

; During an update the old process is ending; its executable stays locked until it has.
Function EsperarVersaoAnterior
  StrCpy $1 0
  ${DoWhile} $1 < 50
    ClearErrors
    FileOpen $0 "$INSTDIR\vorlane.exe" a
    ${IfNot} ${Errors}
      FileClose $0
      ${Break}
    ${EndIf}
    ${IfNot} ${FileExists} "$INSTDIR\vorlane.exe"
      ${Break}
    ${EndIf}
    Sleep 200
    IntOp $1 $1 + 1
  ${Loop}
FunctionEnd

Section "Vorlane" SecaoPrincipal
  SectionIn RO
  ; Passive runs ask and tell nothing; an update already had the runtime.
  ${If} $Passivo != 1
    Call VerificarWebView2
  ${EndIf}
  Call EsperarVersaoAnterior
  SetOutPath "$INSTDIR"
  File "/oname=vorlane.exe" "${EXECUTAVEL}"
  File "/oname=WebView2Loader.dll" "${CARREGADOR}"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUTO}.lnk" "$INSTDIR\vorlane.exe"

  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "DisplayName" "${PRODUTO}"
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "DisplayVersion" "${VERSAO}"
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "Publisher" "Vorlane"
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "DisplayIcon" "$INSTDIR\vorlane.exe"
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKCU "${CHAVE_DE_DESINSTALACAO}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKCU "${CHAVE_DE_DESINSTALACAO}" "NoModify" 1
  WriteRegDWORD HKCU "${CHAVE_DE_DESINSTALACAO}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${CHAVE_DE_DESINSTALACAO}" "EstimatedSize" $0

  ${If} $Atualizacao == 1
    Exec '"$INSTDIR\vorlane.exe"'
  ${EndIf}
SectionEnd

; The person's data (window state, session log, the webview's storage) stays unless asked:
; a question in the interactive uninstaller, --apagar-dados in a silent one.
Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "--apagar-dados" $1
  ${IfNot} ${Errors}
    StrCpy $ApagarDados 1
  ${ElseIfNot} ${Silent}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Apagar também os seus dados do ${PRODUTO} neste computador (preferências da janela, registro de atualizações e dados da página)?" IDNO +2
    StrCpy $ApagarDados 1
  ${EndIf}
FunctionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUTO}.lnk"
  Delete "$INSTDIR\vorlane.exe"
  Delete "$INSTDIR\WebView2Loader.dll"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CHAVE_DE_DESINSTALACAO}"
  ${If} $ApagarDados == 1
    RMDir /r "$APPDATA\${IDENTIFICADOR}"
    RMDir /r "$LOCALAPPDATA\${IDENTIFICADOR}"
  ${EndIf}
SectionEnd
