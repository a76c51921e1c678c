// The main window and the connection window on WebView2. The connection window is still waiting:
// asking for it answers that it could not be made.
#pragma once
#include "plataforma/janela_de_conexao.hpp"
#include "plataforma/janela_principal.hpp"

namespace vorlane::windows {

class HostWebView2 final : public HostDoWebview {
 public:
  Resultado<std::unique_ptr<JanelaPrincipal>> criar(OpcoesDaJanelaPrincipal opcoes) override;
  std::vector<Retangulo> monitores() const override;
};

class JanelaDeConexaoWebView2 final : public JanelaDeConexao {
 public:
  void destruir() override {}
  bool abrir(const std::string& endereco, std::function<void()> ao_destruir) override;
};

}  // namespace vorlane::windows
