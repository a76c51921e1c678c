/*
 * Creates the main window and lists the monitors for code that knows only the platform-neutral
 * types. A creation error passes through unchanged.
 */
#include "plataforma/windows/host_webview2.hpp"

#include <windows.h>

#include "plataforma/windows/janela_principal_webview2.hpp"

namespace vorlane::windows {

Resultado<std::unique_ptr<JanelaPrincipal>> HostWebView2::criar(OpcoesDaJanelaPrincipal opcoes) {
  auto janela = JanelaPrincipalWebView2::criar(std::move(opcoes));
  if (!janela) return janela.erro();
  return std::unique_ptr<JanelaPrincipal>(std::move(janela.valor()));
}

std::vector<Retangulo> HostWebView2::monitores() const {
  std::vector<Retangulo> r;
  // The callback runs before this call returns, so the pointer to the local vector stays valid.
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM dados) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          // Edges become origin and size: left -1920 and right 0 give x -1920, width 1920.
          const RECT& m = info.rcMonitor;
          reinterpret_cast<std::vector<Retangulo>*>(dados)->push_back(
              {m.left, m.top, m.right - m.left, m.bottom - m.top});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&r));
  return r;
}

}  // namespace vorlane::windows
