#include "plataforma/windows/host_webview2.hpp"

#include <windows.h>

namespace vorlane::windows {

Resultado<std::unique_ptr<JanelaPrincipal>> HostWebView2::criar(OpcoesDaJanelaPrincipal) {
  return Erro{"a janela com WebView2 ainda não existe nesta construção para Windows"};
}

std::vector<Retangulo> HostWebView2::monitores() const {
  std::vector<Retangulo> r;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM dados) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& m = info.rcMonitor;
          reinterpret_cast<std::vector<Retangulo>*>(dados)->push_back(
              {m.left, m.top, m.right - m.left, m.bottom - m.top});
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&r));
  return r;
}

bool JanelaDeConexaoWebView2::abrir(const std::string&, std::function<void()>) { return false; }

}  // namespace vorlane::windows
