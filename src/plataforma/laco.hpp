// The main-thread event loop.
#pragma once
#include <functional>

namespace vorlane {

class Laco {
 public:
  virtual ~Laco() = default;
  virtual int rodar() = 0;
  virtual bool pedir_saida(int status) = 0;                // false: the loop refused to end
  virtual void no_laco(std::function<void()> tarefa) = 0;  // runs tarefa on the main loop, in order
};

}  // namespace vorlane
