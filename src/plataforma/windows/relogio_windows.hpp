// The wall clock and GetTickCount64, which keeps counting through sleep and hibernation.
#pragma once
#include "plataforma/relogio.hpp"

namespace vorlane::windows {

class RelogioWindows final : public Relogio {
 public:
  std::int64_t agora_ms() const override;
  std::int64_t ticks_ms() const override;
};

}  // namespace vorlane::windows
