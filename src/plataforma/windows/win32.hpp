// Small Win32 helpers shared by the Windows ports: UTF-8/UTF-16 text, owned handles, error texts.
#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace vorlane::windows {

std::wstring largo(std::string_view utf8);      // invalid UTF-8 becomes U+FFFD
std::string estreito(std::wstring_view utf16);  // unpaired surrogates become U+FFFD

// "o_que: <the system's message for codigo>".
Erro erro_do_windows(std::string_view o_que, DWORD codigo = GetLastError());

struct FecharHandle {
  void operator()(HANDLE h) const {
    if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, FecharHandle>;

// A message-only window of its own class, for code that only needs messages delivered on the
// main thread. The procedure gets the object registered with it through GWLP_USERDATA.
HWND criar_janela_de_mensagens(const wchar_t* classe, const wchar_t* titulo, WNDPROC procedimento, void* dono);

template <class T>
T* dono_da_janela(HWND janela) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(janela, GWLP_USERDATA));
}

}  // namespace vorlane::windows
