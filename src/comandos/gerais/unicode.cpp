/*
 * Holds a UTF-8 decoder and encoder together with the character classes used to clean text. The
 * decoder reads a whole sequence at a time and checks the resulting scalar at the end; a bad
 * sequence costs one byte and decoding resumes at the next. Trimming works on decoded characters,
 * so multi-byte spaces are recognised.
 */
#include "comandos/gerais/unicode.hpp"

namespace vorlane {

namespace {

constexpr char32_t kSubstituto = 0xFFFD;

// Length of the sequence a lead byte opens and the smallest scalar it may encode (0: not a lead).
struct Inicio {
  int tamanho;
  char32_t minimo;
  char32_t bits;
};

Inicio inicio(unsigned char b) {
  // The masks test the length prefix alone, so C0 or F5 still counts as a lead and is refused
  // later by its value. E2 gives length 3, minimum 0x800 and bits 2.
  if (b < 0x80) return {1, 0, b};
  if ((b & 0xE0) == 0xC0) return {2, 0x80, static_cast<char32_t>(b & 0x1F)};
  if ((b & 0xF0) == 0xE0) return {3, 0x800, static_cast<char32_t>(b & 0x0F)};
  if ((b & 0xF8) == 0xF0) return {4, 0x10000, static_cast<char32_t>(b & 0x07)};
  return {0, 0, 0};
}

}  // namespace

std::u32string decodificar_utf8(std::string_view texto) {
  std::u32string saida;
  saida.reserve(texto.size());
  std::size_t i = 0;
  while (i < texto.size()) {
    auto [tamanho, minimo, c] = inicio(static_cast<unsigned char>(texto[i]));
    // Checking the length first keeps the loop below from reading past the end of a truncated
    // sequence.
    bool valido = tamanho > 0 && i + tamanho <= texto.size();
    for (int k = 1; valido && k < tamanho; ++k) {
      auto b = static_cast<unsigned char>(texto[i + k]);
      valido = (b & 0xC0) == 0x80;
      // For E2 82 AC, c goes from 2 to 0x82 to 0x20AC.
      c = (c << 6) | (b & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 yields 0, below 0x80.
    valido = valido && c >= minimo && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (valido) {
      saida.push_back(c);
      i += tamanho;
    } else {
      saida.push_back(kSubstituto);
      // Skips one byte, not the sequence, so E2 82 41 gives two U+FFFD and then A.
      ++i;
    }
  }
  return saida;
}

std::string codificar_utf8(std::u32string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (char32_t c : texto) {
    // Replaced before a length is chosen, so the output is valid UTF-8 for any input value.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kSubstituto;
    if (c < 0x80) {
      saida.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      saida.push_back(static_cast<char>(0xC0 | (c >> 6)));
      saida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      saida.push_back(static_cast<char>(0xE0 | (c >> 12)));
      saida.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      saida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      saida.push_back(static_cast<char>(0xF0 | (c >> 18)));
      saida.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      saida.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      saida.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return saida;
}

// Zero-width characters such as U+200B and U+FEFF are not in the set, so trimming keeps them.
bool espaco_unicode(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool controle(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

// Returns a view into the caller's buffer, which has to outlive it; text made up of spaces gives
// an empty view.
std::u32string_view aparar_espacos(std::u32string_view texto) {
  while (!texto.empty() && espaco_unicode(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && espaco_unicode(texto.back())) texto.remove_suffix(1);
  return texto;
}

}  // namespace vorlane
