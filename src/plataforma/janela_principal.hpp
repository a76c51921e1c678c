// The main window with its webview host: the one port that holds the page.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/resultado.hpp"
#include "comandos/contrato.hpp"
#include "comandos/ponte.hpp"
#include "janela/estado_da_janela.hpp"
#include "plataforma/janela.hpp"

namespace vorlane {

class JanelaPrincipal : public Janela {
 public:
  // Hands an event to the page's bridge object; the adapter serialises carga, nobody else.
  virtual void entregar(std::string_view evento, const Json& carga) = 0;
  virtual EstadoDaJanela estado_atual() const = 0;         // physical pixels, for the state file
  virtual std::pair<int, int> tamanho_logico() const = 0;  // what the page's resize event reports
  virtual void ligar_fechamento(std::function<DecisaoDeFechar()> ao_fechar) = 0;
};

struct OpcoesDaJanelaPrincipal {
  const Ponte& ponte;                      // answers the app origin's page, nothing else
  std::optional<PlanoDeRestauro> plano;    // saved geometry, if any
  std::filesystem::path dados_do_webview;  // page storage, kept across restarts
  std::filesystem::path cache_do_webview;
  std::function<void()> ao_mudar_tamanho;  // every resize or state change, in bursts
};

class HostDoWebview {
 public:
  virtual ~HostDoWebview() = default;
  // The window shows the app origin's root once made.
  virtual Resultado<std::unique_ptr<JanelaPrincipal>> criar(OpcoesDaJanelaPrincipal opcoes) = 0;
  virtual std::vector<Retangulo> monitores() const = 0;  // physical rectangles of the connected monitors
};

}  // namespace vorlane
