/*
 * Builds the main window, a GTK toplevel around one WebKit view, and turns GTK and WebKit signals
 * into state that callers can read. The host asks for a window, a private constructor stores the
 * options, and a separate assembly step makes the context, view, signals and frame in that order,
 * so a failure comes back as an error. The page is requested before the restore plan is applied
 * and the window shown. Afterwards the configure and window-state handlers are what keep the
 * remembered geometry and flags current; commands such as resize or maximise only send requests.
 * Remembered geometry is in physical pixels, while GTK calls take logical ones, so the scale
 * factor is applied at each crossing.
 */
#include "plataforma/linux/janela_principal_gtk.hpp"

#include <gdk/gdkx.h>
#undef Status  // Xlib's macro would shadow vorlane::Status

#include <filesystem>
#include <string>

#include "configuracao.hpp"
#include "inicio/linha_do_tempo.hpp"
#include "janela/tamanhos.hpp"
#include "pacote/servidor.hpp"
#include "plataforma/linux/bordas_de_redimensionar.hpp"
#include "plataforma/linux/downloads_webkit.hpp"
#include "plataforma/linux/esquema_app.hpp"
#include "plataforma/linux/ponte_webkit.hpp"
#include "webview/regras.hpp"

namespace vorlane::linux {
namespace {

// Returning TRUE means the decision was answered here; FALSE leaves it to WebKit's default
// handling, which is how navigations that the rule does not refuse go ahead.
gboolean ao_decidir(WebKitWebView*, WebKitPolicyDecision* decisao, WebKitPolicyDecisionType tipo, gpointer) {
  // Response decisions are another GObject type, so they must leave before the navigation cast
  // below.
  if (tipo == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navegacao = WEBKIT_NAVIGATION_POLICY_DECISION(decisao);
  WebKitNavigationAction* acao = webkit_navigation_policy_decision_get_navigation_action(navegacao);
  WebKitURIRequest* pedido = webkit_navigation_action_get_request(acao);
  const char* uri = webkit_uri_request_get_uri(pedido);
  guint modificadores = webkit_navigation_action_get_modifiers(acao);
  // A Ctrl or Shift click can arrive as an ordinary navigation action, so the modifiers are
  // checked as well: a Ctrl+click on a plain link gives nova_janela = true, just as a new-window
  // action does.
  bool nova_janela = tipo == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                     (modificadores & (GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0;
  if (uri && recusar_navegacao(uri, nova_janela)) {
    webkit_policy_decision_ignore(decisao);
    return TRUE;
  }
  return FALSE;
}

// Returning null tells WebKit that no view was made, so a page's request for a new window opens
// nothing.
GtkWidget* ao_criar(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

// The order of the tests matters, because one request can ask for several devices. Camera plus
// microphone matches the first test and becomes ComCamera; only a request for audio alone reaches
// SoMicrofone. Screen capture counts as camera, and requests that are not for user media become
// Outro.
PedidoDePermissao tipo_do_pedido(WebKitPermissionRequest* pedido) {
  if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(pedido)) return PedidoDePermissao::Outro;
  auto* midia = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(pedido);
  if (webkit_user_media_permission_is_for_video_device(midia) ||
      webkit_user_media_permission_is_for_display_device(midia))
    return PedidoDePermissao::ComCamera;
  return webkit_user_media_permission_is_for_audio_device(midia) ? PedidoDePermissao::SoMicrofone
                                                                 : PedidoDePermissao::Outro;
}

// The decision joins what is asked for with the page the view shows now. A view with no address
// yet counts as not showing the app's origin.
gboolean ao_pedir_permissao(WebKitWebView* view, WebKitPermissionRequest* pedido, gpointer) {
  const char* uri = webkit_web_view_get_uri(view);
  if (conceder_permissao(tipo_do_pedido(pedido), uri && mostra_origem_do_app(uri)))
    webkit_permission_request_allow(pedido);
  else
    webkit_permission_request_deny(pedido);
  // Both branches have answered the request, so TRUE keeps WebKit's default handler from answering
  // it again.
  return TRUE;
}

void definir_icone(GtkWindow* janela) {
  Icone icone = icone_embutido();
  if (icone.rgba.empty()) return;
  // g_bytes_new copies the pixels, so the pixbuf does not depend on the local icone after this
  // function returns.
  g_autoptr(GBytes) bytes = g_bytes_new(icone.rgba.data(), icone.rgba.size());
  // The pixels are 8-bit RGBA with no padding between rows, so the stride is four bytes per pixel:
  // a 32-pixel-wide icon has rows of 128 bytes.
  g_autoptr(GdkPixbuf) pixbuf =
      gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, icone.largura, icone.altura, icone.largura * 4);
  gtk_window_set_icon(janela, pixbuf);
  // Also the fallback for the process's other windows that set no icon of their own.
  gtk_window_set_default_icon(pixbuf);
}

// Without a render node WebKit would composite through software GL (llvmpipe): the web process
// then weighs about 70 MB more for no faster start (measured on the start-up floor under Xvfb).
bool sem_gpu() {
  // With the error_code overload a missing /dev/dri yields an empty range instead of an exception,
  // and the function then answers true. An entry such as renderD128 makes it false, while card0
  // alone does not.
  std::error_code erro;
  for (const auto& no : std::filesystem::directory_iterator("/dev/dri", erro))
    if (no.path().filename().string().starts_with("renderD")) return false;
  return true;
}

// Transparent background so the page's rounded corners and the frame's shadow show through;
// without a compositor an alpha visual would only paint black.
bool tornar_transparente(GtkWindow* janela) {
  GdkScreen* tela = gtk_widget_get_screen(GTK_WIDGET(janela));
  GdkVisual* visual = gdk_screen_get_rgba_visual(tela);
  if (!visual || !gdk_screen_is_composited(tela)) return false;
  // The visual has to be chosen before the window is realised, which holds because estilizar runs
  // long before montar shows the window. App-paintable then stops GTK from filling the background
  // itself.
  gtk_widget_set_visual(GTK_WIDGET(janela), visual);
  gtk_widget_set_app_paintable(GTK_WIDGET(janela), TRUE);
  return true;
}

// The empty title bar only exists to get a client-side frame; it takes no room.
void estilizar(GtkWindow* janela) {
  // The static initialiser installs the provider once for the default screen, however many windows
  // are styled; the rules reach only windows carrying the "vorlane" class added below.
  static GtkCssProvider* css = [] {
    GtkCssProvider* p = gtk_css_provider_new();
    gtk_css_provider_load_from_data(p,
                                    "window.vorlane.transparente, window.vorlane.transparente decoration "
                                    "{ background-color: transparent; }"
                                    "window.vorlane .titlebar { min-height: 0; padding: 0; margin: 0; border: none; "
                                    "background: none; box-shadow: none; }"
                                    // Without a compositor the frame would paint a light border
                                    // around the page; the page reaches the edges instead.
                                    "window.vorlane.solid-csd, window.vorlane.solid-csd decoration "
                                    "{ padding: 0; margin: 0; border: none; border-radius: 0; box-shadow: none; }",
                                    -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(p),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return p;
  }();
  (void)css;
  GtkStyleContext* estilo = gtk_widget_get_style_context(GTK_WIDGET(janela));
  gtk_style_context_add_class(estilo, "vorlane");
  // This class does double duty: it switches on the transparent CSS, and montar reads it back to
  // learn whether the window is composited.
  if (tornar_transparente(janela)) gtk_style_context_add_class(estilo, "transparente");
}

}  // namespace

std::vector<Retangulo> HostDoWebviewGtk::monitores() const {
  GdkDisplay* tela = gdk_display_get_default();
  std::vector<Retangulo> lista;
  for (int i = 0; i < gdk_display_get_n_monitors(tela); ++i) {
    GdkMonitor* m = gdk_display_get_monitor(tela, i);
    GdkRectangle g;
    gdk_monitor_get_geometry(m, &g);
    int escala = gdk_monitor_get_scale_factor(m);
    // GDK reports logical pixels; multiplying by each monitor's own scale gives physical ones, so
    // 1920x1080 at scale 2 is listed as 3840x2160. The values are widened to 64 bits before the
    // multiplication.
    lista.push_back({std::int64_t{g.x} * escala, std::int64_t{g.y} * escala, std::int64_t{g.width} * escala,
                     std::int64_t{g.height} * escala});
  }
  return lista;
}

Resultado<std::unique_ptr<JanelaPrincipal>> HostDoWebviewGtk::criar(OpcoesDaJanelaPrincipal opcoes) {
  auto janela = JanelaPrincipalGtk::criar(std::move(opcoes));
  if (!janela) return janela.erro();
  // Read before the unique_ptr is moved out on the next line. The host keeps only a plain pointer
  // for use as a dialog parent; the caller gets ownership of the window object. A failed creation
  // returns earlier and leaves janela_ as it was.
  janela_ = janela.valor()->janela_gtk();
  return std::unique_ptr<JanelaPrincipal>(std::move(janela.valor()));
}

JanelaPrincipalGtk::JanelaPrincipalGtk(OpcoesDaJanelaPrincipal opcoes) : opcoes_(std::move(opcoes)) {}

JanelaPrincipalGtk::~JanelaPrincipalGtk() {
  // The stored click is a private copy made by ao_apertar_botao, so it must be freed here.
  if (ultimo_clique_) gdk_event_free(ultimo_clique_);
}

Resultado<std::unique_ptr<JanelaPrincipalGtk>> JanelaPrincipalGtk::criar(OpcoesDaJanelaPrincipal opcoes) {
  // The constructor is private, so std::make_unique cannot call it. Assembly is a separate step
  // because a constructor could not return an Erro; if montar fails, the unique_ptr destroys the
  // half-built object.
  std::unique_ptr<JanelaPrincipalGtk> janela(new JanelaPrincipalGtk(std::move(opcoes)));
  if (auto montada = janela->montar(); !montada) return montada.erro();
  return janela;
}

// Assembles everything in dependency order: context, settings, view, window, signals, load,
// restore plan, show. Each early return reports which piece could not be made.
Status JanelaPrincipalGtk::montar() {
  auto dados = opcoes_.dados_do_webview.string();
  auto cache = opcoes_.cache_do_webview.string();
  // The folders are construct-only properties, so they have to be given at creation, as does the
  // data manager for the context below. The two named strings keep the c_str() pointers valid
  // during the call.
  g_autoptr(WebKitWebsiteDataManager) gerenciador_de_dados =
      WEBKIT_WEBSITE_DATA_MANAGER(g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", dados.c_str(),
                                               "base-cache-directory", cache.c_str(), nullptr));
  contexto_.reset(
      WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", gerenciador_de_dados, nullptr)));
  if (!contexto_) return Erro{"contexto do webview indisponível"};
  // Done on the context before a view exists, so both are in force by the time the first page is
  // requested.
  registrar_esquema_do_app(contexto_.get());
  recusar_downloads(contexto_.get());
  marcar_etapa("contexto do webview pronto");

  g_autoptr(WebKitUserContentManager) conteudo = webkit_user_content_manager_new();
  g_autoptr(WebKitSettings) ajustes = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(ajustes, config::kDevtools);
  // The page's device labels recognise the desktop client by this token; the agent itself
  // stays the engine's own.
  std::string versao(config::kVersao);
  webkit_settings_set_user_agent_with_application_details(ajustes, "VorlaneDesktop", versao.c_str());
  // Lets the page start sound without a click first. Script-opened windows go the other way: they
  // are off here, and ao_criar refuses those that a user gesture would still permit.
  webkit_settings_set_media_playback_requires_user_gesture(ajustes, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(ajustes, FALSE);
  // Voice messages record from the microphone (the permission rule decides who may).
  webkit_settings_set_enable_media_stream(ajustes, TRUE);
  if (sem_gpu()) webkit_settings_set_hardware_acceleration_policy(ajustes, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (config::kAutomacao) webkit_settings_set_enable_write_console_messages_to_stdout(ajustes, TRUE);

  // Context, content manager and the automation flag can only be set while the view is being
  // constructed, hence g_object_new with properties instead of a plain constructor followed by
  // setters.
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexto_.get(), "user-content-manager",
                                       conteudo, "settings", ajustes, "is-controlled-by-automation", config::kAutomacao,
                                       nullptr));
  if (!view_) return Erro{"webview indisponível"};
  marcar_etapa("view criada");
  // Installed before the load further down, so the first document already finds the bridge in
  // place.
  instalar_ponte(conteudo, view_, opcoes_.ponte);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(ao_decidir), nullptr);
  g_signal_connect(view_, "create", G_CALLBACK(ao_criar), nullptr);
  g_signal_connect(view_, "permission-request", G_CALLBACK(ao_pedir_permissao), nullptr);
  // The one view handler that needs the object: it stores the press that iniciar_arrasto later
  // uses.
  g_signal_connect(view_, "button-press-event", G_CALLBACK(ao_apertar_botao), this);

  if constexpr (config::kAutomacao) {
    webkit_web_context_set_automation_allowed(contexto_.get(), TRUE);
    g_signal_connect(contexto_.get(), "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* sessao, gpointer dados) {
                       g_autoptr(WebKitApplicationInfo) info = webkit_application_info_new();
                       webkit_application_info_set_name(info, "Vorlane");
                       webkit_automation_session_set_application_info(sessao, info);
                       g_signal_connect(sessao, "create-web-view",
                                        G_CALLBACK(+[](WebKitAutomationSession*, gpointer d) -> WebKitWebView* {
                                          // An automation session is handed the existing main view
                                          // instead of a new one, so a driver works on the real
                                          // window. The object pointer passes through both
                                          // callbacks as user data.
                                          return static_cast<JanelaPrincipalGtk*>(d)->view_;
                                        }),
                                        dados);
                     }),
                     this);
  }

  janela_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  if (!janela_) return Erro{"janela indisponível"};
  std::string titulo(config::kProduto);
  gtk_window_set_title(janela_, titulo.c_str());
  gtk_window_set_role(janela_, "main");
  gtk_window_set_default_size(janela_, kTamanhoInicialDaPrincipal.largura, kTamanhoInicialDaPrincipal.altura);
  // The minimum is set on the view, not on the window: a toplevel cannot shrink below what its
  // child requests, so the page itself keeps this size whatever the frame adds.
  gtk_widget_set_size_request(GTK_WIDGET(view_), kTamanhoMinimoDaPrincipal.largura, kTamanhoMinimoDaPrincipal.altura);
  estilizar(janela_);
  bool composto = gtk_style_context_has_class(gtk_widget_get_style_context(GTK_WIDGET(janela_)), "transparente");
  if (composto) {
    // A web view paints an opaque background by default, which would cover the transparent window
    // behind the page's corners.
    GdkRGBA transparente{0, 0, 0, 0};
    webkit_web_view_set_background_color(view_, &transparente);
  }
  definir_icone(janela_);
  // Without a compositor the CSS strips the frame's padding and margin, leaving no edge to grab,
  // so the view goes inside a wrapper that supplies resize borders. With one, the view is the
  // direct child.
  gtk_container_add(GTK_CONTAINER(janela_),
                    composto ? GTK_WIDGET(view_) : com_bordas_de_redimensionar(GTK_WIDGET(view_)));

  // Connected before the window is shown, so the first size and state events are recorded too.
  g_signal_connect(janela_, "configure-event", G_CALLBACK(ao_configurar), this);
  g_signal_connect(janela_, "window-state-event", G_CALLBACK(ao_mudar_estado), this);
  g_signal_connect(janela_, "delete-event", G_CALLBACK(ao_pedir_exclusao), this);
  if constexpr (config::kLinhaDoTempo)
    g_signal_connect(janela_, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                       marcar_etapa("janela mapeada");
                       return FALSE;
                     }),
                     nullptr);

  // "/" answers index.html, and the page's router starts at its root rather than at "/index.html".
  // Asked before the window shows, so the web process starts while GTK maps and sizes the window.
  webkit_web_view_load_uri(view_, (std::string(config::kOrigemApp) + "/").c_str());
  marcar_etapa("pagina pedida");
  // Must come before showing: the title bar has to be set before the window is realised, and
  // position, size and maximised state then apply to its first appearance.
  aplicar(opcoes_.plano);
  gtk_widget_show_all(GTK_WIDGET(janela_));
  gtk_window_present(janela_);
  return Ok{};
}

// Without a plan the window is frameless and centred at the default size set in montar. Only a
// plan marked decorada keeps the window manager's own frame.
void JanelaPrincipalGtk::aplicar(const std::optional<PlanoDeRestauro>& plano) {
  // Frameless: a client-side frame with an empty title bar keeps resize edges and the shadow.
  if (!plano || !plano->decorada) {
    GtkWidget* barra = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    // Never shown: GTK would still give a shown bar one pixel row above the page.
    gtk_widget_set_no_show_all(barra, TRUE);
    gtk_window_set_titlebar(janela_, barra);
  }
  // Plans hold physical pixels and GTK wants logical ones, so everything is divided: at scale 2,
  // position (200, 100) becomes (100, 50) and a width of 1600 becomes 800. Integer division drops
  // any remainder.
  int escala = gtk_widget_get_scale_factor(GTK_WIDGET(janela_));
  bool posicionada = false;
  if (plano) {
    if (plano->posicao) {
      gtk_window_move(janela_, plano->posicao->first / escala, plano->posicao->second / escala);
      posicionada = true;
    }
    gtk_window_set_default_size(janela_, static_cast<int>(plano->tamanho.first) / escala,
                                static_cast<int>(plano->tamanho.second) / escala);
    // Asked for after the normal size is set, so the window has a size to return to when it leaves
    // the maximised or full-screen state.
    if (plano->maximizada) gtk_window_maximize(janela_);
    if (plano->tela_cheia) gtk_window_fullscreen(janela_);
  }
  // Centring is only for a window without a saved position; otherwise it would compete with the
  // move above.
  if (!posicionada) gtk_window_set_position(janela_, GTK_WIN_POS_CENTER);
}

gboolean JanelaPrincipalGtk::ao_configurar(GtkWidget*, GdkEventConfigure*, gpointer dados) {
  auto* self = static_cast<JanelaPrincipalGtk*>(dados);
  // Geometry is stored only in the normal state, so while the window is maximised or full screen
  // estado_ still holds the place and size to go back to.
  if (!self->maximizada_ && !self->tela_cheia_) {
    int escala = gtk_widget_get_scale_factor(GTK_WIDGET(self->janela_));
    int x, y, w, h;
    gtk_window_get_position(self->janela_, &x, &y);
    gtk_window_get_size(self->janela_, &w, &h);
    // Only an exact match, in logical pixels, confirms the request. A configure event that still
    // carries the old size leaves it pending, so centralizar goes on using the requested size.
    if (self->tamanho_pedido_ == std::pair{w, h}) self->tamanho_pedido_.reset();
    // Stored in physical pixels, the reverse of the division in aplicar: an 800x600 window at
    // scale 2 is kept as 1600x1200.
    self->estado_.x = x * escala;
    self->estado_.y = y * escala;
    self->estado_.width = static_cast<std::uint32_t>(w * escala);
    self->estado_.height = static_cast<std::uint32_t>(h * escala);
  }
  if (self->opcoes_.ao_mudar_tamanho) self->opcoes_.ao_mudar_tamanho();
  // FALSE lets GTK's own configure handling run, which it needs to lay out the window at its new
  // size.
  return FALSE;
}

gboolean JanelaPrincipalGtk::ao_mudar_estado(GtkWidget*, GdkEventWindowState* evento, gpointer dados) {
  auto* self = static_cast<JanelaPrincipalGtk*>(dados);
  bool maximizada = evento->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  // Copies the position only on the change into maximised, so maximizada_ must still hold the old
  // value here and is updated afterwards. Later state events, such as a focus change while
  // maximised, do not overwrite prev_x and prev_y.
  if (maximizada && !self->maximizada_) {
    self->estado_.prev_x = self->estado_.x;
    self->estado_.prev_y = self->estado_.y;
  }
  self->maximizada_ = maximizada;
  self->tela_cheia_ = evento->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  if (self->opcoes_.ao_mudar_tamanho) self->opcoes_.ao_mudar_tamanho();
  return FALSE;
}

gboolean JanelaPrincipalGtk::ao_apertar_botao(GtkWidget*, GdkEventButton* evento, gpointer dados) {
  auto* self = static_cast<JanelaPrincipalGtk*>(dados);
  if (self->ultimo_clique_) gdk_event_free(self->ultimo_clique_);
  // GDK frees the event once the handler returns, so a copy is needed for a drag that the page
  // asks for later. Only the latest press is kept; the previous copy is freed first.
  self->ultimo_clique_ = gdk_event_copy(reinterpret_cast<GdkEvent*>(evento));
  return FALSE;  // the page still gets the press
}

// TRUE stops GTK from destroying the window, FALSE lets it. With no close handler attached the
// window is destroyed. Esconder only blocks the destruction here; the hiding itself is not done in
// this method.
gboolean JanelaPrincipalGtk::ao_pedir_exclusao(GtkWidget*, GdkEvent*, gpointer dados) {
  auto* self = static_cast<JanelaPrincipalGtk*>(dados);
  if (!self->ao_fechar_) return FALSE;
  return self->ao_fechar_() == DecisaoDeFechar::Esconder;
}

EstadoDaJanela JanelaPrincipalGtk::estado_atual() const {
  EstadoDaJanela e = estado_;
  // No normal-state size has been recorded yet, for example when the window started maximised, so
  // the current size is converted to physical pixels and used instead of zero.
  if (e.width == 0 || e.height == 0) {
    int escala = gtk_widget_get_scale_factor(GTK_WIDGET(janela_));
    int w, h;
    gtk_window_get_size(janela_, &w, &h);
    e.width = static_cast<std::uint32_t>(w * escala);
    e.height = static_cast<std::uint32_t>(h * escala);
  }
  e.maximized = maximizada_;
  e.fullscreen = tela_cheia_;
  // This is GTK's show/hide flag: esconder makes it false, but a minimised window still counts as
  // visible.
  e.visible = gtk_widget_get_visible(GTK_WIDGET(janela_));
  e.decorated = false;
  return e;
}

// Logical pixels, unlike estado_atual, so the result can go straight back into GTK calls and be
// compared with tamanho_pedido_.
std::pair<int, int> JanelaPrincipalGtk::tamanho_logico() const {
  int w, h;
  gtk_window_get_size(janela_, &w, &h);
  return {w, h};
}

void JanelaPrincipalGtk::desminimizar() { gtk_window_deiconify(janela_); }
void JanelaPrincipalGtk::mostrar() { gtk_widget_show(GTK_WIDGET(janela_)); }

void JanelaPrincipalGtk::focar() {
  // A hand-off from another process carries no event time; the X server's current time
  // lets the window manager grant focus.
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(janela_));
  // Stays the fallback when the window is not realised yet or the display is not X11, where there
  // is no X server time to ask for.
  guint32 instante = GDK_CURRENT_TIME;
  if (gdk && GDK_IS_X11_WINDOW(gdk)) instante = gdk_x11_get_server_time(gdk);
  gtk_window_present_with_time(janela_, instante);
}

void JanelaPrincipalGtk::esconder() { gtk_widget_hide(GTK_WIDGET(janela_)); }
void JanelaPrincipalGtk::minimizar() { gtk_window_iconify(janela_); }

std::optional<Retangulo> JanelaPrincipalGtk::area_de_trabalho() const {
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(janela_));
  GdkDisplay* tela = gdk ? gdk_window_get_display(gdk) : gdk_display_get_default();
  // Before the window is realised it is on no monitor, so the primary one stands in. There may be
  // none, and callers must handle the empty result.
  GdkMonitor* monitor = gdk ? gdk_display_get_monitor_at_window(tela, gdk) : gdk_display_get_primary_monitor(tela);
  if (!monitor) return std::nullopt;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  // Left in logical pixels on purpose of its callers, which pass the numbers to gtk_window_move
  // and gtk_window_resize; monitores, by contrast, returns physical pixels.
  return Retangulo{area.x, area.y, area.width, area.height};
}

void JanelaPrincipalGtk::centralizar() {
  auto area = area_de_trabalho();
  if (!area) return;
  // A pending resize wins over the reported size, which may still be the old one. Both are logical
  // pixels, like the work area.
  auto [w, h] = tamanho_pedido_.value_or(tamanho_logico());
  Retangulo lugar = centrada_na_area(w, h, *area);
  gtk_window_move(janela_, static_cast<int>(lugar.x), static_cast<int>(lugar.y));
}

void JanelaPrincipalGtk::fechar() {
  // A close request like any other: the close handler decides.
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(janela_));
  // A window that was never realised cannot receive events, so the call does nothing. A hidden one
  // stays realised and still gets the request.
  if (!gdk) return;
  GdkEvent* evento = gdk_event_new(GDK_DELETE);
  // gdk_event_free releases the event's window, so the event needs a reference of its own.
  evento->any.window = GDK_WINDOW(g_object_ref(gdk));
  evento->any.send_event = TRUE;
  // Dispatches at once, so ao_pedir_exclusao runs inside this call and the window may be gone when
  // it returns; only the event is touched afterwards.
  gtk_main_do_event(evento);
  gdk_event_free(evento);
}

bool JanelaPrincipalGtk::maximizada() const { return maximizada_; }

void JanelaPrincipalGtk::alternar_maximizar() {
  // The flag follows the window manager's state event, not this call, so it turns only once the
  // change has really happened.
  if (maximizada_)
    gtk_window_unmaximize(janela_);
  else
    gtk_window_maximize(janela_);
}

// A page asking for more than the screen holds gets the whole work area, never a window past its edges.
void JanelaPrincipalGtk::definir_tamanho(int largura, int altura) {
  // Sizes are logical pixels. When no monitor is known the requested size is used unchanged.
  if (auto area = area_de_trabalho()) {
    Retangulo cabe = centrada_na_area(largura, altura, *area);
    largura = static_cast<int>(cabe.largura);
    altura = static_cast<int>(cabe.altura);
  }
  // Recorded before the resize and after the limit is applied, so ao_configurar compares against
  // the size actually asked for.
  tamanho_pedido_ = {largura, altura};
  gtk_window_resize(janela_, largura, altura);
}

void JanelaPrincipalGtk::entregar(std::string_view evento, const Json& carga) {
  emitir_na_pagina(view_, evento, carga);
}

void JanelaPrincipalGtk::iniciar_arrasto() {
  // A double click leaves a GDK_2BUTTON_PRESS as the last event, so it starts no drag. Nothing
  // happens either if the view has not been pressed yet.
  if (!ultimo_clique_ || ultimo_clique_->type != GDK_BUTTON_PRESS) return;
  const GdkEventButton& b = ultimo_clique_->button;
  // The window manager takes over the drag from the original press, so it needs that press's
  // button, root coordinates and time rather than current values.
  gtk_window_begin_move_drag(janela_, static_cast<int>(b.button), static_cast<int>(b.x_root),
                             static_cast<int>(b.y_root), b.time);
}

}  // namespace vorlane::linux
