// The credential store's contract, run against each platform's real store: the port's own round trip
// and the vault's commands over it. Each platform instantiates it with a type P that gives
//   P::criar(), the store, on a service of the tests' own (never the user's),
//   P::Relogio, the platform's real clock,
//   P::indisponivel(), why this machine cannot run the store (nullopt: it can),
//   P::esperar<T>(iniciar), which runs the platform's loop until iniciar's callback answers.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cofre/comandos.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"

namespace vorlane::teste {

template <class P>
struct ContratoDoCofre : ::testing::Test {
  using Lido = std::optional<std::string>;
  std::unique_ptr<CofreDoSistema> cofre = P::criar();
  typename P::Relogio relogio;

  void SetUp() override {
    if (auto motivo = P::indisponivel()) GTEST_SKIP() << *motivo;
    apagar();
  }
  void TearDown() override {
    if (!this->IsSkipped()) apagar();
  }
  void apagar() {
    EXPECT_EQ(P::template esperar<bool>([&](auto r) { cofre->apagar([r] { r(true); }); }), true);
  }
  Lido ler() {
    return P::template esperar<Lido>([&](auto r) { cofre->ler(r); }).value_or("<sem resposta>");
  }
  std::optional<bool> gravar(std::string texto) {
    return P::template esperar<bool>([&](auto r) { cofre->gravar(texto, r); });
  }
  std::string chamar(std::function<void(Responder)> comando) {
    auto r = P::template esperar<Resposta>([&](auto responder) { comando(responder); });
    return r ? texto(*r) : "<sem resposta>";
  }
};

TYPED_TEST_SUITE_P(ContratoDoCofre);

TYPED_TEST_P(ContratoDoCofre, WritesReplacesReadsAndDeletesTheOneEntry) {
  EXPECT_EQ(TypeParam::template esperar<bool>([&](auto r) { this->cofre->disponivel(r); }), true);
  EXPECT_EQ(this->ler(), std::nullopt);
  EXPECT_EQ(this->gravar("primeiro"), true);
  EXPECT_EQ(this->ler(), "primeiro");
  const std::string longo = R"({"boot":1,"valor":"çã )" + std::string(2000, 'x') + "\"}";
  EXPECT_EQ(this->gravar(longo), true);
  EXPECT_EQ(this->ler(), longo);
  this->apagar();
  EXPECT_EQ(this->ler(), std::nullopt);
  this->apagar();  // nothing to delete still answers
}

TYPED_TEST_P(ContratoDoCofre, TheVaultCommandsKeepATokenWithinOneSystemStartOnly) {
  auto& relogio = this->relogio;
  auto& cofre = *this->cofre;
  EXPECT_EQ(this->chamar([&](Responder r) { secure_session_available(cofre, r); }), "true");
  EXPECT_EQ(this->chamar([&](Responder r) {
    secure_session_set(Args(std::map<std::string, std::string, std::less<>>{{"valor", "token-real"}}), cofre, relogio,
                       r);
  }),
            "true");
  EXPECT_EQ(this->chamar([&](Responder r) { secure_session_get(cofre, relogio, r); }), R"("token-real")");

  // After a reboot the token is dropped from the store, not only hidden.
  RelogioAjustavel depois_do_reboot;
  depois_do_reboot.agora = relogio.agora_ms() + 60'000;
  depois_do_reboot.ticks = 1'000;
  EXPECT_EQ(this->chamar([&](Responder r) { secure_session_get(cofre, depois_do_reboot, r); }), "null");
  EXPECT_EQ(this->ler(), std::nullopt);

  // A bare token left under the same service and account by another program is dropped on read.
  ASSERT_EQ(this->gravar("token-cru"), true);
  EXPECT_EQ(this->chamar([&](Responder r) { secure_session_get(cofre, relogio, r); }), "null");
  EXPECT_EQ(this->ler(), std::nullopt);

  EXPECT_EQ(this->chamar([&](Responder r) { secure_session_clear(cofre, r); }), "null");
}

REGISTER_TYPED_TEST_SUITE_P(ContratoDoCofre, WritesReplacesReadsAndDeletesTheOneEntry,
                            TheVaultCommandsKeepATokenWithinOneSystemStartOnly);

}  // namespace vorlane::teste
