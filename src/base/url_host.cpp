// Host parsing of the URL Standard: IPv6 in brackets, opaque hosts, domains and IPv4 numbers.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/url_interno.hpp"

namespace vorlane::url_interno {
namespace {

// Turns the text of a host into its serialised form, or nullopt when it is not valid. Text that
// opens with "[" goes to the IPv6 parser, and an opaque host is only checked and percent-encoded.
// Any other host is percent-decoded, mapped to an ASCII domain and checked for forbidden
// characters. If the last part of that domain looks numeric, it must then parse as IPv4 or the
// host fails.
constexpr char32_t kFim = 0xFFFFFFFF;

bool proibido_em_host(char32_t c) {
  switch (c) {
    case 0x00:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

// "%" is refused only here: an opaque host may keep its escapes, while a domain has already been
// decoded.
bool proibido_em_dominio(char32_t c) { return proibido_em_host(c) || c <= 0x1F || c == '%' || c == 0x7F; }

// An IPv4 part in decimal, octal ("0" prefix) or hex ("0x" prefix). Values past 2^32 are kept
// saturated: the caller only needs to know that they are too big.
std::optional<std::uint64_t> numero_ipv4(std::u32string_view parte) {
  if (parte.empty()) return std::nullopt;
  unsigned base = 10;
  if (parte.size() >= 2 && parte[0] == '0' && (parte[1] | 0x20) == 'x') {
    // The rest may be empty, so a bare "0x" is read as zero.
    parte.remove_prefix(2);
    base = 16;
  } else if (parte.size() >= 2 && parte[0] == '0') {
    parte.remove_prefix(1);
    base = 8;
  }
  std::uint64_t valor = 0;
  for (char32_t c : parte) {
    unsigned d;
    if (ascii_digito(c))
      d = c - '0';
    else if (ascii_hex(c))
      d = (c | 0x20) - 'a' + 10;
    else
      return std::nullopt;
    if (d >= base) return std::nullopt;
    // The cap stays above 2^32, the largest limit ipv4 tests, and 2^40 times 16 still fits in 64
    // bits, so a long run of digits cannot wrap round to a small value.
    valor = std::min<std::uint64_t>(valor * base + d, std::uint64_t{1} << 40);
  }
  return valor;
}

bool termina_em_numero(std::u32string_view dominio) {
  auto partes = dividir_por_ponto(dominio);
  if (partes.back().empty()) {
    if (partes.size() == 1) return false;
    partes.pop_back();
  }
  auto ultima = partes.back();
  bool so_digitos = !ultima.empty();
  for (char32_t c : ultima) so_digitos = so_digitos && ascii_digito(c);
  // Digits count even when they form no valid number: "09" fails as octal, but true here sends it
  // to ipv4, which refuses it, instead of letting it pass as a domain.
  return so_digitos || numero_ipv4(ultima).has_value();
}

std::optional<std::string> ipv4(std::u32string_view dominio) {
  auto partes = dividir_por_ponto(dominio);
  // One trailing dot is allowed, as in "1.2.3.4."; an empty part anywhere else fails in
  // numero_ipv4.
  if (partes.back().empty() && partes.size() > 1) partes.pop_back();
  if (partes.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numeros;
  for (auto parte : partes) {
    auto n = numero_ipv4(parte);
    if (!n) return std::nullopt;
    numeros.push_back(*n);
  }
  for (std::size_t i = 0; i + 1 < numeros.size(); ++i)
    if (numeros[i] > 255) return std::nullopt;
  // The last part fills every byte the others leave. With two parts it has 24 bits, so "127.1"
  // becomes (127 << 24) + 1, written 127.0.0.1.
  if (numeros.back() >= (std::uint64_t{1} << (8 * (5 - numeros.size())))) return std::nullopt;
  std::uint64_t endereco = numeros.back();
  for (std::size_t i = 0; i + 1 < numeros.size(); ++i) endereco += numeros[i] << (8 * (3 - i));
  std::string saida;
  for (int deslocamento = 24; deslocamento >= 0; deslocamento -= 8) {
    saida += std::to_string((endereco >> deslocamento) & 0xFF);
    if (deslocamento) saida += '.';
  }
  return saida;
}

// Pieces are filled from the left, with indice as the next free one. comprimida is the index just
// after the zero piece that "::" takes, or -1 while none has been seen.
std::optional<std::string> ipv6(std::u32string_view entrada) {
  std::array<std::uint16_t, 8> pecas{};
  int indice = 0;
  int comprimida = -1;
  std::size_t p = 0;
  auto em = [&](std::size_t i) { return i < entrada.size() ? entrada[i] : kFim; };
  if (em(p) == ':') {
    if (em(p + 1) != ':') return std::nullopt;
    p += 2;
    comprimida = ++indice;
  }
  while (em(p) != kFim) {
    // Checked before each piece, which keeps the writes to pecas in bounds.
    if (indice == 8) return std::nullopt;
    if (em(p) == ':') {
      if (comprimida != -1) return std::nullopt;
      ++p;
      comprimida = ++indice;
      continue;
    }
    unsigned valor = 0, comprimento = 0;
    while (comprimento < 4 && ascii_hex(em(p))) {
      char32_t c = em(p);
      valor = valor * 16 + (ascii_digito(c) ? c - '0' : (c | 0x20) - 'a' + 10);
      ++p, ++comprimento;
    }
    if (em(p) == '.') {
      if (comprimento == 0) return std::nullopt;
      // These digits were read as hex but belong to a dotted IPv4 tail, so they are read again as
      // decimal.
      p -= comprimento;
      // The tail needs two free pieces.
      if (indice > 6) return std::nullopt;
      int vistos = 0;
      while (em(p) != kFim) {
        int parte = -1;
        if (vistos > 0) {
          if (em(p) == '.' && vistos < 4)
            ++p;
          else
            return std::nullopt;
        }
        if (!ascii_digito(em(p))) return std::nullopt;
        while (ascii_digito(em(p))) {
          int d = static_cast<int>(em(p) - '0');
          if (parte == -1)
            parte = d;
          else if (parte == 0)
            return std::nullopt;
          else
            parte = parte * 10 + d;
          if (parte > 255) return std::nullopt;
          ++p;
        }
        // Two decimal parts share a piece: 192 then 168 gives 0xC0A8.
        pecas[indice] = static_cast<std::uint16_t>(pecas[indice] * 0x100 + parte);
        ++vistos;
        if (vistos == 2 || vistos == 4) ++indice;
      }
      if (vistos != 4) return std::nullopt;
      break;
    }
    if (em(p) == ':') {
      ++p;
      // A single colon cannot end the address; in "1::" the second colon is still there and the
      // loop handles it.
      if (em(p) == kFim) return std::nullopt;
    } else if (em(p) != kFim) {
      return std::nullopt;
    }
    pecas[indice++] = static_cast<std::uint16_t>(valor);
  }
  // The pieces read after "::" move to the right end, leaving zeros in the gap. For "::1", indice
  // is 2 and comprimida 1, so one swap takes the 1 from piece 1 to piece 7.
  if (comprimida != -1) {
    int trocas = indice - comprimida;
    for (indice = 7; indice != 0 && trocas > 0; --indice, --trocas)
      std::swap(pecas[indice], pecas[comprimida + trocas - 1]);
  } else if (indice != 8) {
    return std::nullopt;
  }

  // The first longest run of two or more zero pieces is written as "::".
  int inicio_zeros = -1, maior = 1;
  for (int i = 0; i < 8;) {
    int j = i;
    while (j < 8 && pecas[j] == 0) ++j;
    if (j - i > maior) inicio_zeros = i, maior = j - i;
    i = j == i ? i + 1 : j;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string saida = "[";
  for (int i = 0; i < 8; ++i) {
    if (i == inicio_zeros) {
      // After the first piece, the previous one has already written its own colon, so one more
      // completes "::".
      saida += i == 0 ? "::" : ":";
      i += maior - 1;
      continue;
    }
    bool escrevendo = false;
    for (int deslocamento = 12; deslocamento >= 0; deslocamento -= 4) {
      unsigned d = (pecas[i] >> deslocamento) & 0xF;
      // Leading zeros are dropped, but the last digit is always written, so a zero piece gives
      // "0".
      if (d || escrevendo || deslocamento == 0) saida += kHex[d], escrevendo = true;
    }
    if (i != 7) saida += ':';
  }
  return saida + "]";
}

}  // namespace

std::optional<std::string> analisar_host(std::u32string_view entrada, bool opaco) {
  if (!entrada.empty() && entrada.front() == '[') {
    if (entrada.back() != ']' || entrada.size() < 2) return std::nullopt;
    return ipv6(entrada.substr(1, entrada.size() - 2));
  }
  if (opaco) {
    std::string saida;
    for (char32_t c : entrada) {
      if (proibido_em_host(c)) return std::nullopt;
      codificar_por_cento(saida, c, conjunto_c0);
    }
    return saida;
  }
  // Escapes are decoded as bytes before UTF-8 is read, so "%C3%A9" becomes one character.
  auto dominio = utf8_decodificar(decodificar_por_cento(utf8_codificar(entrada)));
  auto ascii = dominio_para_ascii(dominio);
  if (!ascii || ascii->empty()) return std::nullopt;
  std::u32string ascii32(ascii->begin(), ascii->end());
  // This has to follow decoding and mapping, which can produce forbidden characters: "%2F" turns
  // into "/".
  for (char32_t c : ascii32)
    if (proibido_em_dominio(c)) return std::nullopt;
  if (termina_em_numero(ascii32)) return ipv4(ascii32);
  return ascii;
}

}  // namespace vorlane::url_interno
