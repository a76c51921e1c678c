/*
 * Scans a page once, from one '<' to the next, without building a tree. Comments are jumped over,
 * a script start tag goes to the attribute reader, which finds its real end and notes any src, and
 * the body then runs to the next "</script". The results are views into the page's text, which
 * must outlive them.
 */
#include "html.hpp"

#include <cctype>
#include <string>

namespace vorlane::gerador {
namespace {

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// tolower is undefined for negative values, which the bytes of UTF-8 text can be as plain char;
// hence the cast.
char minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only the text is folded, so the prefix must be given in lower case. pos must not exceed the
// text's size, or the subtraction wraps.
bool comeca_sem_caixa(std::string_view texto, std::size_t pos, std::string_view prefixo) {
  if (texto.size() - pos < prefixo.size()) return false;
  for (std::size_t i = 0; i < prefixo.size(); ++i)
    if (minuscula(texto[pos + i]) != prefixo[i]) return false;
  return true;
}

std::size_t achar_sem_caixa(std::string_view texto, std::size_t pos, std::string_view procurado) {
  for (; pos < texto.size(); ++pos)
    if (comeca_sem_caixa(texto, pos, procurado)) return pos;
  return std::string_view::npos;
}

struct Etiqueta {
  bool tem_src = false;
  // It stays npos when the page ends inside the tag.
  std::size_t fim = std::string_view::npos;  // just past '>'
};

// Reads the attributes of a start tag from just after its name.
Etiqueta ler_atributos(std::string_view html, std::size_t pos) {
  Etiqueta etiqueta;
  while (pos < html.size()) {
    while (pos < html.size() && (espaco(html[pos]) || html[pos] == '/')) ++pos;
    if (pos >= html.size()) break;
    if (html[pos] == '>') {
      etiqueta.fim = pos + 1;
      break;
    }
    std::string nome;
    while (pos < html.size() && !espaco(html[pos]) && html[pos] != '=' && html[pos] != '>' && html[pos] != '/')
      nome += minuscula(html[pos++]);
    if (nome.empty()) nome += html[pos++];  // a stray '=' starts a name, as in the browser
    if (nome == "src") etiqueta.tem_src = true;
    std::size_t depois = pos;
    while (depois < html.size() && espaco(html[depois])) ++depois;
    // An attribute without a value: pos has not moved past the spaces, so in "async src=x" the
    // next round reads src as a name of its own.
    if (depois >= html.size() || html[depois] != '=') continue;
    pos = depois + 1;
    while (pos < html.size() && espaco(html[pos])) ++pos;
    if (pos < html.size() && (html[pos] == '"' || html[pos] == '\'')) {
      // A quoted value is skipped whole, so the '>' in data-x="a>b" does not end the tag.
      std::size_t fecha = html.find(html[pos], pos + 1);
      pos = fecha == std::string_view::npos ? html.size() : fecha + 1;
    } else {
      while (pos < html.size() && !espaco(html[pos]) && html[pos] != '>') ++pos;
    }
  }
  return etiqueta;
}

}  // namespace

std::vector<std::string_view> scripts_em_linha(std::string_view html) {
  std::vector<std::string_view> scripts;
  std::size_t pos = 0;
  while ((pos = html.find('<', pos)) != std::string_view::npos) {
    if (html.substr(pos, 4) == "<!--") {
      std::size_t fim = html.find("-->", pos + 4);
      pos = fim == std::string_view::npos ? html.size() : fim + 3;
      continue;
    }
    // 7 is the length of "<script"; the character after it must end the name, so "<scripts>" is
    // not taken for a script.
    std::size_t depois = pos + 7;
    if (!comeca_sem_caixa(html, pos, "<script") || depois >= html.size() ||
        !(espaco(html[depois]) || html[depois] == '>' || html[depois] == '/')) {
      ++pos;
      continue;
    }
    Etiqueta etiqueta = ler_atributos(html, depois);
    if (etiqueta.fim == std::string_view::npos) break;
    std::size_t fecha = achar_sem_caixa(html, etiqueta.fim, "</script");
    // An unclosed script runs to the end of the page.
    if (fecha == std::string_view::npos) fecha = html.size();
    if (!etiqueta.tem_src) scripts.push_back(html.substr(etiqueta.fim, fecha - etiqueta.fim));
    pos = fecha;
  }
  return scripts;
}

}  // namespace vorlane::gerador
