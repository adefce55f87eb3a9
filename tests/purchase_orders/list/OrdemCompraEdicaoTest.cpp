// Saves of existing orders, the origin signature check, the delete, the filter dialog, two lists and the
// window query's index.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "forms/NumEdit.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "purchase_orders/list/U_OrdemCompraPesquisa.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using ui::DialogResult;

// Adds to the order fixture the steps these tests repeat: open an order in edit, try to save it,
// and read back what the database holds.
class OrdemExistente : public OrdemCompraFixture {
protected:
    // The orders are dated around the real current day, because the list opens on a window around
    // today and would not show them otherwise.
    OrdemExistente() { hoje = QDate::currentDate(); }
    // Fields are found by the names the query gives them, some with accents and spaces, so the
    // literal has to be read as UTF-8.
    db::Field* campo(TF_OrdemCompra& l, const char* nome) {
        return l.MainTable.FieldByName(QString::fromUtf8(nome));
    }
    // The list around today, on order `id`, in edit.
    TF_OrdemCompra& edita(int id) {
        TF_OrdemCompra& l = abreLista();
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns a reference.
        EXPECT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        l.MainTable.Edit();
        return l;
    }
    // Gives false when a check stops Post with EAbort; other exceptions pass through to the test.
    // After a refusal the record is still in edit with the typed values, so a caller can correct a
    // field and call this again without Edit. The cached changes go to the database only once Post
    // has passed.
    bool grava(TF_OrdemCompra& l) {
        try {
            l.MainTable.Post();
        } catch (const core::EAbort&) {
            return false;
        }
        l.MainTable.ApplyUpdates();
        l.MainTable.CommitUpdates();
        return true;
    }
    // Asks the table directly instead of the list's dataset, so a test can tell a stored value
    // from one that was merely typed.
    QVariant gravado(const char* coluna, int id) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = %2")
                .arg(QLatin1String(coluna))
                .arg(id));
    }
    QDate hoje;
};

// The status is changed behind the list's back after the order was loaded, so the save has to
// compare with the database. It is refused with one message, the typed note stays in the field and
// nothing reaches the row.
TEST_F(OrdemExistente, SituacaoMudadaPorOutroProcesso) {
    insereOrdem(5, hoje);
    TF_OrdemCompra& l = edita(5);
    campo(l, "Observação")->SetValue(QStringLiteral("digitado"));
    banco.exec(QStringLiteral(
        "UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'FE' WHERE ID_ORDEM_COMPRA_GADO = 5"));
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::SituacaoAtualizada});
    EXPECT_EQ(campo(l, "Observação")->AsString(), QStringLiteral("digitado"));
    EXPECT_TRUE(gravado("OBSERVACAO", 5).isNull());
    EXPECT_EQ(gravado("SITUACAO", 5).toString(), QStringLiteral("FE"));
}

// The order counts as invoiced only when none of its lots is still open. The first save passes
// because lot 2 is also tied to a cancelled settlement, even though it has a live one.
TEST_F(OrdemExistente, OrdemFaturadaQuandoTodosOsLotesForamLiberados) {
    insereOrdem(5, hoje);
    // Lot 1 invoiced under live settlement 1; lot 2 released but under cancelled settlement 2 and live 3.
    for (const char* sql :
         {"INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_FECHAMENTO, "
          "DATA_LIBERACAO_FAT, ORIGEM) VALUES (1, 5, NULL, 45000, 'N')",
          "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_FECHAMENTO, "
          "DATA_LIBERACAO_FAT, ORIGEM) VALUES (2, 5, NULL, 45000, 'N')",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_ADIANTAMENTO, "
          "ENCERRADO) VALUES (1, 5, 0, 0, 0)",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_ADIANTAMENTO, "
          "ENCERRADO) VALUES (2, 5, 1, 0, 0)",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, VALOR_ADIANTAMENTO, "
          "ENCERRADO) VALUES (3, 5, 0, 0, 0)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE VALUES (1, 1)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE VALUES (2, 2)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE VALUES (3, 2)"})
        banco.exec(QString::fromLatin1(sql));
    TF_OrdemCompra& l = edita(5);
    campo(l, "Observação")->SetValue(QStringLiteral("um lote aberto"));
    EXPECT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();

    // Only the link between lot 2 and cancelled settlement 2 goes. Both lots are now under live
    // settlements alone, which turns the same order from editable to invoiced.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ACERTO_LOTE WHERE ID_ACERTO = 2"));
    // The save above passed and left edit mode, so the order has to be put in edit again before
    // the next change.
    l.MainTable.Edit();
    campo(l, "Observação")->SetValue(QStringLiteral("faturada"));
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::Faturada});
    // The note of the first save is still stored, which shows that the refused second one wrote
    // nothing.
    EXPECT_EQ(gravado("OBSERVACAO", 5).toString(), QStringLiteral("um lote aberto"));
}

// The receivings follow a new property only when the whole save passes.
TEST_F(OrdemExistente, RecebimentosAtualizadosSoQuandoAGravacaoPassa) {
    insereOrdem(5, hoje);
    // The receipt starts on property 1 and is not the main producer's, since that flag would block
    // the save before the question about receipts could matter.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                       "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PECUARISTA_PRINCIPAL, "
                       "ID_RECEBIMENTO_GADO_ASSINATURA) VALUES (1, 5, 1, 1, 0, NULL)"));
    // No WHERE is needed because the test inserts a single receipt.
    auto propriedadeRecebida = [this] {
        return banco.scalar(QStringLiteral("SELECT ID_PROPRIEDADE_RURAL FROM TORQA_PEC.RECEBIMENTO_GADO"))
            .toInt();
    };
    TF_OrdemCompra& l = edita(5);
    campo(l, "ID_PROPRIEDADE_RURAL")->SetValue(3);

    // Answers are given before the save, because the question comes up inside Post. No stops the
    // whole save, not just the update of the receipts.
    dialogos->answer(DialogResult::No);
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::AtualizarRecebimentos});
    EXPECT_EQ(propriedadeRecebida(), 1);

    // Yes, but a later check refuses: nothing is written.
    dialogos->clear();
    // The question is put again at each attempt, so each one needs its own answer. The list of
    // texts is cleared first so that it holds this attempt's messages only.
    dialogos->answer(DialogResult::Yes);
    // Ninety days ahead is outside the accepted window of 60 days either side of today. The window
    // message comes after the question, so the receipts must not be written at the moment Yes is
    // given.
    campo(l, "Data Abate")->SetAsDateTime(hoje.addDays(90).startOfDay());
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(), (QStringList{msg::AtualizarRecebimentos,
                                              msg::janelaAbate(hoje.addDays(-60), hoje.addDays(60))}));
    EXPECT_EQ(propriedadeRecebida(), 1);

    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // With the date back inside the window the same edit goes through, and the receipt and the
    // order both move from property 1 to 3.
    campo(l, "Data Abate")->SetAsDateTime(hoje.startOfDay());
    EXPECT_TRUE(grava(l));
    EXPECT_EQ(propriedadeRecebida(), 3);
    EXPECT_EQ(gravado("ID_PROPRIEDADE_RURAL", 5).toInt(), 3);
}

// The receipt differs from the previous test's in PECUARISTA_PRINCIPAL, now 1. That is enough to
// refuse a save that changes nothing but the note.
TEST_F(OrdemExistente, RecebimentoDoPecuaristaPrincipalImpedeAGravacao) {
    insereOrdem(5, hoje);
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                       "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PECUARISTA_PRINCIPAL, "
                       "ID_RECEBIMENTO_GADO_ASSINATURA) VALUES (1, 5, 1, 1, 1, NULL)"));
    TF_OrdemCompra& l = edita(5);
    campo(l, "Observação")->SetValue(QStringLiteral("x"));
    EXPECT_FALSE(grava(l));
    // The assertion stops the test here if no dialog came up, because the next lines read the
    // first entry.
    ASSERT_EQ(dialogos->calls().size(), 1u);
    EXPECT_EQ(dialogos->calls()[0].text, msg::RecebimentoExistente);
    EXPECT_EQ(dialogos->calls()[0].caption, QStringLiteral("Atenção"));
}

// ---- origin signature check ----------------------------------------------------------------------------

TEST_F(OrdemExistente, ProcedenciaExigeConferenciaDeAssinatura) {
    // Orders 5 and 6 differ in origin, 1 against 2, and their receipts share signature check 1,
    // which was not accepted. The same origin 2 is then kept by order 6 and newly given to order
    // 5.
    insereOrdem(
        seed::Ordem(5).abate(hoje).situacao(QStringLiteral("PE")).com(QStringLiteral("ID_DESTINO_ABATE"), 1));
    insereOrdem(
        seed::Ordem(6).abate(hoje).situacao(QStringLiteral("PE")).com(QStringLiteral("ID_DESTINO_ABATE"), 2));
    for (const char* sql :
         {"INSERT INTO TORQA_PEC.RECEBIMENTO_GADO_ASSINATURA VALUES (1, 0)",
          "INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
          "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PECUARISTA_PRINCIPAL, "
          "ID_RECEBIMENTO_GADO_ASSINATURA) VALUES (1, 5, 1, 1, 0, 1)",
          "INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
          "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PECUARISTA_PRINCIPAL, "
          "ID_RECEBIMENTO_GADO_ASSINATURA) VALUES (2, 6, 1, 1, 0, 1)"})
        banco.exec(QString::fromLatin1(sql));
    TF_OrdemCompra& l = abreLista();

    // An origin that did not change passes although the documentation was refused.
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 6));
    l.MainTable.Edit();
    // Only the note changes. The signature check looks at a change of origin, so order 6 may keep
    // the one it already had.
    campo(l, "Observação")->SetValue(QStringLiteral("mesma procedência"));
    EXPECT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();

    // Giving it to order 5 is refused.
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5));
    l.MainTable.Edit();
    campo(l, "ID_DESTINO_ABATE")->SetValue(2);
    // The abbreviation is set along with the id because the expected message names the origin by
    // it.
    campo(l, "SIGLA")->SetValue(QStringLiteral("UE"));
    EXPECT_FALSE(grava(l));
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral(
                  "Atenção! Não é permitido informar a Procedência UE pois a Ordem de Compra 5 possui "
                  "Recebimento sem Conferência de Assinatura ou com a Documentação Recusada.")});
    EXPECT_EQ(gravado("ID_DESTINO_ABATE", 5).toInt(), 1);

    // One accepted check among the order's receipts is enough.
    dialogos->clear();
    // Receipt 1 with its refused check stays as it is; receipt 3 brings an accepted one. The order
    // is still in edit with origin 2 typed, so the save is simply tried again.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO_ASSINATURA VALUES (2, 1)"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                       "ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, PECUARISTA_PRINCIPAL, "
                       "ID_RECEBIMENTO_GADO_ASSINATURA) VALUES (3, 5, 1, 1, 0, 2)"));
    EXPECT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(gravado("ID_DESTINO_ABATE", 5).toInt(), 2);
}

// Uses origin 2, the one refused above for an order with an unaccepted receipt. A new order has no
// receipts to hold against it, so the check passes both when called directly and as part of the
// save.
TEST_F(OrdemExistente, NovaOrdemSemRecebimentoAceitaQualquerProcedencia) {
    TF_OrdemCompra& l = abreLista();
    l.MainTable.Insert();
    campo(l, "Código Pecuarista")->SetValue(101);
    campo(l, "ID_ENTIDADE_PROPRIETARIO")->SetValue(1);
    campo(l, "ID_PECUARISTA")->SetValue(1);
    campo(l, "ID_PROPRIEDADE_RURAL")->SetValue(1);
    campo(l, "ID_DESTINO_ABATE")->SetValue(2);
    campo(l, "SIGLA")->SetValue(QStringLiteral("UE"));
    EXPECT_TRUE(l.ValidaProcedenciaAssinatura(l.MainTable));
    EXPECT_TRUE(grava(l)) << dialogos->texts().join('|').toStdString();
}

// ---- delete --------------------------------------------------------------------------------------------

TEST_F(OrdemExistente, ExclusaoLevaPedidosDeModificacaoELotesDaAlcada) {
    // The allowance parameter is switched on before the list is opened, so that the delete runs
    // with it active.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    // Each order gets one allowance lot, 5 being cancelled and 6 pending. Order 5 also has a
    // change request with an item and a term, which must go with it.
    insereOrdem(5, hoje, "CA");
    insereOrdem(6, hoje, "PE");
    for (const char* sql :
         {"INSERT INTO TORQA_PEC.MODIFICA_OC VALUES (1, 5)",
          "INSERT INTO TORQA_PEC.MODIFICA_OC_ITEM VALUES (1, 1, 5)",
          "INSERT INTO TORQA_PEC.MODIFICA_OC_PRAZO VALUES (1, 1, 5)",
          "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_FECHAMENTO, "
          "DATA_LIBERACAO_FAT, ORIGEM) VALUES (1, 5, NULL, NULL, 'A')",
          "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_FECHAMENTO, "
          "DATA_LIBERACAO_FAT, ORIGEM) VALUES (2, 6, NULL, NULL, 'A')"})
        banco.exec(QString::fromLatin1(sql));
    TF_OrdemCompra& l = abreLista();
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5));
    ASSERT_TRUE(l.B_Exclui->isEnabled());
    // The answer is queued before the click, since the confirmation is asked and answered while
    // the click is being handled.
    dialogos->answer(DialogResult::Yes);
    l.B_Exclui->click();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO")), 1);
    for (const char* t :
         {"TORQA_PEC.MODIFICA_OC", "TORQA_PEC.MODIFICA_OC_ITEM", "TORQA_PEC.MODIFICA_OC_PRAZO"})
        EXPECT_EQ(banco.count(QString::fromLatin1(t)), 0) << t;
    // Lot 1 went with order 5. The one left is lot 2 of order 6, so the delete is limited to the
    // order's own lots.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE")), 1);
    // The planner has to drop the deleted order as well, without the list being opened again.
    EXPECT_EQ(l.DBPlanner2->placedItems().size(), 1u);

    // A pending order keeps its allowance lots... when the database lets it go at all: here it has none.
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 6));
    dialogos->answer(DialogResult::Yes);
    l.B_Exclui->click();
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE")), 1);
}

// The right changes after the list was opened, so the button is still enabled from the earlier
// state. The click must read the right anew: one message appears and the order stays.
TEST_F(OrdemExistente, ExclusaoReleODireitoAntesDeGravar) {
    insereOrdem(5, hoje);
    TF_OrdemCompra& l = abreLista();
    ASSERT_TRUE(l.B_Exclui->isEnabled());
    banco.exec(QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA VALUES ('TESTE', NULL, 0, 0, 1)"));
    l.B_Exclui->click();
    EXPECT_EQ(dialogos->calls().size(), 1u);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO")), 1);
}

// The hook takes the place of the real detail window and records which list opened it and from
// which button. A double click on the planner has to act as a click on B_Altera.
TEST_F(OrdemExistente, NovoEAlteraAbremODetalhePelaListaQueClicou) {
    insereOrdem(5, hoje);
    TF_OrdemCompra& l = abreLista();
    std::vector<std::pair<TF_OrdemCompra*, QObject*>> aberturas;
    TF_OrdemCompra::setAberturaDetalhe([&](TF_OrdemCompra& lista, QObject* s) {
        // The list's detail pointer is set while the detail is being opened and empty again
        // afterwards, which the check after the double click confirms.
        EXPECT_TRUE(lista.F_OrdemCompraDetalhe);
        aberturas.emplace_back(&lista, s);
    });
    l.DBPlanner2ItemDblClick();
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].first, &l);
    EXPECT_EQ(aberturas[0].second, l.B_Altera);
    EXPECT_FALSE(l.F_OrdemCompraDetalhe);
    // A double click while Alter is disabled does nothing.
    l.B_Altera->setEnabled(false);
    // The count stays at 1, so the double click respects the button's state and does not go round
    // it.
    l.DBPlanner2ItemDblClick();
    EXPECT_EQ(aberturas.size(), 1u);
}

// ---- filter dialog -------------------------------------------------------------------------------------

class Filtro : public OrdemExistente {
protected:
    // Orders of company 1, line 10: 1 pending today (item Boi), 2 closed today+40 (item Vaca, closed today),
    // 3 approved today of producer 2 with assessor 3, 4 cancelled today.
    Filtro() {
        // The base constructor has already run, so hoje is set when these orders are dated.
        insereOrdem(1, hoje, "PE");
        // Order 2 is due 40 days ahead, outside the window the list opens with, but was closed
        // today. That separates a search by slaughter date from one by closing date.
        insereOrdem(seed::Ordem(2)
                        .abate(hoje.addDays(40))
                        .situacao(QStringLiteral("FE"))
                        .com(QStringLiteral("DATA_FECHAMENTO"), hoje));
        insereOrdem(seed::Ordem(3)
                        .abate(hoje)
                        .situacao(QStringLiteral("AP"))
                        .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3));
        insereOrdem(4, hoje, "CA");
        // Order 3 is moved to producer 2 and property 2 after it is inserted, so the producer
        // filter has exactly one order to find.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_ENTIDADE_PROPRIETARIO = 2,"
                                  " ID_PROPRIEDADE_RURAL = 2 WHERE ID_ORDEM_COMPRA_GADO = 3"));
        // Only orders 1 and 2 get items, one of each species. The species filter and the totals
        // below can therefore be traced to a single order each.
        seed::Item(1)
            .ordem(1)
            .especie(1)
            .quantidade(10)
            .pesoMedio(18)
            .valorArroba(300)
            .situacao(QStringLiteral("PO"))
            .grava(banco);
        seed::Item(2)
            .ordem(2)
            .especie(2)
            .quantidade(5)
            .pesoMedio(14)
            .valorArroba(280)
            .situacao(QStringLiteral("PO"))
            .grava(banco);
    }
    // Opens the dialog through the list's own handler and returns the one that belongs to that
    // list, which matters once two lists are open.
    TF_OrdemCompraPesquisa& abreFiltro(TF_OrdemCompra& l) {
        l.B_Pesquisa_PrincipalClick();
        return *l.F_OrdemCompraPesquisa();
    }
    // Sorts the numbers so that the tests do not depend on the query's order. The cursor is left
    // at the end of the list.
    QList<int> ordens(TF_OrdemCompra& l) {
        QList<int> r;
        for (l.MainTable.First(); !l.MainTable.Eof(); l.MainTable.Next())
            r << campo(l, "Número Ordem Compra")->AsInteger();
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Filtro, SemDataTodasAsDatasNosEstadosMarcados) {
    TF_OrdemCompra& l = abreLista();
    // Order 2 is missing here because it lies 40 days ahead, not because of its status.
    EXPECT_EQ(ordens(l), (QList<int>{1, 3, 4})); // the planner's window
    TF_OrdemCompraPesquisa& f = abreFiltro(l);
    EXPECT_FALSE(f.CheckBox_Data->isChecked());
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{1, 2})); // pending, closed, received by default; every date
    // Searching every date still binds a start date; the parameter is not left null to mean no
    // limit.
    EXPECT_FALSE(l.MainTable.ParamByName(QStringLiteral("DATA_INICIO")).IsNull());
    ASSERT_TRUE(l.Q_TotalOrdemCompra.Active());
    EXPECT_EQ(l.Q_TotalOrdemCompra.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger(), 2);
    EXPECT_EQ(l.Q_TotalOrdemCompra.FieldByName(QStringLiteral("TOTAL BOI"))->AsInteger(), 10);
    EXPECT_EQ(l.Q_TotalOrdemCompra.FieldByName(QStringLiteral("TOTAL VACA"))->AsInteger(), 5);
    // The amount is average weight times price times quantity: 18 x 300 x 10 = 54000 for order 1
    // and 14 x 280 x 5 = 19600 for order 2, together 73600.
    EXPECT_DOUBLE_EQ(l.Q_TotalOrdemCompra.FieldByName(QStringLiteral("TOTAL REAIS"))->AsFloat(),
                     18 * 300 * 10 + 14 * 280 * 5);

    // With no status checked the status parameters are null and match nothing, so the result is an
    // empty list and not an unfiltered one.
    for (QCheckBox* c : {f.CB_Pendentes, f.CB_Fechadas, f.CB_Recebidas})
        c->setChecked(false);
    f.SpeedButton1->click();
    EXPECT_TRUE(ordens(l).isEmpty());
    EXPECT_TRUE(l.MainTable.ParamByName(QStringLiteral("SITUACAO1")).IsNull());

    f.CB_Aprovadas->setChecked(true);
    f.CB_Canceladas->setChecked(true);
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{3, 4}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(Filtro, FechamentoComUmaDataVaziaFiltraPeloDiaDoServidor) {
    TF_OrdemCompra& l = abreLista();
    TF_OrdemCompraPesquisa& f = abreFiltro(l);
    // click is used instead of setChecked because it also emits clicked, as a user's click would.
    // It enables the date choices and brings today in as the first date.
    f.CheckBox_Data->click();
    EXPECT_TRUE(f.RadioGroup1->isEnabled());
    EXPECT_EQ(f.DataInicial->date(), QDate::currentDate());
    f.RB_Fechamento->setChecked(true);
    // The field's minimum date stands for an empty one. With one end empty the search falls back
    // to today, which finds order 2 by its closing date although its slaughter is 40 days away.
    f.DataFinal->setDate(f.DataFinal->minimumDate()); // emptied
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{2}));
    // The kind of date is chosen by flags in the query, so turning on closing has to turn off
    // slaughter.
    EXPECT_EQ(l.MainTable.ParamByName(QStringLiteral("FECHAMENTO")).AsInteger(), 1);
    EXPECT_EQ(l.MainTable.ParamByName(QStringLiteral("ABATE")).AsInteger(), 0);
}

TEST_F(Filtro, ProdutorAssessorEspecieENumero) {
    TF_OrdemCompra& l = abreLista();
    TF_OrdemCompraPesquisa& f = abreFiltro(l);
    // Order 3 is approved, a status that is not checked by default, so the producer and assessor
    // filters could not find it without this.
    f.CB_Aprovadas->setChecked(true);

    f.NumEdit2->SetValue(102);
    // The exit handler is called by hand, because setting a value from code does not move the
    // focus. It looks up the name and disables the other producer field.
    f.NumEdit2Exit();
    EXPECT_FALSE(f.NumEdit3->isEnabled());
    EXPECT_EQ(f.L_Pecuarista->text(), QStringLiteral("PRODUTORA JURIDICA LTDA"));
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{3}));
    // Filters add up, so each one is set back to 0 before the next is tried. Zero means all and
    // brings back the label and the other field.
    f.NumEdit2->SetValue(0);
    f.NumEdit2Exit();
    EXPECT_TRUE(f.NumEdit3->isEnabled());
    EXPECT_EQ(f.L_Pecuarista->text(), QStringLiteral("<Todos>"));

    // Code 101 exists but has the wrong role, so the field warns and returns to 0. Code 103 is
    // then accepted and leads to order 3, the only one seeded with that assessor.
    f.NumEdit4->SetValue(101); // a producer, not an assessor
    f.NumEdit4Exit();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::AssessorInvalido});
    EXPECT_EQ(f.NumEdit4->Value(), 0);
    f.NumEdit4->SetValue(103);
    f.NumEdit4Exit();
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{3}));
    f.NumEdit4->SetValue(0);
    f.NumEdit4Exit();

    // Species 2 is matched through the items: only order 2 has one of that species.
    f.DBLookupComboBox1->SetKeyValue(2);
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{2}));
    f.DBLookupComboBox1->SetKeyValue(0);

    f.NumEdit1->SetValue(1);
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(l), (QList<int>{1}));
}

// Each list's dialog filters its own list, also when another list was opened after it; a list freed
// takes its dialog with it.
TEST_F(Filtro, DuasListas) {
    TF_OrdemCompra& a = abreLista();
    TF_OrdemCompra& b = abreLista();
    ASSERT_NE(&a, &b);
    // The global pointer follows the list opened last. The dialog of the first list must therefore
    // work on its own list and not on this pointer.
    EXPECT_EQ(F_OrdemCompra.data(), &b);
    TF_OrdemCompraPesquisa& f = abreFiltro(a);
    f.NumEdit1->SetValue(1);
    f.SpeedButton1->click();
    EXPECT_EQ(ordens(a), (QList<int>{1}));
    EXPECT_EQ(ordens(b), (QList<int>{1, 3, 4}));
    // QPointer becomes null when its object is destroyed, so it can be tested after the delete,
    // when the references a and f may no longer be used.
    QPointer<TF_OrdemCompraPesquisa> dialogo = &f;
    delete &a;
    EXPECT_TRUE(dialogo.isNull());
    EXPECT_EQ(ordens(b), (QList<int>{1, 3, 4}));
}

// ---- the window's query --------------------------------------------------------------------------------

TEST_F(OrdemCompraFixture, JanelaDoPlannerUsaIndice) {
    // Binds the parameters as for the planner's window: company, line and the slaughter flag are 1
    // and the optional filters are 0.
    db::Binds b;
    for (const char* p : {"EMPRESA", "ID_LINHA_PRODUCAO", "ABATE"})
        b.set(QString::fromLatin1(p), 1);
    for (const char* p : {"ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ID_ORDEM_COMPRA_GADO", "ORDEM_COMPRA", "FECHAMENTO", "EMISSAO"})
        b.set(QString::fromLatin1(p), 0);
    // The query has six status placeholders; the same status is given to each so that none is left
    // unbound.
    for (int i = 1; i <= 6; ++i)
        b.set(QStringLiteral("SITUACAO%1").arg(i), QStringLiteral("PE"));
    // The dates are day numbers 28 days apart, a narrow range like the one an index on the
    // slaughter date is meant for.
    b.set(QStringLiteral("DATA_INICIO"), 45000.0);
    b.set(QStringLiteral("DATA_FIM"), 45028.0);
    db::ResultSet plano;
    // EXPLAIN QUERY PLAN makes SQLite return how it would run the statement instead of running it,
    // so the test needs no orders.
    banco.session().execute(QStringLiteral("EXPLAIN QUERY PLAN ") + purchase_orders::sql::OrdemCompra, b,
                            &plano);
    QStringList linhas;
    // SQLite puts the readable description of each step in the last column of the plan.
    for (const auto& r : plano.rows)
        linhas << r.back().toString();
    const QString texto = linhas.join('\n');
    // In a plan, SEARCH means a lookup through an index and SCAN a walk over the whole table. The
    // index name has to appear and that scan must not; on failure the plan itself is printed.
    EXPECT_TRUE(texto.contains(QStringLiteral("IX_ORDEM_COMPRA_GADO_ABATE"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SCAN C"))) << texto.toStdString();
}

} // namespace
} // namespace erp::test
