// The process port on Windows: update packages held open until started, restarts through
// CreateProcessW, immediate exit.
#pragma once
#include <filesystem>
#include <functional>

#include "plataforma/processo.hpp"

namespace vorlane::windows {

std::filesystem::path caminho_do_executavel();

class ProcessoWindows final : public Processo {
 public:
  // antes_de_reiniciar lets go of the single-instance lock, so the fresh start becomes the first instance.
  ProcessoWindows(std::filesystem::path executavel, std::function<void()> antes_de_reiniciar)
      : executavel_(std::move(executavel)), antes_de_reiniciar_(std::move(antes_de_reiniciar)) {}
  Resultado<std::unique_ptr<Pacote>> criar_pacote(const std::filesystem::path& pasta) override;
  Erro reiniciar() override;
  void encerrar(int status) override;

 private:
  std::filesystem::path executavel_;
  std::function<void()> antes_de_reiniciar_;
};

}  // namespace vorlane::windows
