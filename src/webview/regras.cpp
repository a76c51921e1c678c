#include "webview/regras.hpp"

#include "base/url.hpp"
#include "configuracao.hpp"

namespace vorlane {
namespace {

// The page's bridge object. Calls and answers cross between worlds as DOM events whose
// detail is JSON text, the one thing both worlds read alike.
constexpr std::string_view kScriptDaPagina = R"JS((() => {
  if (window.__VORLANE_IPC__) return;
  const pendentes = new Map();
  const ouvintes = new Map();
  let sequencia = 0;
  document.addEventListener('vorlane:resposta', (e) => {
    let r;
    try { r = JSON.parse(e.detail); } catch { return; }
    const p = pendentes.get(r.id);
    if (!p) return;
    pendentes.delete(r.id);
    if ('recusa' in r) p.rejeitar(r.recusa); else p.resolver(r.valor);
  });
  const invoke = (comando, args = {}) => new Promise((resolver, rejeitar) => {
    const id = ++sequencia;
    pendentes.set(id, { resolver, rejeitar });
    document.dispatchEvent(new CustomEvent('vorlane:chamada', { detail: JSON.stringify({ id, comando, args }) }));
  });
  const listen = (evento, manipulador) => {
    if (!ouvintes.has(evento)) ouvintes.set(evento, new Set());
    ouvintes.get(evento).add(manipulador);
    invoke('evento|ouvir', { evento }).catch(() => {});
    return () => {
      ouvintes.get(evento)?.delete(manipulador);
      invoke('evento|parar_de_ouvir', { evento }).catch(() => {});
    };
  };
  const emit = (evento, carga = null) => invoke('evento|emitir', { evento, carga: JSON.stringify(carga ?? null) });
  const despachar = (evento, carga) => {
    for (const m of [...(ouvintes.get(evento) ?? [])]) {
      try { m(carga); } catch (erro) { console.error('[vorlane]', erro); }
    }
  };
  Object.defineProperty(window, '__VORLANE_IPC__', {
    value: Object.freeze({ invoke, listen, emit, __despachar: despachar }),
    writable: false, configurable: false,
  });
})();)JS";

bool mesma_origem(const Url& a, const Url& b) {
  return a.esquema == b.esquema && a.host == b.host && a.porta == b.porta;
}

// Deeper than the limit, counted on the text so a hostile payload never reaches the parser.
bool aninhada_demais(std::string_view texto) {
  // Brackets count only outside strings, so text such as "[[[" inside a value adds no depth.
  int profundidade = 0;
  bool em_texto = false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    char c = texto[i];
    if (em_texto) {
      // A backslash skips the character after it, so an escaped quote does not end the string: in
      // "a\"[" the bracket is still text.
      if (c == '\\')
        ++i;
      else if (c == '"')
        em_texto = false;
    } else if (c == '"') {
      em_texto = true;
    } else if (c == '[' || c == '{') {
      // With the limit at 64, sixty-four open levels pass and the sixty-fifth returns at once,
      // leaving the rest unread.
      if (++profundidade > kMaiorProfundidadeDaCarga) return true;
    } else if (c == ']' || c == '}') {
      --profundidade;
    }
  }
  return false;
}

}  // namespace

bool mostra_origem_do_app(std::string_view endereco) {
  // Parsed once, on the first call. If the configured origin does not parse, app is empty and no
  // address is accepted.
  static const auto app = analisar_url(config::kOrigemApp);
  auto url = analisar_url(endereco);
  return app && url && url->usuario.empty() && url->senha.empty() && mesma_origem(*app, *url);
}

std::string padrao_da_origem_do_app() { return std::string(config::kOrigemApp) + "/*"; }

bool recusar_navegacao(std::string_view endereco, bool pede_nova_janela) {
  // Navigation within the current window is not refused here, whatever its address.
  if (!pede_nova_janela) return false;
  for (std::string_view esquema : {"http:", "https:", "mailto:", "tel:"})
    if (endereco.starts_with(esquema)) return true;
  return false;
}

bool conceder_permissao(PedidoDePermissao pedido, bool mostra_app) {
  // A request that includes the camera is denied even to the app's own page.
  return mostra_app && pedido == PedidoDePermissao::SoMicrofone;
}

std::string_view script_da_pagina() { return kScriptDaPagina; }

std::string script_de_despacho(std::string_view evento, const Json& carga) {
  // Invalid UTF-8 is replaced rather than making dump throw. The event name goes through JSON as
  // well, so a quote in it is escaped and cannot end the string early in the generated call.
  auto json = [](const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); };
  return "window.__VORLANE_IPC__ && window.__VORLANE_IPC__.__despachar(" + json(Json(evento)) + ", " + json(carga) +
         ");";
}

Resultado<Json> carga_da_pagina(std::string_view texto) {
  // The size is checked first, which also bounds the depth scan that follows.
  if (texto.size() > kMaiorCargaDaPagina) return Erro{"evento grande demais"};
  if (aninhada_demais(texto)) return Erro{"evento aninhado demais"};
  auto valor = Json::parse(texto, nullptr, false);
  // Parsing runs with exceptions off, so malformed text, the empty string included, arrives here
  // as a discarded value.
  if (valor.is_discarded()) return Json(nullptr);
  return valor;
}

std::optional<PedidoDaPonte> ler_pedido_da_ponte(std::string_view texto) {
  if (aninhada_demais(texto)) return std::nullopt;
  auto pedido = Json::parse(texto, nullptr, false);
  // A discarded parse is not an object, so this one test also covers malformed text. contains
  // comes before the index because indexing a missing key would insert it.
  if (!pedido.is_object() || !pedido.contains("comando") || !pedido["comando"].is_string()) return std::nullopt;
  // A call without args gets an empty object; args that are present pass through with whatever
  // JSON type they have, so each command must check its own.
  return PedidoDaPonte{pedido["comando"].get<std::string>(), pedido.contains("args") ? pedido["args"] : Json::object()};
}

}  // namespace vorlane
