// Keystroke to screen, read from the X server: presses one key N times at a fixed interval through
// XTest (what xdotool does) and meanwhile reads a screen rectangle — a text field — every millisecond,
// printing how far right its dark ink (the typed text, not a lighter placeholder) reaches at each change.
// With --sem-teclas it only watches, for a caller that sends the keys itself (CDP in Chromium).
// With --pronta TECLA CURSOR it clicks the rectangle's middle and presses the key every 10 ms until
// ink reaches past x = CURSOR (further than an empty field's caret), for a window still starting.
//   teclas X Y LARGURA ALTURA DURACAO_MS [TECLA N INTERVALO_MS | --sem-teclas | --pronta TECLA CURSOR]
// Output, one line each, ms on CLOCK_MONOTONIC: "tecla <ms>" per key sent, "tinta <ms> <x>" per change
// (x -1: no dark ink), "pronta <ms>" when the field first showed a key, "fim <ms>".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace {

double agora_ms() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void dormir_ate(double ms) {
  double falta = ms - agora_ms();
  if (falta <= 0) return;
  timespec t{static_cast<time_t>(falta / 1e3), static_cast<long>(std::fmod(falta, 1e3) * 1e6)};
  nanosleep(&t, nullptr);
}

// Dark: typed text and the caret; placeholders, borders and focus rings are lighter.
int tinta_mais_a_direita(XImage* img) {
  for (int x = img->width - 1; x >= 0; --x)
    for (int y = 0; y < img->height; ++y) {
      unsigned long p = XGetPixel(img, x, y);
      int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (r * 3 + g * 6 + b < 700) return x;  // luma below ≈ 70
    }
  return -1;
}

std::mutex saida;

void imprimir(const std::string& linha) {
  std::lock_guard trava(saida);
  std::fputs(linha.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 9) {
    std::fprintf(
        stderr,
        "uso: teclas X Y LARGURA ALTURA DURACAO_MS [TECLA N INTERVALO_MS | --sem-teclas | --pronta TECLA CURSOR]\n");
    return 2;
  }
  int x = std::atoi(argv[1]), y = std::atoi(argv[2]), w = std::atoi(argv[3]), h = std::atoi(argv[4]);
  double duracao = std::atof(argv[5]);
  bool pronta = std::strcmp(argv[6], "--pronta") == 0;
  bool com_teclas = !pronta && std::strcmp(argv[6], "--sem-teclas") != 0;
  int cursor = pronta ? std::atoi(argv[8]) : 0;
  if (!XInitThreads()) return 1;
  Display* leitura = XOpenDisplay(nullptr);
  Display* teclado = XOpenDisplay(nullptr);
  if (!leitura || !teclado) {
    std::fprintf(stderr, "sem display\n");
    return 1;
  }
  Window raiz = DefaultRootWindow(leitura);
  double inicio = agora_ms();
  std::atomic<bool> parar{false};
  std::atomic<bool> mostrou{false};
  std::thread vigia([&] {
    int anterior = -2;
    while (!parar) {
      XImage* img = XGetImage(leitura, raiz, x, y, w, h, AllPlanes, ZPixmap);
      double t = agora_ms();
      if (img) {
        int d = tinta_mais_a_direita(img);
        XDestroyImage(img);
        if (d != anterior) imprimir("tinta " + std::to_string(t) + " " + std::to_string(d) + "\n");
        if (pronta && d > cursor && !mostrou.exchange(true)) imprimir("pronta " + std::to_string(t) + "\n");
        anterior = d;
      }
      dormir_ate(t + 1);
    }
  });
  if (com_teclas) {
    KeyCode codigo = XKeysymToKeycode(teclado, XStringToKeysym(argv[6]));
    int n = std::atoi(argv[7]);
    double intervalo = std::atof(argv[8]);
    double proxima = agora_ms() + 200;  // the watcher has read the field as it was
    for (int i = 0; i < n; ++i, proxima += intervalo) {
      dormir_ate(proxima);
      double t = agora_ms();
      XTestFakeKeyEvent(teclado, codigo, True, CurrentTime);
      XTestFakeKeyEvent(teclado, codigo, False, CurrentTime);
      XFlush(teclado);
      imprimir("tecla " + std::to_string(t) + "\n");
    }
  }
  if (pronta) {
    KeyCode codigo = XKeysymToKeycode(teclado, XStringToKeysym(argv[7]));
    for (double proxima = agora_ms(); !mostrou && agora_ms() < inicio + duracao; proxima += 10) {
      XTestFakeMotionEvent(teclado, DefaultScreen(teclado), x + w / 2, y + h / 2, CurrentTime);
      XTestFakeButtonEvent(teclado, 1, True, CurrentTime);
      XTestFakeButtonEvent(teclado, 1, False, CurrentTime);
      XTestFakeKeyEvent(teclado, codigo, True, CurrentTime);
      XTestFakeKeyEvent(teclado, codigo, False, CurrentTime);
      XFlush(teclado);
      dormir_ate(proxima + 10);
    }
  } else {
    dormir_ate(inicio + duracao);
  }
  parar = true;
  vigia.join();
  imprimir("fim " + std::to_string(agora_ms()) + "\n");
  XCloseDisplay(teclado);
  XCloseDisplay(leitura);
}
