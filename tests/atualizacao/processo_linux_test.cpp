// The Linux process port against the real system: what an installer and a restart really get.
#include "plataforma/linux/processo_linux.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "fakes/atualizacao_falsa.hpp"

namespace vorlane {
namespace {
namespace fs = std::filesystem;

fs::path script(const fs::path& pasta, const std::string& corpo) {
  auto p = pasta / "programa.sh";
  std::ofstream(p) << "#!/bin/sh\n" << corpo;
  fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
  return p;
}

bool esperar_arquivo(const fs::path& p) {
  for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return fs::exists(p);
}

TEST(ProcessoLinux, StartsTheInstallerDetachedWithItsArguments) {
  teste::PastasTemporarias tmp;
  auto saida = tmp.raiz / "saida";
  int fd = dup2(open("/dev/null", O_RDONLY), 50);  // not close-on-exec, yet it must not reach the installer
  auto programa = script(tmp.raiz, "echo \"$@\" > " + saida.string() + ".tmp; echo $(ps -o sid= -p $$) $$ >> " +
                                       saida.string() + ".tmp; ls /proc/self/fd >> " + saida.string() + ".tmp; mv " +
                                       saida.string() + ".tmp " + saida.string() + "\n");
  std::vector<std::string> args{"--passivo", "--atualizacao"};
  ProcessoLinux processo(fs::path("/nao/usado"));
  ASSERT_TRUE(processo.iniciar_instalador(programa, args));
  ASSERT_TRUE(esperar_arquivo(saida));
  std::istringstream linhas(teste::ler_arquivo(saida));
  std::string argumentos, sessao;
  std::getline(linhas, argumentos);
  std::getline(linhas, sessao);
  EXPECT_EQ(argumentos, "--passivo --atualizacao");
  std::istringstream s(sessao);
  std::string sid, pid;
  s >> sid >> pid;
  EXPECT_EQ(sid, pid);  // leader of its own session
  // 0, 1, 2 and the descriptor ls opens to read the directory: nothing of this process.
  for (std::string aberto; linhas >> aberto;) EXPECT_LE(std::stoi(aberto), 3) << aberto;
  close(fd);
  EXPECT_FALSE(processo.iniciar_instalador(tmp.raiz / "ausente", args));
}

TEST(ProcessoLinux, RestartExecsTheResolvedPathWithNothingInherited) {
  teste::PastasTemporarias tmp;
  auto saida = tmp.raiz / "saida";
  auto programa = script(tmp.raiz, "ls /proc/self/fd > " + saida.string() + ".tmp; echo \"$#\" >> " + saida.string() +
                                       ".tmp; mv " + saida.string() + ".tmp " + saida.string() + "\n");
  pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    dup2(open("/dev/null", O_RDONLY), 50);  // an inheritable descriptor of the old process
    ProcessoLinux(programa).reiniciar();
    _exit(99);
  }
  int status = 0;
  waitpid(filho, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::istringstream linhas(teste::ler_arquivo(saida));
  std::vector<std::string> itens;
  for (std::string l; std::getline(linhas, l);) itens.push_back(l);
  ASSERT_FALSE(itens.empty());
  EXPECT_EQ(itens.back(), "0");  // no arguments
  itens.pop_back();
  // 0, 1, 2 and the descriptor ls opens to read the directory.
  for (const auto& fd : itens) EXPECT_LE(std::stoi(fd), 3) << fd;
}

TEST(ProcessoLinux, RestartReportsAnExecutableThatIsGone) {
  auto erro = ProcessoLinux(fs::path("/nao/existe/vorlane")).reiniciar();
  EXPECT_NE(erro.mensagem.find("/nao/existe/vorlane"), std::string::npos);
}

}  // namespace
}  // namespace vorlane
