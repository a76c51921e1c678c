// A credential store of one entry in memory, answering at once; counts writes and deletions.
#pragma once
#include <optional>
#include <string>

#include "plataforma/cofre_do_sistema.hpp"

namespace vorlane::teste {

// Each callback runs before its method returns, so a test can check the outcome on the next line.
// The alcancavel flag governs all four operations, while aceita_gravar blocks writes alone.
struct CofreFalso final : CofreDoSistema {
  bool alcancavel = true;
  bool aceita_gravar = true;
  std::optional<std::string> entrada;
  int gravacoes = 0;
  int apagamentos = 0;

  void disponivel(std::function<void(bool)> resposta) override { resposta(alcancavel); }
  void ler(std::function<void(std::optional<std::string>)> resposta) override {
    resposta(alcancavel ? entrada : std::nullopt);
  }
  void gravar(std::string texto, std::function<void(bool)> resposta) override {
    bool gravou = alcancavel && aceita_gravar;
    if (gravou) {
      entrada = std::move(texto);
      ++gravacoes;
    }
    resposta(gravou);
  }
  void apagar(std::function<void()> pronto) override {
    // Deleting with no entry still counts. An unreachable store keeps entrada and the counter as
    // they were, yet pronto runs either way.
    if (alcancavel) {
      entrada.reset();
      ++apagamentos;
    }
    pronto();
  }
};

}  // namespace vorlane::teste
