// A connection window that only remembers what the command asked of it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "plataforma/janela_de_conexao.hpp"

namespace vorlane::teste {

class JanelaDeConexaoFalsa final : public JanelaDeConexao {
 public:
  std::vector<std::string> pedidos;  // "destruir" or "abrir <endereco>", in order
  bool falhar_ao_abrir = false;
  std::function<void()> ao_destruir;  // of the window that is open now

  void destruir() override {
    pedidos.push_back("destruir");
    sumir();
  }
  bool abrir(const std::string& endereco, std::function<void()> ao_destruir_) override {
    pedidos.push_back("abrir " + endereco);
    if (falhar_ao_abrir) return false;
    ao_destruir = std::move(ao_destruir_);
    return true;
  }
  // The open window goes away (completion, the user, replacement).
  void sumir() {
    if (auto f = std::exchange(ao_destruir, nullptr)) f();
  }
};

}  // namespace vorlane::teste
