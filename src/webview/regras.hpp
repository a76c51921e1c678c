// The webview's security rules, one place for every platform's adapter.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "base/resultado.hpp"
#include "comandos/contrato.hpp"

namespace vorlane {

// The page shown is the app origin itself: scheme, host and port compared exactly, no credentials.
bool mostra_origem_do_app(std::string_view endereco);
// The user-script allow list entry that matches the app origin's pages.
std::string padrao_da_origem_do_app();

// A link asking for a new window never opens inside the app; the page opens addresses through
// its own command. true: ignore this navigation.
bool recusar_navegacao(std::string_view endereco, bool pede_nova_janela);

enum class PedidoDePermissao { SoMicrofone, ComCamera, Outro };
// Voice messages record from the microphone, and only the app's own page may record.
bool conceder_permissao(PedidoDePermissao pedido, bool mostra_app);

// The bridge as the page sees it; each webview's adapter relays its calls to the shell.
std::string_view script_da_pagina();
// The script that hands one event to the page's bridge object: the payload is serialised here, once.
std::string script_de_despacho(std::string_view evento, const Json& carga);

// A payload the page sends with an event, bounded before it is parsed. Malformed text is null.
inline constexpr std::size_t kMaiorCargaDaPagina = std::size_t{1024} * 1024;
inline constexpr int kMaiorProfundidadeDaCarga = 64;
Resultado<Json> carga_da_pagina(std::string_view texto);

// One call as the page's bridge posts it: {"id", "comando", "args"}.
struct PedidoDaPonte {
  std::string comando;
  Json args;
};
// nullopt: not a call the bridge understands (refused without running anything).
std::optional<PedidoDaPonte> ler_pedido_da_ponte(std::string_view texto);

}  // namespace vorlane
