// The process port on Windows: installers and restarts through CreateProcessW, immediate exit.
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
  Status iniciar_instalador(const std::filesystem::path& programa, std::span<const std::string> argumentos) override;
  Erro reiniciar() override;
  void encerrar(int status) override;

 private:
  std::filesystem::path executavel_;
  std::function<void()> antes_de_reiniciar_;
};

}  // namespace vorlane::windows
