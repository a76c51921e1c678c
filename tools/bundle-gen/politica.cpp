#include "politica.hpp"

#include <cctype>
#include <string_view>

namespace vorlane::gerador {
namespace {

bool origem_valida(std::string_view origem) {
  for (std::string_view esquema : {"https://", "http://"}) {
    if (!origem.starts_with(esquema)) continue;
    std::string_view resto = origem.substr(esquema.size());
    if (resto.empty() || resto.front() == ':') return false;
    for (char c : resto)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
        return false;
    return true;
  }
  return false;
}

}  // namespace

Resultado<std::vector<DiretivaGerada>> politica_embutida(const Origens& o) {
  for (const std::string* origem : {&o.api, &o.cnpj, &o.graph, &o.senhas})
    if (!origem_valida(*origem)) return Erro{"origem inválida para a política: \"" + *origem + "\""};

  // The bridge travels over WebKit script messages, not the network, so connect-src needs no
  // transport origins. Meta's SDK is loaded only in a browser, never inside the shell.
  return std::vector<DiretivaGerada>{
      {"default-src", {"'self'"}},
      {"script-src", {"'self'"}},
      {"style-src", {"'self'", "'unsafe-inline'"}},
      {"img-src", {"'self'", "data:", "blob:", o.api}},
      {"font-src", {"'self'", "data:"}},
      {"media-src", {"'self'", "data:", "blob:", o.api}},
      {"connect-src", {"'self'", o.api, o.cnpj, o.graph, o.senhas}},
      {"frame-src", {"'none'"}},
      {"object-src", {"'none'"}},
      {"base-uri", {"'self'"}},
      {"form-action", {"'self'"}},
      {"frame-ancestors", {"'none'"}},
  };
}

}  // namespace vorlane::gerador
