/*
 * Pins down how saved window states are written to and read back from JSON text, and how a saved
 * state becomes a restore plan or a centred rectangle. The first tests send a map of states
 * through escrever_estados and ler_estados, then feed the reader damaged text. The next ones skip
 * the text and hand such a map to plano_de_restauro with one 1920 × 1080 monitor, and the last
 * drives centrada_na_area alone. The monitor list is constant, so the tests can run in any order.
 */
#include "janela/estado_da_janela.hpp"

#include <gtest/gtest.h>

#include <array>

namespace vorlane {
namespace {

const std::vector<Retangulo> kUmMonitor = {{0, 0, 1920, 1080}};

TEST(EstadoDaJanela, EscreveOsDezCamposNaOrdemEVoltaIgual) {
  EstadosDasJanelas estados;
  // The values are positional: width, height, x, y, prev_x, prev_y, then maximized, visible,
  // decorated and fullscreen. The six numbers all differ, so two swapped fields would show up in
  // the text.
  estados["main"] = {1300, 820, 100, -20, 40, 50, true, false, false, false};
  auto texto = escrever_estados(estados);
  EXPECT_EQ(texto, R"({"main":{"width":1300,"height":820,"x":100,"y":-20,"prev_x":40,"prev_y":50,"maximized":true,)"
                   R"("visible":false,"decorated":false,"fullscreen":false}})");
  auto lidos = ler_estados(texto);
  ASSERT_TRUE(lidos.contains("main"));
  // Writing the states again compares all ten fields at once, with no need for an equality
  // operator on the record.
  EXPECT_EQ(escrever_estados(lidos), texto);
}

TEST(EstadoDaJanela, ArquivosQuebradosOuRegistrosInvalidosNaoDevolvemNada) {
  struct Caso {
    const char* nome;
    const char* texto;
  };
  // Each JSON record below breaks a single field. 4294967296 is 2^32, which would turn into a
  // plausible 0 if the reader cut it to 32 bits instead of refusing it.
  const Caso casos[] = {
      {"vazio", ""},
      {"não é JSON", "{main: 1"},
      {"raiz que não é objeto", "[1,2]"},
      {"campo faltando",
       R"({"main":{"width":1,"height":1,"x":0,"y":0,"prev_x":0,"prev_y":0,"maximized":false,"visible":true,"decorated":false}})"},
      {"largura negativa",
       R"({"main":{"width":-1,"height":1,"x":0,"y":0,"prev_x":0,"prev_y":0,"maximized":false,"visible":true,"decorated":false,"fullscreen":false}})"},
      {"x fora de 32 bits",
       R"({"main":{"width":1,"height":1,"x":4294967296,"y":0,"prev_x":0,"prev_y":0,"maximized":false,"visible":true,"decorated":false,"fullscreen":false}})"},
      {"booleano como número",
       R"({"main":{"width":1,"height":1,"x":0,"y":0,"prev_x":0,"prev_y":0,"maximized":0,"visible":true,"decorated":false,"fullscreen":false}})"},
  };
  for (const auto& caso : casos) EXPECT_FALSE(ler_estados(caso.texto).contains("main")) << caso.nome;
}

TEST(EstadoDaJanela, UmRegistroRuimNaoDerrubaOsOutros) {
  auto lidos = ler_estados(
      R"({"conexao-whatsapp":{"width":"x"},"main":{"width":1280,"height":800,"x":5,"y":6,"prev_x":0,"prev_y":0,"maximized":false,"visible":true,"decorated":false,"fullscreen":false}})");
  EXPECT_FALSE(lidos.contains("conexao-whatsapp"));
  EXPECT_EQ(lidos.at("main").x, 5);
}

TEST(PlanoDeRestauro, RegistroAusenteOuTodoZeroMantemOPadrao) {
  EstadosDasJanelas estados;
  EXPECT_FALSE(plano_de_restauro(estados, "main", kUmMonitor));
  // A record that exists but holds only empty values must count as no record, or the window would
  // be restored with size 0 × 0.
  estados["main"] = {};
  EXPECT_FALSE(plano_de_restauro(estados, "main", kUmMonitor));
}

TEST(PlanoDeRestauro, APosicaoSoValeSobreUmMonitorConectado) {
  struct Caso {
    const char* nome;
    std::int32_t x, y;
    bool posiciona;
  };
  // The window is 800 × 600. At x = -500 it spans -500 to 300, so 300 columns still show; at x =
  // 1920 it starts exactly where the monitor ends and overlaps nothing; at y = -900 it ends at
  // -300.
  const Caso casos[] = {
      {"dentro", 100, 100, true},
      {"metade fora à esquerda", -500, 100, true},
      {"em um monitor desligado à direita", 2500, 100, false},
      {"encostada na borda, sem sobrepor", 1920, 0, false},
      {"acima da tela", 0, -900, false},
  };
  for (const auto& caso : casos) {
    EstadosDasJanelas estados;
    estados["main"] = {800, 600, caso.x, caso.y, 0, 0, false, true, false, false};
    auto plano = plano_de_restauro(estados, "main", kUmMonitor);
    // A position off the monitors drops only the position: the plan still exists and keeps the
    // saved size.
    ASSERT_TRUE(plano) << caso.nome;
    EXPECT_EQ(plano->posicao.has_value(), caso.posiciona) << caso.nome;
    EXPECT_EQ(plano->tamanho, std::make_pair(800u, 600u)) << caso.nome;
  }
}

TEST(PlanoDeRestauro, LevaMaximizadaETelaCheiaMasNuncaVisivel) {
  EstadosDasJanelas estados;
  // Here maximized and fullscreen are true while visible and decorated are false. A window saved
  // while hidden still gets a plan.
  estados["main"] = {1280, 800, 10, 10, 0, 0, true, false, false, true};
  auto plano = plano_de_restauro(estados, "main", kUmMonitor);
  ASSERT_TRUE(plano);
  EXPECT_TRUE(plano->maximizada);
  EXPECT_TRUE(plano->tela_cheia);
  EXPECT_FALSE(plano->decorada);
}

// The workspace asks for 1560 × 1000; a 1366 × 768 screen must still show the whole window.
TEST(CentradaNaArea, OTamanhoCabeNaAreaDeTrabalhoEOCentroEDessaArea) {
  struct Caso {
    std::int64_t largura, altura;
    Retangulo area;
    Retangulo esperado;
  };
  // The size is first cut to the area, then centred: 1280 × 800 in the second monitor becomes 1280
  // × 768 at x = 1920 + (1366 - 1280) / 2 = 1963. A zero size is raised to 1 × 1, giving (1920 -
  // 1) / 2 = 959.
  const Caso casos[] = {
      {1560, 1000, {0, 0, 1920, 1080}, {180, 40, 1560, 1000}},      {1560, 1000, {0, 0, 1366, 768}, {0, 0, 1366, 768}},
      {1560, 1000, {0, 27, 1366, 741}, {0, 27, 1366, 741}},     // a panel at the top
      {1280, 800, {1920, 0, 1366, 768}, {1963, 0, 1280, 768}},  // a second monitor to the right
      {800, 600, {-1280, 100, 1280, 1024}, {-1040, 312, 800, 600}}, {0, 0, {0, 0, 1920, 1080}, {959, 539, 1, 1}},
  };
  for (const auto& c : casos) {
    auto r = centrada_na_area(c.largura, c.altura, c.area);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{r.x, r.y, r.largura, r.altura}),
              (std::array{c.esperado.x, c.esperado.y, c.esperado.largura, c.esperado.altura}))
        << c.largura << "x" << c.altura << " em " << c.area.largura << "x" << c.area.altura;
  }
}

}  // namespace
}  // namespace vorlane
