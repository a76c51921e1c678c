/*
 * Runs the main thread's message loop and lets other threads hand it work. Tasks wait in a locked
 * queue, and a private message to a hidden window makes its procedure run them in order. Quitting
 * is posted to the thread recorded at construction.
 */
#include "plataforma/windows/laco_windows.hpp"

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {
constexpr UINT kTarefas = WM_APP + 1;
}

LacoWindows::LacoWindows()
    : thread_principal_(GetCurrentThreadId()),
      janela_(criar_janela_de_mensagens(L"VorlaneLaco", L"", &LacoWindows::procedimento, this)) {}

LacoWindows::~LacoWindows() {
  if (janela_) DestroyWindow(janela_);
}

LRESULT CALLBACK LacoWindows::procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem == kTarefas) {
    if (auto* laco = dono_da_janela<LacoWindows>(janela)) laco->executar_pendentes();
    return 0;
  }
  return DefWindowProcW(janela, mensagem, w, l);
}

void LacoWindows::executar_pendentes() {
  std::deque<std::function<void()>> lote;
  {
    std::lock_guard g(trava_);
    // Tasks run after the lock is released, so one may call no_laco without deadlocking; its new
    // task waits for the next message.
    lote.swap(pendentes_);
  }
  for (auto& tarefa : lote) tarefa();
}

int LacoWindows::rodar() {
  MSG msg;
  BOOL r;
  while ((r = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // WM_QUIT carries the exit status; a GetMessageW failure (-1) gives 1.
  return r == 0 ? static_cast<int>(msg.wParam) : 1;
}

bool LacoWindows::pedir_saida(int status) {
  return PostThreadMessageW(thread_principal_, WM_QUIT, static_cast<WPARAM>(status), 0);
}

void LacoWindows::no_laco(std::function<void()> tarefa) {
  {
    std::lock_guard g(trava_);
    pendentes_.push_back(std::move(tarefa));
  }
  PostMessageW(janela_, kTarefas, 0, 0);
}

}  // namespace vorlane::windows
