/*
 * Builds an X.509 certificate and its P-256 key with OpenSSL, then carries both into Qt types as
 * PEM text through one memory BIO.
 */
#pragma once
// A throw-away self-signed certificate for "localhost" and 127.0.0.1, made when the test runs.
#include <QByteArray>
#include <QSslCertificate>
#include <QSslKey>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace erp::test {

struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;

    static TestCertificate make() {
        EVP_PKEY* pkey = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // The field counts from zero, so 2 means X.509 v3, the version that can carry the
        // extensions added below.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, pkey);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        // Issuer equals subject, and the certificate's own key signs it further down; together
        // these make it self-signed.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(x, ext, -1);
            // X509_add_ext stores its own duplicate, so this one must still be freed here.
            X509_EXTENSION_free(ext);
        }
        X509_sign(x, pkey, EVP_sha256());

        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, x);
        PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        // Copies the bytes: data points into memory the BIO owns, which the next line releases.
        const QByteArray pem(data, size);
        BIO_free(bio);
        X509_free(x);
        EVP_PKEY_free(pkey);
        return {QSslCertificate(pem), QSslKey(pem, QSsl::Ec)};
    }
};

} // namespace erp::test
