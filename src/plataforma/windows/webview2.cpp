/*
 * Reaches the WebView2 loader through function pointers looked up by name, so a missing DLL or
 * export shows up as a null pointer that each caller turns into its own failure value.
 * versao_do_webview2 probes for the runtime, exigir_webview2 turns a failed probe into a dialog
 * and an error, and criar_ambiente hands the creation of the environment to the loader.
 */
#include "plataforma/windows/webview2.hpp"

#include <windows.h>
#include <objbase.h>

#include "configuracao.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

using VersaoDisponivel = HRESULT(STDAPICALLTYPE*)(PCWSTR pasta_do_navegador, LPWSTR* versao);
using CriarAmbiente = HRESULT(STDAPICALLTYPE*)(PCWSTR pasta_do_navegador, PCWSTR pasta_de_dados,
                                               ICoreWebView2EnvironmentOptions* opcoes,
                                               ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto);

// Loaded on the first call and not freed here, so pointers taken from the module stay valid. A
// failed load is remembered too: later calls get the same null without another try.
HMODULE carregador() {
  // Only the application's own folder and System32: a planted DLL elsewhere is never picked up.
  static HMODULE m = LoadLibraryExW(L"WebView2Loader.dll", nullptr,
                                    LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  return m;
}

template <class F>
F funcao_do_carregador(const char* nome) {
  HMODULE m = carregador();
  // Nothing checks F against the export: its signature and calling convention must match exactly.
  return m ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, nome))) : nullptr;
}

}  // namespace

std::optional<std::string> versao_do_webview2() {
  auto versao_disponivel = funcao_do_carregador<VersaoDisponivel>("GetAvailableCoreWebView2BrowserVersionString");
  if (!versao_disponivel) return std::nullopt;
  LPWSTR versao = nullptr;
  if (FAILED(versao_disponivel(nullptr, &versao)) || !versao) return std::nullopt;
  std::string r = estreito(versao);
  // The loader allocates the string with the COM task allocator, so it is copied first and then
  // released here.
  CoTaskMemFree(versao);
  return r;
}

Status exigir_webview2() {
  if (versao_do_webview2()) return Ok{};
  std::wstring produto = largo(config::kProduto);
  std::wstring texto =
      L"O Microsoft Edge WebView2 Runtime não está instalado neste computador. Instale-o pelo site "
      L"da Microsoft (https://go.microsoft.com/fwlink/p/?LinkId=2124703) e abra o " +
      produto + L" de novo.";
  MessageBoxW(nullptr, texto.c_str(), produto.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return Erro{"o WebView2 Runtime não está instalado"};
}

HRESULT criar_ambiente(const std::filesystem::path& dados, ICoreWebView2EnvironmentOptions* opcoes,
                       ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto) {
  auto criar = funcao_do_carregador<CriarAmbiente>("CreateCoreWebView2EnvironmentWithOptions");
  if (!criar) return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
  return criar(nullptr, dados.c_str(), opcoes, pronto);  // nullptr: the runtime installed on the machine
}

}  // namespace vorlane::windows
