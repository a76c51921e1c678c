/*
 * Serves a flat menu over D-Bus, so that a tray host can draw it in its own process and send the
 * clicks back. Calls arrive in metodo through the object that exportar puts on the bus; layout and
 * property requests are answered from itens_, and click events end in evento, which passes the
 * item's string id to ao_menu_. The numeric ids on the wire are positions in itens_ plus one, with
 * 0 for the root, so an id from the host must pass existe before it is used as an index.
 */
#include "plataforma/linux/bandeja_dbusmenu.hpp"

#include <string>
#include <utility>
#include <vector>

namespace vorlane::linux {

namespace {

// These signatures are the contract for the variants built below: a reply in metodo or a value in
// propriedade must have exactly the type declared here.
constexpr const char* kMenuXml = R"xml(<node>
 <interface name="com.canonical.dbusmenu">
  <property name="Version" type="u" access="read"/>
  <property name="TextDirection" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconThemePath" type="as" access="read"/>
  <method name="GetLayout">
   <arg name="parentId" type="i" direction="in"/><arg name="recursionDepth" type="i" direction="in"/>
   <arg name="propertyNames" type="as" direction="in"/>
   <arg name="revision" type="u" direction="out"/><arg name="layout" type="(ia{sv}av)" direction="out"/>
  </method>
  <method name="GetGroupProperties">
   <arg name="ids" type="ai" direction="in"/><arg name="propertyNames" type="as" direction="in"/>
   <arg name="properties" type="a(ia{sv})" direction="out"/>
  </method>
  <method name="GetProperty">
   <arg name="id" type="i" direction="in"/><arg name="name" type="s" direction="in"/>
   <arg name="value" type="v" direction="out"/>
  </method>
  <method name="Event">
   <arg name="id" type="i" direction="in"/><arg name="eventId" type="s" direction="in"/>
   <arg name="data" type="v" direction="in"/><arg name="timestamp" type="u" direction="in"/>
  </method>
  <method name="EventGroup">
   <arg name="events" type="a(isvu)" direction="in"/><arg name="idErrors" type="ai" direction="out"/>
  </method>
  <method name="AboutToShow">
   <arg name="id" type="i" direction="in"/><arg name="needUpdate" type="b" direction="out"/>
  </method>
  <method name="AboutToShowGroup">
   <arg name="ids" type="ai" direction="in"/>
   <arg name="updatesNeeded" type="ai" direction="out"/><arg name="idErrors" type="ai" direction="out"/>
  </method>
  <signal name="ItemsPropertiesUpdated">
   <arg name="updatedProps" type="a(ia{sv})"/><arg name="removedProps" type="a(ias)"/>
  </signal>
  <signal name="LayoutUpdated"><arg name="revision" type="u"/><arg name="parent" type="i"/></signal>
  <signal name="ItemActivationRequested"><arg name="id" type="i"/><arg name="timestamp" type="u"/></signal>
 </interface>
</node>)xml";

}  // namespace

MenuExportado::MenuExportado(std::vector<ItemDeMenu> itens, std::function<void(std::string_view)> ao_menu)
    : itens_(std::move(itens)), ao_menu_(std::move(ao_menu)) {}

// The lambda captures this, so the object must stay at the same address and alive for as long as
// it is exported.
Status MenuExportado::exportar(GDBusConnection* conexao) {
  return objeto_.exportar(
      conexao, kCaminho, kMenuXml,
      [this](std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada) {
        metodo(nome, parametros, chamada);
      },
      &MenuExportado::propriedade);
}

// The upper bound is inclusive because ids start at 1 for items: with three items, 0 to 3 exist,
// while -1 and 4 do not.
bool MenuExportado::existe(gint32 id) const { return id >= 0 && static_cast<std::size_t>(id) <= itens_.size(); }

// The id must already have passed existe, since id - 1 indexes itens_ unchecked. The result is a
// floating reference, taken over by the container it is added to or by an explicit sink.
GVariant* MenuExportado::propriedades(gint32 id) const {
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  if (id == 0) {
    // Tells the host that the root has children to show; the items have none and leave this out.
    g_variant_builder_add(&props, "{sv}", "children-display", g_variant_new_string("submenu"));
  } else {
    g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(itens_[id - 1].texto.c_str()));
    g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
    g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
  }
  return g_variant_builder_end(&props);
}

// Builds the (id, properties, children) node of the protocol. The recursion goes one level deep,
// because only id 0 gets children: for two items the root holds nodes 1 and 2, each with an empty
// child list.
GVariant* MenuExportado::arvore(gint32 id) const {
  GVariantBuilder filhos;
  g_variant_builder_init(&filhos, G_VARIANT_TYPE("av"));
  if (id == 0) {
    // Children travel as "av", each boxed in a variant, because a D-Bus signature cannot describe
    // a type that contains itself.
    for (gint32 filho = 1; existe(filho); ++filho) g_variant_builder_add(&filhos, "v", arvore(filho));
  }
  return g_variant_new("(i@a{sv}@av)", id, propriedades(id), g_variant_builder_end(&filhos));
}

// Event types other than "clicked" are dropped, and so is a click on the root, which has no entry
// in itens_. Id 1 reports itens_[0].id.
void MenuExportado::evento(gint32 id, std::string_view tipo) {
  if (id > 0 && tipo == "clicked") ao_menu_(itens_[id - 1].id);
}

namespace {

// Replying with an error consumes the invocation, so callers must return right after this and not
// touch chamada or its parameters again.
void recusar(GDBusMethodInvocation* chamada, gint32 id) {
  g_dbus_method_invocation_return_error(chamada, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS, "item %d inexistente", id);
}

// Makes a new floating array per call, since the tuple it is put in takes it over. The element
// type is given explicitly because there is no element to infer it from.
GVariant* lista_vazia() { return g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0); }

}  // namespace

// The menu is flat and never changes: one revision, and the depth and property filters of a request can be ignored.
void MenuExportado::metodo(std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada) {
  if (nome == "GetLayout") {
    gint32 pai = 0;
    g_variant_get_child(parametros, 0, "i", &pai);
    if (!existe(pai)) return recusar(chamada, pai);
    constexpr guint32 kRevisao = 1;
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(u@(ia{sv}av))", kRevisao, arvore(pai)));
  } else if (nome == "GetGroupProperties") {
    // ids points into the memory of pedidos, which therefore has to live until the loops below are
    // done.
    g_autoptr(GVariant) pedidos = g_variant_get_child_value(parametros, 0);
    gsize n = 0;
    const auto* ids = static_cast<const gint32*>(g_variant_get_fixed_array(pedidos, &n, sizeof(gint32)));
    GVariantBuilder lista;
    g_variant_builder_init(&lista, G_VARIANT_TYPE("a(ia{sv})"));
    // No ids asks for all of them.
    for (gint32 id = 0; n == 0 && existe(id); ++id) {
      g_variant_builder_add(&lista, "(i@a{sv})", id, propriedades(id));
    }
    // Unknown ids are left out instead of failing the whole request: with three items, asking for
    // [2, 9] returns the properties of 2 alone.
    for (gsize i = 0; i < n; ++i) {
      if (existe(ids[i])) g_variant_builder_add(&lista, "(i@a{sv})", ids[i], propriedades(ids[i]));
    }
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(@a(ia{sv}))", g_variant_builder_end(&lista)));
  } else if (nome == "GetProperty") {
    gint32 id = 0;
    const gchar* chave = nullptr;
    // "&s" borrows the string from parametros: it must not be freed, and it is gone once the call
    // has been answered.
    g_variant_get(parametros, "(i&s)", &id, &chave);
    if (!existe(id)) return recusar(chamada, id);
    // The new dictionary is floating; sinking it gives g_autoptr a real reference to release.
    g_autoptr(GVariant) props = g_variant_ref_sink(propriedades(id));
    g_autoptr(GVariant) valor = g_variant_lookup_value(props, chave, nullptr);
    // A property the item does not have gets the same error as an unknown id.
    if (!valor) return recusar(chamada, id);
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(v)", valor));
  } else if (nome == "Event") {
    gint32 id = 0;
    const gchar* tipo = nullptr;
    g_variant_get(parametros, "(i&svu)", &id, &tipo, nullptr, nullptr);
    if (!existe(id)) return recusar(chamada, id);
    // Copied because tipo points into parametros, which the invocation owns and the reply below
    // releases.
    const std::string qual = tipo;
    // Answers before running the action, so the host does not wait for whatever ao_menu_ does.
    g_dbus_method_invocation_return_value(chamada, nullptr);
    evento(id, qual);
  } else if (nome == "EventGroup") {
    g_autoptr(GVariantIter) eventos = nullptr;
    g_variant_get(parametros, "(a(isvu))", &eventos);
    GVariantBuilder erros;
    g_variant_builder_init(&erros, G_VARIANT_TYPE("ai"));
    // Valid events are kept with their own copy of the type, because they run after the reply has
    // released the parameters. With three items, events for 1 and 9 answer [9] as errors and then
    // run 1.
    std::vector<std::pair<gint32, std::string>> validos;
    gint32 id = 0;
    const gchar* tipo = nullptr;
    while (g_variant_iter_loop(eventos, "(i&svu)", &id, &tipo, nullptr, nullptr)) {
      if (existe(id)) {
        validos.emplace_back(id, tipo);
      } else {
        g_variant_builder_add(&erros, "i", id);
      }
    }
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(@ai)", g_variant_builder_end(&erros)));
    for (const auto& [qual, que] : validos) evento(qual, que);
  } else if (nome == "AboutToShow") {
    // The menu is fixed, so the layout the host already has is still current.
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(b)", FALSE));
  } else if (nome == "AboutToShowGroup") {
    g_dbus_method_invocation_return_value(chamada, g_variant_new("(@ai@ai)", lista_vazia(), lista_vazia()));
  }
}

// Static because the answers do not depend on the items; an unknown name gives nullptr.
GVariant* MenuExportado::propriedade(std::string_view p) {
  if (p == "Version") return g_variant_new_uint32(3);
  if (p == "TextDirection") return g_variant_new_string("ltr");
  if (p == "Status") return g_variant_new_string("normal");
  if (p == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

}  // namespace vorlane::linux
