// The wall clock and the tick count since the machine booted.
#pragma once
#include <cstdint>

namespace vorlane {

class Relogio {
 public:
  virtual ~Relogio() = default;
  virtual std::int64_t agora_ms() const = 0;  // milliseconds since 1970, negative before it
  virtual std::int64_t ticks_ms() const = 0;  // milliseconds since boot, counting suspend
};

}  // namespace vorlane
