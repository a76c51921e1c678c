// The process port on Linux: restart by exec, packages started by descriptor, immediate exit.
#pragma once
#include <filesystem>

#include "plataforma/processo.hpp"

namespace vorlane {

// The running executable's path. Resolve it at start-up: once an update has replaced the file,
// /proc/self/exe names the deleted old one.
std::filesystem::path caminho_do_executavel();

class ProcessoLinux final : public Processo {
 public:
  explicit ProcessoLinux(std::filesystem::path executavel) : executavel_(std::move(executavel)) {}
  Resultado<std::unique_ptr<Pacote>> criar_pacote(const std::filesystem::path& pasta) override;
  Erro reiniciar() override;
  void encerrar(int status) override;

 private:
  std::filesystem::path executavel_;
};

}  // namespace vorlane
