/*
 * A Qt TCP server on the local address that answers each connection with a fixed reply once the
 * request's header block is complete. accept takes every pending connection and attaches a reader
 * that collects the request bytes and writes the reply after the blank line. An empty reply makes
 * the server keep each connection open and silent.
 */
#include "support/LocalHttpServer.h"

#include <QTcpSocket>

namespace cfq::test {

LocalHttpServer::LocalHttpServer(QByteArray reply, Closing closing)
    : m_reply(std::move(reply)), m_closing(closing)
{
    // No port is given, so the system chooses a free one; port() reports it.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

QString LocalHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QByteArray LocalHttpServer::okReply(const QByteArray& body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n" + body;
}

// Listens briefly to obtain a free port and then closes it, so at that moment nothing listens
// there.
QString LocalHttpServer::closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void LocalHttpServer::accept()
{
    // One signal can stand for several connections, so the loop takes every pending one.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        ++m_connections;
        // The buffer is reset for each new connection, so request() shows the bytes of the latest
        // one.
        m_request.clear();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            m_request += socket->readAll();
            // Waits for the blank line ending the headers; with no reply set, nothing is ever
            // sent.
            if (!m_request.contains("\r\n\r\n") || m_reply.isEmpty())
                return;
            socket->write(m_reply);
            // With Closing::Never the connection stays open after the reply.
            if (m_closing == Closing::AfterReply)
                socket->disconnectFromHost();
        });
    }
}

} // namespace cfq::test
