/*
 * Tests the startup sequence through the trace it leaves. Each injected step writes its name to a
 * shared Registro, so a test compares the whole order, or looks at the last name to see where a
 * failure stopped it. Cenario builds a Partida from those steps and runs it; the final test does
 * the same for configurar, whose tray step is collected by adiar and run by hand.
 */
#include "inicio/partida.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vorlane {
namespace {

struct Registro {
  std::vector<std::string> passos;
  void operator()(std::string passo) { passos.push_back(std::move(passo)); }
};

// The result may be a role or an Erro, so one fake covers a first launch, a second launch and a
// lock that fails.
class GuardaFalsa : public InstanciaUnica {
 public:
  GuardaFalsa(Registro& r, Resultado<Papel> papel) : r_(r), papel_(std::move(papel)) {}
  Resultado<Papel> adquirir(std::function<void()>) override {
    r_("guarda");
    return papel_;
  }

 private:
  Registro& r_;
  Resultado<Papel> papel_;
};

class LacoFalso : public Laco {
 public:
  explicit LacoFalso(Registro& r) : r_(r) {}
  int rodar() override {
    r_("laço");
    return 0;
  }
  bool pedir_saida(int) override { return true; }
  void no_laco(std::function<void()> t) override { t(); }

 private:
  Registro& r_;
};

struct Cenario {
  // Declared first because guarda and laco keep references to it and members are built in this
  // order.
  Registro r;
  GuardaFalsa guarda;
  LacoFalso laco{r};
  std::ostringstream diagnostico;
  // Read only when the step runs, so a test may set a failure after building the scenario.
  Status falha_da_janela = Ok{};
  Status falha_da_facilidade = Ok{};

  explicit Cenario(Resultado<Papel> papel = Papel::Primeira) : guarda(r, std::move(papel)) {}

  int rodar() {
    // Designated initializers must follow the order in which Partida declares its members.
    Partida p{
        .guarda = guarda,
        .ao_receber_passagem = [] {},
        .montar = [this] { r("plataforma"); },
        .facilidades = {{"estado das janelas",
                         [this] {
                           r("estado");
                           return Status(Ok{});
                         }},
                        {"notificações",
                         [this] {
                           // The name is recorded before the status is returned, so a failing step
                           // is itself the last entry in passos.
                           r("notificações");
                           return falha_da_facilidade;
                         }}},
        .registrar_comandos = [this] { r("comandos"); },
        .criar_janela_principal =
            [this] {
              r("janela");
              return falha_da_janela;
            },
        .configurar = [this] { r("configuração"); },
        .laco = laco,
        .diagnostico = diagnostico,
    };
    return executar_partida(p);
  }
};

TEST(Partida, SegueAOrdemGuardaFacilidadesComandosJanelaConfiguracaoLaco) {
  Cenario c;
  EXPECT_EQ(c.rodar(), 0);
  EXPECT_EQ(c.r.passos, (std::vector<std::string>{"guarda", "plataforma", "estado", "notificações", "comandos",
                                                  "janela", "configuração", "laço"}));
  EXPECT_TRUE(c.diagnostico.str().empty());
}

// Not even the platform's services (session bus, HTTPS library) are set up for a second launch.
TEST(Partida, UmaSegundaExecucaoTerminaComZeroAntesDeQualquerOutraCoisa) {
  Cenario c(Papel::Segunda);
  EXPECT_EQ(c.rodar(), 0);
  EXPECT_EQ(c.r.passos, std::vector<std::string>{"guarda"});
}

TEST(Partida, FalhasDeInicioTerminamComStatusNaoZeroEAFrase) {
  struct Caso {
    const char* nome;
    std::function<void(Cenario&)> preparar;
    // As the last recorded step, it proves that nothing after the failure ran.
    const char* ultimo_passo;
    const char* erro;
  };
  const Caso casos[] = {
      {"guarda", [](Cenario&) {}, "guarda", "sem trava"},
      {"facilidade", [](Cenario& c) { c.falha_da_facilidade = Erro{"sem barramento"}; }, "notificações",
       "notificações: sem barramento"},
      {"janela", [](Cenario& c) { c.falha_da_janela = Erro{"webview indisponível"}; }, "janela",
       "webview indisponível"},
  };
  for (const auto& caso : casos) {
    // The guard's result is fixed in the constructor, so this case is built differently and its
    // preparar does nothing. The scenario lives behind a pointer because its fakes refer to its
    // own Registro.
    auto c =
        std::string(caso.nome) == "guarda" ? std::make_unique<Cenario>(Erro{"sem trava"}) : std::make_unique<Cenario>();
    caso.preparar(*c);
    EXPECT_NE(c->rodar(), 0) << caso.nome;
    EXPECT_EQ(c->r.passos.back(), caso.ultimo_passo) << caso.nome;
    // The facility's phrase carries its name in front, as in "notificações: sem barramento", while
    // the guard and the window give their bare phrase.
    EXPECT_EQ(c->diagnostico.str(), std::string("[vorlane] falha ao iniciar a janela da Vorlane: ") + caso.erro + "\n")
        << caso.nome;
  }
}

// The tray is not part of the first frame: its step waits for the page's first paint, after the
// close handler; a missing notification area is still only a notice.
TEST(Configuracao, ABandejaFicaParaDepoisDaPrimeiraPinturaESemElaAvisaESegue) {
  Registro r;
  std::ostringstream diagnostico;
  std::vector<std::function<void()>> adiados;
  configurar({
      .registrar_maior_versao = [&] { r("versão"); },
      .registrar_saindo = [&] { r("saindo"); },
      .criar_bandeja =
          [&] {
            r("bandeja");
            return Status(Erro{"sem área de notificação"});
          },
      .ligar_fechamento = [&] { r("fechamento"); },
      .adiar = [&](std::function<void()> passo) { adiados.push_back(std::move(passo)); },
      .diagnostico = diagnostico,
  });
  // "bandeja" is missing although its step was supplied: it was handed to adiar, and the close
  // handler was connected without waiting for it.
  EXPECT_EQ(r.passos, (std::vector<std::string>{"versão", "saindo", "fechamento"}));
  EXPECT_TRUE(diagnostico.str().empty());
  ASSERT_EQ(adiados.size(), 1u);
  // Stands for the first paint. The failure is reported only now, with a fixed notice that leaves
  // out the error's own phrase.
  adiados.front()();
  EXPECT_EQ(r.passos.back(), "bandeja");
  EXPECT_EQ(diagnostico.str(), "[vorlane] bandeja indisponível neste ambiente — seguindo sem ela\n");
}

}  // namespace
}  // namespace vorlane
