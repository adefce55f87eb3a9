#pragma once
// Fresh registries holding transport contract units, as a module load leaves them.
#include <gtest/gtest.h>

#include "contracts/transport/ApisulLog.h"
#include "contracts/transport/ApisulLogProd.h"
#include "contracts/transport/InvoiceCareServices1.h"
#include "contracts/transport/TransportNamespaces.h"
#include "contracts/transport/U_AverbacaoSeguroATM.h"
#include "contracts/transport/U_RoterizacaoVisilogWS.h"
#include "contracts/transport/WSCargas.h"
#include "contracts/transport/WSIntegracaoRavex.h"
#include "contracts/transport/WSIntegracaoSafeTrace.h"
#include "contracts/transport/WS_PamCard.h"
#include "platform/soap/Registry.h"
#include "platform/soap/SoapXml.h"

#include <memory>
#include <string>
#include <vector>

namespace transporttest {

// Objects written in a test count themselves and say when they go (reset by each fixture).
inline std::vector<std::string> liberados;
inline int vivos = 0;

template <class Base> class Rastreado : public Base {
public:
    explicit Rastreado(std::string nome) : m_nome(std::move(nome)) { ++vivos; }
    ~Rastreado() override {
        --vivos;
        liberados.push_back(m_nome);
    }

private:
    std::string m_nome;
};

template <class Base> Rastreado<Base>* novo(const char* nome) {
    return new Rastreado<Base>(nome);
}

// The local names of a node's children, in order.
inline std::vector<QString> filhos(const erp::soap::SoapNode& n) {
    std::vector<QString> r;
    for (const auto& c : n.children)
        r.push_back(c->name.local);
    return r;
}

// `o` as the SOAP writer writes it, read back.
inline std::unique_ptr<erp::soap::SoapNode> escrito(const erp::soap::TRemotable& o, const QString& nome) {
    return erp::soap::parseXml(erp::soap::ObjectToXml(o, QStringLiteral("urn:teste"), nome));
}

using erp::contracts::TUnitInitialization;
using namespace erp::contracts::transport;

// The module's order of these units.
inline TUnitInitialization* const kUnidades[] = {
    &WSIntegracaoRavex::Unit, &WSIntegracaoSafeTrace::Unit,  &InvoiceCareServices1::Unit,
    &WSCargas::Unit,          &U_RoterizacaoVisilogWS::Unit, &ApisulLogProd::Unit,
    &WS_PamCard::Unit,        &U_AverbacaoSeguroATM::Unit,   &ApisulLog::Unit};

inline void limpa() {
    erp::soap::destroyRegistries();
    erp::soap::createRegistries();
    for (TUnitInitialization* u : kUnidades)
        while (u->Counter() < 0)
            u->Finalization();
}

// Empty registries and every unit's counter back at 0, then the start-up of `units` in order.
inline void registra(std::initializer_list<TUnitInitialization*> units) {
    limpa();
    for (TUnitInitialization* u : units)
        u->Initialization();
}

inline void registraTodas() {
    limpa();
    erp::contracts::InitializeUnits(kUnidades, int(std::size(kUnidades)));
}

struct UnitFixture : ::testing::Test {
    void TearDown() override { erp::soap::destroyRegistries(); }
};

inline QString dc(const char* path) {
    return DataContractNamespaceRoot() + QString::fromLatin1(path);
}

inline QString rastreamento() {
    return TrackingServiceRoot() + QStringLiteral("/sivirafull/Service.asmx");
}

} // namespace transporttest
