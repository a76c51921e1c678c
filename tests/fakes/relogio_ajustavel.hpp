// A clock the test sets by hand.
#pragma once
#include "plataforma/relogio.hpp"

namespace vorlane::teste {

struct RelogioAjustavel final : Relogio {
  std::int64_t agora = 1'760'000'000'000;
  std::int64_t ticks = 3'600'000;
  std::int64_t agora_ms() const override { return agora; }
  std::int64_t ticks_ms() const override { return ticks; }
  void passar(std::int64_t ms) {
    agora += ms;
    ticks += ms;
  }
};

}  // namespace vorlane::teste
