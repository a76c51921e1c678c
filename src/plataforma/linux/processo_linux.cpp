#include "plataforma/linux/processo_linux.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <gio/gio.h>
#include <linux/close_range.h>
#include <spawn.h>
#include <sys/stat.h>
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

// One owner for a file descriptor.
struct Descritor {
  int fd = -1;
  explicit Descritor(int f = -1) : fd(f) {}
  Descritor(Descritor&& o) noexcept : fd(std::exchange(o.fd, -1)) {}
  Descritor& operator=(Descritor&& o) noexcept {
    std::swap(fd, o.fd);
    return *this;
  }
  ~Descritor() {
    if (fd >= 0) close(fd);
  }
  explicit operator bool() const { return fd >= 0; }
};

// The folder itself, not a link; ours, and left to us alone whatever its mode was.
Resultado<Descritor> abrir_pasta_privada(const fs::path& pasta) {
  if (pasta.empty() || !pasta.has_parent_path()) return Erro{"pasta do pacote desconhecida"};
  std::error_code ignorado;
  fs::create_directories(pasta.parent_path(), ignorado);
  if (mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
    return erro_do_sistema("não foi possível criar " + pasta.string(), errno);
  Descritor dir(open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!dir) return erro_do_sistema(pasta.string() + " não é uma pasta", errno);
  struct stat st {};
  if (fstat(dir.fd, &st) != 0 || st.st_uid != geteuid() || fchmod(dir.fd, 0700) != 0)
    return Erro{"não foi possível restringir " + pasta.string()};
  return dir;
}

// Written through one descriptor, then read and started through another opened on the same inode,
// never by its name. The write descriptor is closed first: Linux refuses to run a file open for writing.
class PacoteLinux final : public Pacote {
 public:
  PacoteLinux(Descritor pasta, std::string nome, Descritor escrita)
      : pasta_(std::move(pasta)), nome_(std::move(nome)), escrita_(std::move(escrita)) {}
  ~PacoteLinux() override {
    if (!iniciado_) unlinkat(pasta_.fd, nome_.c_str(), 0);
  }

  Status gravar(std::span<const std::uint8_t> pedaco) override {
    if (!escrita_) return Erro{"pacote já concluído"};
    while (!pedaco.empty()) {
      auto n = write(escrita_.fd, pedaco.data(), pedaco.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return erro_do_sistema("não foi possível gravar o pacote", errno);
      pedaco = pedaco.subspan(static_cast<std::size_t>(n));
    }
    return Ok{};
  }

  Status concluir() override {
    if (!escrita_) return Erro{"pacote já concluído"};
    auto proprio = "/proc/self/fd/" + std::to_string(escrita_.fd);
    Descritor leitura(open(proprio.c_str(), O_RDONLY | O_CLOEXEC));
    if (!leitura) return erro_do_sistema("não foi possível reabrir o pacote", errno);
    // Above the standard descriptors, so the start can move it to 3 without clashing.
    leitura_ = Descritor(fcntl(leitura.fd, F_DUPFD_CLOEXEC, 10));
    if (!leitura_) return erro_do_sistema("não foi possível reabrir o pacote", errno);
    int fechou = close(std::exchange(escrita_.fd, -1));
    if (fechou != 0) return erro_do_sistema("não foi possível gravar o pacote", errno);
    return Ok{};
  }

  Status ler(const std::function<void(std::span<const std::uint8_t>)>& ao_pedaco) override {
    if (!leitura_) return Erro{"pacote não concluído"};
    std::vector<std::uint8_t> bloco(1 << 16);
    for (off_t posicao = 0;;) {
      auto n = pread(leitura_.fd, bloco.data(), bloco.size(), posicao);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return erro_do_sistema("pacote ilegível", errno);
      if (n == 0) return Ok{};
      ao_pedaco({bloco.data(), static_cast<std::size_t>(n)});
      posicao += n;
    }
  }

  Status iniciar(std::span<const std::string> argumentos) override {
    if (!leitura_) return Erro{"pacote não concluído"};
    if (fchmod(leitura_.fd, 0500) != 0) return erro_do_sistema("não foi possível tornar o pacote executável", errno);
    std::vector<std::string> copias{nome_};
    copias.insert(copias.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    argv.reserve(copias.size() + 1);
    for (auto& a : copias) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The package reaches the child as descriptor 3 and runs from there: a script's interpreter
    // reads it back through /dev/fd/3. Nothing else of this process goes along.
    AcoesDeArquivo acoes;
    posix_spawn_file_actions_adddup2(&acoes.a, leitura_.fd, 3);
    posix_spawn_file_actions_addclosefrom_np(&acoes.a, 4);
    AtributosDeSpawn atributos;
    // Its own session: the installer outlives this process and any terminal it came from.
    posix_spawnattr_setflags(&atributos.a, POSIX_SPAWN_SETSID);
    pid_t pid;
    if (int r = posix_spawn(&pid, "/proc/self/fd/3", &acoes.a, &atributos.a, argv.data(), environ); r != 0)
      return erro_do_sistema("não foi possível iniciar o instalador", r);
    iniciado_ = true;
    return Ok{};
  }

 private:
  Descritor pasta_;
  std::string nome_;
  Descritor escrita_;
  Descritor leitura_;
  bool iniciado_ = false;
};

}  // namespace

fs::path caminho_do_executavel() {
  std::error_code erro;
  return fs::read_symlink("/proc/self/exe", erro);
}

Resultado<std::unique_ptr<Pacote>> ProcessoLinux::criar_pacote(const fs::path& pasta) {
  auto dir = abrir_pasta_privada(pasta);
  if (!dir) return dir.erro();
  std::random_device aleatorio;
  char nome[32];
  std::snprintf(nome, sizeof nome, "pacote-%08x%08x", aleatorio(), aleatorio());
  // O_EXCL: created here and now, never an existing file or a link planted in its place.
  Descritor escrita(openat(dir->fd, nome, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!escrita) return erro_do_sistema("não foi possível criar o pacote em " + pasta.string(), errno);
  return std::unique_ptr<Pacote>(std::make_unique<PacoteLinux>(std::move(*dir), nome, std::move(escrita)));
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
