/*
 * Shows the system save dialog and turns its outcome into a path, Cancelado or DestinoNaoLocal,
 * passed to ao_fechar once on each way out.
 */
#include "plataforma/windows/dialogo_de_salvar_windows.hpp"

#include <shobjidl.h>

#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  // Lets &dialogo serve as an out parameter; it releases nothing, so use it only while p is null.
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

}  // namespace

void DialogoDeSalvarWindows::escolher(std::string nome_sugerido, std::function<void(Escolha)> ao_fechar) {
  Com<IFileSaveDialog> dialogo;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialogo))))
    return ao_fechar(Cancelado{});
  FILEOPENDIALOGOPTIONS opcoes = 0;
  // Reads the default options first so that the new flags add to them.
  dialogo->GetOptions(&opcoes);
  // FOS_FORCEFILESYSTEM: only places with a local path can be chosen.
  dialogo->SetOptions(opcoes | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT | FOS_NOREADONLYRETURN);
  dialogo->SetFileName(largo(nome_sugerido).c_str());
  // Show also fails when the user cancels, so both cases give Cancelado.
  if (FAILED(dialogo->Show(dona_ ? dona_() : nullptr))) return ao_fechar(Cancelado{});
  Com<IShellItem> item;
  if (FAILED(dialogo->GetResult(&item))) return ao_fechar(Cancelado{});
  PWSTR caminho = nullptr;
  if (FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &caminho))) return ao_fechar(DestinoNaoLocal{});
  std::filesystem::path escolhido(caminho);
  // The path takes its own copy before the COM string is freed.
  CoTaskMemFree(caminho);
  ao_fechar(escolhido);
}

}  // namespace vorlane::windows
