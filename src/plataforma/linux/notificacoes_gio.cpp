#include "plataforma/linux/notificacoes_gio.hpp"

#include <memory>

namespace vorlane::linux {

namespace {

constexpr const char* kServico = "org.freedesktop.Notifications";
constexpr const char* kObjeto = "/org/freedesktop/Notifications";

struct Pedido {
  std::string nome_do_app;
  std::string titulo;
  std::string corpo;
  std::function<void(bool)> ao_terminar;
};

void ao_notificar(GObject* origem, GAsyncResult* resultado, gpointer dados) {
  std::unique_ptr<Pedido> pedido(static_cast<Pedido*>(dados));
  g_autoptr(GVariant) resposta = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origem), resultado, nullptr);
  pedido->ao_terminar(resposta != nullptr);
}

void ao_ler_capacidades(GObject* origem, GAsyncResult* resultado, gpointer dados) {
  std::unique_ptr<Pedido> pedido(static_cast<Pedido*>(dados));
  g_autoptr(GVariant) resposta = g_dbus_connection_call_finish(G_DBUS_CONNECTION(origem), resultado, nullptr);
  if (!resposta) return pedido->ao_terminar(false);
  g_autofree const gchar** capacidades = nullptr;
  g_variant_get(resposta, "(^a&s)", &capacidades);
  bool marcacao = false;
  for (auto** c = capacidades; c && *c; ++c) marcacao = marcacao || g_str_equal(*c, "body-markup");

  // A server with body markup would turn a customer's "<" or "&" into markup (even a link),
  // so the body goes out escaped and shows exactly as typed.
  g_autofree gchar* corpo =
      marcacao ? g_markup_escape_text(pedido->corpo.c_str(), -1) : g_strdup(pedido->corpo.c_str());
  GVariantBuilder acoes;
  g_variant_builder_init(&acoes, G_VARIANT_TYPE("as"));
  GVariantBuilder dicas;
  g_variant_builder_init(&dicas, G_VARIANT_TYPE("a{sv}"));
  GVariant* parametros = g_variant_new("(susssasa{sv}i)", pedido->nome_do_app.c_str(), 0u, "", pedido->titulo.c_str(),
                                       corpo, &acoes, &dicas, -1);
  g_dbus_connection_call(G_DBUS_CONNECTION(origem), kServico, kObjeto, kServico, "Notify", parametros,
                         G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, ao_notificar, pedido.release());
}

}  // namespace

NotificacoesGio::NotificacoesGio(std::string nome_do_app) : nome_do_app_(std::move(nome_do_app)) {}

void NotificacoesGio::mostrar(std::string titulo, std::string corpo, std::function<void(bool)> ao_terminar) {
  // The bus is reached with the first notification, not at start-up; a missing bus is asked again next time.
  if (!conexao_) conexao_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!conexao_) return ao_terminar(false);
  // Whether the body is read as markup is the server's choice, so ask before every notification.
  auto pedido =
      std::make_unique<Pedido>(Pedido{nome_do_app_, std::move(titulo), std::move(corpo), std::move(ao_terminar)});
  g_dbus_connection_call(conexao_.get(), kServico, kObjeto, kServico, "GetCapabilities", nullptr,
                         G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, ao_ler_capacidades,
                         pedido.release());
}

}  // namespace vorlane::linux
