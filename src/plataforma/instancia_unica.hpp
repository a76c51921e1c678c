// The per-user single-instance lock with its hand-off channel to the first instance.
#pragma once
#include <functional>

#include "base/resultado.hpp"

namespace vorlane {

enum class Papel { Primeira, Segunda };

class InstanciaUnica {
 public:
  virtual ~InstanciaUnica() = default;
  // Takes the lock. A second launch has already handed over when this answers Segunda.
  // ao_receber runs on the main loop each time a later launch hands over.
  virtual Resultado<Papel> adquirir(std::function<void()> ao_receber) = 0;
};

}  // namespace vorlane
