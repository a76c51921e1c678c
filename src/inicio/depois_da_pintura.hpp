// What the first frame does not need — the tray, the vault, notifications, the update engine's
// network — waits here until the page has painted (or is late), then runs in the order it came.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "plataforma/laco.hpp"

namespace vorlane {

// A page that has not painted by then (a broken bundle, a crashed web process) still gets its tray.
inline constexpr std::chrono::seconds kPrazoDaPrimeiraPintura{10};

class DepoisDaPrimeiraPintura {
 public:
  DepoisDaPrimeiraPintura();

  // Main loop only: runs tarefa now once released, otherwise after everything queued before it.
  void agendar(std::function<void()> tarefa);

  // Main loop only: runs the queue in order, once; later calls do nothing.
  void liberar();
  bool liberada() const;

  // Releases through the loop after prazo, unless the page painted first.
  void liberar_apos(Laco& laco, std::chrono::milliseconds prazo);

  // Any thread: blocks until released. On the main thread it releases instead, since nothing
  // else could release it while that thread waits.
  void esperar();

 private:
  std::thread::id thread_principal_;
  std::deque<std::function<void()>> fila_;
  bool liberando_ = false;
  mutable std::mutex trava_;
  std::condition_variable_any liberou_;
  bool liberada_ = false;
  std::jthread prazo_;  // last: stopped and joined before the rest goes
};

}  // namespace vorlane
