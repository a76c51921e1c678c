// Probe for tests/windows/rodar.sh, run under Wine:
//   sonda instancia   takes the single-instance guard; the first copy waits for a hand-off and
//                     prints "recebeu", a second copy prints "segunda" and exits 0
//   sonda confiar CA  adds a test CA (PEM) to this Wine prefix's trusted roots
//   sonda …           anything else: writes its arguments, one a line, to %VORLANE_TESTE_MARCA%
//                     (installed as "vorlane.exe" by the test installer, which starts it)
#include <windows.h>
#include <shellapi.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "plataforma/windows/instancia_unica_windows.hpp"
#include "plataforma/windows/laco_windows.hpp"
#include "plataforma/windows/win32.hpp"

using namespace vorlane;
using namespace vorlane::windows;

namespace {

int instancia() {
  LacoWindows laco;
  InstanciaUnicaWindows guarda("com.vorlane.desktop.ovrin");
  auto papel = guarda.adquirir([&laco] {
    std::puts("recebeu");
    std::fflush(stdout);
    laco.pedir_saida(0);
  });
  if (!papel) {
    std::fprintf(stderr, "%s\n", papel.erro().mensagem.c_str());
    return 2;
  }
  if (*papel == Papel::Segunda) {
    std::puts("segunda");
    return 0;
  }
  std::puts("primeira");
  std::fflush(stdout);
  return laco.rodar();
}

int confiar(const wchar_t* arquivo) {
  std::ifstream f(arquivo, std::ios::binary);
  std::string pem{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  DWORD tamanho = 0;
  if (!CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, nullptr, &tamanho, nullptr, nullptr)) return 2;
  std::string der(tamanho, '\0');
  CryptStringToBinaryA(pem.c_str(), 0, CRYPT_STRING_BASE64HEADER, reinterpret_cast<BYTE*>(der.data()), &tamanho,
                       nullptr, nullptr);
  return CertAddEncodedCertificateToSystemStoreW(L"Root", reinterpret_cast<const BYTE*>(der.data()), tamanho) ? 0 : 3;
}

int marcar(int argc, wchar_t** argv) {
  wchar_t marca[MAX_PATH];
  if (!GetEnvironmentVariableW(L"VORLANE_TESTE_MARCA", marca, MAX_PATH)) return 2;
  std::ofstream saida(marca, std::ios::binary);
  for (int i = 1; i < argc; ++i) saida << estreito(argv[i]) << '\n';
  return 0;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring modo = argc > 1 ? argv[1] : L"";
  if (modo == L"instancia") return instancia();
  if (modo == L"confiar" && argc == 3) return confiar(argv[2]);
  return marcar(argc, argv);
}
