// The older browse list and its filter builder on a real temporary database: rights, title clicks,
// the builder's pasted values and read-only check, the hidden filter, the one-row refresh.
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/C_EntryGrid2.h"
#include "forms/C_FiltroGlobal.h"
#include "forms/FiltroSql.h"
#include "platform/core/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

// Drives the browse list and its filter dialog against three rows of TORQA.CLAUSULA_IN, checking
// both the SQL that results and the keys it returns. The fixture inserts the rows and scripts the
// dialogs; Lista2Teste then supplies the query, data source and grid that the base works on. Tests
// change the query by title clicks, by AplicaFiltro or through filtra, which opens the builder and
// works it from inside. Answers to prompts are queued before the click that asks for them and are
// used in order. The :MINIMO parameter stays inside the SQL when it is wrapped, so its value has
// to survive each rewrite.
const QString kBase =
    QStringLiteral("SELECT CHAVE, NUMERO, DATA, CARACTER FROM TORQA.CLAUSULA_IN WHERE NUMERO >= :MINIMO");

class Lista2Teste : public TF_EntryGrid2 {
public:
    // The SQL is set before ParamByName, because the parameter comes from its text. MINIMO 0 lets
    // all three rows through, so what a test loses is lost to its own filter.
    Lista2Teste() {
        Q.DatabaseName = QStringLiteral("Data_Base");
        Q.SetSQL(kBase);
        Q.ParamByName(QStringLiteral("MINIMO")).SetAsFloat(0);
        Q.CachedUpdates = true;
        Q.UpdateObject = &upd;
        upd.ModifySQL.SetText(
            QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = :CARACTER WHERE CHAVE = :OLD_CHAVE"));
        // Counts the openings, so that a test can tell a skipped reopen from one that returned the
        // same rows.
        Q.AfterOpen = [this](db::DataSet&) { ++aberturas; };
        ds.SetDataSet(&Q);
        MainTable = &Q;
        Grid = new ui::DbGrid(this);
        Grid->setDataSource(&ds);
        ClientLayout()->addWidget(Grid);
    }
    // FormDestroy runs here while Q and ds still exist; by the time the base destructor runs,
    // these members are already destroyed.
    ~Lista2Teste() override { FormDestroy(); }
    // Gives the keys in the order of the result, so one comparison checks both the filter and the
    // sorting. Column 0 is CHAVE, the first field of kBase.
    QStringList chaves() {
        QStringList c;
        for (int i = 0; i < Q.RecordCount(); ++i)
            c << Q.valueAt(i, 0).toString();
        return c;
    }
    db::Query Q;
    db::UpdateSQL upd;
    db::DataSource ds;
    int aberturas = 0;
};

class Lista2 : public ::testing::Test {
protected:
    Lista2() {
        // The keys rise with NUMERO (10.5, 20, 30), so sorting by NUMERO shows directly in
        // chaves(). Row 3 has no date, which drops it from any comparison on DATA, and its text
        // holds an apostrophe, written doubled in SQL.
        for (const char* sql : {
                 "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (1, 10.5, "
                 "TO_DATE('05/03/2024', "
                 "'DD/MM/YYYY'), 'abc')",
                 "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (2, 20, "
                 "TO_DATE('06/03/2024', "
                 "'DD/MM/YYYY'), 'xabcx')",
                 "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, DATA, CARACTER) VALUES (3, 30, NULL, "
                 "'d''Ávila')",
             })
            banco.exec(QString::fromUtf8(sql));
    }
    // Runs the builder shown; `passo` works the dialog.
    void filtra(Lista2Teste& lista, std::function<void(TF_FiltroGlobal&)> passo) {
        // The step must exist before the click, since the click does not return until the dialog
        // closes. A failed ASSERT ends only this helper, and the calling test goes on.
        ModalStep<TF_FiltroGlobal> dialogo(std::move(passo));
        ui::runHandler([&] { lista.B_Filtro->click(); });
        ASSERT_TRUE(dialogo.ran());
        EXPECT_FALSE(dialogo.leftOpen());
    }
    // A name that is not in the list gives a null item, which clears the selection instead of
    // failing here; the operator buttons then act as if no field were chosen.
    static void escolheCampo(TF_FiltroGlobal& f, const char* campo) {
        f.ListFieldWhere->setCurrentItem(
            f.ListFieldWhere->findItems(QString::fromLatin1(campo), Qt::MatchExactly).value(0));
    }

    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

// Only insertion is allowed by the rights row. Without the update right the edit button stays
// enabled but becomes "&Visualiza", while the missing delete right disables both the button and
// the menu item.
TEST_F(Lista2, BotoesSoPelosDireitos) {
    banco.exec(
        QStringLiteral("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', 0, 1, 1)"));
    banco.exec(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN"));
    Lista2Teste lista;
    lista.Show();
    EXPECT_TRUE(lista.B_Novo->isEnabled());
    EXPECT_TRUE(lista.B_Altera->isEnabled()); // an empty list changes nothing here
    EXPECT_EQ(lista.B_Altera->text(), QStringLiteral("&Visualiza"));
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.Exclui1->isEnabled());
    EXPECT_FALSE(lista.B_Print->isEnabled());
    // The SQL is held as lines and its text ends each one with a line break, hence the extra
    // character after kBase.
    EXPECT_EQ(lista.GetSQLPrincipal(), kBase + QLatin1Char('\n'));
}

// Three clicks on one title give ASC, DESC and ASC again, with the direction kept in the trailing
// comment of the ORDER BY line.
TEST_F(Lista2, TituloAlternaEEmbrulhaUmaVez) {
    Lista2Teste lista;
    lista.Show();
    const QStringList esperadas = {QStringLiteral("ORDER BY \"NUMERO\" ASC /* ORDER ASC */"),
                                   QStringLiteral("ORDER BY \"NUMERO\" DESC /* ORDER DESC */"),
                                   QStringLiteral("ORDER BY \"NUMERO\" ASC /* ORDER ASC */")};
    for (const QString& e : esperadas) {
        lista.OnCliqueTitulo(lista.Grid, QStringLiteral("NUMERO"));
        EXPECT_EQ(lista.Q.SQL().lines().last(), e);
    }
    // After three clicks there is still one wrapper: later clicks replace the ordering and do not
    // nest the query again.
    EXPECT_EQ(lista.Q.SQL().Text().count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(lista.chaves(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    // The rewritten SQL still contains :MINIMO, so a lost value would change the rows.
    EXPECT_EQ(lista.Q.ParamByName(QStringLiteral("MINIMO")).AsFloat(), 0.0);
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NUMERO\""));
}

TEST_F(Lista2, BotoesDeOperadorColamValoresEntreAspas) {
    Lista2Teste lista;
    lista.Show();
    // The first answer goes to B_Contendo and the second to B_Igual. '%bc%' finds 'abc' and
    // 'xabcx', the equality finds row 3, and so all three keys come back.
    dialogos->answerText(QStringLiteral("bc")).answerText(QStringLiteral("d'Ávila"));
    filtra(lista, [](TF_FiltroGlobal& f) {
        escolheCampo(f, "CARACTER");
        f.B_Contendo->click();
        f.B_OU->click();
        f.B_Igual->click();
        // The apostrophe typed in d'Ávila is doubled, which keeps the literal whole.
        EXPECT_EQ(f.MemoWhere->toPlainText(),
                  QStringLiteral(" \"CARACTER\" like '%bc%' OR  \"CARACTER\" = 'd''Ávila'"));
        f.B_OK->click();
    });
    EXPECT_EQ(lista.chaves(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(lista.GetCriterioFiltro(),
              QStringLiteral(" \"CARACTER\" like '%bc%' OR  \"CARACTER\" = 'd''Ávila'"));
    EXPECT_EQ(dialogos->calls()[0].caption, QStringLiteral("Contendo"));
    EXPECT_EQ(dialogos->calls()[1].caption, QStringLiteral("Valor igual a"));

    // A number field does not take SQL from a prompt either.
    dialogos->clear();
    dialogos->answerText(QStringLiteral("1 OR 1=1"));
    // The builder opens with the last criterion in the memo, so it is cleared first. The typed
    // text ends up inside quotes as one value, and its OR does not become a condition.
    filtra(lista, [](TF_FiltroGlobal& f) {
        f.B_Limpar->click();
        escolheCampo(f, "NUMERO");
        f.B_Maior->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), QStringLiteral(" \"NUMERO\" > '1 OR 1=1'"));
        f.B_Cancela->click();
    });

    dialogos->clear();
    // The second date does not exist, as February has no day 31, so only the first condition is
    // left in the memo.
    dialogos->answerText(QStringLiteral("05/03/2024")).answerText(QStringLiteral("31/02/2024"));
    filtra(lista, [](TF_FiltroGlobal& f) {
        f.B_Limpar->click();
        escolheCampo(f, "DATA");
        f.B_MenorIgual->click();
        f.B_Igual->click(); // an invalid date appends nothing
        f.B_OK->click();
    });
    EXPECT_EQ(lista.GetCriterioFiltro(), QStringLiteral(" \"DATA\" <= TO_DATE('05/03/2024', 'DD-MM-YYYY')"));
    // Row 1 is dated exactly 05/03/2024 and passes the <=, row 2 is one day later, and row 3 has
    // no date to compare.
    EXPECT_EQ(lista.chaves(), QStringList{QStringLiteral("1")});
    // Entries 0 and 1 are the two date prompts, so the error message is the third.
    EXPECT_EQ(dialogos->texts().value(2), QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
}

TEST_F(Lista2, SemCampoSelecionado) {
    Lista2Teste lista;
    lista.Show();
    dialogos->answerText(QStringLiteral("1"));
    filtra(lista, [](TF_FiltroGlobal& f) {
        f.B_Igual->click();
        f.B_Contendo->click();
        f.B_Periodo->click();
        EXPECT_TRUE(f.MemoWhere->toPlainText().isEmpty());
        f.B_Cancela->click();
    });
    // Three clicks give four dialogs: B_Igual asks for its value first, using the queued answer,
    // and only then reports that no field is selected.
    EXPECT_EQ(dialogos->texts(), (QStringList{QString(), QStringLiteral("Selecione um campo disponível!"),
                                              QStringLiteral("Nenhum campo foi selecionado !"),
                                              QStringLiteral("Selecione um campo disponível!")}));
}

TEST_F(Lista2, CriterioQueEscreveOuQueOBancoRecusaMantemODialogo) {
    Lista2Teste lista;
    lista.Show();
    const QString antes = lista.Q.SQL().Text();
    const QString erroFiltro =
        QStringLiteral("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r");
    filtra(lista, [](TF_FiltroGlobal& f) {
        // The criterion is placed between parentheses in the final SQL. This text closes them
        // early to add a second statement, and the next one leaves a parenthesis open so that the
        // wrapper closes it after FOR UPDATE.
        f.MemoWhere->setPlainText(QStringLiteral("1=1) X; DELETE FROM TORQA.CLAUSULA_IN --"));
        f.B_OK->click();
        EXPECT_TRUE(f.isVisible());
        f.MemoWhere->setPlainText(QStringLiteral("1=1) X WHERE 1 IN (SELECT 1 FROM DUAL FOR UPDATE"));
        f.B_OK->click();
        // This one only reads, so it passes the read-only check and is refused by the database for
        // its unbalanced parenthesis.
        f.MemoWhere->setPlainText(QStringLiteral("(CHAVE = 1"));
        f.B_OK->click();
        EXPECT_TRUE(f.isVisible());
        f.B_Cancela->click();
    });
    // The count is asserted before the calls are indexed.
    ASSERT_EQ(dialogos->calls().size(), 3u);
    EXPECT_EQ(dialogos->calls()[0].text, forms::kMsgFiltroSomenteLeitura);
    EXPECT_EQ(dialogos->calls()[1].text, forms::kMsgFiltroSomenteLeitura);
    EXPECT_TRUE(dialogos->calls()[2].text.startsWith(erroFiltro)) << dialogos->calls()[2].text.toStdString();
    // The message must be longer than its fixed beginning, so that the reason for the refusal
    // follows it.
    EXPECT_GT(dialogos->calls()[2].text.size(), erroFiltro.size());
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 3);
    // Neither the refused criteria nor the cancel may leave a trace: the list keeps its SQL and
    // has no criterion.
    EXPECT_EQ(lista.Q.SQL().Text(), antes);
    EXPECT_TRUE(lista.GetCriterioFiltro().isEmpty());
}

TEST_F(Lista2, CriterioSemFimEhInterrompidoPeloTempoLimite) {
    Lista2Teste lista;
    lista.Show();
    QElapsedTimer relogio;
    relogio.start();
    filtra(lista, [](TF_FiltroGlobal& f) {
        // The limit is set on the builder's own query. The recursion counts 1, 2, 3 and on without
        // an end, and I < 0 is never met, so no row could stop it early. 300 ms appears in the
        // message as "0,3 s".
        f.Query1.Limits.timeLimitMs = 300;
        f.MemoWhere->setPlainText(
            QStringLiteral("CHAVE IN (WITH RECURSIVE N(I) AS (SELECT 1 FROM DUAL UNION ALL "
                           "SELECT I + 1 FROM N) SELECT I FROM N WHERE I < 0)"));
        f.B_OK->click();
    });
    // The bound is far above the 300 ms limit, leaving room for a slow machine while still
    // catching a query that is not interrupted.
    EXPECT_LT(relogio.elapsed(), 10000);
    EXPECT_TRUE(dialogos->texts().join('|').contains(QStringLiteral("tempo limite de 0,3 s")))
        << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.CLAUSULA_IN")), 3);
}

TEST_F(Lista2, FiltroOcultoComCondicaoExtraEOrdem) {
    Lista2Teste lista;
    lista.Show();
    // Of 10.5, 20 and 30 only the last two exceed 15, which leaves keys 2 and 3.
    lista.AplicaFiltro(QStringLiteral("NUMERO > 15"));
    EXPECT_EQ(lista.Q.SQL().Text(),
              QStringLiteral("SELECT * FROM ( ") + kBase + QStringLiteral("\n) X where (NUMERO > 15)\n"));
    EXPECT_EQ(lista.chaves(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(lista.ULTIMA_CONDICAO_EXTRA, QStringLiteral("NUMERO > 15"));

    // The same result again: not even a reopen.
    const int aberturas = lista.aberturas;
    lista.AplicaFiltro(QStringLiteral("NUMERO > 15"));
    EXPECT_EQ(lista.aberturas, aberturas);

    // The user's criterion and an ordering, on top of the extra condition; then the criterion cleared.
    filtra(lista, [](TF_FiltroGlobal& f) {
        f.MemoWhere->setPlainText(QStringLiteral("CHAVE <> 2"));
        f.PageControl1->setCurrentIndex(1);
        // The box applies to the field added next: it is on for NUMERO and off again before CHAVE,
        // which gives "NUMERO" desc, then CHAVE.
        f.ckDesc->setChecked(true);
        f.ListFieldOrder->setCurrentItem(
            f.ListFieldOrder->findItems(QStringLiteral("NUMERO"), Qt::MatchExactly).value(0));
        f.B_adiciona->click();
        f.ckDesc->setChecked(false);
        f.ListFieldOrder->setCurrentItem(
            f.ListFieldOrder->findItems(QStringLiteral("CHAVE"), Qt::MatchExactly).value(0));
        f.B_adiciona->click();
        f.B_OK->click();
    });
    // The user's criterion and the extra condition each have their own parentheses, so an OR typed
    // in the builder could not undo the extra condition.
    EXPECT_TRUE(lista.Q.SQL().Text().contains(QStringLiteral(
        "where (CHAVE <> 2) AND (NUMERO > 15)/* Clausula ORDER BY */ order by \"NUMERO\" desc,CHAVE")));
    EXPECT_EQ(lista.chaves(), QStringList{QStringLiteral("3")});
    EXPECT_EQ(lista.ULTIMO_ORDER_BY_Filtro, QStringLiteral("\"NUMERO desc\",CHAVE"));

    filtra(lista, [](TF_FiltroGlobal& f) {
        // The builder reopens with the ordering it was closed with, and a chosen field is no
        // longer offered in the list of available ones.
        EXPECT_EQ(f.ListFieldOrderSelect->count(), 2);
        EXPECT_EQ(f.ListFieldOrder->findItems(QStringLiteral("NUMERO"), Qt::MatchExactly).size(), 0);
        f.B_Limpar->click();
        // After clearing, B_Restaurar brings back the criterion that was last applied.
        f.B_Restaurar->click();
        EXPECT_EQ(f.MemoWhere->toPlainText(), QStringLiteral("CHAVE <> 2"));
        f.B_Limpar->click();
        f.B_OK->click();
    });
    // Clearing the criterion removes only that: the extra condition still hides row 1, and the
    // descending NUMERO puts 30 before 20.
    EXPECT_EQ(lista.chaves(), (QStringList{QStringLiteral("3"), QStringLiteral("2")}));
    EXPECT_EQ(dialogos->calls().size(), 0u);
}

TEST_F(Lista2, AtualizaUmaLinhaNoLugar) {
    Lista2Teste lista;
    lista.Show();
    lista.Q.Locate(QStringLiteral("CHAVE"), 2);
    // The row is changed directly in the database, so the open list still holds the old values
    // until it is refreshed.
    banco.exec(
        QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = 'mudou', NUMERO = 21 WHERE CHAVE = 2"));
    lista.AtualizaValueFields(QStringLiteral("CHAVE"));
    // The refresh must not move the cursor, nor leave the reread values behind as cached edits
    // waiting to be written.
    EXPECT_EQ(lista.Q.RecNo(), 2);
    EXPECT_EQ(lista.Q.FieldByName(QStringLiteral("CARACTER"))->AsString(), QStringLiteral("mudou"));
    EXPECT_EQ(lista.Q.FieldByName(QStringLiteral("NUMERO"))->AsFloat(), 21.0);
    EXPECT_FALSE(lista.Q.UpdatesPending());
    // The update statement must also read the same afterwards, since later edits of the list are
    // saved through it.
    EXPECT_EQ(lista.upd.ModifySQL.Text(),
              QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = :CARACTER WHERE CHAVE = :OLD_CHAVE\n"));

    banco.exec(QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE = 2"));
    lista.AtualizaValueFields(QStringLiteral("CHAVE"));
    // When the key no longer exists in the database, the refresh leaves the row on screen with its
    // last values and does not remove it.
    EXPECT_EQ(lista.Q.FieldByName(QStringLiteral("CARACTER"))->AsString(), QStringLiteral("mudou"));
    EXPECT_EQ(lista.Q.RecordCount(), 3);
}

} // namespace
} // namespace erp::test
