// Downloading a release package, with its progress, and clearing away packages of earlier runs.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/resultado.hpp"
#include "plataforma/https.hpp"
#include "plataforma/pastas.hpp"
#include "plataforma/processo.hpp"

namespace vorlane {

inline constexpr std::uint64_t kPacoteMaximo = std::uint64_t{512} << 20;

// Whole percent of a download after a piece; 0 when the total is unknown or zero.
int percentual(std::uint64_t recebido, std::optional<std::uint64_t> total);

// <local>/atualizacao, the folder packages are written to.
std::filesystem::path pasta_dos_pacotes(const Pastas& pastas);

// Writes the body of `url` into `pacote` and calls ao_progresso with the percentage after every
// piece. A body announced or found larger than `limite` is refused.
Status baixar_pacote(Https& https, const std::string& url, Pacote& pacote, const std::function<void(int)>& ao_progresso,
                     std::uint64_t limite = kPacoteMaximo);

// Start-up: a started installer leaves its package behind, and so does a run that died mid-download.
void remover_pacotes_antigos(const Pastas& pastas);

}  // namespace vorlane
