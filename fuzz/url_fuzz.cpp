// Arbitrary bytes into the URL parser. Whatever parses must serialise to an address that parses
// back to the same URL: the shell hands href() to other programs, which parse it again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  auto url = vorlane::analisar_url({reinterpret_cast<const char*>(dados), tamanho});
  if (!url) return 0;
  auto href = url->href();
  auto de_novo = vorlane::analisar_url(href);
  if (!de_novo || de_novo->href() != href || de_novo->esquema != url->esquema || de_novo->usuario != url->usuario ||
      de_novo->senha != url->senha || de_novo->host != url->host || de_novo->porta != url->porta ||
      de_novo->caminho != url->caminho || de_novo->consulta != url->consulta || de_novo->fragmento != url->fragmento)
    std::abort();
  return 0;
}
