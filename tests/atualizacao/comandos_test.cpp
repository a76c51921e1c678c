// The registered commands through the bridge, with their work on real worker threads.
#include <gtest/gtest.h>

#include <thread>

#include "apoio/laco_em_fila.hpp"
#include "atualizacao/comandos.hpp"
#include "base/base64.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"

namespace vorlane {
namespace {

using teste::LacoEmFila;

// Records which thread published.
struct PublicadorDeThread final : PublicadorDeStatus {
  std::vector<std::pair<std::thread::id, std::string>> publicados;
  // The view is copied into a string because the texts are parsed long after this call has ended.
  void publicar(std::string_view s) override { publicados.emplace_back(std::this_thread::get_id(), std::string(s)); }
};

// The test's own thread plays the main loop: the check works elsewhere, and its statuses and
// answer arrive here when the loop is turned.
TEST(ComandosDeAtualizacao, StatusesAndTheAnswerReachTheMainLoopInOrder) {
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  teste::HttpsFalso https;
  teste::ProcessoFalso processo;
  LacoEmFila laco;
  PublicadorDeThread publicador;
  int limpezas = 0;
  auto c = configuracao_embutida();
  c.chave_publica = base64_codificar(
      teste::ler_arquivo(std::filesystem::path(VORLANE_FONTE_DIR) / "tests/atualizacao/fixtures/chave.pub"));
  // 0.0.1 is older than the running version, so the check ends idle and the empty platforms object
  // does no harm; a newer version without an entry would be a failure.
  https.respostas[c.feed_principal] = {{R"({"version":"0.0.1","platforms":{}})"}};
  Ponte ponte;
  registrar_comandos_de_atualizacao(ponte, {pastas, relogio, https, processo, laco, publicador, [&] { ++limpezas; }},
                                    c);

  teste::Respostas respostas;
  ponte.despachar("verificar_atualizacao", Json::object(), respostas.responder());
  EXPECT_TRUE(respostas.recebidas.empty());  // the work is on its own thread
  // ASSERT, because the lines below index into the answers and the published statuses.
  ASSERT_TRUE(laco.girar_ate([&] { return !respostas.recebidas.empty(); }));
  ASSERT_EQ(publicador.publicados.size(), 2u);
  for (const auto& [thread, _] : publicador.publicados) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_EQ(Json::parse(publicador.publicados[0].second)["status"], "checking");
  EXPECT_EQ(Json::parse(publicador.publicados[1].second)["status"], "idle");
  // The caller gets the same object as the last status published, so both views of the state
  // agree.
  EXPECT_EQ(std::get<Json>(respostas.recebidas[0]), Json::parse(publicador.publicados[1].second));

  teste::Respostas reinicio;
  ponte.despachar("reiniciar_para_atualizar", Json::object(), reinicio.responder());
  // The loop is not turned again here: restarting has done its work by the time despachar returns,
  // and it sends no answer.
  EXPECT_EQ(limpezas, 1);
  EXPECT_EQ(processo.eventos, std::vector<std::string>{"reiniciar"});
  EXPECT_TRUE(reinicio.recebidas.empty());
  EXPECT_TRUE(ponte.conhece("instalar_atualizacao"));
}

}  // namespace
}  // namespace vorlane
