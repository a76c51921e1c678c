// The system's credential store, reduced to the one entry of the session vault.
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace vorlane {

// Every answer comes on the main loop; store failures arrive as false or nullopt, never as errors,
// because the vault turns them into silence anyway.
class CofreDoSistema {
 public:
  virtual ~CofreDoSistema() = default;
  virtual void disponivel(std::function<void(bool)> resposta) = 0;                 // can the store be reached?
  virtual void ler(std::function<void(std::optional<std::string>)> resposta) = 0;  // nullopt: absent or unreadable
  virtual void gravar(std::string texto, std::function<void(bool)> resposta) = 0;  // replaces the entry
  virtual void apagar(std::function<void()> pronto) = 0;
};

}  // namespace vorlane
