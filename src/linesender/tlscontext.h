#pragma once

#include <openssl/ssl.h>

namespace linesender {

// The TLS context the broker connections are made with. libmosquitto applies the CA, the peer
// verification and the host name check to it as to its own; what it adds is a look at the alerts
// the handshake sends, so that a certificate that could not be verified is told apart from a broker
// that could not be reached.
class TlsContext
{
public:
    TlsContext();
    ~TlsContext();
    TlsContext(const TlsContext &) = delete;
    TlsContext &operator=(const TlsContext &) = delete;

    SSL_CTX *context() const { return m_context; }

    // Forgets what an earlier connection saw.
    void beginAttempt() { m_certificateRefused = false; }
    // Whether this side ended a handshake since beginAttempt() because of the broker's certificate.
    bool certificateRefused() const { return m_certificateRefused; }

private:
    static void onHandshakeEvent(const SSL *ssl, int where, int value);

    SSL_CTX *m_context = nullptr;
    bool m_certificateRefused = false;
};

} // namespace linesender
