// The main window's lifecycle rules: bring it forward, close to the tray, and the tray's handlers.
#pragma once
#include <atomic>
#include <functional>
#include <string_view>

#include "plataforma/bandeja.hpp"
#include "plataforma/janela.hpp"

namespace vorlane {

inline constexpr std::string_view kAvisoSemBandeja = "[vorlane] bandeja indisponível neste ambiente — seguindo sem ela";

void mostrar_janela_principal(Janelas& janelas);

// Runs on every close request; hides the window unless the user is quitting.
DecisaoDeFechar ao_pedir_fechar(const std::atomic<bool>& saindo, Janela& janela);

EspecDaBandeja espec_da_bandeja(Icone icone);

// Quitting never returns through destructors: the webview's threads are still running then.
struct Saida {
  std::atomic<bool>& saindo;
  std::function<void()> limpeza;      // the exit clean-up (window state)
  std::function<void(int)> terminar;  // ends the process at once
};

void ao_escolher_no_menu(std::string_view id, Saida& saida, Janelas& janelas);
void ao_evento_do_icone(const EventoDoIcone& evento, Janelas& janelas);

}  // namespace vorlane
