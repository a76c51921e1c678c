// Check and install over real HTTPS with the libcurl port. Run through rodar.sh, which makes the CA,
// the signed release and the loopback server, and passes them here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "atualizacao/comandos.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"
#include "base/base64.hpp"
#include "plataforma/linux/https_curl.hpp"
#include "plataforma/linux/processo_linux.hpp"

namespace vorlane {
namespace {

// An unset variable reads as empty text, which is what SetUp tests to skip the run.
std::string ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? v : "";
}

// Real packages started for real; only the end of this process is recorded instead.
struct ProcessoQueNaoTermina final : Processo {
  // Its path goes unused because reiniciar is overridden below and never reaches this object.
  ProcessoLinux real{std::filesystem::path("/nao/usado")};
  std::vector<std::string> eventos;
  Resultado<std::unique_ptr<Pacote>> criar_pacote(const std::filesystem::path& pasta) override {
    eventos.emplace_back("pacote");
    return real.criar_pacote(pasta);
  }
  Erro reiniciar() override { return Erro{"não usado"}; }
  // Returns to the caller instead of ending the process, so the test can go on to its assertions.
  void encerrar(int status) override { eventos.push_back("encerrar " + std::to_string(status)); }
};

struct Integracao : ::testing::Test {
  std::string ca = ambiente("VORLANE_TESTE_CA");
  std::string origem = ambiente("VORLANE_TESTE_ORIGEM");
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  ProcessoQueNaoTermina processo;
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
    // The callback writes "limpeza" into the same list as the process events, so a test can check
    // its place in the order.
    return {pastas, relogio, https, processo, laco, publicador, [this] { processo.eventos.push_back("limpeza"); }};
  }
  // Needs at least one publication: back() on an empty vector is undefined.
  Json ultimo() const { return Json::parse(publicador.publicados.back()); }
};

// The configured version is 0.1.1639 and the reserve feed offers 0.1.1640, so the check must
// announce it and the installation must carry it through to the start.
TEST_F(Integracao, CheckThenInstallStartsExactlyTheVerifiedPackage) {
  HttpsCurl https(ca);
  verificar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "available");
  EXPECT_EQ(ultimo()["versao_disponivel"], "0.1.1640");

  // Drops what the check published, so the progress collected below belongs to the installation
  // alone.
  publicador.publicados.clear();
  instalar_atualizacao(c, portas(https), respostas.responder());
  ASSERT_EQ(ultimo()["status"], "downloaded") << pastas.registro();
  std::vector<int> progresso;
  for (const auto& t : publicador.publicados) {
    auto j = Json::parse(t);
    // Takes only download states that already name a version; those with a null version are left
    // out of the sequence.
    if (j["status"] == "downloading" && !j["versao_disponivel"].is_null()) progresso.push_back(j["progresso"]);
  }
  ASSERT_GE(progresso.size(), 2u);  // 300 kB arrive in several pieces
  // Equal neighbours are allowed: 40, 40, 75 passes, while 75, 40 fails.
  EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
  EXPECT_EQ(progresso.back(), 100);
  // The whole list is compared, so order matters: the package is created, the callback runs, and
  // only then does the process end with status 0.
  EXPECT_EQ(processo.eventos, (std::vector<std::string>{"pacote", "limpeza", "encerrar 0"}));
  // Started for real, and nothing but the started package is left in the folder.
  std::vector<std::filesystem::path> deixados(std::filesystem::directory_iterator(pastas.local() / "atualizacao"), {});
  // ASSERT rather than EXPECT, since the next line indexes the first entry.
  ASSERT_EQ(deixados.size(), 1u);
  EXPECT_EQ(teste::ler_arquivo(deixados[0]), teste::ler_arquivo(ambiente("VORLANE_TESTE_PACOTE")));
  // The line break closes the match, so a longer version such as 0.1.16401 would not satisfy it.
  EXPECT_NE(pastas.registro().find("] instalada 0.1.1640\n"), std::string::npos);
}

// The package is created and filled before its signature is compared, so the failure belongs to
// the download stage and the folder must be empty again afterwards.
TEST_F(Integracao, ATamperedPackageIsDownloadedButNeverStarted) {
  HttpsCurl https(ca);
  c.feed_reserva = origem + "/adulterado.json";
  instalar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "error");
  EXPECT_EQ(ultimo()["etapa"], "download");
  // Neither "limpeza" nor "encerrar 0" follows, so the flow stopped before the callback and the
  // exit.
  EXPECT_EQ(processo.eventos, std::vector<std::string>{"pacote"});
  EXPECT_NE(pastas.registro().find("falha-instalacao assinatura do pacote não confere"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(pastas.local() / "atualizacao"));  // nothing left to start later
}

TEST_F(Integracao, ATrustedCommentEditedAfterSigningIsRefusedBeforeAnyDownload) {
  // The real release's signature with its comment changed to name 0.1.1641, announced as 0.1.1641.
  auto www = std::filesystem::path(ambiente("VORLANE_TESTE_PACOTE")).parent_path();
  auto feed = Json::parse(teste::ler_arquivo(www / "latest.json"));
  // A reference into feed: the new signature set below is part of what feed.dump() writes.
  auto& entrada = feed["platforms"].begin().value();
  auto bytes = *base64_decodificar(entrada["signature"].get<std::string>());
  std::string arquivo(bytes.begin(), bytes.end());
  // Both texts are ten characters long, so only the digits change and the rest of the signature
  // file keeps its position.
  arquivo.replace(arquivo.find("_0.1.1640_"), 10, "_0.1.1641_");
  entrada["signature"] = base64_codificar(arquivo);
  feed["version"] = "0.1.1641";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // requested.
  std::ofstream(www / "forjado.json") << feed.dump();

  HttpsCurl https(ca);
  c.feed_reserva = origem + "/forjado.json";
  verificar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "idle");
  // Installing is tried even though the check offered nothing, to show that it refuses the release
  // by itself.
  instalar_atualizacao(c, portas(https), respostas.responder());
  EXPECT_EQ(ultimo()["status"], "idle");
  // Not even "pacote" is recorded, so the refusal came before a package was created.
  EXPECT_TRUE(processo.eventos.empty());
  EXPECT_NE(pastas.registro().find("recusada-anti-rollback assinatura-sem-versao-no-comentario-confiavel"),
            std::string::npos);
  EXPECT_EQ(pastas.registro().find("baixando"), std::string::npos);
}

TEST_F(Integracao, TheTransportTrustsOnlyKnownCasAndSpeaksOnlyHttps) {
  HttpsCurl so_o_sistema("");
  auto ignorar = [](std::span<const std::uint8_t>, std::optional<std::uint64_t>) { return true; };
  // The address itself is good: the last request in this test fetches it with the test CA. Only
  // the trust differs here.
  EXPECT_FALSE(so_o_sistema.obter(origem + "/latest.json", "application/json", ignorar));

  HttpsCurl https(ca);
  auto http = "http" + origem.substr(5) + "/latest.json";
  EXPECT_FALSE(https.obter(http, "application/json", ignorar));
  auto r = https.obter(origem + "/nao-existe.json", "application/json", ignorar);
  // Stops here if the request succeeded, because the next line reads its error.
  ASSERT_FALSE(r);
  EXPECT_EQ(r.erro().mensagem, "HTTP 404");
  std::uint64_t recebido = 0;
  std::optional<std::uint64_t> anunciado;
  ASSERT_TRUE(https.obter(origem + "/latest.json", "application/json", [&](auto pedaco, auto total) {
    recebido += pedaco.size();
    anunciado = total;
    return true;
  }));
  // An unannounced length fails as well, since an empty optional equals no number.
  EXPECT_EQ(anunciado, recebido);
}

}  // namespace
}  // namespace vorlane
