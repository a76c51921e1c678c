#include "plataforma/linux/processo_linux.hpp"

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <gio/gio.h>
#include <linux/close_range.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace vorlane {
namespace fs = std::filesystem;
namespace {

Erro erro_do_sistema(std::string_view o_que, int numero) {
  return Erro{std::string(o_que) + ": " + std::strerror(numero)};
}

// Nothing this process opened may leak into the next program (the single-instance socket least of all).
void fechar_ao_executar() {
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  std::error_code erro;
  for (const auto& entrada : fs::directory_iterator("/proc/self/fd", erro)) {
    int fd = std::atoi(entrada.path().filename().c_str());
    if (fd > 2) fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
  }
}

struct AcoesDeArquivo {
  posix_spawn_file_actions_t a;
  AcoesDeArquivo() { posix_spawn_file_actions_init(&a); }
  ~AcoesDeArquivo() { posix_spawn_file_actions_destroy(&a); }
};

struct AtributosDeSpawn {
  posix_spawnattr_t a;
  AtributosDeSpawn() { posix_spawnattr_init(&a); }
  ~AtributosDeSpawn() { posix_spawnattr_destroy(&a); }
};

}  // namespace

fs::path caminho_do_executavel() {
  std::error_code erro;
  return fs::read_symlink("/proc/self/exe", erro);
}

Status ProcessoLinux::iniciar_instalador(const fs::path& programa, std::span<const std::string> argumentos) {
  std::string caminho = programa.string();
  std::vector<char*> argv{caminho.data()};
  std::vector<std::string> copias(argumentos.begin(), argumentos.end());
  for (auto& a : copias) argv.push_back(a.data());
  argv.push_back(nullptr);
  AcoesDeArquivo acoes;
  posix_spawn_file_actions_addclosefrom_np(&acoes.a, 3);
  AtributosDeSpawn atributos;
  // Its own session: the installer outlives this process and any terminal it came from.
  posix_spawnattr_setflags(&atributos.a, POSIX_SPAWN_SETSID);
  pid_t pid;
  if (int r = posix_spawn(&pid, caminho.c_str(), &acoes.a, &atributos.a, argv.data(), environ); r != 0)
    return erro_do_sistema("não foi possível iniciar o instalador", r);
  return Ok{};
}

Erro ProcessoLinux::reiniciar() {
  std::string caminho = executavel_.string();
  char* argv[] = {caminho.data(), nullptr};
  fechar_ao_executar();
  execv(caminho.c_str(), argv);
  return erro_do_sistema("não foi possível executar " + caminho, errno);
}

// Static destructors are skipped on purpose: WebKit's own threads are still running, and
// tearing the libraries down under them crashes now and then.
void ProcessoLinux::encerrar(int status) {
  // Replies still queued on the session bus go out first: a tray's "Sair" click gets its answer.
  if (g_autoptr(GDBusConnection) barramento = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr))
    g_dbus_connection_flush_sync(barramento, nullptr, nullptr);
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace vorlane
