// NotificacoesGio against a stand-in notification server on the real session bus.
#include "plataforma/linux/notificacoes_gio.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "fakes/laco_de_teste.hpp"

namespace vorlane::linux {
namespace {

// GDBus checks incoming calls against this description, so the argument types must follow the
// order of the real Notify call: s, u, s, s, s, as, a{sv}, i in and one u out.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.Notifications">
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method></interface></node>)";

// What reached the server: the whole Notify call as GVariant text.
struct Servidor {
  // Borrowed pointers: the tests fill this with string literals, which outlive the server.
  std::vector<const char*> capacidades;
  // Affects Notify alone; GetCapabilities is still answered.
  bool recusa = false;
  std::vector<std::string> chamadas;
};

// Serves both declared methods; whatever is not GetCapabilities is taken as Notify. GDBus calls it
// from the main context that was the thread default at registration, so it replies only while that
// context is being iterated.
void ao_chamar(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* metodo, GVariant* parametros,
               GDBusMethodInvocation* invocacao, gpointer dados) {
  auto* servidor = static_cast<Servidor*>(dados);
  if (g_str_equal(metodo, "GetCapabilities")) {
    // Works on a copy because "^as" needs a null-terminated array, and the terminator must not
    // pile up in the stored list.
    auto lista = servidor->capacidades;
    lista.push_back(nullptr);
    return g_dbus_method_invocation_return_value(invocacao, g_variant_new("(^as)", lista.data()));
  }
  if (servidor->recusa)
    return g_dbus_method_invocation_return_dbus_error(invocacao, "org.freedesktop.DBus.Error.Failed", "não");
  // FALSE leaves out type annotations, so the expected texts read 0 and [] instead of uint32 0 and
  // @as [].
  g_autofree gchar* texto = g_variant_print(parametros, FALSE);
  servidor->chamadas.emplace_back(texto);
  g_dbus_method_invocation_return_value(invocacao, g_variant_new("(u)", 7u));
}

struct NotificacoesNoBarramento : ::testing::Test {
  Servidor servidor;
  Ref<GDBusConnection> conexao;
  guint registro = 0;

  void SetUp() override {
    const char* endereco = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!endereco) GTEST_SKIP() << "sem barramento de sessão";
    // A private connection, not the shared one from g_bus_get: it has its own place on the bus,
    // and dropping it closes it. MESSAGE_BUS_CONNECTION makes it send Hello, without which the bus
    // would not route its messages.
    conexao.reset(
        g_dbus_connection_new_for_address_sync(endereco,
                                               GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                               nullptr, nullptr, nullptr));
    ASSERT_TRUE(conexao);
    g_autoptr(GDBusNodeInfo) no = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable tabela = {ao_chamar, nullptr, nullptr};
    // The handler gets a bare pointer to the fixture's servidor, so the object has to be
    // unregistered before the fixture dies.
    registro = g_dbus_connection_register_object(conexao.get(), "/org/freedesktop/Notifications", no->interfaces[0],
                                                 &tabela, &servidor, nullptr, nullptr);
    g_autoptr(GVariant) pedido = g_dbus_connection_call_sync(
        conexao.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.freedesktop.Notifications", 4u /* DO_NOT_QUEUE */), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    guint32 resultado = 0;
    if (pedido) g_variant_get(pedido, "(u)", &resultado);
    // 1 means this connection now owns the name. With DO_NOT_QUEUE a name held by another program
    // gives 3 at once, and a failed call leaves the 0; both skip the test, since Notify would
    // reach some other server or none.
    if (resultado != 1) GTEST_SKIP() << "outro servidor de notificações já está no barramento";
  }
  // googletest runs this after a skip or a failure in SetUp too, so conexao may still be empty
  // here.
  void TearDown() override {
    if (conexao) g_dbus_connection_unregister_object(conexao.get(), registro);
    conexao.reset();  // closing the connection gives the name back
  }
  // An empty optional equals neither true nor false, so both kinds of EXPECT_EQ on the result
  // demand a real answer.
  std::optional<bool> mostrar(std::string titulo, std::string corpo) {
    NotificacoesGio notificacoes("Vorlane");
    return teste::esperar<bool>([&](auto r) { notificacoes.mostrar(titulo, corpo, r); });
  }
};

TEST_F(NotificacoesNoBarramento, CorpoEscapadoQuandoOServidorLeMarcacao) {
  servidor.capacidades = {"body", "body-markup", "body-hyperlinks"};
  // The title keeps its < and & even here; only the body is escaped, with all five XML characters.
  // The newline reaches the server as it is: the \\n in the expected text is how g_variant_print
  // writes it.
  EXPECT_EQ(mostrar("Ana <Loja & Cia>", "veja <a href=\"https://x.y\">isto</a> & 'aquilo'\nfim"), true);
  ASSERT_EQ(servidor.chamadas.size(), 1u);
  EXPECT_EQ(servidor.chamadas[0],
            "('Vorlane', 0, '', 'Ana <Loja & Cia>', "
            "'veja &lt;a href=&quot;https://x.y&quot;&gt;isto&lt;/a&gt; &amp; &apos;aquilo&apos;\\nfim', [], {}, -1)");
}

TEST_F(NotificacoesNoBarramento, CorpoComoDigitadoQuandoOServidorNaoLeMarcacao) {
  // Without "body-markup" the server shows the body literally, so escaping would put &lt; and
  // &amp; on the user's screen.
  servidor.capacidades = {"body"};
  EXPECT_EQ(mostrar("Título", "a < b & c"), true);
  ASSERT_EQ(servidor.chamadas.size(), 1u);
  EXPECT_EQ(servidor.chamadas[0], "('Vorlane', 0, '', 'Título', 'a < b & c', [], {}, -1)");
}

TEST_F(NotificacoesNoBarramento, ServidorQueRecusaDaFalse) {
  servidor.recusa = true;
  EXPECT_EQ(mostrar("Título", "corpo"), false);
}

}  // namespace
}  // namespace vorlane::linux
