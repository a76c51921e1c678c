#include "plataforma/windows/processo_windows.hpp"

#include <cstdio>
#include <iostream>
#include <vector>

#include "plataforma/windows/linha_de_comando.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace fs = std::filesystem;
namespace {

// Detached, inheriting no handle of ours, in its own process group.
Status iniciar(const fs::path& programa, std::span<const std::wstring> argumentos, std::string_view o_que) {
  std::wstring linha = linha_de_comando(programa.wstring(), argumentos);
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &inicio, &info))
    return erro_do_windows(o_que);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return Ok{};
}

}  // namespace

fs::path caminho_do_executavel() {
  std::vector<wchar_t> caminho(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
    if (n == 0) return {};
    if (n < caminho.size()) return fs::path(std::wstring(caminho.data(), n));
    caminho.resize(caminho.size() * 2);
  }
}

Status ProcessoWindows::iniciar_instalador(const fs::path& programa, std::span<const std::string> argumentos) {
  std::vector<std::wstring> largos;
  for (const auto& a : argumentos) largos.push_back(largo(a));
  return iniciar(programa, largos, "não foi possível iniciar o instalador");
}

Erro ProcessoWindows::reiniciar() {
  if (antes_de_reiniciar_) antes_de_reiniciar_();
  if (auto r = iniciar(executavel_, {}, "não foi possível reiniciar " + estreito(executavel_.wstring())); !r)
    return r.erro();
  encerrar(0);
  return Erro{"o processo não terminou"};
}

// Like on Linux, no destructors: the webview's own threads are still running.
void ProcessoWindows::encerrar(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
}

}  // namespace vorlane::windows
