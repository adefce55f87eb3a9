// Representative calls of each service through the SOAP layer against a loopback peer: the request as
// the service reads it (read back through the contracts themselves) and the answer as the client reads it.
#include <gtest/gtest.h>

#include "FiscalTestSupport.h"
#include "platform/soap/SoapClient.h"
#include "platform/soap/SoapXml.h"
#include "support/LoopbackHttpPeer.h"

using namespace fiscaltest;
using erp::soap::Arg;
using erp::soap::parseXml;
using erp::soap::SoapNode;
using erp::soap::THTTPRIO;
using erp::test::LoopbackHttpPeer;
using erp::test::PeerRequest;
using erp::test::PeerResponse;

namespace {

// Wraps a body in a SOAP envelope. It declares only the prefixes s and i, the latter for the i:nil
// and i:type attributes of the answers, so a body must declare any other prefix it uses. The text
// is joined without escaping and has to be well-formed already.
QByteArray envelope(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body>" +
           body + "</s:Body></s:Envelope>";
}

// Appends the path straight to the base, so the path brings its own leading slash. The result is
// UTF-8 bytes, ready to be joined into an xmlns attribute.
QByteArray ns(const char* path) {
    return (kDataContractBase + QString::fromLatin1(path)).toUtf8();
}

// The operation element of a request, with the tree that holds it.
struct Pedido {
    // Owns every node of the request. The pointer below leads into this tree and is good only as
    // long as it lives; moving the struct moves just the owner, so the nodes stay where they are.
    std::unique_ptr<SoapNode> raiz;
    const SoapNode* operacao = nullptr;
};

// Parses the whole request and points at the first child of Body. The request must carry at least
// one element there, because front() on an empty list is undefined.
Pedido lePedido(const PeerRequest& r) {
    Pedido p;
    p.raiz = erp::soap::parseEnvelope(r.body);
    p.operacao = erp::soap::envelopeBody(*p.raiz).children.front().get();
    return p;
}

// Local names in document order, without namespaces. Repeated elements are kept, so an array of
// two integers gives {"int", "int"} and can be compared for count as well as order.
std::vector<QString> filhos(const SoapNode& n) {
    std::vector<QString> r;
    for (const auto& c : n.children)
        r.push_back(c->name.local);
    return r;
}

// Builds a successful boolean answer for any operation by deriving both wrapper names from it:
// "EnviarArquivoXMLMDFe" gives EnviarArquivoXMLMDFeResponse around EnviarArquivoXMLMDFeResult. The
// wrappers are in the service namespace, the four fields in the one bound to prefix a.
QByteArray retornoBooleano(const char* operacao) {
    // The leading QByteArray makes each + a concatenation; two plain char pointers could not be
    // added.
    return envelope(
        QByteArray("<") + operacao + "Response xmlns=\"" + kServiceNamespace.toUtf8() + "\"><" + operacao +
        "Result xmlns:a=\"" + ns("/2004/07/DIZ.WebService") +
        "\"><a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem>ok</a:Mensagem><a:Objeto>true</a:Objeto>"
        "<a:Status>true</a:Status></" +
        operacao + "Result></" + operacao + "Response>");
}

// Gives the tests their suite name and inherits the TearDown that destroys the registries. It sets
// nothing up, so each test starts with registraSo for the unit it calls.
struct IdaEVolta : UnitFixture {};

} // namespace

// Sends a nested object graph, has the peer read it back into contract objects, and compares those
// with what was set. Members left unset are checked too, on the request as on the answer.
TEST_F(IdaEVolta, AManualManifestTravelsWholeAndItsProtocolComesBack) {
    registraSo(WSMDFe::Unit);
    // Declared before the peer because its handler writes here by reference: locals are destroyed
    // in reverse order, so the peer goes first.
    std::unique_ptr<WSMDFe::MDFeManual2> lidoPeloServico;
    QByteArray acao;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        acao = r.header("SOAPAction");
        const Pedido p = lePedido(r);
        EXPECT_EQ(p.operacao->name.local, "SolicitarEmissaoMDFe");
        EXPECT_EQ(p.operacao->name.ns, kServiceNamespace);
        const SoapNode* manual = p.operacao->child("mdfeManual");
        // ASSERT_NE cannot be used in this handler, as it expands to a bare return and the lambda
        // has to return a PeerResponse. Hence the expectation followed by an explicit exit.
        EXPECT_NE(manual, nullptr);
        if (!manual) return PeerResponse{500, {}};
        // Exactly the four members set below; a member whose setter never ran would show up here
        // as an extra name.
        EXPECT_EQ(filhos(*manual),
                  (std::vector<QString>{"ListaCIOT", "Motoristas", "ProtocolosDasCargas", "Veiculo"}));
        // The items of an integer array are named after their type, so the protocols 7 and 8
        // travel as two int elements.
        EXPECT_EQ(filhos(*manual->child("ProtocolosDasCargas")), (std::vector<QString>{"int", "int"}));
        // The service side reads the request with the same contracts.
        lidoPeloServico = std::make_unique<WSMDFe::MDFeManual2>();
        // A fresh context for this one read. The client sends an MDFeManual and the service side
        // fills an MDFeManual2, which shows that both classes share one XML form.
        erp::soap::ReadContext rc;
        erp::soap::readObject(*manual, rc, *lidoPeloServico);
        // The answer leaves out Mensagem on purpose, for the check of its flag at the end. The
        // protocol number sits in a namespace of its own, declared on Objeto itself.
        return PeerResponse{
            200,
            envelope(
                "<SolicitarEmissaoMDFeResponse xmlns=\"" + kServiceNamespace.toUtf8() +
                "\"><SolicitarEmissaoMDFeResult xmlns:a=\"" + ns("/2004/07/DIZ.WebService") +
                "\"><a:CodigoMensagem>0</a:CodigoMensagem><a:DataRetorno>17/12/2026</a:DataRetorno>"
                "<a:Objeto xmlns:b=\"" +
                ns("/2004/07/Dominio.ObjetosDeValor.WebService.MDFe") +
                "\"><b:protocoloMDFeManual>321</b:protocoloMDFeManual></a:Objeto>"
                "<a:Status>true</a:Status></SolicitarEmissaoMDFeResult></SolicitarEmissaoMDFeResponse>")};
    });

    // The test deletes none of the parts it creates with new below; once handed to a setter they
    // are reached through this object.
    WSMDFe::MDFeManual manual;
    auto* ciot = new WSMDFe::CIOT;
    ciot->SetNumero("CIOT-1");
    manual.SetListaCIOT({ciot});
    auto* motorista = new WSMDFe::Motorista;
    // The accented letter takes two bytes in UTF-8, so a wrong encoding on either side would
    // change the name. CPF is left unset for the flag check further down.
    motorista->SetNome("José Motorista");
    motorista->SetEscolaridade(WSMDFe::Escolaridade::EnsinoMedio);
    manual.SetMotoristas({motorista});
    manual.SetProtocolosDasCargas({7, 8});
    auto* veiculo = new WSMDFe::Veiculo;
    veiculo->SetPlaca("ABC1D23");
    // A vehicle inside a vehicle, so the same type is written and read recursively. Only the inner
    // one gets a TipoVeiculo, which lets the test tell a flag of the trailer from one of its
    // parent.
    auto* reboque = new WSMDFe::Veiculo;
    reboque->SetPlaca("XYZ9K87");
    reboque->SetTipoVeiculo(WSMDFe::TipoVeiculo::Reboque);
    veiculo->SetReboques({reboque});
    veiculo->SetCapacidadeMaximaTanque(new erp::soap::TXSDecimal("450.5"));
    manual.SetVeiculo(veiculo);

    THTTPRIO rio("IMDFe", peer.url("/MDFe.svc"));
    // Invoke hands back a raw pointer that the caller has to free, so it goes straight into a
    // unique_ptr. The type given to Arg is the declared parameter type, to which the address of
    // the MDFeManual converts.
    std::unique_ptr<WSMDFe::RetornoOfProtocoloMDFeManualUBGeyIFJ2> retorno(
        rio.Invoke<WSMDFe::RetornoOfProtocoloMDFeManualUBGeyIFJ2*>(
            "SolicitarEmissaoMDFe", {Arg<WSMDFe::MDFeManual2*>("mdfeManual", &manual)}));

    // The header value includes its quotation marks. The interface name follows the service
    // namespace with nothing in between, then a slash and the operation.
    EXPECT_EQ(acao, '"' + kServiceNamespace.toUtf8() + "IMDFe/SolicitarEmissaoMDFe\"");
    // Still empty if the handler left early with its 500 answer, so the test must stop before
    // reading through it.
    ASSERT_TRUE(lidoPeloServico);
    ASSERT_EQ(lidoPeloServico->ListaCIOT().size(), 1);
    EXPECT_EQ(lidoPeloServico->ListaCIOT()[0]->Numero(), "CIOT-1");
    EXPECT_EQ(lidoPeloServico->Motoristas()[0]->Nome(), "José Motorista");
    EXPECT_EQ(lidoPeloServico->Motoristas()[0]->Escolaridade(), WSMDFe::Escolaridade::EnsinoMedio);
    // Never set by the client, so no element was sent and the reader left the flag off.
    EXPECT_FALSE(lidoPeloServico->Motoristas()[0]->IsCPFStored());
    EXPECT_EQ(lidoPeloServico->ProtocolosDasCargas(), (QList<int>{7, 8}));
    const WSMDFe::Veiculo2* v = lidoPeloServico->Veiculo();
    ASSERT_NE(v, nullptr);
    // The decimal comes back with the same digits it was built from.
    EXPECT_EQ(v->CapacidadeMaximaTanque()->NativeToXS(), "450.5");
    ASSERT_EQ(v->Reboques().size(), 1);
    EXPECT_EQ(v->Reboques()[0]->Placa(), "XYZ9K87");
    EXPECT_EQ(v->Reboques()[0]->TipoVeiculo(), WSMDFe::TipoVeiculo::Reboque);
    // This is the outer vehicle, whose type was never set although its trailer's was.
    EXPECT_FALSE(v->IsTipoVeiculoStored());

    ASSERT_TRUE(retorno);
    EXPECT_TRUE(retorno->Status());
    EXPECT_EQ(retorno->DataRetorno(), "17/12/2026");
    // No Mensagem element was in the answer; the flag tells an absent text from an empty one.
    EXPECT_FALSE(retorno->IsMensagemStored());
    ASSERT_NE(retorno->Objeto(), nullptr);
    EXPECT_EQ(retorno->Objeto()->protocoloMDFeManual(), 321);
}

// Calls two operations through one proxy: the first checks the order and text of mixed parameters,
// the second the encoding of a file body.
TEST_F(IdaEVolta, ParametersTravelInOrderWithTheirOwnTypes) {
    registraSo(WSMDFe::Unit);
    std::vector<QString> ordem;
    QString dataEvento, arquivo, arquivoNs;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        const Pedido p = lePedido(r);
        // One handler serves both calls, so it branches on the operation name and records only
        // what that call is checked for.
        const QString op = p.operacao->name.local;
        if (op == "AtualizarSituacaoMDFeAquaviario") {
            ordem = filhos(*p.operacao);
            dataEvento = p.operacao->child("dataEvento")->text;
        } else {
            arquivo = p.operacao->child("arquivo")->text;
            arquivoNs = p.operacao->child("arquivo")->name.ns;
        }
        // The temporary from toLatin1 lives until the end of the full expression, so the pointer
        // stays valid while the answer is built.
        return PeerResponse{200, retornoBooleano(op.toLatin1().constData())};
    });
    THTTPRIO rio("IMDFe", peer.url());
    // Passed by address below, so it has to outlive the call. It is built in UTC to keep the local
    // zone of the machine out of the value.
    erp::soap::TXSDateTime quando(QDateTime(QDate(2026, 12, 17), QTime(10, 5, 0), Qt::UTC));
    std::unique_ptr<WSMDFe::RetornoOfboolean2> r(rio.Invoke<WSMDFe::RetornoOfboolean2*>(
        "AtualizarSituacaoMDFeAquaviario",
        {Arg<QString>("chaveMDFe", "3526"), Arg("statusMDFe", WSMDFe::StatusMDFe::Encerrado),
         Arg<QString>("protocolo", "135"), Arg<erp::soap::TXSDateTime*>("dataEvento", &quando),
         Arg<QString>("mensagemRetornoSefaz", "Evento registrado"), Arg<QString>("motivo", "")}));
    // Six names in the order of the argument list. The last one, motivo, is present although its
    // value is an empty string: an empty parameter is sent, not dropped.
    EXPECT_EQ(ordem, (std::vector<QString>{"chaveMDFe", "statusMDFe", "protocolo", "dataEvento",
                                           "mensagemRetornoSefaz", "motivo"}));
    // Compares only up to the seconds, which leaves open whether a fraction or a zone suffix
    // follows.
    EXPECT_TRUE(dataEvento.startsWith("2026-12-17T10:05:00")) << dataEvento.toStdString();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Objeto());
    EXPECT_EQ(r->CodigoMensagem(), 200);

    // The file's bytes as base64 text of an element typed in the message namespace.
    const QByteArray xml = "<mdfe>Manifesto</mdfe>";
    std::unique_ptr<WSMDFe::RetornoOfboolean2> r2(rio.Invoke<WSMDFe::RetornoOfboolean2*>(
        "EnviarArquivoXMLMDFe", {Arg("arquivo", erp::soap::StreamBody{xml})}));
    // Base64 is pure ASCII, so the Latin-1 conversion loses nothing.
    EXPECT_EQ(arquivo, QString::fromLatin1(xml.toBase64()));
    // Looks at the registered type rather than at the request; the registries are still alive here
    // because TearDown runs after the test body.
    EXPECT_EQ(erp::soap::RemTypeRegistry().find(typeid(erp::soap::StreamBody))->ns, kMessageNamespace);
}

// Reads a page of two invoices with nested people and volumes, and checks which C++ class the
// reader creates for each item.
TEST_F(IdaEVolta, AnInvoicePageIsReadIntoItsHolderClassesAndFreedWithTheAnswer) {
    registraSo(WSNFe::Unit);
    LoopbackHttpPeer peer([&](const PeerRequest&) {
        const QByteArray nfe = ns("/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe");
        const QByteArray pessoas = ns("/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas");
        // A template for one invoice. arg() replaces every %1 at once, so 2 gives the key K2, the
        // name "Frigorífico 2" and the number 2, which makes the items distinguishable.
        const QByteArray nota =
            "<b:NotaFiscal><b:Chave>K%1</b:Chave><b:Emitente><c:RazaoSocial>Frigorífico %1"
            "</c:RazaoSocial><c:TipoPessoa>Juridica</c:TipoPessoa></b:Emitente>"
            "<b:Numero>%1</b:Numero><b:Volumes><b:Volume><b:Quantidade>3</b:Quantidade>"
            "</b:Volume></b:Volumes></b:NotaFiscal>";
        // The template goes through fromUtf8 and back with toUtf8 so that the accented name
        // survives the substitution.
        return PeerResponse{
            200,
            envelope("<BuscarNotasFiscaisVinculadasResponse xmlns=\"" + kServiceNamespace.toUtf8() +
                     "\"><BuscarNotasFiscaisVinculadasResult xmlns:a=\"" + ns("/2004/07/DIZ.WebService") +
                     "\" xmlns:b=\"" + nfe + "\" xmlns:c=\"" + pessoas + "\"><a:Objeto><a:Itens>" +
                     QString::fromUtf8(nota).arg(1).toUtf8() + QString::fromUtf8(nota).arg(2).toUtf8() +
                     "</a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>"
                     "<a:Status>true</a:Status></BuscarNotasFiscaisVinculadasResult>"
                     "</BuscarNotasFiscaisVinculadasResponse>")};
    });
    THTTPRIO rio("INFe", peer.url());
    // Owning the answer is enough for the whole page; the test frees no item itself.
    std::unique_ptr<WSNFe::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2> r(
        rio.Invoke<WSNFe::RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU2*>(
            "BuscarNotasFiscaisVinculadas",
            {Arg("protocoloCarga", 10), Arg("protocoloPedido", 0), Arg<QString>("chaveCTe", ""),
             Arg("inicio", 0), Arg("limite", 50)}));
    ASSERT_TRUE(r && r->Objeto());
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 2);
    const QList<WSNFe::NotaFiscal4*>& itens = r->Objeto()->Itens();
    // Stops the test before the index accesses below if the page came back short.
    ASSERT_EQ(itens.size(), 2);
    // typeid of the dereferenced pointer names the class really created, so an object of a class
    // derived from the declared one would fail here.
    EXPECT_EQ(typeid(*itens[1]), typeid(WSNFe::NotaFiscal4)) << "objects of the declared holder class";
    EXPECT_EQ(itens[1]->Numero(), 2);
    EXPECT_EQ(itens[1]->Emitente()->RazaoSocial(), "Frigorífico 2");
    EXPECT_EQ(itens[1]->Emitente()->TipoPessoa(), WSNFe::TipoPessoa::Juridica);
    EXPECT_EQ(itens[0]->Volumes()[0]->Quantidade(), 3);
    // The items carried no Canhoto element, so its flag must be off.
    EXPECT_FALSE(itens[0]->IsCanhotoStored());
}

// Two operations return a document with the same element names but different namespaces and field
// types. The class named in each Invoke decides how the answer is read.
TEST_F(IdaEVolta, TheTwoTransportDocumentsComeBackEachWithItsShape) {
    registraSo(WSCTe::Unit);
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        const Pedido p = lePedido(r);
        const QString op = p.operacao->name.local;
        // DataEmissao is an ISO date and time in the first form and plain day/month/year text in
        // the second. The first form also carries an element marked nil.
        const QByteArray cte =
            op == "BuscarCTePorChave"
                ? "<a:Objeto xmlns:b=\"" + ns("/2004/07/Dominio.ObjetosDeValor.Embarcador.CTe") +
                      "\"><b:Chave>3519</b:Chave><b:DataEmissao>2026-12-01T08:30:00</b:DataEmissao>"
                      "<b:NFEs><b:NFe><b:Chave>NF1</b:Chave></b:NFe></b:NFEs>"
                      "<b:ObservacoesGeral i:nil=\"true\"/></a:Objeto>"
                : "<a:Objeto xmlns:b=\"" + ns("/2004/07/Dominio.ObjetosDeValor.WebService.CTe") +
                      "\"><b:Chave>3519</b:Chave><b:DataEmissao>01/12/2026</b:DataEmissao>"
                      "</a:Objeto>";
        // Both wrapper names come from the requested operation, so one handler can answer either
        // call.
        return PeerResponse{200, envelope("<" + op.toLatin1() + "Response xmlns=\"" +
                                          kServiceNamespace.toUtf8() + "\"><" + op.toLatin1() +
                                          "Result xmlns:a=\"" + ns("/2004/07/DIZ.WebService") + "\">" + cte +
                                          "</" + op.toLatin1() + "Result></" + op.toLatin1() + "Response>")};
    });
    THTTPRIO rio("ICTe", peer.url());
    std::unique_ptr<WSCTe::RetornoOfCTe_S2VakUsz2> porChave(
        rio.Invoke<WSCTe::RetornoOfCTe_S2VakUsz2*>("BuscarCTePorChave", {Arg<QString>("chaveCTe", "3519")}));
    ASSERT_TRUE(porChave && porChave->Objeto());
    const WSCTe::CTe3& c3 = *porChave->Objeto();
    // The typed field is parsed: 2026-12-01T08:30:00 yields 1 December 2026.
    EXPECT_EQ(c3.DataEmissao()->AsDateTime().date(), QDate(2026, 12, 1));
    EXPECT_EQ(c3.NFEs()[0]->Chave(), "NF1");
    // A nil element counts as present: the flag is on while the pointer is null. Code that reads
    // such a member has to test the pointer, not just the flag.
    EXPECT_TRUE(c3.IsObservacoesGeralStored());
    EXPECT_EQ(c3.ObservacoesGeral(), nullptr);

    std::unique_ptr<WSCTe::RetornoOfCTepIzbOyUQ2> porProtocolo(rio.Invoke<WSCTe::RetornoOfCTepIzbOyUQ2*>(
        "BuscarCTePorProtocolo",
        {Arg("protocoloCTe", 5), Arg("tipoDocumentoRetorno", WSCTe::TipoDocumentoRetorno::XML)}));
    ASSERT_TRUE(porProtocolo && porProtocolo->Objeto());
    // In this class the date is a string and comes back exactly as sent, with no parsing.
    EXPECT_EQ(porProtocolo->Objeto()->DataEmissao(), "01/12/2026");
}

// Covers the rpc form: another SOAPAction pattern, parameters without a namespace, and an encoded
// array as the answer.
TEST_F(IdaEVolta, TheReceivedDocumentServiceCallsInRpcStyle) {
    registraSo(WS_MDE::Unit);
    QByteArray acao;
    // Holds the latest request; each new one replaces the tree and frees the one before.
    std::unique_ptr<SoapNode> pedido;
    LoopbackHttpPeer peer([&](const PeerRequest& r) {
        acao = r.header("SOAPAction");
        pedido = erp::soap::parseEnvelope(r.body);
        // Two placeholders filled by chained arg() calls: the first replaces %1 with the key, the
        // second %2 with the number.
        const QByteArray item = "<item><chave>%1</chave><situacao>Autorizada</situacao><nnf>%2</nnf>"
                                "<eventos>0</eventos></item>";
        // Sent for every request, whatever its operation. The array type announces two items,
        // matching the two appended below.
        return PeerResponse{200,
                            envelope("<NS1:ConsultaNotasDestinadasResponse xmlns:NS1=\"urn:U_ZQV-IZQV\" "
                                     "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><return "
                                     "i:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"NS2:NFeStruct[2]\" "
                                     "xmlns:NS2=\"urn:U_ZQV\">" +
                                     QString::fromLatin1(item).arg("351").arg(10).toUtf8() +
                                     QString::fromLatin1(item).arg("352").arg(11).toUtf8() +
                                     "</return></NS1:ConsultaNotasDestinadasResponse>")};
    });
    THTTPRIO rio("IZQV", peer.url("/soap/IZQV"));
    const QList<WS_MDE::NFeStruct*> notas = rio.Invoke<QList<WS_MDE::NFeStruct*>>(
        "ConsultaNotasDestinadas",
        {Arg<QString>("grupo", "1"), Arg<QString>("cnpj", "12345678000199"),
         Arg<QString>("datainicial", "01/12/2026"), Arg<QString>("datafinal", "17/12/2026"),
         Arg("limit", 100), Arg<QString>("customwhere", "")});
    // Here the action joins the namespace and the operation with #, and the interface name does
    // not appear as a path step.
    EXPECT_EQ(acao, "\"urn:U_ZQV-IZQV#ConsultaNotasDestinadas\"");
    // A reference into the tree held by pedido, so it may be used only until the next call to the
    // peer replaces that tree.
    const SoapNode& op = *erp::soap::envelopeBody(*pedido).children.front();
    EXPECT_EQ(op.name.ns, "urn:U_ZQV-IZQV");
    EXPECT_EQ(filhos(op),
              (std::vector<QString>{"grupo", "cnpj", "datainicial", "datafinal", "limit", "customwhere"}));
    EXPECT_TRUE(op.children.front()->name.ns.isEmpty()) << "rpc parameters are unqualified";
    ASSERT_EQ(notas.size(), 2);
    EXPECT_EQ(notas[1]->chave, "352");
    EXPECT_EQ(notas[1]->nnf, 11);
    EXPECT_EQ(notas[0]->situacao, "Autorizada");
    // Nobody owns what the service returns: the caller frees it.
    qDeleteAll(notas);

    // A call without parameters or result. It overwrites pedido, so the operation element is
    // looked up again below instead of reusing op.
    rio.InvokeVoid("AS_GetProviderNames", {});
    EXPECT_TRUE(erp::soap::envelopeBody(*pedido).children.front()->children.empty());
}
