#include "atualizacao/download.hpp"

#include <algorithm>

namespace vorlane {
namespace fs = std::filesystem;

int percentual(std::uint64_t recebido, std::optional<std::uint64_t> total) {
  if (!total || *total == 0) return 0;
  double p = std::clamp(static_cast<double>(recebido) / static_cast<double>(*total) * 100.0, 0.0, 255.0);
  return std::min(static_cast<int>(p), 100);
}

fs::path pasta_dos_pacotes(const Pastas& pastas) {
  auto local = pastas.local();
  return local.empty() ? fs::path() : local / "atualizacao";
}

Status baixar_pacote(Https& https, const std::string& url, Pacote& pacote, const std::function<void(int)>& ao_progresso,
                     std::uint64_t limite) {
  std::uint64_t recebido = 0;
  std::optional<Erro> falha;
  auto s = https.obter(url, "application/octet-stream", [&](std::span<const std::uint8_t> pedaco, auto total) {
    if ((total && *total > limite) || pedaco.size() > limite - recebido) {
      falha = Erro{"pacote maior que " + std::to_string(limite) + " bytes"};
      return false;
    }
    if (auto gravado = pacote.gravar(pedaco); !gravado) {
      falha = gravado.erro();
      return false;
    }
    recebido += pedaco.size();
    ao_progresso(percentual(recebido, total));
    return true;
  });
  if (falha) return *falha;
  if (!s) return s;
  return pacote.concluir();
}

void remover_pacotes_antigos(const Pastas& pastas) {
  auto pasta = pasta_dos_pacotes(pastas);
  std::error_code erro;
  // Never through a link: only our own folder's files go.
  if (pasta.empty() || fs::symlink_status(pasta, erro).type() != fs::file_type::directory) return;
  for (const auto& entrada : fs::directory_iterator(pasta, erro)) {
    std::error_code ignorado;
    if (entrada.is_regular_file(ignorado) || entrada.is_symlink(ignorado)) fs::remove(entrada.path(), ignorado);
  }
}

}  // namespace vorlane
