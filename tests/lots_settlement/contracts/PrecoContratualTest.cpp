// The contract page's handlers on a temporary ERP database: the price build-up of an order from its
// contract's indicators over a window of business days and from its hedge links, linking and unlinking
// hedge negotiations, and the release of the settlement with its undo.
#include <gtest/gtest.h>

#include "lots_settlement/contracts/U_PrecoContratual.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "purchase_orders/list/OrdemCompraSql.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::ui::DialogResult;

namespace {

// The window's bounds are day numbers, so expected dates go through the same conversion as the
// stored ones.
double dia(int ano, int mes, int d) {
    return core::DayNumber(QDate(ano, mes, d));
}

// The last four columns are constant zeros: they give the handlers fields to write the worked-out
// figures to and the tests fields to read them from, without being columns of the table. The left
// join keeps the order's row even when it has no contract. The contract's number of days is read
// here, at Open, so a later change to the contract needs the query reopened.
const char* const kOrdem =
    R"SQL(SELECT C.ID_ORDEM_COMPRA_GADO "Número Ordem Compra", C.CODIGO_EMPRESA "Empresa",
       C.ID_PROPRIEDADE_RURAL, C.DATA_ABATE "Data Abate", C.ID_CONTRATO_MP "id_contrato_mp",
       C.LIBERADO_PARA_ACERTO "liberado_para_acerto", C.PESO_APLICADO_CONTRATO, C.VALOR_BASE_MACHO,
       C.PERCENTUAL_ACRESCIMO_FUNRURAL, C.AJUSTE_MACHO_PRAZO, C.TIPO_AJUSTE_MACHO_PRAZO,
       CT.DIAS_MEDIA_INDICADORES "dias_media_indicadores", C.USUARIO_LIBERACAO_ACERTO, C.DATA_LIBERACAO_ACERTO,
       C.ID_ENTIDADE_PROPRIETARIO ID_PECUARISTA, 0 media_indicadores, 0 peso_aplicado_indicadores,
       0 media_hedge, 0 valor_fat_acerto
  FROM TORQA_PEC.ORDEM_COMPRA_GADO C
  LEFT JOIN TORQA_PEC.CONTRATO_MP CT ON CT.ID_CONTRATO_MP = C.ID_CONTRATO_MP
 WHERE C.ID_ORDEM_COMPRA_GADO = 10)SQL";

// Parameters take the values of the fields they are named after, and the OLD_ prefix asks for the
// key as it was before the edit. The four worked-out figures that kOrdem selects as zeros are
// absent, so they live in the dataset alone.
const char* const kGravaOrdem = R"SQL(UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET
       LIBERADO_PARA_ACERTO = :"liberado_para_acerto",
       USUARIO_LIBERACAO_ACERTO = :USUARIO_LIBERACAO_ACERTO,
       DATA_LIBERACAO_ACERTO = :DATA_LIBERACAO_ACERTO,
       PESO_APLICADO_CONTRATO = :PESO_APLICADO_CONTRATO,
       VALOR_BASE_MACHO = :VALOR_BASE_MACHO,
       PERCENTUAL_ACRESCIMO_FUNRURAL = :PERCENTUAL_ACRESCIMO_FUNRURAL,
       AJUSTE_MACHO_PRAZO = :AJUSTE_MACHO_PRAZO,
       TIPO_AJUSTE_MACHO_PRAZO = :TIPO_AJUSTE_MACHO_PRAZO
 WHERE ID_ORDEM_COMPRA_GADO = :"OLD_Número Ordem Compra")SQL";

// Runs the contract page's handlers without its form. The constructor fills a temporary database
// and opens order 10, contexto() supplies the callbacks a form would, and the tests compare the
// dataset (campo), the database (gravado), the search and the dialog texts. TPrecoContratual works
// on the fixture's own `ordem`, so a test sees the handlers' edits directly.
class PrecoContratual : public ::testing::Test {
protected:
    PrecoContratual() {
        // Slaughter on Monday 9 March 2026; the contract averages 3 business days; Thursday the 5th is a
        // holiday of the company.
        const double abate = dia(2026, 3, 9);
        // The slaughter is stored as abate + 0.25, a time within the day, while the expected
        // window has whole days. Negotiation 1 has a value of 322 and a released value of 320, so
        // the average tells which of them was used. Negotiations 3, 4 and 5 each fail one
        // condition of the search, and 1 and 2 meet them all.
        const QStringList linhas = {
            "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
            "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA) VALUES (1)",
            QStringLiteral("INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO,"
                           " CODIGO_EMPRESA, SITUACAO, CODIGO_INDICE, ID_ENTIDADE_PROPRIETARIO,"
                           " ID_PROPRIEDADE_RURAL, DATA_ABATE, ID_CONTRATO_MP, LIBERADO_PARA_ACERTO)"
                           " VALUES (10, 'C', 1, 'FE', 1, 50, 7, %1, 5, 0)")
                .arg(abate + 0.25),
            QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_MP (ID_CONTRATO_MP, CODIGO_EMPRESA, ID_ENTIDADE,"
                           " SITUACAO_APROVACAO, DATA_VIGENCIA_INICIAL, DATA_VIGENCIA_FINAL,"
                           " DIAS_MEDIA_INDICADORES, AJUSTE_PRECO_MACHO_APRAZO, TP_AJUSTE_PRECO_MACHO_APRAZO,"
                           " ACRESCIMO_PERCENTUAL_FUNRURAL) VALUES (5, 1, 50, 'A', %1, %2, 3, 2, 'P', 1.5)")
                .arg(dia(2026, 1, 1))
                .arg(dia(2026, 12, 31)),
            "INSERT INTO TORQA_PEC.CONTRATO_MP_PROPRIEDADES (ID_CONTRATO_MP, ID_PROPRIEDADE_RURAL) VALUES "
            "(5, 7)",
            QStringLiteral("INSERT INTO TORQA.FERIADO (DATA_FERIADO, CODIGO_EMPRESA) VALUES (%1, 1)")
                .arg(dia(2026, 3, 5)),
            "INSERT INTO TORQA_PEC.REGIAO_COMPRA_MATERIA_PRIMA (ID_REGIAO_COMPRA_MATERIA_PRIMA, DESCRICAO)"
            " VALUES (3, 'Centro-Oeste')",
            "INSERT INTO TORQA_PEC.INDICE_PRECO_MP (ID_INDICE_PRECO_MP, DESCRICAO) VALUES (1, 'Boi Gordo')",
            "INSERT INTO TORQA_PEC.CONTRATO_MP_INDICE_PRECO_MP (ID_CONTRATO_MP_INDICE_PRECO_MP, "
            "ID_CONTRATO_MP,"
            " ID_INDICE_PRECO_MP, ID_REGIAO_COMPRA_MATERIA_PRIMA) VALUES (1, 5, 1, 3)",
            // One weighing of 4500 kg: 300 @.
            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA_ENCERRAMENTO)"
            " VALUES (100, 10, 46090)",
            "INSERT INTO TORQA_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, PESO1, PESO2)"
            " VALUES (1, 100, 2250, 2250)",
            // The producer's released hedge contract: 3 contracts of 100 @ at 320, locked before slaughter.
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE (ID_CONTRATO_HEDGE, CODIGO_HEDGE, SITUACAO_HEDGE,"
            " CODIGO_FORNECEDOR) VALUES (1, 'H-01', 'L', 50)",
            "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (50, 50)",
            "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (51, 51)",
            // Offered to nobody here: another producer's lock, a lock after the slaughter, a hedge not
            // released.
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE (ID_CONTRATO_HEDGE, CODIGO_HEDGE, SITUACAO_HEDGE,"
            " CODIGO_FORNECEDOR) VALUES (2, 'H-02', 'L', 51)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE (ID_CONTRATO_HEDGE, CODIGO_HEDGE, SITUACAO_HEDGE,"
            " CODIGO_FORNECEDOR) VALUES (3, 'H-03', 'A', 50)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE,"
            " DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO, "
            "QUANTIDADE_CONTRATOS)"
            " VALUES (3, 2, 46080, 300, 300, 100, 1)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE,"
            " DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO, "
            "QUANTIDADE_CONTRATOS)"
            " VALUES (4, 1, 46091, 300, 300, 100, 1)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE,"
            " DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO, "
            "QUANTIDADE_CONTRATOS)"
            " VALUES (5, 3, 46080, 300, 300, 100, 1)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE,"
            " OBSERVACAO, DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO,"
            " QUANTIDADE_CONTRATOS) VALUES (1, 1, 'Trava março', 46080, 322, 320, 100, 1)",
            "INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO (ID_CONTRATO_HEDGE_NEGOCIADO, ID_CONTRATO_HEDGE,"
            " OBSERVACAO, DATA_TRAVA, VALOR_ARROBA, VALOR_ARROBA_LIBERADO, PESO_ARROBA_POR_CONTRATO,"
            " QUANTIDADE_CONTRATOS) VALUES (2, 1, 'Trava grande', 46080, 330, 330, 100, 3)",
        };
        for (const QString& l : linhas)
            banco.exec(l);
        // Values per day: Mon 2nd 290 (outside), Tue 3rd 300, Wed 4th 303, Fri 6th 306, Mon 9th 999 (the
        // slaughter day, outside).
        const std::pair<QDate, double> valores[] = {{QDate(2026, 3, 2), 290},
                                                    {QDate(2026, 3, 3), 300},
                                                    {QDate(2026, 3, 4), 303},
                                                    {QDate(2026, 3, 6), 306},
                                                    {QDate(2026, 3, 9), 999}};
        int id = 0;
        // The female value is 20 below the male one, which keeps the two columns distinguishable.
        // The second movement, 3 March, gets no region; the release test later looks for that row
        // by its values 300 and 280.
        for (const auto& [d, v] : valores) {
            ++id;
            banco.exec(
                QStringLiteral("INSERT INTO TORQA_PEC.INDICE_PRECO_MP_MOVIMENTO"
                               " (ID_INDICE_PRECO_MP_MOVIMENTO, ID_INDICE_PRECO_MP, DATA_INDICADOR, UF,"
                               " VALOR_MACHO, VALOR_FEMEA, ID_REGIAO_COMPRA_MATERIA_PRIMA)"
                               " VALUES (%1, 1, %2, 'MT', %3, %4, %5)")
                    .arg(id)
                    .arg(core::DayNumber(d))
                    .arg(v)
                    .arg(v - 20)
                    .arg(id == 2 ? QStringLiteral("NULL") : QStringLiteral("3")));
        }

        ordem.DatabaseName = QStringLiteral("Data_Base");
        ordem.SetSQL(QString::fromUtf8(kOrdem));
        // Posted edits stay in the dataset until gravaOrdem applies them through the update
        // statement set below. This is why campo and gravado can differ.
        ordem.CachedUpdates = true;
        atualiza.ModifySQL.SetText(QString::fromUtf8(kGravaOrdem));
        ordem.UpdateObject = &atualiza;
        // Opened with the fixture's initial data. A test that changes what kOrdem selects must
        // close and open it again to have the dataset follow.
        ordem.Open();
        contratoMP.DatabaseName = QStringLiteral("Data_Base");
        // Gets its statement but stays closed here; the context hands it to the handlers.
        contratoMP.SetSQL(purchase_orders::sql::ContratoMP);
    }

    // The callbacks capture the fixture and read its members when called, so a test can change
    // forma, escolha or durantePesquisa between two presses without building a new
    // TPrecoContratual. An object built from this context must not outlive the fixture.
    ContextoContratos contexto() {
        ContextoContratos c;
        c.ordem = &ordem;
        c.contratoMP = &contratoMP;
        // Answers 1 whatever parameter is asked for.
        c.parametroCompra = [](const QString&) { return QVariant(1); };
        c.formaPagamento = [this] { return forma; };
        // Post is called just when an edit is pending. ApplyUpdates then sends the cached changes
        // to the database and CommitUpdates empties the cache, so the next save does not send them
        // again.
        c.gravaOrdem = [this] {
            if (ordem.State() != db::DataSetState::Browse) ordem.Post();
            ordem.ApplyUpdates();
            ordem.CommitUpdates();
        };
        // The search as the form runs it: the statement with its values bound; the rows it offers are kept.
        c.pesquisa = [this](const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores) {
            // The text is kept before anything runs, so an empty list proves that a handler
            // refused without searching.
            pesquisas << sql;
            // The hook runs after the handler has asked for the search and before the rows are
            // read, which is where another workstation's change would fall.
            if (durantePesquisa) durantePesquisa();
            db::Query q;
            q.DatabaseName = QStringLiteral("Data_Base");
            q.SetSQL(sql);
            // Each value is bound by name, so the statement must contain every parameter the
            // handler passes.
            for (const auto& [nome, valor] : valores)
                q.ParamByName(nome).SetValue(valor);
            q.Open();
            // Cleared on each search: the list holds the latest offer, not a running total.
            oferecidas.clear();
            for (q.First(); !q.Eof(); q.Next())
                oferecidas << q.Fields(0)->AsInteger();
            // The choice is returned as the test set it, whether or not the row was offered. An
            // invalid QVariant stands for a search closed without choosing.
            return escolha;
        };
        return c;
    }
    // Reads the dataset, including changes not yet saved and the figures that have no column in
    // the table.
    double campo(const char* nome) { return ordem.FieldByName(QString::fromUtf8(nome))->AsFloat(); }
    // Reads the stored row, so it shows a change only after it has reached the database.
    QVariant gravado(const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 10")
                .arg(QString::fromLatin1(coluna)));
    }
    // Runs a handler that may refuse; true when it went through.
    template <typename F> bool roda(F f) {
        // EAbort is how a handler refuses after showing its message. Other exceptions pass through
        // and fail the test, so a database error is not mistaken for a refusal.
        try {
            f();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }

    // Declared first, so it exists before the queries that use it and is destroyed after them.
    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
    db::Query ordem;
    db::UpdateSQL atualiza;
    db::Query contratoMP;
    // 'PR' gives the term price and 'VI' the cash one; the window test switches between them.
    QString forma = QStringLiteral("PR");
    // Key of the negotiation the scripted search returns; invalid until a test sets it.
    QVariant escolha;
    QStringList pesquisas;
    QList<int> oferecidas;
    // What another workstation does while the search is open.
    std::function<void()> durantePesquisa;
};

TEST_F(PrecoContratual, WindowSkipsWeekendAndHolidayAndEndsTheDayBeforeSlaughter) {
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    // Fri 6th alone is one business day in 6..8; Thu 5th is a holiday; Wed 4th and Tue 3rd make three.
    EXPECT_EQ(p.janela.inicio, dia(2026, 3, 3));
    // 8 March is a Sunday: the end is simply the day before the slaughter, business day or not.
    EXPECT_EQ(p.janela.fim, dia(2026, 3, 8));
    EXPECT_EQ(p.janela.diasUteis, 3);
    EXPECT_FALSE(p.janela.limitada);
    // The rows are 300, 303 and 306, averaging 909 / 3 = 303. Taking in the 290 of 2 March would
    // give 299.75, and the slaughter day's 999 would push the average far higher, so a bound off
    // by one shows at once.
    ASSERT_EQ(p.Q_Indice.RecordCount(), 3);
    // The current row is 3 March, whose movement has no region. The name still appears, as region
    // 3 is the one on the contract's indicator row.
    EXPECT_EQ(p.Q_Indice.FieldByName(QStringLiteral("REGIAO"))->AsString(), QStringLiteral("Centro-Oeste"));
    EXPECT_EQ(p.Q_Indice.FieldByName(QStringLiteral("VALOR_MACHO"))->DisplayText(), QStringLiteral("300,00"));
    EXPECT_DOUBLE_EQ(campo("media_indicadores"), 303);
    // 300 @ by indicators, no hedge: the base is the average; term payment, per-cent adjustment 2 and
    // Funrural 1.5: 303 + 6.06 + 4.545.
    EXPECT_DOUBLE_EQ(campo("peso_aplicado_indicadores"), 300);
    EXPECT_DOUBLE_EQ(campo("VALOR_BASE_MACHO"), 303);
    EXPECT_DOUBLE_EQ(campo("AJUSTE_MACHO_PRAZO"), 2);
    EXPECT_NEAR(campo("valor_fat_acerto"), 313.605, 1e-9);
    EXPECT_TRUE(dialogos->texts().isEmpty());

    // The same object works the prices out again with cash payment: the stored adjustment falls to
    // 0 while the invoicing price keeps the 6.06 it brought.
    forma = QStringLiteral("VI");
    p.atualizaPrecosContratos();
    EXPECT_DOUBLE_EQ(campo("AJUSTE_MACHO_PRAZO"), 0);
    EXPECT_NEAR(campo("valor_fat_acerto"), 313.605, 1e-9);
}

TEST_F(PrecoContratual, WithoutAContractInForceTheSettlementPriceIsTheBase) {
    // The order keeps its contract number; the contract is merely no longer approved, which is
    // enough for its adjustments to be left out.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.CONTRATO_MP SET SITUACAO_APROVACAO = 'P'"));
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    EXPECT_DOUBLE_EQ(campo("AJUSTE_MACHO_PRAZO"), 0);
    EXPECT_DOUBLE_EQ(campo("PERCENTUAL_ACRESCIMO_FUNRURAL"), 0);
    // With adjustment and Funrural both 0 nothing is added to the base.
    EXPECT_DOUBLE_EQ(campo("valor_fat_acerto"), campo("VALOR_BASE_MACHO"));

    // The release is confirmed here, so what stops it is the missing contract and not the user.
    dialogos->answer(DialogResult::Yes);
    EXPECT_FALSE(roda([&] { p.btnLiberarAcertoClick(); }));
    // The text ends with the slaughter date, the day on which a contract had to be in force.
    // last() is used because the confirmation may come before it.
    EXPECT_EQ(dialogos->texts().last(), msg::SemContratoVigente + QStringLiteral("09/03/2026"));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR")), 0);
    EXPECT_EQ(gravado("LIBERADO_PARA_ACERTO").toInt(), 0);
}

// Follows the 300 @ of the order through two links and one unlink: 100 by the first, the remaining
// 200 by the second, then 200 applied once the first is gone.
TEST_F(PrecoContratual, LinkAppliesTheNegotiationOrWhatRemainsThenUnlinkRestores) {
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    escolha = 1; // 100 @ at 320 released
    ASSERT_TRUE(roda([&] { p.btnAddContratoClick(); }));
    ASSERT_EQ(pesquisas.size(), 1);
    // The order's values are bound, never pasted into the search's text.
    EXPECT_TRUE(pesquisas.first().contains(QStringLiteral("f.id_entidade = :id_pecuarista")));
    // Negotiations 3, 4 and 5 are filtered out by producer, lock date and release state.
    EXPECT_EQ(oferecidas, (QList<int>{1, 2}));
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT PESO_UTILIZADO FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"
                                   " WHERE ID_ORDEM_COMPRA_GADO = 10 AND ID_CONTRATO_HEDGE_NEGOCIADO = 1"))
            .toDouble(),
        100.0);
    EXPECT_DOUBLE_EQ(campo("PESO_APLICADO_CONTRATO"), 100);
    // 320 is the released value; the negotiated 322 would show here if the wrong column were used.
    EXPECT_DOUBLE_EQ(campo("media_hedge"), 320);
    EXPECT_DOUBLE_EQ(campo("peso_aplicado_indicadores"), 200);
    // 200 @ at 303 and 100 @ at 320 make 92600, which over 300 @ is about 308.67.
    EXPECT_NEAR(campo("VALOR_BASE_MACHO"), (200 * 303.0 + 100 * 320.0) / 300, 1e-9);

    escolha = 2; // 300 @ offered, 200 @ remain
    // Negotiation 2 has 3 contracts of 100 @, but the link takes the smaller of 300 and the 200
    // still open.
    ASSERT_TRUE(roda([&] { p.btnAddContratoClick(); }));
    // The first lock's weight is already spent on this order.
    EXPECT_EQ(oferecidas, QList<int>{2});
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT PESO_UTILIZADO FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"
                                         " WHERE ID_CONTRATO_HEDGE_NEGOCIADO = 2"))
                  .toDouble(),
              200.0);
    // 100 + 200 covers the whole slaughter weight, so the indicators no longer count in the base.
    EXPECT_DOUBLE_EQ(campo("peso_aplicado_indicadores"), 0);

    // Covered: the next link is refused before any search.
    dialogos->clear();
    // Emptied so that the check below speaks of this press alone.
    pesquisas.clear();
    EXPECT_FALSE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::SemPesoAplicar});
    EXPECT_TRUE(pesquisas.isEmpty());

    // Unlink the current (first) link after the confirmation.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // The handler unlinks the row the query stands on, so the cursor is placed before the press.
    p.Q_ContratoHedge.First();
    ASSERT_TRUE(roda([&] { p.btnExcluirContratoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ExcluirRegistro});
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC")), 1);
    // The 200 left belongs to negotiation 2, which shows that the 100 @ link was the one removed.
    EXPECT_DOUBLE_EQ(campo("PESO_APLICADO_CONTRATO"), 200);

    // A search closed without a choice changes nothing.
    escolha = QVariant();
    // Closing the search is no refusal: the handler returns normally, although 100 @ are open
    // again and a link would have been possible.
    ASSERT_TRUE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC")), 1);
}

// Another workstation links or releases the order while the search is open: the link applies only what
// is left then, or is refused, and nothing is stored beyond the slaughter weight.
TEST_F(PrecoContratual, WhatAnotherWorkstationDidDuringTheSearchCounts) {
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    // A second session on the same database, so its changes arrive as another user's would and not
    // through the handler's own connection.
    auto outra = banco.openSession();
    // The other link takes 250 of the 300 @ after the handler has already let the search open. A
    // weight remembered from before the search would store 100 and bring the total to 350.
    durantePesquisa = [&] {
        outra->execute(QStringLiteral("INSERT INTO TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"
                                      " (ID_CONTRATO_HEDGE_NEGOCIADO_OC, ID_CONTRATO_HEDGE_NEGOCIADO,"
                                      " ID_ORDEM_COMPRA_GADO, PESO_UTILIZADO) VALUES (900, 2, 10, 250)"),
                       {});
    };
    escolha = 1; // 100 @ offered while 300 @ remained; 50 @ remain once the other link is in
    ASSERT_TRUE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_DOUBLE_EQ(
        banco
            .scalar(QStringLiteral("SELECT PESO_UTILIZADO FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"
                                   " WHERE ID_CONTRATO_HEDGE_NEGOCIADO = 1"))
            .toDouble(),
        50.0);
    // 250 + 50: the total counts the other session's link too and stops at the slaughter weight.
    EXPECT_DOUBLE_EQ(campo("PESO_APLICADO_CONTRATO"), 300);

    // The links are removed and the prices worked out again so that 300 @ are open once more; a
    // covered order would be refused before the search and the hook would never run.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC"));
    p.atualizaPrecosContratos();
    durantePesquisa = [&] {
        outra->execute(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET LIBERADO_PARA_ACERTO = 1"), {});
    };
    dialogos->clear();
    EXPECT_FALSE(roda([&] { p.btnAddContratoClick(); }));
    // The open dataset was read before the release, so the refusal has to come from the order's
    // state in the database after the search.
    EXPECT_EQ(dialogos->texts(), QStringList{msg::AcertoLiberado});
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC")), 0);
}

TEST_F(PrecoContratual, LinkRefusalsWithTheirMessages) {
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    // Lot 101 has no closing date, which makes the slaughter count as unfinished even though lot
    // 100 is closed.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (101, 10)"));
    // A valid choice is ready, so the refusals below cannot come from an empty search.
    escolha = 1;
    EXPECT_FALSE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::EncerrarAbate});
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_EQ(dialogos->calls().size(), 1u);
    EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Information);
    // The open lot has to go, or the next press would stop at the same message and not reach the
    // weight check.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 101"));

    // No weighings at all: nothing to apply.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.CARCACA_PESAGEM"));
    dialogos->clear();
    // The prices are not worked out again after the weighings were deleted, so this refusal shows
    // that the handler reads the weight anew and does not rely on the earlier 300 @.
    EXPECT_FALSE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::SemPesoAplicar});
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.CONTRATO_HEDGE_NEGOCIADO_OC")), 0);
}

TEST_F(PrecoContratual, ReleaseRecordsTheIndicatorsAndUndoLeavesNothing) {
    TPrecoContratual p(contexto());
    // The caption comes from the order's release state, here still 0, before any press.
    p.mostraLiberacao();
    EXPECT_EQ(p.captionLiberarAcerto, kLiberarAcerto);
    p.atualizaPrecosContratos();

    // Answering No counts as a normal end, not as a refusal: roda gives true and no indicator row
    // is written.
    dialogos->answer(DialogResult::No);
    ASSERT_TRUE(roda([&] { p.btnLiberarAcertoClick(); }));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR")), 0);

    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    ASSERT_TRUE(roda([&] { p.btnLiberarAcertoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaLiberacao});
    // The caption tells which way the next press goes, so it must change together with the stored
    // flag.
    EXPECT_EQ(p.captionLiberarAcerto, kDesfazerLiberacaoAcerto);
    EXPECT_EQ(gravado("LIBERADO_PARA_ACERTO").toInt(), 1);
    // The user recorded is the one of the database session.
    EXPECT_EQ(gravado("USUARIO_LIBERACAO_ACERTO").toString(),
              QString::fromLatin1(test::ErpTestDatabase::kUser));
    EXPECT_FALSE(gravado("DATA_LIBERACAO_ACERTO").isNull());
    // The three movements of the window, the one without a region recorded with none.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR"),
                          QStringLiteral("ID_ORDEM_COMPRA_GADO = 10")),
              3);
    // Finds the row of 3 March: 300, and 300 - 20 = 280. The missing region must be stored as NULL
    // and must not cost the row its place among the three.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR"),
                          QStringLiteral("ID_REGIAO_COMPRA_MATERIA_PRIMA IS NULL AND VALOR_MACHO = 300"
                                         " AND VALOR_FEMEA = 280 AND UF = 'MT'")),
              1);

    // Released: links are refused.
    dialogos->clear();
    escolha = 1;
    EXPECT_FALSE(roda([&] { p.btnAddContratoClick(); }));
    EXPECT_FALSE(roda([&] { p.btnExcluirContratoClick(); }));
    // The two texts show that the unlink stops before its own confirmation question.
    EXPECT_EQ(dialogos->texts(), (QStringList{msg::AcertoLiberado, msg::AcertoLiberado}));

    // The second press offers the undo.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    ASSERT_TRUE(roda([&] { p.btnLiberarAcertoClick(); }));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaDesfazer});
    EXPECT_EQ(p.captionLiberarAcerto, kLiberarAcerto);
    EXPECT_EQ(gravado("LIBERADO_PARA_ACERTO").toInt(), 0);
    // The undo clears user and date as well as the flag, and removes the indicator rows, so a
    // later release starts from the same state as the first.
    EXPECT_TRUE(gravado("USUARIO_LIBERACAO_ACERTO").isNull());
    EXPECT_TRUE(gravado("DATA_LIBERACAO_ACERTO").isNull());
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR")), 0);
}

// The indicator rows and the release belong together: when the procedure fails, the rows must not
// survive it.
TEST_F(PrecoContratual, AFailedReleaseLeavesNoIndicatorRowAndTheOrderUnreleased) {
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    // The release procedure refuses an order with a lot still open.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (101, 10)"));
    dialogos->answer(DialogResult::Yes);
    // Called without roda because a database error is expected to reach the caller.
    EXPECT_THROW(p.btnLiberarAcertoClick(), db::EDatabaseError);
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_GADO_INDICADOR")), 0);
    EXPECT_EQ(gravado("LIBERADO_PARA_ACERTO").toInt(), 0);
    // The dataset has to return to 0 too, not just the table; a leftover 1 would make the page
    // treat the order as released.
    EXPECT_EQ(campo("liberado_para_acerto"), 0);
    EXPECT_EQ(p.captionLiberarAcerto, kLiberarAcerto);
    // A transaction left open after the error would hold locks and draw later statements into it.
    EXPECT_FALSE(banco.database().InTransaction());
}

TEST_F(PrecoContratual, ReleaseWithoutIndicatorsInTheWindowIsRefused) {
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.CONTRATO_MP SET DIAS_MEDIA_INDICADORES = 0"));
    // The number of days comes with the order's row through the join, so the dataset opened in the
    // constructor still holds 3 until it is read again.
    ordem.Close();
    ordem.Open();
    TPrecoContratual p(contexto());
    p.atualizaPrecosContratos();
    // With 0 days the start is the slaughter day itself, which lies after the window's end, so no
    // movement can fall inside.
    EXPECT_EQ(p.janela.inicio, dia(2026, 3, 9));
    EXPECT_EQ(p.Q_Indice.RecordCount(), 0);
    // An empty window averages to 0 instead of dividing by no rows.
    EXPECT_DOUBLE_EQ(campo("media_indicadores"), 0);
    dialogos->answer(DialogResult::Yes);
    EXPECT_FALSE(roda([&] { p.btnLiberarAcertoClick(); }));
    // The contract is in force here, so the refusal is about the missing indicators, and the order
    // stays unreleased.
    EXPECT_EQ(dialogos->texts().last(), msg::SemIndicadores);
    EXPECT_EQ(gravado("LIBERADO_PARA_ACERTO").toInt(), 0);
}

} // namespace
