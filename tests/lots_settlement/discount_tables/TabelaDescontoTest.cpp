// An order's discount-table forms: the rules of their key edits as tables, the insert dialog linking the
// company's rows through its filters, and the percentage editor saving over the detail's linked row, with
// a second workstation's change refused, on a temporary ERP database.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/NumEdit.h"
#include "forms/ScreenKit.h"
#include "forms/U_Erro.h"
#include "lots_settlement/discount_tables/TabelaDescontoRegras.h"
#include "lots_settlement/discount_tables/TabelaDescontoSql.h"
#include "lots_settlement/discount_tables/TabelasDescontoOrdem.h"
#include "lots_settlement/discount_tables/U_OrdemCompraDetalheInsereTabelaDesconto.h"
#include "lots_settlement/discount_tables/U_TabelaDescontoDetalhe.h"
#include "module/Library.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/detail/prices/OrdemCompraPrecosSql.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using namespace erp::lots_settlement;
using erp::test::ModalStep;
using erp::ui::DialogResult;

namespace {

// Checks the key-edit rules as plain functions first, with no database, then drives the real
// dialogs. TabelaDescontoTela seeds a temporary database and hands its session to the module; its
// insere opens the insert dialog and runs a step inside it, and the outcome is read back from the
// link table rather than from the form. TabelaDescontoEditor adds the open query whose current row
// the percentage editor changes. Since the dialogs are modal, scripted answers and steps have to
// be in place before the call or click that opens them.
TEST(TabelaDescontoRegras, KeyEditsLeftShowTheirDescriptionOrKeepTheFocus) {
    const DescricaoDe descricoes = [](const QVariant& chave) -> std::optional<QString> {
        if (chave.toString() == QLatin1String("1") || chave.toDouble() == 1) return QStringLiteral("Boi");
        return std::nullopt;
    };
    struct Filtro {
        double valor;
        QString rotulo;
        bool voltaFoco;
    };
    // Zero and negative values mean no restriction, so they show the all label without any lookup.
    // An unknown key such as 9 empties the label and asks for the focus back.
    for (const Filtro& c :
         {Filtro{0, QStringLiteral("< Todas > "), false}, Filtro{-3, QStringLiteral("< Todas > "), false},
          Filtro{1, QStringLiteral("Boi"), false}, Filtro{9, QString(), true}}) {
        const SaidaFiltro s = saidaFiltro(c.valor, descricoes);
        EXPECT_EQ(s.rotulo, c.rotulo) << c.valor;
        EXPECT_EQ(s.voltaFoco, c.voltaFoco) << c.valor;
    }

    // limpa is the expected value of two results, limpaCodigo and voltaFoco: a refused key is
    // wiped and takes the focus back together. novo matters to the quality rule alone.
    struct Chave {
        const char* texto;
        bool qualidade;
        bool novo;
        bool muda;
        bool limpa;
        const char* descricao;
    };
    // An empty text changes nothing. An unknown 9 still counts as a change, because the old
    // description has to go, but its code is cleared. The two rows for quality 0 differ in novo
    // only: true gives the all label, false looks 0 up, finds nothing and refuses it.
    for (const Chave& c :
         {Chave{"", false, true, false, false, ""}, Chave{"1", false, false, true, false, "Boi"},
          Chave{"9", false, true, true, true, ""},
          // Quality 0 of a new row is every quality; of a linked row it is looked up.
          Chave{"0", true, true, true, false, "< Todas >"}, Chave{"0", true, false, true, true, ""},
          Chave{"1", true, true, true, false, "Boi"}}) {
        const QString texto = QString::fromLatin1(c.texto);
        const SaidaChave s =
            c.qualidade ? saidaQualidade(texto, c.novo, descricoes) : saidaChave(texto, descricoes);
        EXPECT_EQ(s.muda, c.muda) << c.texto;
        EXPECT_EQ(s.limpaCodigo, c.limpa) << c.texto;
        EXPECT_EQ(s.voltaFoco, c.limpa) << c.texto;
        EXPECT_EQ(s.descricao, QString::fromUtf8(c.descricao)) << c.texto;
    }
    EXPECT_EQ(perguntaGeracao(3),
              QStringLiteral("Existem 3 registro(s) a ser(em) gerados. Deseja continuar?"));
}

// The constructor body seeds and connects, so banco and dialogos, being members, already exist
// when it runs. Each test gets its own fixture object and therefore starts from the same rows.
class TabelaDescontoTela : public ::testing::Test {
protected:
    TabelaDescontoTela() {
        // The discount rows list their values by position: table, company, band, typification,
        // quality, percentage. A row has no species of its own; it follows from the band, 11 being
        // species 1 and 12 species 2. Table 104 is linked beforehand by another user, and 201
        // belongs to company 2, so neither may be added by a run for company 1.
        for (
            const char* sql : {
                "UPDATE TORQA_FIS.EMPRESA SET RAZAO_SOCIAL = 'Frigorífico Vale' WHERE CODIGO_EMPRESA = 1",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (1, "
                "'Boi',"
                " 'M', 1)",
                "INSERT INTO TORQA_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, SEXO, ATIVO) VALUES (2, "
                "'Vaca',"
                " 'F', 1)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (11, 1, 1, 'Boi leve', 0, 16)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (12, 1, 2, 'Vaca leve', 0, "
                "14)",
                "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL) VALUES (21, 2, 1, 'Boi', 0, 40)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES (1,"
                " 'Macho', 0)",
                "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES (3,"
                " 'Fêmea', 2.5)",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1,"
                " 'Padrão')",
                "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2,"
                " 'Contusão')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, DATA_ABATE, DATA_COMPRA) VALUES (10, 'C', 1, 'PE', 46000, 45990)",
                // Company 1: two bull rows, two cow rows (one already linked); company 2: one row.
                "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (101, 1, 11, 1, 1, 1.5)",
                "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (102, 1, 11, 1, 2, 4.5)",
                "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (103, 1, 12, 3, 1, 2)",
                "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (104, 1, 12, 3, 2, 5)",
                "INSERT INTO TORQA_PEC.TABELA_DESCONTO VALUES (201, 2, 21, 1, 1, 9)",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO (ID_OC_TABELA_DESCONTO,"
                " ID_ORDEM_COMPRA_GADO, ID_TABELA_DESCONTO, PERCENTUAL_DESCONTO, USUARIO_CRIACAO) VALUES"
                " (900, 10, 104, 5, 'COMPRADOR')",
            })
            banco.exec(QString::fromUtf8(sql));
        // The module is loaded first and then receives the handle of the test's session. The rows
        // are seeded before either call.
        ModuleLoad();
        DBSync(0, banco.session().handle(), 0);
    }
    // A destructor body runs before the members are destroyed, so the module is unloaded while the
    // database session still exists.
    ~TabelaDescontoTela() override { ModuleUnload(); }

    // Counts the link rows of all orders. The seeded link 900 makes this 1 before a test does
    // anything.
    int vinculos() { return banco.count(QStringLiteral("TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO")); }
    // "table:percentage:creator" of each table linked to the order, in table order.
    QString vinculadas() {
        QStringList v;
        // 201 is in the list so that a link wrongly made to the other company's table would show
        // up in the result.
        for (int tabela : {101, 102, 103, 104, 201}) {
            db::Binds b;
            b.set(QStringLiteral("T"), tabela);
            const QString onde = QStringLiteral(" FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE"
                                                " ID_ORDEM_COMPRA_GADO = 10 AND ID_TABELA_DESCONTO = :T");
            const QVariant usuario = banco.scalar(QStringLiteral("SELECT USUARIO_CRIACAO") + onde, b);
            // The creator decides whether a table counts as linked, so a link needs one to be
            // listed. It also tells new links, made by TESTE, from the seeded one by COMPRADOR.
            if (usuario.isNull()) continue;
            v << QStringLiteral("%1:%2:%3")
                     .arg(tabela)
                     .arg(banco.scalar(QStringLiteral("SELECT PERCENTUAL_DESCONTO") + onde, b).toDouble())
                     .arg(usuario.toString());
        }
        return v.join(QLatin1Char(','));
    }
    // The insert dialog as the detail opens it, driven by `passo` while it is up.
    bool insere(std::function<void(TF_OrdemCompraDetalheInsereTabelaDesconto&)> passo) {
        // The step has to exist before the next call, which does not return while the dialog is
        // up. The true result requires both that the step ran and that the dialog was closed by
        // the end of it, so a test that leaves the dialog open fails its ASSERT.
        ModalStep<TF_OrdemCompraDetalheInsereTabelaDesconto> s(std::move(passo));
        IncluiTabelasDescontoOrdem(nullptr, 10, 1);
        return s.ran() && !s.leftOpen();
    }

    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
};

// Of the five tables, 104 is already linked and 201 is another company's, which leaves 101, 102
// and 103: the 3 of the question. A Yes also closes the dialog, as the step never presses B_Sair
// and insere still has to return true.
TEST_F(TabelaDescontoTela, EveryFilterAtZeroLinksTheCompanysUnlinkedRowsThenNothingIsLeft) {
    dialogos->answer(DialogResult::Yes);
    ASSERT_TRUE(insere([](TF_OrdemCompraDetalheInsereTabelaDesconto& f) {
        EXPECT_EQ(f.lblEmpresa->text(), QStringLiteral(" 01 - Frigorífico Vale"));
        EXPECT_EQ(f.lblEspecie->text(), QStringLiteral("< Todas >"));
        f.btnConfirma->click();
    }));
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("Existem 3 registro(s) a ser(em) gerados. Deseja continuar?")});
    // Each new link takes the percentage of its own table, 1.5, 4.5 and 2. The seeded link keeps
    // its 5 and its creator, which shows that it was not written again.
    EXPECT_EQ(vinculadas(), QStringLiteral("101:1.5:TESTE,102:4.5:TESTE,103:2:TESTE,104:5:COMPRADOR"));

    // Again: nothing is left, and the dialog stays open until it is left.
    dialogos->clear();
    // Filled inside the step, because the form may no longer be read once insere has returned.
    bool aberto = false;
    ASSERT_TRUE(insere([&](TF_OrdemCompraDetalheInsereTabelaDesconto& f) {
        f.btnConfirma->click();
        aberto = f.isVisible();
        // With nothing to link the dialog does not close by itself, so the step has to leave it;
        // otherwise insere would return false.
        f.B_Sair->click();
    }));
    EXPECT_TRUE(aberto);
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("Não existem registros a serem gerado(s).")});
    EXPECT_EQ(vinculos(), 4);
}

// Species 1 reaches tables 101 and 102 through band 11, and quality 2 keeps 102 alone, hence the
// count of 1. Typification and band stay at zero and restrict nothing.
TEST_F(TabelaDescontoTela, FiltersRestrictThroughTheBandsSpeciesAndNoLinksWithoutYes) {
    // The answers are used in the order they are queued: No for the first click, Yes for the
    // second.
    dialogos->answer(DialogResult::No).answer(DialogResult::Yes);
    ASSERT_TRUE(insere([](TF_OrdemCompraDetalheInsereTabelaDesconto& f) {
        f.nedtEspecie->setFocus();
        QTest::keyClicks(f.nedtEspecie, QStringLiteral("1"));
        f.nedtQualidade->setFocus(); // the species edit is left
        EXPECT_EQ(f.lblEspecie->text(), QStringLiteral("Boi"));
        // The description appears when the edit loses the focus, not while typing, so the focus
        // has to move on before the label is read.
        QTest::keyClicks(f.nedtQualidade, QStringLiteral("2"));
        f.nedtTipificacao->setFocus();
        EXPECT_EQ(f.lblQualidade->text(), QStringLiteral("Contusão"));
        f.btnConfirma->click(); // No: nothing linked, the dialog stays
        f.btnConfirma->click();
    }));
    // The same count twice shows that the No linked nothing: had 102 been linked by the first
    // click, the second would have found no rows to offer.
    EXPECT_EQ(dialogos->texts(),
              (QStringList{QStringLiteral("Existem 1 registro(s) a ser(em) gerados. Deseja continuar?"),
                           QStringLiteral("Existem 1 registro(s) a ser(em) gerados. Deseja continuar?")}));
    EXPECT_EQ(vinculadas(), QStringLiteral("102:4.5:TESTE,104:5:COMPRADOR"));
}

// Covers the two ways an edit holds the user back. An unknown key returns the focus without a
// message, while asking for a band with no species chosen shows a message and moves the focus to
// the species.
TEST_F(TabelaDescontoTela, AnUnknownFilterKeyEmptiesItsLabelAndABandNeedsTheSpeciesFirst) {
    ASSERT_TRUE(insere([](TF_OrdemCompraDetalheInsereTabelaDesconto& f) {
        f.nedtTipificacao->setFocus();
        QTest::keyClicks(f.nedtTipificacao, QStringLiteral("77"));
        f.nedtQualidade->setFocus();
        EXPECT_EQ(f.lblTipificacao->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), f.nedtTipificacao);
        // The refused 77 has to be removed first; typing 0 after it would make 770, another
        // unknown key. Zero is then accepted and the focus may leave.
        f.nedtTipificacao->clear();
        QTest::keyClicks(f.nedtTipificacao, QStringLiteral("0"));
        f.nedtQualidade->setFocus();
        EXPECT_EQ(f.lblTipificacao->text(), QStringLiteral("< Todas > "));
        f.nedtEspecie->setFocus();
        // Empties the species so that F3 in the band edit has no species to search by.
        f.nedtEspecie->clear();
        f.nedtClassificacao->setFocus();
        QTest::keyClick(f.nedtClassificacao, Qt::Key_F3);
        EXPECT_EQ(QApplication::focusWidget(), f.nedtEspecie);
        f.B_Sair->click();
    }));
    // The single text belongs to the band. It also proves that the unknown typification 77 raised
    // no message box.
    EXPECT_EQ(dialogos->texts(), QStringList{QStringLiteral("É necessário informar a Espécie Gado!")});
    EXPECT_EQ(vinculos(), 1);
}

// The link statement run again for a table another workstation linked meanwhile: still one link.
TEST_F(TabelaDescontoTela, ATableLinkedMeanwhileIsNotLinkedTwice) {
    // Runs the dialog's link statement directly, since the dialog itself no longer offers a table
    // that is already linked and so could not repeat the insert.
    db::Query insere;
    insere.DatabaseName = QStringLiteral("Data_Base");
    insere.SetSQL(sql_desconto::InsereVinculo);
    // Both passes send identical values. The second has to end without an exception too, because
    // nothing here catches one.
    for (int vez = 0; vez < 2; ++vez) {
        insere.ParamByName(QStringLiteral("ID_TABELA_DESCONTO")).SetValue(101);
        insere.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetValue(10);
        insere.ParamByName(QStringLiteral("PERCENTUAL_DESCONTO")).SetValue(1.5);
        insere.ExecSQL();
    }
    EXPECT_EQ(vinculadas(), QStringLiteral("101:1.5:TESTE,104:5:COMPRADOR"));
}

// Stands in for the order's detail, which owns the query of linked rows. The base constructor runs
// first, so the seeded link is there when the query opens.
class TabelaDescontoEditor : public TabelaDescontoTela {
protected:
    TabelaDescontoEditor() {
        forms::setUpQuery(tabelas, "Q_TabelaDesconto", purchase_orders::sql::precos::TabelaDesconto);
        // With cached updates an edit stays in the query until it is applied through the modify
        // statement given here.
        forms::setUpCachedUpdates(tabelas, atualiza, QString(),
                                  purchase_orders::sql::precos::TabelaDescontoModifica, QString());
        // The order parameter has to be set before Open, which reads the rows with it. Order 10
        // has one link, number 900 to table 104.
        tabelas.ParamByName(QStringLiteral("ID_ORDEM_COMPRA_GADO")).SetValue(10);
        tabelas.Open();
    }
    db::Query tabelas;
    db::UpdateSQL atualiza;
};

// An existing link may change in its percentage alone: the edits that identify the table are
// locked along with their search buttons. Saving also stamps who changed the row and when.
TEST_F(TabelaDescontoEditor, ALinkedRowChangesOnlyItsPercentageWithTheChangesUserAndDate) {
    ASSERT_EQ(tabelas.RecordCount(), 1);
    bool viu = false;
    ModalStep<TF_TabelaDescontoDetalhe> passo([&](TF_TabelaDescontoDetalhe& e) {
        viu = true;
        EXPECT_EQ(e.vCodigoEmpresa, 1);
        EXPECT_EQ(e.edtEmpresa->text(), QStringLiteral(" 01 - Frigorífico Vale"));
        EXPECT_EQ(e.edtDescQualidade->text(), QStringLiteral("Contusão"));
        EXPECT_EQ(e.edtPesoFinal->text().isEmpty(), false);
        // Each key edit is checked with its button, as an enabled button would still let another
        // key be picked.
        for (QWidget* w : std::initializer_list<QWidget*>{e.edtEspecie, e.btnEspecie, e.edtClassificacao,
                                                          e.btnClassificacao, e.edtTipificacao,
                                                          e.btnTipificacao, e.edtQualidade, e.btnQualidade})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(e.B_Novo->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), e.edtPercentual);
        // Selects the old 5 so that typing replaces it. The number is typed with a decimal comma
        // and has to reach the database as 6.25.
        e.edtPercentual->selectAll();
        QTest::keyClicks(e.edtPercentual, QStringLiteral("6,25"));
        e.B_Grava->click();
    });
    AlteraTabelaDescontoOrdem(nullptr, tabelas);
    ASSERT_TRUE(viu);
    EXPECT_DOUBLE_EQ(banco
                         .scalar(QStringLiteral("SELECT PERCENTUAL_DESCONTO FROM"
                                                " TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE"
                                                " ID_OC_TABELA_DESCONTO = 900"))
                         .toDouble(),
                     6.25);
    // No WHERE is needed, since link 900 is the one row in the table. NVL2 turns the date into D
    // when it is filled, which avoids comparing with the clock.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT USUARIO_ALTERACAO || '/' || NVL2(DATA_ALTERACAO, 'D', '-')"
                                         " FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO"))
                  .toString(),
              QStringLiteral("TESTE/D"));
    // A successful save asks nothing and reports nothing.
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
}

// Another workstation changed the percentage after this one read it: the save is refused and its value
// stays.
TEST_F(TabelaDescontoEditor, APercentageChangedMeanwhileIsNotOverwritten) {
    // Has to come after the fixture opened the query: the row in memory still says 5 while the
    // table says 7. If the update ran before Open, the query would read 7 and there would be no
    // conflict.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO SET PERCENTUAL_DESCONTO = 7"));
    QString erro;
    bool aberto = false;
    ModalStep<TF_TabelaDescontoDetalhe> passo([&](TF_TabelaDescontoDetalhe& e) {
        e.edtPercentual->selectAll();
        QTest::keyClicks(e.edtPercentual, QStringLiteral("6"));
        // The error box is modal and opens inside the B_Grava click, so its step is created before
        // that click. The text is copied out before the button closes the box.
        ModalStep<TF_Erro> mensagem([&](TF_Erro& f) {
            erro = f.Memo1->toPlainText();
            f.SpeedButton1->click();
        });
        e.B_Grava->click();
        // A refused save leaves the editor open with the typed value, and the user has to leave it
        // explicitly.
        aberto = e.isVisible();
        e.B_Sair->click();
    });
    dialogos->answer(DialogResult::No); // the unsaved-changes question on leaving
    AlteraTabelaDescontoOrdem(nullptr, tabelas);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(erro.contains(QStringLiteral("alterado ou excluído por outro usuário")))
        << erro.toStdString();
    // 7 is the other workstation's value; 5 would mean that the old value was put back, and 6 that
    // the refused one was written.
    EXPECT_DOUBLE_EQ(
        banco.scalar(QStringLiteral("SELECT PERCENTUAL_DESCONTO FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO"))
            .toDouble(),
        7);
}

} // namespace
