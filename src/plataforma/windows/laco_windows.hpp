// The main thread's Win32 message loop; tasks from any thread reach it through a message window.
#pragma once
#include <windows.h>

#include <deque>
#include <mutex>

#include "plataforma/laco.hpp"

namespace vorlane::windows {

class LacoWindows final : public Laco {
 public:
  LacoWindows();  // on the main thread
  ~LacoWindows() override;
  LacoWindows(const LacoWindows&) = delete;
  LacoWindows& operator=(const LacoWindows&) = delete;

  int rodar() override;
  bool pedir_saida(int status) override;
  void no_laco(std::function<void()> tarefa) override;

 private:
  static LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l);
  void executar_pendentes();

  DWORD thread_principal_;
  HWND janela_ = nullptr;
  std::mutex trava_;
  std::deque<std::function<void()>> pendentes_;
};

}  // namespace vorlane::windows
