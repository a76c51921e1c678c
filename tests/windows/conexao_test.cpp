// The WhatsApp connection window's Win32 side under Wine, which has no Edge runtime: the command's
// answer without one, and the window's frame and lifecycle with the runtime's answers played here.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "conexao/comando.hpp"
#include "fakes/atualizacao_falsa.hpp"
#include "fakes/respostas.hpp"
#include "plataforma/windows/com.hpp"
#include "plataforma/windows/janela_conexao_webview2.hpp"

namespace vorlane::windows {
namespace {

// Has to match the class name the connection window registers. With another name the search finds
// nothing, and the checks that no window is left would pass without testing anything.
constexpr wchar_t kClasse[] = L"VorlaneJanelaDeConexao";
constexpr std::string_view kHost = "app.vorlane.com.br";
const std::string kPassagem = "https://app.vorlane.com.br/passagem?t=abc";

// Passing the previous handle back continues the search after it, until null ends the loop. The
// search covers top-level windows of this class from other processes too, so two runs on the same
// desktop would see each other's windows.
std::vector<HWND> janelas_de_conexao() {
  std::vector<HWND> r;
  for (HWND j = nullptr; (j = FindWindowExW(nullptr, j, kClasse, nullptr));) r.push_back(j);
  return r;
}

// Handles what is queued for this thread and returns without waiting. Posted messages need this
// call to take effect; messages sent to a window of the same thread do not.
void processar_mensagens() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The runtime's side of the environment request: it keeps the completion handler to answer later,
// or answers at once.
struct RuntimeDeTeste {
  HRESULT pedido = S_OK;               // what the request itself returns
  std::optional<HRESULT> responde_ja;  // an answer given before the request returns
  // Keeps the handler after the request has returned, so a test can answer even once the window is
  // gone. It stays empty when responde_ja is set.
  Com<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler> pendente;

  // The lambda holds this object's address, so the RuntimeDeTeste must outlive the window using
  // it. Assigning a new value to runtime between cases is fine: the address stays the same.
  JanelaConexaoWebView2::FabricaDeAmbiente fabrica() {
    return [this](const std::filesystem::path&, ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* pronto) {
      if (responde_ja)
        pronto->Invoke(*responde_ja, nullptr);
      else
        pendente = Com<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler>::copiar(pronto);
      // Independent of the answer given above, so a request can succeed and still have been
      // answered with a failure, or fail both ways.
      return pedido;
    };
  }
  // Needs a handler kept in pendente. The environment passed is null, so this suits failing
  // answers; it may be called again for the same handler.
  void responder(HRESULT r) { pendente->Invoke(r, nullptr); }
};

struct JanelaDeConexao : ::testing::Test {
  teste::PastasTemporarias pastas;
  RuntimeDeTeste runtime;
  int anuncios = 0;

  JanelaConexaoWebView2::Opcoes opcoes(JanelaConexaoWebView2::FabricaDeAmbiente ambiente) {
    return {std::string(kHost), "facebook.com", pastas.raiz / "WebView2-conexao", std::move(ambiente)};
  }
  bool abrir(JanelaConexaoWebView2& janela) {
    return janela.abrir(kPassagem, [this] { ++anuncios; });
  }
  // Runs after the test body, when its local window objects are already destroyed, so a window
  // found here has outlived its owner.
  void TearDown() override { EXPECT_TRUE(janelas_de_conexao().empty()); }
};

TEST_F(JanelaDeConexao, WithoutARuntimeTheCommandRefusesClearlyAndLeavesNoWindow) {
  // The real runtime lookup, not the played one: under Wine it finds nothing to start.
  JanelaConexaoWebView2 janela(opcoes(JanelaConexaoWebView2::ambiente_do_runtime));
  std::vector<std::string> entregues;
  CanalDeEventos eventos(
      [&](std::string_view, std::string_view evento, const Json&) { entregues.emplace_back(evento); });
  auto resposta = abrir_conexao_whatsapp(Args({{"url", kPassagem}}), janela, eventos, kHost);
  EXPECT_EQ(teste::texto(resposta), "recusa: não foi possível abrir a janela de conexão");
  EXPECT_TRUE(janelas_de_conexao().empty());
  EXPECT_TRUE(entregues.empty());  // no window was made, so none went away
}

TEST_F(JanelaDeConexao, ARuntimeThatFailsAtOnceMakesNoWindow) {
  struct Caso {
    const char* nome;
    HRESULT pedido;
    std::optional<HRESULT> responde_ja;
  };
  const Caso casos[] = {
      {"the request fails", HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), std::nullopt},
      {"the answer is a failure before the request returns", S_OK, E_FAIL},
      {"both", E_FAIL, E_FAIL},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Replaces all three members, which also drops a handler left from the case before.
    runtime = {c.pedido, c.responde_ja, {}};
    JanelaConexaoWebView2 janela(opcoes(runtime.fabrica()));
    EXPECT_FALSE(abrir(janela));
    // Lets anything still queued take effect before the checks, so a late window or announcement
    // would be caught.
    processar_mensagens();
    EXPECT_TRUE(janelas_de_conexao().empty());
    EXPECT_EQ(anuncios, 0);
  }
}

TEST_F(JanelaDeConexao, IsAnOrdinaryFramedWindowOfTheConnectionsTitleAndInnerSizeCentredOnItsScreen) {
  JanelaConexaoWebView2 janela(opcoes(runtime.fabrica()));
  ASSERT_TRUE(abrir(janela));
  auto abertas = janelas_de_conexao();
  ASSERT_EQ(abertas.size(), 1u);
  HWND j = abertas[0];
  EXPECT_TRUE(IsWindowVisible(j));
  wchar_t titulo[64] = {};
  GetWindowTextW(j, titulo, 64);
  EXPECT_STREQ(titulo, L"Conectar seu WhatsApp Business");
  const LONG_PTR estilo = GetWindowLongPtrW(j, GWL_STYLE);
  for (LONG_PTR parte : {WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX}) EXPECT_EQ(estilo & parte, parte);
  const UINT dpi = GetDpiForWindow(j);
  RECT cliente, fora;
  GetClientRect(j, &cliente);
  GetWindowRect(j, &fora);
  // A client rectangle starts at 0,0, so right and bottom are its width and height. The size
  // scales with the screen: at 96 dpi it is 520 by 760, at 144 dpi 780 by 1140.
  EXPECT_EQ(cliente.right, MulDiv(520, static_cast<int>(dpi), 96));
  EXPECT_EQ(cliente.bottom, MulDiv(760, static_cast<int>(dpi), 96));
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(j, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& a = monitor.rcWork;
  // Centres are compared within the work area, which leaves out the taskbar. One pixel of
  // tolerance covers the halves lost in integer division.
  EXPECT_NEAR((fora.left + fora.right) / 2, (a.left + a.right) / 2, 1);
  EXPECT_NEAR((fora.top + fora.bottom) / 2, (a.top + a.bottom) / 2, 1);
  janela.destruir();
}

// However the window ends, the page hears of it exactly once, and nothing is left on screen; the
// runtime answering after that changes nothing.
TEST_F(JanelaDeConexao, EveryEndIsAnnouncedOnceAndALateRuntimeAnswerIsIgnored) {
  struct Caso {
    const char* nome;
    std::function<void(JanelaConexaoWebView2&, RuntimeDeTeste&)> terminar;
  };
  const Caso casos[] = {
      {"the user closes it", [](auto&, auto&) { SendMessageW(janelas_de_conexao().at(0), WM_CLOSE, 0, 0); }},
      {"a close request queued, as on completion",
       [](auto&, auto&) {
         // Posting only queues the message, so the window closes inside processar_mensagens; the
         // case above uses SendMessageW, which returns after the close has been handled.
         PostMessageW(janelas_de_conexao().at(0), WM_CLOSE, 0, 0);
         processar_mensagens();
       }},
      {"the command destroys it", [](auto& janela, auto&) { janela.destruir(); }},
      {"the runtime fails later", [](auto&, auto& runtime) { runtime.responder(E_FAIL); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    anuncios = 0;
    runtime = {};
    JanelaConexaoWebView2 janela(opcoes(runtime.fabrica()));
    ASSERT_TRUE(abrir(janela));
    EXPECT_EQ(anuncios, 0);
    c.terminar(janela, runtime);
    EXPECT_EQ(anuncios, 1);
    EXPECT_TRUE(janelas_de_conexao().empty());
    // Answers a handler whose window has already ended; in the last case it is the second answer
    // to the same handler. Neither this nor a second destruir may raise the count.
    runtime.responder(E_FAIL);
    janela.destruir();
    processar_mensagens();
    EXPECT_EQ(anuncios, 1);
  }
}

TEST_F(JanelaDeConexao, OneWindowAtATimeAndNoAnnouncementAtExit) {
  {
    JanelaConexaoWebView2 janela(opcoes(runtime.fabrica()));
    ASSERT_TRUE(abrir(janela));
    HWND primeira = janelas_de_conexao().at(0);
    // Replacing the first window ends its attempt, which is the one announcement counted below.
    // The new request also takes the place of the first handler in pendente.
    ASSERT_TRUE(abrir(janela));  // replaces it, even if nobody destroyed it first
    EXPECT_EQ(anuncios, 1);
    auto abertas = janelas_de_conexao();
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_NE(abertas[0], primeira);
    EXPECT_FALSE(IsWindow(primeira));
  }
  EXPECT_EQ(anuncios, 1);  // the program's end is no end of a connection attempt
  processar_mensagens();
  // The window object is destroyed by now, so the handler has to cope with an answer that arrives
  // after its owner is gone.
  runtime.responder(E_FAIL);
  EXPECT_EQ(anuncios, 1);
}

// The page's navigations as the runtime asks about them: only the platform's pages and the blank
// page load; completion cancels too and closes the window afterwards, never during the answer.
TEST_F(JanelaDeConexao, EachNavigationGetsTheCoresAnswerAndCompletionClosesTheWindowOnceAfterwards) {
  struct Caso {
    const char* endereco;
    bool cancela;
    bool fecha;
  };
  const Caso casos[] = {
      {"https://app.vorlane.com.br/outra?x=1#y", false, false},
      {"about:blank", false, false},
      {"https://www.facebook.com/dialog/oauth", true, false},
      {"https://app.vorlane.com.br.exemplo.com/passagem", true, false},
      {"http://app.vorlane.com.br/passagem", true, false},
      {"", true, false},  // the runtime gave no address
      {"http://127.0.0.1/conectar-whatsapp/concluido", true, true},
      {"https://app.vorlane.com.br/conectar-whatsapp/concluido?ok=1", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.endereco);
    anuncios = 0;
    runtime = {};
    JanelaConexaoWebView2 janela(opcoes(runtime.fabrica()));
    ASSERT_TRUE(abrir(janela));
    HWND aberta = janelas_de_conexao().at(0);
    EXPECT_EQ(cancelar_navegacao(c.endereco, kHost, aberta), c.cancela);
    EXPECT_TRUE(IsWindow(aberta));  // still there while the runtime waits for the answer
    processar_mensagens();
    EXPECT_EQ(IsWindow(aberta) == FALSE, c.fecha);
    EXPECT_EQ(anuncios, c.fecha ? 1 : 0);
    janela.destruir();
  }
}

}  // namespace
}  // namespace vorlane::windows
