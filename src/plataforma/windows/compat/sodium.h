// The few libsodium calls the core makes, answered by libgcrypt: libsodium has no mingw build on
// these machines, libgcrypt has (Ed25519, BLAKE2b, SHA-256). Same names and results as libsodium.
#pragma once
#include <cstddef>

#include <gcrypt.h>

#define crypto_generichash_BYTES_MAX 64U
#define crypto_sign_BYTES 64U
#define crypto_sign_PUBLICKEYBYTES 32U
#define crypto_sign_SECRETKEYBYTES 64U
#define crypto_hash_sha256_BYTES 32U

struct crypto_generichash_state {
  gcry_md_hd_t md = nullptr;
  std::size_t tamanho = 0;
};

struct crypto_hash_sha256_state {
  gcry_md_hd_t md = nullptr;
};

int sodium_init();

// BLAKE2b without a key, of 32, 48 or 64 bytes (the sizes libgcrypt names); -1 otherwise.
int crypto_generichash_init(crypto_generichash_state* estado, const unsigned char* chave, std::size_t tamanho_da_chave,
                            std::size_t tamanho);
int crypto_generichash_update(crypto_generichash_state* estado, const unsigned char* dados, unsigned long long tamanho);
int crypto_generichash_final(crypto_generichash_state* estado, unsigned char* saida, std::size_t tamanho);
int crypto_generichash(unsigned char* saida, std::size_t tamanho, const unsigned char* dados,
                       unsigned long long tamanho_dos_dados, const unsigned char* chave, std::size_t tamanho_da_chave);

int crypto_hash_sha256_init(crypto_hash_sha256_state* estado);
int crypto_hash_sha256_update(crypto_hash_sha256_state* estado, const unsigned char* dados, unsigned long long tamanho);
int crypto_hash_sha256_final(crypto_hash_sha256_state* estado, unsigned char* saida);
int crypto_hash_sha256(unsigned char* saida, const unsigned char* dados, unsigned long long tamanho);

// Ed25519 (pure EdDSA over the whole message): 0 when the signature is valid, -1 otherwise.
int crypto_sign_verify_detached(const unsigned char* assinatura, const unsigned char* mensagem,
                                unsigned long long tamanho, const unsigned char* chave_publica);

// For the tests' own signers: a fresh key pair, the secret key laid out as libsodium does (seed, then
// public key), signatures made with it, and random bytes.
int crypto_sign_keypair(unsigned char* chave_publica, unsigned char* chave_secreta);
int crypto_sign_detached(unsigned char* assinatura, unsigned long long* tamanho_da_assinatura,
                         const unsigned char* mensagem, unsigned long long tamanho, const unsigned char* chave_secreta);
void randombytes_buf(void* saida, std::size_t tamanho);
