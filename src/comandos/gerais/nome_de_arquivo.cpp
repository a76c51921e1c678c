#include "comandos/gerais/nome_de_arquivo.hpp"

#include <algorithm>
#include <array>

#include "base/unicode.hpp"

namespace vorlane {

namespace {

constexpr std::array<std::u32string_view, 22> kNomesReservados = {
    U"con",  U"prn",  U"aux",  U"nul",  U"com1", U"com2", U"com3", U"com4", U"com5", U"com6", U"com7",
    U"com8", U"com9", U"lpt1", U"lpt2", U"lpt3", U"lpt4", U"lpt5", U"lpt6", U"lpt7", U"lpt8", U"lpt9"};

constexpr std::array<std::u32string_view, 22> kExtensoesRecusadas = {
    U"exe", U"msi", U"msix", U"bat", U"cmd", U"com", U"scr", U"pif", U"ps1", U"psm1", U"vbs",
    U"vbe", U"js",  U"jse",  U"wsf", U"wsh", U"hta", U"lnk", U"url", U"dll", U"reg",  U"cpl"};

// Only characters whose lower case is ASCII can match the lists, so full case mapping is not
// needed; the Kelvin sign is the one non-ASCII character that lower-cases to an ASCII letter.
std::u32string minusculas(std::u32string_view texto) {
  std::u32string saida(texto);
  for (char32_t& c : saida) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c == U'\u212A') c = U'k';
  }
  return saida;
}

bool contem(const auto& lista, std::u32string_view palavra) {
  return std::find(lista.begin(), lista.end(), minusculas(palavra)) != lista.end();
}

bool proibido(char32_t c) {
  return c == U'"' || c == U'*' || c == U':' || c == U'<' || c == U'>' || c == U'?' || c == U'|';
}

std::u32string_view sem_pontas_de_ponto(std::u32string_view texto) {
  while (!texto.empty() && texto.front() == U'.') texto.remove_prefix(1);
  while (!texto.empty() && texto.back() == U'.') texto.remove_suffix(1);
  return texto;
}

}  // namespace

std::optional<std::string> nome_de_arquivo_seguro(std::string_view nome) {
  auto separador = nome.find_last_of("/\\");
  if (separador != std::string_view::npos) nome.remove_prefix(separador + 1);

  // Replacing ".." until none is left is the same as collapsing every run of dots into one.
  std::u32string limpo;
  for (char32_t c : utf8_decodificar(nome)) {
    if (controle(c)) continue;
    if (proibido(c)) c = U'_';
    if (c == U'.' && !limpo.empty() && limpo.back() == U'.') continue;
    limpo.push_back(c);
  }

  auto aparado = aparar_espacos(sem_pontas_de_ponto(aparar_espacos(limpo)));
  std::u32string resultado(aparado.substr(0, kLimiteDoNomeDeArquivo));
  if (resultado.empty()) resultado = U"arquivo";

  if (contem(kNomesReservados, std::u32string_view(resultado).substr(0, resultado.find(U'.'))))
    resultado = U"arquivo-" + resultado;

  auto ponto = resultado.rfind(U'.');
  if (ponto != std::u32string::npos && contem(kExtensoesRecusadas, std::u32string_view(resultado).substr(ponto + 1)))
    return std::nullopt;
  return utf8_codificar(resultado);
}

}  // namespace vorlane
