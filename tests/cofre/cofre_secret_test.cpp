// Against a real Secret Service on the session bus (gnome-keyring in the test environment).
#include "plataforma/linux/cofre_secret.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "cofre/comandos.hpp"
#include "configuracao.hpp"
#include "fakes/laco_de_teste.hpp"
#include "fakes/respostas.hpp"
#include "plataforma/linux/relogio_linux.hpp"

namespace vorlane::linux {
namespace {

using teste::esperar;
using Lido = std::optional<std::string>;

struct CofreSecretReal : ::testing::Test {
  // A service of its own, so a developer's real session is never touched.
  CofreSecret cofre{std::string(config::kIdentificador) + ".teste", "sessao"};

  void SetUp() override {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "sem barramento de sessão";
    auto disponivel = esperar<bool>([&](auto r) { cofre.disponivel(r); });
    if (disponivel != true) GTEST_SKIP() << "Secret Service fora do ar";
    apagar();
  }
  void TearDown() override {
    if (!IsSkipped()) apagar();
  }
  void apagar() {
    ASSERT_TRUE(esperar<bool>([&](auto r) { cofre.apagar([r] { r(true); }); }));
  }
  Lido ler() {
    return esperar<Lido>([&](auto r) { cofre.ler(r); }).value_or("<sem resposta>");
  }
  std::optional<bool> gravar(std::string texto) {
    return esperar<bool>([&](auto r) { cofre.gravar(texto, r); });
  }
  std::string chamar(std::function<void(Responder)> comando) {
    auto r = esperar<Resposta>([&](auto responder) { comando(responder); });
    return r ? teste::texto(*r) : "<sem resposta>";
  }
};

TEST_F(CofreSecretReal, GravaSubstituiLeEApaga) {
  EXPECT_EQ(ler(), std::nullopt);
  EXPECT_EQ(gravar("primeiro"), true);
  EXPECT_EQ(ler(), "primeiro");
  EXPECT_EQ(gravar(R"({"boot":1,"valor":"ç"})"), true);
  EXPECT_EQ(ler(), R"({"boot":1,"valor":"ç"})");
  apagar();
  EXPECT_EQ(ler(), std::nullopt);
}

TEST_F(CofreSecretReal, ComandosDoCofreDePontaAPonta) {
  RelogioLinux relogio;
  EXPECT_EQ(chamar([&](Responder r) { secure_session_available(cofre, r); }), "true");
  EXPECT_EQ(chamar([&](Responder r) {
              secure_session_set(Args(std::map<std::string, std::string, std::less<>>{{"valor", "token-real"}}), cofre,
                                 relogio, r);
            }),
            "true");
  EXPECT_EQ(chamar([&](Responder r) { secure_session_get(cofre, relogio, r); }), R"("token-real")");

  // A bare token left under the same service and account by another program is dropped on read.
  ASSERT_EQ(gravar("token-cru"), true);
  EXPECT_EQ(chamar([&](Responder r) { secure_session_get(cofre, relogio, r); }), "null");
  EXPECT_EQ(ler(), std::nullopt);

  EXPECT_EQ(chamar([&](Responder r) { secure_session_clear(cofre, r); }), "null");
}

}  // namespace
}  // namespace vorlane::linux
