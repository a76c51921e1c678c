#include "cofre/guardado.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "fakes/relogio_ajustavel.hpp"

namespace vorlane {
namespace {

TEST(Guardado, EscreveJsonCompactoComBootAntesDeValor) {
  EXPECT_EQ(escrever_guardado({1760000000000, "abc"}), R"({"boot":1760000000000,"valor":"abc"})");
  EXPECT_EQ(escrever_guardado({-42, "aspas \" e barra \\ e ç"}), R"({"boot":-42,"valor":"aspas \" e barra \\ e ç"})");
  EXPECT_EQ(escrever_guardado({0, "inválido \xFF"}), std::nullopt);
}

TEST(Guardado, LeituraAceitaOQueUmLeitorDeJsonAceitaria) {
  struct Caso {
    const char* texto;
    std::int64_t boot;
    const char* valor;
  };
  const Caso casos[] = {
      {R"({"boot":1,"valor":"x"})", 1, "x"},
      {R"({"valor":"x","boot":1})", 1, "x"},
      {R"({"boot":1,"extra":[1,{"a":null,"b":[[]]}],"valor":"x","outro":true})", 1, "x"},
      {R"({"boot":1,"valor":"x","extra":1,"extra":2})", 1, "x"},
      {R"([1,"x"])", 1, "x"},
      {" \n{ \"boot\" : -5 ,\t\"valor\" : \"\" } \n", -5, ""},
      {R"({"boot":9223372036854775807,"valor":"\u00e7\n"})", std::numeric_limits<std::int64_t>::max(), "ç\n"},
      {R"({"boot":-9223372036854775808,"valor":"x"})", std::numeric_limits<std::int64_t>::min(), "x"},
  };
  for (const auto& c : casos) {
    auto lido = ler_guardado(c.texto);
    ASSERT_TRUE(lido.has_value()) << c.texto;
    EXPECT_EQ(lido->boot, c.boot) << c.texto;
    EXPECT_EQ(lido->valor, c.valor) << c.texto;
  }
}

TEST(Guardado, LeituraRecusaOQueNaoEOGuardado) {
  const char* casos[] = {
      "token-cru-de-outro-programa",
      "",
      "{}",
      R"({"boot":1})",
      R"({"valor":"x"})",
      R"({"boot":1,"boot":2,"valor":"x"})",
      R"({"boot":1,"valor":"x","valor":"y"})",
      R"({"boot":"1","valor":"x"})",
      R"({"boot":1.0,"valor":"x"})",
      R"({"boot":1e3,"valor":"x"})",
      R"({"boot":9223372036854775808,"valor":"x"})",
      R"({"boot":null,"valor":"x"})",
      R"({"boot":1,"valor":2})",
      R"({"boot":1,"valor":null})",
      R"({"boot":1,"valor":["x"]})",
      R"({"boot":{},"valor":"x"})",
      R"({"Boot":1,"valor":"x"})",
      R"([1])",
      R"([1,"x",2])",
      R"(["x",1])",
      R"([[1],"x"])",
      R"({"boot":1,"valor":"x"} x)",
      R"({"boot":1,"valor":"x"}{})",
      R"({"boot":1,"valor":"x",})",
      R"({"boot":1,"valor":"\ud800"})",
      "{\"boot\":1,\"valor\":\"\xFF\"}",
      "1",
      R"("texto")",
      "null",
  };
  for (const char* texto : casos) EXPECT_EQ(ler_guardado(texto), std::nullopt) << texto;
}

TEST(Guardado, EscritoELidoDeVolta) {
  for (const Guardado& g :
       {Guardado{0, "a"}, Guardado{-1, "b"}, Guardado{std::numeric_limits<std::int64_t>::min(), "ç"},
        Guardado{std::numeric_limits<std::int64_t>::max(), std::string(2048, 'z')}}) {
    auto lido = ler_guardado(*escrever_guardado(g));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->boot, g.boot);
    EXPECT_EQ(lido->valor, g.valor);
  }
}

TEST(InstanteDoBoot, RelogioMenosTicks) {
  teste::RelogioAjustavel relogio;
  relogio.agora = 1'760'000'000'000;
  relogio.ticks = 3'600'000;
  EXPECT_EQ(instante_do_boot(relogio), 1'759'996'400'000);
  relogio.passar(86'400'000);
  EXPECT_EQ(instante_do_boot(relogio), 1'759'996'400'000);
  // A clock before 1970 still gives one fixed instant per system start.
  relogio.agora = -10'000'000;
  EXPECT_EQ(instante_do_boot(relogio), -10'000'000 - relogio.ticks);
}

TEST(MesmoBoot, ToleranciaDeDoisMinutosNosDoisSentidos) {
  struct Caso {
    std::int64_t guardado;
    std::int64_t atual;
    bool mesmo;
  };
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const Caso casos[] = {
      {1000, 1000, true},  {0, 119'999, true},  {0, 120'000, true},           {0, 120'001, false},
      {119'999, 0, true},  {120'001, 0, false}, {-60'000, 60'000, true},      {-60'000, 60'001, false},
      {kMin, kMax, false}, {kMax, kMin, false}, {kMax, kMax - 120'000, true},
  };
  for (const auto& c : casos) EXPECT_EQ(mesmo_boot(c.guardado, c.atual), c.mesmo) << c.guardado << " " << c.atual;
}

}  // namespace
}  // namespace vorlane
