// The reclassification of a lot's weighings and the closing of its weighing through the dialog's handlers
// on a temporary database: the weight band found again (bounds inclusive, active bands of the company and
// species, the first declared where two meet), the whole rollback when a weighing falls in no band, the
// band-B rule, weighings never dropped without asking, and the dead-animal checks.
#include <gtest/gtest.h>

#include "lots_settlement/lot_operations/LoteOperacoesFixture.h"
#include "lots_settlement/lot_operations/ReclassificacaoPesagens.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::ui::DialogResult;

namespace {

// Adds helpers that open the dialog object without its window, edit a row in its cache and read
// the stored rows. Comparing the cache with the tables is how the tests tell a posted edit from a
// saved one.
class ReclassificacaoTest : public test::LoteOperacoesFixture {
protected:
    // Both callbacks are set before FormShow runs. The parameter callback reads informarMortos at
    // the moment it is called and gives an invalid QVariant for any other name. It captures the
    // fixture, which outlives the dialog because the dialog is a local of the test body.
    void abre(TReclassificacaoPesagens& r) {
        r.idLoteAbate = [] { return 100.0; };
        r.parametro = [this](const QString& n) {
            return n == QLatin1String("INFORMAR_ANIMAIS_MORTOS") ? QVariant(informarMortos) : QVariant();
        };
        r.FormShow(1);
    }
    // This overload hides the fixture's inserting pesagem, which is why the tests call that one as
    // LoteOperacoesFixture::pesagem. It queries the table, so edits still waiting in the grid's
    // cache do not show up here.
    QVariant pesagem(int id, const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %2")
                .arg(coluna)
                .arg(id));
    }
    // Looks the slaughter record up by its weighing's id, to check that a change reached both
    // tables.
    QVariant registro(int id, const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.REGISTRO_ABATE WHERE ID_CARCACA_PESAGEM = %2")
                .arg(coluna)
                .arg(id));
    }
    // Leaves the row posted in the dataset's cache; the tables change only when the dialog
    // confirms. The dataset also stays positioned on this row. A failed ASSERT_TRUE returns from
    // this helper alone, so the test body would carry on after it.
    void muda(TReclassificacaoPesagens& r, int id, const char* coluna, const QVariant& v) {
        ASSERT_TRUE(r.Q_Pesagens.Locate(QStringLiteral("ID_CARCACA_PESAGEM"), qlonglong(id)));
        r.Q_Pesagens.Edit();
        r.Q_Pesagens.FieldByName(QString::fromLatin1(coluna))->SetValue(v);
        r.Q_Pesagens.Post();
    }
    // Zero leaves the dead-animal step out of the closing; tests that need it set 1 before they
    // press the close button.
    int informarMortos = 0;
};

TEST_F(ReclassificacaoTest, ConfirmingFindsEachWeighingsBandAndRewritesEveryWeighing) {
    LoteOperacoesFixture::pesagem(1, 100, 100);   // 200: the end of "Leve" and the start of "Médio"
    LoteOperacoesFixture::pesagem(2, 100, 100.5); // 200.5: "Médio" only
    LoteOperacoesFixture::pesagem(3, 150, 150);   // 300: "Médio"'s end; the inactive band starts there
    LoteOperacoesFixture::pesagem(4, 50, 50, 2);  // a cow: the cows' band
    TReclassificacaoPesagens r;
    abre(r);
    ASSERT_EQ(r.Q_Pesagens.RecordCount(), 4);
    // Only this weighing is edited, yet all four are expected to be marked as modified below.
    muda(r, 2, "TIPIFICACAO_A", 3);
    r.B_ConfirmaClick();
    EXPECT_EQ(dialogos->texts().back(), QStringLiteral("Carcaças Abatidas atualizadas com Sucesso!"));
    // Every weighing was inserted with band 1, so the 2, 2 and 5 that follow can only come from
    // the new search. Here 1 is also the right result: 200 fits both bands and the first declared
    // is kept.
    EXPECT_EQ(pesagem(1, "ID_CLASSIFICACAO_PESAGEM").toInt(), 1);
    EXPECT_EQ(pesagem(2, "ID_CLASSIFICACAO_PESAGEM").toInt(), 2);
    EXPECT_EQ(pesagem(3, "ID_CLASSIFICACAO_PESAGEM").toInt(), 2);
    EXPECT_EQ(pesagem(4, "ID_CLASSIFICACAO_PESAGEM").toInt(), 5);
    EXPECT_EQ(pesagem(2, "ID_TIPIFICACAO_GADO").toInt(), 3);
    EXPECT_EQ(registro(2, "ID_TIPIFICACAO").toInt(), 3);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CARCACA_PESAGEM"), QStringLiteral("MODIFICADO = 1")), 4);
    // Reopened and closed again by this session.
    EXPECT_EQ(lote("USUARIO_ENCERRAMENTO").toString(), QStringLiteral("TESTE"));
    // After a successful confirmation the cache holds nothing unsaved, so leaving the dialog has
    // nothing to ask about.
    EXPECT_FALSE(r.Q_Pesagens.UpdatesPending());
}

TEST_F(ReclassificacaoTest, AWeighingInNoBandRollsTheWholeConfirmationBack) {
    LoteOperacoesFixture::pesagem(1, 100, 100);
    LoteOperacoesFixture::pesagem(2, 200, 200); // 400: only the inactive band and another company's
    TReclassificacaoPesagens r;
    abre(r);
    // The edited weighing has a valid band of its own. Its change must still vanish because
    // weighing 2 fails, which is what shows that the confirmation is all or nothing.
    muda(r, 1, "TIPIFICACAO_A", 3);
    try {
        r.B_ConfirmaClick();
        // Reached only if the handler returns without throwing. The message checked in the handler
        // below carries the sum of both halves, 200 + 200 = 400.
        ADD_FAILURE() << "confirmed";
    } catch (const db::EDatabaseError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral(
                      "Atenção! Classificação Pesagem não localizada! Espécie: 1-Boi Peso: 400 Empresa: 1"));
    }
    EXPECT_EQ(pesagem(1, "ID_TIPIFICACAO_GADO").toInt(), 1);
    EXPECT_EQ(registro(1, "ID_TIPIFICACAO").toInt(), 1);
    EXPECT_TRUE(pesagem(1, "MODIFICADO").isNull());
    // The lot still names its first closer, so the reopening and closing that go with a
    // confirmation were undone too.
    EXPECT_EQ(lote("USUARIO_ENCERRAMENTO").toString(), QStringLiteral("BALANCA"));
    // The error must not leave a transaction open, or later statements on this connection would
    // join it.
    EXPECT_FALSE(banco.database().InTransaction());
    // The grid shows the stored values again.
    ASSERT_TRUE(r.Q_Pesagens.Locate(QStringLiteral("ID_CARCACA_PESAGEM"), qlonglong(1)));
    EXPECT_EQ(r.Q_Pesagens.FieldByName(QStringLiteral("TIPIFICACAO_A"))->AsInteger(), 1);
}

TEST_F(ReclassificacaoTest, WithoutBandDeclassificationBothBandBKeysAreWrittenEmpty) {
    LoteOperacoesFixture::pesagem(1, 100, 100);
    // The order 1, 0 matters. The first pass writes the band-B keys back filled, so the second has
    // values to blank; the other way round, the pass for 1 would start from keys already emptied.
    for (int uso : {1, 0}) {
        SCOPED_TRACE(uso);
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = %1").arg(uso));
        // A new dialog is opened on each pass so that it picks up the parameter just updated.
        TReclassificacaoPesagens r;
        abre(r);
        EXPECT_EQ(r.bandaBVisivel, uso == 1);
        r.B_ConfirmaClick();
        // Each check reads both ways: null is required when the parameter is 0 and forbidden when
        // it is 1.
        EXPECT_EQ(pesagem(1, "ID_TIPIFICACAO_GADO_B").isNull(), uso == 0);
        EXPECT_EQ(pesagem(1, "ID_QUALIDADE_CARCACA_B").isNull(), uso == 0);
        EXPECT_EQ(registro(1, "ID_TIPIFICACAO_B").isNull(), uso == 0);
        EXPECT_EQ(registro(1, "ID_QUALIDADE_B").isNull(), uso == 0);
    }
}

// validaCelula returns the message to show, or an empty string when the value is accepted. It
// needs no opened dialog, so the test sets bandaBVisivel by hand.
TEST_F(ReclassificacaoTest, LookupCellsRefuseAnEmptyValueWithTheColumnsMessage) {
    TReclassificacaoPesagens r;
    r.bandaBVisivel = true;
    EXPECT_EQ(r.validaCelula(QStringLiteral("ESPECIE_A"), QVariant()),
              QStringLiteral("Espécie é um campo obrigatório. Por favor, verifique!"));
    // An empty string is refused just like a missing value.
    EXPECT_EQ(r.validaCelula(QStringLiteral("TIPIFICACAO_A"), QString()),
              QStringLiteral("Tipificação é um campo obrigatório. Por favor, verifique!"));
    EXPECT_EQ(r.validaCelula(QStringLiteral("TIPIFICACAO_B"), QVariant()),
              QStringLiteral("Tipificação é campo obrigatório. Por favor, verifique!"));
    EXPECT_EQ(r.validaCelula(QStringLiteral("QUALIDADE_B"), QVariant()),
              QStringLiteral("Qualidade é um campo obrigatório. Por favor, verifique!"));
    EXPECT_EQ(r.validaCelula(QStringLiteral("QUALIDADE_A"), 2), QString());
    r.bandaBVisivel = false;
    // With band B hidden the user could not fill the cell, so an empty value is accepted there.
    EXPECT_EQ(r.validaCelula(QStringLiteral("QUALIDADE_B"), QVariant()), QString());
}

// A weighing posted into the grid's cache is as unsaved as the row being edited: closing the dialog and
// "Encerrar Lote" ask before dropping it.
TEST_F(ReclassificacaoTest, PostedWeighingsAreNeverDroppedWithoutAsking) {
    LoteOperacoesFixture::pesagem(1, 100, 100);
    LoteOperacoesFixture::pesagem(2, 100, 100);
    // The fixture's lot is closed, and a closed lot is refused, so it has to be opened before the
    // closing can be tested.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL"));
    TReclassificacaoPesagens r;
    abre(r);
    // No answer is queued: with nothing edited the dialog may close without a question.
    EXPECT_TRUE(r.FormCloseQuery());
    muda(r, 1, "QUALIDADE_A", 2);
    r.Q_Pesagens.Next(); // the edited row is no longer current
    dialogos->answer(DialogResult::No);
    EXPECT_FALSE(r.FormCloseQuery());
    EXPECT_EQ(dialogos->texts().back(),
              QStringLiteral("As alterações realizadas não serão salvas. Deseja realmente sair?"));

    bool fechou = false;
    r.fecha = [&] { fechou = true; };
    // Answers are used in the order they are queued. The No comes second and stops the closing, so
    // neither the callback nor the lot's date may change.
    dialogos->answer(DialogResult::Yes).answer(DialogResult::No);
    r.btnEncerrarLoteClick();
    EXPECT_FALSE(fechou);
    EXPECT_TRUE(lote("DATA_ENCERRAMENTO").isNull());
    dialogos->answer(DialogResult::Yes).answer(DialogResult::Yes);
    r.btnEncerrarLoteClick();
    EXPECT_TRUE(fechou);
    EXPECT_FALSE(lote("DATA_ENCERRAMENTO").isNull());
    // The closing went ahead by dropping the posted edit: the stored quality is still 1, not the 2
    // set above.
    EXPECT_EQ(pesagem(1, "ID_QUALIDADE_CARCACA").toInt(), 1);
}

TEST_F(ReclassificacaoTest, AClosedLotIsNotClosedAgain) {
    LoteOperacoesFixture::pesagem(1, 100, 100);
    TReclassificacaoPesagens r;
    abre(r);
    EXPECT_FALSE(r.encerrarHabilitado);
    dialogos->answer(DialogResult::Yes);
    // Calling the handler directly bypasses the disabled button, so this checks the handler's own
    // refusal, which shows the message and then aborts.
    EXPECT_THROW(r.btnEncerrarLoteClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts().back(), QStringLiteral("Atenção!\rEste Lote já foi encerrado."));
}

// Pens' dead count 2 with two weighings dead in transport and one sequestered: the dead-animal dialog
// opens with those figures; the save stores both counts and the lot closes.
TEST_F(ReclassificacaoTest, ClosingAfterTheDeadAnimalsAreConfirmed) {
    informarMortos = 1;
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE_CURRAL, ID_LOTE_ABATE,"
                              " QUANTIDADE, QUANTIDADE_MORTO) VALUES (1, 100, 2, 2)"));
    // Typifications 2 and 3 are the ones the parameters name for dead animals and sequestration,
    // so these rows count as two transport deaths and one sequestered. The transport weight is 200
    // + 180 = 380; the sequestered 160 stays out of it.
    LoteOperacoesFixture::pesagem(1, 100, 100, 1, 2);
    LoteOperacoesFixture::pesagem(2, 90, 90, 1, 2);
    LoteOperacoesFixture::pesagem(3, 80, 80, 1, 3);
    TReclassificacaoPesagens r;
    abre(r);
    bool fechou = false;
    r.fecha = [&] { fechou = true; };
    double total = 0, peso = 0;
    bool gravou = false;
    // Stands in for showing the dead-animal dialog, and its result tells the closing whether the
    // counts were saved. The figures are copied out because m is only at hand inside the callback;
    // total and peso start at 0, so the checks below also fail if it is never called.
    r.mostraMortos = [&](TLoteAbateQuantidadeMortos& m) {
        total = m.MainTable.FieldByName(QStringLiteral("TOTAL_MORTOS"))->AsFloat();
        peso = m.MainTable.FieldByName(QStringLiteral("PESO_MORTOS_VIAGEM"))->AsFloat();
        // Sequestration set to 0 first: refused; back to 1: saved.
        m.MainTable.FieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO"))->SetAsFloat(0);
        // Zero sequestered against one such weighing does not match, so the save returns false and
        // the dialog can be corrected and saved again.
        EXPECT_FALSE(m.B_GravaClick());
        m.MainTable.FieldByName(QStringLiteral("QTDE_MORTOS_SEQUESTRO"))->SetAsFloat(1);
        gravou = m.B_GravaClick();
        return gravou;
    };
    dialogos->answer(DialogResult::Yes);
    r.btnEncerrarLoteClick();
    EXPECT_DOUBLE_EQ(total, 3);
    EXPECT_DOUBLE_EQ(peso, 380);
    EXPECT_TRUE(gravou);
    EXPECT_TRUE(fechou);
    EXPECT_EQ(lote("QTDE_MORTOS_VIAGEM").toInt(), 2);
    EXPECT_EQ(lote("QTDE_MORTOS_SEQUESTRO").toInt(), 1);
    EXPECT_FALSE(lote("DATA_ENCERRAMENTO").isNull());
    EXPECT_TRUE(dialogos->texts().contains(
        QStringLiteral("\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
                       "cadastradas para este Lote! Verifique!")));
}

TEST_F(ReclassificacaoTest, ADeadAnimalDialogLeftWithoutSavingKeepsTheLotOpen) {
    informarMortos = 1;
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL"));
    TReclassificacaoPesagens r;
    abre(r);
    // Returning false stands for leaving the dialog unsaved; the closing must stop there even
    // though the user answered Yes.
    r.mostraMortos = [](TLoteAbateQuantidadeMortos&) { return false; };
    dialogos->answer(DialogResult::Yes);
    r.btnEncerrarLoteClick();
    EXPECT_TRUE(lote("DATA_ENCERRAMENTO").isNull());
}

// Calls recusaMortos on plain values, without the fixture or a database. The starting entry passes
// every check, and most cases spoil one field to reach one message.
TEST(RecusaMortos, ChecksInTheirOrder) {
    EntradaMortos ok;
    ok.tipificacaoMortos = 2;
    ok.tipificacaoSequestro = 3;
    ok.pesagensSequestro = ok.mortosSequestro = 1;
    ok.pesagensViagem = ok.mortosViagem = 2;
    ok.pesadas = 5;
    // Equal to the number weighed, which is the limit that still passes: 5 of 5 is accepted, 7 of
    // 5 is refused.
    ok.recebida = 5.0;
    const struct {
        const char* caso;
        std::function<void(EntradaMortos&)> muda;
        // An empty message means the entry is accepted.
        const char* mensagem;
    } casos[] = {
        {"passes", [](EntradaMortos&) {}, ""},
        {"received above weighed", [](EntradaMortos& e) { e.recebida = 6.0; }, ""},
        {"no transport typification",
         [](EntradaMortos& e) {
             // Both typifications are missing, yet the transport message is expected, which fixes
             // that check ahead of the sequestration one.
             e.tipificacaoMortos = 0;
             e.tipificacaoSequestro = 0;
         },
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de Compra "
         "Gado! "
         "Verifique!"},
        {"no sequestration typification", [](EntradaMortos& e) { e.tipificacaoSequestro = 0; },
         "Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de "
         "Compra "
         "Gado! Verifique!"},
        {"sequestered differ",
         [](EntradaMortos& e) {
             // Both counts are wrong here, 0 against 1 and 0 against 2. The sequestration message
             // must win, so that comparison comes before the transport one.
             e.mortosSequestro = 0;
             e.mortosViagem = 0;
         },
         "\"Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas "
         "para "
         "este Lote! Verifique!"},
        {"transport differ", [](EntradaMortos& e) { e.mortosViagem = 3; },
         "\"Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas para "
         "este "
         "Lote! Verifique!"},
        {"weighed above received", [](EntradaMortos& e) { e.pesadas = 7; },
         "\"Operação não permitida! Quantidade de animais Pesadas(7) ultrapassou a quantidade Recebida(5)!"},
        {"no pens", [](EntradaMortos& e) { e.recebida = QVariant(); },
         "\"Operação não permitida! Quantidade de animais Pesadas(5) ultrapassou a quantidade Recebida()!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case changes its own copy, so no case depends on those before it.
        EntradaMortos e = ok;
        c.muda(e);
        EXPECT_EQ(recusaMortos(e), QString::fromUtf8(c.mensagem));
    }
}

} // namespace
