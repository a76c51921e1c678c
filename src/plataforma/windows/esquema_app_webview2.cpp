/*
 * Serves the app's own pages to a webview under a custom scheme, in two steps. First,
 * opcoes_do_ambiente builds the options object from which the runtime reads the scheme's
 * registration when the environment is created. Then servir_esquema_do_app filters one webview's
 * requests down to the app origin, and responder answers them with what servir_ativo returns. Both
 * option objects count their own references and delete themselves at zero; the strings and arrays
 * they hand out are CoTaskMemAlloc memory that the caller frees.
 */
#include "plataforma/windows/esquema_app_webview2.hpp"

#include <shlwapi.h>

#include <atomic>
#include <string>

#include "base/url.hpp"
#include "configuracao.hpp"
#include "pacote/servidor.hpp"
#include "plataforma/windows/win32.hpp"
#include "webview/regras.hpp"

namespace vorlane::windows {
namespace {

// Reference counting shared by the two option objects below.
class ContagemDeReferencias {
 protected:
  ULONG mais() { return ++referencias_; }
  // The derived object passes itself, so delete sees its full type; there is no virtual destructor
  // here. The count is returned from a local because the member is gone after the delete.
  template <class Dono>
  ULONG menos(Dono* dono) {
    ULONG r = --referencias_;
    if (r == 0) delete dono;
    return r;
  }

 private:
  // Starts at one, the creator's reference, which Com or the COM caller takes over without another
  // AddRef.
  std::atomic<ULONG> referencias_{1};
};

class RegistroDoEsquema final : public ICoreWebView2CustomSchemeRegistration, ContagemDeReferencias {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** saida) override {
    if (!saida) return E_POINTER;
    *saida = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_ICoreWebView2CustomSchemeRegistration))
      return E_NOINTERFACE;
    *saida = static_cast<ICoreWebView2CustomSchemeRegistration*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return mais(); }
  ULONG STDMETHODCALLTYPE Release() override { return menos(this); }

  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* nome) override {
    // Every call makes a fresh copy, because the caller frees what it receives.
    return texto_para_com(largo(config::kEsquemaApp), nome);
  }
  // A secure context: the page records voice messages and uses the Web Crypto API.
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* seguro) override {
    if (!seguro) return E_POINTER;
    *seguro = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
  // Only the app's own pages may ask for the app's resources.
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* quantas, LPWSTR** origens) override {
    if (!quantas || !origens) return E_POINTER;
    *quantas = 0;
    *origens = static_cast<LPWSTR*>(CoTaskMemAlloc(sizeof(LPWSTR)));
    if (!*origens) return E_OUTOFMEMORY;
    // If the string cannot be made, the array around it is freed too, and the caller sees a count
    // of 0 and a null pointer, with nothing to release.
    if (HRESULT r = texto_para_com(largo(config::kOrigemApp), *origens); FAILED(r)) {
      CoTaskMemFree(*origens);
      *origens = nullptr;
      return r;
    }
    *quantas = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* tem) override {
    if (!tem) return E_POINTER;
    *tem = TRUE;  // "vorlane://app": the host is part of the origin
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }
};

class OpcoesDoAmbiente final : public ICoreWebView2EnvironmentOptions,
                               public ICoreWebView2EnvironmentOptions4,
                               ContagemDeReferencias {
 public:
  // Both bases bring their own IUnknown, so the casts matter: each yields the pointer with the
  // right method table. IUnknown is answered through the first interface every time, since COM
  // compares that pointer to tell whether two references are the same object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** saida) override {
    if (!saida) return E_POINTER;
    *saida = nullptr;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions))
      *saida = static_cast<ICoreWebView2EnvironmentOptions*>(this);
    else if (IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions4))
      *saida = static_cast<ICoreWebView2EnvironmentOptions4*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return mais(); }
  ULONG STDMETHODCALLTYPE Release() override { return menos(this); }

  // Unset, as the SDK's own options object leaves them.
  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* valor) override { return nada(valor); }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* valor) override { return nada(valor); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  // The runtime refuses to start for a host built against a newer SDK than it supports.
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* valor) override {
    return texto_para_com(VORLANE_WEBVIEW2_VERSAO_ALVO, valor);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* permitir) override {
    if (!permitir) return E_POINTER;
    *permitir = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetCustomSchemeRegistrations(UINT32* quantos,
                                                         ICoreWebView2CustomSchemeRegistration*** registros) override {
    // The count stays 0 until the array is filled, so a failed allocation never announces an entry
    // that is not there.
    if (!quantos || !registros) return E_POINTER;
    *quantos = 0;
    *registros = static_cast<ICoreWebView2CustomSchemeRegistration**>(CoTaskMemAlloc(sizeof(void*)));
    if (!*registros) return E_OUTOFMEMORY;
    (*registros)[0] = new RegistroDoEsquema;  // the caller owns this reference
    *quantos = 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  // Success with a null string tells the runtime that the option is not set; an error code would
  // say that reading it failed.
  static HRESULT nada(LPWSTR* valor) {
    if (!valor) return E_POINTER;
    *valor = nullptr;
    return S_OK;
  }
};

// Builds the answer for one address. The result is null when WebView2 could not create the
// response, which the caller checks before using it.
Com<ICoreWebView2WebResourceResponse> responder(ICoreWebView2Environment* ambiente, std::string_view endereco) {
  Com<ICoreWebView2WebResourceResponse> resposta;
  auto url = analisar_url(endereco);
  // An address that does not parse, or that lies outside the app origin, gets a 404 without a body
  // and never reaches servir_ativo.
  if (!url || !mostra_origem_do_app(endereco)) {
    ambiente->CreateWebResourceResponse(nullptr, 404, L"Not Found", L"", resposta.receber());
    return resposta;
  }
  // An empty path is looked up as "/", so the bare origin and the origin with a slash give the
  // same page. From here on the status is 200; servir_ativo decides what a path yields.
  auto ativo = servir_ativo(url->caminho.empty() ? "/" : url->caminho);
  // SHCreateMemStream copies the bytes, so the stream outlives ativo, and Com takes over its first
  // reference.
  Com<IStream> corpo(SHCreateMemStream(ativo.corpo.data(), static_cast<UINT>(ativo.corpo.size())));
  // Every value here comes from the build, never from the request: no line break can reach a header.
  std::wstring cabecalhos = L"Content-Type: " + largo(ativo.tipo) + L"\r\nX-Content-Type-Options: nosniff";
  // Only assets that carry a policy get this header; the nosniff header goes out with each one.
  if (ativo.politica) cabecalhos += L"\r\nContent-Security-Policy: " + largo(*ativo.politica);
  ambiente->CreateWebResourceResponse(corpo.get(), 200, L"OK", cabecalhos.c_str(), resposta.receber());
  return resposta;
}

}  // namespace

Com<ICoreWebView2EnvironmentOptions> opcoes_do_ambiente() {
  return Com<ICoreWebView2EnvironmentOptions>(new OpcoesDoAmbiente);
}

HRESULT servir_esquema_do_app(ICoreWebView2* view, const Com<ICoreWebView2Environment>& ambiente) {
  std::wstring filtro = largo(config::kOrigemApp) + L"/*";
  // The event is raised only for addresses matching a filter, so without this one the handler
  // below would never run.
  if (HRESULT r = view->AddWebResourceRequestedFilter(filtro.c_str(), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL); FAILED(r))
    return r;
  EventRegistrationToken marca;
  // The handler captures its own reference to the environment, because requests arrive long after
  // this function has returned and each answer is created from it.
  auto ao_pedir =
      manipulador<ICoreWebView2WebResourceRequestedEventHandler, IID_ICoreWebView2WebResourceRequestedEventHandler>(
          [ambiente](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) -> HRESULT {
            Com<ICoreWebView2WebResourceRequest> pedido;
            // S_OK without a response leaves the request to WebView2's default handling instead of
            // reporting a handler error.
            if (FAILED(args->get_Request(pedido.receber())) || !pedido) return S_OK;
            TextoDoCom uri;
            if (FAILED(pedido->get_Uri(uri.receber()))) return S_OK;
            auto resposta = responder(ambiente.get(), estreito(uri.ver()));
            return resposta ? args->put_Response(resposta.get()) : S_OK;
          });
  // The webview keeps the handler alive from here on. The token is dropped, so the handler stays
  // for as long as the webview does.
  return view->add_WebResourceRequested(ao_pedir.get(), &marca);
}

}  // namespace vorlane::windows
