// URLs parsed as browsers parse them (the WHATWG URL Standard's basic parser, no base URL).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlane {

struct Url {
  std::string esquema;  // lower-case, without ":"
  std::string usuario;  // percent-encoded as the standard serialises it
  std::string senha;
  std::optional<std::string>
      host;  // serialised host (ASCII/punycode domain, dotted IPv4, bracketed IPv6); nullopt when none
  std::optional<std::uint16_t> porta;    // nullopt when absent or the scheme's default
  std::string caminho;                   // serialised path ("/a/b", or the opaque path of mailto:/tel:)
  std::optional<std::string> consulta;   // without "?"
  std::optional<std::string> fragmento;  // without "#"
  std::string href() const;              // the standard serialisation
};

// nullopt when the standard's parser fails on the input.
std::optional<Url> analisar_url(std::string_view entrada);

}  // namespace vorlane
