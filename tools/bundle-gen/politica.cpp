#include "politica.hpp"

#include <cctype>
#include <string_view>

namespace vorlane::gerador {
namespace {

bool host_com_porta_valido(std::string_view resto) {
  if (resto.empty() || resto.front() == ':') return false;
  for (char c : resto)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
      return false;
  return true;
}

// Remote origins are https; plain http only reaches this machine (the local stand-in of test builds).
bool origem_valida(std::string_view origem) {
  if (origem.starts_with("https://")) return host_com_porta_valido(origem.substr(8));
  if (!origem.starts_with("http://")) return false;
  std::string_view resto = origem.substr(7);
  std::string_view host = resto.starts_with("[::1]") ? "[::1]" : resto.substr(0, resto.find(':'));
  std::string_view porta = resto.substr(host.size());
  return (host == "127.0.0.1" || host == "localhost" || host == "[::1]") &&
         (porta.empty() || (porta.size() > 1 && porta.front() == ':' &&
                            porta.substr(1).find_first_not_of("0123456789") == std::string_view::npos));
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
