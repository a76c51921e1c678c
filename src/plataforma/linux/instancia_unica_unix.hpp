// Single instance per user: an flock'd lock file and a Unix path socket, both in the
// user's private runtime folder and both close-on-exec.
#pragma once
#include <filesystem>
#include <string>

#include "plataforma/instancia_unica.hpp"

namespace vorlane::linux {

class InstanciaUnicaUnix final : public InstanciaUnica {
 public:
  // pasta: a folder only this user can write ($XDG_RUNTIME_DIR); nome: identifier + "-sim".
  InstanciaUnicaUnix(const std::filesystem::path& pasta, const std::string& nome);
  ~InstanciaUnicaUnix() override;
  InstanciaUnicaUnix(const InstanciaUnicaUnix&) = delete;
  InstanciaUnicaUnix& operator=(const InstanciaUnicaUnix&) = delete;

  Resultado<Papel> adquirir(std::function<void()> ao_receber) override;

 private:
  std::filesystem::path trava_;
  std::filesystem::path soquete_;
  int fd_trava_ = -1;
  int fd_escuta_ = -1;
  unsigned fonte_ = 0;
  std::function<void()> ao_receber_;
};

}  // namespace vorlane::linux
