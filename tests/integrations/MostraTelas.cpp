// Opens the registry dialog ("sefaz") or the postal-code search ("cep") over a temporary database and
// loopback fakes, to look at them as a user would. Not a test: nothing is checked.
#include <QApplication>
#include <QTimer>

#include "FakeServices.h"
#include "integrations/U_CEP.h"
#include "integrations/U_SEFAZ.h"
#include "integrations/WS_CEP.h"
#include "platform/db/Connection.h"
#include "platform/soap/Registry.h"
#include "support/ErpTestDatabase.h"

using namespace erp::test;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without an argument the registry dialog opens and the timer clicks its button; a word other
    // than sefaz or cep opens it too, but leaves the click to the user.
    const QString tela = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sefaz");
    ErpTestDatabase banco;
    banco.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET CGC = '12.345.678/0001-90', UF = 'SP'"));
    erp::soap::createRegistries();
    WS_CEP.Initialization();

    FakeGateway gateway;
    // The eleven values fill InfCad in declaration order and leave ender true, so the address
    // block is written.
    gateway.resposta =
        retConsCad("111", "Consulta cadastro com uma ocorrência",
                   {{"123456789", "11222333000181", "SP", "1", "Fazenda%20Boa%20Vista", "Estrada Municipal",
                     "km 5", "Zona Rural", "3550308", "SAO PAULO", "01001000"}});
    erp::db::Binds b;
    b.set(QStringLiteral("PORTA"), QString::number(gateway.port()));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_NFE.PARAMETROS (CODIGO_EMPRESA, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
                       "MENSAGEIRO) VALUES (1, '127.0.0.1', :PORTA, 'G', 'X')"),
        b);
    // The text behind the token is TORQA plus the digits of the CGC set above, 12.345.678/0001-90,
    // so the two have to change together.
    FakeCepService cep(CalculaTokenCep(QStringLiteral("TORQA12345678000190")));
    cep.porCep[QStringLiteral("01001000")] = {
        {"3550308", "01001000", "Praça da Sé", "SP", "São Paulo", "Sé"}};
    cep.enderecos = {{"3550308", "01001000", "Praça da Sé", "SP", "São Paulo", "Sé"},
                     {"3550308", "01002000", "Rua Direita", "SP", "São Paulo", "Sé"},
                     {"3550308", "01003000", "Rua Direita, lado par", "SP", "São Paulo", "Centro"}};

    if (tela == QLatin1String("cep")) {
        TF_CEP f;
        f.edMunicipio->setText(QStringLiteral("SÃO PAULO"));
        f.edUF->setText(QStringLiteral("SP"));
        f.edEndereco->setText(QStringLiteral("R"));
        // Queued before Pesquisa because main has no app.exec(): the click can arrive only while
        // an event loop run by that call is active. With f as context, the timer lapses when the
        // form is destroyed.
        QTimer::singleShot(300, &f, [&f] { f.B_Localiza->click(); });
        f.Pesquisa();
    } else {
        TF_SEFAZ f;
        f.AfterConstruction();
        if (tela == QLatin1String("sefaz")) {
            QTimer::singleShot(300, &f, [&f] {
                f.cmbUF->setCurrentText(QStringLiteral("SP"));
                f.cxButton1->click();
            });
        }
        f.ConsultaNovoCNPJ(1, QStringLiteral("11222333000181"));
    }
    // Both forms are locals of the branches above and are gone by now, so neither outlives the
    // registries.
    erp::soap::destroyRegistries();
    return 0;
}
