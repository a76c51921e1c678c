// Wall clock and CLOCK_BOOTTIME, which keeps counting through suspend.
#pragma once
#include "plataforma/relogio.hpp"

namespace vorlane::linux {

class RelogioLinux final : public Relogio {
 public:
  std::int64_t agora_ms() const override;
  std::int64_t ticks_ms() const override;
};

}  // namespace vorlane::linux
