/*
 * Answers a small set of libsodium calls with libgcrypt. Hashing goes through a digest handle kept
 * in the caller's state: init opens it, update feeds it, and final copies the digest out and
 * closes it. Signing and verifying instead wrap raw key, signature and message bytes in
 * S-expressions, the form libgcrypt's public-key functions take, and copiar_elemento turns results
 * back into raw bytes. Each path runs sodium_init before its first libgcrypt operation.
 */
#include "sodium.h"

#include <cstring>
#include <memory>

namespace {

// libgcrypt hands out expressions that the caller must release; Sexp does so on every return path.
struct LiberarSexp {
  void operator()(gcry_sexp_t s) const { gcry_sexp_release(s); }
};
using Sexp = std::unique_ptr<std::remove_pointer_t<gcry_sexp_t>, LiberarSexp>;

// Each %b in the format consumes two arguments, an int length and then a pointer, which is why the
// callers pass 32 before each key or signature half. Null when libgcrypt rejects the expression.
Sexp montar(const char* formato, auto... valores) {
  gcry_sexp_t s = nullptr;
  if (gcry_sexp_build(&s, nullptr, formato, valores...) != 0) return nullptr;
  return Sexp(s);
}

// 0 stands for an unsupported size; crypto_generichash_init relies on it to refuse before opening
// a handle.
int algoritmo_blake2b(std::size_t tamanho) {
  switch (tamanho) {
    case 32:
      return GCRY_MD_BLAKE2B_256;
    case 48:
      return GCRY_MD_BLAKE2B_384;
    case 64:
      return GCRY_MD_BLAKE2B_512;
    default:
      return 0;
  }
}

int abrir(gcry_md_hd_t& md, int algoritmo) {
  if (sodium_init() < 0) return -1;
  return gcry_md_open(&md, algoritmo, 0) == 0 ? 0 : -1;
}

// Copies the digest out and closes the handle, whatever happens.
int fechar(gcry_md_hd_t& md, int algoritmo, unsigned char* saida, std::size_t tamanho) {
  // A null handle means that init failed or the digest was already taken, so a second final gives
  // -1.
  if (!md) return -1;
  const unsigned char* resumo = gcry_md_read(md, algoritmo);
  // The digest lies in memory owned by the handle, so it must be copied before the close.
  if (resumo) std::memcpy(saida, resumo, tamanho);
  gcry_md_close(md);
  md = nullptr;
  return resumo ? 0 : -1;
}

// The named element's bytes, which must be exactly `tamanho` long after dropping a 0x40 prefix
// (libgcrypt's mark of a compressed point).
bool copiar_elemento(gcry_sexp_t s, const char* nome, unsigned char* saida, std::size_t tamanho) {
  Sexp elemento(gcry_sexp_find_token(s, nome, 0));
  if (!elemento) return false;
  std::size_t n = 0;
  // dados points into elemento, which therefore has to live until the copy below.
  const char* dados = gcry_sexp_nth_data(elemento.get(), 1, &n);
  // The length decides, not the byte alone: 33 bytes starting with 0x40 lose the first, while 32
  // bytes that happen to start with 0x40 are kept whole.
  if (dados && n == tamanho + 1 && static_cast<unsigned char>(dados[0]) == 0x40) {
    ++dados;
    --n;
  }
  if (!dados || n != tamanho) return false;
  std::memcpy(saida, dados, tamanho);
  return true;
}

}  // namespace

int sodium_init() {
  // A static local is initialised once, even with several threads calling; later calls just return
  // the stored result.
  static const bool pronto = [] {
    // The version check must come first, since it also initialises the library. Secure memory can
    // be disabled only before initialisation is declared finished.
    if (!gcry_check_version(GCRYPT_VERSION)) return false;
    gcry_control(GCRYCTL_DISABLE_SECMEM, 0);
    gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    return true;
  }();
  return pronto ? 0 : -1;
}

int crypto_generichash_init(crypto_generichash_state* estado, const unsigned char*, std::size_t tamanho_da_chave,
                            std::size_t tamanho) {
  int algoritmo = algoritmo_blake2b(tamanho);
  // A key is refused rather than ignored, since an unkeyed digest would differ from the keyed one
  // asked for.
  if (tamanho_da_chave != 0 || algoritmo == 0) return -1;
  estado->tamanho = tamanho;
  return abrir(estado->md, algoritmo);
}

int crypto_generichash_update(crypto_generichash_state* estado, const unsigned char* dados,
                              unsigned long long tamanho) {
  if (!estado->md) return -1;
  gcry_md_write(estado->md, dados, static_cast<std::size_t>(tamanho));
  return 0;
}

int crypto_generichash_final(crypto_generichash_state* estado, unsigned char* saida, std::size_t tamanho) {
  // The size picks the algorithm again for the read, so it must be the one given to init.
  if (tamanho != estado->tamanho) return -1;
  return fechar(estado->md, algoritmo_blake2b(tamanho), saida, tamanho);
}

int crypto_hash_sha256_init(crypto_hash_sha256_state* estado) { return abrir(estado->md, GCRY_MD_SHA256); }

int crypto_hash_sha256_update(crypto_hash_sha256_state* estado, const unsigned char* dados,
                              unsigned long long tamanho) {
  if (!estado->md) return -1;
  gcry_md_write(estado->md, dados, static_cast<std::size_t>(tamanho));
  return 0;
}

int crypto_hash_sha256_final(crypto_hash_sha256_state* estado, unsigned char* saida) {
  return fechar(estado->md, GCRY_MD_SHA256, saida, crypto_hash_sha256_BYTES);
}

int crypto_hash_sha256(unsigned char* saida, const unsigned char* dados, unsigned long long tamanho) {
  if (sodium_init() < 0) return -1;
  gcry_md_hash_buffer(GCRY_MD_SHA256, saida, dados, static_cast<std::size_t>(tamanho));
  return 0;
}

int crypto_sign_verify_detached(const unsigned char* assinatura, const unsigned char* mensagem,
                                unsigned long long tamanho, const unsigned char* chave_publica) {
  if (sodium_init() < 0) return -1;
  auto chave = montar("(public-key(ecc(curve Ed25519)(flags eddsa)(q %b)))", 32, chave_publica);
  // The 64-byte signature is r in the first half and s in the second; crypto_sign_detached writes
  // the same layout.
  auto assin = montar("(sig-val(eddsa(r %b)(s %b)))", 32, assinatura, 32, assinatura + 32);
  auto dados = montar("(data(flags eddsa)(hash-algo sha512)(value %b))", static_cast<int>(tamanho), mensagem);
  // Input that libgcrypt cannot parse gives the same -1 as a signature that does not match.
  if (!chave || !assin || !dados) return -1;
  return gcry_pk_verify(assin.get(), dados.get(), chave.get()) == 0 ? 0 : -1;
}

int crypto_generichash(unsigned char* saida, std::size_t tamanho, const unsigned char* dados,
                       unsigned long long tamanho_dos_dados, const unsigned char* chave, std::size_t tamanho_da_chave) {
  crypto_generichash_state estado;
  if (crypto_generichash_init(&estado, chave, tamanho_da_chave, tamanho) != 0) return -1;
  // Its result needs no check: update fails only without a handle, and init has just opened one.
  crypto_generichash_update(&estado, dados, tamanho_dos_dados);
  return crypto_generichash_final(&estado, saida, tamanho);
}

int crypto_sign_keypair(unsigned char* chave_publica, unsigned char* chave_secreta) {
  if (sodium_init() < 0) return -1;
  auto pedido = montar("(genkey(ecc(curve Ed25519)(flags eddsa)))");
  gcry_sexp_t par = nullptr;
  if (!pedido || gcry_pk_genkey(&par, pedido.get()) != 0) return -1;
  Sexp chaves(par);
  if (!copiar_elemento(par, "q", chave_publica, 32) || !copiar_elemento(par, "d", chave_secreta, 32)) return -1;
  // The secret key becomes 64 bytes, with the public half from offset 32, where
  // crypto_sign_detached reads it back.
  std::memcpy(chave_secreta + 32, chave_publica, 32);
  return 0;
}

int crypto_sign_detached(unsigned char* assinatura, unsigned long long* tamanho_da_assinatura,
                         const unsigned char* mensagem, unsigned long long tamanho,
                         const unsigned char* chave_secreta) {
  if (sodium_init() < 0) return -1;
  auto chave =
      montar("(private-key(ecc(curve Ed25519)(flags eddsa)(q %b)(d %b)))", 32, chave_secreta + 32, 32, chave_secreta);
  auto dados = montar("(data(flags eddsa)(hash-algo sha512)(value %b))", static_cast<int>(tamanho), mensagem);
  gcry_sexp_t resultado = nullptr;
  if (!chave || !dados || gcry_pk_sign(&resultado, dados.get(), chave.get()) != 0) return -1;
  Sexp assin(resultado);
  // Both parts must be exactly 32 bytes; otherwise the call fails, possibly with r already
  // written.
  if (!copiar_elemento(resultado, "r", assinatura, 32) || !copiar_elemento(resultado, "s", assinatura + 32, 32))
    return -1;
  // The length is optional: callers that know it is 64 may pass null.
  if (tamanho_da_assinatura) *tamanho_da_assinatura = crypto_sign_BYTES;
  return 0;
}

void randombytes_buf(void* saida, std::size_t tamanho) {
  if (sodium_init() == 0) gcry_randomize(saida, tamanho, GCRY_STRONG_RANDOM);
}
