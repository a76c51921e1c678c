// A value or the reason it could not be made; errors travel as values inside the shell.
#pragma once
#include <string>
#include <utility>
#include <variant>

namespace vorlane {

struct Erro {
  std::string mensagem;
};

struct Ok {};

template <class T>
class Resultado {
 public:
  Resultado(T valor) : v_(std::move(valor)) {}   // NOLINT: implicit by design
  Resultado(Erro erro) : v_(std::move(erro)) {}  // NOLINT
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& valor() { return std::get<0>(v_); }
  const T& valor() const { return std::get<0>(v_); }
  T* operator->() { return &valor(); }
  T& operator*() { return valor(); }
  const Erro& erro() const { return std::get<1>(v_); }

 private:
  std::variant<T, Erro> v_;
};

using Status = Resultado<Ok>;

}  // namespace vorlane
