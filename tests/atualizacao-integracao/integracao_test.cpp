// Check and install over real HTTPS with the libcurl port. Run through rodar.sh, which makes the CA,
// the signed release and the loopback server, and passes them here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "atualizacao/comandos.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"
#include "plataforma/linux/https_curl.hpp"

namespace vorlane {
namespace {

std::string ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? v : "";
}

struct Integracao : ::testing::Test {
  std::string ca = ambiente("VORLANE_TESTE_CA");
  std::string origem = ambiente("VORLANE_TESTE_ORIGEM");
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  teste::ProcessoFalso processo;
  teste::LacoImediato laco;
  teste::PublicadorGravador publicador;
  teste::Respostas respostas;
  ConfiguracaoDeAtualizacao c;

  void SetUp() override {
    if (ca.empty()) GTEST_SKIP() << "run through tests/atualizacao-integracao/rodar.sh";
    // The primary answers 404, so the reserve is asked as well.
    c = {"0.1.1639",
         ambiente("VORLANE_TESTE_CHAVE"),
         ambiente("VORLANE_TESTE_ORIGEM_IP") + "/nao-existe.json",
         origem + "/latest.json",
         {"linux-x86_64-deb", "linux-x86_64"},
         {"--passivo", "--atualizacao"}};
  }
  PortasDaAtualizacao portas(Https& https) {
    return {pastas, relogio, https, processo, laco, publicador, [this] { processo.eventos.push_back("limpeza"); }};
  }
  Json ultimo() const { return Json::parse(publicador.publicados.back()); }
};

TEST_F(Integracao, CheckThenInstallStartsExactlyTheVerifiedPackage) {
  HttpsCurl https(ca);
  verificar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "available");
  EXPECT_EQ(ultimo()["versao_disponivel"], "0.1.1640");

  publicador.publicados.clear();
  instalar_atualizacao(c, portas(https), respostas.responder());
  ASSERT_EQ(ultimo()["status"], "downloaded") << pastas.registro();
  std::vector<int> progresso;
  for (const auto& t : publicador.publicados) {
    auto j = Json::parse(t);
    if (j["status"] == "downloading" && !j["versao_disponivel"].is_null()) progresso.push_back(j["progresso"]);
  }
  ASSERT_GE(progresso.size(), 2u);  // 300 kB arrive in several pieces
  EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
  EXPECT_EQ(progresso.back(), 100);
  EXPECT_EQ(processo.eventos, (std::vector<std::string>{"instalador", "limpeza", "encerrar 0"}));
  EXPECT_EQ(processo.bytes_do_programa, teste::ler_arquivo(ambiente("VORLANE_TESTE_PACOTE")));
  EXPECT_NE(pastas.registro().find("] instalada 0.1.1640\n"), std::string::npos);
}

TEST_F(Integracao, ATamperedPackageIsDownloadedButNeverStarted) {
  HttpsCurl https(ca);
  c.feed_reserva = origem + "/adulterado.json";
  instalar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "error");
  EXPECT_EQ(ultimo()["etapa"], "download");
  EXPECT_TRUE(processo.eventos.empty());
  EXPECT_NE(pastas.registro().find("falha-instalacao assinatura do pacote não confere"), std::string::npos);
}

TEST_F(Integracao, TheTransportTrustsOnlyKnownCasAndSpeaksOnlyHttps) {
  HttpsCurl so_o_sistema("");
  auto ignorar = [](std::span<const std::uint8_t>, std::optional<std::uint64_t>) { return true; };
  EXPECT_FALSE(so_o_sistema.obter(origem + "/latest.json", "application/json", ignorar));

  HttpsCurl https(ca);
  auto http = "http" + origem.substr(5) + "/latest.json";
  EXPECT_FALSE(https.obter(http, "application/json", ignorar));
  auto r = https.obter(origem + "/nao-existe.json", "application/json", ignorar);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro().mensagem, "HTTP 404");
  std::uint64_t recebido = 0;
  std::optional<std::uint64_t> anunciado;
  ASSERT_TRUE(https.obter(origem + "/latest.json", "application/json", [&](auto pedaco, auto total) {
    recebido += pedaco.size();
    anunciado = total;
    return true;
  }));
  EXPECT_EQ(anunciado, recebido);
}

}  // namespace
}  // namespace vorlane
