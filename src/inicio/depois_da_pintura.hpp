// What the first frame does not need — the tray, the vault, notifications, the update engine's
// network — waits here until the page has painted (or is late), then runs in the order it came.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "plataforma/laco.hpp"

namespace vorlane {

// A page that has not painted by then (a broken bundle, a crashed web process) still gets its tray.
inline constexpr std::chrono::seconds kPrazoDaPrimeiraPintura{10};

class DepoisDaPrimeiraPintura {
 public:
  DepoisDaPrimeiraPintura();
  ~DepoisDaPrimeiraPintura();
  DepoisDaPrimeiraPintura(const DepoisDaPrimeiraPintura&) = delete;
  DepoisDaPrimeiraPintura& operator=(const DepoisDaPrimeiraPintura&) = delete;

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
  // A plain condition variable and flag: mingw's stop_token wait could miss the stop and hang the join.
  std::condition_variable liberou_;
  bool liberada_ = false;
  bool parar_ = false;
  std::thread prazo_;
};

}  // namespace vorlane
