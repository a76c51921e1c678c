// Pieces of the URL parser shared by its source files; not for use outside src/base/url*.cpp.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.hpp"

namespace vorlane::url_interno {

// Percent-encode sets of the URL Standard, each a superset of the one before it where the standard says so.
using Conjunto = bool (*)(char32_t);
bool conjunto_c0(char32_t c);
bool conjunto_fragmento(char32_t c);
bool conjunto_consulta(char32_t c);
bool conjunto_consulta_especial(char32_t c);
bool conjunto_caminho(char32_t c);
bool conjunto_usuario(char32_t c);
void codificar_por_cento(std::string& saida, char32_t c, Conjunto conjunto);
std::string decodificar_por_cento(std::string_view bytes);

// The parts between dots, empty ones included ("a..b" has three).
std::vector<std::u32string_view> dividir_por_ponto(std::u32string_view texto);

inline bool ascii_alfa(char32_t c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
inline bool ascii_digito(char32_t c) { return c >= '0' && c <= '9'; }
inline bool ascii_hex(char32_t c) { return ascii_digito(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
inline char32_t ascii_minuscula(char32_t c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

// The host parser: the serialised host, or nullopt on failure. `opaco` for non-special schemes.
std::optional<std::string> analisar_host(std::u32string_view entrada, bool opaco);

// UTS #46 ToASCII with the URL Standard's flags (beStrict false); nullopt on failure.
std::optional<std::string> dominio_para_ascii(std::u32string_view dominio);

}  // namespace vorlane::url_interno
