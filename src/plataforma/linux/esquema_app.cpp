/*
 * Answers WebKit's requests for the app's own URI scheme with the content servir_ativo returns.
 * registrar_esquema_do_app ties the scheme to a web context and has to run before that context
 * loads a page from it. From then on WebKit calls ao_pedir for a request, which checks the origin
 * and finishes it with an error or with a response built in memory.
 */
#include "plataforma/linux/esquema_app.hpp"

#include <string>

#include "configuracao.hpp"
#include "base/url.hpp"
#include "inicio/linha_do_tempo.hpp"
#include "pacote/servidor.hpp"
#include "webview/regras.hpp"

namespace vorlane::linux {
namespace {

void ao_pedir(WebKitURISchemeRequest* pedido, gpointer) {
  marcar_etapa("primeiro pedido ao esquema");
  std::string_view uri = webkit_uri_scheme_request_get_uri(pedido);
  auto url = analisar_url(uri);
  if (!url || !mostra_origem_do_app(uri)) {
    g_autoptr(GError) erro = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "origem desconhecida");
    // A refused request must be finished too, or the page would go on waiting for it.
    webkit_uri_scheme_request_finish_error(pedido, erro);
    return;
  }
  // An address with no path is served as the root.
  auto resposta = servir_ativo(url->caminho.empty() ? "/" : url->caminho);
  auto tamanho = static_cast<gssize>(resposta.corpo.size());
  // g_bytes_new copies the body, since WebKit may read the stream after resposta has gone out of
  // scope.
  g_autoptr(GBytes) bytes = g_bytes_new(resposta.corpo.data(), resposta.corpo.size());
  g_autoptr(GInputStream) fluxo = g_memory_input_stream_new_from_bytes(bytes);
  g_autoptr(WebKitURISchemeResponse) r = webkit_uri_scheme_response_new(fluxo, tamanho);
  webkit_uri_scheme_response_set_status(r, 200, "OK");
  webkit_uri_scheme_response_set_content_type(r, resposta.tipo.c_str());
  SoupMessageHeaders* cabecalhos = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(cabecalhos, "Content-Type", resposta.tipo.c_str());
  soup_message_headers_append(cabecalhos, "X-Content-Type-Options", "nosniff");
  if (resposta.politica) soup_message_headers_append(cabecalhos, "Content-Security-Policy", resposta.politica->c_str());
  webkit_uri_scheme_response_set_http_headers(r, cabecalhos);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(pedido, r);
  // index.html names the entry module before any other script.
  if (resposta.tipo.starts_with("text/javascript")) marcar_etapa("modulo de entrada servido");
}

}  // namespace

void registrar_esquema_do_app(WebKitWebContext* contexto) {
  std::string esquema(config::kEsquemaApp);
  webkit_web_context_register_uri_scheme(contexto, esquema.c_str(), ao_pedir, nullptr, nullptr);
  WebKitSecurityManager* seguranca = webkit_web_context_get_security_manager(contexto);
  // Keeps WebKit from treating pages of this scheme as an insecure origin.
  webkit_security_manager_register_uri_scheme_as_secure(seguranca, esquema.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(seguranca, esquema.c_str());
}

}  // namespace vorlane::linux
