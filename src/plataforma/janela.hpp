// A top-level window of the shell, addressed by its label.
#pragma once
#include <string_view>

#include "base/rotulos.hpp"

namespace vorlane {

// What a close request ends in: the close handler's answer.
enum class DecisaoDeFechar { Fechar, Esconder };

// Requests may fail silently: callers ignore failures by rule.
class Janela {
 public:
  virtual ~Janela() = default;
  virtual void desminimizar() = 0;
  virtual void mostrar() = 0;
  virtual void focar() = 0;
  virtual void esconder() = 0;
  virtual void minimizar() = 0;
  virtual void centralizar() = 0;
  virtual void fechar() = 0;  // a close request: the close handler decides
  virtual bool maximizada() const = 0;
  virtual void alternar_maximizar() = 0;
  virtual void definir_tamanho(int largura, int altura) = 0;  // logical pixels
  virtual void iniciar_arrasto() = 0;                         // uses the webview's last button press
};

class Janelas {
 public:
  virtual ~Janelas() = default;
  virtual Janela* procurar(std::string_view rotulo) = 0;  // nullptr: no such window
};

}  // namespace vorlane
