// Opens addresses with the desktop's default handler for their scheme.
#pragma once
#include "plataforma/abridor.hpp"

namespace vorlane::linux {

class AbridorGio final : public Abridor {
 public:
  bool abrir(const std::string& endereco) override;
};

}  // namespace vorlane::linux
