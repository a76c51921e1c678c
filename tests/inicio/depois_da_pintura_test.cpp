/*
 * Checks the queue that holds work back until the first paint, alone and through the adapters that
 * wrap the vault, the notifications and HTTPS. Work goes in by agendar, directly or from an
 * adapter, and liberar runs it in order of arrival; after that, it runs at once. HTTPS is the
 * different one, as its caller waits for a result, so a worker thread blocks while the main thread
 * releases. The last tests cover the deadline for a page that never paints.
 */
#include "inicio/depois_da_pintura.hpp"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apoio/laco_em_fila.hpp"
#include "fakes/cofre_falso.hpp"
#include "fakes/portas_gerais_falsas.hpp"
#include "inicio/portas_adiadas.hpp"

namespace vorlane {
namespace {

using teste::LacoEmFila;

// Succeeds without delivering a piece, which is why the tests can pass an empty callback.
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
  // A second release must not run anything again: the four earlier entries plus "depois" make the
  // five expected below.
  espera.liberar();
  espera.agendar([&] { r.push_back("depois"); });
  EXPECT_EQ(r.size(), 5u);
  EXPECT_EQ(r.back(), "depois");
}

TEST(DepoisDaPrimeiraPintura, CofreENotificacoesPedidosAntesSaoAtendidosNaLiberacaoNuncaRecusados) {
  DepoisDaPrimeiraPintura espera;
  teste::CofreFalso cofre;
  teste::NotificacoesFalsas notificacoes;
  // Both adapters share one queue, so the order is kept across ports and not just within each.
  CofreAdiado cofre_adiado(cofre, espera);
  NotificacoesAdiadas notificacoes_adiadas(notificacoes, espera);
  std::vector<std::string> r;
  cofre_adiado.gravar("sessão", [&](bool ok) { r.push_back(ok ? "gravou" : "recusou"); });
  // Reading "sessão" back proves that the write requested earlier had reached the vault before
  // this read ran.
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
  // The worker is still blocked in obter here; get below waits for it to wake and would hang if
  // the release did not reach it.
  espera.liberar();
  EXPECT_TRUE(obtido.get());
}

TEST(DepoisDaPrimeiraPintura, NaThreadPrincipalOHttpsLiberaEmVezDeTravar) {
  DepoisDaPrimeiraPintura espera;
  HttpsQueResponde https;
  HttpsAdiado adiado(https, espera);
  bool bandeja = false;
  espera.agendar([&] { bandeja = true; });
  // The release would have to come from this very thread, so waiting would never end. obter
  // releases the queue itself, which is why bandeja becomes true with no call to liberar in the
  // test.
  EXPECT_TRUE(adiado.obter("https://atualizacoes.exemplo/latest.json", "application/json", {}));
  EXPECT_TRUE(espera.liberada());
  EXPECT_TRUE(bandeja);
}

TEST(DepoisDaPrimeiraPintura, UmaPaginaQueNaoPintaLiberaPeloLacoQuandoOPrazoVence) {
  LacoEmFila laco;
  DepoisDaPrimeiraPintura espera;
  std::optional<std::thread::id> quem;
  espera.agendar([&] { quem = std::this_thread::get_id(); });
  espera.liberar_apos(laco, std::chrono::milliseconds(1));
  // The deadline only posts to laco; the queued work runs when this thread turns the loop, and the
  // recorded thread id confirms it.
  ASSERT_TRUE(laco.girar_ate([&] { return espera.liberada(); }));
  EXPECT_EQ(quem, std::this_thread::get_id());  // only the loop runs it
}

TEST(DepoisDaPrimeiraPintura, UmaPaginaQuePintouAntesDoPrazoNaoRecebeOutraLiberacao) {
  LacoEmFila laco;
  {
    // The inner scope makes espera go away before the check, so the timer cannot post to laco
    // after the queue was found empty.
    DepoisDaPrimeiraPintura espera;
    espera.liberar();
    espera.liberar_apos(laco, std::chrono::milliseconds(1));
  }  // the timer thread has ended here
  EXPECT_TRUE(laco.fila.empty());
}

}  // namespace
}  // namespace vorlane
