#include "plataforma/windows/ponte_webview2.hpp"

#include <optional>
#include <string>

#include "configuracao.hpp"
#include "plataforma/windows/com.hpp"
#include "plataforma/windows/win32.hpp"
#include "webview/regras.hpp"

namespace vorlane::windows {
namespace {

// WebView2 has no isolated world: the relay lives beside the bridge object and carries the same
// DOM events the page's bridge already speaks, to and from the host's web messages.
constexpr std::string_view kRetransmissor = R"JS((() => {
  const webview = window.chrome && window.chrome.webview;
  if (!webview) return;
  document.addEventListener('vorlane:chamada', (e) => {
    if (typeof e.detail === 'string') webview.postMessage(e.detail);
  });
  webview.addEventListener('message', (e) => {
    if (typeof e.data === 'string') document.dispatchEvent(new CustomEvent('vorlane:resposta', { detail: e.data }));
  });
})();)JS";

// Document-creation scripts run in child frames too; only the app's own top document gets the bridge.
// The host's origin check below is the rule, this only keeps other documents clean.
std::wstring script_da_ponte() {
  std::string raiz = Json(std::string(config::kOrigemApp) + "/").dump();
  return largo("if (window === window.top && location.href.startsWith(" + raiz + ")) {\n" +
               std::string(script_da_pagina()) + "\n" + std::string(kRetransmissor) + "\n}");
}

bool mostra_app(ICoreWebView2* view) {
  TextoDoCom fonte;
  return SUCCEEDED(view->get_Source(fonte.receber())) && mostra_origem_do_app(estreito(fonte.ver()));
}

// The call's number, which the answer carries back; the page's bridge numbers every call.
std::optional<Json> numero_da_chamada(const std::string& texto) {
  auto chamada = Json::parse(texto, nullptr, false);
  if (!chamada.is_object() || !chamada.contains("id") || !chamada["id"].is_number_integer()) return std::nullopt;
  return chamada["id"];
}

// A command may answer after the page has gone elsewhere: the answer then goes nowhere.
void responder(ICoreWebView2* view, const Json& id, const Resposta& resposta) {
  if (!mostra_app(view)) return;
  Json r = {{"id", id}};
  if (auto* recusa = std::get_if<Recusa>(&resposta))
    r["recusa"] = recusa->frase;
  else
    r["valor"] = std::get<Json>(resposta);
  std::wstring texto = largo(r.dump(-1, ' ', false, Json::error_handler_t::replace));
  view->PostWebMessageAsString(texto.c_str());
}

}  // namespace

HRESULT instalar_ponte(ICoreWebView2* view, const Ponte& ponte) {
  std::wstring script = script_da_ponte();
  if (HRESULT r = view->AddScriptToExecuteOnDocumentCreated(script.c_str(), nullptr); FAILED(r)) return r;
  // ICoreWebView2's own event carries the top document's messages only; frames post to their
  // ICoreWebView2Frame, which nobody here listens to.
  auto ao_receber =
      manipulador<ICoreWebView2WebMessageReceivedEventHandler, IID_ICoreWebView2WebMessageReceivedEventHandler>(
          [&ponte](ICoreWebView2* remetente, ICoreWebView2WebMessageReceivedEventArgs* args) -> HRESULT {
            TextoDoCom fonte;
            if (FAILED(args->get_Source(fonte.receber())) || !mostra_origem_do_app(estreito(fonte.ver()))) return S_OK;
            TextoDoCom mensagem;
            if (FAILED(args->TryGetWebMessageAsString(mensagem.receber()))) return S_OK;
            std::string texto = estreito(mensagem.ver());
            auto pedido = ler_pedido_da_ponte(texto);  // refuses hostile nesting before anything parses it
            auto id = pedido ? numero_da_chamada(texto) : std::nullopt;
            if (!id) return S_OK;  // nothing to answer to
            auto view = Com<ICoreWebView2>::copiar(remetente);
            ponte.despachar(pedido->comando, pedido->args,
                            [view, id = *id](Resposta resposta) { responder(view.get(), id, resposta); });
            return S_OK;
          });
  EventRegistrationToken marca;
  return view->add_WebMessageReceived(ao_receber.get(), &marca);
}

void emitir_na_pagina(ICoreWebView2* view, std::string_view evento, const Json& carga) {
  if (!mostra_app(view)) return;
  std::wstring script = largo(script_de_despacho(evento, carga));
  view->ExecuteScript(script.c_str(), nullptr);
}

}  // namespace vorlane::windows
