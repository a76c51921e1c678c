// UTF-8 and percent-encoding as the URL Standard uses them.
#include "base/url_interno.hpp"

namespace vorlane::url_interno {

// Decides which characters must be percent-encoded in each part of a URL, and does the encoding,
// the decoding and the splitting at dots. The sets are plain predicates built on one another, and
// the encoder takes one as an argument. All of them include every non-ASCII character, through
// this first one.
bool conjunto_c0(char32_t c) { return c < 0x20 || c > 0x7E; }
bool conjunto_fragmento(char32_t c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
// Built on the C0 set, not the fragment one, so "`" stays as it is.
bool conjunto_consulta(char32_t c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool conjunto_consulta_especial(char32_t c) { return conjunto_consulta(c) || c == '\''; }
bool conjunto_caminho(char32_t c) { return conjunto_consulta(c) || c == '?' || c == '`' || c == '{' || c == '}'; }
bool conjunto_usuario(char32_t c) {
  return conjunto_caminho(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' || (c >= '[' && c <= '^') ||
         c == '|';
}

void codificar_por_cento(std::string& saida, char32_t c, Conjunto conjunto) {
  if (!conjunto(c)) {
    utf8_anexar(saida, c);
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  utf8_anexar(bytes, c);
  // Each UTF-8 byte gets its own escape, so U+00E9 becomes "%C3%A9".
  for (unsigned char b : bytes) {
    saida += '%';
    saida += kHex[b >> 4];
    saida += kHex[b & 0xF];
  }
}

std::string decodificar_por_cento(std::string_view bytes) {
  auto valor = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
  };
  std::string saida;
  saida.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // A "%" without two hex digits after it is copied unchanged, as in "100%" or "%zz".
    if (bytes[i] == '%' && i + 2 < bytes.size() && valor(bytes[i + 1]) >= 0 && valor(bytes[i + 2]) >= 0) {
      saida += static_cast<char>(valor(bytes[i + 1]) * 16 + valor(bytes[i + 2]));
      i += 2;
    } else {
      saida += bytes[i];
    }
  }
  return saida;
}

// The views point into texto, which must outlive them. Empty text gives one empty part, so callers
// may use back() without a check.
std::vector<std::u32string_view> dividir_por_ponto(std::u32string_view texto) {
  std::vector<std::u32string_view> partes;
  for (std::size_t inicio = 0;;) {
    auto ponto = texto.find('.', inicio);
    partes.push_back(texto.substr(inicio, ponto == texto.npos ? texto.npos : ponto - inicio));
    if (ponto == texto.npos) return partes;
    inicio = ponto + 1;
  }
}

}  // namespace vorlane::url_interno
