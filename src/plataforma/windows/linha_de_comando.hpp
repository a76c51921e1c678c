// A Windows command line whose arguments come back unchanged through CommandLineToArgvW and the
// C runtime's parser, whatever spaces, quotes and backslashes they hold.
#pragma once
#include <span>
#include <string>

namespace vorlane::windows {

std::wstring citar_argumento(const std::wstring& argumento);
std::wstring linha_de_comando(const std::wstring& programa, std::span<const std::wstring> argumentos);

}  // namespace vorlane::windows
