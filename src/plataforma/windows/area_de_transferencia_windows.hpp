// The Windows clipboard as CF_UNICODETEXT, one caller at a time.
#pragma once
#include <mutex>

#include "plataforma/area_de_transferencia.hpp"

namespace vorlane::windows {

class AreaDeTransferenciaWindows final : public AreaDeTransferencia {
 public:
  bool copiar_texto(std::string_view texto) override;

 private:
  std::mutex trava_;
};

}  // namespace vorlane::windows
