// The order detail of a company buying under contracts, driven through its own controls: the sales
// contracts of the order with each value in its currency's mask, and closing an order whose contract
// prices were worked out again as it showed.
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "lots_settlement/AdiantamentoFixture.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"

namespace erp::test {
namespace {

// Sets up a company that buys under contracts and drives the order detail as a user would. The
// base fixture supplies the database, the list and the scripted dialogs. This class adds the
// contract parameter, two currency masks and order 600, and the tests add the links or contract
// they need before opening the detail.
class DetalheContrato : public AdiantamentoFixture {
protected:
    DetalheContrato() {
        // The parameter row is changed before any form opens, so a detail opened by a test finds
        // contracts in use. Currency 1 gets its mask by update and currency 2 is inserted with
        // one. The text goes through fromUtf8 because of the accent in 'Dólar'.
        for (const char* sql : {
                 "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_CONTRATO_MP = 1 WHERE"
                 " CODIGO_EMPRESA = 1",
                 "UPDATE TORQA_FIN.INDICE SET MASCARA = 'R$ ,0.00' WHERE CODIGO_INDICE = 1",
                 "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, MASCARA) VALUES (2, 'Dólar',"
                 " 'US$ ,0.00')",
             })
            banco.exec(QString::fromUtf8(sql));
        ordem(600);
    }

    // Opens order `id` from the list, runs `passo` in the detail and leaves it with its exit button, the
    // way the user does; what the closing asks is answered by the scripted dialogs.
    void abreESai(int id, const std::function<void(TF_OrdemCompraDetalhe&)>& passo) {
        // The day's orders have to be loaded in the list before Locate can find the id. The id is
        // streamed into the failure text, since the same helper serves several calls.
        TF_OrdemCompra& l = abreLista();
        localiza(l, hoje);
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id)) << id;
        // The step is set up before the click on B_Altera because that click opens the detail
        // modally and returns after it has closed. The exit button is therefore pressed inside the
        // step, once passo has finished.
        ModalStep<TF_OrdemCompraDetalhe> step([&](TF_OrdemCompraDetalhe& d) {
            passo(d);
            d.B_Sair->click();
        });
        l.B_Altera->click();
        // Without this check a detail that never opened would skip the expectations inside passo
        // and the test would still pass. A fatal assertion leaves this helper alone; the calling
        // test carries on.
        ASSERT_TRUE(step.ran());
    }
    // An empty price reads as -1, so the tests can tell "never stored" from a stored 0.
    double valorBase() {
        return banco
            .scalar(QStringLiteral("SELECT NVL(VALOR_BASE_MACHO, -1) FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                   " ID_ORDEM_COMPRA_GADO = 600"))
            .toDouble();
    }
};

// Covers a value in each currency, one without a currency and one without a value, together with
// status and type codes that have a label and codes that have none.
TEST_F(DetalheContrato, ContratosDeVendaComOValorNaMascaraDaSuaMoeda) {
    struct Contrato {
        int id;
        const char* indice;
        const char* valor;
        const char* situacao;
        // The text fields are pasted into the statement as SQL, which is why a missing value is
        // written NULL and the type carries its own quotes.
        const char* tipo;
    } contratos[] = {{7, "1", "1850000", "2", "'I'"},
                     {3, "2", "742500.5", "1", "'E'"},
                     {9, "NULL", "96300", "7", "'X'"},
                     {4, "1", "NULL", "4", "NULL"}};
    // The first arg fills both places of %1; the second call then fills %2 to %5 in one pass, in
    // the order value, status, type, currency.
    for (const Contrato& c : contratos)
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_VEN.CONTRATO_VENDA (ID_CONTRATO, DESCRICAO, VALOR, SITUACAO,"
                           " TIPO, CODIGO_INDICE, ID_ENTIDADE_CLIENTE) VALUES (%1, 'Contrato %1', %2, %3,"
                           " %4, %5, 2)")
                .arg(c.id)
                .arg(QString::fromLatin1(c.valor), QString::fromLatin1(c.situacao),
                     QString::fromLatin1(c.tipo), QString::fromLatin1(c.indice)));
    int link = 0;
    // The links are stored in the order 9, 7, 3, 4, which is neither the order the contracts were
    // inserted in nor the expected 3, 4, 7, 9. The sorted result cannot come from insertion order.
    for (int contrato : {9, 7, 3, 4})
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO_CONTRATO (ID_ORDEM_COMPRA_GADO_CONTRATO,"
                           " ID_ORDEM_COMPRA_GADO, ID_CONTRATO) VALUES (%1, 600, %2)")
                .arg(++link)
                .arg(contrato));
    // Another order's link stays out.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO_CONTRATO VALUES (99, 601, 7)"));

    noDetalhe(600, [&](TF_OrdemCompraDetalhe& d, lots_settlement::PaginasDetalhe&) {
        db::Query& q = d.Q_ContratoVenda;
        QStringList vistos;
        // VALOR is read as DisplayText, since the mask shows there; the other columns are compared
        // by their plain text.
        for (q.First(); !q.Eof(); q.Next())
            vistos << QStringLiteral("%1|%2|%3|%4|%5")
                          .arg(q.FieldByName(QStringLiteral("ID_CONTRATO"))->AsString(),
                               q.FieldByName(QStringLiteral("VALOR"))->DisplayText(),
                               q.FieldByName(QStringLiteral("SITUACAO"))->AsString(),
                               q.FieldByName(QStringLiteral("TIPO"))->AsString(),
                               q.FieldByName(QStringLiteral("CLIENTE"))->AsString());
        const QString cliente = banco
                                    .scalar(QStringLiteral("SELECT NOME FROM TORQA_VEN.ENTIDADE WHERE"
                                                           " ID_ENTIDADE = 2"))
                                    .toString();
        // Contract 3 takes the dollar mask and contract 7 the real's. Contract 9 has no currency
        // and shows the bare 96.300,00, and its status 7 and type X give empty labels. Contract 4
        // has no value and shows an empty text, not a zero.
        EXPECT_EQ(vistos,
                  (QStringList{QStringLiteral("3|US$ 742.500,50|Ag. Liberação|Exportação|") + cliente,
                               QStringLiteral("4||Concluído||") + cliente,
                               QStringLiteral("7|R$ 1.850.000,00|Em Produção|Consumo Interno|") + cliente,
                               QStringLiteral("9|96.300,00|||") + cliente}))
            << vistos.join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// Working out the prices on showing edits the record, yet that alone must neither raise the save
// question nor reach the database.
TEST_F(DetalheContrato, FecharSemAlterarNadaNaoPerguntaPelosPrecosDoContrato) {
    // The stored contract prices are empty: the showing works them out as 0.
    bool calculou = false;
    dialogos->clear();
    abreESai(600, [&](TF_OrdemCompraDetalhe& d) {
        calculou =
            d.MainTable->FieldByName(QStringLiteral("VALOR_BASE_MACHO"))->AsString() == QLatin1String("0");
    });
    // Proves the prices were worked out during the visit; otherwise the missing question below
    // would prove nothing.
    EXPECT_TRUE(calculou);
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
    // Still -1: the 0 seen in the detail was not written on leaving.
    EXPECT_EQ(valorBase(), -1);

    // A change of the user's is still asked about, and saved with the worked-out prices.
    dialogos->clear();
    // The answer is queued before the detail opens, because the question comes up while abreESai
    // is still running.
    dialogos->answer(ui::DialogResult::Yes);
    abreESai(600, [&](TF_OrdemCompraDetalhe& d) {
        // The memo's page is made current first so that the memo is visible and can take the
        // focus; the keys then count as the user's own change.
        d.PageControl2->setCurrentWidget(d.TabSheet3);
        d.DBMemoObservacao->setFocus();
        QTest::keyClicks(d.DBMemoObservacao, QStringLiteral("pesar cedo"));
    });
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    // The base price goes from empty to 0 here, saved along with the note.
    EXPECT_EQ(valorBase(), 0);
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT OBSERVACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = 600"))
                  .toString(),
              QStringLiteral("pesar cedo"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(DetalheContrato, PaginaAcertoMostraAsColunasDoContratoOuOBonusDaLinha) {
    // Order 601 is left without a contract, so the two orders show the grid in its two forms.
    ordem(601);
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_CONTRATO_MP = 5 WHERE"
                              " ID_ORDEM_COMPRA_GADO = 600"));
    for (const auto& [id, contrato] : {std::pair{600, true}, std::pair{601, false}})
        noDetalhe(id, [&](TF_OrdemCompraDetalhe& d, lots_settlement::PaginasDetalhe&) {
            SCOPED_TRACE(id);
            d.PageControl2->setCurrentWidget(d.TabSheet12);
            // A tab widget signals a change only when the current page differs. Going to TabSheet1
            // first makes the move to TabSheet4 a real change even if that page was already
            // showing.
            d.pgContratos->setCurrentWidget(d.TabSheet1);
            d.pgContratos->setCurrentWidget(d.TabSheet4);
            ui::DbGrid* g = d.cxGrid1;
            // A column is hidden when its flag differs from the order's. Order 600 hides
            // VALOR_BONUS and shows LINHA_ABATE and HABILITACAO; order 601 does the opposite.
            for (const auto& [campo, comContrato] :
                 {std::pair{"VALOR_BONUS", false}, std::pair{"LINHA_ABATE", true},
                  std::pair{"HABILITACAO", true}})
                EXPECT_EQ(g->isColumnHidden(g->columnIndex(QString::fromLatin1(campo))),
                          comContrato != contrato)
                    << campo;
        });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
