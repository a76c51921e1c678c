/*
 * Publishes one object on a D-Bus connection and forwards method calls and property reads to the
 * two handlers given to exportar. GDBus reaches them through the static functions metodo and
 * propriedade, with the raw ObjetoDbus pointer as user data, so the object must stay alive while
 * registered. retirar ends the registration, and the destructor calls it too.
 */
#include "plataforma/linux/dbus_objeto.hpp"

#include <utility>

namespace vorlane::linux {

std::string mensagem_de(GError* erro) {
  if (!erro) return "erro desconhecido";
  std::string mensagem = erro->message;
  g_error_free(erro);
  return mensagem;
}

ObjetoDbus::~ObjetoDbus() { retirar(); }

Status ObjetoDbus::exportar(GDBusConnection* conexao, const char* caminho, const char* xml, AoMetodo ao_metodo,
                            AoLer ao_ler) {
  if (registro_) return Erro{std::string("objeto já exportado em ") + caminho};
  GError* erro = nullptr;
  interface_.reset(g_dbus_node_info_new_for_xml(xml, &erro));
  if (!interface_) return Erro{std::string("interface inválida para ") + caminho + ": " + mensagem_de(erro)};
  if (!interface_->interfaces || !interface_->interfaces[0]) {
    return Erro{std::string("nenhuma interface para ") + caminho};
  }
  // Filled in before registering, because calls can be dispatched once the registration exists.
  conexao_ = conexao;
  ao_metodo_ = std::move(ao_metodo);
  ao_ler_ = std::move(ao_ler);
  static const GDBusInterfaceVTable tabela{&ObjetoDbus::metodo, &ObjetoDbus::propriedade, nullptr, {}};
  // Only the first interface in the XML is exported.
  GDBusInterfaceInfo* interface = interface_->interfaces[0];
  registro_ = g_dbus_connection_register_object(conexao_, caminho, interface, &tabela, this, nullptr, &erro);
  // On failure registro_ stays 0, so retirar does nothing and exportar can be tried again.
  if (!registro_) {
    return Erro{std::string("não foi possível exportar ") + interface->name + " em " + caminho + ": " +
                mensagem_de(erro)};
  }
  return Ok{};
}

void ObjetoDbus::retirar() {
  if (registro_) g_dbus_connection_unregister_object(conexao_, registro_);
  // Makes a second retirar harmless and lets exportar be used again.
  registro_ = 0;
}

void ObjetoDbus::metodo(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* nome,
                        GVariant* parametros, GDBusMethodInvocation* chamada, gpointer eu) {
  static_cast<ObjetoDbus*>(eu)->ao_metodo_(nome, parametros, chamada);
}

GVariant* ObjetoDbus::propriedade(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* nome,
                                  GError** erro, gpointer eu) {
  GVariant* valor = static_cast<ObjetoDbus*>(eu)->ao_ler_(nome);
  // GDBus expects an error to be set whenever a property getter returns null.
  if (!valor) g_set_error(erro, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "propriedade desconhecida: %s", nome);
  return valor;
}

}  // namespace vorlane::linux
