// Saves pictures of the order item entry dialog for people to look at: a new item of an approved order
// (with the justification) and an item of a closed order under modification (codes locked).
//
//   build/tests/purchase_orders/order_item_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

#include "forms/ScreenKit.h"
#include "module/Library.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchase_orders/detail/OrdemCompraDetalheSql.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "support/ErpTestDatabase.h"
#include "support/PictureProgram.h"

namespace {

namespace sql = erp::purchase_orders::sql::detalhe;

// Shows the dialog for the item and saves its picture once it is up.
bool foto(erp::db::Query& itens, erp::db::DataSource& fonte, const ContextoItensOrdemCompra& c, bool novo,
          const QString& arquivo) {
    TF_OrdemCompraItens dialogo(&fonte, c);
    bool salvo = false;
    // The picture has to be taken while NovoRegistro or AlteraRegistro is still running, so the
    // work is put on a timer that is started before either call.
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // Ticks are skipped until this dialog is the active modal window; the timer keeps
        // repeating, so the next try comes 50 ms later.
        if (QApplication::activeModalWidget() != &dialogo) return;
        // Stopped before the events are processed below, otherwise another tick could enter this
        // handler again.
        timer.stop();
        if (novo) {
            itens.FieldByName(QStringLiteral("CODIGO_RACA"))->SetAsFloat(1);
            // Values set through the dataset don't move the focus, so the exit handlers are called
            // by hand after the breed and species codes.
            dialogo.DBEdit5Exit();
            itens.FieldByName(QStringLiteral("Código"))->SetAsFloat(2);
            dialogo.DBEdit1Exit();
            itens.FieldByName(QStringLiteral("Quantidade"))->SetAsFloat(12);
            itens.FieldByName(QStringLiteral("Média de Peso"))->SetAsFloat(16.5);
            itens.FieldByName(QStringLiteral("Valor Arroba"))->SetAsFloat(295.5);
            itens.FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->SetAsString(QStringLiteral("PR"));
            itens.FieldByName(QStringLiteral("JUSTIFICATIVA"))
                ->SetAsString(QStringLiteral("Lote complementar pedido pelo comprador."));
        }
        // Lets pending layout and repaint events run, so the picture shows the values just set.
        QApplication::processEvents();
        salvo = dialogo.grab().save(arquivo);
        // Drops the entered values before leaving, so the new item is not kept and the second
        // picture starts from the seeded one.
        itens.Cancel();
        dialogo.B_Sair->click();
    });
    timer.start();
    if (novo)
        dialogo.NovoRegistro(itens);
    else
        dialogo.AlteraRegistro(itens);
    return salvo;
}

// Seeds the tables, loads the module on the database's session and takes both pictures. Returns 0
// when both were saved and 1 otherwise; a failed first picture doesn't stop the second.
int take(erp::test::ErpTestDatabase& banco, const QString& folder) {
    for (const char* s : {"INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) "
                          "VALUES (1, 'Boi', 'M', 1)",
                          "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) "
                          "VALUES (2, 'Vaca', 'F', 1)",
                          "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO) VALUES (1, 'Nelore')",
                          "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                          " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA,"
                          " FORMA_PAGAMENTO) VALUES (900, 77, 1, 20, 17.5, 310, 'VI')"})
        banco.exec(QString::fromUtf8(s));
    ModuleLoad();
    DBSync(0, banco.session().handle(), 0);
    int rc = 0;
    {
        // The inner block makes the query, source and update objects go away before ModuleUnload
        // runs.
        erp::db::Query itens;
        erp::db::DataSource fonte;
        erp::db::UpdateSQL atualiza;
        erp::forms::setUpQuery(itens, "Q_Item_Ordem_Compra_Gado", sql::Itens, &fonte);
        erp::forms::setUpCachedUpdates(itens, atualiza, sql::ItemInsere, sql::ItemModifica, sql::ItemExclui);
        // Gives a new row its keys: 901 follows the seeded item 900, and 77 is the order the query
        // is opened for.
        itens.OnNewRecord = [](erp::db::DataSet& d) {
            d.FieldByName(QStringLiteral("ID_ITEM_ORDEM_COMPRA_GADO"))->SetAsFloat(901);
            d.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsFloat(77);
        };
        itens.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetAsFloat(77);
        itens.Open();

        // An "AP" order with inclusion enabled makes the dialog ask for a justification on a new
        // item.
        ContextoItensOrdemCompra aprovada;
        aprovada.situacao = QStringLiteral("AP");
        aprovada.habilitaBotaoInclui = true;
        if (!foto(itens, fonte, aprovada, true, folder + QStringLiteral("/order_item_new.png"))) rc = 1;
        ContextoItensOrdemCompra modificacao;
        modificacao.situacao = QStringLiteral("FE");
        // A modification number other than zero on an "FE" order is what locks the codes when the
        // item is altered.
        modificacao.idModificaOc = 4;
        modificacao.unidadeCompra = QStringLiteral("KG");
        if (!foto(itens, fonte, modificacao, false, folder + QStringLiteral("/order_item_locked.png")))
            rc = 1;
        itens.Close();
    }
    ModuleUnload();
    return rc;
}

} // namespace

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::ErpTestDatabase banco;
        return take(banco, folder);
    });
}
