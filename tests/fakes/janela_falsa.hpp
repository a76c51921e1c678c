// A window that records the requests it receives, in order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "plataforma/janela.hpp"

namespace vorlane::teste {

// Requests append their name to pedidos and change nothing else, so comparing one vector checks
// both which calls came and their order. JanelasFalsas is the lookup by label that hands such
// windows to the code under test.
class JanelaFalsa : public Janela {
 public:
  std::vector<std::string> pedidos;
  bool maximizada_ = false;

  void desminimizar() override { pedidos.push_back("desminimizar"); }
  void mostrar() override { pedidos.push_back("mostrar"); }
  void focar() override { pedidos.push_back("focar"); }
  void esconder() override { pedidos.push_back("esconder"); }
  void minimizar() override { pedidos.push_back("minimizar"); }
  void centralizar() override { pedidos.push_back("centralizar"); }
  void fechar() override { pedidos.push_back("fechar"); }
  bool maximizada() const override { return maximizada_; }
  // Leaves maximizada_ as it is; a test that needs the new state sets the field itself.
  void alternar_maximizar() override { pedidos.push_back("alternar_maximizar"); }
  void definir_tamanho(int l, int a) override {
    pedidos.push_back("definir_tamanho " + std::to_string(l) + "x" + std::to_string(a));
  }
  void iniciar_arrasto() override { pedidos.push_back("iniciar_arrasto"); }
};

class JanelasFalsas : public Janelas {
 public:
  // The pointers do not own: a registered window must outlive its lookups. std::less<> lets find
  // take a string_view directly.
  std::map<std::string, JanelaFalsa*, std::less<>> janelas;
  Janela* procurar(std::string_view rotulo) override {
    auto it = janelas.find(rotulo);
    return it == janelas.end() ? nullptr : it->second;
  }
};

}  // namespace vorlane::teste
