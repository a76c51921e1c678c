// Whole-file replacement through a temporary file in the same folder and an atomic rename.
#pragma once
#include "plataforma/dialogo_de_salvar.hpp"

namespace vorlane::linux {

class GravadorDeArquivoPosix final : public GravadorDeArquivo {
 public:
  bool gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) override;
};

}  // namespace vorlane::linux
