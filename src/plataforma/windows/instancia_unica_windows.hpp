// Single instance per logon session: a named mutex "<id>-sim" in the session namespace and a
// message-only window (class "<id>-sic", title "<id>-siw") that receives the hand-off.
#pragma once
#include <windows.h>

#include <string>

#include "plataforma/instancia_unica.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {

class InstanciaUnicaWindows final : public InstanciaUnica {
 public:
  explicit InstanciaUnicaWindows(std::string identificador);
  ~InstanciaUnicaWindows() override;
  InstanciaUnicaWindows(const InstanciaUnicaWindows&) = delete;
  InstanciaUnicaWindows& operator=(const InstanciaUnicaWindows&) = delete;

  Resultado<Papel> adquirir(std::function<void()> ao_receber) override;
  // Lets a fresh start of the program become the first instance (restart after an update).
  void liberar();

 private:
  static LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
  Status passar_adiante();

  std::wstring trava_;
  std::wstring classe_;
  std::wstring titulo_;
  Handle mutex_;
  HWND janela_ = nullptr;
  std::function<void()> ao_receber_;
};

}  // namespace vorlane::windows
