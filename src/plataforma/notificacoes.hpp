// The system's notification service: one notification of a title and a body, nothing else.
#pragma once
#include <functional>
#include <string>

namespace vorlane {

class Notificacoes {
 public:
  virtual ~Notificacoes() = default;
  // titulo and corpo are plain text; ao_terminar(false) when the service refused, on the main loop.
  virtual void mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) = 0;
};

}  // namespace vorlane
