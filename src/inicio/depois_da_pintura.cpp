/*
 * Holds a queue that the main loop fills and drains, and a flag under trava_ that other threads
 * wait on. The flag is set only after the queue is empty, so waiting threads resume once all
 * queued tasks have run.
 */
#include "inicio/depois_da_pintura.hpp"

#include "inicio/linha_do_tempo.hpp"

namespace vorlane {

DepoisDaPrimeiraPintura::DepoisDaPrimeiraPintura() : thread_principal_(std::this_thread::get_id()) {}

DepoisDaPrimeiraPintura::~DepoisDaPrimeiraPintura() {
  {
    // Setting the flag under the lock keeps the timer thread from missing it between its check and
    // its wait, which would delay the join until the deadline.
    std::lock_guard g(trava_);
    parar_ = true;
  }
  liberou_.notify_all();
  if (prazo_.joinable()) prazo_.join();
}

void DepoisDaPrimeiraPintura::agendar(std::function<void()> tarefa) {
  if (liberada()) return tarefa();
  fila_.push_back(std::move(tarefa));
}

void DepoisDaPrimeiraPintura::liberar() {
  // A queued task may queue another; it runs after those already waiting.
  if (liberando_ || liberada()) return;
  liberando_ = true;
  marcar_etapa("depois da primeira pintura");
  while (!fila_.empty()) {
    // Moved out and popped before it runs, because the task may push to the same queue.
    auto tarefa = std::move(fila_.front());
    fila_.pop_front();
    tarefa();
  }
  {
    std::lock_guard g(trava_);
    liberada_ = true;
  }
  liberou_.notify_all();
}

bool DepoisDaPrimeiraPintura::liberada() const {
  std::lock_guard g(trava_);
  return liberada_;
}

void DepoisDaPrimeiraPintura::liberar_apos(Laco& laco, std::chrono::milliseconds prazo) {
  prazo_ = std::thread([this, &laco, prazo] {
    std::unique_lock g(trava_);
    // False means the deadline passed with neither release nor shutdown; the queue belongs to the
    // main loop, so the release is posted there.
    if (liberou_.wait_for(g, prazo, [this] { return liberada_ || parar_; })) return;
    laco.no_laco([this] { liberar(); });
  });
}

void DepoisDaPrimeiraPintura::esperar() {
  if (std::this_thread::get_id() == thread_principal_) return liberar();
  std::unique_lock g(trava_);
  liberou_.wait(g, [this] { return liberada_; });
}

}  // namespace vorlane
