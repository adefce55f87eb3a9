// The cargo transport-management contract: what its unit registers (interface details, types with
// their names, namespaces and order, the totals its contract states) and how its records are written,
// read back and freed.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapXml.h"
#include "support/LoopbackHttpPeer.h"

using namespace transporttest;
using erp::soap::Arg;
using erp::soap::InvRegistry;
using erp::soap::parseXml;
using erp::soap::RemTypeRegistry;
using erp::soap::SoapNode;
using erp::soap::THTTPRIO;
using erp::soap::TXSDecimal;
using erp::soap::TypeInfo;
using erp::soap::TypeKind;
using erp::soap::XmlName;
using erp::test::LoopbackHttpPeer;
using erp::test::PeerRequest;
using erp::test::PeerResponse;

namespace {

// Wraps a reply body in a SOAP 1.1 envelope. The bytes go in verbatim, so the caller must pass
// well-formed UTF-8 XML that declares the prefixes it uses; only s is bound here.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

// Searches the registered user types by their registered name, not by XML name. The result is null
// when nothing matches, so a test that isn't sure of the name must assert before it dereferences.
const TypeInfo* tipo(const QString& name) {
    for (const TypeInfo* t : RemTypeRegistry().userTypes())
        if (t->name == name) return t;
    return nullptr;
}

struct Cargas : UnitFixture {
    // The log of destroyed objects and the live count are shared between tests. Both start afresh
    // here because the tests compare the whole log and expect the count to return to exactly zero.
    void SetUp() override {
        liberados.clear();
        vivos = 0;
        registra({&WSCargas::Unit});
    }
};

} // namespace

TEST_F(Cargas, TheUnitMakesTheRegistrationsItsContractStates) {
    // The sum is 1056, and the checks below account for most of its terms: 101 methods, 187
    // parameters, 468 classes, 180 other types (89 arrays and 91 enumerations) and 117 array item
    // names.
    EXPECT_EQ(WSCargas::RegistrationCount(), 3 + 101 + 187 + 468 + 180 + 117);
    int classes = 0, arrays = 0, enums = 0, itemNames = 0;
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        // The comma keeps both increments under the one condition: a class counts once, and the
        // item names of its array elements are added separately, since each of those is a
        // registration of its own.
        if (t->kind == TypeKind::Class) ++classes, itemNames += int(t->arrayItemNames.size());
        if (t->kind == TypeKind::Array) ++arrays;
        if (t->kind == TypeKind::Enumeration) ++enums;
    }
    EXPECT_EQ(classes, 468);
    EXPECT_EQ(arrays, 89);
    EXPECT_EQ(enums, 91);
    EXPECT_EQ(itemNames, 117);

    const auto* i = InvRegistry().find(QStringLiteral("ICargas"));
    // Everything after this dereferences the interface, so a failed lookup has to end the test
    // here.
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->guid, "{84AE44A1-D31A-3469-0250-07F89224BC94}");
    EXPECT_EQ(i->ns, DefaultServiceNamespace());
    EXPECT_EQ(i->encoding, "utf-8");
    EXPECT_TRUE(i->document);
    // The action is namespace, interface and method joined with one slash between the last two.
    // The namespace therefore has to bring its own trailing slash.
    EXPECT_EQ(i->soapAction("FecharCarga"), DefaultServiceNamespace() + "ICargas/FecharCarga");
    ASSERT_EQ(i->methods.size(), 101u);
    int params = 0;
    for (const auto& m : i->methods) {
        EXPECT_EQ(m.returnName, m.name + "Result");
        EXPECT_EQ(m.returnFlags, 5);
        // Calling back() on an empty vector is undefined, hence the assertion rather than an
        // expectation. The result is registered as the last parameter of its method, and the next
        // checks rely on that.
        ASSERT_FALSE(m.params.empty());
        EXPECT_EQ(m.params.back().name, m.returnName);
        EXPECT_EQ(m.params.back().ns, dc("/2004/07/DIZ.WebService"));
        EXPECT_EQ(m.params.back().flags, 4);
        params += int(m.params.size());
    }
    // The total includes one result for each of the 101 methods, which leaves 86 registered input
    // parameters.
    EXPECT_EQ(params, 187);
    const auto second = WSCargas::RegistrationCount();
    // Running the initialization again must add nothing. The count is taken just before it and
    // compared just after, so a repeated start of the unit can't double the types or the methods.
    WSCargas::Unit.Initialization();
    EXPECT_EQ(WSCargas::RegistrationCount(), second);
    // 648 user types: classes, arrays and enumerations. Item names count as registrations but are
    // not types, so the 117 don't appear in this figure.
    EXPECT_EQ(RemTypeRegistry().userTypes().size(), 468u + 180u);
}

// One name, registered differently by two operations; the kinds of parameters as the contract registers
// them.
TEST_F(Cargas, ParameterDetailsFollowTheOperationNotTheName) {
    const auto* i = InvRegistry().find(QStringLiteral("ICargas"));
    // Looks a parameter up inside one operation and gives null when that operation registered no
    // details for it. The operation itself must exist, because the method pointer is followed
    // unchecked.
    const auto param = [&](const char* op, const char* name) {
        return i->method(QString::fromLatin1(op))->param(QString::fromLatin1(name));
    };
    // The same parameter name has no details in one operation and has them in the next, which a
    // lookup by parameter name alone could not tell apart.
    EXPECT_EQ(param("CriarFaixaTemperatura", "faixaInicial"), nullptr);
    ASSERT_NE(param("AtualizarFaixaTemperatura", "faixaInicial"), nullptr);
    EXPECT_EQ(param("AtualizarFaixaTemperatura", "faixaInicial")->flags, 4);
    EXPECT_TRUE(param("AtualizarFaixaTemperatura", "faixaInicial")->ns.isEmpty());
    // A parameter may be registered for its namespace alone, with no flags set; the two are
    // checked independently.
    EXPECT_EQ(param("AverbarCarga", "forma")->flags, 0);
    EXPECT_EQ(param("AverbarCarga", "forma")->ns, dc("/2004/07/Dominio.Enumeradores"));
    EXPECT_EQ(param("AverbarCarga", "novoValorMercadoria"), nullptr);
    EXPECT_EQ(param("AverbarCarga", "protocoloIntegracaoCarga"), nullptr);
    EXPECT_EQ(param("InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada"), nullptr);
    EXPECT_EQ(param("BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares")->flags, 4);
    for (const char* op : {"AgruparCargas", "ConfirmarIntegracaoCargasAgrupadas",
                           "ConfirmarConsultaAlteracoesPedidosFinalizadas"}) {
        // The array is the first parameter of these operations. Its items are named int in the
        // serialization arrays namespace rather than in the service's own.
        const auto& p = i->method(QString::fromLatin1(op))->params.front();
        EXPECT_EQ(p.ns, SerializationNamespaceRoot() + "/2003/10/Serialization/Arrays") << op;
        EXPECT_EQ(p.arrayItemName, "int") << op;
    }
    // Here the item element takes its name from the contract instead of from a simple type, so the
    // item name can't be derived from the element type alone.
    EXPECT_EQ(param("VincularCargas", "protocolos")->arrayItemName, "Protocolos");
    EXPECT_EQ(param("GerarEncaixeRetira", "carregamentoIntegracao")->ns,
              dc("/2004/07/Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira"));
    EXPECT_EQ(param("SalvarDocumentoTransporte", "documentoTransporte")->ns,
              dc("/2004/07/Dominio.ObjetosDeValor.WebService.Rest"));
    EXPECT_EQ(param("EncerrarCarga", "ObservacaoEncerramento")->flags, 4);
    EXPECT_TRUE(param("EncerrarCarga", "ObservacaoEncerramento")->ns.isEmpty());
    // The last parameter of a method is its result, so a size of one means that only the result
    // has registered details.
    for (const char* op : {"BuscarCargasPorTransportador", "BuscarCargasAgrupadasAguardandoIntegracao",
                           "BuscarCargasCanceladasPorTransportador", "BuscarCargaPedidoDestinado"})
        EXPECT_EQ(i->method(QString::fromLatin1(op))->params.size(), 1u) << op;
}

// Every element class after the class it derives from, with its XML name and namespace; enumerations
// in the second batch of a hundred-odd registrations, in their order.
TEST_F(Cargas, TypesRegisterBasesFirstAndEnumerationsInTheirOrder) {
    // Maps each class to its place in the registration order. A base that isn't in the map when a
    // derived class comes up was registered too late, or not at all.
    std::map<const erp::soap::ClassInfo*, int> posicao;
    int n = 0, primeiraEnum = -1, ultimaEnum = -1;
    QStringList enumeradores;
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        ++n;
        if (t->kind == TypeKind::Class) {
            posicao[t->classInfo] = n;
            // Item names take up places in the sequence too. A class with two of them moves the
            // counter on by three in total: one for itself and two here. Without this step the
            // bounds on the enumerations below would be off.
            n += int(t->arrayItemNames.size());
            if (const auto* base = t->classInfo->parent) {
                // The lookup of the base type that follows is meaningful only if the base has
                // already been registered, so a wrong order ends the test and names the class.
                ASSERT_TRUE(posicao.count(base)) << t->name.toStdString();
                const TypeInfo* b = RemTypeRegistry().find(base->type);
                // A derived class is the same XML type as its base: both carry one XML name and
                // one namespace, and differ only in their C++ names.
                EXPECT_EQ(b->xmlName, t->xmlName) << t->name.toStdString();
                EXPECT_EQ(b->ns, t->ns) << t->name.toStdString();
            }
        }
        if (t->kind == TypeKind::Enumeration) {
            // Only the first and last positions are kept. With the bounds below, the enumerations
            // must lie within places 101 to 216, which is 116 places for 91 enumerations.
            if (primeiraEnum < 0) primeiraEnum = n;
            ultimaEnum = n;
            // The order is checked within this one namespace; enumerations registered in other
            // namespaces are passed over.
            if (t->ns == dc("/2004/07/Dominio.Enumeradores")) enumeradores << t->name;
        }
    }
    EXPECT_GT(primeiraEnum, 100);
    EXPECT_LE(ultimaEnum, 216);
    EXPECT_EQ(enumeradores.mid(0, 4),
              (QStringList{"TipoServico", "TipoCTE", "StatusMDFe", "TipoDocumentoCTe"}));
    EXPECT_EQ(enumeradores.size(), 20);
    EXPECT_EQ(enumeradores.last(), "UnidadeMedida2");
    EXPECT_EQ(tipo("UnidadeMedida2")->xmlName, "UnidadeMedida");
    EXPECT_EQ(tipo("OrgaoEmissorRG")->ns, dc("/2004/07/Dominio.ObjetosDeValor.Enumerador"));

    // An index of -1 asks only that the value is present, at whatever position. Any other index
    // pins the value to its place, and the count is the size of the whole enumeration.
    const struct {
        const char* name;
        int index;
        const char* value;
        int count;
    } valores[] = {
        {"TipoIntegracao", 0, "NaoInformada", 117},   {"TipoIntegracao", 96, "Sintegra", 117},
        {"TipoIntegracao", 2, "Parceiro002", 117},    {"TipoContaBanco", -1, "Poupança", 4},
        {"TipoComercial", 8, "SupervisorCliente", 9}, {"TipoPropostaFeeder", 3, "Outros", 4},
        {"ParametroRateioFormula", 0, "todos", 12},   {"TipoEmbarcacao", -1, "LançamentoDeLinhas", 56},
    };
    for (const auto& v : valores) {
        const TypeInfo* t = tipo(QString::fromLatin1(v.name));
        ASSERT_NE(t, nullptr) << v.name;
        EXPECT_EQ(t->enumNames.size(), v.count) << v.name;
        if (v.index >= 0)
            EXPECT_EQ(t->enumNames.value(v.index), QString::fromUtf8(v.value)) << v.name;
        else
            EXPECT_TRUE(t->enumNames.contains(QString::fromUtf8(v.value))) << v.name;
    }
    int valoresTotal = 0;
    for (const TypeInfo* t : RemTypeRegistry().userTypes())
        valoresTotal += int(t->enumNames.size());
    // A total over all types also catches a value lost from an enumeration that the table above
    // doesn't list.
    EXPECT_EQ(valoresTotal, 676);
}

// A wrapper's suffix names the namespace of its payload: the payload is registered there under the name
// the wrapper's own name carries.
TEST_F(Cargas, EachWrapperIsInTheServiceNamespaceAndItsSuffixNamesItsPayloadsNamespace) {
    // These keys and the alternatives in the pattern below must stay in step. A suffix known only
    // to the pattern makes at() throw; one known only to this map is taken as part of the
    // payload's name, and the wrapper then fails the simple-type check.
    const std::map<QString, QString> sufixos{
        {"51p1vPsU", dc("/2004/07/DIZ.WebService")},
        {"VQbIXuKl", dc("/2004/07/Dominio.ObjetosDeValor.WebService.Carga")},
        {"pqvO6z3K", dc("/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo")},
        {"g6I2ue_Sm", dc("/2004/07/Dominio.ObjetosDeValor.WebService.CargaCancelamento")},
        {"R2jBdO9H", dc("/2004/07/Dominio.ObjetosDeValor.WebService.Pedido")},
        {"YCIsJlsP", dc("/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga")},
        {"oGuvdyq5", dc("/2004/07/Dominio.ObjetosDeValor.Embarcador.Documentos")},
        {"knUzgH84", dc("/2004/07/Dominio.ObjetosDeValor.Embarcador.Pedido")},
        {"TRAZTvlX", dc("/2004/07/Dominio.ObjetosDeValor.Embarcador.Enumeradores")},
        {"uHEDJ7Dj", SerializationNamespaceRoot() + "/2003/10/Serialization/Arrays"}};
    // The middle group is lazy, so that the optional suffix gets its chance to match at the end; a
    // greedy group would swallow it. RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU splits into
    // RetornoOf, PaginacaoOfCarregamentoYCIsJlsP and 51p1vPsU: only the last suffix is cut off,
    // and the payload is itself a wrapper.
    const QRegularExpression nome(
        QStringLiteral("^(RetornoOf|PaginacaoOf)(.+?)(51p1vPsU|VQbIXuKl|pqvO6z3K|"
                       "g6I2ue_Sm|R2jBdO9H|YCIsJlsP|oGuvdyq5|knUzgH84|TRAZTvlX|uHEDJ7Dj)?$"));
    int envoltorios = 0;
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        if (t->kind != TypeKind::Class) continue;
        const auto m = nome.match(t->xmlName);
        if (!m.hasMatch()) continue;
        ++envoltorios;
        EXPECT_EQ(t->ns, dc("/2004/07/DIZ.WebService")) << t->name.toStdString();
        // With no suffix there is no contract namespace to look in, so the payload must be one of
        // the three simple types.
        if (m.captured(3).isEmpty()) {
            EXPECT_TRUE(QStringList({"int", "boolean", "string"}).contains(m.captured(2)))
                << t->name.toStdString();
            continue;
        }
        // A page's payload is one item; a result's payload may be an array, named in its items' namespace.
        const TypeInfo* payload = RemTypeRegistry().findXml(sufixos.at(m.captured(3)), m.captured(2));
        EXPECT_NE(payload, nullptr) << t->xmlName.toStdString();
    }
    // The exact count keeps the loop honest: a pattern that matched nothing would otherwise pass
    // without a single check.
    EXPECT_EQ(envoltorios, 76);
}

// Elements stand in the code-point order of their names, but in the booking records, which keep their own.
TEST_F(Cargas, EveryRecordButTheBookingsHasItsElementsInCodePointOrder) {
    int proprios = 0;
    for (const TypeInfo* t : RemTypeRegistry().userTypes()) {
        // Classes with a base are skipped, which leaves 234 of the 468 to check.
        if (t->kind != TypeKind::Class || t->classInfo->parent) continue;
        const auto& props = t->classInfo->props;
        bool ordenado = true;
        // Starting at 1 makes a record with no elements or just one count as ordered. The
        // comparison is strict, so a repeated name fails as well; capitals sort before small
        // letters.
        for (size_t k = 1; k < props.size(); ++k)
            ordenado = ordenado && props[k - 1].name < props[k].name;
        // Only the record named exactly Booking is required to be out of order. Others whose names
        // start that way may be either, and are not judged.
        if (!t->xmlName.startsWith("Booking")) {
            EXPECT_TRUE(ordenado) << t->name.toStdString();
        } else if (t->xmlName == "Booking") {
            EXPECT_FALSE(ordenado);
        }
        ++proprios;
    }
    EXPECT_EQ(proprios, 234);
}

TEST_F(Cargas, TheLargestRecordWritesItsElementsInDeclarationOrder) {
    const auto& props = WSCargas::CargaIntegracao2::classInfo().props;
    ASSERT_EQ(props.size(), 269u);
    for (size_t k = 1; k < props.size(); ++k)
        EXPECT_LT(props[k - 1].name, props[k].name) << props[k].name.toStdString();

    WSCargas::CargaIntegracao carga;
    // The setters run in an order unlike the expected one, so the output can only follow the
    // declaration. A null object and a zero are written too: what counts is that the setter was
    // called, not the value it was given.
    carga.SetZonaTransporte(nullptr);
    carga.SetNumeroCarga("C-77");
    carga.SetIDPropostaPlataforma(0);
    carga.SetAcondicionamentoCarga(WSCargas::AcondicionamentoCarga(1));
    carga.SetCNPJsDestinatariosNaoAutorizados({"1", "2"});
    const auto xml = escrito(carga, "cargaIntegracao");
    EXPECT_EQ(filhos(*xml), (std::vector<QString>{"AcondicionamentoCarga", "CNPJsDestinatariosNaoAutorizados",
                                                  "IDPropostaPlataforma", "NumeroCarga", "ZonaTransporte"}));
    EXPECT_TRUE(xml->child("ZonaTransporte")->nil);
    // The list element belongs to the namespace of the record, while its items are string elements
    // of the serialization arrays namespace.
    const SoapNode* cnpjs = xml->child("CNPJsDestinatariosNaoAutorizados");
    EXPECT_EQ(cnpjs->name.ns, dc("/2004/07/Dominio.ObjetosDeValor.WebService.Carga"));
    ASSERT_EQ(cnpjs->children.size(), 2u);
    EXPECT_EQ(cnpjs->children[0]->name,
              (XmlName{SerializationNamespaceRoot() + "/2003/10/Serialization/Arrays", "string"}));
}

// The booking records have required elements: always written, nil where no object was given.
TEST_F(Cargas, ABookingWritesItsRequiredElementsAlways) {
    // No setter is called, so whatever appears comes from the required marks alone. The expected
    // sequence is the record's own, not that of the names.
    WSCargas::Booking booking;
    const auto xml = escrito(booking, "booking");
    EXPECT_EQ(filhos(*xml),
              (std::vector<QString>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                    "ModeOfTransport", "TypeOfTransport", "Status", "Portage", "Container"}));
    EXPECT_EQ(xml->child("ModeOfTransport")->text, "0");
    EXPECT_TRUE(xml->child("Status")->nil);
    // A required element reports itself as stored even though nothing was assigned.
    EXPECT_TRUE(booking.IsModeOfTransportStored());
}

TEST_F(Cargas, VariantAndSixtyFourBitElementsRoundTrip) {
    WSCargas::FreteRota2 rota;
    rota.SetrotaSemFrete(QVariant(42));
    rota.Settabelas(QVariant(QStringLiteral("tabela ç")));
    WSCargas::Protocolos3 protocolo;
    // The largest 64-bit value is 2^63-1. A detour through a double would round it up to
    // 9223372036854775808, and the text check below would show it.
    protocolo.SetProtocolo(std::numeric_limits<qint64>::max());
    const auto xmlRota = escrito(rota, "rota");
    const auto xmlProtocolo = escrito(protocolo, "protocolo");
    EXPECT_EQ(xmlProtocolo->child("Protocolo")->text, "9223372036854775807");

    WSCargas::FreteRota2 rotaLida;
    WSCargas::Protocolos3 protocoloLido;
    erp::soap::ReadContext rc;
    erp::soap::readObject(*xmlRota, rc, rotaLida);
    erp::soap::readObject(*xmlProtocolo, rc, protocoloLido);
    // The type is checked before the value because toInt() would also turn the text "42" into 42
    // and hide a lost type.
    EXPECT_EQ(rotaLida.rotaSemFrete().typeId(), QMetaType::Int);
    EXPECT_EQ(rotaLida.rotaSemFrete().toInt(), 42);
    EXPECT_EQ(rotaLida.tabelas().toString(), "tabela ç");
    EXPECT_EQ(protocoloLido.Protocolo(), std::numeric_limits<qint64>::max());

    WSCargas::FreteRota2 nula;
    // Setting an invalid variant still marks the element as written, and it goes out as nil.
    nula.SetrotaSemFrete(QVariant());
    EXPECT_TRUE(escrito(nula, "rota")->child("rotaSemFrete")->nil);
}

// Trailers are vehicles and borders have a border on the other side: each level frees the next.
TEST_F(Cargas, SelfReferencingRecordsFreeEveryLevelOnce) {
    auto* veiculo = novo<WSCargas::Veiculo4>("veiculo");
    auto* reboque = novo<WSCargas::Veiculo2>("reboque");
    // The names given to novo turn up in the log when the objects are destroyed. Once set, each
    // object belongs to its holder, so the test deletes only the outermost one.
    reboque->SetReboques({novo<WSCargas::Veiculo4>("reboque do reboque")});
    reboque->SetProprietario(novo<WSCargas::Proprietario2>("proprietario"));
    veiculo->SetReboques({reboque});
    const auto xml = escrito(*veiculo, "Veiculo");
    const SoapNode* reboques = xml->child("Reboques");
    ASSERT_NE(reboques, nullptr);
    ASSERT_EQ(reboques->children.size(), 1u);
    EXPECT_EQ(reboques->children[0]->name.local, "Veiculo");
    // Proprietario comes first although it was set after Reboques.
    EXPECT_EQ(filhos(*reboques->children[0]), (std::vector<QString>{"Proprietario", "Reboques"}));
    // One delete must reach every level. The items of a list go before the single objects, so the
    // inner trailer is logged ahead of the owner, the reverse of the order in which they were
    // written.
    delete veiculo;
    EXPECT_EQ(liberados,
              (std::vector<std::string>{"veiculo", "reboque", "reboque do reboque", "proprietario"}));

    auto* fronteira = novo<WSCargas::Fronteira2>("fronteira");
    fronteira->SetFronteiraOutroLado(novo<WSCargas::Fronteira>("outro lado"));
    delete fronteira;
    // The log still holds the vehicles from above, so only the live count is checked; zero covers
    // both structures.
    EXPECT_EQ(vivos, 0);
}

TEST_F(Cargas, APagedResultFreesItsPageAndEveryItemOfIt) {
    auto* retorno = novo<WSCargas::RetornoOfPaginacaoOfCarregamentoYCIsJlsP51p1vPsU2>("retorno");
    auto* pagina = novo<WSCargas::PaginacaoOfCarregamentoYCIsJlsP2>("pagina");
    auto* carregamento = novo<WSCargas::Carregamento3>("carregamento");
    carregamento->SetVeiculo(novo<WSCargas::Veiculo4>("veiculo"));
    carregamento->SetProtocolosPedidos({1, 2});
    // The page holds items of two classes in one list, and each must be destroyed through that
    // list with everything it owns.
    pagina->SetItens({carregamento, novo<WSCargas::Carregamento2>("carregamento 2")});
    retorno->SetObjeto(pagina);
    delete retorno;
    EXPECT_EQ(vivos, 0);
    // Destruction goes depth first: the vehicle of the first item is logged before the second item
    // is reached.
    EXPECT_EQ(liberados,
              (std::vector<std::string>{"retorno", "pagina", "carregamento", "veiculo", "carregamento 2"}));

    WSCargas::RetornoOfArrayOfstringuHEDJ7Dj2 textos;
    textos.SetObjeto({"a", "b"});
    EXPECT_EQ(textos.Objeto().size(), 2);
}

TEST_F(Cargas, ALoadGoesToTheServiceAndItsProtocolsComeBack) {
    // The peer's handler fills these by reference. They are declared before the peer so that they
    // outlive it.
    QByteArray acao;
    std::vector<QString> itens;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        acao = r.header("SOAPAction");
        const auto env = erp::soap::parseEnvelope(r.body);
        // The operation is a reference into the parsed tree, so the envelope needs a name that
        // keeps it alive for the rest of the handler.
        const SoapNode& op = *erp::soap::envelopeBody(*env).children.front();
        const SoapNode* lista = op.child("ProtocoloCargas");
        // A request without the list leaves the vector empty, and the comparison after the call
        // then reports it instead of a null pointer being followed here.
        if (lista)
            for (const auto& c : lista->children)
                itens.push_back(c->name.ns + "#" + c->name.local + "=" + c->text);
        // The result's elements sit in a namespace other than the operation's, bound to prefix a.
        // There is no Mensagem among them, which the last check depends on.
        return PeerResponse{
            200, envelope("<AgruparCargasResponse xmlns=\"" + DefaultServiceNamespace().toUtf8() +
                          "\"><AgruparCargasResult xmlns:a=\"" + dc("/2004/07/DIZ.WebService").toUtf8() +
                          "\"><a:CodigoMensagem>0</a:CodigoMensagem><a:Objeto>901</a:Objeto><a:Status>true</"
                          "a:Status></AgruparCargasResult></AgruparCargasResponse>")};
    });
    THTTPRIO rio("ICargas", peer.url("/Cargas.svc"));
    // The returned object belongs to the caller, and the smart pointer takes it over at once so
    // that a failed assertion can't leak it.
    std::unique_ptr<WSCargas::RetornoOfint2> retorno(rio.Invoke<WSCargas::RetornoOfint2*>(
        "AgruparCargas", {Arg("ProtocoloCargas", WSCargas::ArrayOfint{7, 8})}));
    EXPECT_EQ(acao, '"' + DefaultServiceNamespace().toUtf8() + "ICargas/AgruparCargas\"");
    const QString arr = SerializationNamespaceRoot() + "/2003/10/Serialization/Arrays#int=";
    EXPECT_EQ(itens, (std::vector<QString>{arr + "7", arr + "8"}));
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->Objeto(), 901);
    EXPECT_TRUE(retorno->Status());
    EXPECT_FALSE(retorno->IsMensagemStored());
}
