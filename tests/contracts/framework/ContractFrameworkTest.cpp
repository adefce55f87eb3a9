// Generated-contract shape: Specified flags, XML of holder and element classes, ownership and the order
// of destruction, and the counted registration of a unit.
#include <gtest/gtest.h>

#include "ProprietarioContract.h"
#include "platform/soap/SoapXml.h"

using namespace contratos_teste;
using erp::soap::parseXml;
using erp::soap::SoapNode;

namespace {

// Objects that say when they go, and how many are alive.
std::vector<QString> destruidos;
// Raised by each tracked constructor and lowered by each destructor. Zero after a holder is gone
// means that everything was freed; a positive rest is a leak.
int vivos = 0;

// Keeps its own copy of the name, so the destructor can record it whatever the base class holds.
// It is not registered itself and is written as the Pessoa it derives from.
class PessoaRastreada : public Pessoa {
public:
    explicit PessoaRastreada(const QString& nome) : m_nome(nome) {
        ++vivos;
        SetNome(nome);
    }
    // Runs when a holder deletes the object through a base pointer, and appends the name, so the
    // list shows the order of destruction.
    ~PessoaRastreada() override {
        --vivos;
        destruidos.push_back(m_nome);
    }

private:
    QString m_nome;
};

// Records a fixed label instead of a name, since a test uses at most one.
class EmpresaRastreada : public Empresa2 {
public:
    EmpresaRastreada() { ++vivos; }
    ~EmpresaRastreada() override {
        --vivos;
        destruidos.push_back(QStringLiteral("empresa"));
    }
};

// The same tracking for a decimal, which is a heap object owned by its holder too.
class DecimalRastreado : public TXSDecimal {
public:
    explicit DecimalRastreado(const QString& v) : TXSDecimal(v) { ++vivos; }
    ~DecimalRastreado() override {
        --vivos;
        destruidos.push_back(QStringLiteral("decimal"));
    }
};

// Gives each test fresh registries holding just the WSFrota unit. The unit's counter outlives the
// registries, so it has to be wound back to 0, or Initialization would only count and register
// nothing.
struct Contratos : ::testing::Test {
    void SetUp() override {
        erp::soap::destroyRegistries();
        erp::soap::createRegistries();
        // As a module load: fresh registries, then the unit's start-up.
        while (WSFrota.Counter() < 0)
            WSFrota.Finalization();
        WSFrota.Initialization();
        // Both are globals shared by all tests of the process, so leftovers of an earlier test are
        // cleared here.
        destruidos.clear();
        vivos = 0;
    }
    void TearDown() override { erp::soap::destroyRegistries(); }
};

// Writes the object and parses the text again, so the tests compare elements rather than strings.
// The caller owns the tree and must keep it while using its nodes.
std::unique_ptr<SoapNode> escrito(const TRemotable& o, const QString& nome = QStringLiteral("Proprietario")) {
    return parseXml(erp::soap::ObjectToXml(o, kFrota, nome));
}

std::vector<QString> filhos(const SoapNode& n) {
    std::vector<QString> r;
    for (const auto& c : n.children)
        r.push_back(c->name.local);
    return r;
}

} // namespace

// A setter call, not the value, decides whether an element is written.
TEST_F(Contratos, OnlyElementsWhoseSetterRanAreWritten) {
    Proprietario2 p;
    // Nothing was set, so the root is written without children.
    EXPECT_TRUE(escrito(p)->children.empty());
    p.SetCIOT(QStringLiteral("1"));
    p.SetCIOT(QStringLiteral("123")); // twice: one element, the last value
    p.SetValorValePedagio(new TXSDecimal(QStringLiteral("10.50")));
    auto xml = escrito(p);
    EXPECT_EQ(filhos(*xml), (std::vector<QString>{"CIOT", "ValorValePedagio"}));
    EXPECT_EQ(xml->child("CIOT")->text, "123");
    EXPECT_EQ(xml->child("CIOT")->name.ns, kFrota);
    EXPECT_EQ(xml->child("ValorValePedagio")->text, "10.50");
    // The first enumeration value, set, is written; an object set to none is written as nil.
    p.SetTipoTACVeiculo(TipoProprietarioVeiculo::TACAgregado);
    // Setting null still turns the flag on; that is how a nil element differs from an absent one.
    p.SetTransportadorTerceiro(nullptr);
    xml = escrito(p);
    // TipoTACVeiculo was set after ValorValePedagio and is still written before it: the order
    // follows the class description, not the setter calls.
    EXPECT_EQ(filhos(*xml),
              (std::vector<QString>{"CIOT", "TipoTACVeiculo", "TransportadorTerceiro", "ValorValePedagio"}));
    EXPECT_EQ(xml->child("TipoTACVeiculo")->text, "TACAgregado");
    EXPECT_TRUE(xml->child("TransportadorTerceiro")->nil);
    EXPECT_TRUE(p.IsTransportadorTerceiroStored());
}

// Sets the same members on a holder class and on the element class derived from it, and expects
// the same bytes.
TEST_F(Contratos, HolderAndElementClassWriteTheSameXml) {
    Proprietario2 holder;
    Proprietario element;
    // The cast gives both list entries one pointer type, without which the type of the list could
    // not be deduced.
    for (Proprietario2* p : {&holder, static_cast<Proprietario2*>(&element)}) {
        p->SetCIOT(QStringLiteral("9"));
        // Each object needs a company of its own, since both destructors free the one they hold;
        // sharing it would delete it twice.
        auto* e = new Empresa2;
        e->SetCNPJ(QStringLiteral("123"));
        p->SetTransportadorTerceiro(e);
    }
    EXPECT_EQ(erp::soap::ObjectToXml(holder, kFrota, "Proprietario"),
              erp::soap::ObjectToXml(element, kFrota, "Proprietario"));
    const auto xml = escrito(holder);
    // Elements of the nested type are in its own namespace.
    EXPECT_EQ(xml->child("TransportadorTerceiro")->child("CNPJ")->name.ns, kPessoas);

    auto& types = erp::soap::RemTypeRegistry();
    EXPECT_EQ(types.find(typeid(Proprietario2))->xmlName, "Proprietario");
    EXPECT_EQ(types.find(typeid(Proprietario))->xmlName, "Proprietario");
    // Same XML name, other namespace: two distinct types.
    EXPECT_EQ(types.find(typeid(Empresa4))->xmlName, types.find(typeid(Empresa3))->xmlName);
    EXPECT_NE(types.find(typeid(Empresa4))->ns, types.find(typeid(Empresa3))->ns);
    // The unit registers Pessoa2 a second time under another namespace at its end, and that
    // attempt must leave no trace.
    EXPECT_EQ(types.find(typeid(Pessoa2))->ns, kPessoas) << "the first registration stays";
}

// An array left unset gives no element at all, not an empty one.
TEST_F(Contratos, ArraysAreWrittenOnlyWhenSetWithTheirItemNames) {
    Frota2 f;
    EXPECT_TRUE(escrito(f, "Frota")->children.empty());
    f.SetMotoristas({new PessoaRastreada("a"), new PessoaRastreada("b")});
    f.SetPlacas({"ABC1234"});
    const auto xml = escrito(f, "Frota");
    ASSERT_EQ(filhos(*xml), (std::vector<QString>{"Motoristas", "Placas"}));
    // The item name comes from the registration of the property, so the tracked subclass is
    // written as Pessoa.
    EXPECT_EQ(filhos(*xml->child("Motoristas")), (std::vector<QString>{"Pessoa", "Pessoa"}));
    EXPECT_EQ(xml->child("Motoristas")->children[1]->child("Nome")->text, "b");
    EXPECT_EQ(xml->child("Placas")->children[0]->name.local, "string");
}

// Checks both that all held objects are freed and in which order, using the tracked classes.
TEST_F(Contratos, AHolderFreesObjectArraysFirstThenSingleObjectsInDeclarationOrder) {
    {
        auto* frota = new Frota2;
        // The owner is set before the drivers, yet must go after them: arrays come first whatever
        // the order of the setters.
        frota->SetDono(new PessoaRastreada("dono"));
        frota->SetMotoristas({new PessoaRastreada("m1"), new PessoaRastreada("m2")});
        frota->SetReserva(new PessoaRastreada("reserva"));
        EXPECT_EQ(vivos, 4);
        delete frota;
    }
    EXPECT_EQ(vivos, 0);
    EXPECT_EQ(destruidos, (std::vector<QString>{"m1", "m2", "dono", "reserva"}));

    destruidos.clear();
    {
        Proprietario p;
        // Set in the reverse of the declaration order, so the expected list can only come from the
        // destructor's own sequence.
        p.SetValorValePedagio(new DecimalRastreado("1"));
        p.SetTransportadorTerceiro(new EmpresaRastreada);
        p.SetResponsavelValePedagio(new PessoaRastreada("responsavel"));
        p.SetFornecedorValePedagio(new PessoaRastreada("fornecedor"));
        p.SetCIOT("x");
    }
    EXPECT_EQ(vivos, 0);
    EXPECT_EQ(destruidos, (std::vector<QString>{"fornecedor", "responsavel", "empresa", "decimal"}));

    destruidos.clear();
    { Proprietario vazio; } // holds nothing: frees nothing, does not fail
    EXPECT_TRUE(destruidos.empty());
}

// Reads a document with three of the seven members and checks values and flags.
TEST_F(Contratos, ReadingSetsExactlyTheElementsPresent) {
    // The nested Nome has to switch to the namespace of its own type; the other elements inherit
    // that of the root.
    const QByteArray xml =
        "<Proprietario xmlns=\"" + kFrota.toUtf8() +
        "\"><CIOT>77</CIOT><FornecedorValePedagio><Nome xmlns=\"" + kPessoas.toUtf8() +
        "\">Zé</Nome></FornecedorValePedagio><TipoTACVeiculo>Outros</TipoTACVeiculo></Proprietario>";
    const auto node = parseXml(xml);
    Proprietario p;
    erp::soap::ReadContext rc;
    erp::soap::readObject(*node, rc, p);
    EXPECT_TRUE(p.IsCIOTStored());
    EXPECT_EQ(p.CIOT(), "77");
    // Stops the test here if the object is missing, as the next line reads through its pointer.
    ASSERT_TRUE(p.IsFornecedorValePedagioStored());
    EXPECT_EQ(p.FornecedorValePedagio()->Nome(), "Zé");
    EXPECT_EQ(p.TipoTACVeiculo(), TipoProprietarioVeiculo::Outros);
    // Absent from the document, so the flag stays off.
    EXPECT_FALSE(p.IsValorValePedagioStored());
    EXPECT_FALSE(p.IsNumeroCompraValePedagioStored());
}

// Checks the counted start-up, then the content and order of both registries.
TEST_F(Contratos, TheUnitRegistersOnceInTheStatedOrder) {
    // The count grows with every test's SetUp in the same process, so only the difference matters.
    const int antes = registrosWSFrota;
    WSFrota.Initialization(); // a second start-up pass
    EXPECT_EQ(registrosWSFrota, antes);
    // One step down from SetUp and one from the pass above: 0, -1, -2. Two finalizations bring it
    // back to 0.
    EXPECT_EQ(WSFrota.Counter(), -2);
    WSFrota.Finalization();
    WSFrota.Finalization();
    EXPECT_EQ(WSFrota.Counter(), 0);

    // Looked up after the counter has returned to 0, so this also relies on Finalization leaving
    // the registrations in place.
    const auto* i = erp::soap::InvRegistry().find("IFrota");
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(i->document);
    // The operation name takes the place of %operationName% in the registered pattern.
    EXPECT_EQ(i->soapAction("BuscarFrota"), "http://contratos.teste/servicoIFrota/BuscarFrota");
    // The unit registers this method twice, and the two calls must end up as one entry.
    ASSERT_EQ(i->methods.size(), 1u);
    EXPECT_EQ(i->methods[0].returnName, "BuscarFrotaResult");
    ASSERT_EQ(i->methods[0].params.size(), 2u);
    // The result is listed as the last parameter, under the same name as the return value.
    EXPECT_EQ(i->methods[0].params[1].name, "BuscarFrotaResult");
    std::vector<QString> ordem;
    // The types come in registration order, and the repeated Pessoa2 adds no entry.
    for (const auto* t : erp::soap::RemTypeRegistry().userTypes())
        ordem.push_back(t->name);
    EXPECT_EQ(ordem, (std::vector<QString>{"Pessoa2", "Pessoa", "Empresa4", "Empresa2", "Empresa3",
                                           "TipoProprietarioVeiculo", "Proprietario2", "Proprietario",
                                           "ArrayOfPessoa", "ArrayOfstring", "Frota2"}));
}
