// Downloading a release package into a folder nobody else can write, with its progress.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/resultado.hpp"
#include "plataforma/https.hpp"

namespace vorlane {

// Whole percent of a download after a piece; 0 when the total is unknown or zero.
int percentual(std::uint64_t recebido, std::optional<std::uint64_t> total);

// <local>/atualizacao, a directory (not a link) with owner-only permissions.
Resultado<std::filesystem::path> pasta_privada(const std::filesystem::path& local);

// Writes the body of `url` to a new file in `pasta` and calls ao_progresso with the
// percentage after every piece. A failed download leaves no file behind.
Resultado<std::filesystem::path> baixar_pacote(Https& https, const std::string& url, const std::filesystem::path& pasta,
                                               const std::function<void(int)>& ao_progresso);

}  // namespace vorlane
