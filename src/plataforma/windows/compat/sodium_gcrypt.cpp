#include "sodium.h"

#include <cstring>
#include <memory>

namespace {

struct LiberarSexp {
  void operator()(gcry_sexp_t s) const { gcry_sexp_release(s); }
};
using Sexp = std::unique_ptr<std::remove_pointer_t<gcry_sexp_t>, LiberarSexp>;

Sexp montar(const char* formato, auto... valores) {
  gcry_sexp_t s = nullptr;
  if (gcry_sexp_build(&s, nullptr, formato, valores...) != 0) return nullptr;
  return Sexp(s);
}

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
  if (!md) return -1;
  const unsigned char* resumo = gcry_md_read(md, algoritmo);
  if (resumo) std::memcpy(saida, resumo, tamanho);
  gcry_md_close(md);
  md = nullptr;
  return resumo ? 0 : -1;
}

}  // namespace

int sodium_init() {
  static const bool pronto = [] {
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
  auto assin = montar("(sig-val(eddsa(r %b)(s %b)))", 32, assinatura, 32, assinatura + 32);
  auto dados = montar("(data(flags eddsa)(hash-algo sha512)(value %b))", static_cast<int>(tamanho), mensagem);
  if (!chave || !assin || !dados) return -1;
  return gcry_pk_verify(assin.get(), dados.get(), chave.get()) == 0 ? 0 : -1;
}
