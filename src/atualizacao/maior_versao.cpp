#include "atualizacao/maior_versao.hpp"

#include <fstream>
#include <iterator>
#include <string>

#include "atualizacao/texto.hpp"

namespace vorlane {
namespace {

constexpr std::string_view kArquivo = "maior-versao-executada";

}  // namespace

std::optional<Semver> ler_maior_versao(const Pastas& pastas) {
  auto pasta = pastas.roaming();
  if (pasta.empty()) return std::nullopt;
  std::ifstream arquivo(pasta / kArquivo, std::ios::binary);
  if (!arquivo) return std::nullopt;
  std::string texto((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  if (arquivo.bad()) return std::nullopt;
  return semver_ler(aparar(texto));
}

void registrar_maior_versao(const Pastas& pastas, std::string_view versao_atual) {
  auto atual = semver_ler(versao_atual);
  auto pasta = pastas.roaming();
  if (!atual || pasta.empty()) return;
  if (auto maior = ler_maior_versao(pastas); maior && *maior >= *atual) return;
  std::error_code erro;
  std::filesystem::create_directories(pasta, erro);
  if (erro) return;
  std::ofstream arquivo(pasta / kArquivo, std::ios::binary | std::ios::trunc);
  arquivo << atual->texto();
}

}  // namespace vorlane
