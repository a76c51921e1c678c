// Known per-user folders, already joined with the application identifier.
#pragma once
#include <filesystem>

namespace vorlane {

class Pastas {
 public:
  virtual ~Pastas() = default;
  virtual std::filesystem::path roaming() const = 0;  // window state, highest-run version
  virtual std::filesystem::path local() const = 0;    // "logs" lives under it
  // The webview's storage and cache, kept across restarts so page storage survives.
  virtual std::filesystem::path dados_do_webview() const = 0;
  virtual std::filesystem::path cache_do_webview() const = 0;
};

}  // namespace vorlane
