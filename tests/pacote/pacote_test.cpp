// The compiled-in bundle: every file of the web build comes back intact from its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "pacote/auxiliares.hpp"
#include "pacote/hash_perfeito.hpp"
#include "pacote/servidor.hpp"

namespace vorlane {
namespace {

// Turns an answer's body into a string, so it can be compared with file contents and printed when
// they differ.
std::string texto(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(PacoteEmbutido, CadaArquivoDoBuildVoltaIdenticoPelaPropriaChave) {
  const auto arquivos = teste::arquivos_do_dist();
  // Equal counts, together with every file being found below, mean the table holds no entry beyond
  // the files on disk.
  EXPECT_EQ(pacote_embutido().entradas.size(), arquivos.size());
  for (const auto& [chave, conteudo] : arquivos) {
    EXPECT_EQ(texto(servir_ativo(chave).corpo), conteudo) << chave;
    // servir_ativo falls back to the page for a key it lacks, so the table is also asked directly,
    // where a missing key shows as null.
    const EntradaDoPacote* entrada = pacote_embutido().procurar(chave);
    ASSERT_NE(entrada, nullptr) << chave;
    EXPECT_EQ(entrada->chave, chave);
  }
}

// One request: the path asked for, the key of the file whose contents must come back, and the
// content type expected with it.
struct Caso {
  std::string caminho;
  std::string arquivo;
  std::string tipo;
};

TEST(PacoteEmbutido, RespondeCadaPedidoComOArquivoEOTipoCertos) {
  const auto arquivos = teste::arquivos_do_dist();
  // The last case ends in .js, but its escaped NUL keeps it from matching any key. The page is
  // served, and the type follows the file served, not the path requested.
  const std::vector<Caso> casos{
      {"", "/index.html", "text/html"},
      {"/", "/index.html", "text/html"},
      {"/onboarding/app/inbox", "/index.html", "text/html"},
      {"/assets/index-fixture.js?v=1#x", "/assets/index-fixture.js", "text/javascript"},
      {"/assets/chunk-fixture.js", "/assets/chunk-fixture.js", "text/javascript"},
      {"/assets/index-fixture.css", "/assets/index-fixture.css", "text/css"},
      {"/brand/icone.png", "/brand/icone.png", "image/png"},
      {"/assets/fonte-fixture.woff2", "/assets/fonte-fixture.woff2", "application/font-woff"},
      {"/ajuda", "/ajuda/index.html", "text/html"},
      {"/assets%2Fchunk-fixture.js", "/assets/chunk-fixture.js", "text/javascript"},
      {"/assets/../index.html%00.js", "/index.html", "text/html"},
  };
  for (const auto& caso : casos) {
    auto resposta = servir_ativo(caso.caminho);
    EXPECT_EQ(texto(resposta.corpo), arquivos.at(caso.arquivo)) << caso.caminho;
    EXPECT_EQ(resposta.tipo, caso.tipo) << caso.caminho;
  }
}

// A table laid out the way the generator does it, over keys of our choosing.
struct TabelaDeTeste {
  std::vector<std::string> chaves;
  HashPerfeito hash;
  std::vector<EntradaDoPacote> entradas;
  PacoteWeb pacote;

  // The parameter is moved into the member first, so everything in the body must read the member
  // through this->chaves or the shorter entradas and hash, never a moved-from string list.
  explicit TabelaDeTeste(std::vector<std::string> c) : chaves(std::move(c)) {
    // value() throws when no table can be built, so the keys given here must be distinct.
    hash = construir_hash_perfeito(chaves).value();
    entradas.resize(chaves.size());
    // posicoes[i] is the slot of key i. If posicoes[0] is 2, the first key goes into entradas[2],
    // where procurar will look for it.
    for (std::size_t i = 0; i < chaves.size(); ++i) entradas[hash.posicoes[i]].chave = chaves[i];
    pacote.entradas = entradas;
    pacote.sementes = hash.sementes;
  }
};

TEST(HashPerfeito, MilharesDeChavesOcupamCadaPosicaoUmaVezEAsDemaisNaoAcham) {
  std::vector<std::string> chaves{"/index.html", "/brand/icone.png", ""};
  for (int i = 0; i < 5000; ++i) chaves.push_back("/assets/chunk-" + std::to_string(i * 7919) + ".js");
  TabelaDeTeste tabela(chaves);

  // Sorted slots must read 0, 1, 2 and so on up to the last. Two keys sharing a slot would give
  // something like 0, 0, 2, which also leaves a slot empty.
  std::vector<std::size_t> posicoes = tabela.hash.posicoes;
  std::sort(posicoes.begin(), posicoes.end());
  std::vector<std::size_t> todas(chaves.size());
  std::iota(todas.begin(), todas.end(), 0);
  EXPECT_EQ(posicoes, todas);

  for (const auto& chave : chaves) {
    const EntradaDoPacote* achada = tabela.pacote.procurar(chave);
    ASSERT_NE(achada, nullptr) << chave;
    EXPECT_EQ(achada->chave, chave);
  }
  // A hash leads absent names to some slot too, so procurar has to compare the key found there.
  // The explicit length 12 keeps the trailing NUL as part of the last name, and chunk-1 is absent
  // because the numbers used are multiples of 7919.
  for (const std::string& ausente : std::vector<std::string>{"/", "/index.htm", "/index.html/", "/assets/chunk-1.js",
                                                             std::string("/index.html\0", 12)})
    EXPECT_EQ(tabela.pacote.procurar(ausente), nullptr) << ausente;
}

TEST(HashPerfeito, ChavesRepetidasNaoFormamTabelaETabelaVaziaNaoAcha) {
  // No seed can separate two equal strings, so the builder has to report failure instead of
  // searching for one.
  const std::vector<std::string> repetidas{"/a.js", "/b.js", "/a.js"};
  EXPECT_FALSE(construir_hash_perfeito(repetidas).has_value());
  TabelaDeTeste vazia({});
  EXPECT_EQ(vazia.pacote.procurar("/index.html"), nullptr);
  TabelaDeTeste uma({"/index.html"});
  EXPECT_NE(uma.pacote.procurar("/index.html"), nullptr);
  EXPECT_EQ(uma.pacote.procurar("/outra"), nullptr);
}

}  // namespace
}  // namespace vorlane
