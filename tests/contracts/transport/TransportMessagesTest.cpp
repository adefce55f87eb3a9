// Transport contract objects written through the SOAP writer and read back, some against a loopback
// peer: required against optional elements, inherited element order, inline arrays, nil marks,
// documents, texts with accents in both encodings; and what destroying an object frees.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapXml.h"
#include "support/LoopbackHttpPeer.h"

using namespace transporttest;
using erp::soap::Arg;
using erp::soap::parseXml;
using erp::soap::SoapNode;
using erp::soap::THTTPRIO;
using erp::soap::TXSDateTime;
using erp::soap::TXSDecimal;
using erp::soap::XmlName;
using erp::test::LoopbackHttpPeer;
using erp::test::PeerRequest;
using erp::test::PeerResponse;

namespace {

// Wraps a reply body verbatim in a SOAP 1.1 envelope. Besides s it binds i to the schema instance
// namespace, so a body may mark elements with i:nil without declaring the prefix itself.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

// Gives the first element of the SOAP body, which is the operation. The reference points into the
// parsed tree, so the envelope must stay alive while it is used, and the body must not be empty.
const SoapNode& operacao(const SoapNode& env) {
    return *erp::soap::envelopeBody(env).children.front();
}

struct Mensagens : UnitFixture {
    // Only the shared destruction log and live count are reset here. Each test registers the units
    // it needs, because several different contracts are covered.
    void SetUp() override {
        liberados.clear();
        vivos = 0;
    }
};

} // namespace

TEST_F(Mensagens, ATripWritesItsRequiredElementsAlwaysAndItsOptionalOnesWhenWritten) {
    registra({&WSIntegracaoRavex::Unit});
    WSIntegracaoRavex::Viagem viagem;
    const auto vazia = escrito(viagem, "Viagem");
    // Every number, flag, date-time and decimal: 18 required elements, the two times and the decimals as nil.
    EXPECT_EQ(filhos(*vazia),
              (std::vector<QString>{"EstimativaInicio", "EstimativaFim", "IdCliente", "IdEmbarcador",
                                    "IdUnidade", "IdCooperativa", "IdTransportadora", "TemperaturaMinima",
                                    "TemperaturaMaxima", "Peso", "Valor", "Cubagem", "ViagemPrioritaria",
                                    "QtdCaixas", "PossuiOrdemEspecial", "InicioCarregamento",
                                    "FimCarregamento", "InicioPreFrio"}));
    // The form of an untouched required element depends on its type: an object is nil, a number is
    // 0 and a flag is false.
    EXPECT_TRUE(vazia->child("Peso")->nil);
    EXPECT_EQ(vazia->child("IdCliente")->text, "0");
    EXPECT_EQ(vazia->child("PossuiOrdemEspecial")->text, "false");
    EXPECT_EQ(vazia->child("IdCliente")->name.ns, rastreamento());

    // A null text and an empty list are still written, because calling the setter is what marks an
    // optional element. The list becomes an element with no children, which a reader can tell from
    // an absent one.
    viagem.SetPlaca(QString());
    viagem.SetEntregas({});
    const auto escrita = escrito(viagem, "Viagem");
    EXPECT_NE(escrita->child("Placa"), nullptr);
    ASSERT_NE(escrita->child("Entregas"), nullptr);
    EXPECT_TRUE(escrita->child("Entregas")->children.empty());
    // The 18 required elements plus the two just set.
    EXPECT_EQ(escrita->children.size(), 20u);
}

TEST_F(Mensagens, ATripGoesToTheTrackingServiceAndItsReturnComesBack) {
    registra({&WSIntegracaoRavex::Unit});
    // Both variables are filled by the peer's handler through references, so they are declared
    // before the peer and outlive it.
    std::unique_ptr<WSIntegracaoRavex::Viagem> lida;
    QByteArray acao;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        acao = r.header("SOAPAction");
        const auto env = erp::soap::parseEnvelope(r.body);
        const SoapNode& op = operacao(*env);
        EXPECT_EQ(op.name, (XmlName{rastreamento(), "ImportarViagem"}));
        EXPECT_EQ(filhos(op), (std::vector<QString>{"Login", "Senha", "Viagem"}));
        // The trip is read inside the handler because the request's tree ends with it. The object
        // read is separate from the one sent, so the later checks compare what really travelled.
        lida = std::make_unique<WSIntegracaoRavex::Viagem>();
        erp::soap::ReadContext rc;
        erp::soap::readObject(*op.child("Viagem"), rc, *lida);
        return PeerResponse{200,
                            envelope("<ImportarViagemResponse xmlns=\"" + rastreamento().toUtf8() +
                                     "\"><ImportarViagemResult><Id>42</Id><Mensagem>Viagem "
                                     "importada</Mensagem></ImportarViagemResult></ImportarViagemResponse>")};
    });
    WSIntegracaoRavex::Viagem viagem;
    viagem.SetIdentificador("V-1");
    viagem.SetQtdCaixas(12);
    viagem.SetPeso(new TXSDecimal("1250.5"));
    auto* entrega = new WSIntegracaoRavex::Entrega;
    // The two sequence numbers cover both ends: -3 needs a signed type, and 250 doesn't fit a
    // signed 8-bit one.
    entrega->SetSequencia(-3);
    auto* nota = new WSIntegracaoRavex::NotaFiscal;
    nota->SetNumero("1001");
    auto* item = new WSIntegracaoRavex::Item;
    item->SetSequencia(250);
    nota->SetItens({item});
    entrega->SetNotasFiscais({nota});
    // From here the trip holds the delivery, which holds the invoice, which holds the item, so
    // nothing below deletes them one by one.
    viagem.SetEntregas({entrega});

    THTTPRIO rio("SiviraFullWebServiceSoap", peer.url("/sivirafull/Service.asmx"));
    // The trip is passed by address and lives on the stack, so the call only reads it. The object
    // that comes back is the caller's to free.
    std::unique_ptr<WSIntegracaoRavex::Retorno2> retorno(rio.Invoke<WSIntegracaoRavex::Retorno2*>(
        "ImportarViagem", {Arg<QString>("Login", "l"), Arg<QString>("Senha", "s"),
                           Arg<WSIntegracaoRavex::Viagem*>("Viagem", &viagem)}));

    // This namespace has no trailing slash, so a separator stands between it and the method, and
    // the whole action is sent in quotes.
    EXPECT_EQ(acao, '"' + rastreamento().toUtf8() + "/ImportarViagem\"");
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->Identificador(), "V-1");
    EXPECT_EQ(lida->QtdCaixas(), 12);
    ASSERT_NE(lida->Peso(), nullptr);
    // Comparing the decimal as text shows that its digits came through unchanged, with no rounding
    // by a floating-point type.
    EXPECT_EQ(lida->Peso()->NativeToXS(), "1250.5");
    ASSERT_EQ(lida->Entregas().size(), 1);
    EXPECT_EQ(lida->Entregas()[0]->Sequencia(), -3);
    ASSERT_EQ(lida->Entregas()[0]->NotasFiscais().size(), 1);
    EXPECT_EQ(lida->Entregas()[0]->NotasFiscais()[0]->Itens().value(0)->Sequencia(), 250);
    ASSERT_TRUE(retorno);
    EXPECT_EQ(retorno->Id(), 42);
    EXPECT_EQ(retorno->Mensagem(), "Viagem importada");
}

TEST_F(Mensagens, ResultClassesOfTheBindingsShareTheirXmlName) {
    registra({&WSIntegracaoRavex::Unit});
    WSIntegracaoRavex::Retorno2 soap;
    WSIntegracaoRavex::Retorno http;
    soap.SetId(1);
    http.SetId(1);
    // Two C++ classes with the same content must give identical bytes, so a receiver can't tell
    // which of them was written.
    EXPECT_EQ(erp::soap::ObjectToXml(soap, "urn:teste", "r", false),
              erp::soap::ObjectToXml(http, "urn:teste", "r", false));
    // The colon and the closing quote pin the whole type name inside an attribute value: Retorno
    // with a prefix before it and nothing after it.
    EXPECT_TRUE(erp::soap::ObjectToXml(http, "urn:teste", "r", false).contains(":Retorno\""));
}

TEST_F(Mensagens, ADatasetSchemaTravelsInPlaceAndOutlivesTheDatasetThatHeldIt) {
    registra({&WSIntegracaoRavex::Unit});
    // The document is shared, not owned outright by the dataset. The use counts below follow its
    // two holders, this variable and the dataset.
    auto documento = std::make_shared<erp::soap::TXMLDocument>(
        QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"NewDataSet\"/>"));
    auto* dataset = new WSIntegracaoRavex::ReturnDataset;
    dataset->Setschema(documento);
    EXPECT_EQ(documento.use_count(), 2);
    const auto xml = escrito(*dataset, "ReturnDataset");
    ASSERT_EQ(xml->children.size(), 1u);
    // The root of the document itself becomes the child element, in the XML Schema namespace, with
    // no element of the contract wrapped around it.
    EXPECT_EQ(xml->children[0]->name, (XmlName{erp::soap::kXsdNs, "schema"}));

    WSIntegracaoRavex::ReturnDataset lido;
    erp::soap::ReadContext rc;
    erp::soap::readObject(*xml, rc, lido);
    ASSERT_TRUE(lido.schema());
    EXPECT_EQ(lido.schema()->DocumentElement().attribute(QString(), "id"), "NewDataSet");

    // Deleting the dataset drops its share and leaves the count at 1. The document is still usable
    // through the variable, and the dataset that was read back holds a document of its own.
    delete dataset;
    EXPECT_EQ(documento.use_count(), 1);
    EXPECT_EQ(documento->DocumentElement().name.local, "schema");

    // Without a document the required element still goes, as nil.
    WSIntegracaoRavex::ReturnDataset2 semDocumento;
    EXPECT_TRUE(escrito(semDocumento, "ReturnDataset")->child("schema")->nil);
}

TEST_F(Mensagens, DestroyingATripFreesItsValuesAndEveryDeliveryWithItsInvoicesAndItems) {
    registra({&WSIntegracaoRavex::Unit});
    auto* viagem = novo<WSIntegracaoRavex::Viagem>("viagem");
    // The single values are set before the deliveries but freed after them; the expected log
    // follows the kind of element, not the order of these calls.
    viagem->SetEstimativaInicio(novo<TXSDateTime>("inicio"));
    viagem->SetPeso(novo<TXSDecimal>("peso"));
    auto* entrega = novo<WSIntegracaoRavex::Entrega>("entrega");
    entrega->SetLatitude(novo<TXSDecimal>("latitude"));
    auto* nota = novo<WSIntegracaoRavex::NotaFiscal>("nota");
    nota->SetItens({novo<WSIntegracaoRavex::Item>("item")});
    // The invoice is given to the delivery after the latitude, yet it goes first, together with
    // its item.
    entrega->SetNotasFiscais({nota});
    viagem->SetEntregas({entrega, novo<WSIntegracaoRavex::Entrega>("entrega2")});
    delete viagem;
    EXPECT_EQ(vivos, 0);
    // Each object reports before what it holds goes: the arrays first, then the single objects.
    EXPECT_EQ(liberados, (std::vector<std::string>{"viagem", "entrega", "nota", "item", "latitude",
                                                   "entrega2", "inicio", "peso"}));
}

TEST_F(Mensagens, AnObjectWrittenTwiceLeavesTheFirstToItsWriter) {
    registra({&WSIntegracaoRavex::Unit});
    auto* primeiro = novo<WSIntegracaoRavex::ReturnDataset>("primeiro");
    {
        // The inner scope ends the result's life before the checks, so that its destructor has
        // already run when the log is read.
        WSIntegracaoRavex::sgrAdicionarProgramacaoResult resultado;
        resultado.SetReturnDataset(primeiro);
        // Setting the element again replaces the pointer without freeing the old object. The
        // result ends up owning only the second one.
        resultado.SetReturnDataset(novo<WSIntegracaoRavex::ReturnDataset>("segundo"));
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"segundo"}));
    EXPECT_EQ(vivos, 1);
    // The first object is still alive, counted as the one remaining, and nobody else will free it.
    delete primeiro;
}

TEST_F(Mensagens, AReroutedStopWritesTheStopsElementsFirstAndItsStatusLast) {
    registra({&ApisulLogProd::Unit});
    ApisulLogProd::SMPPontoReprogramacaoModeloIntegracao ponto;
    // The status is set first but must be written last: the elements inherited from the stop come
    // before those the class adds.
    ponto.SetStatusPonto(2);
    ponto.SetApelido("Doca 3");
    ponto.SetTelefone(QString());
    // This is 2^53+1, the first whole number a double can't hold; it would come back as
    // 9007199254740992.
    ponto.SetIdSMPPonto(Q_INT64_C(9007199254740993));
    ponto.SetJanelaFinal(nullptr);
    const auto xml = escrito(ponto, "ponto");
    EXPECT_EQ(filhos(*xml),
              (std::vector<QString>{"Apelido", "IdSMPPonto", "JanelaFinal", "Telefone", "StatusPonto"}));
    EXPECT_EQ(xml->child("IdSMPPonto")->text, "9007199254740993");
    EXPECT_TRUE(xml->child("JanelaFinal")->nil);
    for (const auto& c : xml->children)
        EXPECT_EQ(c->name.ns, dc("/2004/07/ApisulLog.Integracao.Modelo"));

    // Read back by the other unit's copy of the same contract.
    registra({&ApisulLog::Unit});
    ApisulLog::SMPPontoReprogramacaoModeloIntegracao2 lido;
    erp::soap::ReadContext rc;
    erp::soap::readObject(*xml, rc, lido);
    EXPECT_EQ(lido.IdSMPPonto(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(lido.StatusPonto(), 2);
    // A text sent empty is still marked as stored after reading, whereas an element that was not
    // sent is not. The difference survives the trip.
    EXPECT_TRUE(lido.IsTelefoneStored());
    EXPECT_FALSE(lido.IsCEPStored());
}

TEST_F(Mensagens, AResultWritesItsBasesElementsInTheirNamespaceBeforeItsOwn) {
    registra({&ApisulLogProd::Unit});
    ApisulLogProd::RetornoInsereSMP resultado;
    // The number is set before the year but written after it, and both follow the inherited
    // elements whatever the order of the calls.
    resultado.SetNumeroSMP(77);
    resultado.SetAnoSMP(2026);
    resultado.SetMensagensSucesso({});
    resultado.SetTransacaoOk(true);
    const auto xml = escrito(resultado, "InsereSMPResult");
    EXPECT_EQ(filhos(*xml), (std::vector<QString>{"TransacaoOk", "MensagensSucesso", "AnoSMP", "NumeroSMP"}));
    // Inherited elements keep the namespace of the class that declares them, so one record mixes
    // two namespaces.
    EXPECT_EQ(xml->child("TransacaoOk")->name.ns, dc("/2004/07/ApisulLog.Modelo.Retorno"));
    EXPECT_EQ(xml->child("MensagensSucesso")->name.ns, dc("/2004/07/ApisulLog.Modelo.Retorno"));
    EXPECT_EQ(xml->child("AnoSMP")->name.ns, dc("/2004/07/ApisulLog.Integracao.Modelo.Retorno"));

    ApisulLogProd::RetornoInserePontoSMP2 ponto;
    // Neither of these has required elements, so an untouched object is written as an empty
    // element.
    EXPECT_TRUE(escrito(ponto, "r")->children.empty());
    ApisulLogProd::BaseModeloIntegracao base;
    EXPECT_TRUE(escrito(base, "b")->children.empty());
}

TEST_F(Mensagens, StopsGoToTheMonitoringServiceAsItemsOfTheirOwnNamespace) {
    registra({&ApisulLogProd::Unit});
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        const auto env = erp::soap::parseEnvelope(r.body);
        const SoapNode& op = operacao(*env);
        EXPECT_EQ(filhos(op), (std::vector<QString>{"token", "listPontoSMP", "idSMP"}));
        const SoapNode* lista = op.child("listPontoSMP");
        // The list element takes the service's namespace, but its items are named in the namespace
        // of the model they belong to.
        EXPECT_EQ(lista->name.ns, DefaultServiceNamespace());
        EXPECT_EQ(lista->children.size(), 2u);
        for (const auto& item : lista->children)
            EXPECT_EQ(item->name,
                      (XmlName{dc("/2004/07/ApisulLog.Integracao.Modelo"), "SMPPontoModeloIntegracao"}));
        // The lowest 64-bit value, -2^63. Its magnitude has no positive counterpart in the type,
        // so a writer that negated it first would overflow.
        EXPECT_EQ(op.child("idSMP")->text, "-9223372036854775808");
        return PeerResponse{
            200, envelope("<InserePontoSMPResponse xmlns=\"" + DefaultServiceNamespace().toUtf8() +
                          "\"><InserePontoSMPResult xmlns:a=\"" +
                          dc("/2004/07/ApisulLog.Modelo.Retorno").toUtf8() +
                          "\"><a:MensagensErro><a:RetornoMensagem><a:Codigo>7</a:Codigo><a:Mensagem>Ponto "
                          "inválido</a:Mensagem></a:RetornoMensagem></a:MensagensErro><a:TransacaoOk>false</"
                          "a:TransacaoOk></InserePontoSMPResult></InserePontoSMPResponse>")};
    });
    auto* a = new ApisulLogProd::SMPPontoModeloIntegracao;
    a->SetCidade("São Paulo");
    // The second stop is of the other C++ class, yet the peer expects both items under one element
    // name.
    auto* b = new ApisulLogProd::SMPPontoModeloIntegracao2;
    const ApisulLogProd::ArrayOfSMPPontoModeloIntegracao pontos{a, b};
    THTTPRIO rio("ISMP", peer.url("/SMP.svc"));
    std::unique_ptr<ApisulLogProd::RetornoInserePontoSMP2> retorno(
        rio.Invoke<ApisulLogProd::RetornoInserePontoSMP2*>(
            "InserePontoSMP", {Arg<int>("token", 5), Arg("listPontoSMP", pontos),
                               Arg<qint64>("idSMP", std::numeric_limits<qint64>::min())}));
    // The list only lends its pointers to the call, so the stops are freed here. This comes before
    // the assertion below, which would otherwise leave them behind when it fails.
    delete a;
    delete b;
    ASSERT_TRUE(retorno);
    EXPECT_FALSE(retorno->TransacaoOk());
    // The reply says false explicitly. The stored mark is what separates that from an element that
    // wasn't sent and merely reads as false.
    EXPECT_TRUE(retorno->IsTransacaoOkStored());
    ASSERT_EQ(retorno->MensagensErro().size(), 1);
    EXPECT_EQ(retorno->MensagensErro()[0]->Mensagem(), "Ponto inválido");
    EXPECT_FALSE(retorno->IsMensagensAvisoStored());
}

TEST_F(Mensagens, DestroyingAResultFreesItsOwnElementsThenThoseOfItsBase) {
    registra({&ApisulLogProd::Unit});
    auto* resultado = novo<ApisulLogProd::RetornoBuscaSMP2>("resultado");
    auto* smp = novo<ApisulLogProd::SMPModeloIntegracao2>("smp");
    smp->SetDataInicioViagem(novo<TXSDateTime>("inicio"));
    auto* ponto = novo<ApisulLogProd::SMPPontoModeloIntegracao2>("ponto");
    auto* documento = novo<ApisulLogProd::SMPPontoDocumentoSMPModeloIntegracao2>("documento");
    // The nested document is of the same class as its holder, so the destructor has to work
    // through its own kind recursively.
    documento->SetListDocumentoSMP({novo<ApisulLogProd::SMPPontoDocumentoSMPModeloIntegracao2>("aninhado")});
    documento->SetValor(novo<TXSDecimal>("valor"));
    ponto->SetDocumentos({documento});
    ponto->SetJanelaInicial(novo<TXSDateTime>("janela"));
    smp->SetPontos({ponto});
    auto* veiculo = novo<ApisulLogProd::VeiculoModeloIntegracao2>("veiculo");
    veiculo->SetRastreadores({novo<ApisulLogProd::RastreadorModeloIntegracao2>("rastreador")});
    smp->SetVeiculos({veiculo});
    // By now the record holds its stops, its vehicles and a start time. They are logged in that
    // order, lists first, although the start time was set before the others.
    resultado->SetSMP(smp);
    resultado->SetMensagensErro({novo<ApisulLogProd::RetornoMensagem2>("erro")});
    // The error message sits in the list of the base class, so it goes last, after everything the
    // derived part owns.
    delete resultado;
    EXPECT_EQ(vivos, 0);
    // The result's own record with everything it owns, then the messages of its base's list.
    EXPECT_EQ(liberados,
              (std::vector<std::string>{"resultado", "smp", "ponto", "documento", "aninhado", "valor",
                                        "janela", "veiculo", "rastreador", "inicio", "erro"}));
}

TEST_F(Mensagens, AnUnboundedUnqualifiedListIsOneElementPerItemWithoutAWrapper) {
    registra({&WS_PamCard::Unit});
    WS_PamCard::requestTO pedido;
    pedido.Setcontext("frete");
    // With no list set, not even an empty element stands in for it.
    EXPECT_EQ(filhos(*escrito(pedido, "arg0")), (std::vector<QString>{"context"}));

    auto* chave = new WS_PamCard::fieldTO;
    chave->Setkey("viagem.id");
    auto* par = new WS_PamCard::fieldTO;
    par->Setkey("viagem.valor");
    par->Setvalue("10,00");
    // Two entries become two sibling elements named fields, directly after context, with no
    // element around them.
    pedido.Setfields({chave, par});
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        const auto env = erp::soap::parseEnvelope(r.body);
        const SoapNode& op = operacao(*env);
        const SoapNode& arg = *op.child("arg0");
        EXPECT_EQ(filhos(arg), (std::vector<QString>{"context", "fields", "fields"}));
        for (const auto& c : arg.children)
            EXPECT_EQ(c->name.ns, "") << c->name.local.toStdString();
        // The first field was given no value, so its value element is left out rather than written
        // empty.
        EXPECT_EQ(filhos(*arg.children[1]), (std::vector<QString>{"key"}));
        EXPECT_EQ(filhos(*arg.children[2]), (std::vector<QString>{"key", "value"}));
        // Reading has to gather the repeated siblings back into one list. The second entry's value
        // shows that their order is kept.
        WS_PamCard::requestTO lido;
        erp::soap::ReadContext rc;
        erp::soap::readObject(arg, rc, lido);
        EXPECT_EQ(lido.fields().size(), 2);
        EXPECT_EQ(lido.fields().value(1)->value(), "10,00");
        return PeerResponse{200, envelope("<ns2:executeResponse xmlns:ns2=\"" +
                                          PaymentCardServiceNamespace().toUtf8() +
                                          "\"><return><fields><key>status</key><value>ok</value></fields>"
                                          "<fields><key>id</key></fields></return></ns2:executeResponse>")};
    });
    THTTPRIO rio("WSTransacional", peer.url("/WSTransacional"));
    // The result type is itself a list: the repeated fields inside the return element become its
    // entries.
    const WS_PamCard::responseTO resposta =
        rio.Invoke<WS_PamCard::responseTO>("execute", {Arg<WS_PamCard::requestTO*>("arg0", &pedido)});
    ASSERT_EQ(resposta.size(), 2);
    EXPECT_EQ(resposta[0]->key(), "status");
    EXPECT_EQ(resposta[0]->value(), "ok");
    EXPECT_FALSE(resposta[1]->IsvalueStored());
    // The list holds plain pointers and doesn't free them, so the caller deletes the entries.
    qDeleteAll(resposta);
}

// The endorsement service reads ISO-8859-1: accents go as Latin-1 bytes, anything beyond as references.
TEST_F(Mensagens, TheEndorsementRequestIsWrittenInLatin1AndReadsBackWhole) {
    registra({&U_AverbacaoSeguroATM::Unit});
    QByteArray corpo, tipo;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        corpo = r.body;
        tipo = r.header("Content-Type");
        // The reply carries raw Latin-1 bytes: e7 is ç and e3 is ã. A hex escape in a C++ literal
        // runs on through every hex digit that follows, so the letter after it must not be one of
        // a to f; the o here ends it.
        return PeerResponse{200,
                            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                            "<NS1:listaErrosResponse xmlns:NS1=\"urn:ATMWebSvr\"><return>Averba\xe7\xe3o "
                            "recusada</return></NS1:listaErrosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                            "text/xml; charset=ISO-8859-1"};
    });
    // The text mixes accents that Latin-1 has with a dash and a euro sign that it lacks, so both
    // ways of writing a character are needed in one value.
    const QString texto = QStringLiteral("Ração à vista — 5 €");
    THTTPRIO rio("ATMWebSvrPortType", peer.url("/ATMWebSvr"));
    const QString resposta =
        rio.Invoke<QString>("listaErros", {Arg<QString>("usuario", "operação"), Arg<QString>("senha", "x"),
                                           Arg<QString>("codatm", texto)});
    EXPECT_EQ(resposta, "Averbação recusada");
    EXPECT_TRUE(corpo.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"))
        << corpo.left(60).constData();
    // A single byte for each accented letter shows that the body really is Latin-1; UTF-8 would
    // take two.
    EXPECT_TRUE(corpo.contains("opera\xe7\xe3o"));
    // The dash is U+2014, or 8212 in decimal, and goes as a numeric reference. The parsed text
    // below must again equal the original, the euro sign included.
    EXPECT_TRUE(corpo.contains("&#8212;"));
    EXPECT_EQ(tipo, "text/xml; charset=ISO-8859-1");
    const auto env = erp::soap::parseEnvelope(corpo);
    const SoapNode& op = operacao(*env);
    EXPECT_EQ(op.name, (XmlName{"urn:ATMWebSvr", "listaErros"}));
    EXPECT_EQ(op.child("codatm")->text, texto);
    EXPECT_EQ(op.child("codatm")->name.ns, "");
}

// Enumeration values with accents, as their names, through either encoding.
TEST_F(Mensagens, EnumerationTextsWithAccentsSurviveBothEncodings) {
    enum class Resposta { Nao, Sim };
    for (const char* encoding : {"utf-8", "ISO-8859-1"}) {
        // Each pass registers the same type and interface again, so what the previous pass
        // registered is cleared first.
        limpa();
        // The names are matched to the values by position: Nao is 0 and takes the first text, Sim
        // is 1 and takes the second. The accents exist only in these texts, not in the C++ names.
        erp::soap::RemTypeRegistry().RegisterXSEnum<Resposta>("urn:teste", "Resposta", {"Não", "Sim"});
        erp::soap::InvRegistry().RegisterInterface(QStringLiteral("ITeste"), QStringLiteral("urn:teste"),
                                                   QString::fromLatin1(encoding));
        // The request is only built, not sent, so no peer or address is needed to see its bytes.
        const QByteArray bytes =
            THTTPRIO("ITeste").BuildRequest("Responder", {Arg<Resposta>("resposta", Resposta::Nao)});
        const auto env = erp::soap::parseEnvelope(bytes);
        const SoapNode& valor = *operacao(*env).child("resposta");
        EXPECT_EQ(valor.text, "Não") << encoding;
        erp::soap::ReadContext rc;
        // Starts at the other value, so that a read that changes nothing can't pass the check.
        Resposta lida = Resposta::Sim;
        erp::soap::XsType<Resposta>::read(valor, rc, lida);
        EXPECT_EQ(lida, Resposta::Nao) << encoding;
    }
}

TEST_F(Mensagens, ReadingATypeNobodyRegisteredStopsWithTheRunTimesMessage) {
    // Clears the registrations and registers nothing, so the class exists in C++ but is unknown to
    // the run time.
    limpa();
    const auto xml = parseXml("<Retorno><Id>1</Id></Retorno>");
    WSIntegracaoRavex::Retorno2 retorno;
    erp::soap::ReadContext rc;
    try {
        erp::soap::readObject(*xml, rc, retorno);
        // Reached only if the read succeeds, which is the failure this test looks for. An
        // exception of another type isn't caught below and fails the test as well.
        FAIL() << "read an unregistered type";
    } catch (const erp::soap::ESoapError& e) {
        // The message gives the qualified C++ name with its final 2, not the XML name Retorno that
        // stands in the text being read.
        EXPECT_EQ(e.Message(), "Remotable Type WSIntegracaoRavex::Retorno2 not registered");
    }
}
