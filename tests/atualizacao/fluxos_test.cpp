// The check, installation and restart commands end to end over fake ports.
#include <gtest/gtest.h>

#include "atualizacao/comandos.hpp"
#include "base/base64.hpp"
#include "fakes/assinante_minisign.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"

namespace vorlane {
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(VORLANE_FONTE_DIR) / "tests/atualizacao/fixtures";
const std::string kPrincipal = "https://atualizacoes.teste/latest.json";
const std::string kReserva = "https://reserva.teste/latest.json";
const std::string kPacoteUrl = "https://atualizacoes.teste/Vorlane_0.1.1640_x64-setup.exe";

std::string fixture(const char* nome) { return teste::ler_arquivo(kFixtures / nome); }

const teste::AssinanteMinisign kAssinante;

// The package's signature names 0.1.1640 in its trusted comment.
std::string assinatura_nomeando(const std::string& arquivo) {
  // Signed over the real fixture bytes, so the same signature passes both the acceptance test and
  // the check of the downloaded package.
  return kAssinante.assinatura(fixture("pacote.bin"), "timestamp:1 file:" + arquivo);
}
std::string assinatura_verdadeira() { return assinatura_nomeando("Vorlane_0.1.1640_x64-setup.exe"); }
// Signed naming 0.1.1639, then edited to name 0.1.1640: the global signature no longer covers it.
std::string assinatura_forjada() {
  auto arquivo = kAssinante.arquivo(fixture("pacote.bin"), "timestamp:1 file:Vorlane_0.1.1639_x64-setup.exe");
  // Both versions are 8 characters long, so the swap alters the name and leaves the rest of the
  // file in place.
  arquivo.replace(arquivo.find("0.1.1639"), 8, "0.1.1640");
  return base64_codificar(arquivo);
}

std::string feed(const std::string& versao, const std::string& assinatura) {
  // The entry uses the preferred platform key and points at kPacoteUrl, where servir_pacote puts
  // the bytes.
  Json j = {{"version", versao},
            {"platforms", {{"linux-x86_64-deb", {{"url", kPacoteUrl}, {"signature", assinatura}}}}}};
  return j.dump();
}

// "status versao_disponivel progresso etapa" with "-" for null, one per published status.
std::string resumo(const std::string& texto) {
  auto j = Json::parse(texto);
  // Strings lose their quotes and numbers are dumped as they are, so a progress of 38 reads as 38
  // and a null as a dash.
  auto campo = [&](const char* k) {
    return j[k].is_null() ? std::string("-") : j[k].is_string() ? j[k].get<std::string>() : j[k].dump();
  };
  return campo("status") + " " + campo("versao_disponivel") + " " + campo("progresso") + " " + campo("etapa");
}

// The log without its time stamps.
std::vector<std::string> passos(const std::string& registro) {
  std::vector<std::string> r;
  std::size_t i = 0;
  // Takes just lines ended by a newline. The step moves i past the old newline before searching
  // again; the other way round, the same newline would be found twice.
  for (auto f = registro.find('\n'); f != std::string::npos; i = f + 1, f = registro.find('\n', i)) {
    auto linha = registro.substr(i, f - i);
    // Cuts after the first "] ", so the stamp in front can vary without touching the comparison.
    r.push_back(linha.substr(linha.find("] ") + 2));
  }
  return r;
}

// Holds the fakes that a command works on, so a test prepares them, calls verificar or instalar,
// and then reads back the statuses, the answer, the process events and the log. State builds up
// over several calls in one test, so tests that loop over cases reset what they compare.
struct Fluxo : ::testing::Test {
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  teste::HttpsFalso https;
  teste::ProcessoFalso processo;
  // The command's work is finished when the call returns, which is why the tests check results at
  // once and turn no loop.
  teste::LacoImediato laco;
  teste::PublicadorGravador publicador;
  teste::Respostas respostas;
  // Running 0.1.1639 makes 0.1.1640 newer and 0.1.1639 not. The public key belongs to kAssinante,
  // so signatures made by the helpers above verify, and the last list holds the arguments expected
  // at the installer.
  ConfiguracaoDeAtualizacao c{"0.1.1639", kAssinante.chave_embutida(),          kPrincipal,
                              kReserva,   {"linux-x86_64-deb", "linux-x86_64"}, {"--passivo", "--atualizacao"}};

  PortasDaAtualizacao portas() {
    // The cleanup is noted in the process fake's own list, so its place among starting, ending and
    // restarting can be compared.
    return {pastas, relogio, https, processo, laco, publicador, [this] { processo.eventos.push_back("limpeza"); }};
  }
  void servir_feed(const std::string& versao, const std::string& assinatura) {
    https.respostas[kPrincipal] = {{feed(versao, assinatura)}};
  }
  // Cuts the bytes into pieces of up to 300. The 777-byte fixture becomes 300, 300 and 177, so
  // with its length announced the progress is 38, 77 and 100. Without a size the response
  // announces no length.
  void servir_pacote(const std::string& bytes, std::optional<std::uint64_t> tamanho) {
    teste::RespostaHttps r{{}, tamanho};
    for (std::size_t i = 0; i < bytes.size(); i += 300) r.pedacos.push_back(bytes.substr(i, 300));
    https.respostas[kPacoteUrl] = r;
  }
  void verificar() { verificar_atualizacao(c, portas(), respostas.responder()); }
  void instalar() { instalar_atualizacao(c, portas(), respostas.responder()); }
  std::vector<std::string> publicados() const {
    std::vector<std::string> r;
    for (const auto& t : publicador.publicados) r.push_back(resumo(t));
    return r;
  }
  std::vector<std::string> registro() const { return passos(pastas.registro()); }
  // The answer is the last status published.
  void espera_resposta_igual_ao_ultimo_status() {
    // Exactly one answer is required, so a test that runs two commands must clear respostas
    // between them. A failed ASSERT leaves this helper, not the calling test.
    ASSERT_EQ(respostas.recebidas.size(), 1u);
    ASSERT_FALSE(publicador.publicados.empty());
    EXPECT_EQ(std::get<Json>(respostas.recebidas[0]), Json::parse(publicador.publicados.back()));
  }
  using V = std::vector<std::string>;
  const std::string feed_texto = kPrincipal + " (reserva: " + kReserva + ")";
};

TEST_F(Fluxo, CheckFindsANewerSignedRelease) {
  servir_feed("0.1.1640", assinatura_verdadeira());
  verificar();
  EXPECT_EQ(publicados(), (V{"checking - - -", "available 0.1.1640 - -"}));
  espera_resposta_igual_ao_ultimo_status();
  // Compared as text to pin the order of the fields and the presence of the null ones, which
  // resumo would not show.
  EXPECT_EQ(
      publicador.publicados[0],
      R"({"status":"checking","versao_atual":"0.1.1639","versao_disponivel":null,"progresso":null,"erro":null,"etapa":null})");
  EXPECT_EQ(registro(), (V{"verificando 0.1.1639", "updater-pronto " + feed_texto, "consultando-feed " + feed_texto,
                           "disponivel 0.1.1640"}));
}

TEST_F(Fluxo, CheckWithNothingNewerEndsIdle) {
  servir_feed("0.1.1639", assinatura_verdadeira());
  verificar();
  EXPECT_EQ(publicados(), (V{"checking - - -", "idle - - -"}));
  espera_resposta_igual_ao_ultimo_status();
  EXPECT_EQ(registro().back(), "em-dia 0.1.1639");
}

// A refused release ends in the same statuses as having nothing newer; the reason goes to the log
// alone.
TEST_F(Fluxo, CheckRefusingAReleaseLogsTheReasonAndLooksUpToDate) {
  struct Caso {
    // A non-empty maior is written to the highest-run file before the check; an empty one leaves
    // that file absent.
    std::string versao, assinatura, maior, motivo;
  } casos[] = {
      {"0.1.1640", assinatura_nomeando("Vorlane_0.1.1639_x64-setup.exe"), "",
       "versao-do-artefato-diverge-do-manifesto"},
      {"0.1.1640", assinatura_nomeando("Vorlane_x64-setup.exe"), "", "assinatura-sem-versao-no-comentario-confiavel"},
      {"0.1.1640", assinatura_forjada(), "", "assinatura-sem-versao-no-comentario-confiavel"},
      {"0.1.1640", base64_codificar(fixture("pacote.bin.minisig")), "",
       "assinatura-sem-versao-no-comentario-confiavel"},
      {"0.1.1700", assinatura_nomeando("Vorlane_0.1.1700_x64-setup.exe"), "0.2.0",
       "rollback-abaixo-da-maior-executada"},
      {"0.1.x", assinatura_verdadeira(), "", "versao-malformada"},
  };
  for (const auto& caso : casos) {
    teste::PastasTemporarias pastas_do_caso;
    // A fresh root for each case, so the log and the highest-run file of one case do not reach the
    // next.
    std::swap(pastas.raiz, pastas_do_caso.raiz);
    publicador.publicados.clear();
    respostas.recebidas.clear();
    if (!caso.maior.empty()) {
      fs::create_directories(pastas.roaming());
      std::ofstream(pastas.roaming() / "maior-versao-executada") << caso.maior;
    }
    servir_feed(caso.versao, caso.assinatura);
    verificar();
    EXPECT_EQ(publicados(), (V{"checking - - -", "idle - - -"})) << caso.motivo;
    espera_resposta_igual_ao_ultimo_status();
    auto r = registro();
    // The refusal is logged just before the up-to-date line. The earlier lines are the same as in
    // other checks and are skipped.
    EXPECT_EQ(V(r.end() - 2, r.end()), (V{"recusada-anti-rollback " + caso.motivo, "em-dia 0.1.1639"}));
  }
}

// 0.2.1 is above the recorded 0.2.0 and is offered, but offering is not running: the check must
// not raise the recorded version.
TEST_F(Fluxo, CheckAcceptsAReleaseAboveTheHighestRunAndLeavesTheFileAlone) {
  fs::create_directories(pastas.roaming());
  std::ofstream(pastas.roaming() / "maior-versao-executada") << "0.2.0";
  servir_feed("0.2.1", assinatura_nomeando("Vorlane_0.2.1_x64-setup.exe"));
  verificar();
  EXPECT_EQ(publicados().back(), "available 0.2.1 - -");
  EXPECT_EQ(teste::ler_arquivo(pastas.roaming() / "maior-versao-executada"), "0.2.0");
}

TEST_F(Fluxo, CheckUsesTheReserveWhenThePrimaryFails) {
  // The primary has no response stored, so it fails as unreachable and the second request goes to
  // the reserve.
  https.respostas[kReserva] = {{feed("0.1.1640", assinatura_verdadeira())}};
  verificar();
  EXPECT_EQ(https.pedidos, (V{kPrincipal, kReserva}));
  EXPECT_EQ(publicados().back(), "available 0.1.1640 - -");
}

TEST_F(Fluxo, CheckWithBothFeedsFailingEndsInACheckError) {
  // The reserve has no response either. The text carries a token-like part to show that the log
  // masks it.
  https.respostas[kPrincipal] = {{}, std::nullopt, "HTTP 500 token=abc"};
  verificar();
  EXPECT_EQ(publicados(), (V{"checking - - -", "error - - check"}));
  espera_resposta_igual_ao_ultimo_status();
  // The published error is a general sentence; the transport details go to the log.
  EXPECT_EQ(Json::parse(publicador.publicados.back())["erro"], "não foi possível verificar se há atualização");
  // The masking runs up to the next blank, so the semicolon that joins the two failures vanishes
  // into the *** together with the token.
  EXPECT_EQ(registro().back(),
            "falha-verificacao principal: HTTP 500 *** reserva: não foi possível conectar a " + kReserva);
}

TEST_F(Fluxo, AnUnusableKeyStopsBeforeTheFeed) {
  // Valid Base64 around content that is not a usable public key, so the refusal comes from reading
  // the key and not from the outer coding.
  c.chave_publica = base64_codificar("untrusted comment: minisign encrypted secret key\nRWQ=\n");
  verificar();
  EXPECT_EQ(publicados(), (V{"checking - - -", "error - - check"}));
  EXPECT_EQ(Json::parse(publicador.publicados.back())["erro"], "atualização indisponível nesta instalação");
  publicador.publicados.clear();
  respostas.recebidas.clear();
  instalar();
  // The error stage follows the command: check for verificar, download for instalar, although the
  // cause is the same.
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "error - - download"}));
  EXPECT_EQ(Json::parse(publicador.publicados.back())["erro"], "atualização indisponível nesta instalação");
  espera_resposta_igual_ao_ultimo_status();
  // Neither command sent a request: without a key no signature could be judged, so the feed is not
  // asked.
  EXPECT_TRUE(https.pedidos.empty());
  // The check logs its start before it looks at the key, while the installation logs nothing ahead
  // of its refusal.
  EXPECT_EQ(registro(),
            (V{"verificando 0.1.1639", "recusada-sem-chave-publica check", "recusada-sem-chave-publica download"}));
}

TEST_F(Fluxo, AFacilityThatCannotBeSetUpRefusesTheCommand) {
  // An address without https makes montar fail. Unlike an unusable key, this rejects the command
  // itself and publishes no error status, so the last status stays at the opening one.
  c.feed_principal = "http://atualizacoes.teste/latest.json";
  verificar();
  EXPECT_EQ(teste::texto(respostas.recebidas.at(0)), "recusa: atualização indisponível nesta instalação");
  EXPECT_EQ(publicados(), (V{"checking - - -"}));
  EXPECT_EQ(registro().back(), "falha-configuracao endereço de feed não é https");
  auto linhas_antes = registro().size();
  respostas.recebidas.clear();
  instalar();
  EXPECT_EQ(teste::texto(respostas.recebidas.at(0)), "recusa: atualização indisponível nesta instalação");
  EXPECT_EQ(publicados().back(), "downloading - 0 -");
  // The installation is refused for the same reason but adds no line to the log.
  EXPECT_EQ(registro().size(), linhas_antes);
}

TEST_F(Fluxo, InstallDownloadsVerifiesAndStartsExactlyTheVerifiedPackage) {
  auto pacote = fixture("pacote.bin");  // 777 bytes
  servir_feed("0.1.1640", assinatura_verdadeira());
  servir_pacote(pacote, pacote.size());
  instalar();
  // 300 of 777 gives 38, 600 gives 77 and 777 gives 100. The opening status has no version yet,
  // since the feed has not been read at that point.
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "downloading 0.1.1640 38 -", "downloading 0.1.1640 77 -",
                             "downloading 0.1.1640 100 -", "downloaded 0.1.1640 100 -"}));
  espera_resposta_igual_ao_ultimo_status();
  // The installer starts first, then comes the cleanup, and the process ends last with code 0.
  // Cleaning up earlier would tear things down even when the installer fails to start.
  EXPECT_EQ(processo.eventos, (V{"instalador", "limpeza", "encerrar 0"}));
  // What reaches the installer is byte for byte what was served and checked against the signature.
  EXPECT_EQ(processo.bytes_do_programa, pacote);
  EXPECT_EQ(processo.argumentos, (V{"--passivo", "--atualizacao"}));
  EXPECT_EQ(processo.pasta, pastas.local() / "atualizacao");
  EXPECT_EQ(registro(), (V{"baixando 0.1.1640", "instalada 0.1.1640"}));
}

// With no length there is no share to compute, so each piece reports 0; the closing status says
// 100 regardless.
TEST_F(Fluxo, InstallWithoutContentLengthReportsZeroForEveryPiece) {
  auto pacote = fixture("pacote.bin");
  servir_feed("0.1.1640", assinatura_verdadeira());
  servir_pacote(pacote, std::nullopt);
  instalar();
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "downloading 0.1.1640 0 -", "downloading 0.1.1640 0 -",
                             "downloading 0.1.1640 0 -", "downloaded 0.1.1640 100 -"}));
}

TEST_F(Fluxo, InstallNeverStartsAPackageThatFailsItsSignature) {
  auto pacote = fixture("pacote.bin");
  // Flips one bit and keeps the length, so the transfer and its progress look normal and the
  // signature is what catches the change.
  pacote[10] ^= 0x20;
  servir_feed("0.1.1640", assinatura_verdadeira());
  servir_pacote(pacote, pacote.size());
  instalar();
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "downloading 0.1.1640 38 -", "downloading 0.1.1640 77 -",
                             "downloading 0.1.1640 100 -", "error - - download"}));
  EXPECT_EQ(Json::parse(publicador.publicados.back())["erro"], "não foi possível instalar a atualização");
  espera_resposta_igual_ao_ultimo_status();
  // No installer start, no cleanup and no exit: the running program carries on after a failed
  // check.
  EXPECT_TRUE(processo.eventos.empty());
  EXPECT_EQ(registro(), (V{"baixando 0.1.1640", "falha-instalacao assinatura do pacote não confere"}));
}

TEST_F(Fluxo, InstallFailuresAfterTheAcceptanceTestEndInADownloadError) {
  struct Caso {
    std::string nome;
    // Runs after the good feed and package are in place, so a case states just what it breaks.
    std::function<void(Fluxo&)> preparar;
    std::string registrado;
    // A failed start still leaves "instalador" in the list, as the attempt is recorded; the
    // cleanup and the exit must not follow it.
    V eventos;
  } casos[] = {
      {"package unreachable", [](Fluxo&) {}, "falha-instalacao não foi possível conectar a " + kPacoteUrl, {}},
      {"transfer broken",
       [](Fluxo& f) {
         f.https.respostas[kPacoteUrl] = {{"abc"}, 777, "HTTP/2 stream was not closed cleanly"};
       },
       "falha-instalacao HTTP/2 stream was not closed cleanly",
       {}},
      {"installer does not start",
       [](Fluxo& f) { f.processo.falha_ao_iniciar = "Permission denied"; },
       "falha-instalacao Permission denied",
       {"instalador"}},
      {"no package can be made",
       [](Fluxo& f) { f.processo.falha_ao_criar = "não foi possível criar o pacote"; },
       "falha-instalacao não foi possível criar o pacote",
       {}},
      {"package announced above 512 MiB",
       [](Fluxo& f) {
         // 536870913 bytes announced, one over the limit, with a body of two bytes: the announced
         // length alone is enough to refuse.
         f.https.respostas[kPacoteUrl] = {{"MZ"}, (std::uint64_t{512} << 20) + 1};
       },
       "falha-instalacao pacote maior que 536870912 bytes",
       {}},
  };
  for (const auto& caso : casos) {
    teste::PastasTemporarias pastas_do_caso;
    std::swap(pastas.raiz, pastas_do_caso.raiz);
    https.respostas.clear();
    // Clears the events and the failure texts; otherwise the failing start of one case would carry
    // over into the next.
    processo = {};
    publicador.publicados.clear();
    respostas.recebidas.clear();
    servir_feed("0.1.1640", assinatura_verdadeira());
    // The case is picked by its name, so renaming that row would give it a package and it would no
    // longer be unreachable.
    if (caso.nome != "package unreachable") servir_pacote(fixture("pacote.bin"), 777);
    caso.preparar(*this);
    instalar();
    EXPECT_EQ(publicados().back(), "error - - download") << caso.nome;
    espera_resposta_igual_ao_ultimo_status();
    EXPECT_EQ(processo.eventos, caso.eventos) << caso.nome;
    EXPECT_EQ(registro().back(), caso.registrado) << caso.nome;
  }
}

TEST_F(Fluxo, InstallEndsIdleWithoutANewerRelease) {
  servir_feed("0.1.1639", assinatura_verdadeira());
  instalar();
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "idle - - -"}));
  espera_resposta_igual_ao_ultimo_status();
  // Unlike the check, which logs em-dia, an installation with nothing to do leaves the log empty.
  EXPECT_EQ(registro(), V{});
}

TEST_F(Fluxo, InstallRefusingAReleaseLogsOnlyTheReasonAndDownloadsNothing) {
  struct Caso {
    std::string assinatura, motivo;
  } casos[] = {
      {assinatura_nomeando("Vorlane_0.1.1639_x64-setup.exe"), "versao-do-artefato-diverge-do-manifesto"},
      {assinatura_forjada(), "assinatura-sem-versao-no-comentario-confiavel"},
  };
  for (const auto& caso : casos) {
    teste::PastasTemporarias pastas_do_caso;
    std::swap(pastas.raiz, pastas_do_caso.raiz);
    https.pedidos.clear();
    publicador.publicados.clear();
    servir_feed("0.1.1640", caso.assinatura);
    // The package is there to be fetched, so the single request seen below proves that the refusal
    // came before the download.
    servir_pacote(fixture("pacote.bin"), 777);
    instalar();
    EXPECT_EQ(publicados(), (V{"downloading - 0 -", "idle - - -"})) << caso.motivo;
    EXPECT_EQ(registro(), (V{"recusada-anti-rollback " + caso.motivo}));
    EXPECT_EQ(https.pedidos, V{kPrincipal});
    // The process fake was given no folder, so not even an empty package was made.
    EXPECT_TRUE(processo.pasta.empty());
  }
}

TEST_F(Fluxo, InstallWithTheFeedUnreachableEndsInACheckError) {
  instalar();
  // The stage is check although the command was an installation: it names the step that failed,
  // and here that was asking the feed.
  EXPECT_EQ(publicados(), (V{"downloading - 0 -", "error - - check"}));
  EXPECT_EQ(Json::parse(publicador.publicados.back())["erro"], "não foi possível verificar se há atualização");
  EXPECT_EQ(registro().size(), 1u);
  EXPECT_TRUE(registro()[0].starts_with("falha-verificacao principal: "));
}

TEST_F(Fluxo, AnUnwritableLogChangesNothing) {
  fs::create_directories(pastas.local());
  // A plain file takes the name of the folder meant for the log, so the log cannot be written
  // there.
  std::ofstream(pastas.local() / "logs") << "x";
  auto pacote = fixture("pacote.bin");
  servir_feed("0.1.1640", assinatura_verdadeira());
  servir_pacote(pacote, pacote.size());
  verificar();
  instalar();
  // Nothing is cleared between the two commands, so the list holds the check's statuses followed
  // by the installation's.
  EXPECT_EQ(publicados(),
            (V{"checking - - -", "available 0.1.1640 - -", "downloading - 0 -", "downloading 0.1.1640 38 -",
               "downloading 0.1.1640 77 -", "downloading 0.1.1640 100 -", "downloaded 0.1.1640 100 -"}));
  EXPECT_EQ(processo.bytes_do_programa, pacote);
}

TEST_F(Fluxo, RestartLogsCleansUpThenReplacesTheProcess) {
  reiniciar_para_atualizar(c, portas());
  EXPECT_EQ(registro(), V{"reiniciando 0.1.1639"});
  // The cleanup must come first, because the running program has no later chance once its process
  // has been replaced.
  EXPECT_EQ(processo.eventos, (V{"limpeza", "reiniciar"}));
}

}  // namespace
}  // namespace vorlane
