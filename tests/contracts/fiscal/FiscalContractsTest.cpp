// The generated contract types: what a holder frees and in which order (counted instances), and what
// an object writes: only the elements set, in ordinal order, nil for an object set to none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FiscalTestSupport.h"
#include "platform/soap/SoapXml.h"

using namespace fiscaltest;
using erp::soap::parseXml;
using erp::soap::SoapNode;

namespace {

// Names in the order in which their destructors ran. The tests compare the whole vector, so a
// missing, extra or misplaced release fails.
std::vector<std::string> liberados;
// Instances built through Rastreado and not yet destroyed. Zero at the end of a test means that
// the holders leaked none of them.
int vivos = 0;

// Any contract object or value object that counts itself and says when it goes.
template <class Base> class Rastreado : public Base {
public:
    explicit Rastreado(std::string nome) : m_nome(std::move(nome)) { ++vivos; }
    // This body runs before the destructor of Base, so an object's name is recorded before Base
    // frees what the object holds. That is why "vale" comes before "valor do vale" in the expected
    // lists.
    ~Rastreado() override {
        --vivos;
        liberados.push_back(m_nome);
    }

private:
    std::string m_nome;
};

// The caller owns the raw pointer until a setter hands it to a holder, which then deletes it in
// its own destructor.
template <class Base> Rastreado<Base>* novo(const char* nome) {
    return new Rastreado<Base>(nome);
}

struct Contratos : UnitFixture {
    void SetUp() override {
        // Both records are globals shared by the tests, so what an earlier test left must go
        // before the next one counts.
        liberados.clear();
        vivos = 0;
    }
};

// Keeps document order and drops the namespaces, so tests that care about a namespace look at the
// node itself.
std::vector<QString> filhos(const SoapNode& n) {
    std::vector<QString> r;
    for (const auto& c : n.children)
        r.push_back(c->name.local);
    return r;
}

// Writes the object and parses the bytes again, so the checks see what a receiver would see. The
// tests register the object's unit with registraSo before they call this.
std::unique_ptr<SoapNode> escrito(const erp::soap::TRemotable& o, const QString& nome) {
    return parseXml(erp::soap::ObjectToXml(o, "urn:teste", nome));
}

} // namespace

TEST_F(Contratos, AManualManifestFreesItsListsThenItsVehicleWithTheTrailersBeforeTheVehiclesObjects) {
    using namespace WSMDFe;
    // A plain MDFeManual rather than a tracked one, so it appears neither in the count nor in the
    // list of names.
    auto* manual = new MDFeManual;
    auto* vale = novo<ValePedagio>("vale");
    vale->SetValorValePedagio(novo<TXSDecimal>("valor do vale"));
    auto* motorista = novo<Motorista>("motorista");
    motorista->SetTransportador(novo<Empresa2>("transportador"));
    // Set after the transportador yet expected before it in the list: the order of the setter
    // calls plays no part.
    motorista->SetEndereco(novo<Endereco>("endereco"));
    auto* reboque = novo<Veiculo>("reboque");
    reboque->SetProprietario(novo<Proprietario>("proprietario do reboque"));
    auto* veiculo = novo<Veiculo>("veiculo");
    // Set out of order: the declaration order decides.
    veiculo->SetValorContainerAverbacao(novo<TXSDecimal>("valor do container"));
    veiculo->SetProprietario(novo<Proprietario>("proprietario"));
    veiculo->SetReboques({reboque});
    veiculo->SetAnexos({novo<Anexo>("anexo")});
    manual->SetVeiculo(veiculo);
    manual->SetMotoristas({motorista});
    manual->SetListaValePedagio({vale});
    manual->SetListaCIOT({novo<CIOT>("ciot 1"), novo<CIOT>("ciot 2")});
    // A list of numbers has nothing to free and adds no name to the expected list.
    manual->SetProtocolosDasCargas({1, 2});
    // Three names for the vale and ciot objects' lists would be too few to count by eye: 2 for the
    // vale, 3 for the motorista, 2 for the reboque, 4 for the veiculo with its own objects, and 2
    // for the ciots make 13.
    EXPECT_EQ(vivos, 13);
    delete manual;
    EXPECT_EQ(vivos, 0);
    // Each object reports before the objects it holds go.
    EXPECT_EQ(liberados,
              (std::vector<std::string>{"ciot 1", "ciot 2", "vale", "valor do vale", "motorista", "endereco",
                                        "transportador", "veiculo", "anexo", "reboque",
                                        "proprietario do reboque", "proprietario", "valor do container"}));
}

TEST_F(Contratos, HoldersFreeObjectArraysFirstThenSingleObjectsEachInDeclarationOrder) {
    {
        using namespace WSMDFe;
        // Lives on the stack inside its own block, so its destructor has run by the time the list
        // is compared below.
        Viagem viagem;
        viagem.SetTerminalAtracacao(novo<TerminalPorto>("terminal"));
        viagem.SetPortoAtracacao(novo<Porto>("porto"));
        viagem.SetNavio(novo<Navio>("navio"));
        // The list is set last but must be freed first, ahead of the three single objects.
        viagem.SetSchedules({novo<Schedule>("escala 1"), novo<Schedule>("escala 2")});
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"escala 1", "escala 2", "navio", "porto", "terminal"}));

    liberados.clear();
    {
        using namespace WSCTe;
        FaturasCTe2 faturas;
        // The single objects are set in the exact reverse of the expected order, so a release that
        // followed the calls would fail.
        faturas.SetViagem(novo<Viagem>("viagem"));
        faturas.SetValorTotal(novo<TXSDecimal>("total"));
        faturas.SetValorIndividual(novo<TXSDecimal>("individual"));
        faturas.SetFavorecido(novo<Pessoa>("favorecido"));
        faturas.SetEmpresa(novo<Empresa>("empresa"));
        faturas.SetDesconto(novo<TXSDecimal>("desconto"));
        faturas.SetFaturas({novo<Faturas>("fatura 1"), novo<Faturas>("fatura 2")});
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"fatura 1", "fatura 2", "desconto", "empresa",
                                                   "favorecido", "individual", "total", "viagem"}));

    liberados.clear();
    {
        using namespace WSNFe;
        NotaFiscal nota; // class NotaFiscal3
        nota.SetValorFrete(novo<TXSDecimal>("frete"));
        nota.SetEmitente(novo<Pessoa>("emitente"));
        nota.SetDataEmissao(novo<TXSDateTime>("emissao"));
        nota.SetProdutos({novo<Produto>("produto")});
        nota.SetSerie("1");
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"produto", "emissao", "emitente", "frete"}));

    liberados.clear();
    {
        // Only what is present goes; a holder of nothing frees nothing; a type of values only holds nothing.
        WSCTe::FaturasCTe2 parcial;
        // An empty list is a list that was set and still frees nothing.
        parcial.SetFaturas({});
        parcial.SetEmpresa(novo<WSCTe::Empresa>("so a empresa"));
        WSCTe::FaturasCTe2 vazia;
        WSCTe::Banco2 banco;
        banco.SetCodigoBanco("001");
        WS_MDE::NFeStruct nota;
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"so a empresa"}));
    EXPECT_EQ(vivos, 0);
}

// A setter gives up the old pointer without deleting it, so whoever replaces an object must keep
// its address and free it.
TEST_F(Contratos, ASetterStoresTheNewObjectWithoutFreeingTheOneHeldBefore) {
    auto* primeiro = novo<WSMDFe::Navio>("primeiro");
    {
        WSMDFe::Viagem viagem;
        viagem.SetNavio(primeiro);
        viagem.SetNavio(novo<WSMDFe::Navio>("segundo"));
        EXPECT_EQ(vivos, 2);
    }
    EXPECT_EQ(liberados, (std::vector<std::string>{"segundo"}));
    // Nobody else holds it any more. It is deleted after the comparison, because its destructor
    // would add "primeiro" to the list.
    delete primeiro;
}

TEST_F(Contratos, OnlyElementsWhoseSetterRanAreWrittenInOrdinalOrder) {
    registraSo(WSMDFe::Unit);
    {
        // The worked type: two setters, two elements; the enumeration left out although it holds a value.
        WSMDFe::Proprietario p;
        EXPECT_TRUE(escrito(p, "Proprietario")->children.empty());
        p.SetValorValePedagio(new erp::soap::TXSDecimal("12.34"));
        p.SetCIOT("123");
        const auto xml = escrito(p, "Proprietario");
        // The value was set first and CIOT second, yet CIOT is written first.
        EXPECT_EQ(filhos(*xml), (std::vector<QString>{"CIOT", "ValorValePedagio"}));
        EXPECT_EQ(xml->child("CIOT")->name.ns,
                  kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Frota");
        // The getter gives a value although no setter ran. Whether the element is written depends
        // on the stored flag, not on the value.
        EXPECT_EQ(p.TipoTACVeiculo(), WSMDFe::TipoProprietarioVeiculo::TACAgregado);
        EXPECT_FALSE(p.IsTipoTACVeiculoStored());
    }
    {
        // Capitals sort first: RNTC before Reboques; tipoMotorista after Transportador.
        WSMDFe::Veiculo2 v;
        // Setting an empty list counts as setting it, so an empty Reboques element is still
        // expected.
        v.SetReboques({});
        v.SetRNTC("rntc");
        v.SetPossuiTagValePedagio(false);
        EXPECT_EQ(filhos(*escrito(v, "Veiculo")),
                  (std::vector<QString>{"PossuiTagValePedagio", "RNTC", "Reboques"}));
        WSMDFe::Motorista2 m;
        m.SettipoMotorista(WSMDFe::TipoMotorista::Todos);
        m.SetTransportador(nullptr);
        const auto xml = escrito(m, "Motorista");
        EXPECT_EQ(filhos(*xml), (std::vector<QString>{"Transportador", "tipoMotorista"}));
        EXPECT_TRUE(xml->child("Transportador")->nil) << "an object set to none travels as nil";
        EXPECT_EQ(xml->child("tipoMotorista")->text, "Todos");
    }
    registraSo(WSCTe::Unit);
    {
        // Set to false: written; never set: left out, though not nillable.
        WSCTe::RetornoOfboolean2 r;
        r.SetStatus(false);
        // An empty text is written too, because the call to the setter is what counts.
        r.SetMensagem("");
        const auto xml = escrito(r, "RetornoOfboolean");
        EXPECT_EQ(filhos(*xml), (std::vector<QString>{"Mensagem", "Status"}));
        EXPECT_EQ(xml->child("Status")->text, "false");
        // A double and two longs where the service has them.
        WSCTe::CTeSubstituicao s;
        // Fourteen digits must come out in full, with neither an exponent nor a decimal part.
        s.SetEmitente(12345678901234.0);
        EXPECT_EQ(escrito(s, "CTeSubstituicao")->child("Emitente")->text, "12345678901234");
        WSCTe::ModalAereo a;
        // This is 2^53 + 1, which a double cannot hold, so the digits survive only if the value
        // stays an integer all the way.
        a.SetNumeroMinuta(9007199254740993LL);
        EXPECT_EQ(escrito(a, "ModalAereo")->child("NumeroMinuta")->text, "9007199254740993");
    }
}

TEST_F(Contratos, HolderAndElementClassWriteTheSameXmlAndTheTwoCTeTypesDiffer) {
    registraSo(WSCTe::Unit);
    WSCTe::CTe3 holder;
    WSCTe::CTe element;
    // The element class derives from the holder, so one pointer type lets the same setters run on
    // both objects.
    for (WSCTe::CTe3* c : {&holder, static_cast<WSCTe::CTe3*>(&element)}) {
        c->SetChave("3519");
        c->SetDataEmissao(new erp::soap::TXSDateTime(QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC)));
        // Made anew in each pass, since both objects free what they hold and a shared one would be
        // deleted twice.
        auto* emitente = new WSCTe::Empresa;
        emitente->SetCNPJ("123");
        c->SetEmitente(emitente);
    }
    EXPECT_EQ(erp::soap::ObjectToXml(holder, "urn:t", "CTe"),
              erp::soap::ObjectToXml(element, "urn:t", "CTe"));
    const auto xml = escrito(holder, "CTe");
    // The first 19 characters reach as far as the seconds; a fraction or zone suffix after them is
    // left unchecked.
    EXPECT_EQ(xml->child("DataEmissao")->text.left(19), "2026-12-01T08:30:00");
    EXPECT_EQ(xml->child("Emitente")->child("CNPJ")->name.ns,
              kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas");
    // The other CTe carries its dates as text, in its own namespace.
    WSCTe::CTe2 outro;
    outro.SetDataEmissao("01/12/2026");
    const auto xml2 = escrito(outro, "CTe");
    EXPECT_EQ(xml2->child("DataEmissao")->text, "01/12/2026");
    EXPECT_EQ(xml2->child("DataEmissao")->name.ns,
              kDataContractBase + "/2004/07/Dominio.ObjetosDeValor.WebService.CTe");
}

TEST_F(Contratos, TheReceivedDocumentStructWritesAllItsElementsInContractOrder) {
    registraSo(WS_MDE::Unit);
    WS_MDE::NFeStruct nota;
    const auto xml = escrito(nota, "NFeStruct");
    // No setter has run, yet all fourteen elements are expected, and "situacao" before "serie"
    // shows that the order is not alphabetical.
    EXPECT_EQ(filhos(*xml),
              (std::vector<QString>{"chave", "situacao", "serie", "dtautorizacao", "dtemissao",
                                    "dtcancelamento", "docdestinatario", "nomedestinatario", "cnpj", "nnf",
                                    "codnf", "xmldestinatario", "eventos", "email"}));
    EXPECT_EQ(xml->child("nnf")->text, "0");
    EXPECT_EQ(xml->child("chave")->text, "");
}
