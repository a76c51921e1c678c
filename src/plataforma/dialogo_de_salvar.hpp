// The system's save-file dialog and the file write that follows it.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <variant>

namespace vorlane {

struct Cancelado {};
struct DestinoNaoLocal {};  // the person chose something that has no local path
using Escolha = std::variant<Cancelado, DestinoNaoLocal, std::filesystem::path>;

class DialogoDeSalvar {
 public:
  virtual ~DialogoDeSalvar() = default;
  // Shows the dialog with only the suggested name set; ao_fechar runs on the main loop once it closes.
  virtual void escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) = 0;
};

class GravadorDeArquivo {
 public:
  virtual ~GravadorDeArquivo() = default;
  // Replaces the whole file; when it fails, a file that was there keeps its old content.
  virtual bool gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) = 0;
};

}  // namespace vorlane
