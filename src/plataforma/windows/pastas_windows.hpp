// The roaming and local application-data known folders, joined with the application identifier.
#pragma once
#include <string>

#include "plataforma/pastas.hpp"

namespace vorlane::windows {

class PastasWindows final : public Pastas {
 public:
  explicit PastasWindows(std::string identificador);
  std::filesystem::path roaming() const override { return roaming_; }
  std::filesystem::path local() const override { return local_; }
  // WebView2 keeps its cache inside its user-data folder.
  std::filesystem::path dados_do_webview() const override { return local_ / L"WebView2"; }
  std::filesystem::path cache_do_webview() const override { return dados_do_webview(); }
  // The WhatsApp connection window's own, apart from the main window's.
  std::filesystem::path dados_da_conexao() const { return local_ / L"WebView2-conexao"; }

 private:
  std::filesystem::path roaming_;
  std::filesystem::path local_;
};

}  // namespace vorlane::windows
