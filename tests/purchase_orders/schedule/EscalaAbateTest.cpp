// The slaughter schedule of a day as the order detail opens it over the list's current order: the day's
// lots in their sequence, moves, a new lot, the delete of a lot without pens, and the frozen-day rule.
#include <QLabel>

#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;

// Builds one day's schedule with neighbours that must stay out of it, and holds the schedule
// window that abre() opens. The helpers read the result from three sides: lotes() from the
// window's dataset, sequencia() from the database and estado() from the buttons.
class EscalaAbate : public OrdemCompraFixture {
protected:
    const QDate dia = QDate::currentDate().addDays(2);

    // Orders 1 and 2 share the day and the default line, so their lots 11, 12 and 13 form one
    // sequence 1, 2, 3. Order 3 is alone on the next day without a lot. Lots 14 and 15 also have
    // sequence 1 on the same day, but on another line and in another company, so a query that
    // forgets either filter shows them. Lot 12 has no pen on purpose: it is the one that takes its
    // forecast from the item of 40 and the one that can be deleted.
    EscalaAbate() {
        insereOrdem(1, dia, "FE");
        insereOrdem(2, dia, "AP");
        insereOrdem(3, dia.addDays(1), "FE");
        insereOrdem(4, dia, "FE", 1, 11); // another line
        insereOrdem(5, dia, "FE", 2, 20); // another company
        lote(11, 1, 1);
        lote(12, 1, 2);
        lote(13, 2, 3);
        lote(14, 4, 1);
        lote(15, 5, 1);
        curral(1, 11, "C01", 1, 10);
        curral(2, 13, "C02", 2, 5);
        seed::Item(1).ordem(1).especie(1).quantidade(40).grava(banco);
    }
    // Runs before the base fixture is torn down, so the window goes while the list it was opened
    // over still exists. Deleting a null pointer does nothing, which covers tests that have
    // already deleted it.
    ~EscalaAbate() override { delete escala; }

    // Without a date the lot falls on the fixture's day. The id also serves as the lot number.
    void lote(int id, int ordem, int sequencia, const QDate& data = {}) {
        db::Binds b;
        b.set(QStringLiteral("ID"), id);
        b.set(QStringLiteral("OC"), ordem);
        b.set(QStringLiteral("SEQ"), sequencia);
        // The member `dia` hides the base class function of the same name, which turns a date into
        // the number stored in the database, so the function needs its class name here.
        b.set(QStringLiteral("DATA"), OrdemCompraFixture::dia(data.isNull() ? dia : data));
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO,"
                                  " SEQUENCIA, NUMERO_LOTE, DATA) VALUES (:ID, :OC, :SEQ, :ID, :DATA)"),
                   b);
    }
    // Puts cattle of one species in a pen of the lot. The tests below expect species 1 to appear
    // as Boi and species 2 as Vaca.
    void curral(int id, int lote, const char* nome, int especie, int quantidade) {
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE,"
                           " CURRAL, ID_ESPECIE_GADO, QUANTIDADE) VALUES (%1, %2, '%3', %4, %5)")
                .arg(id)
                .arg(lote)
                .arg(QString::fromLatin1(nome))
                .arg(especie)
                .arg(quantidade));
    }
    // The schedule over order `ordem`, shown.
    TF_OrdemCompraAlteraEscalaAbate& abre(int ordem, const QDate& base = {}) {
        TF_OrdemCompra& l = abreLista();
        // The list is searched by day, so an order on another day than the fixture's needs its own
        // `base`, or the Locate below fails.
        localiza(l, base.isNull() ? dia : base);
        EXPECT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), ordem));
        // Overwrites the pointer without deleting what it held, so a test that opens the schedule
        // more than once must delete the window and reset the pointer in between.
        escala = new TF_OrdemCompraAlteraEscalaAbate(l, nullptr, &l);
        escala->Show();
        return *escala;
    }
    // Reads the lots in the order the window shows them. It leaves the cursor past the last row,
    // so a test has to Locate a lot again before it moves or deletes one.
    QList<int> lotes() {
        QList<int> r;
        auto& m = escala->MainTable;
        for (m.First(); !m.Eof(); m.Next())
            r << m.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsInteger();
        return r;
    }
    // Asks the database directly, so a move that only rearranged the rows on screen would be
    // noticed.
    int sequencia(int lote) {
        return banco
            .scalar(QStringLiteral("SELECT SEQUENCIA FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = %1")
                        .arg(lote))
            .toInt();
    }
    // What the frozen-day rule decides: whether a new lot, a delete and the moves are allowed. The
    // defaulted comparison lets a whole state be checked at once.
    struct Estado {
        bool novo, exclui, mover;
        bool operator==(const Estado&) const = default;
    };
    // Each action can be reached in two ways, or in two directions for the moves. The pairs must
    // agree first, and then one of each pair stands for both.
    Estado estado() {
        EXPECT_EQ(escala->Novo1->isEnabled(), escala->B_Novo->isEnabled());
        EXPECT_EQ(escala->Exclui1->isEnabled(), escala->B_Exclui->isEnabled());
        EXPECT_EQ(escala->SpeedButton1->isEnabled(), escala->SpeedButton3->isEnabled());
        return {escala->B_Novo->isEnabled(), escala->B_Exclui->isEnabled(),
                escala->SpeedButton1->isEnabled()};
    }

    // Owned by the fixture; null while no window is open.
    TF_OrdemCompraAlteraEscalaAbate* escala = nullptr;
};

TEST_F(EscalaAbate, MostraOsLotesDoDiaDaLinhaNaSequencia) {
    TF_OrdemCompraAlteraEscalaAbate& e = abre(2);
    EXPECT_EQ(e.windowTitle(), QStringLiteral("Altera Escala de Abate"));
    EXPECT_EQ(e.cxDataAbate->Date(), dia);
    EXPECT_EQ(e.cxLinhaProducao->KeyValue().toInt(), 10);
    EXPECT_FALSE(e.cxLinhaProducao->isEnabled());
    EXPECT_FALSE(e.cxDataAbate->isEnabled());
    EXPECT_FALSE(e.B_Altera->isVisibleTo(&e));
    EXPECT_FALSE(e.B_Print->isVisibleTo(&e));
    // Opened over order 2, yet the lots of order 1 come too: the window shows the day of the line
    // and not just the lots of one order.
    EXPECT_EQ(lotes(), (QList<int>{11, 12, 13}));
    auto& m = e.MainTable;
    ASSERT_TRUE(m.Locate(QStringLiteral("ID_LOTE_ABATE"), 11));
    EXPECT_EQ(m.FieldByName(QStringLiteral("CURRAL"))->AsString(), QStringLiteral("C01"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("Boi"));
    EXPECT_EQ(m.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger(), 10);
    EXPECT_EQ(m.FieldByName(QStringLiteral("QUANTIDADE_BOI"))->AsInteger(), 10);
    EXPECT_EQ(m.FieldByName(QStringLiteral("PROCEDENCIA"))->AsString(), QStringLiteral("Fazenda Um"));
    // Nothing in pens: the forecast comes from the order's items.
    ASSERT_TRUE(m.Locate(QStringLiteral("ID_LOTE_ABATE"), 12));
    EXPECT_EQ(m.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger(), 0);
    EXPECT_EQ(m.FieldByName(QStringLiteral("QUANTIDADE_PREVISTA"))->AsInteger(), 40);
    ASSERT_TRUE(m.Locate(QStringLiteral("ID_LOTE_ABATE"), 13));
    EXPECT_EQ(m.FieldByName(QStringLiteral("QUANTIDADE_VACA"))->AsInteger(), 5);
    EXPECT_EQ(m.FieldByName(QStringLiteral("ESPECIE"))->AsString(), QStringLiteral("Vaca"));
    // The head counts come from the pens only: 10 of lot 11 and 5 of lot 13 make 15. The expected
    // total is 55, which is those 15 plus the 40 forecast for lot 12, which has nothing in pens
    // yet.
    EXPECT_EQ(e.lblBois->text(), QStringLiteral("10"));
    EXPECT_EQ(e.lblVacas->text(), QStringLiteral("5"));
    EXPECT_EQ(e.lblTotal->text(), QStringLiteral("15"));
    EXPECT_EQ(e.lblTotalPrevisto->text(), QStringLiteral("55"));
    EXPECT_EQ(estado(), (Estado{true, true, true}));
}

TEST_F(EscalaAbate, MoveOLoteNaSequenciaEFicaSobreEle) {
    TF_OrdemCompraAlteraEscalaAbate& e = abre(1);
    ASSERT_TRUE(e.MainTable.Locate(QStringLiteral("ID_LOTE_ABATE"), 12));
    // Lot 12 changes places with its neighbour 13, so 11, 12, 13 becomes 11, 13, 12 and lot 12 now
    // has sequence 3.
    e.SpeedButton1->click(); // later
    EXPECT_EQ(lotes(), (QList<int>{11, 13, 12}));
    EXPECT_EQ(sequencia(12), 3);
    EXPECT_EQ(sequencia(14), 1); // the other line's day is untouched
    // Needed because lotes() ran to the end of the dataset. The move gives 13, 11, 12, and the
    // cursor must follow lot 11 to its new place; otherwise the next click would move a different
    // lot.
    ASSERT_TRUE(e.MainTable.Locate(QStringLiteral("ID_LOTE_ABATE"), 11));
    e.SpeedButton1->click();
    EXPECT_EQ(e.MainTable.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsInteger(), 11);
    // Brings back 11, 13, 12. The second click finds lot 11 at the top and must change nothing and
    // raise no error.
    e.SpeedButton3->click(); // earlier again
    e.SpeedButton3->click(); // already first: stays
    EXPECT_EQ(e.MainTable.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsInteger(), 11);
    EXPECT_EQ(lotes(), (QList<int>{11, 13, 12}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EscalaAbate, DiaSemLotesNovoLancaASequenciaUm) {
    // Order 3 is the only order of its day and has no lot, so the window opens empty and there is
    // nothing to move.
    TF_OrdemCompraAlteraEscalaAbate& e = abre(3, dia.addDays(1));
    EXPECT_TRUE(e.MainTable.IsEmpty());
    EXPECT_FALSE(e.SpeedButton1->isEnabled());
    EXPECT_FALSE(e.SpeedButton3->isEnabled());
    e.B_Novo->click();
    // A lot that can be created is created without a question or a message.
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE"), QStringLiteral("ID_ORDEM_COMPRA_GADO = 3")),
              1);
    // With no lot on the day the numbering starts at 1, and the new lot takes the order's
    // slaughter date, not the date of the test run.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral(
                      "SELECT SEQUENCIA FROM TORQA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 3"))
                  .toInt(),
              1);
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT DATA FROM TORQA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = 3"))
            .toDouble(),
        OrdemCompraFixture::dia(dia.addDays(1)));
    // The window has reloaded by itself: the new lot is in the dataset and the move buttons are
    // enabled again.
    EXPECT_EQ(e.MainTable.RecordCount(), 1);
    EXPECT_TRUE(e.SpeedButton1->isEnabled());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EscalaAbate, NovoRecusaOrdemRecebidaOuComLote) {
    // Order 1 has lots; order 3 has a receipt with cattle and no lot.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO)"
                       " VALUES (1, 3)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO,"
                              " ID_RECEBIMENTO_GADO, QUANTIDADE) VALUES (1, 1, 10)"));
    // Order 1 is refused for the lots it has. Order 3 has no lot, so only its receipt of 10 head
    // can be the reason there.
    for (const auto& [ordem, mensagem] :
         {std::pair{1, msg::LoteJaLancado}, std::pair{3, msg::OrdemJaRecebida}}) {
        dialogos->clear();
        // Counted again for each order, so that a refusal which still inserted a row would show.
        const int antes = banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE"));
        TF_OrdemCompraAlteraEscalaAbate& e = abre(ordem, ordem == 3 ? dia.addDays(1) : dia);
        e.B_Novo->click();
        EXPECT_EQ(dialogos->texts(), QStringList{mensagem}) << ordem;
        EXPECT_EQ(dialogos->calls().back().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogos->calls().back().type, ui::MsgDlgType::Warning);
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE")), antes) << ordem;
        // The next pass opens a new window and would otherwise lose this one.
        delete escala;
        escala = nullptr;
    }
}

TEST_F(EscalaAbate, ExcluiSoLoteSemCurral) {
    TF_OrdemCompraAlteraEscalaAbate& e = abre(1);
    ASSERT_TRUE(e.MainTable.Locate(QStringLiteral("ID_LOTE_ABATE"), 11));
    // Lot 11 has cattle in pen C01, so the delete is refused with a warning and the row stays.
    e.B_Exclui->click();
    EXPECT_EQ(dialogos->texts(), QStringList{msg::LoteNaoPodeSerExcluido});
    EXPECT_EQ(dialogos->calls().back().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogos->calls().back().type, ui::MsgDlgType::Warning);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE = 11")), 1);

    ASSERT_TRUE(e.MainTable.Locate(QStringLiteral("ID_LOTE_ABATE"), 12));
    // Lot 12 has no pen and goes at once. The count of texts below is still 1, the earlier
    // refusal, so this delete neither asks nor warns.
    e.B_Exclui->click();
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE = 12")), 0);
    EXPECT_EQ(lotes(), (QList<int>{11, 13}));
    EXPECT_EQ(dialogos->texts().size(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// The frozen-day rule: weighed carcasses freeze the moves where the company closes schedules; an export of
// the day to INAC freezes everything; INAC is looked at only when its user exists, and an unreadable export
// table leaves the buttons as the reload gave them.
TEST_F(EscalaAbate, DiaCongelado) {
    // One combination of company parameter, weighing, INAC user, export and readable INAC table,
    // with the button state it must give.
    struct Caso {
        const char* nome;
        int fechamento;
        bool pesagem;
        bool usuarioInac;
        bool exportada;
        bool tabelaInac;
        Estado esperado;
    };
    // The order of the rows matters, since the user and the dropped table are not undone between
    // cases. An example: with the closing parameter at 1 and a weighed carcass, new and delete
    // stay enabled and only the moves are blocked; with the parameter at 0 the same weighing
    // blocks nothing.
    const Caso casos[] = {
        {"livre", 0, false, false, false, true, {true, true, true}},
        {"pesado sem fechamento", 0, true, false, false, true, {true, true, true}},
        {"pesado com fechamento", 1, true, false, false, true, {true, true, false}},
        {"fechamento sem pesagem", 1, false, false, false, true, {true, true, true}},
        {"exportado sem usuario INAC", 0, false, false, true, true, {true, true, true}},
        {"exportado", 0, false, true, true, true, {false, false, false}},
        {"INAC sem exportacao", 1, true, true, false, true, {true, true, false}},
        {"tabela INAC ilegivel", 0, false, true, false, false, {true, true, true}},
        {"tabela INAC ilegivel com pesagem", 1, true, true, false, false, {true, true, false}},
    };
    // The account stays once created, so a case that needs the user to be absent has to come
    // before the first one that needs it.
    bool usuarioCriado = false;
    bool tabelaExiste = true; // the unreadable cases come last
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET FECHAMENTO_ESCALA_ABATE = %1").arg(c.fechamento));
        // Takes away the weighing of the previous case, so each case starts from its own data
        // only.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.CARCACA_PESAGEM"));
        // The carcass belongs to lot 13 of order 2 while the window is opened over order 1, so a
        // weighing of another order's lot on the day is enough for the rule.
        if (c.pesagem)
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE)"
                               " VALUES (1, 13)"));
        if (c.usuarioInac && !usuarioCriado) {
            banco.session().connection().createAccount(QStringLiteral("INAC"), QStringLiteral("inac"), 300,
                                                       QVariant());
            usuarioCriado = true;
        }
        if (!c.tabelaInac) {
            // Dropped only once, because a second DROP of the same table would fail.
            if (tabelaExiste) banco.exec(QStringLiteral("DROP TABLE INAC.HISTORICO_EXPORTACAO_ESCALA"));
            tabelaExiste = false;
        } else {
            // The table can be used even before the user is created, which makes the case with an
            // export but no INAC user possible: the row is there and must be ignored.
            banco.exec(QStringLiteral("DELETE FROM INAC.HISTORICO_EXPORTACAO_ESCALA"));
            if (c.exportada)
                banco.exec(
                    QStringLiteral("INSERT INTO INAC.HISTORICO_EXPORTACAO_ESCALA (ID_HISTORICO_EXPORTACAO,"
                                   " CODIGO_EMPRESA, DATA_ESCALA) VALUES (1, 1, %1)")
                        .arg(OrdemCompraFixture::dia(dia)));
        }
        // The window is opened only after the case's data is in place, since the buttons are
        // checked as they stand on opening.
        abre(1);
        EXPECT_EQ(estado(), c.esperado);
        delete escala;
        escala = nullptr;
    }
}

} // namespace
} // namespace erp::test
