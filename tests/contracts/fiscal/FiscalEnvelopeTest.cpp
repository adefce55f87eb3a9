// Namespaces in written requests: a parameter's element belongs to the operation, what it holds to the
// namespace registered for the parameter; array items inside classes to their own type's namespace.
#include <gtest/gtest.h>

#include "FiscalTestSupport.h"
#include "platform/soap/SoapClient.h"

using namespace fiscaltest;
using erp::soap::Arg;
using erp::soap::SoapNode;
using erp::soap::THTTPRIO;
using erp::soap::XmlName;

namespace {

// The operation pointer leads into the tree that root owns, so it is valid only while the Envelope
// lives.
struct Envelope {
    std::unique_ptr<SoapNode> root;
    const SoapNode* operation = nullptr;
};

Envelope build(const QString& iface, const QString& operation, const std::vector<erp::soap::SoapArg>& args) {
    Envelope e;
    e.root = erp::soap::parseEnvelope(THTTPRIO(iface).BuildRequest(operation, args));
    // Takes the first child of the body as the operation element, so the body must have at least
    // one child.
    e.operation = erp::soap::envelopeBody(*e.root).children.front().get();
    return e;
}

// The path is appended to the common base as it stands, so it has to begin with a slash.
QString dc(const char* path) {
    return kDataContractBase + QString::fromLatin1(path);
}

struct EnvelopeNamespaces : UnitFixture {};

} // namespace

TEST_F(EnvelopeNamespaces, ArrayParameterItemsTakeTheRegisteredNamespace) {
    registraSo(WSNFe::Unit);
    // The operation has more parameters than the two given here; the test looks at one text and
    // one text array.
    const Envelope e =
        build("INFe", "EnvioNFeColeta",
              {Arg<QString>("numeroOS", "OS-1"), Arg<QList<QString>>("listaLacres", {"L1", "L2"})});
    const SoapNode* lacres = e.operation->child("listaLacres");
    ASSERT_NE(lacres, nullptr);
    EXPECT_EQ(lacres->name.ns, kServiceNamespace);
    ASSERT_EQ(lacres->children.size(), 2u);
    for (const auto& item : lacres->children)
        EXPECT_EQ(item->name, (XmlName{kArraysNamespace, "string"}));
    EXPECT_EQ(e.operation->child("numeroOS")->name.ns, kServiceNamespace);

    auto* token = new WSNFe::TokenNF;
    token->SetToken("tk-1");
    // The list holds pointers to the holder class while the object is of the element class. The
    // list does not own it, hence the delete after the request has been built and parsed.
    const QList<WSNFe::TokenNF2*> tokens{token};
    const Envelope n = build("INFe", "IntegrarNotasFiscais", {Arg("TokensXMLNotasFiscais", tokens)});
    delete token;
    const SoapNode* lista = n.operation->child("TokensXMLNotasFiscais");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->name.ns, kServiceNamespace);
    ASSERT_EQ(lista->children.size(), 1u);
    const QString nfe = dc("/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe");
    // The array element belongs to the service, but the item and the Token inside it belong to the
    // namespace registered for the parameter.
    EXPECT_EQ(lista->children[0]->name, (XmlName{nfe, "TokenNF"}));
    EXPECT_EQ(lista->children[0]->child("Token")->name.ns, nfe);
}

TEST_F(EnvelopeNamespaces, ArraysInsideClassesPutTheirItemsInTheItemTypesNamespace) {
    registraSo(WSMDFe::Unit);
    WSMDFe::MDFeManual manual;
    auto* ciot = new WSMDFe::CIOT;
    ciot->SetNumero("C-1");
    // The manual takes over the ciot and frees it when the test ends.
    manual.SetListaCIOT({ciot});
    const Envelope e =
        build("IMDFe", "SolicitarEmissaoMDFe", {Arg<WSMDFe::MDFeManual2*>("mdfeManual", &manual)});
    const SoapNode* lista = e.operation->child("mdfeManual")->child("ListaCIOT");
    ASSERT_NE(lista, nullptr);
    // Two namespaces meet here: ListaCIOT is a member of the manual and takes the manual's
    // namespace, while its items and their Numero take that of CIOT.
    EXPECT_EQ(lista->name.ns, dc("/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"));
    ASSERT_EQ(lista->children.size(), 1u);
    EXPECT_EQ(lista->children[0]->name, (XmlName{dc("/2004/07/Dominio.ObjetosDeValor.MDFe"), "CIOT"}));
    EXPECT_EQ(lista->children[0]->child("Numero")->name.ns, dc("/2004/07/Dominio.ObjetosDeValor.MDFe"));

    // A text array inside a class: the element in the class's namespace, the items in the arrays one.
    WSMDFe::MDFe mdfe;
    mdfe.SetChavesDeCTe({"3519"});
    // Written without an envelope, so the root is the mdfe element itself and its children are the
    // members.
    const QByteArray xml = erp::soap::ObjectToXml(mdfe, kServiceNamespace, "mdfe");
    const auto root = erp::soap::parseXml(xml);
    const SoapNode* chaves = root->child("ChavesDeCTe");
    ASSERT_NE(chaves, nullptr);
    EXPECT_EQ(chaves->name.ns, dc("/2004/07/Dominio.ObjetosDeValor.WebService.MDFe"));
    ASSERT_EQ(chaves->children.size(), 1u);
    EXPECT_EQ(chaves->children[0]->name, (XmlName{kArraysNamespace, "string"}));
}
