// The GTK main loop as the shell's event loop.
#pragma once
#include "plataforma/laco.hpp"

namespace vorlane::linux {

class LacoGtk final : public Laco {
 public:
  int rodar() override;
  bool pedir_saida(int status) override;
  void no_laco(std::function<void()> tarefa) override;

 private:
  int status_ = 0;
};

}  // namespace vorlane::linux
