// Helpers of the bundle tests: the fixture web build on disk and outside tools as oracles.
#pragma once
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <span>
#include <string>

#include <unistd.h>

namespace vorlane::teste {

inline std::string ler(const std::filesystem::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), {}};
}

// Every file of the fixture build by its bundle key ("/assets/…").
inline std::map<std::string, std::string> arquivos_do_dist() {
  const std::filesystem::path dist = VORLANE_DIST_DIR;
  std::map<std::string, std::string> arquivos;
  for (const auto& item : std::filesystem::recursive_directory_iterator(dist))
    if (item.is_regular_file())
      arquivos["/" + item.path().lexically_relative(dist).generic_string()] = ler(item.path());
  return arquivos;
}

// Runs a shell command and returns what it printed.
inline std::string saida_de(const std::string& comando) {
  std::unique_ptr<FILE, int (*)(FILE*)> processo(popen(comando.c_str(), "r"), pclose);
  std::string saida;
  char bloco[4096];
  for (std::size_t n; processo && (n = std::fread(bloco, 1, sizeof bloco, processo.get())) > 0;) saida.append(bloco, n);
  return saida;
}

// The CSP source of some bytes, computed by openssl rather than by the code under test.
inline std::string fonte_sha256_openssl(const std::string& texto) {
  auto arquivo = std::filesystem::temp_directory_path() / ("vorlane-sha-" + std::to_string(::getpid()));
  std::ofstream(arquivo, std::ios::binary) << texto;
  std::string base64 = saida_de("openssl dgst -sha256 -binary '" + arquivo.string() + "' | openssl base64 -A");
  std::filesystem::remove(arquivo);
  return "'sha256-" + base64 + "'";
}

// A second, independent PNG reader (Python's zlib) as the oracle for the generator's one.
inline constexpr const char* kLeitorPython = R"(
import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
p, idat = 8, b''
while p < len(d):
    n, t = struct.unpack('>I4s', d[p:p + 8])
    if t == b'IHDR': w, h = struct.unpack('>II', d[p + 8:p + 16])
    if t == b'IDAT': idat += d[p + 8:p + 8 + n]
    p += 12 + n
raw, s, out = zlib.decompress(idat), w * 4, bytearray()
for y in range(h):
    f, line = raw[y * (s + 1)], bytearray(raw[y * (s + 1) + 1:(y + 1) * (s + 1)])
    prev = out[(y - 1) * s:y * s] if y else bytearray(s)
    for x in range(s):
        a = line[x - 4] if x >= 4 else 0
        b = prev[x]
        c = prev[x - 4] if x >= 4 else 0
        if f == 1: line[x] = (line[x] + a) & 255
        elif f == 2: line[x] = (line[x] + b) & 255
        elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif f == 4:
            q = a + b - c
            pa, pb, pc = abs(q - a), abs(q - b), abs(q - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    out += line
sys.stdout.write(out.hex())
)";

inline std::string hexa(std::span<const unsigned char> bytes) {
  static constexpr char kDigitos[] = "0123456789abcdef";
  std::string saida;
  for (unsigned char b : bytes) {
    saida += kDigitos[b >> 4];
    saida += kDigitos[b & 15];
  }
  return saida;
}

// The RGBA pixels of an 8-bit RGBA PNG, in hex.
inline std::string rgba_pelo_python(const std::string& png) {
  auto script = std::filesystem::temp_directory_path() / ("vorlane-png-" + std::to_string(::getpid()) + ".py");
  std::ofstream(script) << kLeitorPython;
  std::string saida = saida_de("python3 '" + script.string() + "' '" + png + "'");
  std::filesystem::remove(script);
  return saida;
}

}  // namespace vorlane::teste
