// A main loop the test thread turns by hand, fed from any thread.
#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "plataforma/laco.hpp"

namespace vorlane::teste {

struct LacoEmFila final : Laco {
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::function<void()>> fila;
  int rodar() override { return 0; }
  bool pedir_saida(int) override { return true; }
  void no_laco(std::function<void()> tarefa) override {
    std::lock_guard l(m);
    fila.push_back(std::move(tarefa));
    cv.notify_one();
  }
  // Runs tasks until pronto() holds; false after ten seconds without it.
  bool girar_ate(const std::function<bool()>& pronto) {
    while (!pronto()) {
      std::unique_lock l(m);
      if (!cv.wait_for(l, std::chrono::seconds(10), [&] { return !fila.empty(); })) return false;
      auto t = std::move(fila.front());
      fila.pop_front();
      l.unlock();
      t();
    }
    return true;
  }
};

}  // namespace vorlane::teste
