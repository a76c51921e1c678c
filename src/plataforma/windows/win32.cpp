/*
 * Gives the Windows code its text conversion, error messages and message-only windows. The rest of
 * the program keeps text in UTF-8, so strings are converted at the edge of each Win32 call, and
 * erro_do_windows uses the same conversion for the system's messages.
 */
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {

std::wstring largo(std::string_view utf8) {
  if (utf8.empty()) return {};
  // The first call only measures. With an explicit length no terminator is counted, so n is
  // exactly what the second call writes: the two bytes of "é" give n = 1.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring r(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), r.data(), n);
  return r;
}

std::string estreito(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
  std::string r(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), r.data(), n, nullptr, nullptr);
  return r;
}

Erro erro_do_windows(std::string_view o_que, DWORD codigo) {
  wchar_t* texto = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
  // n is 0 when the system has no text for the code; the number itself is then shown, as in "erro
  // 1234".
  std::string mensagem = n ? estreito(std::wstring_view(texto, n)) : "erro " + std::to_string(codigo);
  if (texto) LocalFree(texto);
  // System messages end in a line break, which would split the error text.
  while (!mensagem.empty() && (mensagem.back() == '\n' || mensagem.back() == '\r' || mensagem.back() == ' '))
    mensagem.pop_back();
  return Erro{std::string(o_que) + ": " + mensagem};
}

HWND criar_janela_de_mensagens(const wchar_t* classe, const wchar_t* titulo, WNDPROC procedimento, void* dono) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedimento;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = classe;
  if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  HWND janela = CreateWindowExW(0, classe, titulo, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  // Set only once the window exists, so messages sent during its creation find a null owner: the
  // procedure must allow for that.
  if (janela) SetWindowLongPtrW(janela, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dono));
  return janela;
}

}  // namespace vorlane::windows
