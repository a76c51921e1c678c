// This process's own life: restarting itself, handing over to an installer, ending.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "base/resultado.hpp"

namespace vorlane {

// An update package held open from its first written byte to its start, so the program started is
// the very file whose bytes were read back and verified, whatever happens to its name meanwhile.
class Pacote {
 public:
  virtual ~Pacote() = default;  // a package never started is removed
  virtual Status gravar(std::span<const std::uint8_t> pedaco) = 0;
  // Ends the writing: from here on the bytes can no longer change through this package.
  virtual Status concluir() = 0;
  // After concluir: the whole content from its first byte, piece by piece.
  virtual Status ler(const std::function<void(std::span<const std::uint8_t>)>& ao_pedaco) = 0;
  // After concluir: makes it executable and starts it detached, this process keeps running.
  virtual Status iniciar(std::span<const std::string> argumentos) = 0;
};

class Processo {
 public:
  virtual ~Processo() = default;
  // A new, empty package in `pasta`, which is created when missing and left openable by this user only.
  virtual Resultado<std::unique_ptr<Pacote>> criar_pacote(const std::filesystem::path& pasta) = 0;
  // Replaces this process with a fresh start of the application; returns only when that failed.
  virtual Erro reiniciar() = 0;
  // Ends the process at once with this status (no clean-up); returns only in tests.
  virtual void encerrar(int status) = 0;
};

}  // namespace vorlane
