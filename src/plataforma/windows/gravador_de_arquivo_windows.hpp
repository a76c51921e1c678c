// Saves a whole file all or nothing: a temporary file beside it, flushed, then moved over it.
#pragma once
#include "plataforma/dialogo_de_salvar.hpp"

namespace vorlane::windows {

class GravadorDeArquivoWindows final : public GravadorDeArquivo {
 public:
  bool gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) override;
};

}  // namespace vorlane::windows
