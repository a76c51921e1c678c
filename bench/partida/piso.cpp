// Physical floor for the shell's start-up: a bare WebKitGTK window that serves one page from a
// custom scheme and prints, on the page's first bridge message, the ms since process start. It runs
// until it is ended, so that the benchmark reads its memory as it reads the client's.
// Its steps carry the shell's timeline names ("[vorlane] linha do tempo <step> <monotonic ms>" on
// standard output), so that both timelines line up phase by phase.
// "piso campo": the page is one focused text field at (100, 100), 400 × 32, for the keystroke benchmark.
#include <webkit2/webkit2.h>
#include <gtk/gtk.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
static auto t0 = std::chrono::steady_clock::now();
static const char* kPage =
    "<!doctype html><html><head><script type=module src=/m.js></script></head><body>ok</body></html>";
static const char* kPageComCampo =
    "<!doctype html><html><head><script type=module src=/m.js></script></head><body style=margin:0>"
    "<input autofocus style='position:absolute;left:100px;top:100px;width:400px;height:32px;box-sizing:border-box;"
    "font:16px sans-serif;color:#000'></body></html>";
static const char* kMod = "requestAnimationFrame(()=>window.webkit.messageHandlers.b.postMessage('painted'));";
static const char* page = kPage;
static void mark(const char* step) {
  static std::string done;
  if (done.find(std::string("|") + step + "|") != std::string::npos) return;
  done += std::string("|") + step + "|";
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  printf("[vorlane] linha do tempo %s %.1f\n", step, ms);
  fflush(stdout);
}
static void on_scheme(WebKitURISchemeRequest* r, gpointer) {
  mark("primeiro pedido ao esquema");
  std::string p = webkit_uri_scheme_request_get_path(r);
  bool mod = p == "/m.js";
  if (mod) mark("modulo de entrada servido");
  const char* b = mod ? kMod : page;
  GInputStream* s = g_memory_input_stream_new_from_data(b, strlen(b), nullptr);
  webkit_uri_scheme_request_finish(r, s, strlen(b), mod ? "text/javascript" : "text/html");
  g_object_unref(s);
}
static void on_msg(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
  mark("primeira pintura");
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  printf("first_ipc_ms %.1f\n", ms);
  fflush(stdout);
}
int main(int argc, char** argv) {
  mark("main");
  if (argc > 1 && strcmp(argv[1], "campo") == 0) page = kPageComCampo;
  gtk_init(&argc, &argv);
  mark("gtk pronto");
  auto* ctx = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(ctx, "app", on_scheme, nullptr, nullptr);
  webkit_security_manager_register_uri_scheme_as_secure(webkit_web_context_get_security_manager(ctx), "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(webkit_web_context_get_security_manager(ctx), "app");
  auto* ucm = webkit_user_content_manager_new();
  g_signal_connect(ucm, "script-message-received::b", G_CALLBACK(on_msg), nullptr);
  webkit_user_content_manager_register_script_message_handler(ucm, "b");
  auto* win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(win), 1280, 800);
  auto* wv = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", ucm, nullptr));
  gtk_container_add(GTK_CONTAINER(win), wv);
  g_signal_connect(win, "map-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                     mark("janela mapeada");
                     return FALSE;
                   }),
                   nullptr);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(wv), "app://localhost/index.html");
  gtk_widget_show_all(win);
  mark("janela criada");  // as the shell marks it: view made, page asked for, window shown
  gtk_main();
}
