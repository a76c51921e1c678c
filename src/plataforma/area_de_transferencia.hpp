// The system clipboard: one handle shared by every caller.
#pragma once
#include <string_view>

namespace vorlane {

class AreaDeTransferencia {
 public:
  virtual ~AreaDeTransferencia() = default;
  // Replaces the clipboard's content with plain text; false when the clipboard is unavailable.
  virtual bool copiar_texto(std::string_view texto) = 0;
};

}  // namespace vorlane
