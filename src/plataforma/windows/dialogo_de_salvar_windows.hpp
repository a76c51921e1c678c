// The system save dialog (IFileSaveDialog), owned by the main window.
#pragma once
#include <windows.h>

#include "plataforma/dialogo_de_salvar.hpp"

namespace vorlane::windows {

class DialogoDeSalvarWindows final : public DialogoDeSalvar {
 public:
  explicit DialogoDeSalvarWindows(std::function<HWND()> dona) : dona_(std::move(dona)) {}
  // Modal on the main thread; ao_fechar runs before this returns.
  void escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) override;

 private:
  std::function<HWND()> dona_;
};

}  // namespace vorlane::windows
