// The modality editor's bar-code reader over a pseudo-terminal pair that plays the device: the port opened
// with the workstation's row at the show, a packet written trimmed into the field of the row's bank and
// payment code (and nothing mapped until Enter), the messages without a bank, without a settings row and
// when the port cannot open, and the lights beside the bar-code fields following the port.
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "../platform/serial/PseudoTerminal.h"
#include "EditorSobreTitulo.h"
#include "frame/U_Funcoes.h"
#include "platform/db/Field.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/ComSetup.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// Lets the events through until `feito` holds or five seconds pass, as a person waits for the device.
bool espera(const std::function<bool()>& feito) {
    QDeadlineTimer prazo(5000);
    while (!feito()) {
        if (prazo.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QString texto(Editor& f, const QString& campo) {
    QWidget* w = f.findChild<QWidget*>(campo);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return u("(no field %1)").arg(campo);
}

const QString kFalha =
    u("Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no "
      "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");

class EditorLeitorTest : public ::testing::Test {
protected:
    test::EditorSobreTitulo t;
    PseudoTerminal pty;

    // The reader row of this company and workstation, on `porta`.
    void parametros(const QString& porta) {
        db::Binds b;
        b.set(u("EMPRESA"), RetornaEmpresaAtual().toInt());
        b.set(u("ESTACAO"), RetornaNomeEstacao());
        b.set(u("PORTA"), porta);
        t.banco.exec(
            u("INSERT INTO TORQA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
              "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
              "CONTROLE_FLUXO_LEITOR) VALUES (:EMPRESA, :ESTACAO, :PORTA, 9600, 8, 1, 'Nenhum', 'Nenhum')"),
            b);
    }
    // Opens the row on `banco` with `codigo` in the editor and runs `passo` while it is up.
    void abre(int banco, const char* codigo, const std::function<void(Editor&)>& passo) {
        db::Query& q = t.linha(banco, u(codigo), u("Descrição"));
        ModalStep<Editor> s([&](Editor& f) {
            passo(f);
            f.B_Sair->click();
        });
        t.editor().AlteraRegistro(q);
        EXPECT_TRUE(s.ran());
    }
};

TEST_F(EditorLeitorTest, APacketGoesTrimmedIntoTheFieldOfTheRowsBankAndIsNotMappedUntilEnter) {
    parametros(pty.slavePath());
    struct Caso {
        int banco;
        const char* leiaute; // the bank's remittance layout
        const char* codigo;
        const char* campo;
    };
    const std::vector<Caso> casos{
        {1, "", "30", "edtCodBarBB"},
        {356, "", "18", "edtCodBarReal"},
        {33, "", "31", "edtCodBarSantander"},
        {41, "", "30", "edtBanrisulCodBarraTT"},
        {237, "CNAB 240", "31", "edtCodBarBradesco"},
        {237, "PAGFOR", "11", "ed_Codigo_Barra"},
        {422, "", "COB", "edtSafraCodBarraTT"},
        {756, "", "30", "EdtCodBarraSicoob"},
    };
    const QString codigo = u("00193373700000001000500940144816060680935031");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        db::Binds b;
        b.set(u("L"), u(c.leiaute));
        t.banco.exec(u("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = 237"), b);
        abre(c.banco, c.codigo, [&](Editor& f) {
            ASSERT_TRUE(f.ComPortLeitor->IsOpen()) << f.ComPortLeitor->errorString().toStdString();
            pty.send(QByteArrayLiteral("  ") + codigo.toLatin1() + QByteArrayLiteral(" \r\n"));
            EXPECT_TRUE(espera([&] { return texto(f, u(c.campo)) == codigo; }))
                << texto(f, u(c.campo)).toStdString();
            // A second read replaces the first; the code is only written, not split into the row.
            pty.send(QByteArrayLiteral("23790001192110001210904475617405975870000002000\r\n"));
            EXPECT_TRUE(espera([&] {
                return texto(f, u(c.campo)) == u("23790001192110001210904475617405975870000002000");
            }));
            const db::Query& q = *f.MainTable;
            EXPECT_TRUE(q.FieldByName(u("CODIGO_BARRA_BOLETO"))->IsNull());
            EXPECT_TRUE(q.FieldByName(u("VALOR_DOCUMENTO"))->IsNull());
            for (const char* outro : {"edtCodBarBB", "edtCodBarReal", "ed_Codigo_Barra", "EdtCodBarraSicoob"})
                if (u(outro) != u(c.campo)) {
                    EXPECT_EQ(texto(f, u(outro)), u("")) << outro;
                }
        });
    }
    EXPECT_TRUE(t.dialogos->texts().isEmpty()) << t.dialogos->texts().join(u(" | ")).toStdString();
    // Leaving the editor leaves the port open for its next show; the next show reopens it.
    EXPECT_TRUE(t.editor().ComPortLeitor->IsOpen());
}

TEST_F(EditorLeitorTest, APacketWithoutAKnownBankGivesTheBankMessageAndChangesNothing) {
    parametros(pty.slavePath());
    abre(104, "30", [&](Editor& f) {
        ASSERT_TRUE(f.ComPortLeitor->IsOpen());
        pty.send(QByteArrayLiteral("00193373700000001000500940144816060680935031\r\n"));
        EXPECT_TRUE(espera([&] { return !t.dialogos->calls().empty(); }));
        for (const char* campo : {"edtCodBarBB", "edtCodBarReal", "ed_Codigo_Barra"})
            EXPECT_EQ(texto(f, u(campo)), u(""));
    });
    ASSERT_EQ(t.dialogos->calls().size(), 1u);
    EXPECT_EQ(t.dialogos->calls()[0].text, u("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"));
    EXPECT_EQ(t.dialogos->calls()[0].type, ui::MsgDlgType::Error);
    // Closed, the editor holds no row: the port stays open, and a code read now goes nowhere.
    ASSERT_TRUE(t.editor().ComPortLeitor->IsOpen());
    QSignalSpy lidos(t.editor().ComPortLeitor, &serial::ComPort::packet);
    pty.send(QByteArrayLiteral("00193373700000001000500940144816060680935031\r\n"));
    ASSERT_TRUE(lidos.wait(5000));
    EXPECT_EQ(t.dialogos->calls().size(), 1u);
}

TEST_F(EditorLeitorTest, WithoutASettingsRowThePortStaysClosedAndNothingIsSaid) {
    abre(1, "30", [&](Editor& f) {
        EXPECT_FALSE(f.ComPortLeitor->IsOpen());
        EXPECT_EQ(texto(f, u("lblCodBarBrasil")), u("Leitor CodBar"));
        EXPECT_EQ(texto(f, u("lblCodBarBrd")), u("Leitor CodBar desativado"));
        auto* luz = qobject_cast<serial::ComLed*>(f.controle(u("ComLed3")));
        ASSERT_TRUE(luz);
        EXPECT_FALSE(luz->isOn());
    });
    EXPECT_TRUE(t.dialogos->texts().isEmpty());
}

TEST_F(EditorLeitorTest, APortThatCannotOpenGivesTheBoxAndTheEditorOpensAnyway) {
    parametros(u("/dev/nao-existe-leitor"));
    bool aberto = true;
    abre(1, "30", [&](Editor& f) { aberto = f.ComPortLeitor->IsOpen(); });
    EXPECT_FALSE(aberto);
    ASSERT_EQ(t.dialogos->calls().size(), 1u);
    EXPECT_EQ(t.dialogos->calls()[0].text, kFalha);
    EXPECT_EQ(t.dialogos->calls()[0].type, ui::MsgDlgType::Error);
}

// Each light sits right after its bar-code field and reads the port's state; "&Leitor" closes the port
// while its dialog is up and opens it again.
TEST_F(EditorLeitorTest, TheLightsSitBesideTheirFieldsAndFollowThePort) {
    parametros(pty.slavePath());
    abre(1, "30", [&](Editor& f) {
        const std::pair<const char*, const char*> luzes[] = {
            {"ComLed1", "ed_Codigo_Barra"},
            {"ComLed2", "edtCodBarHSBC"},
            {"ComLed3", "edtCodBarBB"},
            {"ComLed4", "edtCodBarReal"},
            {"ComLed5", "edtCodBarUnb"},
            {"ComLed6", "edtCodBarCtb"},
            {"ComLed7", "edtCodBarItau"},
            {"ComLed8", "edtCodBarSantander"},
            {"ComLed9", "edtCodBarBradesco"},
            {"ComLed10", "edtCodBarraBradescoCtaTriComCodigoBarra"},
            {"ComLed11", "edtCodBarraSantanderCtaTriComCodigoBarra"},
            {"ComLed12", "edtSofisaCodBarraTT"},
            {"ComLed13", "edtBanrisulCodBarraTT"},
            {"ComLed14", "edtSafraCodBarraTT"},
            {"ComLedSicoob", "EdtCodBarraSicoob"},
            {"ComLedCtoSicoob", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        };
        int postas = 0;
        for (const auto& [nomeLuz, nomeCampo] : luzes) {
            QWidget* campo = f.findChild<QWidget*>(u(nomeCampo));
            auto* luz = f.findChild<serial::ComLed*>(u(nomeLuz));
            if (!campo) continue;
            ++postas;
            ASSERT_TRUE(luz) << nomeLuz;
            EXPECT_TRUE(luz->isOn()) << nomeLuz;
            auto* caixa = qobject_cast<QBoxLayout*>(campo->parentWidget()->layout());
            ASSERT_TRUE(caixa) << nomeCampo;
            EXPECT_EQ(caixa->indexOf(luz), caixa->indexOf(campo) + 1) << nomeLuz;
        }
        EXPECT_GE(postas, 12);
        EXPECT_EQ(texto(f, u("lblCodBarBrasil")), u("Leitor CodBar ativado"));
        EXPECT_EQ(texto(f, u("lblCodBarBrd")), u("Leitor CodBar ativado"));

        QString durante;
        ModalStep<serial::ComSetupDialog> dialogo([&](serial::ComSetupDialog& d) {
            durante = texto(f, u("lblCodBarBrasil"));
            d.Botoes->button(QDialogButtonBox::Cancel)->click();
        });
        f.B_Leitor->click();
        EXPECT_TRUE(dialogo.ran());
        EXPECT_EQ(durante, u("Leitor CodBar desativado"));
        EXPECT_TRUE(f.ComPortLeitor->IsOpen());
        EXPECT_EQ(texto(f, u("lblCodBarBrasil")), u("Leitor CodBar ativado"));
    });
    // The next show applies the table again and opens the port anew; the lights are placed once.
    t.banco.exec(u("UPDATE TORQA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '/dev/nao-existe-leitor'"));
    abre(356, "30", [&](Editor& f) {
        EXPECT_FALSE(f.ComPortLeitor->IsOpen());
        EXPECT_EQ(f.findChildren<serial::ComLed*>(u("ComLed3")).size(), 1);
        EXPECT_EQ(texto(f, u("lblCodBarraReal")), u("Leitor CodBar desativado"));
    });
    EXPECT_EQ(t.dialogos->texts(), QStringList{kFalha});
}

// The bills-and-taxes code fields are bound to the row: a packet goes into the column as typed text does
// and waits there for Enter or the exit, which split it (none of the blocks or the value are written); the
// row is left unsaved, and leaving asks about it.
TEST_F(EditorLeitorTest, ABoundBillsFieldTakesThePacketIntoItsColumnUnsplit) {
    parametros(pty.slavePath());
    struct Caso {
        int banco;
        const char* campo;
        const char* luz;
    };
    const std::vector<Caso> casos{
        {33, "edtCodBarraSantanderCtaTriComCodigoBarra", "ComLed11"},
        {41, "EdtCodBarraBanrisulCtaTriComCodigoBarra", nullptr},
        {237, "edtCodBarraBradescoCtaTriComCodigoBarra", "ComLed10"},
        {637, "EdtCodBarraSofisaCtaTriComCodigoBarra", nullptr},
        {756, "EdtCodBarraSicoobCtaTriComCodigoBarra", "ComLedCtoSicoob"},
    };
    t.banco.exec(u("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    const QString codigo = u("82860000000010000012030123198765432109876543");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        t.dialogos->clear();
        abre(c.banco, "11", [&](Editor& f) {
            auto* campo = qobject_cast<ui::DbEdit*>(f.findChild<QWidget*>(u(c.campo)));
            if (!campo) GTEST_SKIP() << "no bound field " << c.campo;
            if (c.luz) {
                auto* luz = f.findChild<serial::ComLed*>(u(c.luz));
                ASSERT_TRUE(luz);
                auto* caixa = qobject_cast<QBoxLayout*>(campo->parentWidget()->layout());
                ASSERT_TRUE(caixa);
                EXPECT_EQ(caixa->indexOf(luz), caixa->indexOf(campo) + 1);
                EXPECT_TRUE(luz->isOn());
            }
            pty.send(QByteArrayLiteral(" ") + codigo.toLatin1() + QByteArrayLiteral(" \r\n"));
            EXPECT_TRUE(espera([&] { return campo->text() == codigo; })) << campo->text().toStdString();
            const db::Query& q = *f.MainTable;
            EXPECT_EQ(q.FieldByName(campo->DataField())->AsString(), codigo);
            EXPECT_TRUE(q.FieldByName(u("LINHA_DIGITAVEL_BOLETO"))->IsNull());
            EXPECT_TRUE(q.FieldByName(u("LINHA_DIGITAVEL_BLOCO1"))->IsNull());
            t.dialogos->answer(ui::DialogResult::No);
        });
        EXPECT_EQ(t.dialogos->texts(), QStringList{u("Dados alterados. Deseja gravar o registro?")});
    }
    EXPECT_EQ(t.banco.count("TORQA_FIN.TITULO_PAGAR_MODALIDADE", "CODIGO_BARRA_BOLETO IS NOT NULL"), 0);
}

} // namespace
