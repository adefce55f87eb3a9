// The order detail opened from the order list as the user does: Alter on an existing order, New, saving
// with the payment forms in the order's transaction, and leaving with unsaved changes.
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/core/DayNumber.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbText.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/dialogs/DisponibilidadeCaixaRegras.h"
#include "purchase_orders/dialogs/U_DisponibilidadeCaixaDetalhe.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "support/ModalStep.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;
using ui::DialogResult;

// Compared whole against the recorded dialog texts, so a change in the wording of the form's
// question has to be made here too. A list of exactly this one text also proves that no other
// dialog appeared.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");
// Counted together with the payment table: the order and its payment forms must be written both or
// neither, and a count on one table alone would not show half a save.
const QString kOrdens = QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO");
const QString kPagamentos = QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA");

// The tests here share one shape. Rows are seeded, the list is opened, and a ModalStep is built
// before the click that opens the detail, because the click does not return until the form has
// closed. The step's lambda runs while the form is showing, makes its checks and must leave
// through B_Sair. Afterwards ran() tells whether the form opened at all and leftOpen() whether it
// stayed behind, while dialogos and erros hold what the user was told and what failed.
class OrdemCompraDetalheTela : public OrdemCompraFixture {
protected:
    // These rows have to exist before any detail opens: payment form 1 gives the description "À
    // Vista" that is read back, and the title kind DP is the one preencheNova() puts in its
    // payment row.
    OrdemCompraDetalheTela() {
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS)"
                           " VALUES (1, 'À Vista', 0)"));
        banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, "
                                  "CODIGO_ESPECIE, DESCRICAO) VALUES (1, 'DP', 'Duplicata')"));
        // USERNAME is the connected user, the same TESTE that some tests restrict through
        // DIREITO_USUARIO_PROGRAMA. That match is what makes a new order propose employee 7 as its
        // buyer.
        banco.exec(QStringLiteral("INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                                  "CANCELAR_ORDEM_COMPRA_GADO,"
                                  " ALTERA_TAB_DESCONTO_GADO, PERMISSAO_ORDEM_COMPRA_GADO) VALUES (7, "
                                  "'Comprador Teste', 'TESTE', 1, 0, 1)"));
    }
    db::Field* campo(TF_OrdemCompra& l, const char* nome) {
        return l.MainTable.FieldByName(QString::fromUtf8(nome));
    }
    // Asks the database directly, past the form's datasets, so the answer is what was really saved
    // and not an edit still pending on the screen. A column that was not filled is expected back
    // as an empty QVariant.
    QVariant gravado(const QString& sql) { return banco.scalar(sql); }
    // Read once when the fixture is built, so the seeds and checks that use it agree on the day.
    const QDate hoje = QDate::currentDate();
};

TEST_F(OrdemCompraDetalheTela, AlteraMostraAOrdemComSeusBotoesEPaginas) {
    // The assessor is given by its key alone; the name checked below, ASSESSOR TRES, has to come
    // from a lookup made by the detail.
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3));
    // One payment form for the whole order, tied to it by the order number. It is the single row
    // the payment dataset must hold when the form shows.
    seed::Pagamento(1, QStringLiteral("VI"), 100)
        .com(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 5)
        .com(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 1)
        .grava(banco);
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhe das Ordens de Compra de Matéria Prima"));
        EXPECT_EQ(d.DBEdit2->text(), QStringLiteral("101"));
        EXPECT_EQ(d.DBEditPecuarista->text(), QStringLiteral("PRODUTOR ATIVO"));
        EXPECT_EQ(d.DBEditAssessor->text(), QStringLiteral("ASSESSOR TRES"));
        EXPECT_EQ(d.PageControl2->currentWidget(), d.TabSheet2);
        // count() includes hidden tabs, so the nine pages and their titles are checked in full
        // even though the bank accounts page is hidden by the parameters.
        EXPECT_EQ(d.PageControl2->count(), 9);
        QStringList paginas;
        for (int i = 0; i < d.PageControl2->count(); ++i)
            paginas << d.PageControl2->tabText(i);
        EXPECT_EQ(paginas, (QStringList{"Negociação", "Adiantamentos", "Recebimento", "Lotes Abate",
                                        "Contas Bancárias", "API Integração", "Observação", "Monitoramento",
                                        "Guia Recolhimento ICMS"}));
        // Pending order: close and cancel offered, approve not.
        EXPECT_TRUE(d.SpeedButton25->isEnabled());
        // The same button serves more than one action, so its hint is checked along with its
        // state: on a pending order it must offer the closing.
        EXPECT_EQ(d.SpeedButton25->toolTip(), QStringLiteral("Fecha Ordem Compra"));
        EXPECT_TRUE(d.SpeedButton28->isEnabled());
        EXPECT_FALSE(d.SpeedButton38->isEnabled());
        EXPECT_FALSE(d.btnModificar->isEnabled());
        // Parameters: no bank accounts, no discount tables; the employee may see the lots.
        EXPECT_FALSE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabContaBancaria)));
        EXPECT_TRUE(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.TabSheet12)));
        EXPECT_FALSE(d.pageControlItens->isTabVisible(d.pageControlItens->indexOf(d.tabTabelaDesconto)));
        // The payment row seeded for this order is loaded on opening, while the item dataset stays
        // empty because no item was inserted.
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.RecordCount(), 1);
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.RecordCount(), 0);
        d.B_Sair->click();
    });
    l.B_Altera->click();
    // The expectations in the lambda count for nothing if the form did not open: without this
    // check a detail that fails to show would let the whole test pass.
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// A user who may only look pages through the order, the lots too, without being told he may not alter it.
TEST_F(OrdemCompraDetalheTela, SoLeituraPassaPelasPaginasSemMensagem) {
    insereOrdem(5, hoje, "PE");
    // The three flags deny inserting, altering and deleting to the connected user. With them the
    // visit to the lots page must not try to save the order, which is what would bring up a
    // refusal.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', 1, 1, 1)"));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Hidden pages are left out because the user has no way to reach them. Each change of the
        // current page runs the form's page handling, which is where an unwanted message would
        // come from.
        for (int i = 0; i < d.PageControl2->count(); ++i)
            if (d.PageControl2->isTabVisible(i)) d.PageControl2->setCurrentIndex(i);
        // Proves that the lots page did its work: silence alone would also result from a page that
        // quietly loaded nothing.
        EXPECT_TRUE(d.Q_LoteAbate.Active());
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// The list already holds the order as pending when another user cancels it. The detail must
// therefore read the row again on opening, or it would offer actions for a state that has passed.
TEST_F(OrdemCompraDetalheTela, EstadoMudadoPorOutroUsuarioAparece) {
    insereOrdem(5, hoje, "PE");
    TF_OrdemCompra& l = abreLista();
    // Has to come after abreLista(): changed any earlier, the list itself would have read CA and
    // the test would say nothing about rereading.
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'CA' WHERE ID_ORDEM_COMPRA_GADO = 5"));
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Situação"))->AsString(), QStringLiteral("CA"));
        // The button that cancels a pending order now undoes the cancellation, and the closing
        // button is disabled, so both follow the state just read and not the one in the list.
        EXPECT_EQ(d.SpeedButton28->toolTip(), QStringLiteral("Desfazer cancelamento"));
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Cancelado"));
        EXPECT_FALSE(d.SpeedButton25->isEnabled());
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// A missing setting must stop the detail before it shows, with a message that names the column,
// and leave the list as it was.
TEST_F(OrdemCompraDetalheTela, ConfiguracaoAusenteNaoAbreODetalhe) {
    insereOrdem(5, hoje, "PE");
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET GERA_FATURAMENTO_ORDEM_COMPRA = NULL"));
    TF_OrdemCompra& l = abreLista();
    // This step is expected not to run. It still leaves through B_Sair so that a form opened by
    // mistake closes and the test fails at ran() instead of waiting on an open window.
    ModalStep<Detalhe> passo([&](Detalhe& d) { d.B_Sair->click(); });
    l.B_Altera->click();
    EXPECT_FALSE(passo.ran());
    EXPECT_EQ(dialogos->texts(), QStringList{purchase_orders::msg::ConfiguracaoAusente.arg(
                                     QStringLiteral("GERA_FATURAMENTO_ORDEM_COMPRA"))});
    // The list shares its dataset with the detail, so an opening given up half way could leave the
    // row in edit. Browse with nothing pending shows that the refused click left no trace.
    EXPECT_EQ(l.MainTable.State(), db::DataSetState::Browse);
    EXPECT_FALSE(l.MainTable.UpdatesPending());
}

// A new order typed in the detail, with one payment form.
void preencheNova(Detalhe& d) {
    // Values go straight into the dataset, so no control gains or loses focus and no exit handling
    // takes part. The order must already be in insert or edit state, as it is after B_Novo.
    auto campo = [&](const char* nome) { return d.MainTable->FieldByName(QString::fromUtf8(nome)); };
    campo("Código Pecuarista")->SetValue(101);
    campo("ID_ENTIDADE_PROPRIETARIO")->SetValue(1);
    campo("ID_PECUARISTA")->SetValue(1);
    campo("ID_PROPRIEDADE_RURAL")->SetValue(1);
    campo("NUMERO_CAR")->SetValue(QStringLiteral("CAR-1"));
    campo("Observação")->SetValue(QStringLiteral("nova pelo detalhe"));
    // The payment row is appended but not posted here. Saving the order has to post it and write
    // it along with the order, which is what the tests that call this function rely on.
    d.pagamento().Q_Forma_Pagamento.Append();
    d.pagamento().Q_Forma_Pagamento.FieldByName(QStringLiteral("Código"))->SetValue(1);
    // A single payment form carries the full 100 percent of the order.
    d.pagamento().Q_Forma_Pagamento.FieldByName(QStringLiteral("Percentual"))->SetValue(100);
    d.pagamento()
        .Q_Forma_Pagamento.FieldByName(QStringLiteral("FORMA_PAGAMENTO"))
        ->SetValue(QStringLiteral("VI"));
    d.pagamento()
        .Q_Forma_Pagamento.FieldByName(QStringLiteral("ESPECIE_TITULO"))
        ->SetValue(QStringLiteral("DP"));
}

TEST_F(OrdemCompraDetalheTela, NovaOrdemGravadaComSuaFormaDePagamentoELidaDeVolta) {
    TF_OrdemCompra& l = abreLista();
    double numero = 0;
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // The form arrives already inserting, so the caller can fill fields at once without
        // starting a record.
        EXPECT_EQ(d.MainTable->State(), db::DataSetState::Insert);
        // The connected user is proposed as the buyer.
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Código Funcionário"))->AsInteger(), 7);
        // The number exists before the save. It is kept outside the lambda because the queries
        // that follow run after the form has closed.
        numero = d.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
        preencheNova(d);
        d.B_Grava->click();
    });
    l.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    // Still 0 if no number was given to the new order, in which case the queries below would look
    // for an order that does not exist.
    ASSERT_GT(numero, 0);
    // A whole double is written without a decimal point, so order 6 gives "= 6". The same
    // condition fits both tables, since each has the order number column.
    const QString onde = QStringLiteral(" WHERE ID_ORDEM_COMPRA_GADO = %1").arg(numero);
    EXPECT_EQ(gravado(QStringLiteral("SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO") + onde),
              QVariant(QStringLiteral("nova pelo detalhe")));
    EXPECT_EQ(
        gravado(QStringLiteral("SELECT CODIGO_FUNCIONARIO FROM TORQA_PEC.ORDEM_COMPRA_GADO") + onde).toInt(),
        7);
    // preencheNova() does not set the order number on the payment row. Finding the percentage by
    // that number shows that the link to the new order was filled in on the way to the database.
    EXPECT_EQ(gravado(QStringLiteral("SELECT PORCENTAGEM FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA") + onde)
                  .toDouble(),
              100.0);

    // Opened again, the detail reads both back.
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero));
    ModalStep<Detalhe> relido([&](Detalhe& d) {
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Observação"))->AsString(),
                  QStringLiteral("nova pelo detalhe"));
        // The order stores just the code 7. The name is looked up when the detail opens, as the
        // payment description below is from payment form 1.
        EXPECT_EQ(d.DBText26->text(), QStringLiteral("Comprador Teste"));
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.RecordCount(), 1);
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.FieldByName(QStringLiteral("Descrição"))->AsString(),
                  QStringLiteral("À Vista"));
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(relido.ran());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
}

// The order and its payment forms are one unit of saving. The failure is provoked in the payment
// row, which depends on the order, so an order saved on its own would show up in the counts.
TEST_F(OrdemCompraDetalheTela, FalhaNaFormaDePagamentoNaoGravaAOrdem) {
    TF_OrdemCompra& l = abreLista();
    // Taken before the form opens and compared afterwards, so the check does not depend on how
    // many orders the fixture starts with.
    const int ordens = banco.count(kOrdens);
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        preencheNova(d);
        // Beyond the column's declared precision: the payment insert fails inside the order's save.
        d.pagamento()
            .Q_Forma_Pagamento.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))
            ->SetValue(12345678901.0);
        d.B_Grava->click();
        // Checked while the step is still running: a failed save must keep the form open so that
        // what was typed is not lost, and by then neither table may have gained a row.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(banco.count(kOrdens), ordens);
        EXPECT_EQ(banco.count(kPagamentos), 0);
        // Queued before the click because the question comes up inside it. The edit is still
        // pending after the failed save, so leaving asks, and No throws it away.
        dialogos->answer(DialogResult::No);
        d.B_Sair->click();
    });
    l.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    // One failure gives one error: it must neither be swallowed by the save nor reported again
    // when the form is left.
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(banco.count(kOrdens), ordens);
    EXPECT_EQ(banco.count(kPagamentos), 0);
}

TEST_F(OrdemCompraDetalheTela, SairComAlteracaoPerguntaECadaRespostaFazOSeu) {
    insereOrdem(5, hoje, "PE");
    const QString observacao =
        QStringLiteral("SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5");
    TF_OrdemCompra& l = abreLista();
    // nome does double duty as the text typed into the note and as the label printed when a case
    // fails; esperado is what the database must hold after the form has closed.
    struct Caso {
        const char* nome;
        DialogResult resposta;
        QVariant esperado;
    };
    // The order of the cases matters. No runs first and expects an unfilled column; Yes then
    // stores "Sim grava". The other way round, the No case would find the text saved by the one
    // before it.
    const Caso casos[] = {
        {"Não descarta", DialogResult::No, QVariant()},
        {"Sim grava", DialogResult::Yes, QVariant(QStringLiteral("Sim grava"))},
    };
    for (const Caso& c : casos) {
        // Each pass compares the complete list of dialogs, so the question asked in the previous
        // pass has to be removed first.
        dialogos->clear();
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5));
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            d.MainTable->FieldByName(QStringLiteral("Observação"))->SetValue(QString::fromUtf8(c.nome));
            dialogos->answer(c.resposta);
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran()) << c.nome;
        EXPECT_FALSE(passo.leftOpen()) << c.nome;
        EXPECT_EQ(dialogos->texts(), QStringList{kDadosAlterados}) << c.nome;
        EXPECT_EQ(gravado(observacao), c.esperado) << c.nome;
    }
    // Cancel keeps the form open with the change; a second exit then discards it.
    dialogos->clear();
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5));
    // Declared outside the step because it is set by the deferred lambda and checked after the
    // form has closed.
    bool aindaAberto = false;
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        d.MainTable->FieldByName(QStringLiteral("Observação"))->SetValue(QStringLiteral("cancelado"));
        dialogos->answer(DialogResult::Cancel);
        d.B_Sair->click();
        // The second exit is put off until the first click has returned. Done in this way, the
        // check sees the form as Cancel left it, and the form is then closed by a separate click
        // with its own answer.
        later([&] {
            aindaAberto = d.isVisible();
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Observação"))->AsString(),
                      QStringLiteral("cancelado"));
            dialogos->answer(DialogResult::No);
            d.B_Sair->click();
        });
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(aindaAberto);
    // The question comes once for each exit: the first answer, Cancel, settles nothing for the
    // second.
    EXPECT_EQ(dialogos->texts(), (QStringList{kDadosAlterados, kDadosAlterados}));
    // The text stored by the Yes case above is still there, so "cancelado" stayed in the form and
    // did not reach the database.
    EXPECT_EQ(gravado(observacao), QVariant(QStringLiteral("Sim grava")));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// Leaving the detail compares the net weights stored for the order's lots with those worked out
// from gross weight, discounts and yield, and offers to correct them. The same order is opened
// five times in turn, and each opening depends on what the one before left in the table.
TEST_F(OrdemCompraDetalheTela, PesosDivergentesCorrigidosEmTodosOsLotesUmaVezSo) {
    insereOrdem(5, QDate::currentDate(), "PE");
    for (
        const char* sql : {
            "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, "
            "PERCENTUAL_APROVEITAMENTO) VALUES (1, 'Macho', 90)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (1, 5)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (2, 5)",
            // Lot 1: yield 90 % not applied; lot 2: never worked out, and a row without a weight.
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_TIPIFICACAO_GADO,"
            " QUANTIDADE, PESO, DESCONTO_PESO, DESCONTO, PESO_LIQUIDO) VALUES (1, 1, 1, 4, 1000, 10, NULL, "
            "990)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_TIPIFICACAO_GADO,"
            " QUANTIDADE, PESO, DESCONTO_PESO, DESCONTO, PESO_LIQUIDO) VALUES (2, 2, NULL, 3, 600, NULL, 2, "
            "NULL)",
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_TIPIFICACAO_GADO,"
            " QUANTIDADE, PESO, DESCONTO_PESO, DESCONTO, PESO_LIQUIDO) VALUES (3, 2, NULL, 2, NULL, NULL, "
            "NULL, 7)",
            // A carcass row of the same typification: weighed after the yield, it agrees as it is.
            "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE, ID_TIPIFICACAO_GADO,"
            " TIPO_PESO, QUANTIDADE, PESO, DESCONTO_PESO, DESCONTO, PESO_LIQUIDO) VALUES (4, 1, 1, 'M', 2, "
            "500,"
            " 0, 0, 500)",
        })
        banco.exec(QString::fromUtf8(sql));
    // The row number stays open as %1, so one query serves all four price rows.
    const QString liquido =
        QStringLiteral("SELECT PESO_LIQUIDO FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = %1");
    TF_OrdemCompra& l = abreLista();
    // Opens order 5, leaves it and checks the dialogs. With an answer, exactly the question about
    // diverging weights must appear; with nullopt, no dialog at all. The answer is queued once the
    // form is showing, just before leaving. A failed ASSERT ends this lambda alone, and the test
    // goes on with its next line.
    auto abreEFecha = [&](std::optional<DialogResult> resposta) {
        dialogos->clear();
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5));
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            if (resposta) dialogos->answer(*resposta);
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran());
        EXPECT_EQ(dialogos->texts(),
                  resposta ? QStringList{purchase_orders::msg::PesosDivergentes} : QStringList());
    };
    // A user who may only view the order is not offered the correction.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', 1, 1, 1)"));
    // The rights row is written while the list is already open and still takes effect, so the
    // user's rights have to be read again at each opening of the detail.
    abreEFecha(std::nullopt);
    EXPECT_EQ(gravado(liquido.arg(1)).toDouble(), 990.0);
    // With the restriction gone the same divergence must now be offered. Row 1 still holds 990, so
    // the silence before came from the user's rights and not from matching weights.
    banco.exec(QStringLiteral("DELETE FROM TORQA.DIREITO_USUARIO_PROGRAMA"));
    // A refusal changes nothing and is not remembered: the next opening finds the same weights and
    // asks again.
    abreEFecha(DialogResult::No);
    EXPECT_EQ(gravado(liquido.arg(1)).toDouble(), 990.0);
    // One Yes covers both lots. Row 1 goes from 990 to 891 because its typification yields 90
    // percent. Row 2 has no typification, so no yield applies: its empty net weight becomes 600
    // less the 2 percent, which is 588.
    abreEFecha(DialogResult::Yes);
    EXPECT_EQ(gravado(liquido.arg(1)).toDouble(), 891.0); // (1000 - 10) × 90 %
    EXPECT_EQ(gravado(liquido.arg(2)).toDouble(), 588.0); // 600 - 2 %
    EXPECT_EQ(gravado(liquido.arg(3)).toDouble(), 7.0);   // no weight: untouched
    EXPECT_EQ(gravado(liquido.arg(4)).toDouble(), 500.0); // a carcass keeps its weight
    // The correction fills this quantity as well. The insert left it out, and it takes the 3 from
    // QUANTIDADE of the same row.
    EXPECT_EQ(gravado(QStringLiteral("SELECT QUANTIDADE_ACERTO FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE "
                                     "ID_LOTE_ABATE_PRECO = 2"))
                  .toInt(),
              3);
    // Corrected once, asked no more.
    abreEFecha(std::nullopt);
    // Checked once for all the openings: no database error may have been raised along the way,
    // even where the dialogs were as expected.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

TEST_F(OrdemCompraDetalheTela, MudancaDePagina) {
    insereOrdem(5, QDate::currentDate(), "PE");
    // Switched on before the detail opens, since the form decides from this parameter which
    // payment columns and buttons to show.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Purchase allowance on: the cash columns of the payment forms show.
        const int parcela = d.grd_FormaPagamento->columnIndex(QStringLiteral("VALOR_PARCELA"));
        EXPECT_FALSE(d.grd_FormaPagamento->isColumnHidden(parcela));
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while its tab lies behind another, and the check would then depend on the current page.
        EXPECT_FALSE(d.btnDisponibilidadeCaixa->isHidden());
        // The lots page works on the saved order: a pending change is saved first, and editing goes on.
        d.MainTable->FieldByName(QStringLiteral("Observação"))->SetValue(QStringLiteral("antes dos lotes"));
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        // The save made by the page change ends one edit and must begin another, or the next value
        // the user typed would meet a dataset that is just browsing.
        EXPECT_EQ(d.MainTable->State(), db::DataSetState::Edit);
        // Read while the form is still open and before B_Sair, so the value can have been written
        // by nothing but the change of page.
        EXPECT_EQ(gravado(QStringLiteral(
                      "SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5")),
                  QVariant(QStringLiteral("antes dos lotes")));
        // Nothing is pending any more, so leaving asks no question; the empty dialog list below
        // depends on it.
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// Pressing New inside the detail saves the current order and starts another in the same form. Both
// outcomes are tried: a save that works and one that is refused because the second order was not
// filled in.
TEST_F(OrdemCompraDetalheTela, NovoGravaAOrdemEComecaOutra) {
    TF_OrdemCompra& l = abreLista();
    const int ordens = banco.count(kOrdens);
    double primeira = 0, segunda = 0;
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        primeira = d.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
        preencheNova(d);
        // Moves away from the first page on purpose; otherwise finding TabSheet2 current
        // afterwards would prove nothing.
        d.PageControl2->setCurrentWidget(d.TabSheet3);
        d.B_Novo->click();
        // The first is saved with its payment form; the form starts the next one on its first page.
        EXPECT_EQ(banco.count(kOrdens), ordens + 1);
        // Read together with the order count: the payment row of the first order has been written
        // too, while the form has already moved on to the second.
        EXPECT_EQ(banco.count(kPagamentos), 1);
        EXPECT_EQ(d.MainTable->State(), db::DataSetState::Insert);
        segunda = d.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat();
        EXPECT_EQ(d.PageControl2->currentWidget(), d.TabSheet2);
        // The payment dataset must follow the new order. Rows left from the first one would be
        // shown, and could be saved, under the second number.
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.RecordCount(), 0);
        EXPECT_TRUE(d.DBEdit1->isEnabled());
        // A refused save of the next one starts nothing and keeps it.
        d.B_Novo->click();
        // The number is the sign that the same record is still there: starting yet another order
        // would have given a different one.
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat(), segunda);
        EXPECT_EQ(banco.count(kOrdens), ordens + 1);
        // Drops the messages of the refused save, and the Cancel that follows drops the unfinished
        // order, so B_Sair has no change to ask about.
        dialogos->clear();
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Novo->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    // Numbers are handed out in rising order, and the second was taken while the first save was
    // already complete.
    EXPECT_GT(segunda, primeira);
    EXPECT_EQ(banco.count(kOrdens), ordens + 1);
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The live weight figures come from three weights: 900 at origin, 880 net on the scale and 425 of
// carcass, which is 140 + 135 + 150. The second carcass has no PESO2, and that missing half must
// count as nothing instead of emptying the sum.
TEST_F(OrdemCompraDetalheTela, PesoVivoCalculadoAoSairDosCampos) {
    insereOrdem(seed::Ordem(5)
                    .abate(QDate::currentDate())
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("PESO_LIQUIDO_BALANCAO"), 880));
    // With the live weight page on and the setting per lot off, the figures are kept on the order
    // itself, so TabPesoVivo shows and TabPesoVivoLote does not.
    for (const char* sql : {
             "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VISUALIZA_NEGOCIACAO_PESO_VIVO = 1, "
             "NEGOCIACAO_PESO_VIVO_LOTE = 0",
             "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (1, 5)",
             "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES "
             "(1, 1, "
             "140, 135)",
             "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2) VALUES "
             "(2, 1, "
             "150, NULL)",
         })
        banco.exec(QString::fromUtf8(sql));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabPesoVivo)));
        EXPECT_FALSE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.TabPesoVivoLote)));
        d.MainTable->FieldByName(QStringLiteral("PESO_ORIGEM"))->SetValue(900);
        d.MainTable->FieldByName(QStringLiteral("RENDIMENTO_NEGOCIADO"))->SetValue(52);
        // Called directly because setting fields through the dataset moves no focus. The weight
        // and the agreed yield must both be in place first, as both go into the results.
        d.CalculaNegociacaoPesoVivo();
        auto valor = [&](const char* c) {
            return d.MainTable->FieldByName(QString::fromLatin1(c))->AsFloat();
        };
        // Carcass over origin weight: 425 / 900 is 47.2222 percent. The fraction has no end, hence
        // a tolerance here and not in the next two checks.
        EXPECT_NEAR(valor("RENDIMENTO_REAL"), 47.2222, 0.0001);
        // The loss on the way is 900 - 880 = 20, shared by the two carcasses weighed: 10 each.
        EXPECT_DOUBLE_EQ(valor("QUEBRA_PESO_VIAGEM_CB"), 10);
        // The agreed 52 percent of 900 is 468. Against the 425 obtained, 43 are missing, or 21.5
        // for each of the two carcasses.
        EXPECT_DOUBLE_EQ(valor("QUEBRA_SOBRA_CB"), 21.5);
        // An input of the reckoning, which must come out of it with the value it was seeded with.
        EXPECT_DOUBLE_EQ(valor("PESO_LIQUIDO_BALANCAO"), 880);
        // The figures were written into the order's own fields, so the row is in edit; cancelling
        // lets the form close without a question and without saving them.
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraDetalheTela, DisponibilidadeDeCaixaAPartirDaFormaDePagamento) {
    insereOrdem(5, hoje, "PE");
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    // Dates are bound as day numbers. Yesterday is chosen because a payment date before today is
    // what brings the warning when the cash availability form is opened.
    db::Binds b;
    b.set(QStringLiteral("ONTEM"), core::DayNumber(hoje.addDays(-1)));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
                       " ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, FORMA_PAGAMENTO, DATA)"
                       " VALUES (1, 5, 1, 100, 'VI', :ONTEM)"),
        b);
    TF_OrdemCompra& l = abreLista();
    bool mostrou = false;
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // A second step inside the first: the cash form opens on top of the detail, so its step
        // has to be built while the detail is showing and before the button is clicked. The inner
        // form must close before the detail can be left.
        ModalStep<TF_DisponibilidadeCaixaDetalhe> caixa([&](TF_DisponibilidadeCaixaDetalhe& c) {
            // Warned before it showed, and loaded from today.
            EXPECT_EQ(dialogos->texts(), QStringList{purchase_orders::msg::DataBaseMenorHoje});
            // The payment date was yesterday, so finding today here shows that the date was moved
            // forward and not merely warned about.
            EXPECT_EQ(c.cxDatalInicioVigencia->date(), hoje);
            EXPECT_DOUBLE_EQ(c.vCodigoEmpresa, 1);
            // Seven rows are loaded, and the one the dataset stands on may not lie before today.
            EXPECT_EQ(c.Q_AlcadaCompraDiaria.RecordCount(), 7);
            EXPECT_GE(c.Q_AlcadaCompraDiaria.FieldByName(QStringLiteral("DATA"))->AsDateTime().date(), hoje);
            mostrou = true;
            c.B_Sair->click();
        });
        d.btnDisponibilidadeCaixa->click();
        EXPECT_TRUE(caixa.ran());
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(mostrou);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The slaughter date may not pass the order's validity date while the detail is showing, even when its
// opening stopped half way on a database error.
TEST_F(OrdemCompraDetalheTela, ValidadeConferidaMesmoComAberturaInterrompida) {
    // The slaughter is today and the validity ended yesterday, so the order already breaks the
    // rule: any save must be refused, even one that touches just the note.
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("DATA_VALIDADE"), hoje.addDays(-1)));
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET UTILIZA_VALIDADE_OC = 1"));
    TF_OrdemCompra& l = abreLista();
    // Dropped after the list has opened, so the list loads normally and it is the detail that runs
    // into the missing table.
    banco.exec(QStringLiteral("DROP TABLE TORQA_VEN.RELACIONAMENTO_ENTIDADE"));
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Makes sure the opening really was interrupted. Without an error at this point the test
        // would be checking an ordinary opening.
        EXPECT_FALSE(erros.isEmpty());
        d.MainTable->FieldByName(QStringLiteral("Observação"))
            ->SetValue(QStringLiteral("depois da validade"));
        d.B_Grava->click();
        // The refused save leaves the edit pending, and cancelling it keeps the exit from asking
        // about it.
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    // Looks for the message among the others instead of comparing the whole list, since the
    // interrupted opening may bring dialogs of its own.
    EXPECT_TRUE(dialogos->texts().contains(purchase_orders::msg::AbateAposValidade))
        << dialogos->texts().join(QLatin1Char('|')).toStdString();
    // The message alone would not prove a refusal: the note must also be missing from the
    // database.
    EXPECT_EQ(gravado(QStringLiteral(
                  "SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 5")),
              QVariant());
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The lots page saves the order first; when that save is refused, leaving without having typed anything
// must not ask about unsaved changes.
TEST_F(OrdemCompraDetalheTela, GravacaoRecusadaAoVisitarLotesNaoDeixaAlteracao) {
    // Property 1 as the place of receipt is the order's own property, a combination the save
    // refuses. The order is seeded in that state, so the refusal comes without anything being
    // typed.
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_PROPRIEDADE_RURAL_RECEB"), 1));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Passing through the pages in turn reaches the lots page, whose save is the one refused,
        // and then goes on to the pages after it.
        for (int i = 0; i < d.PageControl2->count(); ++i)
            d.PageControl2->setCurrentIndex(i);
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_FALSE(passo.leftOpen());
    // Exactly one text: the refusal itself. If the refused save had left the row changed, the
    // question about altered data would stand second in this list.
    EXPECT_EQ(dialogos->texts(), QStringList{purchase_orders::msg::PropriedadeRecebimentoIgual});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The lot-price package generates rows only while the detail is open; leaving it generates the approval
// of a modification made meanwhile and reckons the purchase allowance again.
TEST_F(OrdemCompraDetalheTela, FechamentoAprovaModificacaoEReprocessaAlcada) {
    // The order is closed and already carries modification 3, so the form finds a modification on
    // opening that must not be mistaken for a new one.
    insereOrdem(
        seed::Ordem(5).abate(hoje).situacao(QStringLiteral("FE")).com(QStringLiteral("ID_MODIFICA_OC"), 3));
    // Collects the calls in the order they arrive. It is declared before the routines that write
    // to it, so it outlives them.
    QStringList chamadas;
    // Builds a routine that notes its name and arguments and does nothing else. Numbers go through
    // double, so 5 reads the same whether it came as an integer or not: company 1 and order 5 give
    // "alcada 1,5". nome is captured by copy because the parameter is gone by the time the routine
    // is called.
    auto registra = [&chamadas](const char* nome) {
        return [&chamadas, nome](db::Session&, const db::StoredArgs& a) {
            QStringList args;
            for (const QVariant& v : a)
                args << QString::number(v.toDouble());
            chamadas << QString::fromLatin1(nome) + QLatin1Char(' ') + args.join(QLatin1Char(','));
            return QVariant();
        };
    };
    // The replaced procedures stay in place until the end of the test. The numbers 1 and 2 agree
    // with the arguments recorded: the order alone for the approval, the company and the order for
    // the allowance.
    const ScopedRoutine aprovacao(ScopedRoutine::Kind::Procedure,
                                  QStringLiteral("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC"),
                                  1, registra("aprovacao"));
    const ScopedRoutine alcada(ScopedRoutine::Kind::Procedure,
                               QStringLiteral("TORQA_PEC.PKG_ALCADA_COMPRA_DIARIA.REPROCESSA_SALDO_PELA_OC"),
                               2, registra("alcada"));
    const QString gerar = QStringLiteral("TORQA_PEC.PKG_LOTE_ABATE_PRECO.G_GERAR_REGISTROS");
    // modificadaAberta and modifica are separate conditions: the first decides on the approval,
    // the second, together with the allowance parameter, on the new reckoning.
    struct Caso {
        const char* nome;
        bool modificadaAberta; // the modification started while the form was open
        int ativaAlcada;
        bool modifica;
        QStringList esperado;
    };
    // The third case shows that the parameter alone is not enough, and the last that both calls
    // may happen on one exit, with the approval first.
    const Caso casos[] = {
        {"modificada antes de abrir", false, 0, false, {}},
        {"modificada com o detalhe aberto", true, 0, false, {"aprovacao 5"}},
        {"alçada sem modificar", false, 1, false, {}},
        {"alçada modificando", false, 1, true, {"alcada 1,5"}},
        {"alçada e modificação nova", true, 1, true, {"aprovacao 5", "alcada 1,5"}},
    };
    TF_OrdemCompra& l = abreLista();
    for (const Caso& c : casos) {
        chamadas.clear();
        // Changed between openings while the list stays open, so the detail has to read the
        // parameter each time.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = %1 WHERE "
                                  "CODIGO_EMPRESA = 1")
                       .arg(c.ativaAlcada));
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5)) << c.nome;
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            // The package variable must be 1 for as long as the form is open and back at 0 once it
            // has closed. It belongs to the session, so a value left behind would affect later
            // work on the same connection.
            EXPECT_EQ(banco.session().packageVar(gerar).toInt(), 1) << c.nome;
            // Makes the form remember that there was no modification when it opened. The row holds
            // 3, so on leaving the two differ and the approval is due; untouched, both are 3 and
            // nothing is called.
            if (c.modificadaAberta) l.F_OrdemCompraDetalhe->v_id_modifica_oc = 0;
            l.F_OrdemCompraDetalhe->v_modifica = c.modifica;
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran()) << c.nome;
        EXPECT_FALSE(passo.leftOpen()) << c.nome;
        EXPECT_EQ(chamadas, c.esperado) << c.nome;
        EXPECT_EQ(banco.session().packageVar(gerar).toInt(), 0) << c.nome;
    }
    // A new order given up lands the list on another order: that one is not taken for modified.
    chamadas.clear();
    ModalStep<Detalhe> nova([&](Detalhe& d) {
        dialogos->answer(DialogResult::No);
        d.B_Sair->click();
    });
    l.B_Novo->click();
    ASSERT_TRUE(nova.ran());
    // Confirms the situation the check needs: the list now stands on order 5, whose modification 3
    // differs from what a new order has. The exit must not compare the two and ask for an
    // approval.
    EXPECT_EQ(l.MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->AsFloat(), 5.0);
    EXPECT_EQ(chamadas, QStringList());
    dialogos->clear();
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// A lot held by a closed settlement leaves the order only to be looked at; an open or cancelled one
// does not. A closed slaughter schedule keeps only the producer, property and slaughter responsible.
TEST_F(OrdemCompraDetalheTela, AcertoEncerradoBloqueiaOFormulario) {
    // The settlement is linked to the lot once, and each case then writes settlement 1 again with
    // its own flags. The form has to work out the lock from the lot through that link.
    insereOrdem(5, hoje, "PE");
    seed::Lote(1, 5).grava(banco);
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (1, 1)"));
    struct Caso {
        const char* nome;
        int encerrado;
        int cancelado;
        bool escalaFechada;
        bool bloqueado;
    };
    // Just one combination locks the form: closed and not cancelled. The third case has the closed
    // flag set as well, and the cancellation outweighs it.
    const Caso casos[] = {
        {"aberto", 0, 0, false, false},
        {"encerrado", 1, 0, false, true},
        {"encerrado e cancelado", 1, 1, false, false},
        {"escala fechada", 0, 0, true, false},
    };
    TF_OrdemCompra& l = abreLista();
    for (const Caso& c : casos) {
        // Each case inserts the settlement under the same key, so the previous one has to go
        // first.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ACERTO"));
        // Written in every pass, with NULL for an open schedule, so a closing date from one case
        // cannot carry over into the next.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_FECHAMENTO = %1")
                       .arg(c.escalaFechada ? QString::number(dia(hoje)) : QStringLiteral("NULL")));
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, "
                                  "ENCERRADO) VALUES (1, 5, %1, %2)")
                       .arg(c.cancelado)
                       .arg(c.encerrado));
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5)) << c.nome;
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            // Two different locks on one field: the settlement makes it read-only but leaves it
            // enabled, whereas the closed schedule disables it and leaves read-only off. The
            // search button beside it has just one state, so either lock disables it.
            EXPECT_EQ(d.DBEdit2->isReadOnly(), c.bloqueado) << c.nome;
            EXPECT_EQ(d.DBEdit2->isEnabled(), !c.escalaFechada) << c.nome;
            EXPECT_EQ(d.SpeedButton9->isEnabled(), !c.bloqueado && !c.escalaFechada) << c.nome;
            // Saving stays possible under a closed schedule, because most of the order may still
            // be altered; a closed settlement takes it away.
            EXPECT_EQ(d.B_Grava->isEnabled(), !c.bloqueado) << c.nome;
            EXPECT_EQ(d.Modifica1->isEnabled(), !c.bloqueado) << c.nome;
            EXPECT_EQ(d.SpeedButton3->isEnabled(), !c.bloqueado) << c.nome;
            EXPECT_EQ(d.grd_FormaPagamento->isReadOnly(), c.bloqueado) << c.nome;
            // Leaving must work in all the cases: a locked form without its exit could not be
            // closed by the user or by this step.
            EXPECT_TRUE(d.B_Sair->isEnabled()) << c.nome;
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran()) << c.nome;
        EXPECT_FALSE(passo.leftOpen()) << c.nome;
    }
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The company names the key of the hidden "Visualizar Tudo" item.
TEST_F(OrdemCompraDetalheTela, AtalhoDeVisualizarTudoPelaEmpresa) {
    insereOrdem(5, hoje, "PE");
    // Besides a single key and a combination, the cases include texts that name no key. Those must
    // give the item no shortcut at all, without an error.
    const struct {
        const char* funcao;
        QKeySequence tecla;
    } casos[] = {
        {"F11", QKeySequence(Qt::Key_F11)},
        {"Ctrl+Shift+F12", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F12)},
        {"", QKeySequence()},
        {"tecla nenhuma", QKeySequence()},
    };
    TF_OrdemCompra& l = abreLista();
    for (const auto& c : casos) {
        db::Binds b;
        b.set(QStringLiteral("F"), QString::fromLatin1(c.funcao));
        // The text is bound as a parameter, so it reaches the column as it stands. The change
        // comes while the list is open, which makes the detail read the key at each opening.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET FUNCAO = :F WHERE CODIGO_EMPRESA = 1"), b);
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5)) << c.funcao;
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            EXPECT_EQ(d.Visualizar1->shortcut(), c.tecla) << c.funcao;
            // The shortcut changes from company to company, but the item keeps its caption.
            EXPECT_EQ(d.Visualizar1->text(), QStringLiteral("Visualizar Tudo"));
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran()) << c.funcao;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test
