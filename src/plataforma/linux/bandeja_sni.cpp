/*
 * Publishes a tray icon as a D-Bus object and registers it with the session's watcher.
 * BandejaSni::criar connects, checks that a watcher exists, stores the state that properties are
 * read from, takes a bus name, exports the item and its menu, and registers last. After that,
 * hosts read the icon through propriedade and send clicks to metodo, which turns them into
 * ao_icone_ events and may open the GTK menu. The vigia_ callbacks register the item again when
 * the watcher comes back.
 */
#include "plataforma/linux/bandeja_sni.hpp"

#include <unistd.h>

#include <utility>

namespace vorlane::linux {

namespace {

constexpr const char* kVigia = "org.kde.StatusNotifierWatcher";
constexpr const char* kCaminhoDoVigia = "/StatusNotifierWatcher";
constexpr const char* kCaminhoDoItem = "/StatusNotifierItem";
// Upper bound in milliseconds for one D-Bus call; the calls made by criar are synchronous and can
// block the caller that long.
constexpr int kEsperaMs = 5000;

constexpr const char* kInterfaceXml = R"xml(<node>
 <interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="WindowId" type="i" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="OverlayIconName" type="s" access="read"/>
  <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionIconName" type="s" access="read"/>
  <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
  <property name="AttentionMovieName" type="s" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="ContextMenu">
   <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
  </method>
  <method name="Activate">
   <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
  </method>
  <method name="SecondaryActivate">
   <arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/>
  </method>
  <method name="Scroll">
   <arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/>
  </method>
  <signal name="NewTitle"/>
  <signal name="NewIcon"/>
  <signal name="NewAttentionIcon"/>
  <signal name="NewOverlayIcon"/>
  <signal name="NewToolTip"/>
  <signal name="NewStatus"><arg name="status" type="s"/></signal>
 </interface>
</node>)xml";

// Calls the bus daemon itself and waits. Returns a reply the caller owns, or null with erro filled
// in unless it is null. A reply of another type than resposta counts as an error, so callers can
// unpack it without checking.
GVariant* chamar_barramento(GDBusConnection* conexao, const char* metodo, GVariant* parametros, const char* resposta,
                            GError** erro) {
  return g_dbus_connection_call_sync(conexao, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                     metodo, parametros, G_VARIANT_TYPE(resposta), G_DBUS_CALL_FLAGS_NONE, kEsperaMs,
                                     nullptr, erro);
}

GVariant* sem_imagens() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

}  // namespace

// Moves alpha from the end of each pixel to the front: R, G, B, A = 10, 20, 30, 255 becomes 255,
// 10, 20, 30. Working byte by byte gives the same order on any CPU.
std::vector<unsigned char> argb32_big_endian(std::span<const unsigned char> rgba) {
  std::vector<unsigned char> argb(rgba.size());
  // Only whole pixels are converted; with 6 input bytes the last two output bytes stay 0.
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    argb[i] = rgba[i + 3];
    argb[i + 1] = rgba[i];
    argb[i + 2] = rgba[i + 1];
    argb[i + 3] = rgba[i + 2];
  }
  return argb;
}

// Undoes criar from the outside in. The watch goes first because its callbacks hold this, then the
// two exported objects, and the name last, while conexao_ is still there to release it.
BandejaSni::~BandejaSni() {
  if (vigia_) g_bus_unwatch_name(vigia_);
  menu_exportado_.reset();
  item_.retirar();
  // The session connection is shared within the process, so dropping our reference need not close
  // it and free the name; it has to be released explicitly.
  if (nome_tomado_) {
    g_autoptr(GVariant) solto = chamar_barramento(conexao_.get(), "ReleaseName",
                                                  g_variant_new("(s)", nome_no_barramento_.c_str()), "(u)", nullptr);
  }
}

Status BandejaSni::criar(const EspecDaBandeja& espec, std::function<void(std::string_view id)> ao_menu,
                         std::function<void(const EventoDoIcone&)> ao_icone) {
  // conexao_ stays set even when a later step fails, so another attempt after that needs a new
  // object.
  if (conexao_) return Erro{"bandeja já criada"};
  const auto forma = forma_do_icone(espec.icone);
  if (forma == FormaDoIcone::Invalido) return Erro{"imagem da bandeja com tamanho incoerente"};

  GError* erro = nullptr;
  conexao_.reset(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &erro));
  if (!conexao_) return Erro{"sem barramento da sessão: " + mensagem_de(erro)};

  // Asked before anything is claimed or exported, so that a session without a watcher fails early
  // and the caller can turn to another kind of tray. A false answer is a valid reply, not a D-Bus
  // error, and is checked apart.
  g_autoptr(GVariant) tem_vigia =
      chamar_barramento(conexao_.get(), "NameHasOwner", g_variant_new("(s)", kVigia), "(b)", &erro);
  if (!tem_vigia) return Erro{"consulta ao barramento falhou: " + mensagem_de(erro)};
  gboolean ha_vigia = FALSE;
  g_variant_get(tem_vigia, "(b)", &ha_vigia);
  if (!ha_vigia) return Erro{"nenhum StatusNotifierWatcher no barramento da sessão"};

  // Filled in before the export, because propriedade answers from these fields.
  id_ = espec.id;
  dica_ = espec.dica;
  menu_no_clique_esquerdo_ = espec.menu_no_clique_esquerdo;
  // With no image argb_ stays empty, and pixmaps then offers an empty list.
  if (forma == FormaDoIcone::Valido) {
    largura_ = espec.icone.largura;
    altura_ = espec.icone.altura;
    argb_ = argb32_big_endian(espec.icone.rgba);
  }
  ao_icone_ = std::move(ao_icone);
  // ao_menu is copied, as the exported menu below needs it too: a host may draw that one itself or
  // ask for this GTK menu.
  menu_ = std::make_unique<MenuDaBandeja>(espec.itens, ao_menu);

  // The name the protocol expects, so hosts can tell items of different processes apart.
  nome_no_barramento_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
  // The bus's do-not-queue flag. Without it, a taken name would put us in line and could become
  // ours later, after criar had already reported failure.
  constexpr guint32 kNaoEnfileirar = 4;
  g_autoptr(GVariant) pedido = chamar_barramento(
      conexao_.get(), "RequestName", g_variant_new("(su)", nome_no_barramento_.c_str(), kNaoEnfileirar), "(u)", &erro);
  if (!pedido) return Erro{"não foi possível pedir o nome " + nome_no_barramento_ + ": " + mensagem_de(erro)};
  guint32 resposta = 0;
  g_variant_get(pedido, "(u)", &resposta);
  constexpr guint32 kDonoPrimario = 1;
  if (resposta != kDonoPrimario) return Erro{"o nome " + nome_no_barramento_ + " já tem dono"};
  // Set only once the name is ours; from here on the destructor gives it back, also when a later
  // step of criar fails.
  nome_tomado_ = true;

  // Both objects must be on the bus before the registration below, since a host may read them as
  // soon as it hears of the item.
  auto exportado = item_.exportar(
      conexao_.get(), kCaminhoDoItem, kInterfaceXml,
      [this](std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada) {
        metodo(nome, parametros, chamada);
      },
      [this](std::string_view nome) { return propriedade(nome); });
  if (!exportado) return exportado;
  menu_exportado_ = std::make_unique<MenuExportado>(espec.itens, std::move(ao_menu));
  if (exportado = menu_exportado_->exportar(conexao_.get()); !exportado) return exportado;

  g_autoptr(GVariant) registrado = g_dbus_connection_call_sync(
      conexao_.get(), kVigia, kCaminhoDoVigia, kVigia, "RegisterStatusNotifierItem",
      g_variant_new("(s)", nome_no_barramento_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, kEsperaMs, nullptr, &erro);
  if (!registrado) return Erro{"o StatusNotifierWatcher recusou o item: " + mensagem_de(erro)};

  // A restarted panel brings a new watcher that does not know us yet.
  vigia_ = g_bus_watch_name_on_connection(conexao_.get(), kVigia, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                          &BandejaSni::vigia_apareceu, &BandejaSni::vigia_sumiu, this, nullptr);
  return Ok{};
}

// Watching also reports a watcher that is already running. The flag filters out that first report,
// as criar has just registered; only after vigia_sumiu has run does an appearance lead to a new
// registration.
void BandejaSni::vigia_apareceu(GDBusConnection* conexao, const gchar*, const gchar*, gpointer eu) {
  auto* self = static_cast<BandejaSni*>(eu);
  if (!self->vigia_reiniciou_) return;
  self->vigia_reiniciou_ = false;
  // Asynchronous and without a callback, so the main loop is not held up; a failure goes
  // unreported.
  g_dbus_connection_call(conexao, kVigia, kCaminhoDoVigia, kVigia, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", self->nome_no_barramento_.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE,
                         kEsperaMs, nullptr, nullptr, nullptr);
}

void BandejaSni::vigia_sumiu(GDBusConnection*, const gchar*, gpointer eu) {
  static_cast<BandejaSni*>(eu)->vigia_reiniciou_ = true;
}

void BandejaSni::metodo(std::string_view nome, GVariant* parametros, GDBusMethodInvocation* chamada) {
  // Read everything first: replying releases the invocation, which owns nome and parametros.
  const std::string metodo(nome);
  gint x = 0;
  gint y = 0;
  // Only these two need the position. Scroll has other argument types, so unpacking "(ii)" for
  // every method would not match its parameters.
  if (metodo == "Activate" || metodo == "ContextMenu") g_variant_get(parametros, "(ii)", &x, &y);
  // Answered before the callbacks, so the host does not wait for them or for the menu. Scroll gets
  // this empty reply and nothing more.
  g_dbus_method_invocation_return_value(chamada, nullptr);
  if (metodo == "Activate") {
    // The protocol reports a finished click without a separate press, so it is passed on as a
    // release.
    ao_icone_({AcaoDoPonteiro::Soltou, Botao::Esquerdo});
    if (menu_no_clique_esquerdo_) abrir_menu(x, y);
  } else if (metodo == "SecondaryActivate") {
    ao_icone_({AcaoDoPonteiro::Soltou, Botao::Meio});
  } else if (metodo == "ContextMenu") {
    ao_icone_({AcaoDoPonteiro::Soltou, Botao::Direito});
    abrir_menu(x, y);
  }
}

void BandejaSni::abrir_menu(int x, int y) {
  // Hosts that open the menu from the keyboard send no position.
  if (x == 0 && y == 0) {
    menu_->abrir_no_ponteiro();
  } else {
    menu_->abrir_em(x, y);
  }
}

// Gives a list of one image or none. The bytes are copied into the variant, and their count is
// largura_ * altura_ * 4, so 22 x 22 gives 1936.
GVariant* BandejaSni::pixmaps() const {
  GVariantBuilder lista;
  g_variant_builder_init(&lista, G_VARIANT_TYPE("a(iiay)"));
  if (!argb_.empty()) {
    g_variant_builder_add(&lista, "(ii@ay)", largura_, altura_,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb_.data(), argb_.size(), 1));
  }
  return g_variant_builder_end(&lista);
}

// Each call builds a new value whose type must match the one declared in kInterfaceXml; an unknown
// name gives nullptr.
GVariant* BandejaSni::propriedade(std::string_view p) const {
  if (p == "Category") return g_variant_new_string("ApplicationStatus");
  if (p == "Id") return g_variant_new_string(id_.c_str());
  if (p == "Title") return g_variant_new_string(dica_.c_str());
  if (p == "Status") return g_variant_new_string("Active");
  if (p == "WindowId") return g_variant_new_int32(0);
  if (p == "IconPixmap") return pixmaps();
  if (p == "OverlayIconPixmap" || p == "AttentionIconPixmap") return sem_imagens();
  if (p == "IconName" || p == "OverlayIconName" || p == "AttentionIconName" || p == "AttentionMovieName") {
    return g_variant_new_string("");
  }
  if (p == "ToolTip") {
    return g_variant_new("(s@a(iiay)ss)", "", sem_imagens(), dica_.c_str(), "");
  }
  // Tells hosts that a left click should bring up the menu, matching what metodo does on Activate.
  if (p == "ItemIsMenu") return g_variant_new_boolean(menu_no_clique_esquerdo_);
  // Must be the path where menu_exportado_ is exported, hence the shared constant.
  if (p == "Menu") return g_variant_new_object_path(MenuExportado::kCaminho);
  return nullptr;
}

}  // namespace vorlane::linux
