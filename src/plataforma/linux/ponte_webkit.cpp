#include "plataforma/linux/ponte_webkit.hpp"

#include "configuracao.hpp"

namespace vorlane::linux {
namespace {

// The page's bridge object. Calls and answers cross between worlds as DOM events whose
// detail is JSON text, the one thing both worlds read alike.
constexpr const char* kScriptDaPagina = R"JS((() => {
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

constexpr const char* kScriptDoMundoIsolado = R"JS((() => {
  const responder = (id, r) => {
    r.id = id;
    document.dispatchEvent(new CustomEvent('vorlane:resposta', { detail: JSON.stringify(r) }));
  };
  document.addEventListener('vorlane:chamada', (e) => {
    if (typeof e.detail !== 'string') return;
    let pedido;
    try { pedido = JSON.parse(e.detail); } catch { return; }
    if (!pedido || typeof pedido.id !== 'number') return;
    window.webkit.messageHandlers.vorlane.postMessage(e.detail).then(
      (texto) => responder(pedido.id, JSON.parse(texto)),
      () => responder(pedido.id, { recusa: 'ponte indisponível' }));
  });
})();)JS";

struct Contexto {
  WebKitWebView* view;
  const Ponte* ponte;
};

bool mostra_origem_do_app(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri) return false;
  std::string_view u(uri);
  std::string prefixo = std::string(config::kOrigemApp) + "/";
  return u.substr(0, prefixo.size()) == prefixo;
}

void responder(WebKitScriptMessageReply* reply, JSCContext* js, const Resposta& resposta) {
  Json r = Json::object();
  if (auto* recusa = std::get_if<Recusa>(&resposta))
    r["recusa"] = recusa->frase;
  else
    r["valor"] = std::get<Json>(resposta);
  g_autoptr(JSCValue) valor = jsc_value_new_string(js, r.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  webkit_script_message_reply_return_value(reply, valor);
}

gboolean ao_receber(WebKitUserContentManager*, JSCValue* mensagem, WebKitScriptMessageReply* reply, gpointer dados) {
  auto* ctx = static_cast<Contexto*>(dados);
  JSCContext* js = jsc_value_get_context(mensagem);
  if (!mostra_origem_do_app(ctx->view) || !jsc_value_is_string(mensagem)) {
    responder(reply, js, Recusa{"operação não permitida"});
    return TRUE;
  }
  g_autofree char* texto = jsc_value_to_string(mensagem);
  auto pedido = Json::parse(texto, nullptr, false);
  if (!pedido.is_object() || !pedido.contains("comando") || !pedido["comando"].is_string()) {
    responder(reply, js, Recusa{"operação não permitida"});
    return TRUE;
  }
  Json args = pedido.contains("args") ? pedido["args"] : Json::object();
  // The reply and its context outlive this call when a command answers later.
  webkit_script_message_reply_ref(reply);
  g_object_ref(js);
  ctx->ponte->despachar(pedido["comando"].get<std::string>(), args, [reply, js](Resposta resposta) {
    responder(reply, js, resposta);
    webkit_script_message_reply_unref(reply);
    g_object_unref(js);
  });
  return TRUE;
}

}  // namespace

void instalar_ponte(WebKitUserContentManager* gerenciador, WebKitWebView* view, const Ponte& ponte) {
  static const char* const kApenasApp[] = {"vorlane://app/*", nullptr};
  g_autoptr(WebKitUserScript) pagina = webkit_user_script_new(
      kScriptDaPagina, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kApenasApp, nullptr);
  g_autoptr(WebKitUserScript) isolado = webkit_user_script_new_for_world(
      kScriptDoMundoIsolado, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
      kMundoDaPonte, kApenasApp, nullptr);
  webkit_user_content_manager_add_script(gerenciador, pagina);
  webkit_user_content_manager_add_script(gerenciador, isolado);
  auto* ctx = new Contexto{view, &ponte};  // lives as long as the content manager
  g_signal_connect_data(gerenciador, "script-message-with-reply-received::vorlane", G_CALLBACK(ao_receber), ctx,
                        [](gpointer d, GClosure*) { delete static_cast<Contexto*>(d); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(gerenciador, "vorlane", kMundoDaPonte);
}

void emitir_na_pagina(WebKitWebView* view, std::string_view evento, std::string_view carga_json) {
  std::string script = "window.__VORLANE_IPC__ && window.__VORLANE_IPC__.__despachar(" + Json(evento).dump() + ", " +
                       std::string(carga_json) + ");";
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vorlane::linux
