#include "plataforma/windows/instancia_unica_windows.hpp"

#include <vector>

namespace vorlane::windows {
namespace {

// Marks our own hand-off among whatever else might send this window WM_COPYDATA.
constexpr ULONG_PTR kPassagem = 0x564F524C;  // "VORL"

// The first instance may hold the mutex a moment before its window exists.
constexpr int kTentativas = 100;
constexpr DWORD kIntervaloMs = 50;

}  // namespace

InstanciaUnicaWindows::InstanciaUnicaWindows(std::string identificador)
    : trava_(largo(identificador + "-sim")),
      classe_(largo(identificador + "-sic")),
      titulo_(largo(identificador + "-siw")) {}

InstanciaUnicaWindows::~InstanciaUnicaWindows() { liberar(); }

void InstanciaUnicaWindows::liberar() {
  if (janela_) DestroyWindow(janela_);
  janela_ = nullptr;
  mutex_.reset();
}

Resultado<Papel> InstanciaUnicaWindows::adquirir(std::function<void()> ao_receber) {
  // No "Global\\" prefix: the name lives in this logon session's namespace.
  Handle mutex(CreateMutexW(nullptr, FALSE, trava_.c_str()));
  if (!mutex) return erro_do_windows("não foi possível criar a trava de instância única");
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    if (auto r = passar_adiante(); !r) return r.erro();
    return Papel::Segunda;
  }
  ao_receber_ = std::move(ao_receber);
  janela_ = criar_janela_de_mensagens(classe_.c_str(), titulo_.c_str(), &InstanciaUnicaWindows::procedimento, this);
  if (!janela_) return erro_do_windows("não foi possível criar a janela de passagem");
  mutex_ = std::move(mutex);
  return Papel::Primeira;
}

// The working directory and the arguments travel as one UTF-16 block; the receiver reads none of it.
Status InstanciaUnicaWindows::passar_adiante() {
  std::vector<wchar_t> pasta(MAX_PATH);
  pasta.resize(GetCurrentDirectoryW(static_cast<DWORD>(pasta.size()), pasta.data()));
  std::wstring carga(pasta.begin(), pasta.end());
  carga.push_back(L'\0');
  carga += GetCommandLineW();
  COPYDATASTRUCT dados{kPassagem, static_cast<DWORD>((carga.size() + 1) * sizeof(wchar_t)), carga.data()};
  for (int i = 0; i < kTentativas; ++i) {
    if (HWND primeira = FindWindowExW(HWND_MESSAGE, nullptr, classe_.c_str(), titulo_.c_str())) {
      // This launch came from the person and may come forward; it hands that right to the first
      // instance, which then brings its window forward instead of flashing it in the taskbar.
      DWORD processo = 0;
      GetWindowThreadProcessId(primeira, &processo);
      AllowSetForegroundWindow(processo);
      DWORD_PTR resultado = 0;
      if (SendMessageTimeoutW(primeira, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&dados), SMTO_ABORTIFHUNG, 5000,
                              &resultado))
        return Ok{};
      return erro_do_windows("a primeira instância não respondeu");
    }
    Sleep(kIntervaloMs);
  }
  return Erro{"a primeira instância não tem janela de passagem"};
}

LRESULT CALLBACK InstanciaUnicaWindows::procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  if (mensagem == WM_COPYDATA) {
    auto* dados = reinterpret_cast<const COPYDATASTRUCT*>(l);
    auto* guarda = dono_da_janela<InstanciaUnicaWindows>(janela);
    if (!guarda || !dados || dados->dwData != kPassagem) return FALSE;
    // SendMessage waits for this answer: the window comes forward after the second launch is released.
    if (guarda->ao_receber_) PostMessageW(janela, WM_APP, 0, 0);
    return TRUE;
  }
  if (mensagem == WM_APP) {
    if (auto* guarda = dono_da_janela<InstanciaUnicaWindows>(janela); guarda && guarda->ao_receber_)
      guarda->ao_receber_();
    return 0;
  }
  return DefWindowProcW(janela, mensagem, w, l);
}

}  // namespace vorlane::windows
