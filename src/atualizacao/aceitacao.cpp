#include "atualizacao/aceitacao.hpp"

#include <string>

#include "atualizacao/texto.hpp"
#include "base/base64.hpp"

namespace vorlane {
namespace {

constexpr std::string_view kComentarioConfiavel = "trusted comment:";
constexpr std::string_view kArquivo = "file:";

std::optional<std::string> nome_do_arquivo(std::string_view assinatura) {
  for (std::size_t inicio = 0; inicio <= assinatura.size();) {
    auto fim = assinatura.find('\n', inicio);
    auto linha = assinatura.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio);
    if (linha.ends_with('\r')) linha.remove_suffix(1);
    if (linha.starts_with(kComentarioConfiavel)) {
      for (const auto& token : palavras(linha.substr(kComentarioConfiavel.size())))
        if (token.starts_with(kArquivo)) return token.substr(kArquivo.size());
      return std::nullopt;
    }
    if (fim == std::string_view::npos) break;
    inicio = fim + 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Semver> versao_no_comentario_confiavel(std::string_view assinatura) {
  auto bytes = base64_decodificar(aparar(assinatura));
  if (!bytes) return std::nullopt;
  std::string_view texto(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  if (!utf8_valido(texto)) return std::nullopt;
  auto nome = nome_do_arquivo(texto);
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

std::optional<std::string_view> motivo_de_recusa(std::string_view versao, std::string_view assinatura,
                                                 const Semver& atual, const std::optional<Semver>& maior_executada) {
  auto lancada = semver_ler(aparar(versao));
  if (!lancada) return "versao-malformada";
  if (!(*lancada > atual)) return "versao-nao-e-mais-nova";
  if (maior_executada && !(*lancada > *maior_executada)) return "rollback-abaixo-da-maior-executada";
  auto do_artefato = versao_no_comentario_confiavel(assinatura);
  if (!do_artefato) return "assinatura-sem-versao-no-comentario-confiavel";
  if (*do_artefato != *lancada) return "versao-do-artefato-diverge-do-manifesto";
  return std::nullopt;
}

}  // namespace vorlane
