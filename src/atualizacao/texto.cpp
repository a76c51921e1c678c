#include "atualizacao/texto.hpp"

#include <cstdint>

namespace vorlane {
namespace {

struct PontoDeCodigo {
  char32_t valor;  // U+FFFD stands for an invalid sequence
  std::size_t tamanho;
  bool valido;
};

PontoDeCodigo decodificar(std::string_view s, std::size_t i) {
  auto b = [&](std::size_t k) { return static_cast<std::uint8_t>(s[k]); };
  const PontoDeCodigo invalido{U'\uFFFD', 1, false};
  std::uint8_t c = b(i);
  if (c < 0x80) return {c, 1, true};
  std::size_t n;
  char32_t v, minimo;
  if ((c & 0xE0) == 0xC0) n = 2, v = c & 0x1F, minimo = 0x80;
  else if ((c & 0xF0) == 0xE0) n = 3, v = c & 0x0F, minimo = 0x800;
  else if ((c & 0xF8) == 0xF0) n = 4, v = c & 0x07, minimo = 0x10000;
  else return invalido;
  if (i + n > s.size()) return invalido;
  for (std::size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return invalido;
    v = (v << 6) | (b(i + k) & 0x3F);
  }
  if (v < minimo || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return invalido;
  return {v, n, true};
}

bool espaco(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

bool utf8_valido(std::string_view texto) {
  for (std::size_t i = 0; i < texto.size();) {
    auto p = decodificar(texto, i);
    if (!p.valido) return false;
    i += p.tamanho;
  }
  return true;
}

std::vector<std::string_view> palavras(std::string_view texto) {
  std::vector<std::string_view> r;
  std::size_t inicio = 0;
  bool dentro = false;
  for (std::size_t i = 0; i < texto.size();) {
    auto p = decodificar(texto, i);
    bool e = p.valido && espaco(p.valor);
    if (e && dentro) r.push_back(texto.substr(inicio, i - inicio));
    if (!e && !dentro) inicio = i;
    dentro = !e;
    i += p.tamanho;
  }
  if (dentro) r.push_back(texto.substr(inicio));
  return r;
}

std::string minusculas(std::string_view texto) {
  std::string r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto.substr(i, 3) == "\xE2\x84\xAA") {
      r += 'k';
      i += 2;
      continue;
    }
    char c = texto[i];
    r += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return r;
}

std::string_view aparar(std::string_view texto) {
  auto ps = palavras(texto);
  if (ps.empty()) return texto.substr(texto.size());
  auto inicio = static_cast<std::size_t>(ps.front().data() - texto.data());
  auto fim = static_cast<std::size_t>(ps.back().data() + ps.back().size() - texto.data());
  return texto.substr(inicio, fim - inicio);
}

}  // namespace vorlane
