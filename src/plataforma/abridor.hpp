// The system's default handler for addresses (browser, mail client, dialler).
#pragma once
#include <string>

namespace vorlane {

class Abridor {
 public:
  virtual ~Abridor() = default;
  virtual bool abrir(const std::string& endereco) = 0;  // false: no handler took it
};

}  // namespace vorlane
