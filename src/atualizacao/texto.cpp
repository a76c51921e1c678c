#include "atualizacao/texto.hpp"

#include "base/unicode.hpp"

namespace vorlane {

bool utf8_valido(std::string_view texto) {
  // Decoding replaces every ill-formed byte, so only well-formed text comes back unchanged.
  return utf8_codificar(utf8_decodificar(texto)) == texto;
}

std::string aparar(std::string_view texto) { return utf8_codificar(aparar_espacos(utf8_decodificar(texto))); }

std::vector<std::string> palavras(std::string_view texto) {
  std::vector<std::string> r;
  std::u32string u = utf8_decodificar(texto);
  std::u32string_view resto = u;
  while (!resto.empty()) {
    std::size_t i = 0;
    while (i < resto.size() && espaco_unicode(resto[i])) ++i;
    std::size_t fim = i;
    while (fim < resto.size() && !espaco_unicode(resto[fim])) ++fim;
    if (fim > i) r.push_back(utf8_codificar(resto.substr(i, fim - i)));
    resto.remove_prefix(fim);
  }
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

}  // namespace vorlane
