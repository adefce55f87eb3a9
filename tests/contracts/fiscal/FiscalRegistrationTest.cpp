// What each fiscal contract unit registers at load: interface, operations and parameters, every class,
// array and enumeration with its XML name and namespace, in the stated order, once.
#include <gtest/gtest.h>

#include <map>

#include "FiscalTestSupport.h"

using namespace fiscaltest;
using erp::soap::TypeInfo;
using erp::soap::TypeKind;

namespace {

// One row of expected figures for each contract unit, compared with what the registries hold after
// that unit alone has been registered.
struct Totais {
    TUnitInitialization* unit;
    // The unit's own tally of the registrations it made, compared with total.
    int (*registrationCount)();
    QString iface;
    QString ns;
    QString action; // of the first operation
    QString firstOperation;
    // True for the units whose operations are registered with parameters and results. The rpc unit
    // has false here and expects no methods.
    bool document;
    // The params figure counts the result elements too, since each one is registered as the last
    // parameter of its operation.
    size_t methods, params;
    // The sum behind total can be checked by hand: for IMDFe, 3 + 11 methods + 28 parameters + 94
    // classes + 17 arrays + 32 enumerations + 21 item names = 206. When a contract gains a type,
    // its own column and total change together.
    int classes, arrays, enums, itemNames, total;
};

// The totals the contracts state for each unit.
const std::vector<Totais>& totais() {
    // Built on the first call rather than at load, then shared by the later calls.
    static const std::vector<Totais> t = {
        {&WSMDFe::Unit, &WSMDFe::RegistrationCount, "IMDFe", kServiceNamespace,
         kServiceNamespace + "IMDFe/BuscarMDFes", "BuscarMDFes", true, 11, 28, 94, 17, 32, 21, 206},
        {&WSNFe::Unit, &WSNFe::RegistrationCount, "INFe", kServiceNamespace,
         kServiceNamespace + "INFe/BuscarNotasFiscaisVinculadas", "BuscarNotasFiscaisVinculadas", true, 34,
         82, 174, 30, 50, 32, 3 + 34 + 82 + 286},
        {&WSCTe::Unit, &WSCTe::RegistrationCount, "ICTe", kServiceNamespace,
         kServiceNamespace + "ICTe/BuscarAverbacaoCTes", "BuscarAverbacaoCTes", true, 42, 110, 238, 49, 62,
         53, 3 + 42 + 110 + 402},
        {&WS_MDE::Unit, &WS_MDE::RegistrationCount, "IZQV", "urn:U_ZQV-IZQV",
         "urn:U_ZQV-IZQV#ConsultaNotasDestinadas", "ConsultaNotasDestinadas", false, 0, 0, 1, 1, 0, 0, 4},
    };
    return t;
}

struct Registro : UnitFixture {};

// Positions of the registered types by their registration names.
std::map<QString, int> posicoes() {
    std::map<QString, int> p;
    int i = 0;
    // The counter moves on even when emplace refuses a repeated name, so the numbers stay true
    // indexes into userTypes, and a repeated name keeps its first position.
    for (const TypeInfo* t : erp::soap::RemTypeRegistry().userTypes())
        p.emplace(t->name, i++);
    return p;
}

// True when the names were registered in this relative order.
::testing::AssertionResult emOrdem(const QStringList& nomes) {
    // Taken afresh at each call, because the positions belong to the unit registered last. Call
    // registraSo before using this.
    const auto p = posicoes();
    // Starts below the first index so that a type at position 0 is accepted.
    int anterior = -1;
    for (const QString& n : nomes) {
        const auto it = p.find(n);
        // A missing name gets its own message, so a type that was renamed or dropped is not
        // mistaken for one that moved.
        if (it == p.end()) return ::testing::AssertionFailure() << n.toStdString() << " not registered";
        // Gaps are allowed: positions 4, 9, 30 pass although other types lie between them. The
        // comparison includes equality, so a name listed twice fails as well, as in 4, 9, 9.
        if (it->second <= anterior)
            return ::testing::AssertionFailure() << n.toStdString() << " out of order";
        anterior = it->second;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(Registro, EachUnitMakesTheStatedRegistrationsOnceAndClassesPairUp) {
    for (const Totais& u : totais()) {
        SCOPED_TRACE(u.iface.toStdString());
        // The counts below run over all the user types in the registry, so they match a row only
        // when no types of the previous unit remain.
        registraSo(*u.unit);
        EXPECT_EQ(u.registrationCount(), u.total);
        const auto* i = erp::soap::InvRegistry().find(u.iface);
        // Stops the test when the interface is missing, since the lines below go through this
        // pointer.
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->ns, u.ns);
        EXPECT_EQ(i->encoding, "utf-8");
        EXPECT_EQ(i->document, u.document);
        EXPECT_FALSE(i->soap12);
        // The action is compared whole, so its joint counts too: the document units put a slash
        // and the interface name before the operation, the rpc unit a '#'.
        EXPECT_EQ(i->soapAction(u.firstOperation), u.action);
        EXPECT_EQ(i->methods.size(), u.methods);
        // Added up over the operations and compared after the loop. For the rpc unit the loop does
        // not run, and the sum stays at the expected 0.
        size_t params = 0;
        for (const auto& m : i->methods) {
            params += m.params.size();
            EXPECT_EQ(m.returnName, m.name + "Result");
            EXPECT_EQ(m.returnFlags, 5);
            // The result element last, nillable, in the namespace of the wrappers.
            ASSERT_FALSE(m.params.empty());
            // The last parameter and the return name must be the same text, built from the
            // operation: BuscarMDFes gives BuscarMDFesResult.
            EXPECT_EQ(m.params.back().name, m.name + "Result");
            EXPECT_EQ(m.params.back().ns, kDataContractBase + "/2004/07/DIZ.WebService");
            EXPECT_EQ(m.params.back().flags, 4);
        }
        EXPECT_EQ(params, u.params);

        int classes = 0, arrays = 0, enums = 0, itemNames = 0;
        // Read after registraSo, because the positions differ from unit to unit.
        const auto p = posicoes();
        // Counts, for each holder, the classes that name it as their parent. It is keyed by the
        // parent's ClassInfo, so holders that share an XML name stay apart.
        std::map<const erp::soap::ClassInfo*, int> elementClasses;
        for (const TypeInfo* t : erp::soap::RemTypeRegistry().userTypes()) {
            switch (t->kind) {
            case TypeKind::Class: {
                ++classes;
                // Item names hang on class entries, so they are summed here rather than under the
                // arrays.
                itemNames += int(t->arrayItemNames.size());
                const erp::soap::ClassInfo* holder = t->classInfo->parent;
                // A class without a parent is a holder, or stands alone as in the rpc unit. It has
                // been counted above, and this break leaves the switch, not the loop.
                if (!holder) break;
                // An element class answers to its holder's XML name and namespace, registered after it.
                ++elementClasses[holder];
                // Goes from the parent's C++ type to its registry entry; the test stops if the
                // parent was not registered, since h is used next.
                const TypeInfo* h = erp::soap::RemTypeRegistry().find(holder->type);
                ASSERT_NE(h, nullptr) << t->name.toStdString();
                EXPECT_EQ(h->xmlName, t->xmlName) << t->name.toStdString();
                EXPECT_EQ(h->ns, t->ns) << t->name.toStdString();
                // Holder first, then element class: Proprietario2 must have a lower position than
                // Proprietario.
                EXPECT_LT(p.at(h->name), p.at(t->name)) << t->name.toStdString();
                EXPECT_NE(h->name, h->xmlName) << "a holder is registered under its class name";
                break;
            }
            case TypeKind::Array:
            // Byte arrays are counted with the other arrays, because the table has a single column
            // for both.
            case TypeKind::Bytes:
                ++arrays;
                break;
            case TypeKind::Enumeration:
                ++enums;
                break;
            // These kinds have no column in the table, so they are passed over. Both are named so
            // that the switch covers them openly.
            case TypeKind::Builtin:
            case TypeKind::Simple:
                break;
            }
        }
        EXPECT_EQ(classes, u.classes);
        EXPECT_EQ(arrays, u.arrays);
        EXPECT_EQ(enums, u.enums);
        EXPECT_EQ(itemNames, u.itemNames);
        // The rpc unit is left out because it has one class, and an odd number cannot split into
        // pairs.
        if (u.document) {
            // Every holder has exactly one element class.
            EXPECT_EQ(int(elementClasses.size()) * 2, classes);
            for (const auto& [holder, count] : elementClasses)
                EXPECT_EQ(count, 1);
        }

        // A second start-up pass registers nothing; the finalisation only counts back.
        const size_t tipos = erp::soap::RemTypeRegistry().userTypes().size();
        u.unit->Initialization();
        // The counter reads -2 after this second pass and -1 after the finalisation, which takes
        // back one step. A second pass therefore shows in the counter but not in the registry.
        EXPECT_EQ(u.unit->Counter(), -2);
        EXPECT_EQ(erp::soap::RemTypeRegistry().userTypes().size(), tipos);
        u.unit->Finalization();
        EXPECT_EQ(u.unit->Counter(), -1);
        EXPECT_NE(erp::soap::InvRegistry().find(u.iface), nullptr) << "nothing is unregistered";
    }
}

// Registration name, XML name and namespace path of the classes, arrays and enumerations whose names
// the generator had to keep apart.
TEST_F(Registro, SharedXmlNamesKeepTheirClassesAndNamespacesApart) {
    // A row is looked up by its C++ type and must give all three texts. NotaFiscal3 and
    // NotaFiscal4 share the XML name NotaFiscal and differ by registration name and namespace.
    struct Caso {
        TUnitInitialization* unit;
        // The key of the lookup. It is the one column that tells two classes apart without relying
        // on the names under test.
        std::type_index type;
        // The name under which the type is registered, which may carry a digit.
        const char* name;
        // The name the type has in the XML, which classes of different namespaces may share.
        const char* xml;
        QString ns;
    };
    const QString pessoas = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas";
    const QString valor = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor";
    const QString carga = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
    const QString nfe = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe";
    const QString cteE = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe";
    const QString cteW = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.WebService.CTe";
    const QString enumeradores = kDataContractBase + "/2004/07/Dominio.Enumeradores";
    const QString frota = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota";
    // The digit in a class name does not tell which namespace it has: Empresa3 pairs with Empresa
    // in one, Empresa4 with Empresa2 in the other. Arrays follow their own numbering, so
    // ArrayOfCTe2 holds CTe3 while ArrayOfCTe holds CTe4.
    const std::vector<Caso> casos = {
        {&WSMDFe::Unit, typeid(WSMDFe::Proprietario2), "Proprietario2", "Proprietario", frota},
        {&WSMDFe::Unit, typeid(WSMDFe::Proprietario), "Proprietario", "Proprietario", frota},
        {&WSMDFe::Unit, typeid(WSMDFe::Empresa3), "Empresa3", "Empresa", valor},
        {&WSMDFe::Unit, typeid(WSMDFe::Empresa), "Empresa", "Empresa", valor},
        {&WSMDFe::Unit, typeid(WSMDFe::Empresa4), "Empresa4", "Empresa", pessoas},
        {&WSMDFe::Unit, typeid(WSMDFe::Empresa2), "Empresa2", "Empresa", pessoas},
        {&WSMDFe::Unit, typeid(erp::soap::StreamBody), "StreamBody", "StreamBody", kMessageNamespace},
        {&WSMDFe::Unit, typeid(QList<int>), "ArrayOfint", "ArrayOfint", kArraysNamespace},
        {&WSNFe::Unit, typeid(WSNFe::NotaFiscal3), "NotaFiscal3", "NotaFiscal", carga},
        {&WSNFe::Unit, typeid(WSNFe::NotaFiscal), "NotaFiscal", "NotaFiscal", carga},
        {&WSNFe::Unit, typeid(WSNFe::NotaFiscal4), "NotaFiscal4", "NotaFiscal", nfe},
        {&WSNFe::Unit, typeid(WSNFe::NotaFiscal2), "NotaFiscal2", "NotaFiscal", nfe},
        {&WSNFe::Unit, typeid(WSNFe::Protocolos4), "Protocolos4", "Protocolos", carga},
        // Its element class bears the XML name, though its holder ends in 4.
        {&WSNFe::Unit, typeid(WSNFe::Protocolos), "Protocolos", "Protocolos", carga},
        {&WSNFe::Unit, typeid(QList<WSNFe::NotaFiscal4*>), "ArrayOfNotaFiscal", "ArrayOfNotaFiscal", nfe},
        {&WSNFe::Unit, typeid(QList<WSNFe::NotaFiscal3*>), "ArrayOfNotaFiscal2", "ArrayOfNotaFiscal", carga},
        {&WSNFe::Unit, typeid(QList<QString>), "ArrayOfstring", "ArrayOfstring", kArraysNamespace},
        {&WSCTe::Unit, typeid(WSCTe::CTe3), "CTe3", "CTe", cteE},
        {&WSCTe::Unit, typeid(WSCTe::CTe), "CTe", "CTe", cteE},
        {&WSCTe::Unit, typeid(WSCTe::CTe4), "CTe4", "CTe", cteW},
        {&WSCTe::Unit, typeid(WSCTe::CTe2), "CTe2", "CTe", cteW},
        {&WSCTe::Unit, typeid(WSCTe::CTeComplementar4), "CTeComplementar4", "CTeComplementar", cteE},
        {&WSCTe::Unit, typeid(WSCTe::CTeComplementar2), "CTeComplementar2", "CTeComplementar", cteE},
        {&WSCTe::Unit, typeid(WSCTe::CTeComplementar3), "CTeComplementar3", "CTeComplementar", cteW},
        {&WSCTe::Unit, typeid(WSCTe::Motorista3), "Motorista3", "Motorista", valor},
        {&WSCTe::Unit, typeid(WSCTe::Motorista2), "Motorista2", "Motorista",
         kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga"},
        {&WSCTe::Unit, typeid(WSCTe::Observacao4), "Observacao4", "Observacao",
         kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.CTe"},
        {&WSCTe::Unit, typeid(WSCTe::Observacao), "Observacao", "Observacao", cteE},
        {&WSCTe::Unit, typeid(WSCTe::CentroResultado2), "CentroResultado2", "CentroResultado",
         kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Financeiro"},
        {&WSCTe::Unit, typeid(WSCTe::UnidadeMedida3), "UnidadeMedida3", "UnidadeMedida", cteE},
        {&WSCTe::Unit, typeid(WSCTe::UnidadeMedida), "UnidadeMedida", "UnidadeMedida", cteE},
        {&WSCTe::Unit, typeid(WSCTe::UnidadeMedida2), "UnidadeMedida2", "UnidadeMedida", enumeradores},
        {&WSCTe::Unit, typeid(QList<WSCTe::CTe3*>), "ArrayOfCTe2", "ArrayOfCTe", cteE},
        {&WSCTe::Unit, typeid(QList<WSCTe::CTe4*>), "ArrayOfCTe", "ArrayOfCTe", cteW},
        {&WSCTe::Unit, typeid(QList<WSCTe::Motorista3*>), "ArrayOfMotorista2", "ArrayOfMotorista", valor},
        {&WSCTe::Unit, typeid(QList<WSCTe::Observacao4*>), "ArrayOfObservacao2", "ArrayOfObservacao",
         kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.CTe"},
        {&WSCTe::Unit, typeid(WSCTe::OrgaoEmissorRG), "OrgaoEmissorRG", "OrgaoEmissorRG",
         kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Enumerador"},
        {&WS_MDE::Unit, typeid(WS_MDE::NFeStruct), "NFeStruct", "NFeStruct", "urn:U_ZQV"},
        {&WS_MDE::Unit, typeid(QList<WS_MDE::NFeStruct*>), "NFeStructArray", "NFeStructArray", "urn:U_ZQV"},
    };
    // Null at first, so the first row registers its unit.
    TUnitInitialization* registrada = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        // Registers anew only when the unit changes, and notes the new unit in the same step. Rows
        // kept together by unit cost four registrations in all; mixed rows would give the same
        // results with more work.
        if (c.unit != registrada) registraSo(*(registrada = c.unit));
        const TypeInfo* t = erp::soap::RemTypeRegistry().find(c.type);
        // A type that is not registered ends the test here, and the trace names the row.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, c.name);
        EXPECT_EQ(t->xmlName, c.xml);
        EXPECT_EQ(t->ns, c.ns);
    }
}

TEST_F(Registro, TypesAreRegisteredInTheOrdersTheContractsGive) {
    // The lists below give relative order, not neighbours: other types may lie between two names.
    // Names from separate lists are not compared with each other.
    registraSo(WSMDFe::Unit);
    // Arrays and enumerations first; the Empresa of class Empresa3 gets its element class only after the
    // later enumerations; Empresa4 pairs with Empresa2; the waterway types wait for their element classes.
    EXPECT_TRUE(
        emOrdem({"ArrayOfValePedagio", "ArrayOfVeiculo", "ArrayOfEquipamento", "ArrayOfCIOT", "ArrayOfMDFe",
                 "TipoInclusaoPedagioBaseCalculoICMS", "TipoCobrancaMultimodal", "ArrayOfstring",
                 "TipoComunicacaoRastreador2", "TipoComunicacaoRastreador", "CIOT2"}));
    // Follows one long stretch in which holders wait for their element classes: Navio2 comes
    // early, but Navio only after Porto and TerminalPorto. Moving a registration in the unit can
    // break this list even when each pair stays in order.
    EXPECT_TRUE(emOrdem({"Empresa3",
                         "Localidade2",
                         "TipoContaBanco",
                         "RegimeTributario",
                         "Empresa",
                         "Pessoa2",
                         "Pessoa",
                         "Navio2",
                         "Schedule2",
                         "Schedule",
                         "ArrayOfSchedule",
                         "Viagem2",
                         "MDFeAquaviario2",
                         "MDFeAquaviario",
                         "Porto2",
                         "Porto",
                         "Anexo",
                         "TerminalPorto",
                         "Navio",
                         "Viagem",
                         "MotoristaContato",
                         "MesoRegiao2",
                         "OrgaoEmissorRG",
                         "ArrayOfModeloVeicular",
                         "Regiao",
                         "Pais",
                         "Empresa4",
                         "Empresa2",
                         "ArrayOfDadosBancarios",
                         "Motorista2",
                         "Motorista",
                         "ArrayOfMotorista",
                         "MDFeManual2",
                         "ArrayOfTipoOperacao",
                         "GrupoPessoa2",
                         "GrupoPessoa"}));
    // The list above would still pass if something were registered after GrupoPessoa, so the end
    // of the registry is checked by itself.
    EXPECT_EQ(erp::soap::RemTypeRegistry().userTypes().back()->name, "GrupoPessoa");

    // From here on, emOrdem sees the positions of this unit. Names such as Empresa3 occur in both
    // units and may lie elsewhere.
    registraSo(WSNFe::Unit);
    // Arrays and some enumerations lead here too, but ArrayOfDadosBancarios and ArrayOfstring come
    // later, among the classes.
    EXPECT_TRUE(emOrdem({"ArrayOfNotaFiscal", "ArrayOfNotaFiscal2", "ArrayOfDadosNotaFiscal", "TipoTomador",
                         "TipoCompraValePedagio", "ArrayOfDadosBancarios", "TipoPropriedadeContainer",
                         "Certificado2", "Certificado", "StreamBody", "PaginacaoOfProtocolosVQbIXuKl2",
                         "Empresa3", "Empresa", "ArrayOfstring", "Localidade2"}));
    // Holders whose element classes come together near the end.
    EXPECT_TRUE(emOrdem({"MotoristaContato2",
                         "Anexo2",
                         "ArrayOfMotorista",
                         "Porto2",
                         "Averbacao2",
                         "CentroCusto2",
                         "Veiculo2",
                         "TipoContainer2",
                         "Container2",
                         "OrgaoEmissorRG",
                         "Motorista2",
                         "ArrayOfContainer",
                         "NotaFiscal4",
                         "NotaFiscal2",
                         "TipoOperacao2",
                         "TipoCargaEmbarcador2",
                         "UnidadeDeMedida2",
                         "ModeloVeicular2",
                         "DivisaoCapacidadeModeloVeicular2",
                         "TipoCargaEmbarcador",
                         "Anexo",
                         "TipoOperacao",
                         "DivisaoCapacidadeModeloVeicular",
                         "UnidadeDeMedida",
                         "CentroCusto",
                         "Porto",
                         "Averbacao",
                         "Motorista",
                         "MotoristaContato",
                         "ModeloVeicular",
                         "Transbordo2",
                         "ArrayOfTransbordo",
                         "Container",
                         "TipoContainer",
                         "Schedule2",
                         "ArrayOfSchedule",
                         "Viagem2",
                         "Viagem"}));

    // The transport-document unit: what serves only the operations first, then each array and
    // enumeration just before the first class that uses it.
    registraSo(WSCTe::Unit);
    // Three separate checks follow for this unit, and nothing is claimed about the order between
    // them.
    EXPECT_TRUE(emOrdem({"TipoDocumentoRetorno", "ArrayOfTokenCte", "StreamBody", "ArrayOfCampoCCe",
                         "CamposCCe2", "CamposCCe", "TipoContaBanco", "DadosBancarios2", "Anexo2"}));
    EXPECT_TRUE(emOrdem({"ArrayOfstring", "TipoOperacao2"}));
    // The names are close but the types differ: UnidadeMedida2 lies in the Dominio.Enumeradores
    // namespace and must precede the class UnidadeDeMedida2, while UnidadeMedida3 belongs to the
    // Embarcador.CTe namespace and comes after both.
    EXPECT_TRUE(emOrdem({"UnidadeMedida2", "UnidadeDeMedida2", "UnidadeMedida3"}));
}

TEST_F(Registro, ParametersAreRegisteredByKindWithTheNamespaceOfTheirType) {
    // A row holds the full list for one operation. The lists are compared whole, so a parameter
    // left out of a row is thereby expected not to be registered.
    struct Caso {
        TUnitInitialization* unit;
        const char* iface;
        const char* operation;
        // Text form of each parameter, in registration order. An entry without a third part
        // expects an empty namespace: "numeroOS:4" against "arquivo:0:" followed by the message
        // namespace.
        QStringList registered; // parameter:flags[:namespace]
    };
    // Not the Dominio.Enumeradores namespace of the test above: this one lies under
    // ObjetosDeValor.Embarcador. The row with statusMDFe needs the other and spells it out.
    const QString enumeradores =
        kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores";
    const QString carga = kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
    // The results of all the operations in the table share this namespace, whatever the parameters
    // have.
    const QString wrapper = kDataContractBase + "/2004/07/DIZ.WebService";
    // The namespace is that of the parameter's type, not of the service: protocolo takes the Carga
    // one and listaLacres the one for arrays. BuscarCanhoto shows the smallest case, an operation
    // with its result alone.
    const std::vector<Caso> casos = {
        {&WSMDFe::Unit,
         "IMDFe",
         "BuscarMDFesPorPeriodo",
         {"dataInicial:4", "dataFinal:4", "tipoDocumentoRetorno:0:" + enumeradores,
          "BuscarMDFesPorPeriodoResult:4:" + wrapper}},
        // dataEvento (dateTime) is not registered here.
        {&WSMDFe::Unit,
         "IMDFe",
         "AtualizarSituacaoMDFeAquaviario",
         {"chaveMDFe:4", "statusMDFe:0:" + kDataContractBase + "/2004/07/Dominio.Enumeradores", "protocolo:4",
          "mensagemRetornoSefaz:4", "motivo:4", "AtualizarSituacaoMDFeAquaviarioResult:4:" + wrapper}},
        {&WSMDFe::Unit,
         "IMDFe",
         "EnviarArquivoXMLMDFe",
         {"arquivo:0:" + kMessageNamespace, "EnviarArquivoXMLMDFeResult:4:" + wrapper}},
        // dataEntregaNotaCliente (dateTime) is registered here; int parameters never are.
        {&WSNFe::Unit,
         "INFe",
         "EnviarImagemCanhoto",
         {"latitude:4", "longitude:4", "tokenImagem:4", "dataEntregaNotaCliente:4", "chaveNFe:4",
          "cnpjCpfEmissor:4", "EnviarImagemCanhotoResult:4:" + wrapper}},
        {&WSNFe::Unit,
         "INFe",
         "ExcluirNotaFiscal",
         {"protocolo:4:" + carga, "ExcluirNotaFiscalResult:4:" + wrapper}},
        {&WSNFe::Unit, "INFe", "BuscarCanhoto", {"BuscarCanhotoResult:4:" + wrapper}},
        {&WSNFe::Unit,
         "INFe",
         "EnvioNFeColeta",
         {"numeroOS:4", "numeroContainer:4", "listaLacres:4:" + kArraysNamespace,
          "listaChaves:4:" + kArraysNamespace, "EnvioNFeColetaResult:4:" + wrapper}},
        {&WSNFe::Unit,
         "INFe",
         "RemoverNotaFiscal",
         {"notaFiscal:4:" + carga, "RemoverNotaFiscalResult:4:" + wrapper}},
        {&WSCTe::Unit,
         "ICTe",
         "QuitarTituloCTe",
         {"dataPagamento:4", "observacao:4", "QuitarTituloCTeResult:4:" + wrapper}},
        {&WSCTe::Unit,
         "ICTe",
         "IntegrarDadosCTesAnteriores",
         {"protocolo:4:" + carga,
          "Ctes:4:" + kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe",
          "IntegrarDadosCTesAnterioresResult:4:" + wrapper}},
        {&WSCTe::Unit,
         "ICTe",
         "BuscarCTesPorPeriodoTk",
         {"dataInicial:4", "dataFinal:4", "tipoDocumentoRetorno:0:" + enumeradores, "codigoTipoOperacao:4",
          "situacao:4", "token:4", "BuscarCTesPorPeriodoTkResult:4:" + wrapper}},
        {&WSCTe::Unit,
         "ICTe",
         "VerificarSituacaoCTe",
         {"chavesCTe:4:" + kArraysNamespace, "VerificarSituacaoCTeResult:4:" + wrapper}},
    };
    TUnitInitialization* registrada = nullptr;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operation);
        // The interface found below belongs to the unit of the row, so that unit must be the one
        // registered at this point.
        if (c.unit != registrada) registraSo(*(registrada = c.unit));
        const auto* m = erp::soap::InvRegistry().find(c.iface)->method(c.operation);
        ASSERT_NE(m, nullptr);
        // Rebuilds the text form from the registry so that one comparison covers names, flags,
        // namespaces, order and number, and a failure prints both lists.
        QStringList registrados;
        // The second colon is added only when there is a namespace. Otherwise a plain text would
        // end in a colon and not match an entry such as "token:4".
        for (const auto& p : m->params)
            registrados << p.name + ':' + QString::number(p.flags) +
                               (p.ns.isEmpty() ? QString() : ':' + p.ns);
        EXPECT_EQ(registrados, c.registered);
    }
    // An rpc unit registers no operation at all.
    registraSo(WS_MDE::Unit);
    // The interface itself is registered and found; it is its list of methods that is empty.
    EXPECT_TRUE(erp::soap::InvRegistry().find("IZQV")->methods.empty());
}

TEST_F(Registro, EnumerationsTravelAsTheirExactNamesAccentsIncluded) {
    registraSo(WSMDFe::Unit);
    const TypeInfo* conta = erp::soap::RemTypeRegistry().find(typeid(WSMDFe::TipoContaBanco));
    ASSERT_NE(conta, nullptr);
    // A name's position in the list is the value of its enumerator, so the order matters as much
    // as the spelling. The C++ enumerator Poupanca has no accent, the name that travels does.
    EXPECT_EQ(conta->enumNames, (QStringList{"Nenhum", "Corrente", "Poupança", "Salario"}));
    // Ties the enumerator to index 2, where the accented name stands in the list above.
    EXPECT_EQ(int(WSMDFe::TipoContaBanco::Poupanca), 2);
    const TypeInfo* embarcacao = erp::soap::RemTypeRegistry().find(typeid(WSMDFe::TipoEmbarcacao));
    // Reads the name through the enumerator's value, so a name added or lost earlier in this long
    // list would shift the result and fail.
    EXPECT_EQ(embarcacao->enumNames.at(int(WSMDFe::TipoEmbarcacao::LancamentoDeLinhas)),
              QString::fromUtf8("LançamentoDeLinhas"));
    // The size covers what the single lookup cannot: a name missing or added after the one
    // checked.
    EXPECT_EQ(embarcacao->enumNames.size(), 56);
    const TypeInfo* rateio = erp::soap::RemTypeRegistry().find(typeid(WSMDFe::ParametroRateioFormula));
    // Compares the first three names and leaves the rest open. These begin in lower case and must
    // be kept so.
    EXPECT_EQ(rateio->enumNames.mid(0, 3), (QStringList{"todos", "peso", "distancia"}));

    // Written as the name, in UTF-8, and read back to the same value.
    WSMDFe::DadosBancarios2 dados;
    dados.SetTipoContaBanco(WSMDFe::TipoContaBanco::Poupanca);
    const QByteArray xml = erp::soap::ObjectToXml(dados, "urn:t", "DadosBancarios");
    // The bytes c3 a7 are the letter ç in UTF-8. The literal is split because a hex escape takes
    // in all the hex digits that follow, so an "a" right after \xa7 would become part of the
    // number.
    EXPECT_TRUE(xml.contains("Poupan\xc3\xa7"
                             "a"))
        << xml.constData();
    // Written from the holder class and read into its element class, so the round trip also shows
    // that the two understand the same XML.
    WSMDFe::DadosBancarios lido;
    erp::soap::ReadContext rc;
    // Fills the object it is given, starting from the root of the parsed text; the context belongs
    // to this one reading.
    erp::soap::readObject(*erp::soap::parseXml(xml), rc, lido);
    EXPECT_EQ(lido.TipoContaBanco(), WSMDFe::TipoContaBanco::Poupanca);

    registraSo(WSCTe::Unit);
    const TypeInfo* seguro = erp::soap::RemTypeRegistry().find(typeid(WSCTe::TipoSeguro));
    // Underscores and capitals are part of the names that travel, so Emitente_CTE must not be
    // tidied.
    EXPECT_EQ(seguro->enumNames, (QStringList{"Remetente", "Expedidor", "Recebedor", "Destinatario",
                                              "Emitente_CTE", "Tomador_Servico"}));
    const TypeInfo* titulo = erp::soap::RemTypeRegistry().find(typeid(WSCTe::StatusTitulo));
    // The spelling is checked as it stands, since the name is what goes into the XML; correcting
    // it would change what is sent.
    EXPECT_TRUE(titulo->enumNames.contains("Atrazada"));
}

// Item element names as registered for the classes that hold the arrays.
TEST_F(Registro, ArrayElementsCarryTheirItemNames) {
    registraSo(WSMDFe::Unit);
    auto& types = erp::soap::RemTypeRegistry();
    // Lists of plain values take the name of the simple type for their items: "string" for the
    // texts, "int" for the numbers.
    EXPECT_EQ(types.arrayItemName(typeid(WSMDFe::MDFe2), "ChavesDeCTe"), "string");
    EXPECT_EQ(types.arrayItemName(typeid(WSMDFe::MDFe2), "ProtocolosDeCTe"), "int");
    // Lists of objects take the XML name of the class, without the digit of the holder class:
    // "Veiculo", not "Veiculo2".
    EXPECT_EQ(types.arrayItemName(typeid(WSMDFe::Veiculo2), "Reboques"), "Veiculo");
    EXPECT_EQ(types.arrayItemName(typeid(WSMDFe::GrupoPessoa2), "TiposOperacaoes"), "TipoOperacao");
    // GrupoPessoa is registered, but its own entry holds no item names, so they have to be looked
    // up with the holder, as in the line above.
    EXPECT_TRUE(types.find(typeid(WSMDFe::GrupoPessoa))->arrayItemNames.empty())
        << "item names belong to the holder class";
    registraSo(WSCTe::Unit);
    // The member is called ObservacoesFisco, but its items bear the name of their type, so the
    // item name cannot be worked out from the member.
    EXPECT_EQ(erp::soap::RemTypeRegistry().arrayItemName(typeid(WSCTe::CTe3), "ObservacoesFisco"),
              "Observacao");
    // The same rule for a result wrapper: its Objeto member is an array, and the items inside it
    // are called DadosAverbacao.
    EXPECT_EQ(erp::soap::RemTypeRegistry().arrayItemName(
                  typeid(WSCTe::RetornoOfArrayOfDadosAverbacao_S2VakUsz2), "Objeto"),
              "DadosAverbacao");
}
