/*
 * Exports an object through ObjetoDbus on a private test bus and calls it from a second
 * connection. Somador supplies the method and property handlers, the fixture owns the bus and both
 * connections, and chamar sends a call and runs the main loop until the reply arrives. The tests
 * cover replies, unknown properties, removal from the bus and refused exports.
 */
#include "plataforma/linux/dbus_objeto.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "plataforma/linux/gobject.hpp"

namespace vorlane::linux {
namespace {

constexpr const char* kCaminho = "/org/exemplo/Objeto";
constexpr const char* kInterface = "org.exemplo.Objeto";
// "Esquecida" is declared here but has no value in Somador. It has to be declared, because GIO
// itself turns away properties missing from the interface before any handler is asked.
constexpr const char* kXml = R"xml(<node>
 <interface name="org.exemplo.Objeto">
  <property name="Nome" type="s" access="read"/>
  <property name="Chamadas" type="u" access="read"/>
  <property name="Esquecida" type="s" access="read"/>
  <method name="Somar">
   <arg name="a" type="i" direction="in"/><arg name="b" type="i" direction="in"/>
   <arg name="soma" type="i" direction="out"/>
  </method>
 </interface>
</node>)xml";

struct SoltaVariante {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};
using Variante = std::unique_ptr<GVariant, SoltaVariante>;

// Holds either a value or an error, so tests can compare both outcomes as text.
struct Resposta {
  Variante valor;    // null when the call failed
  std::string erro;  // the D-Bus error name
  std::string mensagem;
};

// What a real object would be: handlers that keep state between calls.
struct Somador {
  std::vector<std::string> chamados;

  // Both handlers capture this, so the Somador must outlive the export. The tests declare it
  // before the ObjetoDbus, which is then destroyed first.
  Status exportar(ObjetoDbus& objeto, GDBusConnection* conexao) {
    return objeto.exportar(
        conexao, kCaminho, kXml,
        [this](std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada) {
          chamados.emplace_back(nome);
          gint32 a = 0;
          gint32 b = 0;
          g_variant_get(parametros, "(ii)", &a, &b);
          // Answers the call and uses up the invocation, so it must not be touched afterwards.
          g_dbus_method_invocation_return_value(chamada, g_variant_new("(i)", a + b));
        },
        [this](std::string_view nome) -> GVariant* {
          if (nome == "Nome") return g_variant_new_string("somador");
          if (nome == "Chamadas") return g_variant_new_uint32(static_cast<guint32>(chamados.size()));
          // Null means the property is unknown, and the client receives it as an UnknownProperty
          // error.
          return nullptr;
        });
  }
};

// A private bus, the exporting side and a separate client, so every call really crosses the bus.
class ObjetoNoBarramento : public ::testing::Test {
 protected:
  void SetUp() override {
    barramento_.reset(g_test_dbus_new(G_TEST_DBUS_NONE));
    // The bus has an address only once it is up, so the connections are opened after this.
    g_test_dbus_up(barramento_.get());
    servidor_.reset(conectar());
    cliente_.reset(conectar());
    ASSERT_TRUE(servidor_ && cliente_);
  }

  void TearDown() override {
    // The connections are released before the bus they talk to is stopped.
    servidor_.reset();
    cliente_.reset();
    g_test_dbus_down(barramento_.get());
  }

  // Opens a new connection on each call, where g_bus_get would hand out one shared connection. The
  // message bus flag makes it register with the bus and so get a unique name. Returns null on
  // failure, which SetUp checks.
  GDBusConnection* conectar() {
    return g_dbus_connection_new_for_address_sync(
        g_test_dbus_get_bus_address(barramento_.get()),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
  }

  // Runs the main loop until the answer comes, since the exporting side answers from it too.
  Resposta chamar(const char* interface, const char* metodo, GVariant* parametros) {
    // The call is asynchronous because the exporting side is served by this same main loop; a
    // blocking call would leave it unable to answer until the 5000 ms timeout. The callback takes
    // its own reference to the result, as it is used after the callback returns, and dono releases
    // it.
    GAsyncResult* resultado = nullptr;
    g_dbus_connection_call(
        cliente_.get(), g_dbus_connection_get_unique_name(servidor_.get()), kCaminho, interface, metodo, parametros,
        nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject*, GAsyncResult* r, gpointer dado) {
          *static_cast<GAsyncResult**>(dado) = G_ASYNC_RESULT(g_object_ref(r));
        },
        &resultado);
    while (!resultado) g_main_context_iteration(nullptr, TRUE);
    Ref<GAsyncResult> dono(resultado);
    GError* erro = nullptr;
    Resposta resposta{Variante(g_dbus_connection_call_finish(cliente_.get(), resultado, &erro)), {}, {}};
    if (erro) {
      // The name is read before stripping, since stripping removes the "GDBus.Error:" prefix that
      // carries it. A failure that did not come from the other side has no name and gives an empty
      // one.
      g_autofree gchar* nome = g_dbus_error_get_remote_error(erro);
      g_dbus_error_strip_remote_error(erro);
      resposta.erro = nome ? nome : "";
      resposta.mensagem = erro->message;
      g_error_free(erro);
    }
    return resposta;
  }

  Resposta ler(const char* propriedade) {
    return chamar("org.freedesktop.DBus.Properties", "Get", g_variant_new("(ss)", kInterface, propriedade));
  }

  // A reply prints as a tuple with type annotations where needed, such as "(42,)" or "(<uint32
  // 1>,)"; a failure prints as "name: message".
  static std::string texto(const Resposta& r) {
    if (!r.valor) return r.erro + ": " + r.mensagem;
    g_autofree gchar* impresso = g_variant_print(r.valor.get(), TRUE);
    return impresso;
  }

  Ref<GTestDBus> barramento_;
  Ref<GDBusConnection> servidor_;
  Ref<GDBusConnection> cliente_;
};

TEST_F(ObjetoNoBarramento, UmMetodoChegaAoTratadorEASuaRespostaVolta) {
  Somador somador;
  ObjetoDbus objeto;
  ASSERT_TRUE(somador.exportar(objeto, servidor_.get()));

  EXPECT_EQ(texto(chamar(kInterface, "Somar", g_variant_new("(ii)", 2, 40))), "(42,)");
  EXPECT_EQ(somador.chamados, std::vector<std::string>{"Somar"});
}

TEST_F(ObjetoNoBarramento, PropriedadesConhecidasRespondemEAsOutrasSaoRecusadas) {
  Somador somador;
  ObjetoDbus objeto;
  ASSERT_TRUE(somador.exportar(objeto, servidor_.get()));
  // One call beforehand makes the counter 1, so a value captured at export time would show up as
  // 0.
  chamar(kInterface, "Somar", g_variant_new("(ii)", 1, 1));

  const struct {
    const char* propriedade;
    std::string esperado;
  } casos[] = {
      {"Nome", "(<'somador'>,)"},
      {"Chamadas", "(<uint32 1>,)"},  // read at call time, not at export
      {"Esquecida", "org.freedesktop.DBus.Error.UnknownProperty: propriedade desconhecida: Esquecida"},
  };
  for (const auto& caso : casos) EXPECT_EQ(texto(ler(caso.propriedade)), caso.esperado) << caso.propriedade;
}

TEST_F(ObjetoNoBarramento, OObjetoSaiDoBarramentoQuandoODonoAcaba) {
  {
    Somador somador;
    ObjetoDbus objeto;
    ASSERT_TRUE(somador.exportar(objeto, servidor_.get()));
  }
  // Somador is gone too, so a handler still registered would run on a destroyed object. The bus
  // must answer that the method does not exist.
  EXPECT_EQ(chamar(kInterface, "Somar", g_variant_new("(ii)", 1, 1)).erro, "org.freedesktop.DBus.Error.UnknownMethod");

  // The path is free again: a registration left behind would make this fail.
  Somador outro;
  ObjetoDbus de_novo;
  EXPECT_TRUE(outro.exportar(de_novo, servidor_.get()));

  // Withdrawing by hand must have the same effect as destruction, and the call must not reach the
  // handler.
  de_novo.retirar();
  EXPECT_EQ(chamar(kInterface, "Somar", g_variant_new("(ii)", 1, 1)).erro, "org.freedesktop.DBus.Error.UnknownMethod");
  EXPECT_TRUE(outro.chamados.empty());
}

TEST_F(ObjetoNoBarramento, ExportarRecusaXmlInvalidoECaminhoOcupado) {
  Somador somador;
  ObjetoDbus objeto;
  // A refused export must leave the object unused, so the valid export below succeeds with the
  // same one.
  EXPECT_FALSE(objeto.exportar(servidor_.get(), kCaminho, "<node><interface", {}, {}));

  ASSERT_TRUE(somador.exportar(objeto, servidor_.get()));
  EXPECT_FALSE(somador.exportar(objeto, servidor_.get())) << "o mesmo objeto duas vezes";
  ObjetoDbus rival;
  EXPECT_FALSE(somador.exportar(rival, servidor_.get())) << "outro objeto no mesmo caminho";

  // The refusals leave the first export working.
  EXPECT_EQ(texto(chamar(kInterface, "Somar", g_variant_new("(ii)", 3, 4))), "(7,)");
}

}  // namespace
}  // namespace vorlane::linux
