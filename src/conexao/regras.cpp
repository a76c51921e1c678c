/*
 * Decides by parsed address parts, against the configured host, where the connection window may
 * open, go and pop up. Whatever does not parse or match is refused, and an empty host or domain
 * permits no https address.
 */
#include "conexao/regras.hpp"

namespace vorlane {

namespace {

bool sem_credenciais(const Url& u) { return u.usuario.empty() && u.senha.empty(); }

}  // namespace

std::string host_da_origem(std::string_view origem) {
  auto url = analisar_url(origem);
  return url && url->host ? *url->host : std::string();
}

bool passagem_permitida(const Url& endereco, std::string_view host_da_plataforma) {
  return endereco.esquema == "https" && sem_credenciais(endereco) && !host_da_plataforma.empty() &&
         endereco.host == host_da_plataforma && endereco.caminho == kCaminhoDePassagem;
}

Navegacao decidir_navegacao(std::string_view endereco, std::string_view host_da_plataforma) {
  // The order of the tests matters: the conclusion path on the platform's own host must end the
  // flow, not count as a permitted page.
  auto url = analisar_url(endereco);
  if (!url) return Navegacao::Recusar;
  // The platform ends the flow on a loopback address nobody listens on; the path alone tells it.
  if (url->caminho == kCaminhoDeConclusao) return Navegacao::Concluir;
  if (url->esquema == "https" && !host_da_plataforma.empty() && url->host == host_da_plataforma)
    return Navegacao::Permitir;
  if (endereco == "about:blank") return Navegacao::Permitir;
  return Navegacao::Recusar;
}

bool popup_permitido(std::string_view endereco, std::string_view dominio_meta) {
  if (dominio_meta.empty()) return false;
  auto url = analisar_url(endereco);
  if (!url || url->esquema != "https" || !sem_credenciais(*url) || !url->host) return false;
  const std::string& host = *url->host;
  if (host == dominio_meta) return true;
  // The dot keeps look-alikes out: for example.com, a.example.com has '.' at index 13-11-1=1 and
  // passes, while xexample.com has 'x' at index 0 and fails.
  return host.size() > dominio_meta.size() && host.ends_with(dominio_meta) &&
         host[host.size() - dominio_meta.size() - 1] == '.';
}

}  // namespace vorlane
