/*
 * Drives the whole application over fake ports. executar enters the scripted loop, and inside
 * enquanto_roda a test plays the page, the tray menu or the resizing window. Calls enter through
 * the bridge that HostFalso received in the window options; results show up in respostas, in the
 * fake window's entregas, in the process events and in the state file. Cenario owns the fakes that
 * tests inspect, and PlataformaFalsa only lends them to the application.
 */
#include "inicio/aplicacao.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>

#include "fakes/atualizacao_falsa.hpp"
#include "fakes/cofre_falso.hpp"
#include "fakes/janela_de_conexao_falsa.hpp"
#include "fakes/portas_gerais_falsas.hpp"
#include "fakes/relogio_ajustavel.hpp"

namespace vorlane {
namespace {

// The passing-on callback is dropped: these tests decide the role up front through papel.
struct GuardaFalsa final : InstanciaUnica {
  Papel papel = Papel::Primeira;
  Resultado<Papel> adquirir(std::function<void()>) override { return papel; }
};

// Tasks wait until the test runs them; rodar runs what the test scripted for "while the loop runs".
struct LacoRoteirizado final : Laco {
  std::function<int()> enquanto_roda = [] { return 0; };
  std::deque<std::function<void()>> tarefas;
  int rodar() override { return enquanto_roda(); }
  bool pedir_saida(int) override { return true; }
  void no_laco(std::function<void()> t) override { tarefas.push_back(std::move(t)); }
  void esvaziar() {
    while (!tarefas.empty()) {
      // The task leaves the queue before it runs, so whatever it posts lands behind those waiting
      // and still runs in this same loop.
      auto t = std::move(tarefas.front());
      tarefas.pop_front();
      t();
    }
  }
};

struct JanelaPrincipalFalsa final : JanelaPrincipal {
  std::vector<std::string> entregas;  // "evento carga"
  // The tray exit test expects the first four numbers back in the state file as width, height, x
  // and y.
  EstadoDaJanela estado{1300, 820, 100, 120, 0, 0, false, true, false, false};
  void desminimizar() override {}
  void mostrar() override {}
  void focar() override {}
  void esconder() override {}
  void minimizar() override {}
  void centralizar() override {}
  void fechar() override {}
  bool maximizada() const override { return false; }
  void alternar_maximizar() override {}
  void definir_tamanho(int, int) override {}
  void iniciar_arrasto() override {}
  void entregar(std::string_view evento, const Json& carga) override {
    entregas.push_back(std::string(evento) + " " + carga.dump());
  }
  EstadoDaJanela estado_atual() const override { return estado; }
  std::pair<int, int> tamanho_logico() const override { return {1300, 820}; }
  void ligar_fechamento(std::function<DecisaoDeFechar()>) override {}
};

struct HostFalso final : HostDoWebview {
  // Does not own the window: criar gives it away in the returned unique_ptr. Tests read entregas
  // through this pointer after executar returns, so it relies on the application still holding the
  // window then.
  JanelaPrincipalFalsa* janela = nullptr;
  std::optional<OpcoesDaJanelaPrincipal> opcoes;
  Resultado<std::unique_ptr<JanelaPrincipal>> criar(OpcoesDaJanelaPrincipal o) override {
    opcoes.emplace(std::move(o));
    auto nova = std::make_unique<JanelaPrincipalFalsa>();
    janela = nova.get();
    return std::unique_ptr<JanelaPrincipal>(std::move(nova));
  }
  // A single monitor that fully contains the saved window of the plan test: 10 + 1400 = 1410 is
  // within 1920, and 20 + 900 = 920 within 1080.
  std::vector<Retangulo> monitores() const override { return {{0, 0, 1920, 1080}}; }
};

struct BandejaFalsa final : Bandeja {
  std::function<void(std::string_view)> ao_menu;
  // Runs inside criar, after the menu callback is stored, so a test can capture what had already
  // happened at the moment the tray was built.
  std::function<void()> ao_criar = [] {};
  Status criar(const EspecDaBandeja&, std::function<void(std::string_view)> m,
               std::function<void(const EventoDoIcone&)>) override {
    ao_menu = std::move(m);
    ao_criar();
    return Ok{};
  }
};

// The references point to fakes living in Cenario, because the platform itself is created by the
// factory and handed over, out of the test's reach. The ports held by value are those that these
// tests do not inspect.
struct PlataformaFalsa final : Plataforma {
  teste::PastasTemporarias& pastas;
  teste::ProcessoFalso& processo;
  HostFalso& webview;
  BandejaFalsa& bandeja;
  teste::NotificacoesFalsas& notificacoes;
  teste::CofreFalso& cofre;
  teste::RelogioAjustavel relogio;
  teste::HttpsFalso https;
  teste::AreaDeTransferenciaFalsa area;
  teste::DialogoDeSalvarFalso dialogo;
  teste::GravadorFalso gravador;
  teste::AbridorFalso abridor;
  teste::JanelaDeConexaoFalsa conexao;
  PlataformaFalsa(teste::PastasTemporarias& p, teste::ProcessoFalso& pr, HostFalso& w, BandejaFalsa& b,
                  teste::NotificacoesFalsas& n, teste::CofreFalso& c)
      : pastas(p), processo(pr), webview(w), bandeja(b), notificacoes(n), cofre(c) {}
  PortasDaAplicacao portas() override {
    // The values are matched by position, so a change in the order of the members of
    // PortasDaAplicacao must be repeated here.
    return {[] { return Status(Ok{}); },
            "2.50.0",
            {},
            pastas,
            relogio,
            processo,
            https,
            bandeja,
            notificacoes,
            area,
            dialogo,
            gravador,
            abridor,
            cofre,
            conexao,
            webview};
  }
};

// Member order matters: the fakes and diagnostico come before aplicacao, so they are built before
// it and destroyed after it, and the references it receives stay valid through its whole life.
struct Cenario {
  GuardaFalsa guarda;
  LacoRoteirizado laco;
  teste::PastasTemporarias pastas;
  teste::ProcessoFalso processo;
  HostFalso webview;
  BandejaFalsa bandeja;
  teste::NotificacoesFalsas notificacoes;
  teste::CofreFalso cofre;
  int montagens = 0;
  std::ostringstream diagnostico;
  Aplicacao aplicacao{{guarda, laco,
                       [this] {
                         // Counts when the application really asks for a platform, which is how a
                         // test sees that a second launch stopped earlier.
                         ++montagens;
                         return std::make_unique<PlataformaFalsa>(pastas, processo, webview, bandeja, notificacoes,
                                                                  cofre);
                       },
                       diagnostico}};
  std::string estado_salvo() const { return teste::ler_arquivo(pastas.roaming() / kArquivoDeEstado); }
  // A call from the page, as the bridge hands it over; the answer's text lands in respostas.
  void chamar(std::string_view comando, Json args) {
    // opcoes is empty until the window is created, so this may be called only from then on, in
    // practice from enquanto_roda. The command name is copied because a waiting call can be
    // answered after the caller's text is gone.
    webview.opcoes->ponte.despachar(comando, args, [this, nome = std::string(comando)](Resposta r) {
      respostas.push_back(nome + " " + (std::holds_alternative<Json>(r) ? std::get<Json>(r).dump() : "recusa"));
    });
  }
  // carga is JSON text inside a string, not a nested object.
  void pintar() { chamar("evento|emitir", {{"evento", "pagina://primeira-pintura"}, {"carga", "{}"}}); }
  std::vector<std::string> respostas;
};

// Nothing the first frame does not need runs before it: the page's first-paint notice builds the
// tray, then serves the vault and notification calls that came earlier, in their order.
TEST(Aplicacao, BandejaCofreENotificacoesEsperamAPrimeiraPinturaDaPagina) {
  Cenario c;
  // The optional tells a tray that was never built (nullopt) from one built before any answer (an
  // empty vector); only the latter passes the check at the end.
  std::optional<std::vector<std::string>> antes_da_bandeja;
  c.bandeja.ao_criar = [&c, &antes_da_bandeja] { antes_da_bandeja = c.respostas; };
  c.laco.enquanto_roda = [&c] {
    EXPECT_FALSE(c.bandeja.ao_menu);
    c.chamar("notificar", {{"titulo", "Nova mensagem"}, {"corpo", "Oi"}});
    c.chamar("secure_session_available", Json::object());
    EXPECT_TRUE(c.respostas.empty());
    EXPECT_TRUE(c.notificacoes.mostradas.empty());

    c.pintar();
    EXPECT_TRUE(c.bandeja.ao_menu);
    // The paint notice is answered last: its handler releases the waiting calls before it returns
    // its own answer.
    EXPECT_EQ(c.respostas,
              (std::vector<std::string>{"notificar null", "secure_session_available true", "evento|emitir null"}));
    // After the release nothing waits any more, so the answer is there on the next line.
    c.chamar("secure_session_available", Json::object());
    EXPECT_EQ(c.respostas.back(), "secure_session_available true");
    return 0;
  };
  c.aplicacao.executar();
  EXPECT_EQ(antes_da_bandeja, std::vector<std::string>{}) << "a bandeja vem antes dos pedidos que esperavam";
  EXPECT_EQ(c.notificacoes.mostradas.size(), 1u);
  EXPECT_NE(c.diagnostico.str().find("[vorlane] primeira pintura"), std::string::npos);
}

TEST(Aplicacao, UmaSegundaExecucaoNaoMontaAPlataformaETerminaComZero) {
  Cenario c;
  c.guarda.papel = Papel::Segunda;
  EXPECT_EQ(c.aplicacao.executar(), 0);
  EXPECT_EQ(c.montagens, 0);
  // The second launch ends by returning 0 from executar; it does not go through the process port
  // at all.
  EXPECT_TRUE(c.processo.eventos.empty());
}

// Returning from main would run destructors under the webview's threads: every ending is encerrar.
TEST(Aplicacao, SairNaBandejaGravaOEstadoEEncerraSemVoltarPeloLaco) {
  Cenario c;
  c.laco.enquanto_roda = [&c] {
    c.pintar();  // the tray comes after the page's first paint
    c.bandeja.ao_menu("sair");
    // Checked while still inside the loop, because ProcessoFalso records the ending and comes
    // back, so execution goes on to the loop's own ending afterwards.
    EXPECT_EQ(c.processo.eventos, std::vector<std::string>{"encerrar 0"});
    EXPECT_NE(c.estado_salvo().find(R"("main":{"width":1300,"height":820,"x":100,"y":120)"), std::string::npos)
        << c.estado_salvo();
    return 0;
  };
  c.aplicacao.executar();
  EXPECT_EQ(c.montagens, 1);
}

TEST(Aplicacao, OLacoTerminandoTambemGravaOEstadoEEncerraComOStatusDele) {
  Cenario c;
  // A status other than zero shows that the loop's own result is passed on, which a fixed 0 would
  // hide.
  c.laco.enquanto_roda = [] { return 3; };
  c.aplicacao.executar();
  EXPECT_EQ(c.processo.eventos, std::vector<std::string>{"encerrar 3"});
  EXPECT_FALSE(c.estado_salvo().empty());
}

TEST(Aplicacao, OEstadoSalvoViraOPlanoDaJanelaComAsPastasDoWebview) {
  Cenario c;
  // An ofstream does not create missing directories, so without this the state would silently not
  // be written.
  std::filesystem::create_directories(c.pastas.roaming());
  std::ofstream(c.pastas.roaming() / kArquivoDeEstado)
      << R"({"main":{"width":1400,"height":900,"x":10,"y":20,"prev_x":0,"prev_y":0,"maximized":false,"visible":true,"decorated":false,"fullscreen":false}})";
  c.aplicacao.executar();
  ASSERT_TRUE(c.webview.opcoes && c.webview.opcoes->plano);
  // 1400x900 differs from the 1300x820 that the fake window reports, so the plan can only have
  // come from the file.
  EXPECT_EQ(c.webview.opcoes->plano->tamanho, std::make_pair(1400u, 900u));
  EXPECT_EQ(c.webview.opcoes->dados_do_webview, c.pastas.dados_do_webview());
  EXPECT_EQ(c.webview.opcoes->cache_do_webview, c.pastas.cache_do_webview());
}

TEST(Aplicacao, UmaRajadaDeRedimensionamentosViraUmEventoParaAPagina) {
  Cenario c;
  c.laco.enquanto_roda = [&c] {
    // Three notices before the queue is drained must give one delivery. The fourth, sent after
    // draining, must give another, which shows that the merging is armed again once the task has
    // run: four notices, two events.
    for (int i = 0; i < 3; ++i) c.webview.opcoes->ao_mudar_tamanho();
    c.laco.esvaziar();
    c.webview.opcoes->ao_mudar_tamanho();
    c.laco.esvaziar();
    return 0;
  };
  c.aplicacao.executar();
  const std::string evento = R"(vorlane://janela-redimensionada {"largura":1300,"altura":820,"maximizada":false})";
  EXPECT_EQ(c.webview.janela->entregas, (std::vector<std::string>{evento, evento}));
}

TEST(Aplicacao, StatusDaAtualizacaoChegaAPaginaComoValorNaOrdemDosMembros) {
  Cenario c;
  c.laco.enquanto_roda = [&c] {
    // publicar takes JSON text, but the page must get an object. Had the text been passed on as a
    // string, the dump in entregar would show it quoted, with escaped inner quotes.
    c.aplicacao.publicar(R"({"estado":"disponivel","versao":"0.2.0"})");
    return 0;
  };
  c.aplicacao.executar();
  EXPECT_EQ(c.webview.janela->entregas,
            std::vector<std::string>{R"(vorlane://atualizacao {"estado":"disponivel","versao":"0.2.0"})"});
}

}  // namespace
}  // namespace vorlane
