#include "inicio/depois_da_pintura.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "fakes/cofre_falso.hpp"
#include "fakes/portas_gerais_falsas.hpp"
#include "inicio/portas_adiadas.hpp"

namespace vorlane {
namespace {

// The loop of another thread's timer: tasks wait here until the test runs them.
struct LacoDeOutraThread final : Laco {
  std::mutex trava;
  std::vector<std::function<void()>> tarefas;
  std::promise<void> recebeu;
  int rodar() override { return 0; }
  bool pedir_saida(int) override { return true; }
  void no_laco(std::function<void()> t) override {
    std::lock_guard g(trava);
    tarefas.push_back(std::move(t));
    recebeu.set_value();
  }
};

struct HttpsQueResponde final : Https {
  Status obter(const std::string&, std::string_view, const AoPedaco&) override { return Ok{}; }
};

TEST(DepoisDaPrimeiraPintura, OQueChegaAntesEsperaERodaNaOrdemAoLiberarDepoisRodaNaHora) {
  DepoisDaPrimeiraPintura espera;
  std::vector<std::string> r;
  espera.agendar([&] { r.push_back("bandeja"); });
  espera.agendar([&] {
    r.push_back("cofre");
    // Queued while the queue runs: after those already waiting.
    espera.agendar([&] { r.push_back("pedido do cofre"); });
  });
  espera.agendar([&] { r.push_back("pacotes"); });
  EXPECT_TRUE(r.empty());
  EXPECT_FALSE(espera.liberada());

  espera.liberar();
  EXPECT_EQ(r, (std::vector<std::string>{"bandeja", "cofre", "pacotes", "pedido do cofre"}));
  espera.liberar();
  espera.agendar([&] { r.push_back("depois"); });
  EXPECT_EQ(r.size(), 5u);
  EXPECT_EQ(r.back(), "depois");
}

TEST(DepoisDaPrimeiraPintura, CofreENotificacoesPedidosAntesSaoAtendidosNaLiberacaoNuncaRecusados) {
  DepoisDaPrimeiraPintura espera;
  teste::CofreFalso cofre;
  teste::NotificacoesFalsas notificacoes;
  CofreAdiado cofre_adiado(cofre, espera);
  NotificacoesAdiadas notificacoes_adiadas(notificacoes, espera);
  std::vector<std::string> r;
  cofre_adiado.gravar("sessão", [&](bool ok) { r.push_back(ok ? "gravou" : "recusou"); });
  cofre_adiado.ler([&](std::optional<std::string> v) { r.push_back("leu " + v.value_or("nada")); });
  notificacoes_adiadas.mostrar("Nova mensagem", "Oi", [&](bool ok) { r.push_back(ok ? "mostrou" : "recusou"); });
  cofre_adiado.apagar([&] { r.push_back("apagou"); });
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(cofre.gravacoes, 0);
  EXPECT_TRUE(notificacoes.mostradas.empty());

  espera.liberar();
  EXPECT_EQ(r, (std::vector<std::string>{"gravou", "leu sessão", "mostrou", "apagou"}));
  cofre_adiado.disponivel([&](bool ok) { r.push_back(ok ? "disponível" : "indisponível"); });
  EXPECT_EQ(r.back(), "disponível");
}

TEST(DepoisDaPrimeiraPintura, OHttpsDeUmaThreadDeAtualizacaoEsperaALiberacao) {
  DepoisDaPrimeiraPintura espera;
  HttpsQueResponde https;
  HttpsAdiado adiado(https, espera);
  auto obtido = std::async(std::launch::async, [&] {
    return bool(adiado.obter("https://atualizacoes.exemplo/latest.json", "application/json", {}));
  });
  // Without the release the worker would answer at once.
  EXPECT_EQ(obtido.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  espera.liberar();
  EXPECT_TRUE(obtido.get());
}

TEST(DepoisDaPrimeiraPintura, NaThreadPrincipalOHttpsLiberaEmVezDeTravar) {
  DepoisDaPrimeiraPintura espera;
  HttpsQueResponde https;
  HttpsAdiado adiado(https, espera);
  bool bandeja = false;
  espera.agendar([&] { bandeja = true; });
  EXPECT_TRUE(adiado.obter("https://atualizacoes.exemplo/latest.json", "application/json", {}));
  EXPECT_TRUE(espera.liberada());
  EXPECT_TRUE(bandeja);
}

TEST(DepoisDaPrimeiraPintura, UmaPaginaQueNaoPintaLiberaPeloLacoQuandoOPrazoVence) {
  LacoDeOutraThread laco;
  auto recebeu = laco.recebeu.get_future();
  DepoisDaPrimeiraPintura espera;
  bool bandeja = false;
  espera.agendar([&] { bandeja = true; });
  espera.liberar_apos(laco, std::chrono::milliseconds(1));
  recebeu.wait();
  EXPECT_FALSE(bandeja);  // only the loop runs it
  laco.tarefas.front()();
  EXPECT_TRUE(bandeja);
  EXPECT_TRUE(espera.liberada());
}

TEST(DepoisDaPrimeiraPintura, UmaPaginaQuePintouAntesDoPrazoNaoRecebeOutraLiberacao) {
  LacoDeOutraThread laco;
  {
    DepoisDaPrimeiraPintura espera;
    espera.liberar();
    espera.liberar_apos(laco, std::chrono::milliseconds(1));
  }  // the timer thread has ended here
  EXPECT_TRUE(laco.tarefas.empty());
}

}  // namespace
}  // namespace vorlane
