// The highest version that ever ran for this user, kept in the roaming folder; it only grows.
#pragma once
#include <optional>
#include <string_view>

#include "base/semver.hpp"
#include "plataforma/pastas.hpp"

namespace vorlane {

// nullopt when the file is missing, unreadable or not a version.
std::optional<Semver> ler_maior_versao(const Pastas& pastas);

// Start-up record: raises the file to versao_atual unless it already holds that or more.
// Every failure is ignored.
void registrar_maior_versao(const Pastas& pastas, std::string_view versao_atual);

}  // namespace vorlane
