// The three lot-operation dialogs driven by their widgets on a temporary database: keys typed into the
// focused control, clicks, messages answered. The reclassification grid with a lookup cell changed and
// confirmed, and its close asking before it drops a posted row; the closing of a lot through the dead
// animals' dialog, refused and then saved; the weighing generator run and undone from its fields.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/NumEdit.h"
#include "lots_settlement/lot_operations/LoteOperacoesFixture.h"
#include "lots_settlement/lot_operations/U_GeraPesagemCarcaca.h"
#include "lots_settlement/lot_operations/U_ReclassificacaoPesagens.h"
#include "platform/core/Format.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::ui::DialogResult;

namespace {

class TelasOperacoesLote : public test::LoteOperacoesFixture {
protected:
    // The dialog as the order detail opens it for lot 100 of company 1.
    std::unique_ptr<TF_ReclassificacaoPesagens> reclassificacao() {
        return std::make_unique<TF_ReclassificacaoPesagens>(
            [] { return 100.0; },
            [this](const QString& coluna) {
                return banco.scalar(
                    QStringLiteral("SELECT %1 FROM TORQA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 1")
                        .arg(coluna));
            },
            1.0);
    }
    QVariant pesagem(int id, const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %2")
                .arg(QString::fromLatin1(coluna))
                .arg(id));
    }
    // Opens the lookup list of the focused cell and picks the choice that starts with `texto`.
    static void escolhe(erp::ui::DbGrid& grade, const QString& texto) {
        QTest::keyClick(&grade, Qt::Key_F2);
        QComboBox* lista = nullptr;
        for (QComboBox* c : grade.findChildren<QComboBox*>(QStringLiteral("lookupEditor")))
            if (c->isVisible()) lista = c;
        ASSERT_NE(lista, nullptr);
        QTest::keyClicks(lista, texto);
        QCoreApplication::processEvents();
    }
};

TEST_F(TelasOperacoesLote, ReclassificacaoConfirmaACelulaEscolhidaEPerguntaAntesDePerderOutra) {
    LoteOperacoesFixture::pesagem(1, 100, 100); // 200 kg: both bands hold it, the first declared wins
    LoteOperacoesFixture::pesagem(2, 150, 150); // 300 kg
    auto f = reclassificacao();
    bool perguntouAoFechar = false;
    test::ModalStep<TF_ReclassificacaoPesagens> passo([&](TF_ReclassificacaoPesagens& t) {
        erp::ui::DbGrid& grade = *t.CXG_Pesagens;
        EXPECT_EQ(QApplication::focusWidget(), &grade);
        EXPECT_FALSE(t.btnEncerrarLote->isEnabled()); // the lot is closed already
        // Second weighing, quality of band A: "Boa".
        QTest::keyClick(&grade, Qt::Key_Down);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&grade, Qt::Key_Right);
        escolhe(grade, QStringLiteral("Boa"));
        // Posted to the grid, not confirmed: "Sair" asks, and "No" stays.
        dialogos->answer(DialogResult::No);
        QTest::mouseClick(t.B_Sair, Qt::LeftButton);
        QCoreApplication::processEvents();
        perguntouAoFechar = t.isVisible();
        QTest::mouseClick(t.B_Confirma, Qt::LeftButton);
        EXPECT_EQ(dialogos->texts().last(), QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!"));
        t.close(); // nothing pending: leaves without asking
    });
    f->ShowModal();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_TRUE(perguntouAoFechar);
    EXPECT_EQ(
        dialogos->texts(),
        (QStringList{QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?"),
                     QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!")}));
    EXPECT_EQ(pesagem(2, "ID_QUALIDADE_CARCACA").toInt(), 2);
    EXPECT_EQ(pesagem(2, "MODIFICADO").toInt(), 1);
    EXPECT_EQ(pesagem(2, "ID_CLASSIFICACAO_PESAGEM").toInt(), 2);
    EXPECT_EQ(pesagem(1, "ID_CLASSIFICACAO_PESAGEM").toInt(), 1);
    EXPECT_EQ(banco
                  .scalar(QStringLiteral(
                      "SELECT ID_QUALIDADE FROM TORQA_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM = 2"))
                  .toInt(),
              2);
    EXPECT_EQ(pesagem(1, "ID_QUALIDADE_CARCACA").toInt(), 1);
}

TEST_F(TelasOperacoesLote, EncerrarLotePedeOsMortosRecusaOsQueNaoConferemEGravaOsCertos) {
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL, USUARIO_ENCERRAMENTO ="
                       " NULL"));
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET INFORMAR_ANIMAIS_MORTOS = 1"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE,"
                              " ID_ESPECIE_GADO, QUANTIDADE, QUANTIDADE_MORTO) VALUES (1, 100, 1, 2, 1)"));
    LoteOperacoesFixture::pesagem(1, 100, 100);
    LoteOperacoesFixture::pesagem(2, 120, 120, 1, 2); // died on the way
    auto f = reclassificacao();
    QString viagem, pesoViagem;
    test::ModalStep<TF_LoteAbateQuantidadeMortos> mortos([&](TF_LoteAbateQuantidadeMortos& m) {
        viagem = m.DBEdit1->text();
        pesoViagem = m.DBEditPesoViagem->text();
        EXPECT_EQ(m.focusWidget(), m.DBEdit9);
        // One dead in quarantine, where no weighing says so: refused, the dialog stays.
        QTest::keyClick(m.DBEdit9, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m.DBEdit9, QStringLiteral("1"));
        QTest::mouseClick(m.B_Grava, Qt::LeftButton);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(lote("QTDE_MORTOS_SEQUESTRO"), QVariant());
        m.DBEdit9->setFocus();
        QTest::keyClick(m.DBEdit9, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(m.DBEdit9, QStringLiteral("0"));
        QTest::mouseClick(m.B_Grava, Qt::LeftButton);
    });
    test::ModalStep<TF_ReclassificacaoPesagens> passo([&](TF_ReclassificacaoPesagens& t) {
        EXPECT_TRUE(t.btnEncerrarLote->isEnabled());
        dialogos->answer(DialogResult::Yes); // "Deseja Encerrar o Lote?"
        QTest::mouseClick(t.btnEncerrarLote, Qt::LeftButton);
    });
    EXPECT_EQ(f->ShowModal(), erp::ui::mrOk);
    ASSERT_TRUE(mortos.ran());
    EXPECT_FALSE(mortos.leftOpen());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_EQ(viagem, QStringLiteral("1"));
    EXPECT_EQ(pesoViagem, QStringLiteral("240,00"));
    EXPECT_EQ(
        dialogos->texts(),
        (QStringList{QStringLiteral("Deseja Encerrar o Lote?"),
                     QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere "
                                    "com as pesagens cadastradas para este Lote! Verifique!")}));
    EXPECT_EQ(lote("QTDE_MORTOS_VIAGEM").toInt(), 1);
    EXPECT_EQ(lote("QTDE_MORTOS_SEQUESTRO").toInt(), 0);
    EXPECT_FALSE(lote("DATA_ENCERRAMENTO").isNull());
}

TEST_F(TelasOperacoesLote, GeradorExecutaComOsCamposDigitadosEDesfazOQueGerou) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_INICIO = NULL"));
    erp::lots_settlement::ContextoGeraPesagem c;
    c.idLoteAbate = [] { return 100.0; };
    c.quantidadePrevista = [] { return 20.0; };
    c.dataInicio = [this] { return lote("DATA_INICIO"); };
    c.contaAutorizada = [] { return QStringLiteral("GERENTE"); };
    int passo = 0;
    c.aleatorio = [&passo](int n) { return n <= 0 ? 0 : int((passo++ % 5) * qint64(n) / 5); };
    TF_GeraPesagemCarcaca f(std::move(c),
                            {QStringLiteral("10"), QStringLiteral("08/12/2025"), QStringLiteral("7")});
    QString especie;
    QDateTime digitada;
    test::ModalStep<TF_GeraPesagemCarcaca> roteiro([&](TF_GeraPesagemCarcaca& g) {
        EXPECT_EQ(QApplication::focusWidget(), g.NumEdit1);
        QTest::keyClick(g.NumEdit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(g.NumEdit1, QStringLiteral("4"));
        QTest::keyClick(g.NumEdit1, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("110"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), g.NumEdit3);
        QTest::keyClicks(g.NumEdit3, QStringLiteral("1"));
        QTest::keyClick(g.NumEdit3, Qt::Key_Tab);
        especie = g.LabelEspecie->text();
        if (QApplication::focusWidget() == g.SpeedButton12) QTest::keyClick(g.SpeedButton12, Qt::Key_Tab);
        // The slaughter date, each section filled in turn.
        EXPECT_EQ(QApplication::focusWidget(), g.AdrockDateTimeEdit1);
        QTest::keyClicks(g.AdrockDateTimeEdit1, QStringLiteral("07122025 0630"));
        digitada = g.AdrockDateTimeEdit1->dateTime();
        dialogos->answer(DialogResult::Yes); // "Deseja Gerar Pesagens para o Lote selecionado?"
        QTest::mouseClick(g.B_Sair, Qt::LeftButton);
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"), QStringLiteral("ORIGEM = 'M'")),
                  4);
        EXPECT_TRUE(g.SpeedButton2->isEnabled());
        dialogos->answer(DialogResult::Yes); // "Deseja Desfazer o Processo? "
        QTest::mouseClick(g.SpeedButton2, Qt::LeftButton);
        QTest::mouseClick(g.SpeedButton1, Qt::LeftButton);
    });
    f.ShowModal();
    ASSERT_TRUE(roteiro.ran());
    EXPECT_FALSE(roteiro.leftOpen());
    EXPECT_EQ(especie, QStringLiteral("Boi"));
    EXPECT_EQ(digitada, QDateTime(QDate(2025, 12, 7), QTime(6, 30)));
    // The start date is a date, the one typed, not a day number.
    const QVariant inicio = lote("DATA_INICIO");
    EXPECT_EQ(inicio.typeId() == QMetaType::Double ? core::DaysToDateTime(inicio.toDouble())
                                                   : inicio.toDateTime(),
              digitada);
    EXPECT_EQ(dialogos->texts().mid(0, 2),
              (QStringList{QStringLiteral("Deseja Gerar Pesagens para o Lote selecionado?"),
                           QStringLiteral("Processamento Concluído com Sucesso! ")}));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM")), 0);
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.LOG_GERACAO_PESAGEM WHERE OPERACAO IN"
                                   " ('G', 'D')"))
            .toInt(),
        2);
}

} // namespace
