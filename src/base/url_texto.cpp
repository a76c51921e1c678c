// UTF-8 and percent-encoding as the URL Standard uses them.
#include "base/url_interno.hpp"

namespace vorlane::url_interno {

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
      --i;
      continue;
    }
    menor = 0x80, maior = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    if (++vistos == faltam) {
      saida += cp;
      cp = 0, faltam = 0, vistos = 0;
    }
  }
  if (faltam != 0) saida += U'\uFFFD';
  return saida;
}

void utf8_anexar(std::string& saida, char32_t c) {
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

bool conjunto_c0(char32_t c) { return c < 0x20 || c > 0x7E; }
bool conjunto_fragmento(char32_t c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '<' || c == '>' || c == '`';
}
bool conjunto_consulta(char32_t c) {
  return conjunto_c0(c) || c == ' ' || c == '"' || c == '#' || c == '<' || c == '>';
}
bool conjunto_consulta_especial(char32_t c) { return conjunto_consulta(c) || c == '\''; }
bool conjunto_caminho(char32_t c) {
  return conjunto_consulta(c) || c == '?' || c == '`' || c == '{' || c == '}';
}
bool conjunto_usuario(char32_t c) {
  return conjunto_caminho(c) || c == '/' || c == ':' || c == ';' || c == '=' || c == '@' ||
         (c >= '[' && c <= '^') || c == '|';
}

void codificar_por_cento(std::string& saida, char32_t c, Conjunto conjunto) {
  if (!conjunto(c)) {
    utf8_anexar(saida, c);
    return;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string bytes;
  utf8_anexar(bytes, c);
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
    if (bytes[i] == '%' && i + 2 < bytes.size() && valor(bytes[i + 1]) >= 0 && valor(bytes[i + 2]) >= 0) {
      saida += static_cast<char>(valor(bytes[i + 1]) * 16 + valor(bytes[i + 2]));
      i += 2;
    } else {
      saida += bytes[i];
    }
  }
  return saida;
}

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
