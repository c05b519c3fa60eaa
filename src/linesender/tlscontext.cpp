/*
 * Ties an OpenSSL client context to its object, so that a static callback can note a certificate
 * alert in the object's flag.
 */
#include "tlscontext.h"

namespace linesender {

namespace {

// The alerts a TLS client sends when it cannot accept the certificate it was shown (RFC 8446, 6.2).
bool isCertificateAlert(int description)
{
    // Takes the low byte of the callback's value: a fatal unknown_ca comes as 0x230, which gives
    // 0x30, or 48.
    switch (description) {
    case SSL3_AD_BAD_CERTIFICATE:
    case SSL3_AD_UNSUPPORTED_CERTIFICATE:
    case SSL3_AD_CERTIFICATE_REVOKED:
    case SSL3_AD_CERTIFICATE_EXPIRED:
    case SSL3_AD_CERTIFICATE_UNKNOWN:
    case TLS1_AD_UNKNOWN_CA:
        return true;
    default:
        return false;
    }
}

} // namespace

TlsContext::TlsContext()
    : m_context(SSL_CTX_new(TLS_client_method()))
{
    if (!m_context)
        return;
    // The callback gets no more than the SSL; this pointer leads it back, and stays right because
    // the object cannot be copied.
    SSL_CTX_set_app_data(m_context, this);
    SSL_CTX_set_info_callback(m_context, onHandshakeEvent);
}

TlsContext::~TlsContext()
{
    SSL_CTX_free(m_context);
}

void TlsContext::onHandshakeEvent(const SSL *ssl, int where, int value)
{
    if (!(where & SSL_CB_WRITE_ALERT) || !isCertificateAlert(value & 0xff))
        return;
    if (auto *self = static_cast<TlsContext *>(SSL_CTX_get_app_data(SSL_get_SSL_CTX(ssl))))
        self->m_certificateRefused = true;
}

} // namespace linesender
