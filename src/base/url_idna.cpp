// Domain to ASCII: UTS #46 non-transitional processing with the URL Standard's flags
// (CheckHyphens and VerifyDnsLength off, CheckBidi and CheckJoiners on, no STD3 rules).
//
// libidn2 holds the Unicode data (the UTS #46 mapping table, NFC, the ContextJ and Bidi rules),
// but its lookup adds IDNA2008 rules that the URL Standard does not apply: it refuses symbols
// and emoji, hyphens in the third and fourth positions or at the ends, and long labels. So
// libidn2 is asked about single code points and short runs that those rules cannot trip over,
// and the label rules of UTS #46 are checked here.
#include <idn2.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/url_interno.hpp"

namespace vorlane::url_interno {
namespace {

// RFC 3492 with the parameters of IDNA.
constexpr std::uint32_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700, kBiasInicial = 72, kNInicial = 128;
constexpr std::uint32_t kMaximo = 0xFFFFFFFF;

std::uint32_t adaptar(std::uint32_t delta, std::uint32_t pontos, bool primeira) {
  delta = primeira ? delta / kDamp : delta / 2;
  delta += delta / pontos;
  std::uint32_t k = 0;
  while (delta > ((kBase - kTMin) * kTMax) / 2) {
    delta /= kBase - kTMin;
    k += kBase;
  }
  return k + (kBase - kTMin + 1) * delta / (delta + kSkew);
}

std::uint32_t limiar(std::uint32_t k, std::uint32_t bias) {
  return k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias;
}

char digito_punycode(std::uint32_t d) { return static_cast<char>(d < 26 ? 'a' + d : '0' + d - 26); }

std::optional<std::string> punycode_codificar(std::u32string_view entrada) {
  std::string saida;
  for (char32_t c : entrada)
    if (c < 0x80) saida += static_cast<char>(c);
  std::uint32_t h = static_cast<std::uint32_t>(saida.size()), b = h;
  if (b > 0) saida += '-';
  std::uint32_t n = kNInicial, delta = 0, bias = kBiasInicial;
  while (h < entrada.size()) {
    std::uint32_t m = kMaximo;
    for (char32_t c : entrada)
      if (c >= n && c < m) m = c;
    if ((m - n) > (kMaximo - delta) / (h + 1)) return std::nullopt;
    delta += (m - n) * (h + 1);
    n = m;
    for (char32_t c : entrada) {
      if (c < n && ++delta == 0) return std::nullopt;
      if (c != n) continue;
      std::uint32_t q = delta;
      for (std::uint32_t k = kBase;; k += kBase) {
        std::uint32_t t = limiar(k, bias);
        if (q < t) break;
        saida += digito_punycode(t + (q - t) % (kBase - t));
        q = (q - t) / (kBase - t);
      }
      saida += digito_punycode(q);
      bias = adaptar(delta, h + 1, h == b);
      delta = 0;
      ++h;
    }
    ++delta, ++n;
  }
  return saida;
}

std::optional<std::u32string> punycode_decodificar(std::string_view entrada) {
  std::u32string saida;
  // A delimiter in the first position has nothing before it and is read as a (bad) digit.
  auto delimitador = entrada.rfind('-');
  if (delimitador != entrada.npos && delimitador > 0) {
    for (char c : entrada.substr(0, delimitador)) saida += static_cast<unsigned char>(c);
    entrada.remove_prefix(delimitador + 1);
  }
  std::uint32_t n = kNInicial, i = 0, bias = kBiasInicial;
  for (std::size_t p = 0; p < entrada.size();) {
    std::uint32_t anterior = i, w = 1;
    for (std::uint32_t k = kBase;; k += kBase) {
      if (p >= entrada.size()) return std::nullopt;
      char c = entrada[p++];
      std::uint32_t d;
      if (c >= '0' && c <= '9')
        d = c - '0' + 26;
      else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')
        d = (c | 0x20) - 'a';
      else
        return std::nullopt;
      if (d > (kMaximo - i) / w) return std::nullopt;
      i += d * w;
      std::uint32_t t = limiar(k, bias);
      if (d < t) break;
      if (w > kMaximo / (kBase - t)) return std::nullopt;
      w *= kBase - t;
    }
    auto tamanho = static_cast<std::uint32_t>(saida.size() + 1);
    bias = adaptar(i - anterior, tamanho, anterior == 0);
    if (i / tamanho > kMaximo - n) return std::nullopt;
    n += i / tamanho;
    i %= tamanho;
    if (n < 0x80 || n > 0x10FFFF || (n >= 0xD800 && n <= 0xDFFF)) return std::nullopt;
    saida.insert(saida.begin() + i, static_cast<char32_t>(n));
    ++i;
  }
  return saida;
}

struct LiberaC {
  void operator()(char* p) const { std::free(p); }
};

// libidn2's lookup of `texto`; on success its answer with every A-label turned back into Unicode.
int consultar(std::u32string_view texto, int flags, std::u32string* resposta = nullptr) {
  auto entrada = utf8_codificar(texto);
  char* bruto = nullptr;
  int rc = idn2_lookup_u8(reinterpret_cast<const std::uint8_t*>(entrada.c_str()),
                          reinterpret_cast<std::uint8_t**>(&bruto), flags);
  std::unique_ptr<char, LiberaC> saida(bruto);
  if (rc != IDN2_OK || !resposta) return rc;
  std::string_view ascii(saida.get());
  resposta->clear();
  for (std::size_t inicio = 0;;) {
    auto ponto = ascii.find('.', inicio);
    auto rotulo = ascii.substr(inicio, ponto == ascii.npos ? ascii.npos : ponto - inicio);
    if (rotulo.starts_with("xn--")) {
      auto decodificado = punycode_decodificar(rotulo.substr(4));
      if (!decodificado) return IDN2_PUNYCODE_BAD_INPUT;
      *resposta += *decodificado;
    } else {
      resposta->append(rotulo.begin(), rotulo.end());
    }
    if (ponto == ascii.npos) return IDN2_OK;
    *resposta += '.';
    inicio = ponto + 1;
  }
}

// ß, final sigma, ZWNJ and ZWJ: kept by non-transitional processing, which libidn2's
// transitional mapping (the one used for pieces) would change.
bool desvio(char32_t c) { return c == 0xDF || c == 0x3C2 || c == 0x200C || c == 0x200D; }

// General category M, asked of libidn2 through its rule against a label that starts with one.
bool marca(char32_t c) { return consultar(std::u32string(1, c), IDN2_TRANSITIONAL) == IDN2_LEADING_COMBINING; }

// Valid code points that NFC never joins to what comes before them: what composes with a
// preceding character is a mark, or a Hangul vowel or final consonant.
bool comeca_peca(char32_t c) { return !(c >= 0x1160 && c <= 0x11FF) && !(c >= 0xD7B0 && c <= 0xD7FF) && !marca(c); }

// UTS #46 mapping of one non-ASCII code point, from libidn2's table. The digits around it keep
// libidn2's hyphen and leading-mark rules away, and a digit never combines with a mark.
std::optional<std::u32string> mapear_um(char32_t c) {
  if (desvio(c)) return std::u32string(1, c);
  if (c == 0x3002 || c == 0xFF0E || c == 0xFF61) return U".";
  std::u32string mapeado;
  if (consultar(std::u32string{U'0', c, U'0'}, IDN2_TRANSITIONAL, &mapeado) != IDN2_OK) return std::nullopt;
  return mapeado.substr(1, mapeado.size() - 2);
}

// NFC of mapped text. It is cut before every code point that nothing composes with from the
// left, and libidn2 normalises each piece that has more than one code point (a character and
// its marks, short enough for libidn2's label length). Pieces hold no ASCII but a letter (or
// "<", "=", ">") at their head, so libidn2's rules for ASCII punctuation in labels do not apply.
std::optional<std::u32string> normalizar(std::u32string_view texto) {
  std::u32string saida, peca;
  bool falhou = false;
  auto fechar = [&] {
    std::u32string_view resto = peca;
    if (!resto.empty() && resto[0] < 0x80 && !ascii_alfa(resto[0]) && resto.find(0x338) == resto.npos) {
      saida += resto[0];  // "<", "=" or ">" only compose with U+0338
      resto.remove_prefix(1);
    }
    if (resto.size() > 1) {
      std::u32string normalizada;
      if (consultar(U"0" + std::u32string(resto) + U"0", IDN2_TRANSITIONAL, &normalizada) != IDN2_OK)
        falhou = true;
      else
        saida += normalizada.substr(1, normalizada.size() - 2);
    } else {
      saida += resto;
    }
    peca.clear();
  };
  for (char32_t c : texto) {
    if (desvio(c) || (c < 0x80 && !ascii_alfa(c) && c != '<' && c != '=' && c != '>')) {
      fechar();
      saida += c;
    } else if (c < 0x80 || comeca_peca(c)) {
      fechar();
      peca = c;
    } else {
      peca += c;
    }
  }
  fechar();
  if (falhou) return std::nullopt;
  return saida;
}

// UTS #46 mapping and NFC of a whole domain.
std::optional<std::u32string> mapear(std::u32string_view dominio) {
  std::u32string mapeado;
  for (char32_t c : dominio) {
    if (c < 0x80) {
      mapeado += ascii_minuscula(c);
    } else if (auto m = mapear_um(c)) {
      mapeado += *m;
    } else {
      return std::nullopt;
    }
  }
  return normalizar(mapeado);
}

bool tem_nao_ascii(std::u32string_view texto) {
  for (char32_t c : texto)
    if (c >= 0x80) return true;
  return false;
}

bool direita_para_esquerda(char32_t c) {
  return (c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// ContextJ for the joiner at `i`, checked by libidn2. After a virama either joiner may stand;
// the "a" before the virama keeps libidn2 from seeing a label that starts with a mark. Otherwise
// ZWNJ needs joining letters around it, checked on growing windows: a window that passes proves
// the rule for the label, and other IDNA2008 rules may stop a window, hence several sizes.
bool juntor_permitido(std::u32string_view rotulo, std::size_t i) {
  if (i > 0 && consultar(std::u32string{U'a', rotulo[i - 1], rotulo[i]}, IDN2_NO_TR46) == IDN2_OK) return true;
  if (rotulo[i] != 0x200C) return false;
  for (std::size_t antes = 1; antes <= 3; ++antes) {
    for (std::size_t depois = 1; depois <= 3; ++depois) {
      std::size_t inicio = i >= antes ? i - antes : 0;
      auto janela = rotulo.substr(inicio, std::min(rotulo.size(), i + 1 + depois) - inicio);
      if (consultar(janela, IDN2_NO_TR46) == IDN2_OK) return true;
    }
  }
  return false;
}

// Validity criteria of UTS #46 for a mapped label (NFC, valid code points and no dot hold already).
// The Bidi rule is libidn2's; where another IDNA2008 rule of libidn2 stops the label first (a
// symbol in it, say), the label is let through.
bool rotulo_valido(std::u32string_view rotulo, bool dominio_bidi) {
  if (rotulo.empty()) return true;
  if (rotulo.front() >= 0x80 && marca(rotulo.front())) return false;
  for (std::size_t i = 0; i < rotulo.size(); ++i)
    if ((rotulo[i] == 0x200C || rotulo[i] == 0x200D) && !juntor_permitido(rotulo, i)) return false;
  if (!dominio_bidi) return true;
  // RFC 5893 for an ASCII label is short: it is left-to-right, so it starts with a letter and
  // ends with a letter or digit.
  if (!tem_nao_ascii(rotulo))
    return ascii_alfa(rotulo.front()) && (ascii_alfa(rotulo.back()) || ascii_digito(rotulo.back()));
  return consultar(rotulo, IDN2_NO_TR46) != IDN2_BIDI;
}

}  // namespace

std::optional<std::string> dominio_para_ascii(std::u32string_view dominio) {
  auto inicia_com_xn = [](std::u32string_view r) {
    return r.size() >= 4 && (r[0] | 0x20) == 'x' && (r[1] | 0x20) == 'n' && r[2] == '-' && r[3] == '-';
  };

  bool rapido = !tem_nao_ascii(dominio);
  for (auto rotulo : dividir_por_ponto(dominio)) rapido = rapido && !inicia_com_xn(rotulo);
  if (rapido) {
    std::string saida;
    for (char32_t c : dominio) saida += static_cast<char>(ascii_minuscula(c));
    return saida;
  }

  auto mapeado = mapear(dominio);
  if (!mapeado) return std::nullopt;
  auto rotulos = dividir_por_ponto(*mapeado);
  // Each label in Unicode: A-labels decoded, and valid only if mapping leaves them unchanged.
  std::vector<std::u32string> unicode;
  for (auto rotulo : rotulos) {
    if (!inicia_com_xn(rotulo)) {
      unicode.emplace_back(rotulo);
      continue;
    }
    if (tem_nao_ascii(rotulo)) return std::nullopt;
    auto decodificado = punycode_decodificar(utf8_codificar(rotulo.substr(4)));
    if (!decodificado || decodificado->empty() || decodificado->find('.') != std::u32string::npos) return std::nullopt;
    auto remapeado = mapear(*decodificado);
    if (!remapeado || *remapeado != *decodificado) return std::nullopt;
    unicode.push_back(std::move(*decodificado));
  }
  bool bidi = false;
  for (const auto& rotulo : unicode)
    for (char32_t c : rotulo) bidi = bidi || direita_para_esquerda(c);

  std::string saida;
  for (std::size_t i = 0; i < rotulos.size(); ++i) {
    if (i > 0) saida += '.';
    if (!rotulo_valido(unicode[i], bidi)) return std::nullopt;
    if (inicia_com_xn(rotulos[i]) || !tem_nao_ascii(rotulos[i])) {
      saida += utf8_codificar(rotulos[i]);
    } else if (auto codificado = punycode_codificar(rotulos[i])) {
      saida += "xn--" + *codificado;
    } else {
      return std::nullopt;
    }
  }
  return saida;
}

}  // namespace vorlane::url_interno
