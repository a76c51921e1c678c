// The GTK clipboard (the CLIPBOARD selection), written from the main thread.
#pragma once
#include <mutex>

#include "plataforma/area_de_transferencia.hpp"

namespace vorlane::linux {

class AreaDeTransferenciaGtk final : public AreaDeTransferencia {
 public:
  bool copiar_texto(std::string_view texto) override;

 private:
  std::mutex trava_;  // the one clipboard handle, shared by every caller
};

}  // namespace vorlane::linux
