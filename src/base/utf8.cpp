/*
 * Converts between UTF-8 bytes and UTF-32 text without ever failing: what is ill-formed becomes
 * U+FFFD in both directions. The decoder is a one-pass state machine that carries a partial
 * character from one loop turn to the next; the encoder loops over utf8_anexar, which also serves
 * to build a string piece by piece.
 */
#include "base/utf8.hpp"

namespace vorlane {

std::u32string utf8_decodificar(std::string_view bytes) {
  std::u32string saida;
  saida.reserve(bytes.size());
  char32_t cp = 0;
  int faltam = 0, vistos = 0;
  unsigned char menor = 0x80, maior = 0xBF;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (faltam == 0) {
      if (b <= 0x7F) {
        saida += b;
      } else if (b >= 0xC2 && b <= 0xDF) {
        faltam = 1, cp = b & 0x1F;
      } else if (b >= 0xE0 && b <= 0xEF) {
        // Narrowing the range of the second byte refuses overlong forms (E0 80 80) and surrogates
        // (ED A0 80) before their bits are joined; F0 and F4 below do the same for overlong forms
        // and values past U+10FFFF.
        if (b == 0xE0) menor = 0xA0;
        if (b == 0xED) maior = 0x9F;
        faltam = 2, cp = b & 0x0F;
      } else if (b >= 0xF0 && b <= 0xF4) {
        if (b == 0xF0) menor = 0x90;
        if (b == 0xF4) maior = 0x8F;
        faltam = 3, cp = b & 0x07;
      } else {
        saida += U'\uFFFD';
      }
      continue;
    }
    if (b < menor || b > maior) {
      // The byte that broke the sequence starts over on its own.
      cp = 0, faltam = 0, vistos = 0, menor = 0x80, maior = 0xBF;
      saida += U'\uFFFD';
      // Cancels the loop's increment so this byte is read again as a possible lead: E2 82 41 gives
      // U+FFFD, then A.
      --i;
      continue;
    }
    // The narrowed range applies to the second byte alone.
    menor = 0x80, maior = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    if (++vistos == faltam) {
      saida += cp;
      cp = 0, faltam = 0, vistos = 0;
    }
  }
  // Input that ends inside a character gives one U+FFFD for the whole partial sequence.
  if (faltam != 0) saida += U'\uFFFD';
  return saida;
}

void utf8_anexar(std::string& saida, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
  if (c < 0x80) {
    saida += static_cast<char>(c);
  } else if (c < 0x800) {
    saida += static_cast<char>(0xC0 | (c >> 6));
    saida += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    saida += static_cast<char>(0xE0 | (c >> 12));
    saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    saida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    saida += static_cast<char>(0xF0 | (c >> 18));
    saida += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    saida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8_codificar(std::u32string_view texto) {
  std::string saida;
  saida.reserve(texto.size());
  for (char32_t c : texto) utf8_anexar(saida, c);
  return saida;
}

}  // namespace vorlane
