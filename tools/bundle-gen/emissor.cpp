#include "emissor.hpp"

namespace vorlane::gerador {

void escrever_literal(std::ostream& saida, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kPorLinha = 120;
  std::size_t na_linha = 0;
  saida << '"';
  for (std::uint8_t b : bytes) {
    if (na_linha >= kPorLinha) {
      saida << "\"\n\"";
      na_linha = 0;
    }
    // Octal escapes always take three digits, so a following digit is never swallowed;
    // '?' is escaped against trigraphs in older modes.
    if (b >= 0x20 && b < 0x7f && b != '"' && b != '\\' && b != '?') {
      saida << static_cast<char>(b);
      ++na_linha;
    } else {
      saida << '\\' << static_cast<char>('0' + (b >> 6)) << static_cast<char>('0' + ((b >> 3) & 7))
            << static_cast<char>('0' + (b & 7));
      na_linha += 4;
    }
  }
  saida << '"';
}

void escrever_texto(std::ostream& saida, std::string_view texto) {
  saida << "std::string_view{";
  escrever_literal(saida, texto);
  saida << ", " << texto.size() << "}";
}

}  // namespace vorlane::gerador
