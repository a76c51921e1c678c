/*
 * Pins the exact JSON text of each update status, including member order and explicit nulls.
 */
#include "atualizacao/status.hpp"

#include <gtest/gtest.h>

namespace vorlane {
namespace {

// Members without a value are written as null and not left out. Progress distinguishes null, when
// nothing is being downloaded, from 0, a download that has just begun, and a finished download
// reports 100. The available version may still be unknown while downloading.
TEST(StatusDeAtualizacao, EveryRowCarriesTheSixMembersInOrder) {
  using S = StatusDeAtualizacao;
  struct Caso {
    S status;
    std::string texto;
  } casos[] = {
      {S::verificando("0.1.1639"),
       R"({"status":"checking","versao_atual":"0.1.1639","versao_disponivel":null,"progresso":null,"erro":null,"etapa":null})"},
      {S::disponivel("0.1.1639", "0.1.1640"),
       R"({"status":"available","versao_atual":"0.1.1639","versao_disponivel":"0.1.1640","progresso":null,"erro":null,"etapa":null})"},
      {S::ocioso("0.1.1639"),
       R"({"status":"idle","versao_atual":"0.1.1639","versao_disponivel":null,"progresso":null,"erro":null,"etapa":null})"},
      {S::falha("0.1.1639", kFraseVerificacao, "check"),
       R"({"status":"error","versao_atual":"0.1.1639","versao_disponivel":null,"progresso":null,"erro":"não foi possível verificar se há atualização","etapa":"check"})"},
      {S::baixando("0.1.1639", std::nullopt, 0),
       R"({"status":"downloading","versao_atual":"0.1.1639","versao_disponivel":null,"progresso":0,"erro":null,"etapa":null})"},
      {S::baixando("0.1.1639", "0.1.1640", 30),
       R"({"status":"downloading","versao_atual":"0.1.1639","versao_disponivel":"0.1.1640","progresso":30,"erro":null,"etapa":null})"},
      {S::baixado("0.1.1639", "0.1.1640"),
       R"({"status":"downloaded","versao_atual":"0.1.1639","versao_disponivel":"0.1.1640","progresso":100,"erro":null,"etapa":null})"},
  };
  for (const auto& c : casos) {
    // The text comparison fixes order and spelling; the next one checks that json() holds the same
    // values as that text.
    EXPECT_EQ(c.status.texto(), c.texto);
    EXPECT_EQ(c.status.json(), Json::parse(c.texto));
  }
}

}  // namespace
}  // namespace vorlane
