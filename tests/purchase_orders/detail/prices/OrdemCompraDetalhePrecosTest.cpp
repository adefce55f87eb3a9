// The order detail's items and prices against the database: the price situation an item gets by the price
// table, the order's negotiated prices or the daily quota; the discount tables that follow the items'
// species; the closed-lot lock; the negotiation's typed term, freight payer and futures deal; and the
// reference prices refreshed when the property's state changes.
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/items/PaginaNegociacao.h"
#include "purchase_orders/detail/items/U_OrdemCompraItens.h"
#include "purchase_orders/detail/prices/PaginaPrecos.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;

// Runs the order detail on a seeded database: the constructor lays down shared reference data, the
// tests add parameters, quotas, releases, lots and orders, and the order is then opened through
// the list form. Inside the opened detail a callback posts items or calls the controls' own
// handlers, and the results are read from the datasets, the recorded dialog texts and the tables.
// Parameters and order rows are put in place before the form opens. The detail is left without
// saving the order, so a value found in the database afterwards was written by the step under test
// itself.
class OrdemCompraDetalhePrecos : public OrdemCompraFixture {
protected:
    // The rows are chosen so that the two species and two states give different answers. Property
    // 1 resolves through its postal code to GO and property 3 to MT, so species 1 has reference
    // price 250 in one and 262 in the other. Species 1 has two weight classes and species 2 has
    // one, each class with one discount table. Price table 7 covers species 1 alone, base 300 with
    // margin 10, which makes species 2 the case to be refused wherever a table or negotiated price
    // is required.
    OrdemCompraDetalhePrecos() {
        // The literals hold accented text, so they are converted as UTF-8 below. They run in the
        // order written: the postal codes exist before the properties are pointed at them.
        for (const char* sql : {
                 "INSERT INTO TORQA_PEC.RACA (CODIGO_RACA, DESCRICAO) VALUES (1, 'Nelore')",
                 "INSERT INTO TORQA_MAT.ESTADO VALUES ('GO', 'Goiás')",
                 "INSERT INTO TORQA_MAT.ESTADO VALUES ('MT', 'Mato Grosso')",
                 "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (1, 'Goiânia', 'GO')",
                 "INSERT INTO TORQA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (2, 'Cáceres', 'MT')",
                 "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('74000-000', 1)",
                 "INSERT INTO TORQA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('78200-000', 2)",
                 "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CEP = '74000-000' WHERE ID_PROPRIEDADE_RURAL = 1",
                 "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET CEP = '78200-000' WHERE ID_PROPRIEDADE_RURAL = 3",
                 "INSERT INTO TORQA_PEC.PAUTA_COMPRA_GADO VALUES (1, 'GO', 1, 250)",
                 "INSERT INTO TORQA_PEC.PAUTA_COMPRA_GADO VALUES (2, 'GO', 2, 240)",
                 "INSERT INTO TORQA_PEC.PAUTA_COMPRA_GADO VALUES (3, 'MT', 1, 262)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA, "
                 "ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (1, 1, 1, 'Boi leve', 0, 16)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA, "
                 "ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (2, 1, 1, 'Boi pesado', "
                 "16.001, 40)",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA, "
                 "ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (3, 1, 2, 'Vaca', 0, 40)",
                 "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (1, 1, 1, NULL, NULL, 2.5)",
                 "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (2, 1, 2, NULL, NULL, 1)",
                 "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (3, 1, 3, NULL, NULL, 4)",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO, "
                 "SITUACAO) VALUES (7, 1, 'Tabela Teste', 'A')",
                 "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, "
                 "ID_PRECO_ORIGINACAO, "
                 "ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO, UNIDADE_COMPRA) VALUES (71, 7, 1, "
                 "300, "
                 "10, '@')",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    // The assignments go into the SET clause as they are, so several columns can be changed at
    // once. Columns that are not named keep what an earlier call gave them, which the quota test
    // relies on when it switches just the method between two openings.
    void parametros(const QString& atribuicoes) {
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET %1 WHERE CODIGO_EMPRESA = 1")
                .arg(atribuicoes));
    }

    // Opens order `id` in the detail and runs `passos` on it; the detail is left without saving.
    void naOrdem(const std::function<void(Detalhe&)>& passos) {
        // No order is searched for: the list's current row is the one opened, so callers seed a
        // single order, number 5. A test with more orders has to locate its row itself, as the
        // assessor test does.
        TF_OrdemCompra& l = abreLista();
        // The step is set up before the click that opens the detail, since it has to act while
        // that form is up. An ASSERT that fails inside the callback returns from the callback
        // only, so the cancelling and closing below still happen; an exception leaving it would
        // skip them.
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            passos(d);
            for (erp::db::Query* q : {&d.Q_Item_Ordem_Compra_Gado})
                if (q->State() != db::DataSetState::Browse) q->Cancel();
            // The totals the items wrote into the order row are not these tests' to save.
            if (d.MainTable->State() == db::DataSetState::Edit) d.MainTable->Cancel();
            // The edits are cancelled first so that the form is left with nothing pending on the
            // items or the order.
            d.B_Sair->click();
        });
        l.B_Altera->click();
        // Without this check a detail that never opened would pass silently, because none of the
        // expectations in the callback would have run.
        ASSERT_TRUE(passo.ran());
    }

    // Posts a new item; false when a rule refused it (its message is in the dialogs' texts).
    static bool item(Detalhe& d, int especie, double valor, const char* forma = "VI") {
        // Works on the detail's own item dataset, so the rules that run on posting are the form's.
        // The quantity of 10 and average weight of 16 are fixed; the species, price and payment
        // form are what callers can vary. On success the new item stays the current row, which the
        // checks that follow depend on.
        erp::db::Query& i = d.Q_Item_Ordem_Compra_Gado;
        i.Insert();
        i.FieldByName(QStringLiteral("CODIGO_RACA"))->SetAsInteger(1);
        i.FieldByName(QStringLiteral("Código"))->SetAsInteger(especie);
        i.FieldByName(QStringLiteral("Espécie do Gado"))
            ->SetAsString(especie == 1 ? QStringLiteral("Boi") : QStringLiteral("Vaca"));
        i.FieldByName(QStringLiteral("Quantidade"))->SetAsInteger(10);
        i.FieldByName(QStringLiteral("Média de Peso"))->SetAsFloat(16);
        i.FieldByName(QStringLiteral("Valor Arroba"))->SetAsFloat(valor);
        i.FieldByName(QStringLiteral("FORMA_PAGAMENTO"))->SetAsString(QString::fromLatin1(forma));
        try {
            // Only EAbort, the silent abort raised after a rule has shown its message, becomes
            // false. Another exception passes through with the row still being inserted, and the
            // caller must then cancel it.
            i.Post();
        } catch (const core::EAbort&) {
            i.Cancel();
            return false;
        }
        return true;
    }
    // Joins the stored code and its description so that one comparison catches a mismatch between
    // them. It reads the current row, so call it right after posting the item of interest.
    static QString situacao(Detalhe& d) {
        return d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("SITUACAO"))->AsString() +
               QLatin1Char('/') +
               d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
    }
    // Counts in the database, not in the grid, the discount tables linked to order 5 for one
    // species. A discount table carries no species of its own here, so the species is reached
    // through its weight class.
    int links(int especie) {
        return banco
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO O,"
                                   " TORQA_PEC.TABELA_DESCONTO T, TORQA_PEC.CLASSIFICACAO_PESAGEM C"
                                   " WHERE O.ID_TABELA_DESCONTO = T.ID_TABELA_DESCONTO"
                                   " AND T.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"
                                   " AND O.ID_ORDEM_COMPRA_GADO = 5 AND C.ID_ESPECIE_GADO = %1")
                        .arg(especie))
            .toInt();
    }

    // Taken once per test, so the order, its quota, its releases and its lot all carry the same
    // date.
    const QDate hoje = QDate::currentDate();
};

TEST_F(OrdemCompraDetalhePrecos, ItemClassificadoPelaTabelaDePreco) {
    // With 2 the item is judged by the order's price table, and with 0 its price is typed freely,
    // without negotiated prices.
    parametros(QStringLiteral("VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 0"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_PRECO_ORIGINACAO"), 7));
    naOrdem([&](Detalhe& d) {
        // Table 7 gives species 1 a base of 300 and a margin of 10, so 305 lies within the limit
        // of 310.
        ASSERT_TRUE(item(d, 1, 305));
        EXPECT_EQ(situacao(d), QStringLiteral("DM/Preço Dentro da Margem"));
        // The state's reference price of the species comes with the post.
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Valor Pauta"))->AsFloat(), 250);
        // Species 2 has no row in table 7, so there is no base to judge 200 against and the post
        // is refused whatever the price.
        EXPECT_FALSE(item(d, 2, 200));
        ASSERT_EQ(dialogos->texts().size(), 1);
        EXPECT_TRUE(dialogos->texts().first().startsWith(
            QStringLiteral("Atenção! Espécie 2-Vaca não localizada na Tabela de Preço Originação 7 - ")));
        // The refused insert was cancelled by the helper, which leaves the first item as the only
        // row and the current one for the edit below.
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.RecordCount(), 1);
        // A commission rate past 100 % is not saved.
        d.Q_Item_Ordem_Compra_Gado.Edit();
        d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->SetAsFloat(150);
        // The expected message gives 0 to 100 as the range, so 150 falls outside it.
        EXPECT_THROW(d.Q_Item_Ordem_Compra_Gado.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts().last(),
                  QStringLiteral("Comissão (%) inválida! Informe um número de 0 a 100."));
        // The refused post leaves the row in edit; cancelling drops the 150 and keeps the item as
        // first posted.
        d.Q_Item_Ordem_Compra_Gado.Cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraDetalhePrecos, PrecosNegociadosCarregadosDaTabelaEUsadosNosItens) {
    // The 1 makes the items take their prices from the order's negotiated prices, which must exist
    // before an item can be added.
    parametros(QStringLiteral("VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 1"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_PRECO_ORIGINACAO"), 7));
    naOrdem([&](Detalhe& d) {
        // Having a price table on the order is not enough: its prices are copied into the
        // negotiation only when the button further down is clicked.
        EXPECT_TRUE(d.precos().QNegociacaoEspecie.IsEmpty());
        EXPECT_EQ(d.lblTabelaPreco->text(), QStringLiteral("7 - Tabela Teste"));
        // No item before the negotiated prices; the page to fill them comes forward.
        d.pageControlItens->setCurrentWidget(d.tabItens);
        d.SpeedButton6->click();
        EXPECT_EQ(d.pageControlItens->currentWidget(), d.TabSheetPrecosNegociados);
        // Loads one row for each species in the price table. Table 7 has just species 1, so a
        // single row arrives, with its negotiated price starting at the base of 300.
        d.cxButtonAlteraPrecoNegociado->click();
        ASSERT_EQ(d.precos().QNegociacaoEspecie.RecordCount(), 1);
        EXPECT_EQ(d.precos().QNegociacaoEspecie.FieldByName(QStringLiteral("valor_negociado"))->AsFloat(),
                  300);
        // The negotiated price is typed over; a price that is no number is refused.
        d.precos()
            .QNegociacaoEspecie.FieldByName(QStringLiteral("valor_negociado"))
            ->SetAsString(QStringLiteral("-5"));
        // The value -5 is below the accepted range, which starts at 0. The row is not cancelled,
        // so the next price is simply set over the refused one.
        EXPECT_THROW(d.precos().QNegociacaoEspecie.Post(), core::EAbort);
        d.precos().QNegociacaoEspecie.FieldByName(QStringLiteral("valor_negociado"))->SetAsFloat(320);
        d.precos().QNegociacaoEspecie.Post();
        // The negotiated price reaches the database as soon as its row is posted, while the order
        // itself is still open and unsaved.
        EXPECT_EQ(
            banco.scalar(QStringLiteral("SELECT VALOR_NEGOCIADO FROM TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC"))
                .toDouble(),
            320);

        ASSERT_TRUE(item(d, 1, 320));
        // The margin is counted from the table's base, not from the negotiated price: 320 equals
        // what was negotiated, yet it exceeds 300 + 10 and is marked as above the margin.
        EXPECT_EQ(situacao(d), QStringLiteral("AM/Preço Acima da Margem"));
        // Species 2 was not in price table 7, so it never got a negotiated price and cannot be
        // added.
        EXPECT_FALSE(item(d, 2, 200));
        // With items on the order, the negotiation is closed.
        d.precos().QNegociacaoEspecie.Edit();
        d.precos().QNegociacaoEspecie.FieldByName(QStringLiteral("valor_negociado"))->SetAsFloat(330);
        // The 330 is a valid number, so the refusal comes from the item posted above and not from
        // the range check.
        EXPECT_THROW(d.precos().QNegociacaoEspecie.Post(), core::EAbort);
        d.precos().QNegociacaoEspecie.Cancel();
    });
    // One message for each refusal, in the order they happened: the item button with no prices,
    // the price of -5, the species without a price, and the change after an item existed.
    EXPECT_EQ(dialogos->texts(),
              (QStringList{
                  QStringLiteral("Atenção! Preços negociados não informados!"),
                  QStringLiteral("Valor negociado inválido! Informe um número de 0 a 9.999.999.999.999,99."),
                  QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\""),
                  QStringLiteral("Atenção! Não é possível alterar a negociação existem itens lançados!")}));
}

TEST_F(OrdemCompraDetalhePrecos, ItemClassificadoPelaCotaDoDia) {
    // With 1 the items are judged by the daily quota instead of the price table, and method 'G'
    // refuses an item that has no quota.
    parametros(
        QStringLiteral("VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'G', COTA_ABATE_DATA_DIGITACAO = 0"));
    insereOrdem(5, hoje, "PE");
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.COTA_COMPRA_GADO VALUES (1, 1, %1)").arg(dia(hoje)));
    // The quota is for species 1 in GO only, so an item of species 2 finds none even though the
    // day itself has a quota.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ITEM_COTA_COMPRA_GADO VALUES (1, 1, 1, 'GO', 300, 320)"));
    // The release is tied to order 5, species 1 and payment form 'VI', the form the item helper
    // uses by default. Its 310 equals the item's price, so this also checks that the limit is
    // inclusive.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.LIBERACAO_COTA VALUES (1, 1, 5, 1, 'VI', %1, 310, 'SUP')")
            .arg(dia(hoje)));
    naOrdem([&](Detalhe& d) {
        // Above the cash quota, within the order's cash release.
        ASSERT_TRUE(item(d, 1, 310));
        EXPECT_EQ(situacao(d), QStringLiteral("L/Liberado"));
        // No quota of the day for the species.
        EXPECT_FALSE(item(d, 2, 200));
        EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Não existe Cota para esta data! ")});
        // Flagged instead of refused by the other method.
        d.Q_Item_Ordem_Compra_Gado.Cancel();
    });
    // Changes the method alone; the quota check itself stays on from the first call. The order has
    // to be opened again, so the second half runs in a new detail.
    parametros(QStringLiteral("VALIDAR_COTA_METODO = 'F'"));
    // The refusal from the first opening is dropped so that it does not mix with texts of the
    // second.
    dialogos->clear();
    naOrdem([&](Detalhe& d) {
        // The same species and price that method 'G' refused are now accepted and left waiting for
        // a release.
        ASSERT_TRUE(item(d, 2, 200));
        EXPECT_EQ(situacao(d), QStringLiteral("A/Ag. Liberação"));
        // An item waiting for a release is drawn in red.
        ui::CellColors cores;
        // The hook takes a row counted from 0 while RecNo counts from 1, hence the subtraction. No
        // column is passed, so the colour has to come from the row's situation alone.
        d.DBGrid13->cellColorHook()(d.Q_Item_Ordem_Compra_Gado.RecNo() - 1, nullptr, cores);
        EXPECT_EQ(cores.foreground, QColor(Qt::red));
    });
}

TEST_F(OrdemCompraDetalhePrecos, TabelasDeDescontoSeguemAsEspeciesDosItens) {
    parametros(QStringLiteral("CONTROLE_DESCONTO = 1"));
    insereOrdem(5, hoje, "PE");
    naOrdem([&](Detalhe& d) {
        ASSERT_TRUE(item(d, 1, 300));
        // Both weight classes of species 1 bring their table, although the item's average weight
        // of 16 fits only the first class. The links follow the species and not the weight.
        EXPECT_EQ(links(1), 2);
        EXPECT_EQ(d.precos().Q_TabelaDesconto.RecordCount(), 2);
        // The first table's 2.5 is shown with two decimals and a decimal comma.
        EXPECT_EQ(
            d.precos().Q_TabelaDesconto.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->DisplayText(),
            QStringLiteral("2,50"));
        // A typed percentage the table cannot take is refused.
        d.precos().Q_TabelaDesconto.Edit();
        d.precos().Q_TabelaDesconto.FieldByName(QStringLiteral("PERCENTUAL_DESCONTO"))->SetAsFloat(120);
        EXPECT_THROW(d.precos().Q_TabelaDesconto.Post(), core::EAbort);
        d.precos().Q_TabelaDesconto.Cancel();

        // The item's species changes: the old species' tables go, the new one's come.
        d.Q_Item_Ordem_Compra_Gado.ApplyUpdates();
        // Applying writes the new item and committing clears it from the pending changes, so the
        // edit that follows starts from a stored item of species 1 and not from an insert still
        // waiting.
        d.Q_Item_Ordem_Compra_Gado.CommitUpdates();
        d.Q_Item_Ordem_Compra_Gado.Edit();
        d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Código"))->SetAsInteger(2);
        d.Q_Item_Ordem_Compra_Gado.Post();
        d.Q_Item_Ordem_Compra_Gado.ApplyUpdates();
        d.Q_Item_Ordem_Compra_Gado.CommitUpdates();
        EXPECT_EQ(links(1), 0);
        // Species 2 has a single weight class, so exactly one table takes the place of the two
        // that left.
        EXPECT_EQ(links(2), 1);

        // Removing the last item of the species unlinks its tables.
        dialogos->answer(ui::DialogResult::Yes);
        // The answer was queued above because this button asks for confirmation before it deletes,
        // and the question comes up during the click.
        d.SpeedButton13->click();
        // The item is already gone from the table here, before the detail is closed.
        EXPECT_EQ(
            banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")).toInt(), 0);
        EXPECT_EQ(links(2), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraDetalhePrecos, VinculoDeTabelaDeDescontoFicaMesmoComItemRecusado) {
    // The links commit on their own, before the later rules: an item refused after them leaves them.
    parametros(QStringLiteral("CONTROLE_DESCONTO = 1"));
    // The commission type pays by species but has no species rate yet, which is what makes the
    // item fail after its discount tables were linked.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (4, 'Por espécie', 'P', 'E', 1)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ASSESSOR_PECUARIO VALUES (3, 4)"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3));
    naOrdem([&](Detalhe& d) {
        // The commission column shows for an assessor paid by rates per species.
        EXPECT_FALSE(
            d.DBGrid13->isColumnHidden(d.DBGrid13->columnIndex(QStringLiteral("ALIQUOTA_COMISSAO"))));
        // This refusal carries its text in the exception itself instead of in a dialog, and it is
        // not an EAbort, so the item helper lets it through. A plain try block is used so that the
        // text can be compared.
        try {
            item(d, 1, 300);
            ADD_FAILURE() << "an item without its commission rate was posted";
        } catch (const std::exception& e) {
            EXPECT_EQ(
                QString::fromUtf8(e.what()),
                QStringLiteral("Atenção Alíquota de Comissão não cadastrada para a Espécie! Verifique as "
                               "Espécies informadas nos itens no Tipo de Comissão [4]"));
        }
        // The helper cancels only on EAbort, so the row is still being inserted at this point and
        // must be cancelled before another item can start.
        d.Q_Item_Ordem_Compra_Gado.Cancel();
        // Two links remain for species 1 although the order has no item of it.
        EXPECT_EQ(links(1), 2);

        // The rate is added while the detail is open, so the next post succeeds only if the rates
        // are read from the database at that moment.
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (4, 2, 1.5)"));
        ASSERT_TRUE(item(d, 2, 200));
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("ALIQUOTA_COMISSAO"))->AsFloat(),
                  1.5);
    });
}

TEST_F(OrdemCompraDetalhePrecos, LoteEncerradoImpedeExcluirItem) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET VALIDAR_ESPECIE_NEGOCIADA_OC = 1"));
    insereOrdem(5, hoje, "PE");
    // The item is stored before the detail opens, so the delete button acts on a row that is
    // already in the database.
    seed::Item(1)
        .ordem(5)
        .especie(1)
        .quantidade(10)
        .pesoMedio(16)
        .valorArroba(300)
        .com(QStringLiteral("CODIGO_RACA"), 1)
        .grava(banco);
    // The lot counts as closed because it has a closing date.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO,"
                              " DATA_ENCERRAMENTO, USUARIO_ENCERRAMENTO) VALUES (1, 5, %1, 'SUP')")
                   .arg(dia(hoje)));
    naOrdem([&](Detalhe& d) {
        d.SpeedButton13->click();
        // The lock's message is the only text recorded; no answer is queued, as the deletion must
        // stop before it gets that far.
        EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Atenção!! O Lote já foi encerrado.")});
    });
    // Confirms that the stored item survived, beyond the message having been shown.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")).toInt(),
              1);
}

TEST_F(OrdemCompraDetalhePrecos, PrazoFreteEMercadoFuturoDaNegociacao) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_VEN.TRANSPORTADORA VALUES (1, 'Transportes Boiadeiro')"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 1)
                    .com(QStringLiteral("TIPO_FRETE"), QStringLiteral("C"))
                    .com(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), 1)
                    .com(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), QStringLiteral("A"))
                    .com(QStringLiteral("ID_PRECO_ORIGINACAO"), 7));
    naOrdem([&](Detalhe& d) {
        auto campo = [&d](const char* n) { return d.MainTable->FieldByName(QString::fromUtf8(n)); };
        // An answered deal keeps its answer when ticked again.
        d.negociacao().HabilitaNegociacaoMercadoFuturo(true);
        EXPECT_EQ(campo("SITUACAO_NEGOCIACAO_M_FUTURO")->AsString(), QStringLiteral("A"));

        // Zero is below the minimum of 1 day. The handler clears the field instead of leaving the
        // bad value or putting back the old one.
        campo("dias_prazo_negociado")->SetAsInteger(0);
        d.negociacao().DBEdit5Exit();
        EXPECT_TRUE(campo("dias_prazo_negociado")->IsNull());
        // The limit is 99,999 days, so 100000 is the first value past it. It is cleared too, but
        // with the other of the two messages compared at the end.
        campo("dias_prazo_negociado")->SetAsInteger(100000);
        d.negociacao().DBEdit5Exit();
        EXPECT_TRUE(campo("dias_prazo_negociado")->IsNull());
        // One day is the lowest term accepted, and the handler writes it straight to the order's
        // row without waiting for the order to be saved.
        campo("dias_prazo_negociado")->SetAsInteger(1);
        d.negociacao().DBEdit5Exit();
        EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DIAS_PRAZO_NEGOCIADO FROM TORQA_PEC.ORDEM_COMPRA_GADO"))
                      .toInt(),
                  1);

        // The producer pays the freight: the carrier goes and is not back with the buyer.
        EXPECT_EQ(campo("Razão Social Transportadora")->AsString(), QStringLiteral("Transportes Boiadeiro"));
        // The buttons are picked by position: 1 is the producer and 0 is the buyer. Changing their
        // order in the form would turn this check around.
        d.AdrockDBRadioGroup1->findChildren<QRadioButton*>().at(1)->click();
        EXPECT_TRUE(campo("Código Transportadora")->IsNull());
        EXPECT_FALSE(d.b_transportadora->isEnabled());
        d.AdrockDBRadioGroup1->findChildren<QRadioButton*>().at(0)->click();
        // Going back to the buyer only makes the carrier button usable again; the user has to
        // choose the carrier anew.
        EXPECT_TRUE(campo("Código Transportadora")->IsNull());
        EXPECT_TRUE(d.b_transportadora->isEnabled());
    });
    // Only the first two texts are compared, which are those of the payment term; messages shown
    // by later steps are not checked here.
    EXPECT_EQ(
        dialogos->texts().mid(0, 2),
        (QStringList{QStringLiteral("Atenção! Prazo de pagamento precisa ser maior ou igual a 1 dia "),
                     QStringLiteral("Prazo de pagamento inválido! Informe um número inteiro de dias, de 1 a "
                                    "99.999.")}));
}

TEST_F(OrdemCompraDetalhePrecos, PautaDosItensSegueOEstadoDaPropriedade) {
    insereOrdem(5, hoje, "PE");
    // The item starts with 250, the GO reference price, so the 262 expected later can only come
    // from the refresh.
    seed::Item(1)
        .ordem(5)
        .especie(1)
        .quantidade(10)
        .pesoMedio(16)
        .valorArroba(300)
        .com(QStringLiteral("VALOR_PAUTA"), 250)
        .com(QStringLiteral("CODIGO_RACA"), 1)
        .grava(banco);
    naOrdem([&](Detalhe& d) {
        // The enter and exit handlers are called around the change, as when a user passes through
        // the field. Property 3 has a postal code in MT, where species 1 is priced at 262.
        d.DBEdit3Enter();
        d.MainTable->FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->SetAsInteger(3);
        d.DBEdit3Exit();
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("UF"))->AsString(), QStringLiteral("MT"));
        EXPECT_EQ(d.Q_Item_Ordem_Compra_Gado.FieldByName(QStringLiteral("Valor Pauta"))->AsFloat(), 262);
    });
    // Read after the detail was left without saving the order, so the refresh must have written
    // the item's price itself.
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT VALOR_PAUTA FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")).toDouble(),
        262);
}

TEST_F(OrdemCompraDetalhePrecos, DialogoDeItemTomaPrecoNegociadoEComissaoPorEspecie) {
    parametros(QStringLiteral("VALIDAR_COTA_OC = 2, INFORMAR_PRECO_TABELA_OC = 1"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (4, 'Por espécie', 'P', 'E', 1)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (4, 1, 1.5)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ASSESSOR_PECUARIO VALUES (3, 4)"));
    // The negotiated 305 differs from the table's 300, so the price the dialog fills in shows
    // which of the two it took.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC (ID_PRECO_ORIGINACAO_ITEM_OC, "
                              "ID_ORDEM_COMPRA_GADO, ID_PRECO_ORIGINACAO_ITEM, VALOR_TABELA, "
                              "VALOR_NEGOCIADO) VALUES (1, 5, 71, 300, 305)"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("ID_PRECO_ORIGINACAO"), 7)
                    .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3));
    naOrdem([&](Detalhe& d) {
        // The item dialog opens from inside the detail's own step, so this second step has to
        // exist before the button is clicked.
        ModalStep<TF_OrdemCompraItens> inclui([&](TF_OrdemCompraItens& f) {
            // The price comes from the negotiated prices; the rate is the species' and may be changed.
            EXPECT_FALSE(f.DBEdit6->isEnabled());
            EXPECT_TRUE(f.DBEditComissao->isVisible());
            EXPECT_TRUE(f.DBEditComissao->isEnabled());
            auto campo = [&f](const char* n) { return f.MainTable->FieldByName(QString::fromUtf8(n)); };
            campo("CODIGO_RACA")->SetAsInteger(1);
            // Species 2 has no negotiated price, so leaving the species field is refused. The
            // dialog stays open and the species can be corrected.
            campo("Código")->SetAsInteger(2);
            EXPECT_THROW(f.DBEdit1Exit(), core::EAbort);
            campo("Código")->SetAsInteger(1);
            // Leaving the field with species 1 fills in both the price and the rate, which is why
            // neither is typed before saving.
            f.DBEdit1Exit();
            EXPECT_EQ(campo("Valor Arroba")->AsFloat(), 305);
            EXPECT_EQ(campo("ALIQUOTA_COMISSAO")->AsFloat(), 1.5);
            campo("Quantidade")->SetAsInteger(10);
            campo("Média de Peso")->SetAsFloat(16);
            f.B_Grava->click();
        });
        d.SpeedButton6->click();
        EXPECT_TRUE(inclui.ran());
    });
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("Atenção! Espécie não informada em \"Preços Negociados\"")});
    // The three values are joined in SQL to compare them at once, and the rate comes out as text
    // with a decimal comma. The situation is within the margin because 305 does not pass 300 + 10.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT VALOR_ARROBA || '/' || ALIQUOTA_COMISSAO || '/' || SITUACAO"
                                         " FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"))
                  .toString(),
              QStringLiteral("305/1,5/DM"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraDetalhePrecos, ItemNovoDeOrdemAprovadaPedeJustificativa) {
    parametros(QStringLiteral("VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'F'"));
    // The order is already approved, which is what makes the dialog ask for a justification.
    insereOrdem(5, hoje, "AP");
    naOrdem([&](Detalhe& d) {
        ModalStep<TF_OrdemCompraItens> inclui([&](TF_OrdemCompraItens& f) {
            EXPECT_TRUE(f.DBMemoJustificativa->isVisible());
            auto campo = [&f](const char* n) { return f.MainTable->FieldByName(QString::fromUtf8(n)); };
            campo("CODIGO_RACA")->SetAsInteger(1);
            campo("Código")->SetAsInteger(1);
            f.DBEdit1Exit();
            campo("Quantidade")->SetAsInteger(10);
            campo("Média de Peso")->SetAsFloat(16);
            campo("Valor Arroba")->SetAsFloat(300);
            // The first save has no justification on purpose: it must show the message and keep
            // the dialog open with what was typed.
            f.B_Grava->click();
            // Stops the step here if the dialog closed, since the lines below would otherwise work
            // on a form that is gone.
            ASSERT_TRUE(f.isVisible());
            campo("JUSTIFICATIVA")->SetAsString(QStringLiteral("Lote complementar"));
            f.B_Grava->click();
        });
        ASSERT_TRUE(d.SpeedButton6->isEnabled());
        d.SpeedButton6->click();
        EXPECT_TRUE(inclui.ran());
    });
    // A single text shows that the second save, with the justification filled in, raised no
    // further message.
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral(
                                     "É necessário informar uma Justificativa para a inclusão do item!")});
    // No quota for the day: flagged for release, not refused.
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO")).toString(),
        QStringLiteral("A"));
}

TEST_F(OrdemCompraDetalhePrecos, PrecosDoLoteConferidosComCotaELiberacao) {
    parametros(
        QStringLiteral("VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'F', COTA_ABATE_DATA_DIGITACAO = 0"));
    insereOrdem(5, hoje, "AP");
    // The lot price was adjusted from 300 to 310, above the cash quota of 300, and the order is
    // paid entirely in cash. The item starts with situation 'O', so both changes checked below are
    // real ones.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO TORQA_PEC.COTA_COMPRA_GADO VALUES (1, 1, %1)").arg(dia(hoje)),
          QStringLiteral("INSERT INTO TORQA_PEC.ITEM_COTA_COMPRA_GADO VALUES (1, 1, 1, 'GO', 300, 320)"),
          QStringLiteral("INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
                         " ID_ORDEM_COMPRA_GADO, PORCENTAGEM, FORMA_PAGAMENTO) VALUES (1, 5, 100, 'VI')"),
          QStringLiteral(
              "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
              " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, SITUACAO) VALUES (1, 5, 1, 10, 'O')"),
          QStringLiteral(
              "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (1, 5)"),
          QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                         " ID_ESPECIE_GADO, VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, UNITARIO_CALCULADO)"
                         " VALUES (1, 1, 1, 300, 310, 300)")})
        banco.exec(sql);
    // Reads the database on each call, because the check writes the items' situation there and the
    // test follows it from one call to the next.
    auto situacao = [this] {
        return banco.scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"))
            .toString();
    };
    naOrdem([&](Detalhe& d) {
        // Adjusted above the quota with no release: refused, every item waits for a release.
        EXPECT_THROW(d.ValidaValorCota(), core::EAbort);
        EXPECT_EQ(situacao(), QStringLiteral("A"));
        // The lot price's release covers the adjusted price exactly.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO_LIBERADO VALUES (1, 1, 310, 'SUP')"));
        // The same call now passes, as the release of 310 equals the adjusted price, and it moves
        // the item on to released.
        d.ValidaValorCota();
        EXPECT_EQ(situacao(), QStringLiteral("L"));
    });
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("É Necessário Fazer a Liberação de Preço para este Lote!")});
}

TEST_F(OrdemCompraDetalhePrecos, AliquotasDoAssessorCopiadasSoQuandoItensAindaEntram) {
    parametros(QStringLiteral("VALIDAR_COTA_OC = 1, VALIDAR_COTA_METODO = 'F'"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO VALUES (4, 'Por espécie', 'P', 'E', 0)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.TIPO_COMISSAO_ESPECIE VALUES (4, 1, 2.25)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ASSESSOR_PECUARIO VALUES (3, 4)"));
    // An item inserted without a rate holds null, which is read as 0 so that an untouched item
    // compares equal to 0.
    auto aliquota = [this](int ordem) {
        return banco
            .scalar(QStringLiteral("SELECT NVL(ALIQUOTA_COMISSAO, 0) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO"
                                   " WHERE ID_ORDEM_COMPRA_GADO = %1")
                        .arg(ordem))
            .toDouble();
    };
    // The same steps run on a pending and an approved order, so the difference in the end can only
    // come from the order's situation.
    for (const char* situacao : {"PE", "AP"}) {
        // The view compares the characters, where comparing the two pointers would not be
        // reliable.
        const int ordem = QByteArrayView(situacao) == "PE" ? 5 : 6;
        insereOrdem(ordem, hoje, QString::fromLatin1(situacao));
        // The order number also serves as the item's number, which keeps the two items apart. No
        // rate is given, so each starts as null.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO,"
                           " ID_ORDEM_COMPRA_GADO, ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA,"
                           " FORMA_PAGAMENTO, CODIGO_RACA) VALUES (%1, %1, 1, 10, 16, 300, 'VI', 1)")
                .arg(ordem));
        TF_OrdemCompra& l = abreLista();
        // On the second pass both orders exist, so the right one must be located before it is
        // opened; the shared helper does not do this.
        l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), ordem);
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            // Entering the field, changing the code and leaving it is what triggers the copy. Code
            // 103 must resolve to the assessor seeded above with commission type 4, whose rate for
            // species 1 is 2.25.
            d.DBEdit1Enter();
            d.MainTable->FieldByName(QStringLiteral("Código Assessor"))->SetAsInteger(103);
            d.DBEdit1Exit();
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Assessor Pecuário"))->AsString(),
                      QStringLiteral("ASSESSOR TRES"));
            // The change of assessor is thrown away, so a rate found afterwards was written by the
            // exit handler and not by saving the order.
            d.MainTable->Cancel();
            d.B_Sair->click();
        });
        l.B_Altera->click();
        ASSERT_TRUE(passo.ran()) << situacao;
        // The list is closed before the next pass opens its own.
        l.Close();
    }
    // A pending order keeps its items' rates; an approved one that still takes items gets the new ones.
    EXPECT_EQ(aliquota(5), 0);
    EXPECT_EQ(aliquota(6), 2.25);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test
