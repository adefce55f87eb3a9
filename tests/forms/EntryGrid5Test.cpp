// The browse list and its criteria filter on a real temporary database: rights and buttons, the criteria
// kept between filters, the filter's messages, column-title sorting, languages.
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "forms/BrowseEditRules.h"
#include "forms/C_EntryGrid5.h"
#include "forms/C_FiltroGlobal2.h"
#include "forms/DbCtrlGrid.h"
#include "forms/FiltroSql.h"
#include "frame/U_Funcoes.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredPackages.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {
namespace {

// Drives a real list form through its buttons, menu items and column titles, then reads back the
// rows, the SQL text and the recorded messages. ListaTeste gives TF_EntryGrid5 a statement and a
// grid to work on; the fixture adds the database, sample rows, rights and scripted dialogs. A
// filter runs inside a modal dialog, so its step has to be armed before the button is clicked, and
// filtra keeps that order. Rows and rights have to be stored before Show, or the table reopened,
// for the list to see them. Expected keys can be worked out from the three rows that linhas
// inserts.
const QString kSqlLista = QStringLiteral(
    "SELECT * FROM (SELECT CHAVE, NUMERO, DATA, CARACTER FROM TORQA.CLAUSULA_IN WHERE NUMERO >= :MINIMO) X\n"
    "/* Clausula WHERE */\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY \"CHAVE\"");

class ListaTeste : public TF_EntryGrid5 {
public:
    ListaTeste() {
        SetCaption(QStringLiteral("Parâmetros para Ordem de Compra"));
        Grid = new ui::DbGrid(this);
        Grid->setObjectName(QStringLiteral("Grid"));
        Grid->setDataSource(&DS_MainTable);
        ClientLayout()->addWidget(Grid);
        // The statement wraps its select as X, which lets conditions and orderings added outside
        // name the output columns while the inner condition on MINIMO stays as it is.
        MainTable.SetSQL(kSqlLista);
        // The parameter comes from the statement, so the SQL is set first. With 0 as minimum the
        // sample values 10.5, 20 and 30 all pass, and a row missing in a test was removed by the
        // filter.
        MainTable.ParamByName(QStringLiteral("MINIMO")).SetAsFloat(0);
    }
    // Gives the keys in listed order, so a comparison checks sorting as well as selection. Relies
    // on CHAVE being the first selected column; an empty list gives an empty result.
    QStringList chaves() {
        QStringList c;
        for (int i = 0; i < MainTable.RecordCount(); ++i)
            c << MainTable.valueAt(i, 0).toString();
        return c;
    }
};

class Lista : public ::testing::Test {
protected:
    // The rows tell the operators apart: NUMERO grows with CHAVE, abc occurs in the first two
    // texts, and the third has no date and a quote in d'Ávila, doubled in the SQL.
    void linhas() {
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
    // Leaves exactly one rights row, for user TESTE, with the same value in its three columns. The
    // value is pasted in as SQL text and not bound, so that NULL arrives as a real null; one arg
    // call fills the three %1.
    void direitos(const char* valor) {
        banco.exec(QStringLiteral("DELETE FROM TORQA.DIREITO_USUARIO_PROGRAMA"));
        banco.exec(QStringLiteral(
                       "INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE)"
                       " VALUES ('TESTE', %1, %1, %1)")
                       .arg(QString::fromLatin1(valor)));
    }
    // One criteria row, typed into the filter dialog, then OK.
    static std::function<void(TF_FiltroGlobal2&)> criterio(const char* campo, const char* operador,
                                                           const char* valor1, const char* valor2 = "") {
        // The lambda copies the four pointers, not the texts, so callers pass string literals,
        // which outlive the dialog. The insert button comes first because the fields need a row to
        // write to. That row is not posted here, so OK has to accept a row still being edited.
        return [=](TF_FiltroGlobal2& f) {
            f.B_Insere->click();
            f.Q_Criterio.FieldByName(QStringLiteral("CAMPO"))->SetAsString(QString::fromUtf8(campo));
            f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->SetAsString(QString::fromUtf8(operador));
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QString::fromUtf8(valor1));
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->SetAsString(QString::fromUtf8(valor2));
            f.B_OK->click();
        };
    }
    void filtra(ListaTeste& lista, std::function<void(TF_FiltroGlobal2&)> passo) {
        ModalStep<TF_FiltroGlobal2> dialogo(std::move(passo));
        // An exception that leaves the click becomes a message recorded in dialogos instead of
        // ending the test.
        ui::runHandler([&] { lista.B_Filtro->click(); });
        // A failed ASSERT leaves only this helper; the calling test still goes on.
        ASSERT_TRUE(dialogo.ran());
        EXPECT_FALSE(dialogo.leftOpen());
    }

    ErpTestDatabase banco;
    ScopedDialogs dialogos;
};

// ---- rights and buttons -----------------------------------------------------------------------------------

TEST_F(Lista, DireitosComUmZeroDoisENulo) {
    linhas();
    struct Caso {
        const char* valor;
        bool proibido;
    };
    // Only 1 forbids. 0, null and even 2 leave the actions enabled, so this is not a plain
    // non-zero test.
    for (const Caso& c : {Caso{"1", true}, Caso{"0", false}, Caso{"2", false}, Caso{"NULL", false}}) {
        SCOPED_TRACE(c.valor);
        direitos(c.valor);
        // A fresh list for each value, built after the rights row is written, because the rights
        // are read as the list is shown.
        ListaTeste lista;
        lista.Show();
        EXPECT_EQ(lista.B_Novo->isEnabled(), !c.proibido);
        EXPECT_EQ(lista.Novo1->isEnabled(), !c.proibido);
        EXPECT_EQ(lista.B_Exclui->isEnabled(), !c.proibido);
        EXPECT_EQ(lista.Exclui1->isEnabled(), !c.proibido);
        EXPECT_TRUE(
            lista.B_Altera->isEnabled()); // without the update right the editor opens read-only instead
        EXPECT_TRUE(lista.B_Print->isEnabled());
        EXPECT_TRUE(lista.Filtro1->isEnabled());
    }
    EXPECT_TRUE(FlagAuditoria);
}

TEST_F(Lista, ListaVaziaEBotaoEscondido) {
    ListaTeste vazia;
    vazia.Show();
    EXPECT_TRUE(vazia.B_Novo->isEnabled());
    for (QToolButton* b : {vazia.B_Altera, vazia.B_Exclui, vazia.B_Print})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(vazia.Imprime1->isEnabled());

    linhas();
    vazia.MainTable.Close();
    vazia.MainTable.Open(); // reopening refreshes the buttons
    EXPECT_TRUE(vazia.B_Exclui->isEnabled());

    ListaTeste lista;
    // Set before Show: a button that its form has switched off and hidden must stay off, although
    // the three rows would enable it, and its menu item goes with it.
    lista.B_Exclui->setEnabled(false);
    lista.B_Exclui->hide();
    lista.Show();
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.Exclui1->isEnabled());
    EXPECT_TRUE(lista.B_Altera->isEnabled());
}

TEST_F(Lista, FalhaAoLerDireitosDeixaAListaFechada) {
    // The package registry is shared by the whole process, so a routine swapped in here would
    // outlast the test if it were not put back.
    auto& pacotes = db::StoredPackages::instance();
    const QString nome = QStringLiteral("TORQA.PKG_TORQA.GET_NO_DELETE");
    // A copy of the entry, since registering under the same name replaces what find refers to.
    const db::StoredRoutine original = *pacotes.find(db::StoredPackages::Kind::Function, nome, 0);
    pacotes.registerFunction(nome, 0, [](db::Session&, const db::StoredArgs&) -> QVariant {
        throw db::EDatabaseError(
            QStringLiteral("ORA-06508: PL/SQL: could not find program unit being called"));
    });
    ListaTeste lista;
    // Called without runHandler: the failing rights read has to be caught within Show and turned
    // into the one error message counted below.
    lista.Show();
    // Restored before the checks, as a failed ASSERT would return from the test and skip it.
    pacotes.registerFunction(nome, 0, original);
    EXPECT_FALSE(lista.MainTable.Active());
    ASSERT_EQ(dialogos->calls().size(), 1u);
    EXPECT_EQ(dialogos->calls()[0].type, ui::MsgDlgType::Error);
}

// ---- the list's place after an editor ---------------------------------------------------------------------

// A list that reloads on B_Localiza, as its descendants do when their editor has closed.
class ListaQueRecarrega : public ListaTeste {
public:
    // These statements carry cached changes to the table. OLD_CHAVE is the key as it was read, so
    // the row is found by its stored key. The update writes CARACTER alone, and an inserted row
    // gets no DATA.
    ListaQueRecarrega() {
        UPD_MainTable.InsertSQL.SetText(QStringLiteral(
            "INSERT INTO TORQA.CLAUSULA_IN (CHAVE, NUMERO, CARACTER) VALUES (:CHAVE, :NUMERO, :CARACTER)"));
        UPD_MainTable.ModifySQL.SetText(
            QStringLiteral("UPDATE TORQA.CLAUSULA_IN SET CARACTER = :CARACTER WHERE CHAVE = :OLD_CHAVE"));
        UPD_MainTable.DeleteSQL.SetText(
            QStringLiteral("DELETE FROM TORQA.CLAUSULA_IN WHERE CHAVE = :OLD_CHAVE"));
    }
    void B_LocalizaClick() override {
        // The base handler goes first, while the old rows are still open, so the place to return
        // to can be noted. Without it the reopening would start on row 1, as a plain Close and
        // Open does at the end of the test below.
        TF_EntryGrid5::B_LocalizaClick();
        MainTable.Close();
        MainTable.Open();
    }
    // The editor's save: post, apply, commit the cache.
    void grava() {
        MainTable.Post();
        MainTable.ApplyUpdates();
        MainTable.CommitUpdates();
    }
};

TEST_F(Lista, RecarregarDepoisDoEditorFicaNaLinhaEditadaOuIncluida) {
    linhas();
    ListaQueRecarrega lista;
    lista.Show();
    auto chaveAtual = [&] { return lista.MainTable.FieldByName(QStringLiteral("CHAVE"))->AsInteger(); };

    lista.MainTable.SetRecNo(2);
    lista.MainTable.Edit();
    lista.MainTable.FieldByName(QStringLiteral("CARACTER"))->SetAsString(QStringLiteral("editado"));
    lista.grava();
    lista.B_Localiza->click();
    EXPECT_EQ(chaveAtual(), 2);
    // RecNo counts from 1 and grid rows from 0, so record 2 is row 1.
    EXPECT_EQ(lista.Grid->currentIndex().row(), 1);

    // Inserted on the first row, listed last once reloaded in the statement's order.
    lista.MainTable.First();
    lista.MainTable.Insert();
    lista.MainTable.FieldByName(QStringLiteral("CHAVE"))->SetAsInteger(9);
    lista.MainTable.FieldByName(QStringLiteral("NUMERO"))->SetAsInteger(90);
    lista.grava();
    lista.B_Localiza->click();
    EXPECT_EQ(chaveAtual(), 9);
    // The keys are now 1, 2, 3 and 9, which puts the new one fourth, at grid row 3.
    EXPECT_EQ(lista.MainTable.RecNo(), 4);
    EXPECT_EQ(lista.Grid->currentIndex().row(), 3);

    // A deleted row leaves the list at its place, not on the first row.
    lista.MainTable.SetRecNo(3);
    // Delete leaves no open edit to post, so grava is not used. Key 3 goes and 1, 2, 9 remain:
    // after the reload record 3 exists again, now with key 9.
    lista.MainTable.Delete();
    lista.MainTable.ApplyUpdates();
    lista.MainTable.CommitUpdates();
    lista.B_Localiza->click();
    EXPECT_EQ(lista.MainTable.RecNo(), 3);
    EXPECT_EQ(chaveAtual(), 9);

    // Other reopenings start at the top, as before.
    lista.MainTable.Close();
    lista.MainTable.Open();
    EXPECT_EQ(lista.MainTable.RecNo(), 1);
}

// ---- criteria filter --------------------------------------------------------------------------------------

TEST_F(Lista, FiltroGuardaOsCriteriosEntreUsos) {
    linhas();
    ListaTeste lista;
    lista.Show();
    filtra(lista, criterio("CARACTER", "CONTENDO", "abc"));
    EXPECT_EQ(lista.chaves(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(lista.Q_Criterio_Filtro2.RecordCount(), 1);
    // The statement's own parameter keeps its value.
    EXPECT_EQ(lista.MainTable.ParamByName(QStringLiteral("MINIMO")).AsFloat(), 0.0);

    // The dialog opens with the last accepted criteria; a second filter replaces them.
    filtra(lista, [](TF_FiltroGlobal2& f) {
        EXPECT_EQ(f.Q_Criterio.RecordCount(), 1);
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString(),
                  QStringLiteral("CONTENDO"));
        f.Q_Criterio.Edit();
        f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("xab"));
        f.B_OK->click();
    });
    // xab occurs in xabcx alone. If the second filter were added to the first instead of replacing
    // it, the marker would be found twice below.
    EXPECT_EQ(lista.chaves(), QStringList{QStringLiteral("2")});
    EXPECT_EQ(lista.MainTable.SQL().Text().count(forms::kMarcaWhere), 1);
    EXPECT_TRUE(lista.MainTable.SQL().lines().endsWith(QStringLiteral("ORDER BY \"CHAVE\"")));

    // Cancelling changes nothing.
    const QString antes = lista.MainTable.SQL().Text();
    filtra(lista, [](TF_FiltroGlobal2& f) {
        // The new row belongs to the dialog's own Q_Criterio. The list's Q_Criterio_Filtro2 takes
        // criteria over on OK, so after a cancel it still holds the one accepted before.
        f.B_Insere->click();
        f.B_Cancela->click();
    });
    EXPECT_EQ(lista.MainTable.SQL().Text(), antes);
    EXPECT_EQ(lista.Q_Criterio_Filtro2.RecordCount(), 1);

    // A title click keeps the criteria and replaces the ordering.
    lista.CliqueTitulo(lista.Grid, QStringLiteral("CARACTER"));
    EXPECT_EQ(lista.MainTable.SQL().lines().last(), QStringLiteral("ORDER BY \"CARACTER\""));
    EXPECT_EQ(lista.MainTable.SQL().Text().count(forms::kMarcaOrderBy), 1);
    EXPECT_EQ(lista.chaves(), QStringList{QStringLiteral("2")});

    // OK without rows removes the criteria.
    filtra(lista, [](TF_FiltroGlobal2& f) {
        // Removing the one stored row hands OK an empty set; the condition leaves the statement
        // and the three rows come back.
        f.B_Remove->click();
        f.B_OK->click();
    });
    EXPECT_EQ(lista.MainTable.RecordCount(), 3);
    EXPECT_FALSE(lista.MainTable.SQL().Text().contains(forms::kMarcaWhere));

    // Closing forgets the criteria.
    filtra(lista, criterio("CHAVE", "IGUAL", "1"));
    lista.Close();
    lista.Show();
    EXPECT_EQ(lista.Q_Criterio_Filtro2.RecordCount(), 0);
    EXPECT_EQ(dialogos->calls().size(), 0u);
}

TEST_F(Lista, FiltroPorOperador) {
    linhas();
    struct Caso {
        const char* campo;
        const char* operador;
        const char* valor1;
        const char* valor2;
        QStringList chaves;
    };
    // Against the sample rows, ENTRE includes both ends, so 10,5 to 20 gives keys 1 and 2, while
    // MAIOR 10,5 leaves out 10.5 itself. Numbers are typed with a decimal comma, and DENTRO takes
    // a comma-separated list in which a space does no harm. The row without a date fails MENOR
    // IGUAL and is found by NULO.
    const Caso casos[] = {
        {"CARACTER", "IGUAL", "d'Ávila", "", {"3"}}, // a quote is matched literally
        {"CARACTER", "INICIADO", "ab", "", {"1"}},        {"CARACTER", "FINALIZADO", "bcx", "", {"2"}},
        {"NUMERO", "ENTRE", "10,5", "20", {"1", "2"}},    {"NUMERO", "MAIOR", "10,5", "", {"2", "3"}},
        {"CHAVE", "DENTRO", "1, 3", "", {"1", "3"}},      {"DATA", "NULO", "", "", {"3"}},
        {"DATA", "MENOR IGUAL", "05/03/2024", "", {"1"}}, {"CARACTER", "DIFERENTE", "abc", "", {"2", "3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2 %3").arg(c.campo, c.operador, QString::fromUtf8(c.valor1)).toStdString());
        ListaTeste lista;
        lista.Show();
        filtra(lista, criterio(c.campo, c.operador, c.valor1, c.valor2));
        EXPECT_EQ(lista.chaves(), c.chaves);
    }
    EXPECT_EQ(dialogos->calls().size(), 0u);
}

TEST_F(Lista, FiltroComDataOuNumeroInvalido) {
    linhas();
    struct Caso {
        const char* campo;
        const char* valor;
        QString mensagem;
    };
    // The date has the right form but names a day that does not exist, and gets its own message.
    // Text for a numeric column and an unknown column share the general one.
    const Caso casos[] = {
        {"DATA", "31/02/2024", QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA")},
        {"NUMERO", "abc", QStringLiteral("Erro no Critério de Seleção!")},
        {"NAO_EXISTE", "1", QStringLiteral("Erro no Critério de Seleção!")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        dialogos->clear();
        ListaTeste lista;
        lista.Show();
        const QString antes = lista.MainTable.SQL().Text();
        filtra(lista, criterio(c.campo, "IGUAL", c.valor));
        ASSERT_EQ(dialogos->calls().size(), 1u);
        EXPECT_EQ(dialogos->calls()[0].text, c.mensagem);
        EXPECT_EQ(dialogos->calls()[0].type, ui::MsgDlgType::Error);
        // A failed filter has to be undone in full: the old statement is back, the three rows are
        // listed again, and the refused criteria are not kept for the next opening.
        EXPECT_EQ(lista.MainTable.SQL().Text(), antes);
        EXPECT_EQ(lista.MainTable.RecordCount(), 3);
        EXPECT_EQ(lista.Q_Criterio_Filtro2.RecordCount(), 0);
    }
}

TEST_F(Lista, EdicaoDasLinhasDeCriterio) {
    ListaTeste lista;
    lista.Show();
    filtra(lista, [](TF_FiltroGlobal2& f) {
        f.B_Insere->click();
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("CONECTOR"))->AsString(), QStringLiteral("E"));
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("OPERADOR"))->AsString(), QStringLiteral("IGUAL"));
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("CAMPO"))->AsString(), QStringLiteral("CHAVE"));
        f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QStringLiteral("1"));
        f.Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->SetAsString(QStringLiteral("2"));
        // Qt emits activated for a choice made by the user and not for setCurrentIndex, so it is
        // emitted by hand to run the dialog's reaction to a new operator.
        auto escolhe = [&f](const char* operador) {
            const int i = f.DBComboBox2->findText(QString::fromLatin1(operador));
            f.DBComboBox2->setCurrentIndex(i);
            emit f.DBComboBox2->activated(i);
        };
        // ENTRE needs both values, so the second survives. IGUAL, chosen next, clears the second
        // and keeps the first; NULO clears the first as well.
        escolhe("ENTRE");
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->AsString(), QStringLiteral("2"));
        // The click handler sets the edit's read-only state from the current operator, so it is
        // called after an operator change and before the state is checked.
        f.DBEdit2Click();
        EXPECT_FALSE(f.DBEdit2->ReadOnly());
        escolhe("IGUAL");
        EXPECT_TRUE(f.Q_Criterio.FieldByName(QStringLiteral("VALOR2"))->IsNull());
        EXPECT_EQ(f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->AsString(), QStringLiteral("1"));
        f.DBEdit2Click();
        EXPECT_TRUE(f.DBEdit2->ReadOnly());
        escolhe("NULO");
        EXPECT_TRUE(f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->IsNull());
        f.DBEdit1Click();
        EXPECT_TRUE(f.DBEdit1->ReadOnly());
        f.B_Cancela->click();
    });
}

// The dialog as its control grid: eight rows at a time, each with the field list, the operator list, the two
// value edits and the connector list; the column labels stand over the controls they name; the other rows
// show their own values; a click on one makes it the row being edited.
TEST_F(Lista, DialogoDeCriteriosEmGradeDeControles) {
    ListaTeste lista;
    lista.Show();
    filtra(lista, [](TF_FiltroGlobal2& f) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Filtro"));
        EXPECT_EQ(f.Label_Titulo->text(), QStringLiteral("Critério de Seleção"));
        EXPECT_EQ(f.DBCtrlGrid1->rowCount(), 8);
        EXPECT_TRUE(f.findChildren<QHeaderView*>().isEmpty()) << "no column titles of the dataset";
        EXPECT_FALSE(f.DBCtrlGrid1->panel()->isEnabled()) << "no criteria rows yet";

        // Left to right in the row: field, operator, first value, second value, connector.
        auto x = [&f](const QWidget* w) { return w->mapTo(&f, QPoint(0, 0)).x(); };
        const QWidget* ordem[] = {f.DBComboBox1, f.DBComboBox2, f.DBEdit1, f.DBEdit2, f.DBComboBox3};
        for (size_t i = 0; i < std::size(ordem); ++i) {
            EXPECT_EQ(ordem[i]->parentWidget(), f.DBCtrlGrid1->panel());
            if (i > 0) {
                EXPECT_LT(x(ordem[i - 1]), x(ordem[i]));
            }
        }
        for (const auto& [texto, controle] : {std::pair<const char*, QWidget*>{"Campo", f.DBComboBox1},
                                              {"Operador", f.DBComboBox2},
                                              {"Valor", f.DBEdit1}}) {
            QLabel* rotulo = nullptr;
            for (QLabel* l : f.Panel2->findChildren<QLabel*>())
                if (l->text() == QString::fromLatin1(texto)) rotulo = l;
            ASSERT_TRUE(rotulo) << texto;
            // The labels sit under Panel2 and the controls in the grid's panel, so positions can
            // be compared only after x has mapped both to the dialog.
            EXPECT_EQ(x(rotulo), x(controle)) << texto;
            EXPECT_LT(rotulo->mapTo(&f, QPoint(0, 0)).y(), controle->mapTo(&f, QPoint(0, 0)).y()) << texto;
        }
        // Only the expected list is sorted, so the box itself has to offer its operators in that
        // order.
        QStringList operadores = forms::operadoresCriterio();
        operadores.sort();
        QStringList itens;
        for (int i = 0; i < f.DBComboBox2->count(); ++i)
            itens << f.DBComboBox2->itemText(i);
        EXPECT_EQ(itens, operadores);
        EXPECT_EQ(itens.size(), 12);
        EXPECT_EQ(f.DBComboBox3->itemText(0), QStringLiteral("E"));
        EXPECT_EQ(f.DBComboBox3->itemText(1), QStringLiteral("OU"));
        EXPECT_EQ(f.DBComboBox1->itemText(0), QStringLiteral("CHAVE"));

        for (const char* valor : {"1", "2"}) {
            f.Q_Criterio.Append();
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QString::fromLatin1(valor));
        }
        f.Q_Criterio.Post();
        // Back on the first record, so index 1 below is a row the live controls do not cover. Its
        // operator and field were not typed and come from the defaults of a new row.
        f.Q_Criterio.First();
        EXPECT_EQ(f.DBCtrlGrid1->cellText(1, f.DBEdit1), QStringLiteral("2"));
        EXPECT_EQ(f.DBCtrlGrid1->cellText(1, f.DBComboBox2), QStringLiteral("IGUAL"));
        EXPECT_EQ(f.DBCtrlGrid1->cellText(1, f.DBComboBox1), QStringLiteral("CHAVE"));
        const int altura = f.DBCtrlGrid1->panelHeight();
        EXPECT_EQ(f.DBCtrlGrid1->panel()->y(), 0);
        // One and a half panel heights down is the middle of the second row.
        QTest::mouseClick(f.DBCtrlGrid1, Qt::LeftButton, {}, QPoint(4, altura + altura / 2));
        EXPECT_EQ(f.Q_Criterio.RecNo(), 2);
        EXPECT_EQ(f.DBCtrlGrid1->panel()->y(), altura) << "the live controls move to the clicked row";
        EXPECT_EQ(f.DBEdit1->text(), QStringLiteral("2"));

        // Past eight rows the grid scrolls so that the row being edited stays in view.
        for (int i = 3; i <= 10; ++i) {
            f.Q_Criterio.Append();
            f.Q_Criterio.FieldByName(QStringLiteral("VALOR1"))->SetAsString(QString::number(i));
        }
        f.Q_Criterio.Post();
        // There are ten records, the last at index 9. With eight rows in view the top must be 9 -
        // 7 = 2, and the live panel sits in the last visible row, seven heights down.
        EXPECT_EQ(f.DBCtrlGrid1->topRecord(), 2);
        EXPECT_EQ(f.DBCtrlGrid1->panel()->y(), 7 * altura);
        // cellText counts records, not visible rows: index 2 is the record with value 3, although
        // it is now drawn at the top.
        EXPECT_EQ(f.DBCtrlGrid1->cellText(2, f.DBEdit1), QStringLiteral("3"));
        f.Q_Criterio.First();
        EXPECT_EQ(f.DBCtrlGrid1->topRecord(), 0);
        f.B_Cancela->click();
    });
}

// ---- sorting, printing, languages -------------------------------------------------------------------------

TEST_F(Lista, TituloDaGradeOrdenaEOErroMantemAsLinhasNovas) {
    linhas();
    ListaTeste lista;
    lista.Show();
    lista.CliqueTitulo(lista.Grid, QStringLiteral("NUMERO"));
    lista.MainTable.Last();
    EXPECT_EQ(lista.MainTable.FieldByName(QStringLiteral("CHAVE"))->AsInteger(), 3);
    // The unknown column fails when the table opens, and the error leaves CliqueTitulo, hence
    // runHandler. The table stays closed with the bad ordering in its statement; the next valid
    // title replaces that line and opens it again.
    ui::runHandler([&] { lista.CliqueTitulo(lista.Grid, QStringLiteral("NAO_EXISTE")); });
    EXPECT_FALSE(lista.MainTable.Active());
    EXPECT_EQ(lista.MainTable.SQL().lines().last(), QStringLiteral("ORDER BY \"NAO_EXISTE\""));
    ASSERT_EQ(dialogos->calls().size(), 1u);
    lista.CliqueTitulo(lista.Grid, QStringLiteral("CARACTER"));
    EXPECT_TRUE(lista.MainTable.Active());
    EXPECT_EQ(lista.MainTable.SQL().Text().count(forms::kMarcaOrderBy), 1);
}

TEST_F(Lista, TituloDeVisaoAlternaADirecao) {
    linhas();
    ListaTeste lista;
    lista.Show();
    // The handler is given no column name and sorts by the grid's current cell, so a cell in
    // NUMERO is made current first.
    lista.Grid->setCurrentIndex(
        lista.Grid->model()->index(0, lista.Grid->columnIndex(QStringLiteral("NUMERO"))));
    lista.CliqueTituloCxGrid(lista.Grid, 0);
    EXPECT_EQ(lista.MainTable.SQL().lines().last(), QStringLiteral("ORDER BY \"NUMERO\" ASC"));
    // Chosen again because the first call reloaded the rows. The same column a second time turns
    // ASC into DESC, which puts NUMERO 30, key 3, first.
    lista.Grid->setCurrentIndex(
        lista.Grid->model()->index(0, lista.Grid->columnIndex(QStringLiteral("NUMERO"))));
    lista.CliqueTituloCxGrid(lista.Grid, 0);
    EXPECT_EQ(lista.MainTable.SQL().lines().last(), QStringLiteral("ORDER BY \"NUMERO\" DESC"));
    EXPECT_EQ(lista.chaves().first(), QStringLiteral("3"));
}

TEST_F(Lista, ImpressaoSoComGradeETituloDaListagem) {
    linhas();
    ListaTeste lista;
    lista.Show();
    EXPECT_EQ(lista.TituloListagem(), QStringLiteral("Listagem Parâmetros para Ordem de Compra"));

    ModalStep<QDialog> previa([](QDialog& janela) {
        EXPECT_EQ(janela.objectName(), QStringLiteral("ListPreview"));
        janela.accept();
    });
    lista.B_Print->click();
    EXPECT_TRUE(previa.ran());

    ui::DbGrid* grade = lista.Grid;
    // With no grid the button has to do nothing. The widget stays a child of the form, so clearing
    // the pointer does not lose it.
    lista.Grid = nullptr;
    // Would close a preview if one did open, so a failure shows up in ran() and not as a test that
    // hangs.
    ModalStep<QDialog> nenhuma([](QDialog& janela) { janela.accept(); });
    lista.B_Print->click();
    EXPECT_FALSE(nenhuma.ran());
    lista.Grid = grade;
}

TEST_F(Lista, LegendasNasTresLinguas) {
    ListaTeste lista;
    ui::TsiLangDispatcher idioma;
    // Linked before a language is set, and without Show: the texts have to change as soon as the
    // dispatcher switches.
    lista.siLang_F_EntryGrid5->SetLangDispatcher(&idioma);
    idioma.SetActiveLanguage(ui::TsiLangDispatcher::Spanish);
    EXPECT_EQ(lista.B_Localiza->text(), QStringLiteral("En&contra"));
    EXPECT_EQ(lista.Sair1->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(lista.TituloListagem(), QStringLiteral("ListadoParâmetros para Ordem de Compra"));
    idioma.SetActiveLanguage(ui::TsiLangDispatcher::English);
    EXPECT_EQ(lista.B_Novo->text(), QStringLiteral("&New"));
    EXPECT_EQ(lista.Altera1->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(lista.B_Sair->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(lista.TituloListagem(), QStringLiteral("ReportParâmetros para Ordem de Compra"));
    idioma.SetActiveLanguage(ui::TsiLangDispatcher::Portuguese);
    EXPECT_EQ(lista.B_Exclui->text(), QStringLiteral("&Exclui"));
}

TEST_F(Lista, MenuRodaOBotaoMesmoDesabilitado) {
    ListaTeste lista;
    int cliques = 0;
    QObject::connect(lista.B_Novo, &QToolButton::clicked, [&] { ++cliques; });
    // A disabled QToolButton ignores click(), so the menu item has to reach the button's clicked
    // signal another way. The item is enabled separately, since a disabled action ignores
    // trigger().
    lista.B_Novo->setEnabled(false);
    lista.Novo1->setEnabled(true);
    lista.Novo1->trigger();
    EXPECT_EQ(cliques, 1);
}

} // namespace
} // namespace erp::test
