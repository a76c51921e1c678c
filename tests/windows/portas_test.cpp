// The Windows ports against what Wine implements: the Credential Manager, known folders, the file
// writer, command-line quoting, WinHTTP over real TLS and the update engine starting a real program.
// Run through tests/windows/rodar.sh, which makes the CA, the signed release and the loopback server.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <wincred.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "apoio/pacote_lido.hpp"
#include "atualizacao/comandos.hpp"
#include "contratos/cofre.hpp"
#include "contratos/gravador.hpp"
#include "contratos/pacote.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/relogio_ajustavel.hpp"
#include "fakes/respostas.hpp"
#include "janela/estado_da_janela.hpp"
#include "plataforma/windows/cofre_credenciais.hpp"
#include "plataforma/windows/gravador_de_arquivo_windows.hpp"
#include "plataforma/windows/https_winhttp.hpp"
#include "plataforma/windows/linha_de_comando.hpp"
#include "plataforma/windows/pastas_windows.hpp"
#include "plataforma/windows/processo_windows.hpp"
#include "plataforma/windows/relogio_windows.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

namespace fs = std::filesystem;

// Runs the real Windows ports and checks their visible effects: stored credentials, files on disk,
// HTTPS replies and a started installer. The command-line, credential, folder and package tests
// need no server, while those built on Rede take the server's origin from the environment and skip
// when it is absent. Instalacao extends Rede and passes the real transport and a recording process
// to the update engine, then judges the outcome by the published status, the recorded events and a
// marker file. The typed suites at the end run shared contract tests against the same ports
// through small factory types.
std::string ambiente(const char* nome) {
  const char* v = std::getenv(nome);
  return v ? v : "";
}

// The line must begin with the program, because Windows parses that first token by different
// quoting rules from the rest. The strings are copied into the vector before LocalFree, which
// releases the pointer array and its text together.
std::vector<std::wstring> como_o_windows_le(const std::wstring& linha) {
  int n = 0;
  wchar_t** argv = CommandLineToArgvW(linha.c_str(), &n);
  std::vector<std::wstring> r(argv + 1, argv + n);  // without the program
  LocalFree(argv);
  return r;
}

TEST(LinhaDeComando, EveryArgumentComesBackAsItWas) {
  // Backslashes are literal unless they precede a quote. For two backslashes and a quote inside an
  // argument, the quoted line needs five backslashes and the quote: four give the two, the fifth
  // escapes the quote.
  const std::vector<std::wstring> casos[] = {
      {L"--passivo", L"--atualizacao"},   {L""},
      {L"com espaço", L"tab\there"},      {L"aspas \"no\" meio"},
      {L"C:\\Program Files\\Vorlane\\"},  // a trailing backslash must not swallow the closing quote
      {L"barras\\\\\"e aspas"},           {L"\\\\servidor\\pasta", L"a\\b"},
      {L"atualização", L"ção e acentos"},
  };
  for (const auto& argumentos : casos) {
    auto linha = linha_de_comando(L"C:\\Program Files\\Vorlane\\vorlane.exe", argumentos);
    EXPECT_EQ(como_o_windows_le(linha), argumentos) << estreito(linha);
  }
}

// The real Credential Manager of this Wine prefix.
struct Credenciais : ::testing::Test {
  // The CredentialManager factory below uses this same pair of names, so both suites touch one
  // stored entry. Deleting it before and after each test keeps a value left by one from reaching
  // another.
  CofreDeCredenciais cofre{"com.vorlane.desktop.ovrin.teste", "sessao"};
  void SetUp() override {
    cofre.apagar([] {});
  }
  void TearDown() override {
    cofre.apagar([] {});
  }
  std::optional<std::string> ler() {
    // The placeholder tells "the callback never ran" apart from nullopt, which the port itself may
    // deliver. The lambda writes to a local by reference, so the answer has to arrive before ler
    // returns.
    std::optional<std::string> r = "<sem resposta>";
    cofre.ler([&r](std::optional<std::string> v) { r = std::move(v); });
    return r;
  }
  bool gravar(std::string texto) {
    // False covers both a refusal and a callback that never ran.
    bool r = false;
    cofre.gravar(std::move(texto), [&r](bool ok) { r = ok; });
    return r;
  }
};

// The order matters: "antigo" is stored first, so the refused write of limit + 1 bytes has
// something it could damage. Exactly the limit must then replace it and read back whole.
TEST_F(Credenciais, TheStoresWholeLimitIsUsableAndBeyondItTheOldValueStays) {
  ASSERT_TRUE(gravar("antigo"));
  EXPECT_FALSE(gravar(std::string(kTamanhoMaximoDaCredencial + 1, 'x')));
  EXPECT_EQ(ler(), "antigo");
  EXPECT_TRUE(gravar(std::string(kTamanhoMaximoDaCredencial, 'x')));
  EXPECT_EQ(ler(), std::string(kTamanhoMaximoDaCredencial, 'x'));
}

TEST(Pastas, RoamingAndLocalAreTheKnownFoldersJoinedWithTheIdentifier) {
  PastasWindows pastas("com.vorlane.desktop.ovrin");
  EXPECT_EQ(pastas.roaming(), fs::path(largo(ambiente("APPDATA"))) / L"com.vorlane.desktop.ovrin");
  EXPECT_EQ(pastas.local(), fs::path(largo(ambiente("LOCALAPPDATA"))) / L"com.vorlane.desktop.ovrin");
}

TEST(Pastas, TheWindowStateFileLivesInTheRoamingFolderAndReadsBack) {
  PastasWindows pastas("com.vorlane.desktop.ovrin.teste");
  fs::create_directories(pastas.roaming());
  auto arquivo = pastas.roaming() / L".window-state.json";
  EstadosDasJanelas estados{{"main", {1280, 800, -5, 40, 10, 20, true, false, false, false}}};
  auto texto = escrever_estados(estados);
  GravadorDeArquivoWindows gravador;
  // The span only views texto, which stays alive and unchanged so it can be compared below.
  ASSERT_TRUE(gravador.gravar(arquivo, {reinterpret_cast<const std::uint8_t*>(texto.data()), texto.size()}));
  auto lido = ler_estados(teste::ler_arquivo(arquivo));
  ASSERT_TRUE(lido.contains("main"));
  // Comparing the serialized text covers every field that is written, including the negative -5.
  EXPECT_EQ(escrever_estados(lido), texto);
  fs::remove_all(pastas.roaming());
}

TEST(PacoteWindows, NeitherChangedNorSwappedBetweenTheCheckAndTheStart) {
  teste::PastasTemporarias tmp;
  auto pasta = tmp.raiz / "atualizacao";
  ProcessoWindows processo(caminho_do_executavel(), {});
  const std::string bytes = "MZ verificado";
  auto criado = processo.criar_pacote(pasta);
  ASSERT_TRUE(criado) << criado.erro().mensagem;
  // criado owns the package, so the file stays held until the test ends. Being declared after tmp,
  // it is also destroyed before it.
  auto& p = **criado;
  ASSERT_TRUE(p.gravar({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
  ASSERT_TRUE(p.concluir());
  ASSERT_EQ(teste::lido(p), bytes);

  // Nobody writes, deletes, renames or replaces it while the package lives.
  std::vector<fs::path> nomes(fs::directory_iterator(pasta), fs::directory_iterator{});
  // The file's name is learned by listing the folder, so exactly one entry must be there.
  ASSERT_EQ(nomes.size(), 1u);
  const auto& nome = nomes[0];
  // This open shares reading, writing and deletion, so its own sharing mode cannot be what makes
  // it fail; the refusal has to come from the handle the package holds.
  EXPECT_EQ(CreateFileW(nome.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileW(nome.c_str()));
  EXPECT_FALSE(MoveFileExW(nome.c_str(), (tmp.raiz / "outro.exe").c_str(), 0));
  std::ofstream(tmp.raiz / "impostor.exe") << "MZ";
  // With the replace flag, an existing target is no reason to fail by itself, so the failure shows
  // that the held file resists replacement.
  EXPECT_FALSE(MoveFileExW((tmp.raiz / "impostor.exe").c_str(), nome.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(teste::lido(p), bytes);
}

// Starts the installer for real; only the process's own end is kept from happening.
struct ProcessoQueFica final : Processo {
  ProcessoWindows real{caminho_do_executavel(), {}};
  std::vector<std::string> eventos;
  Resultado<std::unique_ptr<Pacote>> criar_pacote(const fs::path& pasta) override {
    // Recorded before delegating, so the attempt is listed even if creation fails.
    eventos.push_back("pacote");
    return real.criar_pacote(pasta);
  }
  Erro reiniciar() override { return Erro{"não usado"}; }
  // Recording the status instead of exiting lets the test outlive the update and inspect it.
  void encerrar(int status) override { eventos.push_back("encerrar " + std::to_string(status)); }
};

struct Rede : ::testing::Test {
  std::string origem = ambiente("VORLANE_TESTE_ORIGEM");
  HttpsWinHttp https;
  void SetUp() override {
    if (origem.empty()) GTEST_SKIP() << "rode por tests/windows/rodar.sh";
  }
  // Appends each chunk and returns true to keep the transfer going. On failure the partial body is
  // dropped and only the error is returned.
  Resultado<std::string> obter(const std::string& url) {
    std::string corpo;
    auto r =
        https.obter(url, "application/json", [&corpo](std::span<const std::uint8_t> p, std::optional<std::uint64_t>) {
          corpo.append(p.begin(), p.end());
          return true;
        });
    if (!r) return r.erro();
    return corpo;
  }
};

TEST_F(Rede, WinHttpFetchesTheFeedOverTlsTrustedByTheSystemStore) {
  auto r = obter(origem + "/latest.json");
  ASSERT_TRUE(r) << r.erro().mensagem;
  EXPECT_EQ(*r, teste::ler_arquivo(largo(ambiente("VORLANE_TESTE_WWW")) + L"/latest.json"));
}

TEST_F(Rede, RefusalsOfTheTransport) {
  auto porta = origem.substr(origem.rfind(':'));
  struct Caso {
    std::string url;
    std::string erro;
  };
  const Caso casos[] = {
      {origem + "/nao-existe.json", "HTTP 404"},
      {"http://localhost" + porta + "/latest.json", "endereço não é https"},
      // The certificate names localhost only: the same server by address fails the name check.
      {"https://127.0.0.1" + porta + "/latest.json", ""},
  };
  for (const auto& c : casos) {
    auto r = obter(c.url);
    ASSERT_FALSE(r) << c.url;
    // An empty erro means that only the failure is required, not a particular message.
    if (!c.erro.empty()) {
      EXPECT_EQ(r.erro().mensagem, c.erro) << c.url;
    }
  }
  // A callback that returns false cancels the transfer, and obter must report that as an error
  // rather than a short success.
  auto parar = https.obter(origem + "/latest.json", "*/*", [](auto, auto) { return false; });
  ASSERT_FALSE(parar);
  EXPECT_EQ(parar.erro().mensagem, "transferência interrompida");
}

struct Instalacao : Rede {
  teste::PastasTemporarias pastas;
  teste::RelogioAjustavel relogio;
  ProcessoQueFica processo;
  teste::LacoImediato laco;
  teste::PublicadorGravador publicador;
  teste::Respostas respostas;
  fs::path marca = largo(ambiente("VORLANE_TESTE_MARCA"));
  ConfiguracaoDeAtualizacao c;

  void SetUp() override {
    // A skip raised in the base returns only from the base's SetUp. The lines below still run, and
    // the test body does not.
    Rede::SetUp();
    c = configuracao_embutida();
    c.chave_publica = ambiente("VORLANE_TESTE_CHAVE");
    c.feed_principal = origem + "/latest.json";
    // The reserve feed is the path that answers 404, so only the main feed can supply a release.
    c.feed_reserva = origem + "/nao-existe.json";
    // A marker left by an earlier run would make the installer seem to have started.
    fs::remove(marca);
  }
  // Needs at least one published state, since back() on an empty list is undefined.
  Json ultimo() const { return Json::parse(publicador.publicados.back()); }
  void instalar() {
    instalar_atualizacao(c, {pastas, relogio, https, processo, laco, publicador, [] {}}, respostas.responder());
  }
};

// The package is the real NSIS installer: without the passive switch it would wait on its first
// page, without the update switch it would not start the new version.
TEST_F(Instalacao, TheVerifiedInstallerRunsPassivelyAndStartsTheNewVersion) {
  EXPECT_EQ(c.chaves_de_plataforma, (std::vector<std::string>{"windows-x86_64-nsis", "windows-x86_64"}));
  instalar();
  ASSERT_EQ(ultimo()["status"], "downloaded") << pastas.registro();
  EXPECT_EQ(processo.eventos, (std::vector<std::string>{"pacote", "encerrar 0"}));
  // The installer runs on its own; the installed program notes its start.
  for (int i = 0; i < 600 && !fs::exists(marca); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(fs::exists(marca));
  EXPECT_TRUE(fs::exists(fs::path(largo(ambiente("LOCALAPPDATA"))) / L"Programs" / L"Vorlane" / L"vorlane.exe"));
}

TEST_F(Instalacao, ATamperedPackageIsNeverStarted) {
  c.feed_principal = origem + "/adulterado.json";
  instalar();
  EXPECT_EQ(ultimo()["status"], "error");
  EXPECT_EQ(processo.eventos, std::vector<std::string>{"pacote"});  // downloaded, refused, never started
  // An absence cannot be polled for, so a fixed pause comes before the check.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(fs::exists(marca));
}

}  // namespace
}  // namespace vorlane::windows

namespace vorlane::teste {
namespace {

// The real Credential Manager of this Wine prefix, which answers before each call returns.
struct CredentialManager {
  using Relogio = windows::RelogioWindows;
  static std::unique_ptr<CofreDoSistema> criar() {
    return std::make_unique<windows::CofreDeCredenciais>("com.vorlane.desktop.ovrin.teste", "sessao");
  }
  static std::optional<std::string> indisponivel() { return std::nullopt; }
  template <class T>
  static std::optional<T> esperar(const std::function<void(std::function<void(T)>)>& iniciar) {
    // Nothing waits here: the answer must come while iniciar runs, otherwise the result is empty.
    // When T is itself optional, the outer level means no answer and the inner one no value.
    std::optional<T> resposta;
    iniciar([&resposta](T valor) { resposta = std::move(valor); });
    return resposta;
  }
};

struct ProcessoDoWindows {
  static std::unique_ptr<Processo> criar() {
    return std::make_unique<windows::ProcessoWindows>(windows::caminho_do_executavel(), nullptr);
  }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Windows, ContratoDoCofre, CredentialManager);
// The writer is passed as the type itself, while the other two suites receive types with a static
// criar that builds the port.
INSTANTIATE_TYPED_TEST_SUITE_P(Windows, ContratoDoGravador, windows::GravadorDeArquivoWindows);
INSTANTIATE_TYPED_TEST_SUITE_P(Windows, ContratoDoPacote, ProcessoDoWindows);

}  // namespace vorlane::teste
