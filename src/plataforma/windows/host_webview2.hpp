// The main window's webview host on WebView2.
#pragma once
#include "plataforma/janela_principal.hpp"

namespace vorlane::windows {

class HostWebView2 final : public HostDoWebview {
 public:
  Resultado<std::unique_ptr<JanelaPrincipal>> criar(OpcoesDaJanelaPrincipal opcoes) override;
  std::vector<Retangulo> monitores() const override;
};

}  // namespace vorlane::windows
