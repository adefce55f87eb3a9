// Taxpayer-registry check against a loopback gateway.
#include <QTest>
#include <gtest/gtest.h>

#include "FakeServices.h"
#include "integrations/U_CEP.h"
#include "integrations/U_SEFAZ.h"
#include "integrations/WS_CEP.h"
#include "platform/db/Connection.h"
#include "platform/soap/Registry.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScopedState.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

// Checks the taxpayer lookup of TF_SEFAZ end to end: a loopback gateway plays the registry and a
// test database supplies the settings, the cache and the client's data. A test sets the gateway's
// next answer, runs a query through the fixture, then compares the return code, the XMLCadastro
// record, the form's labels, the recorded requests and the cache rows. Answers are cached by CNPJ
// and state, so a test that wants a second answer for the same pair must first clear or age the
// cached row. The settings row is read at query time, which lets a test switch channels halfway.
// The second fixture adds a postal code service and drives the form as a modal dialog.
const QString kCnpj = QStringLiteral("11222333000181");
const QString kSenha = QStringLiteral("s3nh@-gw");

// The values are positional and must follow the field order of InfCad. A cSit of "1" makes the
// query return 0 and "0" makes it return 1. The postal code is given as bare digits, "01001000",
// and comes out of the query as "01001-000".
InfCad ativo(const QString& ie = QStringLiteral("111"), const QString& cSit = QStringLiteral("1")) {
    return {ie,     kCnpj,        "SP",      cSit,        "Fazenda Boa Vista", "Estrada Municipal",
            "km 5", "Zona Rural", "3550308", "SAO PAULO", "01001000"};
}

// GoogleTest builds this fixture anew for each test, so settings, recorded requests and form state
// do not carry over from one test to the next.
class Sefaz : public ::testing::Test {
protected:
    Sefaz() {
        // The company's number is stored with its punctuation because the gateway is expected to
        // receive it exactly so, both in the query string and in a header.
        banco.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET CGC = '12.345.678/0001-90', UF = 'SP'"));
        parametros(QStringLiteral("127.0.0.1"), QStringLiteral("M"));
        sefaz.AfterConstruction();
    }

    // Replaces the single settings row of company 1, so it may be called again in the middle of a
    // test. The mensageiro value picks the channel: "M" sends the headers and the login, an empty
    // one is a plain GET, and "N" takes its address from TORQA_NFE_GATEWAY. The group name holds a
    // space and an ampersand so that each query built from it needs encoding.
    void parametros(const QString& host, const QString& mensageiro) {
        banco.exec(QStringLiteral("DELETE FROM TORQA_NFE.PARAMETROS"));
        db::Binds b;
        b.set(QStringLiteral("HOST"), host);
        b.set(QStringLiteral("PORTA"), QString::number(gateway.port()));
        b.set(QStringLiteral("SENHA"), kSenha);
        b.set(QStringLiteral("MENS"), mensageiro);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, "
                           "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, MENSAGEIRO) VALUES (1, :HOST, :PORTA, "
                           "'Grupo A&B', 'usuario', :SENHA, :MENS)"),
            b);
    }

    // Returns 0 for an active registration, 1 for one that is not active and -1 when no usable
    // answer came back. The defaults repeat the same CNPJ and state, hence the same cache key.
    int consulta(const QString& uf = QStringLiteral("SP"), const QString& cnpj = kCnpj) {
        return sefaz.ConsultaCNPJ(1, cnpj, uf);
    }
    int cacheRows() { return banco.count(QStringLiteral("TORQA.CACHE_CADASTRO")); }

    // The order of these members matters: the database and the gateway are built before the form
    // and destroyed after it, and the constructor body already needs the gateway's port for the
    // settings row.
    ErpTestDatabase banco;
    ScopedDialogs dialogos;
    FakeGateway gateway;
    TF_SEFAZ sefaz;
};

TEST_F(Sefaz, TheGatewayIsAskedWithEncodedValuesHeadersAndAuthentication) {
    gateway.resposta = retConsCad("111", "Consulta cadastro com uma ocorrência", {ativo()});
    // The state and the number contain characters with a meaning of their own in an address: an
    // ampersand would start a new parameter and a "#" would cut off the rest.
    EXPECT_EQ(consulta(QStringLiteral("S&"), QStringLiteral("11.222/333 0001#81")), 0);
    ASSERT_EQ(gateway.requests().size(), 1);
    const PeerRequest& r = gateway.requests().front();
    EXPECT_TRUE(r.target.startsWith("/ManagerAPIWeb/nfe/conscad?grupo=")) << r.target.toStdString();
    const QUrlQuery q = gateway.query(0);
    // Sent unescaped, the group would arrive as "Grupo A" and leave a stray parameter "B", so the
    // full text proves the encoding.
    EXPECT_EQ(q.queryItemValue("grupo", QUrl::FullyDecoded), "Grupo A&B");
    EXPECT_EQ(q.queryItemValue("cnpj", QUrl::FullyDecoded), "12.345.678/0001-90");
    EXPECT_EQ(q.queryItemValue("CNPJConsCad", QUrl::FullyDecoded), "11.222/333 0001#81");
    EXPECT_EQ(q.queryItemValue("UF", QUrl::FullyDecoded), "S&");
    EXPECT_EQ(r.header("encode"), "true");
    EXPECT_EQ(r.header("cnpj"), "12.345.678/0001-90");
    EXPECT_EQ(r.header("grupo"), "Grupo A&B");
    // The login is the Base64 form of the UTF-8 text "usuario:" followed by the password from the
    // settings row.
    EXPECT_EQ(r.header("Authorization"), "Basic " + ("usuario:" + kSenha).toUtf8().toBase64());

    // Another channel: a plain GET, no headers.
    parametros(QStringLiteral("http://127.0.0.1"), QString());
    // This state has not been asked yet, so the cache cannot answer and a second request has to go
    // out.
    EXPECT_EQ(consulta(QStringLiteral("MG")), 0);
    ASSERT_EQ(gateway.requests().size(), 2);
    EXPECT_TRUE(gateway.requests()[1].header("Authorization").isEmpty());
    EXPECT_TRUE(gateway.requests()[1].header("grupo").isEmpty());
}

TEST_F(Sefaz, OneRegistrationAnswers) {
    // One row per answer: the gateway's text, the expected return code and the three fields that
    // show how far the answer was read. The trailing underscore only keeps the registered name
    // apart from the label of the case.
    struct Caso {
        const char* nome;
        QString resposta;
        int resultado;
        QString cep, cidade, nome_;
    };
    // Gives the IBGE code 3509502 a city name, which the case without a usable city name has to
    // find.
    banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.CIDADE VALUES (1, 1, 'Campinas', 'SP', 3509502)"));
    InfCad inativo = ativo(QStringLiteral("111"), QStringLiteral("0"));
    InfCad semCidade = ativo();
    // A dash stands in the place of the city's name, so the name has to come from cMun: 3509502
    // leads to "Campinas".
    semCidade.xMun = QStringLiteral("-");
    semCidade.cMun = QStringLiteral("3509502");
    InfCad codificado = ativo();
    // Escapes are decoded as UTF-8 while a plus sign stays a plus sign: "%C3%A3" becomes "ã",
    // "%20" a space, and "da+Silva" is left as it is.
    codificado.xNome = QStringLiteral("Jo%C3%A3o%20da+Silva");
    codificado.xBairro = QStringLiteral("Vila%20Nova");
    const std::vector<Caso> casos = {
        {"active", retConsCad("111", "ok", {ativo()}), 0, "01001-000", "SAO PAULO", "Fazenda Boa Vista"},
        {"not active", retConsCad("111", "ok", {inativo}), 1, "01001-000", "SAO PAULO", "Fazenda Boa Vista"},
        {"city from the IBGE code", retConsCad("111", "ok", {semCidade}), 0, "01001-000", "Campinas",
         "Fazenda Boa Vista"},
        {"percent escapes", retConsCad("111", "ok", {codificado}), 0, "01001-000", "SAO PAULO",
         "João da+Silva"},
        {"refused by the registry", retConsCad("259", "Rejeição: CNPJ da consulta não cadastrado", {}), -1,
         "", "", ""},
        {"gateway exception", QStringLiteral("EXCEPTION|EspdManNFeException; Certificado vencido"), -1, "",
         "", ""},
    };
    for (const Caso& c : casos) {
        // The cases share one cache key. Without this the second case would read the first one's
        // stored answer and never reach the gateway.
        banco.exec(QStringLiteral("DELETE FROM TORQA.CACHE_CADASTRO"));
        gateway.resposta = c.resposta;
        EXPECT_EQ(consulta(), c.resultado) << c.nome;
        // The two failing cases follow successful ones on the same form, so their empty fields
        // also show that a failed query does not leave the previous registration behind.
        EXPECT_EQ(sefaz.XMLCadastro.CEP, c.cep) << c.nome;
        EXPECT_EQ(sefaz.XMLCadastro.Cidade, c.cidade) << c.nome;
        EXPECT_EQ(sefaz.XMLCadastro.Nome, c.nome_) << c.nome;
    }
    // The reason is what follows the semicolon in the gateway's exception text, leading space
    // included. That is why the label has two spaces after its dash.
    EXPECT_EQ(sefaz.XMLCadastro.MotivoRetorno, " Certificado vencido");
    EXPECT_EQ(sefaz.LProgresso->text(), "Retorno:  -  Certificado vencido");
    // The last case ended in an exception and emptied the record, so the escaped registration is
    // queried again to check the labels.
    gateway.resposta = retConsCad("111", "ok", {codificado});
    banco.exec(QStringLiteral("DELETE FROM TORQA.CACHE_CADASTRO"));
    consulta();
    EXPECT_EQ(sefaz.XMLCadastro.Bairro, "Vila Nova");
    EXPECT_EQ(sefaz.L_nome->text(), "João da+Silva");
    // The line joins street, number, district and "city-state" with spaces, using the decoded
    // district.
    EXPECT_EQ(sefaz.R_endereco1->text(), "Estrada Municipal km 5 Vila Nova SAO PAULO-SP");
    EXPECT_EQ(sefaz.L_cep->text(), "01001-000");
}

TEST_F(Sefaz, SeveralRegistrationsAreWalkedUntilAnActiveOneOrTheClientsOwn) {
    // The client's state registration is stored as '222.9' and the gateway will report "2229", so
    // the match has to ignore punctuation.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_FIN.CLIENTE VALUES (1, 'Cliente', '11.222.333/0001-81', '222.9')"));
    InfCad a = ativo(QStringLiteral("100"), QStringLiteral("0"));
    InfCad b = ativo(QStringLiteral("200"), QStringLiteral("1"));
    b.xNome = QStringLiteral("Segunda");
    b.xLgr = QStringLiteral("Rua Dois");
    gateway.resposta = retConsCad("112", "varias", {a, b});
    // The first registration is inactive and not the client's, so the walk goes on to the second,
    // and its fields replace those of the first.
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(sefaz.XMLCadastro.IE, "200");
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "Segunda");
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, "Rua Dois");

    // Two inactive, the second the client's: it stops there, the third is never read.
    InfCad cliente = ativo(QStringLiteral("2229"), QStringLiteral("0"));
    cliente.xNome = QStringLiteral("Do cliente");
    // This registration comes without an address element, so the street already read from the one
    // before it stays in the record.
    cliente.ender = false;
    InfCad terceiro = ativo(QStringLiteral("300"), QStringLiteral("1"));
    terceiro.xNome = QStringLiteral("Terceira");
    banco.exec(QStringLiteral("DELETE FROM TORQA.CACHE_CADASTRO"));
    gateway.resposta = retConsCad("112", "varias", {a, cliente, terceiro});
    // The result is that of the client's own inactive registration. Had the walk reached the
    // third, active one, it would have been 0 with the name "Terceira".
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(sefaz.XMLCadastro.Nome, "Do cliente");
    EXPECT_EQ(sefaz.XMLCadastro.IE, "2229");
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, "Estrada Municipal") << "the address of the last element with one";

    // No registration at all: nothing sets the result.
    banco.exec(QStringLiteral("DELETE FROM TORQA.CACHE_CADASTRO"));
    gateway.resposta = retConsCad("112", "varias", {});
    EXPECT_EQ(consulta(), 0);
}

TEST_F(Sefaz, AnswersAreKeptForADay) {
    gateway.resposta = retConsCad("111", "ok", {ativo()});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(gateway.requests().size(), 1) << "the second query read the cache";
    EXPECT_EQ(cacheRows(), 1);
    EXPECT_EQ(consulta(QStringLiteral("RJ")), 0);
    EXPECT_EQ(gateway.requests().size(), 2) << "another state is another key";

    // A day later the registry is asked again and the row replaced.
    banco.exec(QStringLiteral("UPDATE TORQA.CACHE_CADASTRO SET DATA = SYSDATE - 1.01 WHERE UF = 'SP'"));
    // The two ages test two limits: 1.01 days is just too old to be used as an answer, and 3 days
    // is old enough to be swept out.
    banco.exec(QStringLiteral("UPDATE TORQA.CACHE_CADASTRO SET DATA = SYSDATE - 3 WHERE UF = 'RJ'"));
    // The new answer is inactive on purpose: a result of 1 can only come from the gateway, since
    // the stored answer would give 0.
    gateway.resposta = retConsCad("111", "ok", {ativo(QStringLiteral("111"), QStringLiteral("0"))});
    EXPECT_EQ(consulta(), 1);
    EXPECT_EQ(gateway.requests().size(), 3);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CACHE_CADASTRO"), QStringLiteral("UF = 'SP'")), 1);
    // Rows older than two days go with the next store.
    EXPECT_EQ(cacheRows(), 1);

    // A refusal is cached too; a row without cStat is ignored; a long answer is used but not kept.
    banco.exec(QStringLiteral("UPDATE TORQA.CACHE_CADASTRO SET XML = '<semStatus/>'"));
    InfCad longo = ativo();
    // The name alone fills 4000 characters, so the answer around it is longer still. The row
    // without a status forces the request, and afterwards it must still hold its old text.
    longo.xNome = QString(4000, QLatin1Char('x'));
    gateway.resposta = retConsCad("111", "ok", {longo});
    EXPECT_EQ(consulta(), 0);
    EXPECT_EQ(gateway.requests().size(), 4);
    EXPECT_EQ(sefaz.XMLCadastro.Nome.size(), 4000);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT XML FROM TORQA.CACHE_CADASTRO WHERE UF = 'SP'")).toString(),
              "<semStatus/>");
}

TEST_F(Sefaz, FailuresGiveMinusOneWithTheReasonAndNeverThePassword) {
    gateway.status = 500;
    gateway.resposta = QStringLiteral("erro interno");
    EXPECT_EQ(consulta(), -1);
    EXPECT_FALSE(sefaz.XMLCadastro.MotivoRetorno.isEmpty());
    EXPECT_FALSE(sefaz.XMLCadastro.MotivoRetorno.contains(kSenha));
    EXPECT_FALSE(sefaz.LProgresso->text().contains(kSenha));
    EXPECT_EQ(cacheRows(), 0);

    {
        // An answer past its limit is no registration, whatever it holds.
        ScopedEnv tamanho("TORQA_NFE_MAX_RESPONSE_BYTES", "1000");
        gateway.status = 200;
        // The text before the padding is a valid active registration. Only the 2000 added spaces
        // are sure to carry it past 1000 bytes, so a result of -1 shows that size is judged before
        // content.
        gateway.resposta = retConsCad("111", "ok", {ativo()}) + QString(2000, QLatin1Char(' '));
        EXPECT_EQ(consulta(), -1);
        EXPECT_TRUE(sefaz.XMLCadastro.MotivoRetorno.contains(
            "A resposta de consulta de cadastro passou do limite de 1000 bytes"))
            << sefaz.XMLCadastro.MotivoRetorno.toStdString();
        EXPECT_EQ(cacheRows(), 0);
    }

    banco.exec(QStringLiteral("DELETE FROM TORQA_NFE.PARAMETROS"));
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz.XMLCadastro.MotivoRetorno, "Parametros NFE não configurado para a empresa");

    // The component's channel without a configured gateway says so.
    parametros(QStringLiteral("127.0.0.1"), QStringLiteral("N"));
    // The variable belongs to the whole process, so it is removed here in case something set it
    // earlier.
    qunsetenv("TORQA_NFE_GATEWAY");
    EXPECT_EQ(consulta(), -1);
    EXPECT_TRUE(sefaz.XMLCadastro.MotivoRetorno.contains("sem gateway de consulta configurado"))
        << sefaz.XMLCadastro.MotivoRetorno.toStdString();

    // A database failure before the query: the connection is reported as failed.
    banco.exec(QStringLiteral("DROP TABLE TORQA_NFE.PARAMETROS"));
    // Dropping the table makes the reading of the settings itself fail, unlike the empty table
    // above, which has a message of its own. It comes last because no later query in this test
    // could find its settings.
    EXPECT_EQ(consulta(), -1);
    EXPECT_EQ(sefaz.LProgresso->text(), "Conexão com eDoc falhou");
}

TEST_F(Sefaz, TheComponentChannelAsksTheConfiguredGateway) {
    parametros(QStringLiteral("127.0.0.1"), QStringLiteral("N"));
    qputenv("TORQA_NFE_GATEWAY", QStringLiteral("http://127.0.0.1:%1/consulta").arg(gateway.port()).toUtf8());
    gateway.resposta = retConsCad("111", "ok", {ativo()});
    EXPECT_EQ(consulta(QStringLiteral("SP")), 0);
    // Removed before the first ASSERT, which returns from the test on failure and would otherwise
    // leave the variable set for the tests that follow.
    qunsetenv("TORQA_NFE_GATEWAY");
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.query(0).queryItemValue("documento"), kCnpj);
    EXPECT_EQ(gateway.query(0).queryItemValue("tipo"), "CNPJ");
}

class SefazDialogo : public Sefaz {
protected:
    // The digits at the end of the token's source text are those of the company's CNPJ set in the
    // base fixture, so the two must be changed together.
    SefazDialogo() : servicoCep(CalculaTokenCep(QStringLiteral("TORQA12345678000190"))) {
        soap::destroyRegistries();
        soap::createRegistries();
        // Finalization is repeated until the count is no longer negative, and only then is the
        // unit initialized once against the newly created registries.
        while (WS_CEP.Counter() < 0)
            WS_CEP.Finalization();
        WS_CEP.Initialization();
    }
    ~SefazDialogo() override { soap::destroyRegistries(); }
    FakeCepService servicoCep;
};

TEST_F(SefazDialogo, TheUserMayTakeThePostalCodesAddress) {
    // The key is the postal code in bare digits, as the registry sends it. The values are the IBGE
    // code, the postal code, the street, the state, the city and the district.
    servicoCep.porCep[QStringLiteral("01001000")] = {
        {"3550308", "01001000", "Praça da Sé", "SP", "São Paulo", "Sé"}};
    gateway.resposta = retConsCad("111", "ok", {ativo()});
    // The step must exist before ConsultaNovoCNPJ is called, because that call blocks while the
    // form is open and the clicks have to come from inside it.
    ModalStep<TF_SEFAZ> step([](TF_SEFAZ& f) {
        EXPECT_EQ(f.LTipoDocumento->text(), "CNPJ");
        EXPECT_EQ(f.edDocumento->text(), kCnpj);
        EXPECT_FALSE(f.Panel1->isVisible());
        QTest::keyClicks(f.cmbUF, QStringLiteral("SP"));
        EXPECT_EQ(f.cmbUF->currentIndex(), -1) << "typing chooses nothing";
        f.cmbUF->setCurrentText(QStringLiteral("SP"));
        f.cxButton1->click();
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_EQ(f.LProgresso->text(), "Escolha o endereço e clique em \"Confirmar\".");
        // The second "Sé" is the district. The postal address has no number, so none appears
        // between the street and the district.
        EXPECT_EQ(f.R_endereco2->text(), "Praça da Sé Sé São Paulo-SP");
        f.R_endereco2->setChecked(true);
        f.b_confirmar->click();
    });
    EXPECT_EQ(sefaz.ConsultaNovoCNPJ(1, kCnpj), 0);
    // Without this check a form that never opened would leave the expectations inside the step
    // unchecked.
    EXPECT_TRUE(step.ran());
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, "Praça da Sé");
    EXPECT_EQ(sefaz.XMLCadastro.Cidade, "São Paulo");
    EXPECT_TRUE(sefaz.XMLCadastro.Numero.isEmpty());
}

TEST_F(SefazDialogo, WithoutAnAnswerTheUserIsAskedToTryAgain) {
    gateway.status = 500;
    // The answers are used up in order, one for each question: the first keeps the form open, the
    // second closes it.
    dialogos->answer(ui::DialogResult::Yes).answer(ui::DialogResult::No);
    ModalStep<TF_SEFAZ> step([](TF_SEFAZ& f) {
        f.cmbUF->setCurrentText(QStringLiteral("SP"));
        f.cxButton1->click(); // Yes: stays
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.Panel1->isVisible());
        f.cxButton1->click(); // No: closes
    });
    EXPECT_EQ(sefaz.ConsultaNovoCNPJ(1, kCnpj), -1);
    EXPECT_TRUE(step.ran());
    EXPECT_EQ(dialogos->texts(),
              (QStringList{"Deseja efetuar nova consulta?", "Deseja efetuar nova consulta?"}));
}

TEST_F(SefazDialogo, AnUnknownPostalCodeIsShownAsSuch) {
    gateway.resposta = retConsCad("111", "ok", {ativo()});
    ModalStep<TF_SEFAZ> step([](TF_SEFAZ& f) {
        f.cmbUF->setCurrentText(QStringLiteral("SP"));
        f.cxButton1->click();
        EXPECT_FALSE(f.R_endereco2->isEnabled());
        EXPECT_EQ(f.R_endereco2->text(), "CEP não encontrado!");
        f.b_confirmar->click();
    });
    // The registration is active, yet the dialog returns 3 here, where the dialog with a chosen
    // postal address gave 0. The registry's own address stays in the record.
    EXPECT_EQ(sefaz.ConsultaNovoCNPJ(1, kCnpj), 3);
    EXPECT_EQ(sefaz.XMLCadastro.Endereco, "Estrada Municipal");
}

} // namespace
} // namespace erp::test
