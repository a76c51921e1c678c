#include <gtest/gtest.h>

#include "cofre/comandos.hpp"
#include "cofre/guardado.hpp"
#include "fakes/cofre_falso.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"

namespace vorlane {
namespace {

using teste::Respostas;

struct Cofre : ::testing::Test {
  teste::CofreFalso cofre;
  teste::RelogioAjustavel relogio;

  std::string set(std::string valor) {
    Respostas r;
    secure_session_set(Args({{"valor", std::move(valor)}}), cofre, relogio, r.responder());
    return r.texto();
  }
  std::string get() {
    Respostas r;
    secure_session_get(cofre, relogio, r.responder());
    return r.texto();
  }
  std::string clear() {
    Respostas r;
    secure_session_clear(cofre, r.responder());
    return r.texto();
  }
  std::string available() {
    Respostas r;
    secure_session_available(cofre, r.responder());
    return r.texto();
  }
  // Moves the system start as a reboot would, by distancia ms (the wall clock goes on, the ticks do not).
  void mover_boot(std::int64_t distancia) { relogio.agora += distancia; }
};

TEST(ValorDeSessao, RegraDeEntrada) {
  struct Caso {
    std::string valor;
    bool valido;
  };
  const Caso casos[] = {
      {"", false},
      {std::string(2048, 'a'), true},
      {std::string(2049, 'a'), false},
      {std::string(2044, 'a') + "çç", true},   // 2048 bytes
      {std::string(2046, 'a') + "çç", false},  // 2048 characters but 2050 bytes
      {"linha\nquebrada", false},
      {"com\ttab", false},
      {"del\x7F", false},
      {"c1\xC2\x85", false},
      {std::string("nul\0", 4), false},
      {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.c2ln", true},
      {"ç ã é com espaços", true},
  };
  for (const auto& c : casos) EXPECT_EQ(valor_de_sessao_valido(c.valor), c.valido) << c.valor;
}

TEST_F(Cofre, SetGuardaOGuardadoEGetDevolveOValor) {
  EXPECT_EQ(set("token-1"), "true");
  EXPECT_EQ(cofre.entrada, R"({"boot":)" + std::to_string(relogio.agora - relogio.ticks) + R"(,"valor":"token-1"})");
  relogio.passar(3 * 86'400'000);  // days later, same system start
  EXPECT_EQ(get(), R"("token-1")");
  EXPECT_EQ(get(), R"("token-1")");
  EXPECT_EQ(cofre.gravacoes, 1);  // reading never rewrites the entry
  EXPECT_EQ(set("token-2"), "true");
  EXPECT_EQ(get(), R"("token-2")");
}

TEST_F(Cofre, EntradaRuimRecusadaSemTocarNoCofre) {
  cofre.entrada = "anterior";
  for (std::string valor : {std::string(), std::string(2049, 'a'), std::string("a\nb"), std::string("a\tb")})
    EXPECT_EQ(set(valor), "recusa: valor de sessão inválido");
  EXPECT_EQ(set(std::string(2048, 'a')), "true");
  EXPECT_EQ(cofre.gravacoes, 1);
}

TEST_F(Cofre, TextoQueNaoSeSerializaERecusado) {
  EXPECT_EQ(set("não é UTF-8 \xFF"), "recusa: falha ao serializar");
  EXPECT_EQ(cofre.gravacoes, 0);
}

TEST_F(Cofre, FalhasDoCofreViramFalseOuNull) {
  cofre.aceita_gravar = false;
  EXPECT_EQ(set("token"), "false");
  cofre.alcancavel = false;
  EXPECT_EQ(available(), "false");
  EXPECT_EQ(set("token"), "false");
  EXPECT_EQ(get(), "null");
  EXPECT_EQ(clear(), "null");
  cofre.alcancavel = true;
  EXPECT_EQ(available(), "true");
}

TEST_F(Cofre, ToleranciaDoBoot) {
  struct Caso {
    std::int64_t distancia;
    bool vale;
  };
  const Caso casos[] = {{119'999, true},  {-119'999, true}, {120'000, true},
                        {-120'000, true}, {120'001, false}, {-120'001, false}};
  for (const auto& c : casos) {
    relogio = {};
    cofre = {};
    ASSERT_EQ(set("token"), "true");
    mover_boot(c.distancia);
    EXPECT_EQ(get(), c.vale ? R"("token")" : "null") << c.distancia;
    EXPECT_EQ(cofre.entrada.has_value(), c.vale) << c.distancia;
    EXPECT_EQ(get(), c.vale ? R"("token")" : "null") << c.distancia;
  }
}

TEST_F(Cofre, TextoIlegivelEApagadoNoPrimeiroGet) {
  for (const char* estranho : {"token-cru", R"({"boot":"1","valor":"x"})", R"([1])"}) {
    cofre.entrada = estranho;
    cofre.apagamentos = 0;
    EXPECT_EQ(get(), "null") << estranho;
    EXPECT_FALSE(cofre.entrada.has_value()) << estranho;
    EXPECT_EQ(cofre.apagamentos, 1) << estranho;
  }
}

TEST_F(Cofre, LeituraTolerante) {
  auto boot = std::to_string(relogio.agora - relogio.ticks);
  for (std::string texto : {R"({"valor":"v","boot":)" + boot + "}", R"({"boot":)" + boot + R"(,"valor":"v","novo":1})",
                            "[" + boot + R"(,"v"])"}) {
    cofre.entrada = texto;
    EXPECT_EQ(get(), R"("v")") << texto;
    EXPECT_EQ(cofre.entrada, texto);
  }
}

TEST_F(Cofre, ClearSemEntradaNaoFalha) {
  EXPECT_EQ(clear(), "null");
  ASSERT_EQ(set("token"), "true");
  EXPECT_EQ(clear(), "null");
  EXPECT_FALSE(cofre.entrada.has_value());
  EXPECT_EQ(get(), "null");
}

TEST_F(Cofre, RelogioAntesDe1970GuardaBootNegativoQueContinuaValendo) {
  relogio.agora = -50'000'000;
  relogio.ticks = 5'000;
  ASSERT_EQ(set("token"), "true");
  EXPECT_TRUE(cofre.entrada->starts_with(R"({"boot":-50005000,)")) << *cofre.entrada;
  relogio.passar(10 * 60'000);  // ten minutes later, same system start
  EXPECT_EQ(get(), R"("token")");
}

TEST(RegistroDoCofre, OsQuatroNomesComSeusArgumentos) {
  teste::CofreFalso cofre;
  teste::RelogioAjustavel relogio;
  Ponte ponte;
  registrar_cofre(ponte, cofre, relogio);
  struct Caso {
    const char* nome;
    Json args;
    std::string esperado;
  };
  const Caso casos[] = {
      {"secure_session_available", Json::object(), "true"},
      {"secure_session_get", Json::object(), "null"},
      {"secure_session_set", {{"valor", "abc"}}, "true"},
      {"secure_session_set", Json::object(), "recusa: argumentos inválidos"},
      {"secure_session_get", Json::object(), R"("abc")"},
      {"secure_session_clear", Json::object(), "null"},
      {"secure_session_get", Json::object(), "null"},
  };
  for (const auto& c : casos) {
    Respostas r;
    ponte.despachar(c.nome, c.args, r.responder());
    EXPECT_EQ(r.texto(), c.esperado) << c.nome;
  }
}

}  // namespace
}  // namespace vorlane
