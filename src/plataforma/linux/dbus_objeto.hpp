// One object exported on a D-Bus connection, with the interface its introspection XML declares.
#pragma once
#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/resultado.hpp"

namespace vorlane::linux {

// The message of a GError, which it frees.
std::string mensagem_de(GError* erro);

class ObjetoDbus {
 public:
  // Must reply to chamada; nome and parametros belong to it, so read them before replying.
  using AoMetodo = std::function<void(std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada)>;
  // A new value, or nullptr for a property the object does not know.
  using AoLer = std::function<GVariant*(std::string_view nome)>;

  ObjetoDbus() = default;
  ~ObjetoDbus();  // withdraws the object from the bus
  ObjetoDbus(const ObjetoDbus&) = delete;
  ObjetoDbus& operator=(const ObjetoDbus&) = delete;

  // conexao must outlive the export; the handlers run on the main context.
  Status exportar(GDBusConnection* conexao, const char* caminho, const char* xml, AoMetodo ao_metodo, AoLer ao_ler);
  void retirar();

 private:
  struct SoltaNo {
    void operator()(GDBusNodeInfo* no) const { g_dbus_node_info_unref(no); }
  };
  static void metodo(GDBusConnection*, const gchar* remetente, const gchar* caminho, const gchar* interface,
                     const gchar* nome, GVariant* parametros, GDBusMethodInvocation* chamada, gpointer eu);
  static GVariant* propriedade(GDBusConnection*, const gchar* remetente, const gchar* caminho, const gchar* interface,
                               const gchar* nome, GError** erro, gpointer eu);

  GDBusConnection* conexao_ = nullptr;
  std::unique_ptr<GDBusNodeInfo, SoltaNo> interface_;
  AoMetodo ao_metodo_;
  AoLer ao_ler_;
  guint registro_ = 0;
};

}  // namespace vorlane::linux
