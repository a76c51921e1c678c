/*
 * Maps close requests, tray menu choices and tray icon clicks to hiding, showing or quitting, with
 * `saindo` deciding whether a close request really closes the window.
 */
#include "janela/ciclo_de_vida.hpp"

namespace vorlane {

void mostrar_janela_principal(Janelas& janelas) {
  Janela* janela = janelas.procurar(kRotuloPrincipal);
  if (!janela) return;
  janela->desminimizar();
  janela->mostrar();
  janela->focar();
}

DecisaoDeFechar ao_pedir_fechar(const std::atomic<bool>& saindo, Janela& janela) {
  if (saindo.load()) return DecisaoDeFechar::Fechar;
  janela.esconder();
  return DecisaoDeFechar::Esconder;
}

EspecDaBandeja espec_da_bandeja(Icone icone) {
  return EspecDaBandeja{
      .id = "vorlane",
      .dica = "Vorlane",
      .itens = {{"abrir", "Abrir Vorlane"}, {"sair", "Sair"}},
      .menu_no_clique_esquerdo = false,
      .icone = icone,
  };
}

void ao_escolher_no_menu(std::string_view id, Saida& saida, Janelas& janelas) {
  if (id == "sair") {
    // The flag is set first, so a close request that arrives during the clean-up or the exit is
    // answered with Fechar instead of hiding the window.
    saida.saindo.store(true);
    saida.limpeza();
    saida.terminar(0);
  } else if (id == "abrir") {
    mostrar_janela_principal(janelas);
  }
}

void ao_evento_do_icone(const EventoDoIcone& evento, Janelas& janelas) {
  if (evento.acao == AcaoDoPonteiro::Soltou && evento.botao == Botao::Esquerdo) mostrar_janela_principal(janelas);
}

}  // namespace vorlane
