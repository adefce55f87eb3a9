#pragma once
// Stand-in for the electronic-invoice component: only its taxpayer-registry query. It asks a registry
// gateway given by a setting (TORQA_NFE_GATEWAY, or "GatewayURL" in the loaded settings file) with the
// company's CNPJ and state, and returns the answer text as it came. Without a gateway it refuses with a
// clear message: the vendor's component, its server lists and its certificate handling are not here.
#include <QString>
#include <stdexcept>

#include "platform/core/Errors.h"

namespace erp::nfe {

class ERP_SHARED_TYPE ENFeError : public std::runtime_error {
public:
    explicit ENFeError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

class ERP_SHARED_TYPE TspdNFe {
public:
    bool DiagnosticMode = false;
    bool AtualizarArquivoServidores = false;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString SenhaCertificado; // never written anywhere

    // Reads the settings file (INI); only "GatewayURL" of section [Consulta] matters here.
    void LoadConfig(const QString& arquivo);
    // The registry's answer for one document, as text. Throws ENFeError when no gateway is configured,
    // the HTTP layer's error when the gateway fails.
    QString ConsultarCadastro(const QString& documento, const QString& tipoDocumento, const QString& uf);

    // The largest registry answer taken, in bytes: TORQA_NFE_MAX_RESPONSE_BYTES, default 1 MiB.
    static qint64 limiteResposta();

    // The gateway in use: the settings file's, else the environment's; empty when none.
    QString gatewayUrl() const;

private:
    QString m_configuredGateway;
};

} // namespace erp::nfe
