#include "plataforma/windows/linha_de_comando.hpp"

namespace vorlane::windows {

std::wstring citar_argumento(const std::wstring& argumento) {
  if (!argumento.empty() && argumento.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argumento;
  std::wstring r = L"\"";
  std::size_t barras = 0;
  for (wchar_t c : argumento) {
    if (c == L'\\') {
      ++barras;
      continue;
    }
    // Backslashes double only where a quote follows them.
    r.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
    barras = 0;
    r.push_back(c);
  }
  r.append(barras * 2, L'\\');
  r.push_back(L'"');
  return r;
}

std::wstring linha_de_comando(const std::wstring& programa, std::span<const std::wstring> argumentos) {
  // The program name is read up to the next quote, without escapes; a path never holds a quote.
  std::wstring r = L"\"" + programa + L"\"";
  for (const auto& a : argumentos) r += L" " + citar_argumento(a);
  return r;
}

}  // namespace vorlane::windows
