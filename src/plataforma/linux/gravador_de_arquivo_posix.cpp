#include "plataforma/linux/gravador_de_arquivo_posix.hpp"

#include <fcntl.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vorlane::linux {

namespace {

// The temporary file until it has taken the destination's place; removed if that never happens.
class Temporario {
 public:
  explicit Temporario(const std::filesystem::path& pasta, const std::string& nome)
      : caminho_((pasta / ("." + nome + ".XXXXXX")).string()),
        // 0666 lets the umask decide, as for any new file the person saves.
        fd_(g_mkstemp_full(caminho_.data(), O_WRONLY | O_CLOEXEC, 0666)),
        criado_(fd_ >= 0) {}
  ~Temporario() {
    if (fd_ >= 0) close(fd_);
    if (criado_ && !no_lugar_) unlink(caminho_.c_str());
  }
  Temporario(const Temporario&) = delete;
  Temporario& operator=(const Temporario&) = delete;

  bool aberto() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  bool fechar() {
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  bool colocar_em(const std::filesystem::path& destino) {
    no_lugar_ = rename(caminho_.c_str(), destino.c_str()) == 0;
    return no_lugar_;
  }

 private:
  std::string caminho_;
  int fd_;
  bool criado_;
  bool no_lugar_ = false;
};

bool escrever_tudo(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    ssize_t escritos = write(fd, bytes.data(), bytes.size());
    if (escritos < 0 && errno == EINTR) continue;
    if (escritos <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(escritos));
  }
  return true;
}

void sincronizar_pasta(const std::filesystem::path& pasta) {
  int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

// Writing over the file in place would lose the person's old file when the write stops halfway
// (disk full, quota, removed drive); the rename makes the change all or nothing.
bool GravadorDeArquivoPosix::gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) {
  std::error_code erro;
  // A link stands for the file it points to: replacing the link itself would leave that file as it was.
  auto alvo = std::filesystem::weakly_canonical(destino, erro);
  if (erro) alvo = destino;
  auto pasta = alvo.parent_path();

  Temporario temporario(pasta, alvo.filename().string());
  if (!temporario.aberto()) return false;
  struct stat antigo {};
  if (stat(alvo.c_str(), &antigo) == 0 && fchmod(temporario.fd(), antigo.st_mode & 0777) != 0) return false;
  if (!escrever_tudo(temporario.fd(), bytes) || fsync(temporario.fd()) != 0) return false;
  if (!temporario.fechar() || !temporario.colocar_em(alvo)) return false;
  sincronizar_pasta(pasta);
  return true;
}

}  // namespace vorlane::linux
