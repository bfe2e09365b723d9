#pragma once
// A self-signed certificate for a loopback https server, made fresh when a test runs: a P-256
// key and a certificate for 127.0.0.1 alone that is its own authority, written as PEM
// files into a folder of the caller's. Nothing secret is kept in the tree.
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace testcert {

struct Files {
  std::string certificate;  // also the authority a client must trust
  std::string key;
  bool ok = false;
};

namespace detail {
inline bool addExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool added = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

template <typename Write>
bool writePem(const std::string& path, Write write) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = write(f);
  return std::fclose(f) == 0 && ok;
}
}  // namespace detail

// Writes cert.pem and key.pem into `folder` (made when missing).
inline Files make(const std::filesystem::path& folder) {
  Files out;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  out.certificate = (folder / "cert.pem").string();
  out.key = (folder / "key.pem").string();

  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    ok = detail::addExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         detail::addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") &&
         detail::addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         X509_sign(cert, key, EVP_sha256()) > 0;
  }
  ok = ok && detail::writePem(out.certificate, [&](FILE* f) { return PEM_write_X509(f, cert) == 1; }) &&
       detail::writePem(out.key, [&](FILE* f) {
         return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
       });
  X509_free(cert);
  EVP_PKEY_free(key);
  out.ok = ok;
  return out;
}

}  // namespace testcert
