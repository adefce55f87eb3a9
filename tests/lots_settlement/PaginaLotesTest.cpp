// The order detail's "Lotes Abate" page through its widgets on the test database: a slaughtered lot's
// prices opened for editing by a re-authentication and changed in the grid, a lot without animals
// cancelled and returned for invoicing.
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "AdiantamentoFixture.h"
#include "lots_settlement/lots/LotesRegras.h"
#include "lots_settlement/lots/PaginaLotes.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/seams/ServicosOrdemCompra.h"

namespace erp::test {
namespace {

using namespace erp::lots_settlement;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::DbGrid;
using ui::DialogResult;

// Drives the lots page with simulated mouse and key events on order 700, which the constructor
// seeds with two lots: 800, closed and priced, and 801, with no price row. A typed price passes
// through two stages that the tests tell apart: it sits first in the grid's dataset and reaches
// the table only when another lot is focused or the settlement is opened. The helpers act on the
// grids, while `preco` reads the table behind them. Dialog steps and answers are set up before the
// click that needs them, because the dialog runs inside that click.
class PaginaLotesTest : public AdiantamentoFixture {
protected:
    // All rows exist before any detail is opened, so the page finds them on its first read. Price
    // row 8000 belongs to lot 800 alone: 900 kg at 300 per arroba of 15 kg gives 900 x 300 / 15 =
    // 18000 before any edit. Lot 801 gets neither a closing date nor a price row, and that is the
    // state in which the page lets it be cancelled.
    PaginaLotesTest() {
        for (const char* sql : {
                 "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                 "PERMITE_ALTERAR_PRECOS_LOTE, PERMISSAO_ORDEM_COMPRA_GADO) VALUES (7, 'Comprador', 'TESTE', "
                 "1, 1)",
                 "UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO TORQA_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, CODIGO_EMPRESA,"
                 " ID_ESPECIE_GADO, DESCRICAO, PESO_INICIAL, PESO_FINAL, TIPO_DESCONTO, PERCENTUAL_DESCONTO)"
                 " VALUES (91, 1, 1, 'Boi', 0, 40, 'P', 0)",
                 "INSERT INTO TORQA_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO) VALUES "
                 "(91,"
                 " 'Macho', 0)",
                 "INSERT INTO TORQA_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (91, "
                 "'Padrão')",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                 "SEQUENCIA,"
                 " DATA_ENCERRAMENTO) VALUES (800, 700, 7, 1, 46000)",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                 "SEQUENCIA)"
                 " VALUES (801, 700, 8, 2)",
                 "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE,"
                 " ID_CLASSIFICACAO_PESAGEM, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_QUALIDADE_CARCACA, "
                 "TIPO_PESO,"
                 " QUANTIDADE, QUANTIDADE_ACERTO, PESO, DESCONTO, DESCONTO_PESO, PESO_LIQUIDO,"
                 " VALOR_UNITARIO_ORIGINAL, VALOR_UNITARIO, VALOR_DESCONTO_FUNRURAL) VALUES (8000, 800, 91, "
                 "1, 91,"
                 " 91, 'M', 3, 3, 900, 0, 0, 900, 300, 300, 0)",
             })
            banco.exec(QString::fromUtf8(sql));
        // PESO_MORTO = 1 makes 700 a carcass-weight order, the kind for which the reason test
        // expects its dialog.
        insereOrdem(ordemDeHoje(700, QStringLiteral("FE")).com(QStringLiteral("PESO_MORTO"), 1));
    }

    // Finds the column by field name, so the tests don't depend on the order of the grid's
    // columns. Rows count from 0: in the lots grid row 0 is lot 800 and row 1 is lot 801.
    static QModelIndex celula(DbGrid* g, int linha, const char* campo) {
        return g->dataModel()->index(linha, g->columnIndex(QString::fromUtf8(campo)));
    }
    // The event goes to the viewport because a Qt item view takes its mouse input there, and
    // `visualRect` is in viewport coordinates. The cell must be laid out and in view, so the lots
    // page has to be current first.
    static void clica(DbGrid* g, int linha, const char* campo) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(celula(g, linha, campo)).center());
    }
    // Types into the current cell: the first key opens its editor, the rest go to the editor.
    static void digita(DbGrid* g, const char* texto) {
        // `texto` needs at least one character: this one opens the editor and is already in it
        // when the rest is typed from `texto + 1`.
        QTest::keyClick(g, texto[0]);
        auto* editor = g->viewport()->findChild<QLineEdit*>();
        // A column that refuses editing leaves no editor to find. The assertion ends only this
        // helper, so the calling test goes on and fails at its own checks too.
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, QString::fromLatin1(texto + 1));
        // Return closes the editor and puts the value in the dataset. The table still holds the
        // old price at this point.
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Goes to the table and not to the grid, so it tells a stored price from one that is still
    // pending in the dataset.
    QVariant preco(const char* coluna) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO ="
                           " 8000")
                .arg(QString::fromUtf8(coluna)));
    }
};

// The price grid is read-only until the login; then the adjusted unit price takes a typed value, the row's
// total follows it per arroba, and focusing the other lot saves the row.
TEST_F(PaginaLotesTest, PrecosAlteradosDepoisDoLogin) {
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        // The lots page is brought to the front before any click or key, since its grids need a
        // visible layout to receive them.
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* lotes = d.cxGrid2;
        DbGrid* precos = d.cxGrid1;
        ASSERT_EQ(lotes->dataModel()->rowCount(), 2);
        ASSERT_EQ(precos->dataModel()->rowCount(), 1);
        EXPECT_TRUE(d.SpeedButton1->isEnabled());
        // Kept across the login on purpose: `flags()` asks the model on each call, so the same
        // index shows the cell locked now and editable later.
        const QModelIndex unitario = celula(precos, 0, "VALOR_UNITARIO");
        EXPECT_FALSE(unitario.flags() & Qt::ItemIsEditable);

        // Must exist before the button is clicked: the login dialog blocks inside `click()`, and
        // this step is what fills it in and closes it.
        ModalStep<TF_LoginOrdemCompra> login([](TF_LoginOrdemCompra& f) {
            QTest::keyClicks(f.Edit2, QStringLiteral("segredo"));
            f.B_Ok->click();
        });
        d.SpeedButton1->click();
        ASSERT_TRUE(login.ran());
        EXPECT_TRUE(unitario.flags() & Qt::ItemIsEditable);
        // The login opens the unit price and not the whole row: the computed total stays read-only
        // and the weight can't even take the focus.
        EXPECT_FALSE(celula(precos, 0, "TOTAL").flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(precos->isColumnFocusable(precos->columnIndex(QStringLiteral("PESO"))));
        EXPECT_EQ(precos->columnFieldName(precos->currentIndex().column()), QStringLiteral("RASTREADO"));

        // The login leaves the focus on RASTREADO, so the price cell has to be made current before
        // typing.
        precos->setCurrentIndex(unitario);
        digita(precos, "310");
        // The cast holds because the price grid is bound to a `db::Query`. Reading the fields here
        // shows the edited row before it is stored.
        const db::Query& q = *static_cast<db::Query*>(precos->dataModel()->dataSet());
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("VALOR_UNITARIO"))->AsFloat(), 310);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL"))->AsFloat(), 18600); // 900 kg x 310 / 15

        // Leaving lot 800 is what stores its price row. Lot 801 has no prices, so the grid is
        // empty afterwards, and the 310 can only be read back from the table.
        clica(lotes, 1, "NUMERO_LOTE");
        EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 310);
        EXPECT_EQ(precos->dataModel()->rowCount(), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// The company asks a reason for a changed unit price of a carcass-weight order: read from the detail's own
// parameters, the reason dialog comes up, and closed without one the row is refused and nothing stored.
TEST_F(PaginaLotesTest, PrecoAlteradoPedeJustificativaPeloParametroDaEmpresa) {
    // Set before the detail opens, so that the parameters it reads already ask for a reason.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET UTILIZA_MOTIVO_RECLASSIFICACAO = 1"));
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* precos = d.cxGrid1;
        ModalStep<TF_LoginOrdemCompra> login([](TF_LoginOrdemCompra& f) {
            QTest::keyClicks(f.Edit2, QStringLiteral("segredo"));
            f.B_Ok->click();
        });
        d.SpeedButton1->click();
        ASSERT_TRUE(login.ran());
        precos->setCurrentIndex(celula(precos, 0, "VALOR_UNITARIO"));
        digita(precos, "310");
        bool pediu = false;
        // Waits for any dialog and compares the class by name, so a different dialog is closed as
        // well and shows up as a failed check.
        ModalStep<QDialog> justificativa([&](QDialog& f) {
            pediu = f.inherits("TF_OrdemCompraDetalheJustificativa");
            f.reject();
        });
        // Focusing the other lot tries to store the row, and that attempt brings up the reason
        // dialog.
        clica(d.cxGrid2, 1, "NUMERO_LOTE");
        EXPECT_TRUE(pediu);
    });
    EXPECT_TRUE(dialogos->texts().contains(msg::Justificativa)) << dialogos->texts().join('|').toStdString();
    // The refused 310 never reached the table, which keeps the seeded 300.
    EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 300);
}

// A lot without animals or prices can be cancelled for invoicing and returned; the cancelled row is red.
TEST_F(PaginaLotesTest, LoteCanceladoERetornado) {
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe& p) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* lotes = d.cxGrid2;
        PaginaLotes& pagina = p.lotes();
        // The page opens with lot 800 focused, so the first state seen is that of a lot that can't
        // be cancelled.
        EXPECT_FALSE(pagina.btnCancelaLote->isEnabled()) << "the slaughtered lot has prices";
        clica(lotes, 1, "NUMERO_LOTE");
        // `isVisibleTo` asks whether the button would show if the detail were shown, which makes
        // it a test of the page's own choice between the two buttons.
        ASSERT_TRUE(pagina.btnCancelaLote->isVisibleTo(&d));
        EXPECT_TRUE(pagina.btnCancelaLote->isEnabled());
        EXPECT_FALSE(pagina.btnRetornaLote->isVisibleTo(&d));

        // The answer is queued before the click because the confirmation is asked inside it.
        dialogos->answer(DialogResult::Yes);
        pagina.btnCancelaLote->click();
        EXPECT_EQ(
            banco
                .scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 801"))
                .toString(),
            QStringLiteral("C"));
        // The page has to show the new status without losing its place: the focus is still on row
        // 1, the cancelled lot, and the return below acts on that row.
        EXPECT_EQ(lotes->dataModel()->currentRow(), 1);
        EXPECT_EQ(celula(lotes, 1, "SITUACAO_LOTE_DESCRICAO").data().toString(), QStringLiteral("Sim"));
        ui::CellColors cores;
        // Called directly, with the row and no column, to read the colour without painting the
        // grid.
        lotes->cellColorHook()(1, nullptr, cores);
        EXPECT_EQ(cores.foreground, QColor(Qt::red));
        EXPECT_FALSE(pagina.btnCancelaLote->isVisibleTo(&d));
        ASSERT_TRUE(pagina.btnRetornaLote->isVisibleTo(&d));

        dialogos->answer(DialogResult::Yes);
        pagina.btnRetornaLote->click();
        EXPECT_EQ(
            banco
                .scalar(QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 801"))
                .toString(),
            QStringLiteral("A"));
        EXPECT_TRUE(pagina.btnCancelaLote->isVisibleTo(&d));
    });
    // An exact list: one question for each action, in this order, and no other message. The 8 is
    // the lot's number, not its key 801.
    EXPECT_EQ(dialogos->texts(), (QStringList{msg::CancelaLote.arg(8), msg::RetornaLote.arg(8)}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// "Acerto" stores the price being typed before the settlement list reads the lots.
TEST_F(PaginaLotesTest, PrecoDigitadoGravadoAntesDoAcerto) {
    QVariant lido;
    bool abriu = false;
    // The hook stands in for the settlement list and reads the table at the moment the list would
    // open. A price stored any later would leave `lido` at 300.
    purchase_orders::setAberturaAcerto([&](QWidget*, double ordem) {
        abriu = ordem == 700;
        lido = preco("VALOR_UNITARIO");
    });
    noDetalhe(700, [&](Detalhe& d, PaginasDetalhe&) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        DbGrid* precos = d.cxGrid1;
        ModalStep<TF_LoginOrdemCompra> login([](TF_LoginOrdemCompra& f) {
            QTest::keyClicks(f.Edit2, QStringLiteral("segredo"));
            f.B_Ok->click();
        });
        d.SpeedButton1->click();
        ASSERT_TRUE(login.ran());
        precos->setCurrentIndex(celula(precos, 0, "VALOR_UNITARIO"));
        digita(precos, "305");
        EXPECT_DOUBLE_EQ(preco("VALOR_UNITARIO").toDouble(), 300) << "still being typed";
        // The settlement button is on another page. The lots grid is left with its edit pending,
        // and no other lot is focused that could have stored it.
        d.pgContratos->setCurrentWidget(d.TabSheet4);
        d.btnAcerto->click();
    });
    EXPECT_TRUE(abriu);
    EXPECT_DOUBLE_EQ(lido.toDouble(), 305);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
