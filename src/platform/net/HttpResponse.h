#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace erp::net {

// What came back: delivered whole, also when the status is an error.
struct HttpResponse {
    int status = 0; // 0 when no answer arrived
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // as received, in order

    QString text() const { return QString::fromUtf8(body); }
    // First header of that name, compared ignoring case; empty when absent.
    QByteArray header(const QByteArray& name) const {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
        return {};
    }
};

} // namespace erp::net
