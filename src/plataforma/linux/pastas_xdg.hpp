// Per-user folders on Linux: XDG config (the "roaming" folder) and XDG state (the local one).
#pragma once
#include "plataforma/pastas.hpp"

namespace vorlane::linux {

class PastasXdg final : public Pastas {
 public:
  std::filesystem::path roaming() const override;
  std::filesystem::path local() const override;
  std::filesystem::path dados_do_webview() const override;
  std::filesystem::path cache_do_webview() const override;
};

}  // namespace vorlane::linux
