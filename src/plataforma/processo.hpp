// This process's own life: restarting itself, handing over to an installer, ending.
#pragma once
#include <filesystem>
#include <span>
#include <string>

#include "base/resultado.hpp"

namespace vorlane {

class Processo {
 public:
  virtual ~Processo() = default;
  // Starts the program at `programa` detached from this process, which keeps running.
  virtual Status iniciar_instalador(const std::filesystem::path& programa, std::span<const std::string> argumentos) = 0;
  // Replaces this process with a fresh start of the application; returns only when that failed.
  virtual Erro reiniciar() = 0;
  // Ends the process at once with this status (no clean-up); returns only in tests.
  virtual void encerrar(int status) = 0;
};

}  // namespace vorlane
