// Writes bytes and texts as C++ literals for the generated source.
#pragma once
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace vorlane::gerador {

// A string literal, split over lines; any byte is allowed (no trailing NUL is counted by the caller).
void escrever_literal(std::ostream& saida, std::span<const std::uint8_t> bytes);

inline void escrever_literal(std::ostream& saida, std::string_view texto) {
  escrever_literal(saida, {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()});
}

// std::string_view{"…", n}, exact even for texts holding NUL bytes.
void escrever_texto(std::ostream& saida, std::string_view texto);

}  // namespace vorlane::gerador
