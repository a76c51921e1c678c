/*
 * Reads two clocks in milliseconds: agora_ms follows the system time, which can be adjusted, while
 * ticks_ms counts from boot.
 */
#include "plataforma/windows/relogio_windows.hpp"

#include <windows.h>

#include <chrono>

namespace vorlane::windows {

std::int64_t RelogioWindows::agora_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t RelogioWindows::ticks_ms() const { return static_cast<std::int64_t>(GetTickCount64()); }

}  // namespace vorlane::windows
