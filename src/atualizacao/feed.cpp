#include "atualizacao/feed.hpp"

#include "atualizacao/texto.hpp"
#include "base/json.hpp"
#include "configuracao.hpp"

namespace vorlane {
namespace {

constexpr std::size_t kFeedMaximo = 1 << 20;

bool https(std::string_view url) { return url.size() > 8 && url.starts_with("https://"); }

}  // namespace

ConfiguracaoDeAtualizacao configuracao_embutida() {
  ConfiguracaoDeAtualizacao c;
  c.versao_atual = config::kVersao;
  c.chave_publica = config::kChavePublica;
  c.feed_principal = config::kFeedPrincipal;
  c.feed_reserva = config::kFeedReserva;
  c.chaves_de_plataforma.assign(config::kChavesDePlataforma.begin(), config::kChavesDePlataforma.end());
  // Passive mode and the update mark; this process was started without arguments.
  c.argumentos_do_instalador = {"--passivo", "--atualizacao"};
  return c;
}

std::string texto_do_feed(const ConfiguracaoDeAtualizacao& c) {
  return c.feed_principal + " (reserva: " + c.feed_reserva + ")";
}

Resultado<DocumentoDoFeed> ler_feed(std::string_view texto, std::span<const std::string> chaves) {
  auto j = Json::parse(texto, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Erro{"feed não é um objeto JSON"};
  auto versao = j.find("version");
  if (versao == j.end() || !versao->is_string()) return Erro{"feed sem version"};
  auto plataformas = j.find("platforms");
  if (plataformas == j.end() || !plataformas->is_object()) return Erro{"feed sem platforms"};
  DocumentoDoFeed doc{versao->get<std::string>(), std::nullopt};
  for (const auto& chave : chaves) {
    auto entrada = plataformas->find(chave);
    if (entrada == plataformas->end()) continue;
    auto url = entrada->is_object() ? entrada->find("url") : entrada->end();
    auto assinatura = entrada->is_object() ? entrada->find("signature") : entrada->end();
    if (url == entrada->end() || !url->is_string() || assinatura == entrada->end() || !assinatura->is_string())
      return Erro{"entrada " + chave + " sem url ou signature"};
    doc.lancamento = Lancamento{doc.versao, url->get<std::string>(), assinatura->get<std::string>()};
    break;
  }
  return doc;
}

Resultado<Atualizador> Atualizador::montar(const ConfiguracaoDeAtualizacao& c) {
  auto atual = semver_ler(c.versao_atual);
  if (!atual) return Erro{"versão em execução não é semântica: " + c.versao_atual};
  if (!https(c.feed_principal) || !https(c.feed_reserva)) return Erro{"endereço de feed não é https"};
  if (c.chaves_de_plataforma.empty()) return Erro{"nenhuma chave de plataforma"};
  return Atualizador(c, std::move(*atual));
}

Resultado<DocumentoDoFeed> Atualizador::pedir(Https& https, const std::string& url) const {
  std::string corpo;
  auto s = https.obter(url, "application/json", [&](std::span<const std::uint8_t> pedaco, auto) {
    if (corpo.size() + pedaco.size() > kFeedMaximo) return false;
    corpo.append(reinterpret_cast<const char*>(pedaco.data()), pedaco.size());
    return true;
  });
  if (!s) return s.erro();
  return ler_feed(corpo, c_.chaves_de_plataforma);
}

Resultado<std::optional<Lancamento>> Atualizador::consultar(Https& https) const {
  auto doc = pedir(https, c_.feed_principal);
  if (!doc) {
    auto reserva = pedir(https, c_.feed_reserva);
    if (!reserva) return Erro{"principal: " + doc.erro().mensagem + "; reserva: " + reserva.erro().mensagem};
    doc = std::move(reserva);
  }
  // A version the facility cannot read goes on to the acceptance test, which names the reason.
  if (auto v = semver_ler(aparar(doc->versao)); v && *v <= atual_) return std::optional<Lancamento>{};
  if (!doc->lancamento) return Erro{"feed sem entrada para esta plataforma"};
  return std::optional<Lancamento>{std::move(*doc->lancamento)};
}

}  // namespace vorlane
