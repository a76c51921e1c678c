#include "inicio/linha_do_tempo.hpp"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

using Lista = std::vector<std::pair<std::string, double>>;

Lista lidas(const char* carga) {
  Lista lista;
  for (auto& e : etapas_da_pagina(Json::parse(carga), 1000.0)) lista.emplace_back(e.nome, e.instante_ms);
  return lista;
}

TEST(LinhaDoTempo, OsMomentosDaPaginaVaoParaORelogioDoShell) {
  // Sent at page time 300 and received at shell time 1000: the page's zero is the shell's 700.
  EXPECT_EQ(lidas(R"({"agora":300,"marcas":{"modulo avaliado":120.5,"primeiro commit":200,"primeira pintura":300}})"),
            (Lista{{"modulo avaliado", 820.5}, {"primeiro commit", 900}, {"primeira pintura", 1000}}));
}

TEST(LinhaDoTempo, OQueAPaginaNaoPodeTerMedidoNaoConta) {
  struct Caso {
    const char* carga;
    Lista esperada;
  };
  const Caso casos[] = {
      {R"({"agora":300,"marcas":{"primeira pintura":301}})", {}},    // after the sending moment
      {R"({"agora":300,"marcas":{"primeira pintura":-1}})", {}},     // before the page began
      {R"({"agora":300,"marcas":{"primeira pintura":"200"}})", {}},  // not a number
      {R"({"agora":300,"marcas":{"outra coisa":200}})", {}},         // a step the shell does not know
      {R"({"agora":9e9,"marcas":{"primeira pintura":200}})", {}},    // a page running for days
      {R"({"marcas":{"primeira pintura":200}})", {}},                // no sending moment
      {R"({"agora":300,"marcas":[200]})", {}},                       // marks of the wrong shape
      {R"({})", {}},
      {R"([300])", {}},
      {R"({"agora":300,"marcas":{"primeiro commit":100,"primeira pintura":400}})", {{"primeiro commit", 800}}},
  };
  for (const auto& c : casos) EXPECT_EQ(lidas(c.carga), c.esperada) << c.carga;
}

}  // namespace
}  // namespace vorlane
