/*
 * Tests the command that opens the WhatsApp connection window, from its url argument to the
 * requests a fake window receives and the events the main page gets. A refused address must leave
 * the current window alone, while an accepted one first destroys what is there and then opens the
 * parsed address. The end of an open window is announced once, however it comes about. The last
 * test goes through the bridge to check the argument handling in front of the command.
 */
#include "conexao/comando.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conexao/regras.hpp"
#include "fakes/janela_de_conexao_falsa.hpp"
#include "fakes/respostas.hpp"

namespace vorlane {
namespace {

constexpr std::string_view kHost = "app.vorlane.com.br";
const std::string kPassagem = "https://app.vorlane.com.br/passagem";

struct Comando : ::testing::Test {
  teste::JanelaDeConexaoFalsa janela;
  std::vector<std::string> entregues;  // "rotulo evento carga"
  // The callback captures this and appends to entregues, which is declared first and so already
  // exists when the channel is built.
  CanalDeEventos eventos{[this](std::string_view rotulo, std::string_view evento, const Json& carga) {
    entregues.push_back(std::string(rotulo) + " " + std::string(evento) + " " + carga.dump());
  }};

  // Gives the reply as text: "null" for success, "recusa: ..." with the message for a refusal.
  std::string abrir(std::string url) {
    return teste::texto(abrir_conexao_whatsapp(Args({{"url", std::move(url)}}), janela, eventos, kHost));
  }
};

// A query that brings the whole address to exactly n bytes.
std::string com_tamanho(std::size_t n) {
  // n must be at least the length of base, or the unsigned subtraction wraps round to a huge
  // count.
  std::string base = kPassagem + "?t=";
  return base + std::string(n - base.size(), 'a');
}

TEST_F(Comando, RefusalsLeaveTheOpenWindowAlone) {
  struct Caso {
    std::string url;
    std::string resposta;
  };
  // 2049 is one byte over the limit. The padded row has 2 + 35 + 2047 = 2084 bytes although the
  // address inside is short. The other rows each break one part of the rule: scheme, host, exact
  // path or user information.
  const Caso casos[] = {
      {com_tamanho(2049), "recusa: endereço longo demais"},
      {"  " + kPassagem + std::string(2047, ' '), "recusa: endereço longo demais"},  // counted before any trim
      {"", "recusa: endereço inválido"},
      {"/passagem", "recusa: endereço inválido"},
      {"https://", "recusa: endereço inválido"},
      {"http://app.vorlane.com.br/passagem", "recusa: endereço não permitido para a conexão"},
      {"https://vorlane.com.br/passagem", "recusa: endereço não permitido para a conexão"},
      {"https://www.app.vorlane.com.br/passagem", "recusa: endereço não permitido para a conexão"},
      {"https://app.vorlane.com.br/passagem/", "recusa: endereço não permitido para a conexão"},
      {"https://app.vorlane.com.br/Passagem", "recusa: endereço não permitido para a conexão"},
      {"https://app.vorlane.com.br/outra", "recusa: endereço não permitido para a conexão"},
      {"https://eu@app.vorlane.com.br/passagem", "recusa: endereço não permitido para a conexão"},
      {"https://:s@app.vorlane.com.br/passagem", "recusa: endereço não permitido para a conexão"},
      {"https://app.vorlane.com.br/conectar-whatsapp/concluido", "recusa: endereço não permitido para a conexão"},
  };
  // A window is opened first so that the refusals have something they could wrongly close.
  ASSERT_EQ(abrir(kPassagem), "null");
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.url.substr(0, 80));
    EXPECT_EQ(abrir(caso.url), caso.resposta);
  }
  // Just the pair from the first, accepted call. "destruir" is requested even when no window was
  // open yet.
  EXPECT_EQ(janela.pedidos, (std::vector<std::string>{"destruir", "abrir " + kPassagem}));
  EXPECT_TRUE(entregues.empty());
}

TEST_F(Comando, AcceptedAddressesOpenAsParsedWithQueryAndFragmentFree) {
  struct Caso {
    std::string url;
    std::string aberto;
  };
  // The window gets the parser's spelling: scheme and host in lower case, the space as %20,
  // leading blanks gone. Port, query and fragment are free, and exactly 2048 bytes still pass.
  const Caso casos[] = {
      {kPassagem, kPassagem},
      {"HTTPS://APP.Vorlane.com.br/passagem?token=a b#frag", kPassagem + "?token=a%20b#frag"},
      {"  https://app.vorlane.com.br:8443/passagem?t=1", "https://app.vorlane.com.br:8443/passagem?t=1"},
      {com_tamanho(2048), com_tamanho(2048)},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.url.substr(0, 80));
    // The fake keeps every request, so it is emptied to leave only this row's pair.
    janela.pedidos.clear();
    EXPECT_EQ(abrir(caso.url), "null");
    EXPECT_EQ(janela.pedidos, (std::vector<std::string>{"destruir", "abrir " + caso.aberto}));
  }
}

TEST_F(Comando, EveryEndOfAWindowTellsTheMainPageOnce) {
  // Label, event name and JSON payload, joined as the fixture's callback does; the payload is
  // null.
  const std::string evento = "main vorlane://conexao-whatsapp null";
  ASSERT_EQ(abrir(kPassagem + "?n=1"), "null");
  EXPECT_TRUE(entregues.empty());
  // A second command replaces the first window: its end is announced before the new one opens.
  ASSERT_EQ(abrir(kPassagem + "?n=2"), "null");
  EXPECT_EQ(entregues, std::vector<std::string>{evento});
  janela.sumir();
  // The second report finds no window open and must add no event.
  janela.sumir();
  EXPECT_EQ(entregues, (std::vector<std::string>{evento, evento}));
}

TEST_F(Comando, AWindowThatCannotBeMadeIsRefusedAfterTheOldOneWentAway) {
  ASSERT_EQ(abrir(kPassagem + "?n=1"), "null");
  janela.falhar_ao_abrir = true;
  EXPECT_EQ(abrir(kPassagem + "?n=2"), "recusa: não foi possível abrir a janela de conexão");
  // The old window was destroyed before the new one was tried, so its end is announced although
  // the command itself was refused.
  EXPECT_EQ(entregues.size(), 1u);
  janela.sumir();  // nothing is open, nothing more to announce
  EXPECT_EQ(entregues.size(), 1u);
}

TEST(RegistroDaConexao, TheBridgeChecksTheUrlArgumentBeforeTheBody) {
  Ponte ponte;
  teste::JanelaDeConexaoFalsa janela;
  CanalDeEventos eventos{[](std::string_view, std::string_view, const Json&) {}};
  registrar_conexao(ponte, janela, eventos);
  teste::Respostas r;
  // An object without "url" has to be refused before the command body runs, so the window sees no
  // request, not even "destruir".
  ponte.despachar("abrir_conexao_whatsapp", Json::object(), r.responder());
  ASSERT_EQ(r.recebidas.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<Recusa>(r.recebidas[0]));
  EXPECT_TRUE(janela.pedidos.empty());
}

}  // namespace
}  // namespace vorlane
