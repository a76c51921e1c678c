// Path resolution against a small table of keys: every path lands on an exact key or on the page.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

const std::set<std::string, std::less<>> kChaves{
    "/index.html", "/assets/app.js", "/sobre.html", "/ajuda/index.html", "/a b.js", "/100%.css",
};

std::string resolver(std::string_view caminho, std::vector<std::string>* perguntadas = nullptr) {
  return resolver_caminho(caminho, [&](std::string_view chave) {
    if (perguntadas) perguntadas->emplace_back(chave);
    return kChaves.contains(chave);
  });
}

struct Caso {
  std::string caminho;
  std::string chave;
};

TEST(ResolucaoDeCaminho, CadaCaminhoResolveParaUmaChaveExataOuParaAPagina) {
  const std::vector<Caso> casos{
      {"", "/index.html"},
      {"/", "/index.html"},
      {"//", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/app.js", "/assets/app.js"},
      {"assets/app.js", "/assets/app.js"},
      {"/assets/app.js/", "/assets/app.js"},
      // single-page routes
      {"/onboarding/app/inbox", "/index.html"},
      {"/onboarding/app/inbox/", "/index.html"},
      // query and fragment play no part
      {"/assets/app.js?v=3", "/assets/app.js"},
      {"/assets/app.js?v=3#topo", "/assets/app.js"},
      {"/assets/app.js#x?y", "/assets/app.js"},
      {"/?rota=/sobre", "/index.html"},
      {"?", "/index.html"},
      // .html and /index.html appended
      {"/sobre", "/sobre.html"},
      {"/sobre/", "/sobre.html"},
      {"/ajuda", "/ajuda/index.html"},
      {"/ajuda/", "/ajuda/index.html"},
      // percent-escapes are decoded once, after the query is cut
      {"/a%20b.js", "/a b.js"},
      {"/%61ssets/app.js", "/assets/app.js"},
      {"/100%25.css", "/100%.css"},
      {"/100%.css", "/100%.css"},
      {"/assets/app.js%3Fv=1", "/index.html"},
      {"/assets/app.js%23x", "/index.html"},
      {"/%zz", "/index.html"},
      {"/assets/app.js%4", "/index.html"},
      {"/assets/app.js%", "/index.html"},
      {"/%252e%252e/sobre", "/index.html"},
      // encoded slashes decode to slashes, and only exact keys match
      {"/assets%2Fapp.js", "/assets/app.js"},
      {"%2Fassets%2fapp.js", "/assets/app.js"},
      {"/ajuda%2F", "/ajuda/index.html"},
      // dot segments are not normalised, so they cannot reach another key
      {"/../assets/app.js", "/index.html"},
      {"/assets/../sobre.html", "/index.html"},
      {"/%2e%2e/%2e%2e/etc/passwd", "/index.html"},
      {"/./sobre", "/index.html"},
      {"///assets/app.js", "/index.html"},
      // NUL and other control escapes stay inside the key and miss
      {"/assets/app.js%00", "/index.html"},
      {"/sobre%00.html", "/index.html"},
      {"/%00", "/index.html"},
      {"/assets/app.js%0A", "/index.html"},
  };
  for (const auto& caso : casos) EXPECT_EQ(resolver(caso.caminho), caso.chave) << "caminho: " << caso.caminho;
}

TEST(ResolucaoDeCaminho, CaminhosEnormesCaemNaPagina) {
  EXPECT_EQ(resolver("/" + std::string(1 << 20, 'a')), "/index.html");
  std::string escapes;
  for (int i = 0; i < 100000; ++i) escapes += "%2e%2e%2F";
  EXPECT_EQ(resolver(escapes + "sobre"), "/index.html");
  EXPECT_EQ(resolver("/assets/app.js?" + std::string(1 << 20, '%')), "/assets/app.js");
}

TEST(ResolucaoDeCaminho, PerguntaAsTresChavesNaOrdemAntesDeCairNaPagina) {
  std::vector<std::string> perguntadas;
  EXPECT_EQ(resolver("/x/y", &perguntadas), "/index.html");
  EXPECT_EQ(perguntadas, (std::vector<std::string>{"/x/y", "/x/y.html", "/x/y/index.html"}));
}

}  // namespace
}  // namespace vorlane
