/*
 * Puts the bytes into a new temporary file in the target's own folder and renames it over the
 * target once they are flushed. Each step runs only if the one before succeeded, and a failure
 * after the temporary file exists deletes it.
 */
#include "plataforma/windows/gravador_de_arquivo_windows.hpp"

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

bool escrever_tudo(HANDLE arquivo, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    // WriteFile takes a 32-bit count, so a 5 GiB span goes in five or more calls of at most 1 GiB.
    DWORD parte = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD escritos = 0;
    if (!WriteFile(arquivo, bytes.data(), parte, &escritos, nullptr) || escritos == 0) return false;
    bytes = bytes.subspan(escritos);
  }
  return true;
}

}  // namespace

// Writing over the file in place would lose the person's old file when the write stops halfway
// (disk full, quota, removed drive).
bool GravadorDeArquivoWindows::gravar(const std::filesystem::path& destino, std::span<const std::uint8_t> bytes) {
  std::error_code erro;
  // Follows symbolic links, so the move replaces the file a link points to and not the link.
  auto alvo = std::filesystem::weakly_canonical(destino, erro);
  if (erro) alvo = destino;
  wchar_t temporario[MAX_PATH];
  if (!GetTempFileNameW(alvo.parent_path().c_str(), L"vor", 0, temporario)) return false;
  bool ok;
  {
    // Opened without sharing, so the handle's scope ends before the move.
    Handle arquivo(CreateFileW(temporario, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ok =
        arquivo.get() != INVALID_HANDLE_VALUE && escrever_tudo(arquivo.get(), bytes) && FlushFileBuffers(arquivo.get());
  }
  ok = ok && MoveFileExW(temporario, alvo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) DeleteFileW(temporario);
  return ok;
}

}  // namespace vorlane::windows
