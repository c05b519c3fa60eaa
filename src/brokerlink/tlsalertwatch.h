#pragma once

#include <openssl/ssl.h>

namespace brokerlink {

// A look at the alerts a connection's TLS handshake sends, so that a broker's certificate that
// could not be verified is told apart from a broker that could not be reached. libmosquitto makes
// the TLS context and verifies the certificate and the host name; this only listens.
class TlsAlertWatch
{
public:
    TlsAlertWatch() = default;
    TlsAlertWatch(const TlsAlertWatch &) = delete;
    TlsAlertWatch &operator=(const TlsAlertWatch &) = delete;

    // Listens to the connection's handshake; connection may be null (no TLS, or none yet), and
    // may be given again.
    void watch(SSL *connection);
    // Whether this side ended the handshake because of the broker's certificate.
    bool certificateRefused() const { return m_certificateRefused; }

private:
    static void onHandshakeEvent(const SSL *connection, int where, int value);

    bool m_certificateRefused = false;
    const SSL *m_watched = nullptr;
};

} // namespace brokerlink
