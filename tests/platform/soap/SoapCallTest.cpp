// Calls against a loopback service: the envelopes as XML, both styles, faults and hostile answers.
#include <gtest/gtest.h>

#include "SoapTypes.h"
#include "platform/net/HttpError.h"
#include "platform/soap/SoapClient.h"
#include "support/LoopbackHttpPeer.h"

using namespace erp::soap;
using namespace soaptest;
using erp::test::LoopbackHttpPeer;
using erp::test::PeerRequest;
using erp::test::PeerResponse;

namespace {

// `body` goes in unescaped, so a caller writes its own entities and can also build broken markup
// on purpose. `extraNs` lands inside the open tag, after a blank and right before its `>`, so it
// has to consist of complete xmlns attributes.
QByteArray envelope(const QByteArray& body, const QByteArray& extraNs = {}) {
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" " +
           extraNs + "><soap:Body>" + body + "</soap:Body></soap:Envelope>";
}

// The request's operation element, parsed.
struct SentCall {
    // Owns the whole tree. `operation` points into it and is valid only as long as this lives;
    // moving the struct keeps both good, because the nodes stay where they are.
    std::unique_ptr<SoapNode> root;
    const SoapNode* operation = nullptr;
};

// Takes the first child of the Body as the operation, so the Body must not be empty. Since the
// request is parsed rather than compared as text, the tests check namespaces and do not depend on
// the prefixes the writer picks.
SentCall parseSent(const QByteArray& body) {
    SentCall s;
    s.root = parseXml(body);
    s.operation = envelopeBody(*s.root).children.front().get();
    return s;
}

// Gives each test registries without earlier registrations. That matters here because
// registerPessoaService runs in both styles: an interface marked as document by one test would
// otherwise still be marked in the RPC test.
struct SoapCall : ::testing::Test {
    void SetUp() override {
        // Drops whatever exists before creating, so the start does not depend on how the last user
        // of the registries left them.
        destroyRegistries();
        createRegistries();
    }
    void TearDown() override { destroyRegistries(); }
};

} // namespace

// Three of the six properties are set, and just those may appear in the request. The answer then
// takes the way back: an escaped text, a number, an enum by its name and a nested list.
TEST_F(SoapCall, DocumentLiteralWritesSetElementsOnlyAndReadsTheResult) {
    registerPessoaService(true);
    LoopbackHttpPeer peer([](const PeerRequest&) {
        return PeerResponse{
            200, envelope("<GravarResponse xmlns=\"" + kServiceNs.toUtf8() + "\"><GravarResult xmlns:d=\"" +
                          kDataNs.toUtf8() +
                          "\"><d:Nome>Gravada &amp; conferida</d:Nome><d:Idade>41</d:Idade>"
                          "<d:Tipo>Juridica</d:Tipo><d:Fones><d:Fone><d:Numero>1</d:Numero></d:Fone>"
                          "<d:Fone><d:Numero>2</d:Numero></d:Fone></d:Fones></GravarResult>"
                          "</GravarResponse>")};
    });
    // The path is part of the peer's URL only; the SOAP action checked below comes from the
    // registry, not from this address.
    THTTPRIO rio("IPessoas", peer.url("/svc"));
    Pessoa pessoa;
    pessoa.SetNome("Ana <&> Maria");
    pessoa.SetIdade(0);       // set to the default: still written
    pessoa.SetValor(nullptr); // set to no object: written as nil
    // The caller owns the object that Invoke creates, hence the unique_ptr. The argument stays
    // with the test, where `pessoa` lives on the stack.
    std::unique_ptr<Pessoa> result(rio.Invoke<Pessoa*>("Gravar", {Arg<Pessoa*>("pessoa", &pessoa)}));

    ASSERT_EQ(peer.requests().size(), 1);
    const PeerRequest& sent = peer.requests().front();
    EXPECT_EQ(sent.header("SOAPAction"), '"' + kServiceNs.toUtf8() + "/IPessoas/Gravar\"");
    EXPECT_TRUE(sent.header("Content-Type").startsWith("text/xml"));
    const SentCall call = parseSent(sent.body);
    EXPECT_EQ(call.root->name.ns, kSoapEnvNs);
    // In document style the operation and its parameter carry the service namespace, while the
    // members inside the parameter carry the data namespace of their class.
    EXPECT_EQ(call.operation->name, (XmlName{kServiceNs, "Gravar"}));
    ASSERT_EQ(call.operation->children.size(), 1u);
    const SoapNode& p = *call.operation->children.front();
    EXPECT_EQ(p.name, (XmlName{kServiceNs, "pessoa"}));
    std::vector<QString> names;
    for (const auto& c : p.children) {
        names.push_back(c->name.local);
        EXPECT_EQ(c->name.ns, kDataNs) << c->name.local.toStdString();
    }
    // The order is that of the prop() calls in Pessoa::classInfo, not that of the setters: Nome
    // was set first but comes after Idade. Tipo, Fones and Conjuge were not set and are left out.
    EXPECT_EQ(names, (std::vector<QString>{"Idade", "Nome", "Valor"}));
    // Compared after parsing, so this holds only if the writer escaped `<`, `&` and `>`; unescaped
    // they would have broken the XML.
    EXPECT_EQ(p.child("Nome")->text, "Ana <&> Maria");
    EXPECT_EQ(p.child("Idade")->text, "0");
    // A member set to null is present and marked nil, which differs from Tipo, never set and
    // therefore absent.
    EXPECT_TRUE(p.child("Valor")->nil);
    EXPECT_TRUE(p.child("Valor")->children.empty());

    ASSERT_TRUE(result);
    EXPECT_EQ(result->FNome, "Gravada & conferida");
    EXPECT_EQ(result->FIdade, 41);
    EXPECT_EQ(result->FTipo, Kind::Juridica);
    // The stored flags tell what the answer contained: Tipo was in it, Valor was not. A plain look
    // at the fields could not tell a missing value from a default one.
    EXPECT_TRUE(result->IsTipoStored());
    EXPECT_FALSE(result->IsValorStored());
    ASSERT_EQ(result->FFones.size(), 2);
    EXPECT_EQ(result->FFones[1]->FNumero, "2");
}

TEST_F(SoapCall, DocumentArraysUseTheRegisteredItemName) {
    registerPessoaService(true);
    LoopbackHttpPeer peer([](const PeerRequest&) {
        return PeerResponse{200, envelope("<GravarResponse/>")};
    });
    THTTPRIO rio("IPessoas", peer.url());
    Pessoa pessoa;
    // Must come from the heap: once passed to SetFones it belongs to `pessoa`, whose destructor
    // deletes it.
    auto* fone = new Fone;
    fone->SetNumero("5555");
    pessoa.SetFones({fone});
    pessoa.SetTipo(Kind::Fisica);
    std::unique_ptr<Pessoa> none(rio.Invoke<Pessoa*>("Gravar", {Arg<Pessoa*>("pessoa", &pessoa)}));
    EXPECT_EQ(none, nullptr); // no result element in the answer

    const SentCall call = parseSent(peer.requests().front().body);
    const SoapNode& p = *call.operation->children.front();
    // Fones comes before Tipo, as in classInfo, so index 0 is the list and index 1 the enum,
    // written by its registered name.
    ASSERT_EQ(p.children.size(), 2u);
    const SoapNode& fones = *p.children[0];
    EXPECT_EQ(fones.name.local, "Fones");
    ASSERT_EQ(fones.children.size(), 1u);
    // The item name comes from the ArrayItemName registered for the Fones property of Pessoa.
    EXPECT_EQ(fones.children[0]->name, (XmlName{kDataNs, "Fone"}));
    EXPECT_EQ(fones.children[0]->child("Numero")->text, "5555");
    EXPECT_EQ(p.children[1]->text, "Fisica");
}

// Without ioDocument the interface speaks RPC with encoded values. The answer spreads its data:
// `return` refers to the array with id 1, whose first item refers to the Fone with id 2 and whose
// second is written in place. The expected result is 8, 9, the order of the array, although the 8
// stands last in the document.
TEST_F(SoapCall, RpcEncodedTypesEveryValueAndReadsOutOfLineArrays) {
    registerPessoaService(false);
    LoopbackHttpPeer peer([](const PeerRequest&) {
        return PeerResponse{
            200,
            envelope("<NS1:ListarResponse xmlns:NS1=\"" + kServiceNs.toUtf8() +
                         "\"><return href=\"#1\"/></NS1:ListarResponse>"
                         "<SOAP-ENC:Array id=\"1\" SOAP-ENC:arrayType=\"NS2:Fone[2]\"><item href=\"#2\"/>"
                         "<item><Numero xsi:type=\"xsd:string\">9</Numero></item></SOAP-ENC:Array>"
                         "<NS2:Fone id=\"2\"><Numero xsi:type=\"xsd:string\">8</Numero></NS2:Fone>",
                     "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:NS2=\"" +
                         kDataNs.toUtf8() + "\"")};
    });
    THTTPRIO rio("IPessoas", peer.url());
    auto* fone = new Fone;
    fone->SetNumero("1");
    const QList<Fone*> enviados{fone};
    // registerPessoaService registers no Listar. The call gets by with the names and C++ types
    // given in the Arg list.
    const QList<Fone*> fones =
        rio.Invoke<QList<Fone*>>("Listar", {Arg<QString>("filtro", "a&b"), Arg<int>("limite", 30),
                                            Arg<QList<Fone*>>("fones", enviados)});
    // The list sent stays with the caller, and the objects of the list returned become the
    // caller's too, so both are freed here. The request is checked from the bytes the peer kept,
    // so it no longer needs these objects.
    qDeleteAll(enviados);
    ASSERT_EQ(fones.size(), 2);
    EXPECT_EQ(fones[0]->FNumero, "8");
    EXPECT_EQ(fones[1]->FNumero, "9");
    qDeleteAll(fones);

    const QByteArray body = peer.requests().front().body;
    const SentCall call = parseSent(body);
    EXPECT_EQ(envelopeBody(*call.root).attribute(kSoapEnvNs, "encodingStyle"), kSoapEncNs);
    ASSERT_EQ(call.operation->children.size(), 3u);
    const SoapNode& filtro = *call.operation->children[0];
    // RPC parameters have no namespace; the receiver learns the type from xsi:type instead, which
    // is why the tests below look at it for each parameter.
    EXPECT_EQ(filtro.name, (XmlName{"", "filtro"}));
    EXPECT_EQ(filtro.xsiType, (XmlName{kXsdNs, "string"}));
    EXPECT_EQ(filtro.text, "a&b");
    EXPECT_EQ(call.operation->children[1]->xsiType, (XmlName{kXsdNs, "int"}));
    const SoapNode& array = *call.operation->children[2];
    EXPECT_EQ(array.xsiType, (XmlName{kSoapEncNs, "Array"}));
    // Only the end is compared, as the prefix is the writer's choice. The number in brackets is
    // the item count, here one phone.
    EXPECT_TRUE(array.attribute(kSoapEncNs, "arrayType").endsWith(":Fone[1]"));
    ASSERT_EQ(array.children.size(), 1u);
    EXPECT_EQ(array.children[0]->name, (XmlName{"", "item"}));
    EXPECT_EQ(array.children[0]->xsiType, (XmlName{kDataNs, "Fone"}));
    // Members of an encoded object are unqualified, unlike in document style, where the same
    // Numero carries the data namespace.
    EXPECT_EQ(array.children[0]->child("Numero")->name.ns, "");
}

// The status is 500, yet the fault in the body decides the kind of error.
// AnHttpErrorWithoutFaultStaysAnHttpError covers the same status without a fault.
TEST_F(SoapCall, AFaultBecomesATypedError) {
    registerPessoaService(true);
    LoopbackHttpPeer peer([](const PeerRequest&) {
        return PeerResponse{500, envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                          "<faultstring>CEP inexistente</faultstring><detail><erro>42</erro>"
                                          "</detail></soap:Fault>")};
    });
    THTTPRIO rio("IPessoas", peer.url());
    try {
        rio.InvokeVoid("Gravar", {});
        FAIL() << "no fault";
    } catch (const ERemotableException& e) {
        EXPECT_EQ(e.Message(), "CEP inexistente");
        // The code is kept as the text of the element, prefix included, and the detail is the
        // markup inside `detail` without the element itself.
        EXPECT_EQ(e.FaultCode(), "soap:Server");
        EXPECT_EQ(e.FaultDetail(), "<erro>42</erro>");
    }
}

TEST_F(SoapCall, HostileOrBrokenAnswersGiveClearErrors) {
    registerPessoaService(true);
    // The tags are never closed. The nesting limit therefore has to stop the parser on the way
    // down; if it reached the end, the complaint would be about malformed XML instead.
    QByteArray deep;
    for (int i = 0; i < 200; ++i)
        deep += "<a>";
    // All answers come with status 200, so the error has to arise from reading the body. The
    // message fragment shows which check stopped it. In the loop case the element with id 1 holds
    // a Conjuge that refers to id 1 again, so following it would not end.
    const struct {
        const char* label;
        int status;
        QByteArray body;
        const char* message;
    } cases[] = {
        {"not xml", 200, "Internal error, try later", "Resposta SOAP inválida"},
        {"not an envelope", 200, "<html><body>oi</body></html>", "não é um envelope SOAP"},
        {"entity expansion", 200,
         "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
         "\"&a;&a;&a;&a;&a;&a;\">]>"
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>&b;</soap:Body>"
         "</soap:Envelope>",
         "declarações de tipo de documento"},
        {"deep nesting", 200, envelope(deep), "aninhamento"},
        {"huge", 200, envelope("<x>" + QByteArray(3000, 'x') + "</x>"), "muito grande"},
        {"dangling reference", 200, envelope("<r><GravarResult href=\"#9\"/></r>"), "sem destino"},
        {"empty body", 200, envelope(""), "sem conteúdo"},
        {"reference loop", 200,
         envelope("<r><GravarResult href=\"#1\"/></r><p id=\"1\"><Conjuge href=\"#1\"/></p>"), "encadeadas"},
    };
    for (const auto& c : cases) {
        // The handler holds `c` by reference, which works because the peer ends with the same pass
        // of the loop.
        LoopbackHttpPeer peer([&](const PeerRequest&) { return PeerResponse{c.status, c.body}; });
        THTTPRIO rio("IPessoas", peer.url());
        // Small enough for the 3000 characters of the "huge" case to exceed it, and large enough
        // for the others: 200 times `<a>` is 600 bytes plus the envelope, so that case reaches the
        // nesting check.
        rio.Limits().maxBytes = 2048;
        try {
            std::unique_ptr<Pessoa> r(rio.Invoke<Pessoa*>("Gravar", {}));
            ADD_FAILURE() << c.label << ": no error";
        } catch (const ESoapError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.message))) << c.label << ": " << e.what();
        }
    }
}

// A plain text body holds no fault to report, so the caller sees the transport's own error type
// and can tell it from an answer of the service.
TEST_F(SoapCall, AnHttpErrorWithoutFaultStaysAnHttpError) {
    registerPessoaService(true);
    LoopbackHttpPeer peer([](const PeerRequest&) { return PeerResponse{500, "boom", "text/plain"}; });
    THTTPRIO rio("IPessoas", peer.url());
    EXPECT_THROW(rio.InvokeVoid("Gravar", {}), erp::net::EHttpError);
}

TEST_F(SoapCall, UnregisteredTypesAndInterfacesStopTheCall) {
    // Registers the interface alone. Pessoa is left unknown, so the call gets past the interface
    // and fails on its argument.
    InvRegistry().RegisterInterface("IPessoas", kServiceNs, "utf-8");
    THTTPRIO rio("IPessoas", "http://127.0.0.1:1/");
    Pessoa pessoa;
    try {
        // Only builds the request. The error has to come before anything is sent, so the test
        // needs no peer.
        rio.BuildRequest("Gravar", {Arg<Pessoa*>("pessoa", &pessoa)});
        FAIL();
    } catch (const ESoapError& e) {
        EXPECT_TRUE(e.Message().startsWith("Remotable Type ")) << e.what();
        EXPECT_TRUE(e.Message().endsWith(" not registered"));
    }
    THTTPRIO unknown("INada", "http://127.0.0.1:1/");
    // Here the interface itself is missing; the empty argument list leaves no type that could fail
    // first.
    EXPECT_THROW(unknown.BuildRequest("X", {}), ESoapError);
}
