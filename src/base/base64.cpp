#include "base/base64.hpp"

#include <array>

namespace vorlane {
namespace {

constexpr std::string_view kAlfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> tabela_inversa() {
  std::array<std::int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (std::size_t i = 0; i < kAlfabeto.size(); ++i)
    t[static_cast<unsigned char>(kAlfabeto[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr auto kInversa = tabela_inversa();

}  // namespace

std::string base64_codificar(std::span<const std::uint8_t> bytes) {
  std::string saida;
  saida.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    saida += kAlfabeto[(n >> 18) & 63];
    saida += kAlfabeto[(n >> 12) & 63];
    saida += kAlfabeto[(n >> 6) & 63];
    saida += kAlfabeto[n & 63];
  }
  std::size_t resto = bytes.size() - i;
  if (resto > 0) {
    std::uint32_t n = bytes[i] << 16;
    if (resto == 2) n |= bytes[i + 1] << 8;
    saida += kAlfabeto[(n >> 18) & 63];
    saida += kAlfabeto[(n >> 12) & 63];
    saida += resto == 2 ? kAlfabeto[(n >> 6) & 63] : '=';
    saida += '=';
  }
  return saida;
}

std::optional<std::vector<std::uint8_t>> base64_decodificar(std::string_view texto) {
  if (texto.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> saida;
  saida.reserve(texto.size() / 4 * 3);
  for (std::size_t i = 0; i < texto.size(); i += 4) {
    bool ultimo = i + 4 == texto.size();
    int preenchimento = 0;
    if (ultimo) {
      if (texto[i + 3] == '=') ++preenchimento;
      if (preenchimento && texto[i + 2] == '=') ++preenchimento;
    }
    std::uint32_t n = 0;
    for (int j = 0; j < 4 - preenchimento; ++j) {
      auto v = kInversa[static_cast<unsigned char>(texto[i + j])];
      if (v < 0) return std::nullopt;
      n |= static_cast<std::uint32_t>(v) << (18 - 6 * j);
    }
    // Leftover bits under the padding must be zero, or two texts would decode alike.
    if (preenchimento == 1 && (n & 0xFF) != 0) return std::nullopt;
    if (preenchimento == 2 && (n & 0xFFFF) != 0) return std::nullopt;
    saida.push_back(static_cast<std::uint8_t>(n >> 16));
    if (preenchimento < 2) saida.push_back(static_cast<std::uint8_t>(n >> 8));
    if (preenchimento < 1) saida.push_back(static_cast<std::uint8_t>(n));
  }
  return saida;
}

}  // namespace vorlane
