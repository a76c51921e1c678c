/*
 * Decides by an exclusive file lock whether this process is the first instance, and lets later
 * launches wake the first over a Unix socket. In adquirir the process that gets the lock binds the
 * socket and watches it from the GLib main loop, while one that does not calls entregar and
 * returns Papel::Segunda. The lock lasts as long as its open descriptor, so the object has to live
 * for as long as the role is held.
 */
#include "plataforma/linux/instancia_unica_unix.hpp"

#include <fcntl.h>
#include <glib-unix.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace vorlane::linux {
namespace {

std::string erro_do_sistema(const char* o_que) { return std::string(o_que) + ": " + std::strerror(errno); }

bool endereco(const std::filesystem::path& caminho, sockaddr_un& sa) {
  std::memset(&sa, 0, sizeof sa);
  sa.sun_family = AF_UNIX;
  const auto& texto = caminho.native();
  // sun_path holds 108 bytes on Linux with the terminator, so a 107-byte path fits and a 108-byte
  // one is refused, not cut short.
  if (texto.size() >= sizeof sa.sun_path) return false;
  std::memcpy(sa.sun_path, texto.c_str(), texto.size() + 1);
  return true;
}

// The second launch's hand-off: the first instance reads nothing of it.
bool entregar(const std::filesystem::path& caminho) {
  sockaddr_un sa;
  if (!endereco(caminho, sa)) return false;
  // The first instance may still be between taking the lock and listening.
  for (int tentativa = 0; tentativa < 40; ++tentativa) {
    // A new socket for each try, since POSIX leaves one unspecified after a failed connect. Forty
    // tries with 50 ms pauses block for about two seconds before giving up.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
      static constexpr char kMensagem[] = "mostrar\n";
      // The first instance may have closed the connection by now; the flag turns the SIGPIPE that
      // would end this process into a plain error.
      ssize_t n = send(fd, kMensagem, sizeof kMensagem - 1, MSG_NOSIGNAL);
      close(fd);
      return n > 0;
    }
    close(fd);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

InstanciaUnicaUnix::InstanciaUnicaUnix(const std::filesystem::path& pasta, const std::string& nome)
    : trava_(pasta / (nome + ".lock")), soquete_(pasta / (nome + ".sock")) {}

InstanciaUnicaUnix::~InstanciaUnicaUnix() {
  // The watch goes before its descriptor is closed, so the main loop never polls a closed or
  // reused number. The lock is released last, once the socket no longer listens.
  if (fonte_) g_source_remove(fonte_);
  if (fd_escuta_ >= 0) close(fd_escuta_);
  if (fd_trava_ >= 0) close(fd_trava_);
}

Resultado<Papel> InstanciaUnicaUnix::adquirir(std::function<void()> ao_receber) {
  fd_trava_ = open(trava_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_trava_ < 0) return Erro{erro_do_sistema("trava de instância única")};
  if (flock(fd_trava_, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means another process holds the lock; other errors say nothing about who is
    // first.
    if (errno != EWOULDBLOCK) return Erro{erro_do_sistema("trava de instância única")};
    // The role does not depend on the hand-off: this launch is the second even if nobody answered.
    entregar(soquete_);
    return Papel::Segunda;
  }

  sockaddr_un sa;
  if (!endereco(soquete_, sa)) return Erro{"caminho do canal de passagem longo demais"};
  unlink(soquete_.c_str());  // a leftover of a previous run; we hold the lock now
  fd_escuta_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_escuta_ < 0) return Erro{erro_do_sistema("canal de passagem")};
  if (bind(fd_escuta_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd_escuta_, 8) != 0)
    return Erro{erro_do_sistema("canal de passagem")};
  chmod(soquete_.c_str(), 0600);

  ao_receber_ = std::move(ao_receber);
  fonte_ = g_unix_fd_add(
      fd_escuta_, G_IO_IN,
      [](int fd, GIOCondition, gpointer dados) -> gboolean {
        auto* self = static_cast<InstanciaUnicaUnix*>(dados);
        int cliente = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        // The listening socket is non-blocking, so a client that has already gone gives an error
        // here and the watch carries on.
        if (cliente < 0) return G_SOURCE_CONTINUE;
        // Only this user's own launches may bring the window forward.
        ucred credenciais{};
        socklen_t tamanho = sizeof credenciais;
        bool mesmo_usuario =
            getsockopt(cliente, SOL_SOCKET, SO_PEERCRED, &credenciais, &tamanho) == 0 && credenciais.uid == getuid();
        close(cliente);
        if (mesmo_usuario && self->ao_receber_) self->ao_receber_();
        return G_SOURCE_CONTINUE;
      },
      this);
  return Papel::Primeira;
}

}  // namespace vorlane::linux
