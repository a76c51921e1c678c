// The default handler for an address, through ShellExecuteW.
#pragma once
#include "plataforma/abridor.hpp"

namespace vorlane::windows {

class AbridorWindows final : public Abridor {
 public:
  // endereco is the URL parser's normalised address; nothing else reaches this.
  bool abrir(const std::string& endereco) override;
};

}  // namespace vorlane::windows
