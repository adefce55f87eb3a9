// What each transport unit registers at load, read back from the registries: interfaces with their
// namespaces, encodings, styles and SOAP actions, operation and parameter details, types with their XML
// names, namespaces, item names and order, and the counts the contracts state.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>
#include <typeindex>

#include "TransportTestSupport.h"

using namespace transporttest;
using erp::soap::InterfaceInfo;
using erp::soap::InvRegistry;
using erp::soap::RemTypeRegistry;
using erp::soap::TypeInfo;
using erp::soap::TypeKind;

namespace {

// Totals over the registry's user types, one count per kind. itemNames adds up the item-name
// entries held by classes, so a class with two named array elements adds two.
struct Contagem {
    int classes = 0, arrays = 0, enums = 0, simples = 0, itemNames = 0;
};

// Walks every type registered at that moment, so the numbers belong to one unit only if the
// registries were emptied before it started up. The comma joins both updates under the one
// condition: item names are summed for classes alone, and array types add nothing to them.
Contagem conta() {
    Contagem c;
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        if (t->kind == TypeKind::Class) ++c.classes, c.itemNames += int(t->arrayItemNames.size());
        if (t->kind == TypeKind::Array) ++c.arrays;
        if (t->kind == TypeKind::Enumeration) ++c.enums;
        if (t->kind == TypeKind::Simple) ++c.simples;
    }
    return c;
}

// Names in registration order, duplicates kept. The tests depend on both: order is compared
// directly, and a type registered twice would show as a longer list.
QStringList nomes() {
    QStringList r;
    for (const TypeInfo* t : RemTypeRegistry().userTypes())
        r << t->name;
    return r;
}

// Looks up by registered name, not XML name, and the first match in registration order wins. A
// missing name throws with that name in the message, so the test fails there instead of going on
// with a null pointer. The reference points into the registry and must not be used after TearDown
// destroys it.
const TypeInfo& tipo(const QString& name) {
    for (const TypeInfo* t : RemTypeRegistry().userTypes())
        if (t->name == name) return *t;
    throw std::runtime_error("no type " + name.toStdString());
}

// Its TearDown only destroys the registries. Each test therefore starts with registra or
// registraTodas, which create new ones and wind the unit counters back to 0.
struct Registro : UnitFixture {};

} // namespace

// Each unit alone: the number of registration calls, the types it holds, and a second start-up that adds
// nothing.
TEST_F(Registro, EachUnitMakesTheCallsItsContractStates) {
    // Expected totals per unit, in the field order declared below. Classes, arrays and simples
    // together make up the unit's types: 35 + 16 = 51 for WSIntegracaoRavex and 88 + 19 = 107 for
    // each trip monitoring unit. The later tests rely on those same sums.
    const struct {
        TUnitInitialization* unit;
        int (*count)();
        int calls, interfaces, classes, arrays, simples, itemNames;
    } cases[] = {
        {&WSIntegracaoRavex::Unit, &WSIntegracaoRavex::RegistrationCount, 64, 3, 35, 16, 0, 6},
        {&WSIntegracaoSafeTrace::Unit, &WSIntegracaoSafeTrace::RegistrationCount, 3, 1, 0, 0, 0, 0},
        {&InvoiceCareServices1::Unit, &InvoiceCareServices1::RegistrationCount, 5, 1, 0, 0, 2, 0},
        {&U_RoterizacaoVisilogWS::Unit, &U_RoterizacaoVisilogWS::RegistrationCount, 3, 1, 0, 0, 0, 0},
        {&ApisulLogProd::Unit, &ApisulLogProd::RegistrationCount, 174, 1, 88, 19, 0, 29},
        {&WS_PamCard::Unit, &WS_PamCard::RegistrationCount, 10, 1, 2, 1, 0, 1},
        {&U_AverbacaoSeguroATM::Unit, &U_AverbacaoSeguroATM::RegistrationCount, 2, 1, 0, 0, 0, 0},
        {&ApisulLog::Unit, &ApisulLog::RegistrationCount, 174, 1, 88, 19, 0, 29},
    };
    for (const auto& c : cases) {
        const std::string label = c.unit->Name().toStdString();
        // Empties the registries on every pass, so the counts below do not pile up from one row to
        // the next.
        registra({c.unit});
        EXPECT_EQ(c.count(), c.calls) << label;
        EXPECT_EQ(int(InvRegistry().names().size()), c.interfaces) << label;
        const Contagem n = conta();
        EXPECT_EQ(n.classes, c.classes) << label;
        EXPECT_EQ(n.arrays, c.arrays) << label;
        EXPECT_EQ(n.simples, c.simples) << label;
        EXPECT_EQ(n.itemNames, c.itemNames) << label;
        EXPECT_EQ(n.enums, 0) << label;

        // Taken before the second start-up. Comparing whole lists catches a repeated type as well
        // as a changed order.
        const QStringList antes = nomes();
        c.unit->Initialization();
        EXPECT_EQ(nomes(), antes) << label;
        // The counter goes down by one per start-up, so two calls leave -2. The next limpa calls
        // Finalization until it is back at 0.
        EXPECT_EQ(c.unit->Counter(), -2) << label;
    }
}

TEST_F(Registro, InterfacesCarryTheirNamespaceEncodingStyleGuidAndActions) {
    registraTodas();
    // Operation names are appended to this namespace directly, while the tracking namespace ends
    // in "Service.asmx" and needs a slash put in between.
    const QString servico = DefaultServiceNamespace();
    // One sample operation per interface is enough to show how its SOAP action is formed:
    // namespace plus name, with an interface part for ISMP, with "#" for ATMWebSvrPortType, or
    // empty. An empty encoding is an expected value too, as for WSTransacional.
    const struct {
        const char* iface;
        QString ns;
        const char* encoding;
        bool document;
        const char* guid;
        const char* operation;
        QString action;
    } cases[] = {
        {"SiviraFullWebServiceSoap", rastreamento(), "utf-8", true, "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}",
         "ImportarViagem", rastreamento() + "/ImportarViagem"},
        {"SiviraFullWebServiceHttpGet", rastreamento(), "utf-8", false,
         "{B967EE7D-5068-8102-A688-E873E4CF59D9}", "Autenticar", ""},
        {"SiviraFullWebServiceHttpPost", rastreamento(), "utf-8", false,
         "{6C49A10C-1583-6431-6EDC-3E776CC236E0}", "Autenticar", ""},
        {"LeitorCarnesWS", TraceabilityServiceNamespace(), "UTF-8", true,
         "{A48CE8A4-A109-2C0F-7C19-6F8A7CD753CD}", "xml", ""},
        {"InvoiceCareServicesSoap", servico, "utf-8", true, "{FD8528D2-28B5-6B58-DB7B-2B480F856475}",
         "ObterDadosNFe", servico + "ObterDadosNFe"},
        {"VisiLog_Rotas_PRO_WSSoap", servico, "utf-8", true, "{9077118E-58D1-808B-0617-66BCB229FBDB}",
         "getRotasPer", servico + "getRotasPer"},
        {"ISMP", servico, "utf-8", true, "{5B2B023F-CFF0-626F-907F-6461A5C8AB92}", "CancelaSMP",
         servico + "ISMP/CancelaSMP"},
        {"WSTransacional", PaymentCardServiceNamespace(), "", true, "{A6A849BF-5D18-B19D-674A-39B261FB9539}",
         "execute", ""},
        {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", false, "{7B838219-78E4-EEC2-9CDB-E58C0CBE8435}",
         "averbaCTe", "urn:ATMWebSvr#averbaCTe"},
    };
    for (const auto& c : cases) {
        const InterfaceInfo* i = InvRegistry().find(QString::fromLatin1(c.iface));
        // Stops the whole test, not just this row, because the checks below dereference the
        // pointer.
        ASSERT_NE(i, nullptr) << c.iface;
        EXPECT_EQ(i->ns, c.ns) << c.iface;
        EXPECT_EQ(i->encoding, c.encoding) << c.iface;
        EXPECT_EQ(i->document, c.document) << c.iface;
        EXPECT_FALSE(i->soap12) << c.iface;
        EXPECT_EQ(i->guid, c.guid) << c.iface;
        EXPECT_EQ(i->soapAction(c.operation), c.action) << c.iface;
    }
    // The units' order, each interface once except the trip monitoring's, registered by two units.
    EXPECT_EQ(
        InvRegistry().names(),
        (QStringList{"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                     "SiviraFullWebServiceHttpPost", "LeitorCarnesWS", "InvoiceCareServicesSoap", "ICargas",
                     "VisiLog_Rotas_PRO_WSSoap", "ISMP", "WSTransacional", "ATMWebSvrPortType", "ISMP"}));
    // Two units register an interface under this name, so only the class type tells them apart.
    // The list follows start-up order, ApisulLogProd before ApisulLog, and the GUID is no help
    // because both carry the same one.
    const auto ismp = InvRegistry().findAll(QStringLiteral("ISMP"));
    ASSERT_EQ(ismp.size(), 2u);
    EXPECT_EQ(ismp[0], InvRegistry().find(typeid(ApisulLogProd::ISMP)));
    EXPECT_EQ(ismp[1], InvRegistry().find(typeid(ApisulLog::ISMP)));
    EXPECT_EQ(ismp[0]->guid, ismp[1]->guid);
}

// No details but for the payment card's one operation and the trip monitoring's twelve.
TEST_F(Registro, OperationAndParameterDetailsAreThoseOfThePaymentCardAndTheTripMonitoringOnly) {
    registraTodas();
    for (const char* iface : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "LeitorCarnesWS",
                              "InvoiceCareServicesSoap", "VisiLog_Rotas_PRO_WSSoap", "ATMWebSvrPortType"})
        EXPECT_TRUE(InvRegistry().find(QString::fromLatin1(iface))->methods.empty()) << iface;

    const auto& execute = InvRegistry().find(QStringLiteral("WSTransacional"))->methods;
    // Fatal, like the size check on the parameters below, since the next lines index into the
    // vector.
    ASSERT_EQ(execute.size(), 1u);
    EXPECT_EQ(execute[0].returnName, "return");
    EXPECT_EQ(execute[0].returnFlags, 9);
    ASSERT_EQ(execute[0].params.size(), 2u);
    EXPECT_EQ(execute[0].params[0].name, "arg0");
    EXPECT_EQ(execute[0].params[0].flags, 8);
    EXPECT_TRUE(execute[0].params[0].ns.isEmpty());
    // The result has an entry of its own among the parameters, after the real argument. That entry
    // carries the item name, while returnName and returnFlags sit on the method.
    EXPECT_EQ(execute[0].params[1].name, "return");
    EXPECT_EQ(execute[0].params[1].arrayItemName, "fields");
    EXPECT_EQ(execute[0].params[1].flags, 8);

    const QString modelo = dc("/2004/07/ApisulLog.Integracao.Modelo");
    const QString chamada = dc("/2004/07/ApisulLog.Integracao.Modelo.Chamada");
    const QString retorno = dc("/2004/07/ApisulLog.Integracao.Modelo.Retorno");
    // Both units' interfaces go through the same expectations, so a change made to only one of
    // them fails here.
    for (const auto* ismp : InvRegistry().findAll(QStringLiteral("ISMP"))) {
        ASSERT_EQ(ismp->methods.size(), 12u);
        int params = 0;
        for (const auto& m : ismp->methods) {
            EXPECT_EQ(m.returnName, m.name + "Result");
            EXPECT_EQ(m.returnFlags, 5) << m.name.toStdString();
            // Guards the back() call on the next line, which is undefined on an empty vector.
            ASSERT_FALSE(m.params.empty());
            // The result's entry comes last in every method, under the method name plus "Result".
            EXPECT_EQ(m.params.back().name, m.returnName);
            for (const auto& p : m.params) {
                EXPECT_EQ(p.flags, 4) << m.name.toStdString() << "." << p.name.toStdString();
                // Neither token nor idSMP has a detail entry in any method, so the list holds
                // fewer parameters than an operation may take.
                EXPECT_NE(p.name, "token");
                EXPECT_NE(p.name, "idSMP");
            }
            params += int(m.params.size());
        }
        // Twelve of the 23 entries are the results, one per method, which leaves 11 for arguments.
        EXPECT_EQ(params, 23);
        const auto* lista = ismp->method(QStringLiteral("BuscaListaSMP"));
        // The single entry is the result, as the loop above requires of the last one, so the
        // namespace checked next is that of the returned value.
        ASSERT_EQ(lista->params.size(), 1u);
        EXPECT_EQ(lista->params[0].ns, retorno);
        const auto* ponto =
            ismp->method(QStringLiteral("InserePontoSMP"))->param(QStringLiteral("listPontoSMP"));
        ASSERT_NE(ponto, nullptr);
        EXPECT_EQ(ponto->ns, modelo);
        EXPECT_EQ(ponto->arrayItemName, "SMPPontoModeloIntegracao");
        EXPECT_EQ(ismp->method(QStringLiteral("InsereSMP"))->param(QStringLiteral("smp"))->ns, modelo);
        EXPECT_EQ(ismp->method(QStringLiteral("FinalizaSMP"))
                      ->param(QStringLiteral("finalizaSMPModeloIntegracao"))
                      ->ns,
                  chamada);
        // Argument and result of this operation lie in two different namespaces, and both have the
        // "Negocio" part that modelo, chamada and retorno lack.
        const auto* pre = ismp->method(QStringLiteral("InserePreSMP"));
        EXPECT_EQ(pre->param(QStringLiteral("preSMP"))->ns,
                  dc("/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"));
        EXPECT_EQ(pre->param(QStringLiteral("InserePreSMPResult"))->ns,
                  dc("/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno"));
    }
}

// A parameter registered twice keeps one entry with the flags of both.
TEST_F(Registro, FlagsOfAParameterRegisteredTwiceAreCombined) {
    // The unit itself registers arg0 with flags 8. Registering it again with 4 must give 8 | 4 =
    // 12, and the list must stay at two entries, arg0 and return.
    registra({&WS_PamCard::Unit});
    InvRegistry().RegisterParamInfo(typeid(WS_PamCard::WSTransacional), QStringLiteral("execute"),
                                    QStringLiteral("arg0"), QString(), 4);
    const auto& m = InvRegistry().find(typeid(WS_PamCard::WSTransacional))->methods.front();
    ASSERT_EQ(m.params.size(), 2u);
    EXPECT_EQ(m.params[0].flags, 12);
}

TEST_F(Registro, TheDeliveryTrackingTypesStandInTheirOrderWithTheirPairsUnderOneXmlName) {
    registra({&WSIntegracaoRavex::Unit});
    const QStringList n = nomes();
    // True only when the second name stands immediately after the first. If the second is missing
    // its index is -1, which never equals an index plus one, so the check fails.
    const auto depois = [&](const char* a, const char* b) {
        return n.indexOf(QLatin1String(b)) == n.indexOf(QLatin1String(a)) + 1;
    };
    EXPECT_TRUE(depois("ReturnDataset2", "ArrayOfEntrega"));
    EXPECT_TRUE(depois("ArrayOfEntrega", "ArrayOfTable1"));
    EXPECT_TRUE(depois("sgrRetornaReservasCliente", "sgrRetornaReservasClienteResult"));
    EXPECT_TRUE(depois("sgrRetornaReservasClienteResult", "ArrayOfDestinatarioProgramacao"));
    // This order has an effect: both share one XML name, and the lookup by XML name at the end of
    // the test returns whichever was registered first.
    EXPECT_TRUE(depois("Retorno2", "Retorno"));
    EXPECT_TRUE(depois("Viagem", "ArrayOfAnomalia2"));
    EXPECT_TRUE(depois("ItemDevolucao", "ArrayOfRetornoDevolucao2"));
    EXPECT_EQ(n.size(), 51);
    EXPECT_EQ(n.front(), "sgrRetornaReservasClienteResult2");

    for (const TypeInfo* t : RemTypeRegistry().userTypes())
        EXPECT_EQ(t->ns, rastreamento()) << t->name.toStdString();
    for (const auto& [a, b] : std::vector<std::pair<const char*, const char*>>{
             {"Retorno2", "Retorno"},
             {"StatusVeiculo2", "StatusVeiculo"},
             {"sgrCancelaProgramacaoResult2", "sgrCancelaProgramacaoResult"},
             {"sgrRetornaReservasClienteResult2", "sgrRetornaReservasClienteResult"},
             {"ArrayOfAnomalia2", "ArrayOfAnomalia"},
             {"ArrayOfNotaEntregue2", "ArrayOfNotaEntregue"},
             {"ArrayOfRetornoDevolucao2", "ArrayOfRetornoDevolucao"},
             {"ReturnDataset2", "ReturnDataset"}}) {
        EXPECT_EQ(tipo(a).xmlName, b) << a;
        EXPECT_EQ(tipo(b).xmlName, b) << b;
    }
    // Six array elements name their items; the other three do not.
    const std::map<QString, std::map<QString, QString>> itens{
        {"sgrRetornaReservasCliente", {{"Table", "Table1"}}},
        {"programacao", {{"destinatarios", "DestinatarioProgramacao"}}},
        {"Anomalia", {{"ItensDevolvidos", "ItemAnomalia"}}},
        {"RoteiroViagem", {{"Coordenadas", "CoordenadaRoteiro"}}},
        {"ViagemPlanejada", {{"Entregas", "EntregaPlanejada"}}},
        {"RetornoDevolucao", {{"ItensDevolvidos", "ItemDevolucao"}}}};
    // Checks every type, not only the six in the map. A type without an entry must have no item
    // names, so one added anywhere else fails here.
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        const auto it = itens.find(t->name);
        const std::map<QString, QString> esperados =
            it == itens.end() ? std::map<QString, QString>() : it->second;
        EXPECT_EQ(t->arrayItemNames, esperados) << t->name.toStdString();
    }
    // The first of two registrations under one XML name is the one found by it.
    EXPECT_EQ(RemTypeRegistry().findXml(rastreamento(), QStringLiteral("Retorno"))->name, "Retorno2");
}

TEST_F(Registro, TheTripMonitoringTypesOfBothUnitsAreTheirOwnAndTheFirstUnitsAnswerByXmlName) {
    registraTodas();
    QStringList prod, log;
    std::map<QString, const TypeInfo*> porNomeProd, porNomeLog;
    // Both units register the same type names, so they are separated by position: ApisulLogProd
    // starts up first and its 107 types fill the first list.
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        // Drops the other units' types, including those registered between the two trip monitoring
        // units, which would otherwise upset the count.
        if (!t->ns.startsWith(dc("/2004/07/ApisulLog"))) continue;
        // Read before the name is added: the 107th type sees a size of 106 and still goes to prod,
        // the 108th sees 107 and goes to log.
        const bool daProd = prod.size() < 107;
        (daProd ? prod : log) << t->name;
        (daProd ? porNomeProd : porNomeLog)[t->name] = t;
    }
    ASSERT_EQ(prod.size(), 107);
    ASSERT_EQ(log.size(), 107);
    // The two units hold the same types in different orders, which is why the comparison below
    // goes by name and not by position.
    EXPECT_EQ(prod.first(), "ArrayOfPreSMPVeiculoModeloIntegracao");
    EXPECT_EQ(log.first(), "ArrayOfPreSMPPontoModeloIntegracao");
    EXPECT_EQ(prod.last(), "Coordenada");
    EXPECT_EQ(log.last(), "RetornoBuscaSMP");
    // Same names, XML names, namespaces and item names in both; the classes are each unit's own.
    for (const auto& [nome, p] : porNomeProd) {
        // at() throws when the second unit lacks the name, which fails the test.
        const TypeInfo* l = porNomeLog.at(nome);
        EXPECT_EQ(p->xmlName, l->xmlName) << nome.toStdString();
        EXPECT_EQ(p->ns, l->ns) << nome.toStdString();
        EXPECT_EQ(p->arrayItemNames, l->arrayItemNames) << nome.toStdString();
        // Types without class information have no class to compare and are passed over.
        if (p->classInfo) {
            EXPECT_NE(p->classInfo, l->classInfo) << nome.toStdString();
        }
    }
    const TypeInfo* smp = RemTypeRegistry().findXml(dc("/2004/07/ApisulLog.Integracao.Modelo"),
                                                    QStringLiteral("SMPModeloIntegracao"));
    ASSERT_NE(smp, nullptr);
    // Name, XML name and namespace are equal in both units, so only the C++ type shows that the
    // first unit's class answered.
    EXPECT_EQ(smp->classInfo->type, std::type_index(typeid(ApisulLogProd::SMPModeloIntegracao2)));

    // Samples are checked on the first unit alone, since the loop above has already shown the
    // second to agree. Some registered names end in a 2 that the XML name drops; others are the
    // same in both.
    const struct {
        const char* name;
        const char* xml;
        const char* path;
    } amostras[] = {
        {"SMPPontoReprogramacaoModeloIntegracao2", "SMPPontoReprogramacaoModeloIntegracao",
         "/2004/07/ApisulLog.Integracao.Modelo"},
        {"Coordenada", "Coordenada", "/2004/07/ApisulLog.Integracao.Modelo"},
        {"PreSMPModeloIntegracao2", "PreSMPModeloIntegracao",
         "/2004/07/ApisulLog.Negocio.Integracao.Modelo.REST.PreSMP"},
        {"RetornoInserePreSMP2", "RetornoInserePreSMP",
         "/2004/07/ApisulLog.Negocio.Integracao.Modelo.Retorno"},
        {"FiltroBuscaSMPPlanoViagem2", "FiltroBuscaSMPPlanoViagem",
         "/2004/07/ApisulLog.Modelo.Filtro.SMPPlanoViagem"},
        {"ArrayOfRetornoMensagem", "ArrayOfRetornoMensagem", "/2004/07/ApisulLog.Modelo.Retorno"},
        {"BuscaTipoCargaModeloIntegracao2", "BuscaTipoCargaModeloIntegracao",
         "/2004/07/ApisulLog.Integracao.Modelo.Chamada"},
        {"BuscaTiposCargaModeloIntegracao2", "BuscaTiposCargaModeloIntegracao",
         "/2004/07/ApisulLog.Integracao.Modelo.Chamada"},
    };
    for (const auto& a : amostras) {
        const TypeInfo* t = porNomeProd.at(QString::fromLatin1(a.name));
        EXPECT_EQ(t->xmlName, a.xml) << a.name;
        EXPECT_EQ(t->ns, dc(a.path)) << a.name;
    }
    EXPECT_EQ(porNomeProd.at("SMPModeloIntegracao2")->arrayItemNames,
              (std::map<QString, QString>{{"Motoristas", "MotoristaModeloIntegracao"},
                                          {"Pontos", "SMPPontoModeloIntegracao"},
                                          {"Rastreadores", "RastreadorModeloIntegracao"},
                                          {"Veiculos", "VeiculoModeloIntegracao"}}));
}

TEST_F(Registro, ThePaymentCardAndInvoiceCareTypes) {
    registraTodas();
    // The pattern keeps names ending in TO from all units, in registration order, with the array
    // ahead of the two classes.
    EXPECT_EQ(nomes().filter(QRegularExpression("TO$")), (QStringList{"responseTO", "requestTO", "fieldTO"}));
    EXPECT_EQ(tipo("responseTO").kind, TypeKind::Array);
    EXPECT_EQ(tipo("requestTO").ns, PaymentCardServiceNamespace());
    // The element and its items share the name "fields".
    EXPECT_EQ(tipo("requestTO").arrayItemNames, (std::map<QString, QString>{{"fields", "fields"}}));
    for (const char* simples : {"ObterDadosNFeResult", "ObterListagemNFeResult"}) {
        EXPECT_EQ(tipo(simples).kind, TypeKind::Simple);
        EXPECT_EQ(tipo(simples).ns, DefaultServiceNamespace());
    }
}
