/*
 * Checks the address the page supplies and opens it in the connection window, each failed step
 * answering with its own refusal. Success answers null as soon as the window is open; the end of
 * the connection reaches the page later, as an event.
 */
#include "conexao/comando.hpp"

#include <string>

#include "conexao/regras.hpp"
#include "configuracao.hpp"
#include "plataforma/janela.hpp"

namespace vorlane {

Resposta abrir_conexao_whatsapp(const Args& args, JanelaDeConexao& janela, CanalDeEventos& eventos,
                                std::string_view host_da_plataforma) {
  const auto& texto = args.texto("url");
  if (texto.size() > kLimiteDoEndereco) return Recusa{"endereço longo demais"};
  auto url = analisar_url(texto);
  if (!url) return Recusa{"endereço inválido"};
  // The last check before the old window is destroyed, so a refused address leaves it untouched.
  if (!passagem_permitida(*url, host_da_plataforma)) return Recusa{"endereço não permitido para a conexão"};
  // At most one window: the old one goes first, and its end is announced like any other.
  janela.destruir();
  bool aberta =
      janela.abrir(url->href(), [&eventos] { eventos.emitir_para(kRotuloPrincipal, kEventoConexao, Json(nullptr)); });
  if (!aberta) return Recusa{"não foi possível abrir a janela de conexão"};
  return Json(nullptr);
}

void registrar_conexao(Ponte& ponte, JanelaDeConexao& janela, CanalDeEventos& eventos) {
  // The host is worked out once and owned by the closure, which keeps the view passed on each call
  // valid.
  ponte.registrar({"abrir_conexao_whatsapp",
                   {"url"},
                   sincrono([&janela, &eventos, host = host_da_origem(config::kOrigemWeb)](const Args& a) {
                     return abrir_conexao_whatsapp(a, janela, eventos, host);
                   })});
}

}  // namespace vorlane
