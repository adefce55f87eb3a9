#pragma once
// The postal-code service's contract: the interface IZQVCep (rpc/encoded), its record CepStruct and the
// array CepStructArray, registered with the SOAP run time when the module loads.
#include <QList>
#include <QString>
#include <memory>
#include <vector>

#include "contracts/framework/ContractTypes.h"
#include "contracts/framework/ContractUnit.h"
#include "platform/soap/SoapClient.h"

class CepStruct : public erp::soap::TRemotable {
    ERP_CONTRACT_CLASS(CepStruct)
    ERP_CONTRACT_ELEMENT(QString, cod_munic)
    ERP_CONTRACT_ELEMENT(QString, cep)
    ERP_CONTRACT_ELEMENT(QString, endereco)
    ERP_CONTRACT_ELEMENT(QString, uf)
    ERP_CONTRACT_ELEMENT(QString, nome_munic)
    ERP_CONTRACT_ELEMENT(QString, bairro)
};

using CepStructArray = QList<CepStruct*>;

// The operations the module calls; the results are copies the caller keeps.
class IZQVCep {
public:
    virtual ~IZQVCep() = default;
    virtual std::vector<CepStruct> ConsultaCep(const QString& pHashAut, const QString& cep,
                                               const QString& pInfo) = 0;
    virtual std::vector<CepStruct> ConsultaEndereco(const QString& pHashAut, const QString& endereco,
                                                    const QString& bairro, const QString& nome_munic,
                                                    const QString& uf, int limit, const QString& pInfo) = 0;
};

// The service on `rio`, or on a new client when none is given. An empty address is the postal-code
// service's host (setting TORQA_CEP_HOST) followed by "/WS/ConsultaCepWS.dll/soap/IZQVCep"; without a host
// the call fails with a clear message. Reading the WSDL is not offered: the module never asks for it.
std::shared_ptr<IZQVCep> GetIZQVCep(bool useWSDL, const QString& addr,
                                    std::shared_ptr<erp::soap::THTTPRIO> rio = nullptr);

// The unit's registration at load.
extern erp::contracts::TUnitInitialization WS_CEP;
