#include "atualizacao/aceitacao.hpp"

#include <string>

#include "atualizacao/texto.hpp"

namespace vorlane {
namespace {

constexpr std::string_view kArquivo = "file:";

}  // namespace

std::optional<Semver> versao_no_comentario_confiavel(std::string_view comentario) {
  std::optional<std::string> nome;
  for (const auto& token : palavras(comentario))
    if (token.starts_with(kArquivo)) {
      nome = token.substr(kArquivo.size());
      break;
    }
  if (!nome) return std::nullopt;
  std::optional<Semver> achada;
  int quantas = 0;
  for (std::size_t inicio = 0;;) {
    auto fim = nome->find('_', inicio);
    if (auto v =
            semver_ler(nome->substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio))) {
      achada = std::move(v);
      ++quantas;
    }
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
  if (quantas != 1) return std::nullopt;
  return achada;
}

Resultado<AssinaturaMinisign> aceitar_lancamento(std::string_view versao, std::string_view assinatura,
                                                 const ChavePublica& chave, const Semver& atual,
                                                 const std::optional<Semver>& maior_executada) {
  auto lancada = semver_ler(aparar(versao));
  if (!lancada) return Erro{"versao-malformada"};
  if (!(*lancada > atual)) return Erro{"versao-nao-e-mais-nova"};
  if (maior_executada && !(*lancada > *maior_executada)) return Erro{"rollback-abaixo-da-maior-executada"};
  // A comment the key does not vouch for names no version worth trusting.
  auto confiavel = assinatura_confiavel(chave, assinatura);
  if (!confiavel) return Erro{"assinatura-sem-versao-no-comentario-confiavel"};
  auto do_artefato = versao_no_comentario_confiavel(confiavel->comentario_confiavel);
  if (!do_artefato) return Erro{"assinatura-sem-versao-no-comentario-confiavel"};
  if (*do_artefato != *lancada) return Erro{"versao-do-artefato-diverge-do-manifesto"};
  return confiavel;
}

}  // namespace vorlane
