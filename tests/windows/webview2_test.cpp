// The WebView2 host's parts that run without an Edge runtime: the resize edges' hit test, the
// environment options the runtime reads, and the main window's start without a runtime.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "comandos/ponte.hpp"
#include "configuracao.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "plataforma/windows/bordas_de_redimensionar_windows.hpp"
#include "plataforma/windows/esquema_app_webview2.hpp"
#include "plataforma/windows/janela_principal_webview2.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace {

TEST(BordasDaJanela, EachPointNearAnEdgeResizesTowardsItAndCornersReachFurther) {
  // The window starts at (100, 100), so a hit test that ignores its origin fails. A RECT excludes
  // its right and bottom: x = 1379 and y = 899 are the last pixels inside.
  const RECT janela{100, 100, 1380, 900};
  struct Caso {
    POINT ponto;
    UINT dpi;
    LRESULT codigo;
  };
  // The pairs on either side of a limit fix the sizes. At 96 dpi, x = 104 (offset 4) is still edge
  // and 105 is client, so an edge is 5 pixels thick; along it, x = 111 (offset 11) is still corner
  // and 112 is plain top, so a corner reaches 12. At 192 dpi the limits move to 10 and 24.
  const Caso casos[] = {
      {{700, 500}, 96, HTCLIENT},
      {{100, 500}, 96, HTLEFT},
      {{104, 500}, 96, HTLEFT},
      {{105, 500}, 96, HTCLIENT},
      {{1379, 500}, 96, HTRIGHT},
      {{700, 100}, 96, HTTOP},
      {{700, 899}, 96, HTBOTTOM},
      {{100, 100}, 96, HTTOPLEFT},
      {{111, 102}, 96, HTTOPLEFT},
      {{112, 102}, 96, HTTOP},
      {{1379, 110}, 96, HTTOPRIGHT},
      {{102, 890}, 96, HTBOTTOMLEFT},
      {{1370, 898}, 96, HTBOTTOMRIGHT},
      // At 200 % the edge is twice as thick.
      {{109, 500}, 192, HTLEFT},
      {{110, 500}, 192, HTCLIENT},
      {{123, 101}, 192, HTTOPLEFT},
  };
  for (const auto& c : casos)
    EXPECT_EQ(borda_no_ponto(c.ponto, janela, c.dpi), c.codigo) << c.ponto.x << "," << c.ponto.y << " @" << c.dpi;
}

std::wstring lido(TextoDoCom& texto) { return std::wstring(texto.ver()); }

TEST(EsquemaDoApp, TheRuntimeIsToldOfTheAppSchemeOnlySecureWithItsAuthorityAndNoExtraArguments) {
  auto opcoes = opcoes_do_ambiente();
  TextoDoCom argumentos, versao;
  ASSERT_EQ(opcoes->get_AdditionalBrowserArguments(argumentos.receber()), S_OK);
  EXPECT_EQ(lido(argumentos), L"");
  ASSERT_EQ(opcoes->get_TargetCompatibleBrowserVersion(versao.receber()), S_OK);
  // Only the presence of a dot is checked, so the test does not pin one version number.
  EXPECT_NE(lido(versao).find(L'.'), std::wstring::npos);
  // It starts as TRUE, so the check passes only if the getter really writes FALSE.
  BOOL sso = TRUE;
  opcoes->get_AllowSingleSignOnUsingOSPrimaryAccount(&sso);
  EXPECT_FALSE(sso);

  // Scheme registrations belong to a later interface of the same options object, so it must be
  // queried for.
  auto opcoes4 = opcoes.consultar<ICoreWebView2EnvironmentOptions4>(IID_ICoreWebView2EnvironmentOptions4);
  ASSERT_TRUE(opcoes4);
  UINT32 quantos = 0;
  ICoreWebView2CustomSchemeRegistration** registros = nullptr;
  ASSERT_EQ(opcoes4->GetCustomSchemeRegistrations(&quantos, &registros), S_OK);
  ASSERT_EQ(quantos, 1u);
  // The pointer is taken out before the array is freed; CoTaskMemFree releases the array's memory,
  // not the object it points to.
  Com<ICoreWebView2CustomSchemeRegistration> registro(registros[0]);
  CoTaskMemFree(registros);
  TextoDoCom nome;
  registro->get_SchemeName(nome.receber());
  EXPECT_EQ(estreito(lido(nome)), config::kEsquemaApp);
  // Both start as FALSE, the opposite of what is expected, so a getter that writes nothing is
  // noticed.
  BOOL seguro = FALSE, autoridade = FALSE;
  registro->get_TreatAsSecure(&seguro);
  registro->get_HasAuthorityComponent(&autoridade);
  EXPECT_TRUE(seguro);
  EXPECT_TRUE(autoridade);
  UINT32 n = 0;
  LPWSTR* origens = nullptr;
  ASSERT_EQ(registro->GetAllowedOrigins(&n, &origens), S_OK);
  ASSERT_EQ(n, 1u);
  EXPECT_EQ(estreito(origens[0]), config::kOrigemApp);
  // The string and the array that holds it are separate allocations. The string goes first, since
  // its pointer is read from the array.
  CoTaskMemFree(origens[0]);
  CoTaskMemFree(origens);
  // Nothing the runtime could set changes what this build registers.
  EXPECT_EQ(registro->put_TreatAsSecure(FALSE), E_NOTIMPL);
  EXPECT_EQ(opcoes->put_AdditionalBrowserArguments(L"--remote-debugging-port=9222"), E_NOTIMPL);
}

// Wine has no Edge runtime: the window is made, the webview is not, and start-up learns why.
TEST(JanelaPrincipalWebView2, WithoutARuntimeTheStartFailsWithTheReasonInsteadOfCrashing) {
  teste::PastasTemporarias pastas;
  Ponte ponte;
  auto janela = JanelaPrincipalWebView2::criar({
      .ponte = ponte,
      .plano = std::nullopt,
      .dados_do_webview = pastas.raiz / "WebView2",
      .cache_do_webview = pastas.raiz / "WebView2",
      .ao_mudar_tamanho = {},
  });
  // The fatal form stops the test here on an unexpected success, before the error is read.
  ASSERT_FALSE(janela);
  // rfind with position 0 can match only at the start, so this is a prefix test and the rest of
  // the message may vary.
  EXPECT_EQ(janela.erro().mensagem.rfind("o WebView2 não iniciou", 0), 0u) << janela.erro().mensagem;
  EXPECT_EQ(FindWindowW(L"VorlaneJanelaPrincipal", nullptr), nullptr);  // nothing left on screen
}

}  // namespace
}  // namespace vorlane::windows
