/*
 * Queries a taxpayer registry through an HTTP gateway. LoadConfig() may store a gateway address;
 * ConsultarCadastro() takes that one or the environment's, appends the query and returns the body
 * undecoded beyond UTF-8. CNPJ and UF are sent along, so set them before the query.
 */
#include "platform/nfe/SpdNFe.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "platform/net/HttpClient.h"

namespace erp::nfe {

void TspdNFe::LoadConfig(const QString& arquivo) {
    // QSettings treats a missing file as an empty one, so absence has to be checked beforehand.
    if (!QFileInfo::exists(arquivo))
        throw ENFeError(QStringLiteral("Arquivo de configuração \"%1\" não encontrado.").arg(arquivo));
    QSettings ini(arquivo, QSettings::IniFormat);
    // A file without this key empties any gateway loaded earlier, and the environment applies
    // again.
    m_configuredGateway = ini.value(QStringLiteral("Consulta/GatewayURL")).toString().trimmed();
}

QString TspdNFe::gatewayUrl() const {
    if (!m_configuredGateway.isEmpty()) return m_configuredGateway;
    return qEnvironmentVariable("TORQA_NFE_GATEWAY").trimmed();
}

qint64 TspdNFe::limiteResposta() {
    return net::HttpClient::limitSetting("TORQA_NFE_MAX_RESPONSE_BYTES", 1024 * 1024);
}

QString TspdNFe::ConsultarCadastro(const QString& documento, const QString& tipoDocumento,
                                   const QString& uf) {
    const QString gateway = gatewayUrl();
    if (gateway.isEmpty())
        throw ENFeError(
            QStringLiteral("Componente NFe sem gateway de consulta configurado (defina TORQA_NFE_GATEWAY "
                           "ou GatewayURL em nfeConfig.ini)."));
    // Encoding keeps values from breaking the query: "A&B" becomes "A%26B".
    const auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // A gateway address may already carry parameters; then "&" continues its query.
    const QString url = gateway + (gateway.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) +
                        QStringLiteral("documento=") + enc(documento) + QStringLiteral("&tipo=") +
                        enc(tipoDocumento) + QStringLiteral("&UF=") + enc(uf) + QStringLiteral("&cnpj=") +
                        enc(CNPJ) + QStringLiteral("&ufEmitente=") + enc(UF);
    net::HttpClient http;
    http.setResponseLimit(limiteResposta(), QStringLiteral("consulta de cadastro"));
    return http.get(url).text();
}

} // namespace erp::nfe
