#include "base/unicode.hpp"

namespace vorlane {

bool espaco_unicode(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool controle(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

std::u32string_view aparar_espacos(std::u32string_view texto) {
  while (!texto.empty() && espaco_unicode(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && espaco_unicode(texto.back())) texto.remove_suffix(1);
  return texto;
}

}  // namespace vorlane
