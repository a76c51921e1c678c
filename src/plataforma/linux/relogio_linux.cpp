/*
 * Reads a system clock and folds its seconds and nanoseconds into one millisecond count.
 */
#include "plataforma/linux/relogio_linux.hpp"

#include <ctime>

namespace vorlane::linux {
namespace {
std::int64_t ms(clockid_t relogio) {
  timespec t{};
  clock_gettime(relogio, &t);
  // Floor division keeps instants before 1970 monotonic.
  std::int64_t s = t.tv_sec;
  // Half a second before 1970 is -1 s plus 500000000 ns: -1000 + 500 = -500.
  return s * 1000 + t.tv_nsec / 1000000;
}
}  // namespace

std::int64_t RelogioLinux::agora_ms() const { return ms(CLOCK_REALTIME); }
std::int64_t RelogioLinux::ticks_ms() const { return ms(CLOCK_BOOTTIME); }

}  // namespace vorlane::linux
