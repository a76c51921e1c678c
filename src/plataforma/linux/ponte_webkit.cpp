/*
 * Carries commands from the page to the shell and events from the shell to the page. A call leaves
 * the page as a DOM event, which the isolated-world script posts as JSON text to ao_receber; that
 * parses it and hands it to the Ponte. The answer goes back through responder as JSON text, and
 * the script turns it into a DOM event under the id it kept from the call. Shell events skip this
 * path: emitir_na_pagina evaluates them directly in the page.
 */
#include "plataforma/linux/ponte_webkit.hpp"

#include "webview/regras.hpp"

namespace vorlane::linux {
namespace {

// The bridge's half in the isolated world: the page's calls go to the shell as script messages,
// whose replies go back to the page as the DOM events its bridge already speaks.
constexpr std::string_view kScriptDoMundoIsolado = R"JS((() => {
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

// Owns neither pointer: the view and the Ponte must both outlive the signal connection that holds
// this.
struct Contexto {
  WebKitWebView* view;
  const Ponte* ponte;
};

// Asked again for every message, since the view may have navigated since the last one. A null URI
// counts as not the app.
bool mostra_app(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri && mostra_origem_do_app(uri);
}

// A refusal also resolves the script's promise, as {"recusa": ...} instead of {"valor": ...}; its
// rejection branch is left for failures of the message channel itself.
void responder(WebKitScriptMessageReply* reply, JSCContext* js, const Resposta& resposta) {
  Json r = Json::object();
  if (auto* recusa = std::get_if<Recusa>(&resposta))
    r["recusa"] = recusa->frase;
  else
    r["valor"] = std::get<Json>(resposta);
  // Invalid UTF-8 is replaced, because dump would otherwise throw inside a GLib callback.
  g_autoptr(JSCValue) valor = jsc_value_new_string(js, r.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
  webkit_script_message_reply_return_value(reply, valor);
}

gboolean ao_receber(WebKitUserContentManager*, JSCValue* mensagem, WebKitScriptMessageReply* reply, gpointer dados) {
  auto* ctx = static_cast<Contexto*>(dados);
  JSCContext* js = jsc_value_get_context(mensagem);
  if (!mostra_app(ctx->view) || !jsc_value_is_string(mensagem)) {
    responder(reply, js, Recusa{"operação não permitida"});
    return TRUE;
  }
  g_autofree char* texto = jsc_value_to_string(mensagem);
  auto pedido = ler_pedido_da_ponte(texto);
  if (!pedido) {
    responder(reply, js, Recusa{"operação não permitida"});
    return TRUE;
  }
  // The reply and its context outlive this call when a command answers later.
  webkit_script_message_reply_ref(reply);
  g_object_ref(js);
  // Must run exactly once per request: it drops the two references taken above, and until then the
  // page's promise stays pending.
  ctx->ponte->despachar(pedido->comando, pedido->args, [reply, js](const Resposta& resposta) {
    responder(reply, js, resposta);
    webkit_script_message_reply_unref(reply);
    g_object_unref(js);
  });
  return TRUE;
}

}  // namespace

void instalar_ponte(WebKitUserContentManager* gerenciador, WebKitWebView* view, const Ponte& ponte) {
  const std::string padrao = padrao_da_origem_do_app();
  const char* const apenas_app[] = {padrao.c_str(), nullptr};
  const std::string da_pagina(script_da_pagina());
  const std::string do_mundo_isolado(kScriptDoMundoIsolado);
  g_autoptr(WebKitUserScript) pagina =
      webkit_user_script_new(da_pagina.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, apenas_app, nullptr);
  g_autoptr(WebKitUserScript) isolado =
      webkit_user_script_new_for_world(do_mundo_isolado.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kMundoDaPonte, apenas_app, nullptr);
  webkit_user_content_manager_add_script(gerenciador, pagina);
  webkit_user_content_manager_add_script(gerenciador, isolado);
  auto* ctx = new Contexto{view, &ponte};  // lives as long as the content manager
  // Connected before the handler is registered, so no message can arrive unheard. The signal
  // detail must match the registered name.
  g_signal_connect_data(
      gerenciador, "script-message-with-reply-received::vorlane", G_CALLBACK(ao_receber), ctx,
      [](gpointer d, GClosure*) { delete static_cast<Contexto*>(d); }, GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(gerenciador, "vorlane", kMundoDaPonte);
}

void emitir_na_pagina(WebKitWebView* view, std::string_view evento, const Json& carga) {
  std::string script = script_de_despacho(evento, carga);
  // The null world name selects the page's main world; without a callback, script errors go
  // unreported.
  webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace vorlane::linux
