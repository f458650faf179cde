#include "qtcommon/http_fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <stdexcept>

namespace velmora::qt {

QByteArray http_fetch(const QString& url, const FetchProgress& progress, int timeout_ms, std::int64_t max_bytes) {
    QNetworkAccessManager manager;
    const QUrl origin(url);
    QNetworkRequest request{origin};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setTransferTimeout(timeout_ms);
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::redirected, &loop, [&](const QUrl& target) {
        if (target.scheme() == "https" ||
            (target.scheme() == origin.scheme() && target.host() == origin.host() && target.port() == origin.port()))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
    bool too_large = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (max_bytes >= 0 && (received > max_bytes || total > max_bytes)) {
            too_large = true;
            reply->abort();
            return;
        }
        if (progress) progress(received, total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (too_large) {
        reply->deleteLater();
        throw std::runtime_error(QCoreApplication::translate("Launcher", "%1 is larger than the %2 bytes expected")
                                     .arg(url)
                                     .arg(max_bytes)
                                     .toStdString());
    }

    QByteArray data = reply->readAll();
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    QString error = reply->error() != QNetworkReply::NoError ? reply->errorString() : QString();
    reply->deleteLater();
    if (status >= 400)
        throw std::runtime_error(
            QCoreApplication::translate("Launcher", "HTTP error %1 for %2").arg(status).arg(url).toStdString());
    // A server that closes the connection before the announced length arrived
    // is a cut transfer, whether or not the closing reached Qt as an error
    // first (that depends on how the last packets arrive).
    if (length.isValid() && length.toLongLong() != data.size())
        throw std::runtime_error(
            QCoreApplication::translate("Launcher", "The transfer of %1 ended before its end").arg(url).toStdString());
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
    return data;
}

}  // namespace velmora::qt
