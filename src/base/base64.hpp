// Standard Base64 (RFC 4648, with padding), decoded strictly: only the canonical text of some bytes.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

std::string base64_codificar(std::span<const std::uint8_t> bytes);
inline std::string base64_codificar(std::string_view texto) {
  return base64_codificar({reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

// nullopt for anything that is not exactly what base64_codificar would produce:
// a length not a multiple of four, characters outside the alphabet, misplaced padding,
// or non-zero bits left over in the last symbol.
std::optional<std::vector<std::uint8_t>> base64_decodificar(std::string_view texto);

}  // namespace vorlane
