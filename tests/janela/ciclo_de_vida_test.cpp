/*
 * Checks what the window and tray handlers decide: showing the main window, hiding or closing it,
 * and leaving from the menu. The handlers get a window lookup, a shared saindo flag and a Saida
 * whose two callbacks only record, so requests and exit steps can be compared as lists. The flag
 * links the parts: the exit choice sets it, and the close handler reads it.
 */
#include "janela/ciclo_de_vida.hpp"

#include <gtest/gtest.h>

#include "fakes/janela_falsa.hpp"

namespace vorlane {
namespace {

using teste::JanelaFalsa;
using teste::JanelasFalsas;

struct Cenario {
  JanelaFalsa principal;
  JanelasFalsas janelas;
  std::atomic<bool> saindo{false};
  std::vector<std::string> eventos;
  // Both callbacks write to eventos, so their relative order can be checked and the test process
  // goes on running.
  Saida saida{saindo, [this] { eventos.push_back("limpeza"); },
              [this](int s) { eventos.push_back("terminar " + std::to_string(s)); }};
  Cenario() { janelas.janelas["main"] = &principal; }
};

TEST(MostrarJanelaPrincipal, DesminimizaMostraEFocaNessaOrdem) {
  Cenario c;
  mostrar_janela_principal(c.janelas);
  EXPECT_EQ(c.principal.pedidos, (std::vector<std::string>{"desminimizar", "mostrar", "focar"}));
}

TEST(MostrarJanelaPrincipal, SemJanelaPrincipalNadaAcontece) {
  JanelasFalsas vazias;
  mostrar_janela_principal(vazias);  // must not crash
  JanelaFalsa outra;
  // A window under another label must not be taken for the main one.
  vazias.janelas["conexao-whatsapp"] = &outra;
  mostrar_janela_principal(vazias);
  EXPECT_TRUE(outra.pedidos.empty());
}

TEST(Fechar, EscondeEnquantoNaoEstiverSaindo) {
  Cenario c;
  EXPECT_EQ(ao_pedir_fechar(c.saindo, c.principal), DecisaoDeFechar::Esconder);
  EXPECT_EQ(c.principal.pedidos, std::vector<std::string>{"esconder"});
  c.saindo = true;
  // Cleared so that the check below sees only the second call, which must ask nothing of the
  // window.
  c.principal.pedidos.clear();
  EXPECT_EQ(ao_pedir_fechar(c.saindo, c.principal), DecisaoDeFechar::Fechar);
  EXPECT_TRUE(c.principal.pedidos.empty());
}

// Ending the loop instead would return from main and run destructors under WebKit's threads.
TEST(MenuDaBandeja, SairMarcaSaindoGravaOEstadoETerminaComZeroSemPassarPeloLaco) {
  Cenario c;
  ao_escolher_no_menu("sair", c.saida, c.janelas);
  EXPECT_TRUE(c.saindo.load());
  // The cleanup must come first, since nothing can be saved once the process has ended.
  EXPECT_EQ(c.eventos, (std::vector<std::string>{"limpeza", "terminar 0"}));
}

TEST(MenuDaBandeja, AbrirMostraAJanelaEOutrosIdsNadaFazem) {
  Cenario c;
  ao_escolher_no_menu("abrir", c.saida, c.janelas);
  // The three requests are desminimizar, mostrar and focar.
  EXPECT_EQ(c.principal.pedidos.size(), 3u);
  c.principal.pedidos.clear();
  ao_escolher_no_menu("outro", c.saida, c.janelas);
  EXPECT_TRUE(c.principal.pedidos.empty());
  EXPECT_FALSE(c.saindo.load());
}

TEST(IconeDaBandeja, SoOSoltarDoBotaoEsquerdoMostraAJanela) {
  struct Caso {
    AcaoDoPonteiro acao;
    Botao botao;
    bool mostra;
  };
  // A click arrives as a press and a release; reacting to the release alone shows the window once
  // per click. Only one of the rows expects it.
  const Caso casos[] = {
      {AcaoDoPonteiro::Soltou, Botao::Esquerdo, true}, {AcaoDoPonteiro::Pressionou, Botao::Esquerdo, false},
      {AcaoDoPonteiro::Soltou, Botao::Direito, false}, {AcaoDoPonteiro::CliqueDuplo, Botao::Esquerdo, false},
      {AcaoDoPonteiro::Soltou, Botao::Meio, false},    {AcaoDoPonteiro::Entrou, Botao::Esquerdo, false},
      {AcaoDoPonteiro::Moveu, Botao::Esquerdo, false}, {AcaoDoPonteiro::Saiu, Botao::Esquerdo, false},
  };
  for (const auto& caso : casos) {
    // A fresh scenario for each row, so requests from one case cannot count for the next.
    Cenario c;
    ao_evento_do_icone({caso.acao, caso.botao}, c.janelas);
    EXPECT_EQ(!c.principal.pedidos.empty(), caso.mostra)
        << static_cast<int>(caso.acao) << "/" << static_cast<int>(caso.botao);
  }
}

TEST(EspecDaBandeja, DoisItensNaOrdemSemMenuNoCliqueEsquerdo) {
  auto espec = espec_da_bandeja({});
  EXPECT_EQ(espec.id, "vorlane");
  EXPECT_EQ(espec.dica, "Vorlane");
  // Stops the test here if the count is wrong, as the indexing below would read past the end.
  ASSERT_EQ(espec.itens.size(), 2u);
  // The ids must be the same words that ao_escolher_no_menu recognises, or the item would do
  // nothing.
  EXPECT_EQ(espec.itens[0].id, "abrir");
  EXPECT_EQ(espec.itens[0].texto, "Abrir Vorlane");
  EXPECT_EQ(espec.itens[1].id, "sair");
  EXPECT_EQ(espec.itens[1].texto, "Sair");
  EXPECT_FALSE(espec.menu_no_clique_esquerdo);
}

}  // namespace
}  // namespace vorlane
