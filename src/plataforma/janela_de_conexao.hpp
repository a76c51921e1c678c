// The fenced window in which a company connects its WhatsApp Business number.
#pragma once
#include <functional>
#include <string>

namespace vorlane {

class JanelaDeConexao {
 public:
  virtual ~JanelaDeConexao() = default;
  // Destroys the open window at once, without a close request; a failure is ignored.
  virtual void destruir() = 0;
  // Opens a window on endereco; ao_destruir runs once when that window is gone, whatever
  // ended it. false: the window could not be made.
  virtual bool abrir(const std::string& endereco, std::function<void()> ao_destruir) = 0;
};

}  // namespace vorlane
