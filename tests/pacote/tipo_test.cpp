// Content type: leading bytes decide for images and fonts, the extension for text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

// A key, the first bytes of its contents, and the type that the two together must produce.
struct Caso {
  std::string chave;
  std::string inicio;
  std::string tipo;
};

TEST(TipoDeConteudo, BytesIniciaisAntesDaExtensaoExcetoEmSvg) {
  // The length is given because the bytes contain NULs, and a plain literal would stop at the
  // first one. The 16 bytes are the 8-byte signature, a 4-byte length and the name IHDR.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // PNG bytes win over a .js extension but not over .svg. A "wOF" cut to three bytes matches no
  // font signature, and .woff2 alone does not decide, so it falls to the generic type. For
  // app.js.map only the last extension counts.
  const std::vector<Caso> casos{
      {"/brand/icone.png", png, "image/png"},
      {"/assets/disfarce.js", png, "image/png"},
      {"/assets/fonte.woff2", std::string("wOF2\0\1\0\0", 8), "application/font-woff"},
      {"/assets/fonte.woff", std::string("wOFF\0\1\0\0", 8), "application/font-woff"},
      {"/assets/fonte.woff2", "wOF", "application/octet-stream"},
      {"/brand/logo.svg", png, "image/svg+xml"},
      {"/brand/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
      {"/index.html", "<!doctype html>", "text/html"},
      {"/ajuda/index.html", "", "text/html"},
      {"/assets/index-CXAWzifC.js", "import{a}from\"./x.js\";", "text/javascript"},
      {"/assets/index-BEg6rUKj.css", "body{}", "text/css"},
      {"/assets/app.js.map", "{}", "application/octet-stream"},
      {"/LEIAME", "\x89PN", "application/octet-stream"},
  };
  for (const auto& caso : casos) {
    std::span<const std::uint8_t> inicio{reinterpret_cast<const std::uint8_t*>(caso.inicio.data()), caso.inicio.size()};
    EXPECT_EQ(tipo_de_conteudo(caso.chave, inicio), caso.tipo)
        << caso.chave << " com " << caso.inicio.size() << " bytes";
  }
}

}  // namespace
}  // namespace vorlane
