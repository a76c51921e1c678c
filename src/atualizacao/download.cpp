#include "atualizacao/download.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace vorlane {
namespace fs = std::filesystem;
namespace {

struct FecharArquivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string nome_novo() {
  std::random_device aleatorio;
  char nome[32];
  std::snprintf(nome, sizeof nome, "pacote-%08x%08x", aleatorio(), aleatorio());
  return nome;
}

}  // namespace

int percentual(std::uint64_t recebido, std::optional<std::uint64_t> total) {
  if (!total || *total == 0) return 0;
  double p = std::clamp(static_cast<double>(recebido) / static_cast<double>(*total) * 100.0, 0.0, 255.0);
  return std::min(static_cast<int>(p), 100);
}

Resultado<fs::path> pasta_privada(const fs::path& local) {
  if (local.empty()) return Erro{"pasta local desconhecida"};
  auto pasta = local / "atualizacao";
  std::error_code erro;
  fs::create_directories(local, erro);
  fs::create_directory(pasta, erro);
  if (erro) return Erro{"não foi possível criar " + pasta.string() + ": " + erro.message()};
  // A link or someone else's directory fails here: chmod works only for the owner.
  if (fs::symlink_status(pasta, erro).type() != fs::file_type::directory)
    return Erro{pasta.string() + " não é uma pasta"};
  fs::permissions(pasta, fs::perms::owner_all, fs::perm_options::replace, erro);
  if (erro || fs::status(pasta, erro).permissions() != fs::perms::owner_all)
    return Erro{"não foi possível restringir " + pasta.string()};
  return pasta;
}

Resultado<fs::path> baixar_pacote(Https& https, const std::string& url, const fs::path& pasta,
                                  const std::function<void(int)>& ao_progresso) {
  auto destino = pasta / nome_novo();
  // "x": created here and now, never an existing file or a link planted in its place.
  std::unique_ptr<std::FILE, FecharArquivo> arquivo(std::fopen(destino.string().c_str(), "wbx"));
  if (!arquivo) return Erro{"não foi possível criar o pacote em " + pasta.string()};
  std::uint64_t recebido = 0;
  bool gravou = true;
  auto s = https.obter(url, "application/octet-stream", [&](std::span<const std::uint8_t> pedaco, auto total) {
    gravou = std::fwrite(pedaco.data(), 1, pedaco.size(), arquivo.get()) == pedaco.size();
    if (!gravou) return false;
    recebido += pedaco.size();
    ao_progresso(percentual(recebido, total));
    return true;
  });
  bool fechou = std::fclose(arquivo.release()) == 0;
  if (!s || !gravou || !fechou) {
    std::error_code ignorado;
    fs::remove(destino, ignorado);
    if (!gravou || !fechou) return Erro{"não foi possível gravar o pacote"};
    return s.erro();
  }
  return destino;
}

}  // namespace vorlane
