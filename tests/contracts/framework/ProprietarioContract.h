#pragma once
// A contract unit written as the generator writes one: the worked type of the cargo-manifest contracts
// with its neighbours, and a fleet type that holds an object array before and after single objects.
#include "contracts/framework/ContractTypes.h"
#include "contracts/framework/ContractUnit.h"

namespace contratos_teste {

using namespace erp::contracts;

enum class TipoProprietarioVeiculo { TACAgregado, TACIndependente, Outros };

class Pessoa2 : public TRemotable {
    ERP_CONTRACT_CLASS(Pessoa2)
    ERP_CONTRACT_ELEMENT(QString, Nome)
};
class Pessoa : public Pessoa2 {
    ERP_CONTRACT_CLASS(Pessoa)
};

class Empresa4 : public TRemotable {
    ERP_CONTRACT_CLASS(Empresa4)
    ERP_CONTRACT_ELEMENT(QString, CNPJ)
};
class Empresa2 : public Empresa4 {
    ERP_CONTRACT_CLASS(Empresa2)
};
// The other Empresa: same XML name, another namespace.
class Empresa3 : public TRemotable {
    ERP_CONTRACT_CLASS(Empresa3)
    ERP_CONTRACT_ELEMENT(QString, Codigo)
};

class Proprietario2 : public TRemotable {
    ERP_CONTRACT_CLASS(Proprietario2)
    ERP_CONTRACT_ELEMENT(QString, CIOT)
    ERP_CONTRACT_ELEMENT(Pessoa2*, FornecedorValePedagio)
    ERP_CONTRACT_ELEMENT(QString, NumeroCompraValePedagio)
    ERP_CONTRACT_ELEMENT(Pessoa2*, ResponsavelValePedagio)
    ERP_CONTRACT_ELEMENT(TipoProprietarioVeiculo, TipoTACVeiculo)
    ERP_CONTRACT_ELEMENT(Empresa4*, TransportadorTerceiro)
    ERP_CONTRACT_ELEMENT(TXSDecimal*, ValorValePedagio)
public:
    ~Proprietario2() override;
};
class Proprietario : public Proprietario2 {
    ERP_CONTRACT_CLASS(Proprietario)
};

class Frota2 : public TRemotable {
    ERP_CONTRACT_CLASS(Frota2)
    ERP_CONTRACT_ELEMENT(Pessoa2*, Dono)
    ERP_CONTRACT_ELEMENT(QList<Pessoa2*>, Motoristas)
    ERP_CONTRACT_ELEMENT(QList<QString>, Placas)
    ERP_CONTRACT_ELEMENT(Pessoa2*, Reserva)
public:
    ~Frota2() override;
};

inline const QString kFrota =
    QStringLiteral("http://contratos.teste/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota");
inline const QString kPessoas =
    QStringLiteral("http://contratos.teste/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas");
inline const QString kArrays = QStringLiteral("http://contratos.teste/2003/10/Serialization/Arrays");

extern TUnitInitialization WSFrota;
extern int registrosWSFrota; // passes through the unit's registration

} // namespace contratos_teste
