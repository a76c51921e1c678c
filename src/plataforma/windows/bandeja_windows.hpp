// The notification-area icon (Shell_NotifyIconW, version 4) with its menu; its balloon also
// carries the shell's notifications.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "plataforma/bandeja.hpp"
#include "plataforma/notificacoes.hpp"

namespace vorlane::windows {

class BandejaWindows final : public Bandeja, public Notificacoes {
 public:
  BandejaWindows() = default;
  ~BandejaWindows() override;
  BandejaWindows(const BandejaWindows&) = delete;
  BandejaWindows& operator=(const BandejaWindows&) = delete;

  Status criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
               std::function<void(const EventoDoIcone&)> ao_icone) override;
  // A balloon from the icon; refused while there is no icon.
  void mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) override;

 private:
  static LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
  bool acrescentar_icone();
  void abrir_menu(POINT onde);

  HWND janela_ = nullptr;
  HICON icone_ = nullptr;
  std::wstring dica_;
  std::vector<ItemDeMenu> itens_;
  bool menu_no_clique_esquerdo_ = false;
  std::function<void(std::string_view)> ao_menu_;
  std::function<void(const EventoDoIcone&)> ao_icone_;
  UINT barra_recriada_ = 0;
};

// An icon handle of the RGBA image, or nullptr.
HICON criar_icone(const Icone& icone);

}  // namespace vorlane::windows
