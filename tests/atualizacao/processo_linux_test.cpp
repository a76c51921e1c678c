// The Linux process port against the real system: the packages' contract, and what an installer and a
// restart really get.
#include "plataforma/linux/processo_linux.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "apoio/pacote_lido.hpp"
#include "contratos/pacote.hpp"
#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {
namespace fs = std::filesystem;

// Writes an executable shell script. The temporary stream closes at the end of its statement,
// which matters because Linux refuses to execute a file that is still open for writing.
fs::path script(const fs::path& pasta, const std::string& corpo) {
  auto p = pasta / "programa.sh";
  std::ofstream(p) << "#!/bin/sh\n" << corpo;
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
  return p;
}

// Polls for at most 500 × 10 ms, about 5 seconds. The scripts write to a ".tmp" name and rename it
// at the end, so once the file exists its content is complete.
bool esperar_arquivo(const fs::path& p) {
  for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(p);
}

// Takes a package through the order it demands: create, write, conclude. Only after concluir can
// it be read or started. The caller owns the result, and destroying it without a successful start
// removes the file.
std::unique_ptr<Pacote> pacote_com(ProcessoLinux& processo, const fs::path& pasta, const std::string& bytes) {
  auto p = processo.criar_pacote(pasta);
  if (!p) ADD_FAILURE() << p.erro().mensagem;
  EXPECT_TRUE((*p)->gravar({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}));
  EXPECT_TRUE((*p)->concluir());
  return std::move(*p);
}

TEST(ProcessoLinux, StartsThePackageDetachedWithItsArgumentsAndOnlyItsOwnDescriptor) {
  teste::PastasTemporarias tmp;
  auto saida = tmp.raiz / "saida";
  // Number 50 is far above the limit of 4 checked below, so if it leaked into the installer the
  // test would fail.
  int fd = dup2(open("/dev/null", O_RDONLY), 50);  // not close-on-exec, yet it must not reach the installer
  ProcessoLinux processo(fs::path("/nao/usado"));
  // The script reports three things in order: its arguments on the first line, its session id and
  // process id on the second, then the open descriptors one per line. The checks below read them
  // back in that same order.
  auto pacote = pacote_com(processo, tmp.raiz / "atualizacao",
                           "#!/bin/sh\necho \"$@\" > " + saida.string() + ".tmp; echo $(ps -o sid= -p $$) $$ >> " +
                               saida.string() + ".tmp; ls /proc/self/fd >> " + saida.string() + ".tmp; mv " +
                               saida.string() + ".tmp " + saida.string() + "\n");
  std::vector<std::string> args{"--passivo", "--atualizacao"};
  ASSERT_TRUE(pacote->iniciar(args));
  ASSERT_TRUE(esperar_arquivo(saida));
  // The first two lines are taken whole with getline; the rest are single numbers, read with >>
  // until the text ends.
  std::istringstream linhas(teste::ler_arquivo(saida));
  std::string argumentos, sessao;
  std::getline(linhas, argumentos);
  std::getline(linhas, sessao);
  EXPECT_EQ(argumentos, "--passivo --atualizacao");
  std::istringstream s(sessao);
  std::string sid, pid;
  s >> sid >> pid;
  EXPECT_EQ(sid, pid);  // leader of its own session
  // 0, 1, 2, the package itself as 3 and the descriptor ls opens to read the directory: nothing of this process.
  for (std::string aberto; linhas >> aberto;) EXPECT_LE(std::stoi(aberto), 4) << aberto;
  close(fd);
}

// What runs must be the file the package holds open, not whatever its name points to at the time
// of the start.
TEST(ProcessoLinux, TheFileStartedIsTheFileWrittenEvenIfItsNameIsReplaced) {
  teste::PastasTemporarias tmp;
  auto pasta = tmp.raiz / "atualizacao";
  auto saida = tmp.raiz / "saida";
  ProcessoLinux processo(fs::path("/nao/usado"));
  const std::string verdadeiro =
      "#!/bin/sh\necho verificado > " + saida.string() + ".tmp; mv " + saida.string() + ".tmp " + saida.string() + "\n";
  auto pacote = pacote_com(processo, pasta, verdadeiro);
  ASSERT_EQ(teste::lido(*pacote), verdadeiro);
  // Someone swaps the name for another program between the check and the start.
  std::vector<fs::path> nomes(fs::directory_iterator(pasta), fs::directory_iterator{});
  // The folder must hold just the package, so that the rename below surely hits its name.
  ASSERT_EQ(nomes.size(), 1u);
  auto impostor = tmp.raiz / "impostor";
  std::ofstream(impostor) << "#!/bin/sh\necho impostor > " << saida.string() << "\n";
  fs::permissions(impostor, fs::perms::owner_all);
  // The rename puts another file under the name and leaves the original, still open, without one.
  // Starting by path would run the impostor.
  fs::rename(impostor, nomes[0]);
  ASSERT_TRUE(pacote->iniciar(std::vector<std::string>{}));
  ASSERT_TRUE(esperar_arquivo(saida));
  EXPECT_EQ(teste::ler_arquivo(saida), "verificado\n");
}

TEST(ProcessoLinux, PackagesGoOnlyIntoAnOwnerOnlyFolderThatIsNoLink) {
  teste::PastasTemporarias tmp;
  ProcessoLinux processo(fs::path("/nao/usado"));
  auto pasta = tmp.raiz / "local" / "atualizacao";
  fs::create_directories(pasta);
  fs::permissions(pasta, fs::perms::all);  // left world-writable by someone
  ASSERT_TRUE(processo.criar_pacote(pasta));
  EXPECT_EQ(fs::status(pasta).permissions(), fs::perms::owner_all);

  auto nova = tmp.raiz / "outra" / "local" / "atualizacao";  // parents made as needed
  ASSERT_TRUE(processo.criar_pacote(nova));
  EXPECT_EQ(fs::status(nova).permissions(), fs::perms::owner_all);

  fs::create_directories(tmp.raiz / "alvo");
  fs::create_directory_symlink(tmp.raiz / "alvo", tmp.raiz / "ligacao");
  EXPECT_FALSE(processo.criar_pacote(tmp.raiz / "ligacao"));
  EXPECT_TRUE(fs::is_empty(tmp.raiz / "alvo"));
}

TEST(ProcessoLinux, RestartExecsTheResolvedPathWithNothingInherited) {
  teste::PastasTemporarias tmp;
  auto saida = tmp.raiz / "saida";
  auto programa = script(tmp.raiz, "ls /proc/self/fd > " + saida.string() + ".tmp; echo \"$#\" >> " + saida.string() +
                                       ".tmp; mv " + saida.string() + ".tmp " + saida.string() + "\n");
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  // The restart replaces the calling process, so it runs in a forked child and the test runner
  // survives.
  if (filho == 0) {
    dup2(open("/dev/null", O_RDONLY), 50);  // an inheritable descriptor of the old process
    ProcessoLinux(programa).reiniciar();
    // Reached only if the exec failed. The code 99 makes that visible to the parent, and _exit
    // leaves without running the test runner's exit handlers in the child.
    _exit(99);
  }
  int status = 0;
  // The script keeps the child's process id, so this wait lasts until the script has ended and its
  // output file is in place; no polling is needed.
  waitpid(filho, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::istringstream linhas(teste::ler_arquivo(saida));
  std::vector<std::string> itens;
  for (std::string l; std::getline(linhas, l);) itens.push_back(l);
  ASSERT_FALSE(itens.empty());
  EXPECT_EQ(itens.back(), "0");  // no arguments
  // The argument count was written last. Once it is removed, the remaining lines are descriptor
  // numbers.
  itens.pop_back();
  // 0, 1, 2 and the descriptor ls opens to read the directory.
  for (const auto& fd : itens) EXPECT_LE(std::stoi(fd), 3) << fd;
}

TEST(ProcessoLinux, RestartReportsAnExecutableThatIsGone) {
  // A successful restart never returns, so what comes back is always an error, and it has to name
  // the path that could not be run.
  auto erro = ProcessoLinux(fs::path("/nao/existe/vorlane")).reiniciar();
  EXPECT_NE(erro.mensagem.find("/nao/existe/vorlane"), std::string::npos);
}

struct ProcessoDoLinux {
  static std::unique_ptr<Processo> criar() { return std::make_unique<ProcessoLinux>(fs::path("/nao/usado")); }
};

}  // namespace

namespace teste {
INSTANTIATE_TYPED_TEST_SUITE_P(Linux, ContratoDoPacote, ProcessoDoLinux);
}  // namespace teste
}  // namespace vorlane
