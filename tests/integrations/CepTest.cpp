// Postal-code client against a loopback postal-code service.
#include <QTest>
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "forms/NumEdit.h"
#include "integrations/U_CEP.h"
#include "integrations/WS_CEP.h"
#include "platform/db/Connection.h"
#include "platform/net/Encoding.h"
#include "platform/soap/Registry.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScopedState.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

// The values are, in order, the IBGE town code, the postal code, the address, the state, the town
// and the district. The service's code has no "-"; the client adds it, so 01001000 becomes
// 01001-000.
const CepRecord kSe{"3550308", "01001000", "Praça da Sé", "SP", "São Paulo", "Sé"};
// Differs from kSe in the address alone, which shows which of the two records a lookup used.
const CepRecord kSe2{"3550308", "01001000", "Praça da Sé - lado par", "SP", "São Paulo", "Sé"};

class Cep : public ::testing::Test {
protected:
    // The service is built with the token it expects. The client has to arrive at the same one
    // from the company's CGC, or its calls are refused.
    Cep() : servico(CalculaTokenCep(QStringLiteral("TORQA12345678000190"))) {
        soap::destroyRegistries();
        soap::createRegistries();
        // The registries have just been made anew, so the unit goes through its start-up again.
        // Finalization() is repeated while the counter is negative, so that Initialization()
        // begins from zero or above.
        while (WS_CEP.Counter() < 0)
            WS_CEP.Finalization();
        WS_CEP.Initialization();
        // Without its punctuation this is 12345678000190, the number after "TORQA" in the key
        // given to servico above.
        banco.exec(QStringLiteral(
            "UPDATE TORQA_FIS.EMPRESA SET CGC = '12.345.678/0001-90' WHERE CODIGO_EMPRESA = 1"));
        servico.porCep[QStringLiteral("01001000")] = {kSe, kSe2};
    }
    ~Cep() override { soap::destroyRegistries(); }

    // The form is declared last, so it is built after the database, the dialogs and the service
    // and destroyed before them.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    FakeCepService servico;
    TF_CEP cep;
};

TEST_F(Cep, MalformedCodesAreRefusedWithoutAsking) {
    // Five digits, a "-" and three digits are required. The cases are a missing "-", a "-" one
    // place early and one place late at the right total length, one digit too many, one too few,
    // and nothing.
    for (const char* codigo : {"01001000", "0100-1000", "010010-00", "01001-0000", "01001-00", ""})
        EXPECT_EQ(cep.Consulta(QString::fromLatin1(codigo)), -1) << codigo;
    EXPECT_TRUE(servico.requests().isEmpty());
}

TEST_F(Cep, AFoundCodeFillsTheDataFromTheFirstRecordAndAddsTownAndCode) {
    ASSERT_EQ(cep.Consulta(QStringLiteral("01001-000")), 0);
    EXPECT_EQ(cep.Dados.CEP, "01001-000");
    EXPECT_EQ(cep.Dados.Endereco, "Praça da Sé");
    EXPECT_EQ(cep.Dados.Municipio, "São Paulo");
    EXPECT_EQ(cep.Dados.UF, "SP");
    EXPECT_EQ(cep.Dados.Bairro, "Sé");
    EXPECT_EQ(cep.Dados.CodigoMunicipio, "3550308");

    // The call as the service reads it.
    ASSERT_EQ(servico.requests().size(), 1);
    const PeerRequest& r = servico.requests().front();
    EXPECT_EQ(r.target, "/WS/ConsultaCepWS.dll/soap/IZQVCep");
    EXPECT_EQ(r.header("SOAPAction"), "\"urn:U_ZQV-IZQVCep#ConsultaCep\"");
    QString operacao;
    const auto a = FakeCepService::argumentos(r, &operacao);
    EXPECT_EQ(operacao, "urn:U_ZQV-IZQVCep#ConsultaCep");
    EXPECT_EQ(a.at("cep"), "01001000");
    // An MD5 digest written in hex has 32 characters. The value itself is tested by the service,
    // which refuses a wrong token.
    EXPECT_EQ(a.at("pHashAut").size(), 32);
    EXPECT_TRUE(a.at("pInfo").startsWith("SR:")) << a.at("pInfo").toStdString();
    EXPECT_TRUE(a.at("pInfo").contains(" DB:TORQA U:"));
    EXPECT_TRUE(a.at("pInfo").endsWith(" UC:TESTE"));

    // A new town takes one number as its key and its code; the CEP is stored with its "-".
    const double id = cep.Dados.IDCidade;
    EXPECT_GT(id, 0);
    db::Binds b;
    b.set(QStringLiteral("ID"), id);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT CODIGO FROM TORQA_FIN.CIDADE WHERE ID_CIDADE = :ID"), b)
                  .toDouble(),
              id);
    EXPECT_EQ(
        banco
            .scalar(
                QStringLiteral("SELECT CODIGO_MUNICIPIO_IBGE FROM TORQA_FIN.CIDADE WHERE ID_CIDADE = :ID"), b)
            .toInt(),
        3550308);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT LOGRADOURO FROM TORQA_FIN.CEP WHERE CEP = '01001-000'"))
                  .toString(),
              "Praça da Sé");

    // Asked again: the town is reused and the CEP not inserted twice.
    ASSERT_EQ(cep.Consulta(QStringLiteral("01001-000")), 0);
    EXPECT_EQ(cep.Dados.IDCidade, id);
    // The counts rely on both tables being empty when the test starts: one row each after two
    // lookups means that the second added nothing.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CIDADE")), 1);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CEP")), 1);
}

TEST_F(Cep, ATownAlreadyKnownIsReused) {
    // The key 77 and the code 7 differ on purpose. Both Dados.IDCidade and the CODIGO_CIDADE of
    // the stored postal code have to take the key.
    banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.CIDADE VALUES (77, 7, 'São Paulo', 'SP', 3550308)"));
    ASSERT_EQ(cep.Consulta(QStringLiteral("01001-000")), 0);
    EXPECT_EQ(cep.Dados.IDCidade, 77);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CIDADE")), 1);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT CODIGO_CIDADE FROM TORQA_FIN.CEP")).toInt(), 77);
}

TEST_F(Cep, ResultCodesForUnknownCodesAndFailures) {
    // -1 covers both a malformed code and one the service does not know, while 9 stands for a
    // lookup that failed.
    EXPECT_EQ(cep.Consulta(QStringLiteral("99999-999")), -1) << "an empty answer";

    // Dados is filled before the town code is converted, so the failure leaves the record's values
    // in place but adds no town.
    servico.porCep[QStringLiteral("02002000")] = {{"abc", "02002000", "Rua X", "SP", "Nova", "Centro"}};
    EXPECT_EQ(cep.Consulta(QStringLiteral("02002-000")), 9) << "an IBGE code that is not a number";
    EXPECT_EQ(cep.Dados.Municipio, "Nova") << "the first record's values stay";
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CIDADE")), 0);

    servico.falha = true;
    EXPECT_EQ(cep.Consulta(QStringLiteral("01001-000")), 9) << "a fault";

    servico.falha = false;
    // The fixture's form already exists when this runs, so the change takes effect only because
    // the client reads the CGC at lookup time.
    banco.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET CGC = '99' WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(cep.Consulta(QStringLiteral("01001-000")), 9) << "another company's token is refused";

    {
        // The limit holds until the end of this block. The address alone has 3000 characters, so
        // the answer exceeds 2000 bytes whatever surrounds it.
        ScopedEnv limite("TORQA_CEP_MAX_RESPONSE_BYTES", "2000");
        servico.porCep[QStringLiteral("03003000")] = {
            {"3550308", "03003000", QString(3000, QLatin1Char('a')), "SP", "São Paulo", "Centro"}};
        EXPECT_EQ(cep.Consulta(QStringLiteral("03003-000")), 9) << "an answer past its limit";
        EXPECT_NE(cep.Dados.Endereco.size(), 3000);
    }

    // Placed last because the variable is not set again in this test, and any lookup after it
    // would find no service.
    qunsetenv("TORQA_CEP_HOST");
    EXPECT_EQ(cep.Consulta(QStringLiteral("01001-000")), 9) << "no service configured";
}

TEST_F(Cep, TheAddressSearchListsTheServiceRowsAndTheChosenOneIsLookedUp) {
    // Just the middle row fits the search below: the first has another address and the third
    // another state.
    servico.enderecos = {kSe,
                         {"3550308", "01002000", "Rua Direita", "SP", "São Paulo", "Sé"},
                         {"3304557", "20010000", "Rua Direita", "RJ", "Rio de Janeiro", "Centro"}};
    // Choosing a row makes the form look up its code, so the service has to know that code as
    // well.
    servico.porCep[QStringLiteral("01002000")] = {servico.enderecos[1]};
    // Pesquisa() blocks while its form is open, so the steps are prepared beforehand and run
    // inside it. step.ran() below proves that the checks in here took place.
    ModalStep<TF_CEP> step([](TF_CEP& f) {
        // Key presses pass through the edit's upper-casing, whereas setText() does not, so the
        // request later carries "Rua Direita" as set.
        QTest::keyClicks(f.edEndereco, QStringLiteral("rua"));
        EXPECT_EQ(f.edEndereco->text(), "RUA") << "typed in upper case";
        f.edEndereco->setText(QStringLiteral("Rua Direita"));
        f.edUF->setText(QStringLiteral("SP"));
        EXPECT_EQ(f.edLimite->Value(), 30);
        f.B_Localiza->click();
        EXPECT_EQ(f.CDS_Resultado.RecordCount(), 1);
        EXPECT_EQ(f.CDS_Resultado.FieldByName(QStringLiteral("Cep"))->AsString(), "01002-000");
        EXPECT_EQ(f.CDS_Resultado.FieldByName(QStringLiteral("Municipio"))->AsString(), "São Paulo");
        // A window that is not active, as can happen under a test platform, cannot give focus to
        // the grid, so focus is required only of an active one.
        EXPECT_TRUE(f.cxGrid1DBTableView1->hasFocus() || !f.isActiveWindow());
        f.B_OK->click();
    });
    EXPECT_EQ(cep.Pesquisa(), 0);
    EXPECT_TRUE(step.ran());
    EXPECT_EQ(cep.Dados.Endereco, "Rua Direita");
    // One request for the address search and one for the lookup of the chosen code.
    ASSERT_EQ(servico.requests().size(), 2);
    QString operacao;
    const auto a = FakeCepService::argumentos(servico.requests()[0], &operacao);
    EXPECT_EQ(operacao, "urn:U_ZQV-IZQVCep#ConsultaEndereco");
    EXPECT_EQ(a.at("endereco"), "Rua Direita");
    EXPECT_EQ(a.at("uf"), "SP");
    EXPECT_EQ(a.at("limit"), "30");
}

TEST_F(Cep, CancellingTheSearchGivesMinusTwo) {
    ModalStep<TF_CEP> step([](TF_CEP& f) { f.B_Cancela->click(); });
    EXPECT_EQ(cep.Pesquisa(), -2);
    EXPECT_TRUE(step.ran());
    EXPECT_TRUE(servico.requests().isEmpty());
}

TEST_F(Cep, AFailedAddressSearchKeepsThePreviousRows) {
    servico.enderecos = {kSe};
    cep.edEndereco->setText(QStringLiteral("Praça"));
    cep.edUF->setText(QStringLiteral("SP"));
    cep.B_LocalizaClick();
    ASSERT_EQ(cep.CDS_Resultado.RecordCount(), 1);
    servico.falha = true;
    // The handler is called directly and not through a click, because Qt does not support
    // exceptions passing through its signal and event handling.
    EXPECT_THROW(cep.B_LocalizaClick(), soap::ERemotableException);
    EXPECT_EQ(cep.CDS_Resultado.RecordCount(), 1);
}

} // namespace
} // namespace erp::test

namespace erp::test {

// The token's fixed pieces are settings shared with the service; without them the service's defaults apply.
TEST(CepToken, FixedPiecesComeFromTheSettingsWithTheServiceDefaults) {
    const QString key = QStringLiteral("TORQA12345678000190");
    // Cleared first, since the environment of the test run might already hold values.
    qunsetenv("TORQA_CEP_TOKEN_PREFIX");
    qunsetenv("TORQA_CEP_TOKEN_SUFFIX");
    EXPECT_EQ(CalculaTokenCep(key), net::md5Hex(("TqZQV-Cep#" + key + "@2k").toUtf8()));
    qputenv("TORQA_CEP_TOKEN_PREFIX", "outro#");
    qputenv("TORQA_CEP_TOKEN_SUFFIX", "!");
    EXPECT_EQ(CalculaTokenCep(key), net::md5Hex(("outro#" + key + "!").toUtf8()));
    // The Cep fixture computes its token from the same settings, so they must not stay set for
    // tests that run later in this process.
    qunsetenv("TORQA_CEP_TOKEN_PREFIX");
    qunsetenv("TORQA_CEP_TOKEN_SUFFIX");
}

} // namespace erp::test
