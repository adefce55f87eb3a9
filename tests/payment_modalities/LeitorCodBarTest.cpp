// The serial reader of the modality editor through a pseudo-terminal pair: the workstation's settings
// table applied to the port, packets framed by CR LF and trimmed, where a packet goes per bank and payment
// code, and the messages without a settings row, without a bank and when the port cannot open.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "../platform/serial/PseudoTerminal.h"
#include "payment_modalities/reader/LeitorCodBar.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/ComSetup.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"

using namespace erp::payment_modalities;
using erp::serial::ComPort;
using erp::test::ErpTestDatabase;

namespace {
QString u(const char* t) {
    return QString::fromUtf8(t);
}
} // namespace

TEST(LeitorCodBar, SettingsTable) {
    struct Caso {
        QVariant taxa, dados, parada;
        const char* paridade;
        const char* fluxo;
        int taxaPorta, dadosPorta;
        erp::serial::StopBits paradaPorta;
        erp::serial::Parity paridadePorta;
        erp::serial::FlowControl fluxoPorta;
    };
    using SB = erp::serial::StopBits;
    using P = erp::serial::Parity;
    using F = erp::serial::FlowControl;
    // Each row mixes known and unknown settings. A rate of 57600 or null falls back to 9600, and 9
    // or null data bits to 8. Stop bits of 1 and 1.5 are taken as such, while 0, 3 and null give
    // two.
    const std::vector<Caso> casos{
        {19200, 7, 1, "Par", "Hardware", 19200, 7, SB::One, P::Even, F::Hardware},
        {57600, 9, 1.5, "Ímpar", "Software", 9600, 8, SB::OneAndHalf, P::Odd, F::XonXoff},
        {2400, 5, 0, "Marca", "Nenhum", 2400, 5, SB::Two, P::Mark, F::None},
        {38400, 6, 3, "par", "qualquer", 38400, 6, SB::Two, P::Space, F::Hardware},
        {QVariant(), QVariant(), QVariant(), "Nenhum", "", 9600, 8, SB::Two, P::None, F::Hardware},
    };
    // Parity names match by exact case: "Par" is even, but "par" falls through to space. Unknown
    // or empty flow control leaves the port's setting as it was.
    for (const Caso& c : casos) {
        ComPort porta;
        porta.setFlowControl(F::Hardware); // what the table leaves unchanged stays
        // The blanks around the port name have to go: " COM3 " must reach the port as "COM3".
        AplicaParametrosLeitor(porta, {{u("PORTA_LEITOR"), u(" COM3 ")},
                                       {u("BITS_SEGUNDOS_LEITOR"), c.taxa},
                                       {u("BITS_DADOS_LEITOR"), c.dados},
                                       {u("BITS_PARADA_LEITOR"), c.parada},
                                       {u("PARIDADE_LEITOR"), u(c.paridade)},
                                       {u("CONTROLE_FLUXO_LEITOR"), u(c.fluxo)}});
        EXPECT_EQ(porta.port(), u("COM3"));
        EXPECT_EQ(porta.baudRate(), c.taxaPorta) << c.taxa.toInt();
        EXPECT_EQ(porta.dataBits(), c.dadosPorta);
        EXPECT_EQ(porta.stopBits(), c.paradaPorta);
        EXPECT_EQ(porta.parity(), c.paridadePorta) << c.paridade;
        EXPECT_EQ(porta.flowControl(), c.fluxoPorta) << c.fluxo;
    }
}

TEST(LeitorCodBar, WhereAPacketGoes) {
    struct Caso {
        QVariant banco;
        const char* codigo;
        const char* leiaute;
        const char* campo;
    };
    // Code "11" has a field of its own in the banks listed with it, apart from the one used for
    // other codes. For bank 237 the layout decides as well: "11" goes to a different field under
    // CNAB 240 than under PAGFOR. The bank may come as text, as "756" does, or as a number.
    const std::vector<Caso> casos{
        {1, "11", "", "edtCodBarBB"},
        {33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {33, "31", "", "edtCodBarSantander"},
        {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "31", "CNAB 240", "edtCodBarBradesco"},
        {237, "11", "PAGFOR", "ed_Codigo_Barra"},
        {u("756"), "11", "", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {756, "30", "", "EdtCodBarraSicoob"},
        {422, "COB", "", "edtSafraCodBarraTT"},
        {637, "11", "", "EdtCodBarraSofisaCtaTriComCodigoBarra"},
    };
    // A packet without a destination becomes "-", which shows up as an ordinary mismatch with the
    // field name instead of reading an empty optional.
    for (const Caso& c : casos)
        EXPECT_EQ(CampoDoPacote(c.banco, u(c.codigo), u(c.leiaute)).value_or(u("-")), u(c.campo)) << c.campo;
    // Neither a missing bank nor one without a reader field, such as 104, has a destination,
    // whatever the payment code.
    EXPECT_FALSE(CampoDoPacote(QVariant(), u("30"), {}));
    EXPECT_FALSE(CampoDoPacote(104, u("30"), {}));
    EXPECT_EQ(MensagemLeitorSemBanco(), u("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!"));
    EXPECT_EQ(LegendaLuzLeitor(true), u("Leitor CodBar ativado"));
    EXPECT_EQ(LegendaLuzLeitor(false), u("Leitor CodBar desativado"));
}

// A workstation with a settings table and a pseudo-terminal in place of the reader. Members are
// destroyed in reverse order, so the port goes before the terminal and the database.
class LeitorNaEstacao : public ::testing::Test {
protected:
    ErpTestDatabase db;
    PseudoTerminal pty;
    ComPort porta;

    // Company 1 and workstation 'CAIXA-01' are fixed; tests miss the row by asking for another
    // company or name.
    void parametros(const QString& portaLeitor, double parada = 1) {
        erp::db::Binds b;
        b.set(u("PORTA"), portaLeitor);
        b.set(u("PARADA"), parada);
        db.exec(
            u("INSERT INTO TORQA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR, "
              "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
              "CONTROLE_FLUXO_LEITOR) VALUES (1, 'CAIXA-01', :PORTA, 9600, 8, :PARADA, 'Nenhum', 'Nenhum')"),
            b);
    }
};

TEST_F(LeitorNaEstacao, OpensWithItsRowAndDeliversTrimmedPackets) {
    parametros(pty.slavePath());
    // The row holds 'CAIXA-01', so the workstation name must match regardless of case. An empty
    // result means there is nothing to tell the user.
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("caixa-01")), u(""));
    ASSERT_TRUE(porta.IsOpen());
    // Has to exist before the bytes are sent, as a spy records only signals emitted after it is
    // connected.
    QSignalSpy spy(&porta, &ComPort::packet);
    pty.send(QByteArrayLiteral("  00193373700000001000500940144816060680935031 \r\n0019\r\n"));
    // One wait may end with only the first packet there, so it repeats until both have come. Five
    // seconds without a packet ends the test instead of hanging it.
    while (spy.count() < 2)
        ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(QString::fromLatin1(spy.at(0).at(0).toByteArray()).trimmed(),
              u("00193373700000001000500940144816060680935031"));
    EXPECT_EQ(spy.at(1).at(0).toByteArray(), QByteArrayLiteral("0019"));
    // Reconfiguring closes it first and opens it again.
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("CAIXA-01")), u(""));
    EXPECT_TRUE(porta.IsOpen());
}

TEST_F(LeitorNaEstacao, MessagesWithoutARowAndWhenThePortCannotOpen) {
    // No row for this company or workstation: quietly closed.
    parametros(pty.slavePath());
    // The row exists for company 1 only. A missing row is no error: the message is empty, and the
    // port state has to be checked to see that nothing was opened.
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 2, u("CAIXA-01")), u(""));
    EXPECT_FALSE(porta.IsOpen());
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("OUTRA")), u(""));
    EXPECT_FALSE(porta.IsOpen());

    const QString falha =
        u("Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no "
          "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
    db.exec(u("UPDATE TORQA_PCP.PARAMETRO_BALANCA SET PORTA_LEITOR = '/dev/nao-existe-leitor'"));
    // Now the row is found but its device does not exist, which is reported, unlike a missing row.
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("CAIXA-01")), falha);
    EXPECT_FALSE(porta.IsOpen());
    // One and a half stop bits cannot be honoured here: the same message.
    db.exec(u("UPDATE TORQA_PCP.PARAMETRO_BALANCA SET BITS_PARADA_LEITOR = 1.5, PORTA_LEITOR = :P"), [&] {
        erp::db::Binds b;
        b.set(u("P"), pty.slavePath());
        return b;
    }());
    // The path is valid again, so only the stop bits can cause this failure.
    EXPECT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("CAIXA-01")), falha);
    EXPECT_FALSE(porta.IsOpen());
}

// "&Leitor": the port's setup dialog edits the open port, which opens again afterwards; the light and its
// label follow the port.
TEST_F(LeitorNaEstacao, ReaderButtonAndLights) {
    erp::serial::ComLed luz;
    QLabel legenda(u("Leitor CodBar"));
    // Linked while the port is still closed, so the light and label must follow the opening below
    // without being linked again.
    LigaLuzLeitor(luz, legenda, porta);
    EXPECT_FALSE(luz.isOn());
    parametros(pty.slavePath());
    ASSERT_EQ(ConfiguraLeitorCodBar(db.session(), porta, 1, u("CAIXA-01")), u(""));
    EXPECT_TRUE(luz.isOn());
    EXPECT_EQ(legenda.text(), u("Leitor CodBar ativado"));

    // Filled inside the dialog and compared after it has closed, in the order seen: port, speed,
    // then the label's text.
    QStringList vistos;
    erp::test::ModalStep<erp::serial::ComSetupDialog> passo([&](erp::serial::ComSetupDialog& d) {
        vistos << d.Porta->currentText() << d.Velocidade->currentText();
        EXPECT_FALSE(porta.IsOpen()); // closed while the dialog is up
        vistos << legenda.text();
        d.Velocidade->setCurrentText(u("19200"));
        d.Botoes->button(QDialogButtonBox::Ok)->click();
    });
    // Returns only once the dialog is closed and the port has been tried again, so the step has to
    // be declared before it.
    B_LeitorClick(porta, nullptr);
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(vistos, (QStringList{pty.slavePath(), u("9600"), u("Leitor CodBar desativado")}));
    EXPECT_TRUE(porta.IsOpen()) << porta.errorString().toStdString();
    // The settings row was inserted with 9600. Finding 19200 shows that the dialog's change
    // reached the port and that reopening did not read the row again.
    EXPECT_EQ(porta.baudRate(), 19200);
    EXPECT_EQ(legenda.text(), u("Leitor CodBar ativado"));

    // A device that cannot open: ignored, the port stays closed and the light off.
    erp::test::ModalStep<erp::serial::ComSetupDialog> outro([&](erp::serial::ComSetupDialog& d) {
        d.Porta->setCurrentText(u("/dev/nao-existe-leitor"));
        d.Botoes->button(QDialogButtonBox::Ok)->click();
    });
    // The port is open when this click begins, so finding it closed afterwards means the old
    // connection was not restored after the failed opening.
    B_LeitorClick(porta, nullptr);
    ASSERT_TRUE(outro.ran());
    EXPECT_FALSE(porta.IsOpen());
    EXPECT_FALSE(luz.isOn());
    EXPECT_EQ(legenda.text(), u("Leitor CodBar desativado"));
}
