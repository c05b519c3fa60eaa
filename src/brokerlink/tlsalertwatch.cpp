#include "tlsalertwatch.h"

namespace brokerlink {

namespace {

// The alerts a TLS client sends when it cannot accept the certificate it was shown (RFC 8446, 6.2).
bool isCertificateAlert(int description)
{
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

void TlsAlertWatch::watch(SSL *connection)
{
    if (!connection || connection == m_watched)
        return;
    m_watched = connection;
    // The application's own slot: libmosquitto keeps its data in one it asked OpenSSL for.
    SSL_set_app_data(connection, this);
    SSL_set_info_callback(connection, onHandshakeEvent);
}

void TlsAlertWatch::onHandshakeEvent(const SSL *connection, int where, int value)
{
    if (!(where & SSL_CB_WRITE_ALERT) || !isCertificateAlert(value & 0xff))
        return;
    if (auto *self = static_cast<TlsAlertWatch *>(SSL_get_app_data(connection)))
        self->m_certificateRefused = true;
}

} // namespace brokerlink
