// COM plumbing for WebView2 without WRL, which mingw-w64 lacks: owned interface pointers, callback
// objects made from lambdas, and strings handed to COM callers.
#pragma once
#include <objbase.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace vorlane::windows {

// Holds one reference and releases it when it goes.
template <class T>
class Com {
 public:
  Com() = default;
  explicit Com(T* p) : p_(p) {}  // takes over the caller's reference
  Com(const Com& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Com(Com&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Com& operator=(Com o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Com() {
    if (p_) p_->Release();
  }

  static Com copiar(T* p) {
    if (p) p->AddRef();
    return Com(p);
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** receber() {  // for an out parameter: drops what was held
    *this = Com();
    return &p_;
  }
  template <class U>
  Com<U> consultar(const IID& iid) const {
    U* u = nullptr;
    if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(&u));
    return Com<U>(u);
  }

 private:
  T* p_ = nullptr;
};

// A completion or event handler: one Invoke, answered by a std::function of the same arguments.
template <class I, const IID& kIid, class Assinatura = decltype(&I::Invoke)>
class Manipulador;

template <class I, const IID& kIid, class C, class... A>
class Manipulador<I, kIid, HRESULT (C::*)(A...)> final : public I {
 public:
  explicit Manipulador(std::function<HRESULT(A...)> f) : f_(std::move(f)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** saida) override {
    if (!saida) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, kIid)) {
      *saida = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *saida = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++referencias_; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG r = --referencias_;
    if (r == 0) delete this;
    return r;
  }
  HRESULT STDMETHODCALLTYPE Invoke(A... a) override { return f_(a...); }

 private:
  std::atomic<ULONG> referencias_{1};
  std::function<HRESULT(A...)> f_;
};

template <class I, const IID& kIid, class F>
Com<I> manipulador(F f) {
  return Com<I>(new Manipulador<I, kIid>(std::move(f)));
}

// A copy in CoTaskMemAlloc memory, which the COM caller frees.
inline HRESULT texto_para_com(std::wstring_view texto, LPWSTR* saida) {
  if (!saida) return E_POINTER;
  auto bytes = (texto.size() + 1) * sizeof(wchar_t);
  *saida = static_cast<LPWSTR>(CoTaskMemAlloc(bytes));
  if (!*saida) return E_OUTOFMEMORY;
  std::memcpy(*saida, texto.data(), texto.size() * sizeof(wchar_t));
  (*saida)[texto.size()] = L'\0';
  return S_OK;
}

// A string a COM callee allocated, freed when this goes.
class TextoDoCom {
 public:
  TextoDoCom() = default;
  TextoDoCom(const TextoDoCom&) = delete;
  TextoDoCom& operator=(const TextoDoCom&) = delete;
  ~TextoDoCom() { CoTaskMemFree(p_); }
  LPWSTR* receber() { return &p_; }
  std::wstring_view ver() const { return p_ ? std::wstring_view(p_) : std::wstring_view(); }

 private:
  LPWSTR p_ = nullptr;
};

}  // namespace vorlane::windows
