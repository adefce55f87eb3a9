// The order road as a buyer types it: a new order from "Novo" to an approved order with two items and two
// payment forms, then the approval and the closing undone, the order cancelled and reopened; as the buyer
// and as the supervisor, on the suite's driver. Widgets only (see Road.h).
#include <QApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

// Each value is one login with its rights. The rights pick the branch the road takes and the
// status sequence expected at the end.
struct Perfil {
    // It signs the session in and is also the suffix of the test's name, so it has to be unique
    // and made only of letters, digits and underscores, as GoogleTest demands.
    const char* usuario;
    // With false the road stops at the approved order and checks that two buttons are not offered;
    // with true it goes on through undoing, cancelling and reopening.
    bool aprova; // may undo an approval
};

// The fixture holds nothing of its own; it only carries the parameter, so the two tests below run
// once for each login, four runs in all.
class OrdemCompraRoad : public ::testing::TestWithParam<Perfil> {};

// Header by F3 in each code edit, picking the first row each search offers.
void cabecalho(Road& r) {
    // The edits are filled in this order. Each search ends by waiting for the window that was
    // current when it was queued, so the caller must have named the order's detail with in()
    // beforehand.
    for (const char* edit : {"DBEdit2", "DBEdit3", "DBEdit1", "DBEdt_Procedencia"}) {
        r.clickOn(QString::fromLatin1(edit));
        r.key(Qt::Key_F3);
        r.search({});
    }
}

// The item dialog: breed and species by their searches, then what the buyer types.
// The first item asks for the negotiated prices first: loaded from the price table, which then shows.
// The prices' button stays under the mouse while the page fills.
void precos(Road& r) {
    // Shared ownership is needed because the lambdas run later, inside Road::run(), when this
    // function has long returned and a plain local would be gone.
    auto onde = std::make_shared<QPoint>();
    // The position is taken relative to the window, so moving the window itself does not count. A
    // missing button gives the null point instead of a crash.
    auto posicao = [](QWidget& w) {
        QWidget* b = Road::find(w, QStringLiteral("cxButtonAlteraPrecoNegociado"));
        return b ? b->mapTo(&w, QPoint()) : QPoint();
    };
    // A check used only to record: it returns an empty string, which means success, so it cannot
    // fail the road. It has to be queued before the click that changes the page.
    r.check(QStringLiteral("where the prices' button is"), [onde, posicao](QWidget& w) {
        *onde = posicao(w);
        return QString();
    });
    // This click is expected to bring up the message about the missing prices rather than the item
    // dialog, which is why the next step is an answer.
    r.tab(QStringLiteral("Itens")).click(QStringLiteral("SpeedButton6"));
    r.answer(QStringLiteral("Preços negociados não informados"));
    // Compares with the point stored two clicks earlier; a difference of one pixel fails and
    // reports both positions.
    r.check(QStringLiteral("the prices' button did not move"), [onde, posicao](QWidget& w) {
        return posicao(w) == *onde ? QString()
                                   : QStringLiteral("from %1,%2 to %3,%4")
                                         .arg(onde->x())
                                         .arg(onde->y())
                                         .arg(posicao(w).x())
                                         .arg(posicao(w).y());
    });
    r.click(QStringLiteral("cxButtonAlteraPrecoNegociado"));
    // Only the separators are looked for, so the check proves that the labels were filled without
    // tying the test to one price table or one validity period.
    r.expectText(QStringLiteral("lblTabelaPreco"), QStringLiteral(" - "));
    r.expectText(QStringLiteral("lblVigencia"), QStringLiteral(" à "));
    // The page must be brought back, because item() starts by clicking SpeedButton6 and a button
    // on a hidden page fails the road.
    r.tab(QStringLiteral("Itens"));
}

// The price per arroba comes from the negotiated prices.
void item(Road& r, const QString& especie, const QString& cabecas, const QString& peso) {
    // Needs the "Itens" page in front and the negotiated prices already loaded; otherwise the
    // message handled in precos() would come up and stop the road as unexpected.
    r.click(QStringLiteral("SpeedButton6"));
    r.in(QStringLiteral("TF_OrdemCompraItens"));
    r.clickOn(QStringLiteral("DBEdit5")).key(Qt::Key_F3).search({});
    // The first row found for the word is taken, so the word only has to bring the wanted species
    // to the top.
    r.clickOn(QStringLiteral("DBEdit1")).key(Qt::Key_F3).search(especie);
    r.clickOn(QStringLiteral("DBEdit3")).type(cabecas);
    r.clickOn(QStringLiteral("DBEdit4")).type(peso);
    r.click(QStringLiteral("B_Grava"));
    // Waiting for the detail here proves that the item was accepted: if the dialog stayed open,
    // this step would time out.
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
}

// A payment row: Incluir, F3 on "Código", the percentage typed, Enter to the species, F3 on it.
void pagamento(Road& r, const QString& forma, const QString& percentual, const QString& especie) {
    // Needs the "Forma de Pagamento" page in front. The F3 that follows goes to whatever has the
    // focus, so this click must leave it in the new row.
    r.click(QStringLiteral("SpeedButton15"));
    r.key(Qt::Key_F3).search(forma);
    // Row -1 stands for the grid's current row, here the one just included, so the same steps
    // serve the first payment and the second.
    r.clickCell(QStringLiteral("grd_FormaPagamento"), -1, QStringLiteral("Percentual"));
    r.type(percentual).key(Qt::Key_Return);
    r.check(QStringLiteral("Enter moves to the species"), [](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("grd_FormaPagamento"));
        // The focus may sit on the grid itself or on an editor inside it; both count as still
        // being in the grid.
        if (!g || (!g->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != g))
            return QStringLiteral("the focus left the grid for %1")
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        // F3 in the next step searches for the column the cursor is on, so a cursor left on the
        // percentage would send the species' word to the wrong place.
        return g->currentIndex().column() == Road::columnOf(*g, QStringLiteral("Espécie"))
                   ? QString()
                   : QStringLiteral("it is on column %1").arg(g->currentIndex().column());
    });
    r.key(Qt::Key_F3).search(especie);
    r.check(QStringLiteral("the instalment and the cash show with their mask"), [](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("grd_FormaPagamento"));
        // Thousands need their dots and there are exactly two decimals: "1.234,56" and "0,50"
        // match, while "1234,56" and "1.234,5" do not.
        static const QRegularExpression mascara(QStringLiteral("^\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
        for (const char* titulo : {"Valor da Parcela", "Caixa Disponível"}) {
            const int c = Road::columnOf(*g, QString::fromUtf8(titulo));
            if (c < 0) continue; // shown only with the purchase allowance
            const QString texto = g->model()->index(g->currentIndex().row(), c).data().toString();
            if (!mascara.match(texto).hasMatch())
                return QStringLiteral("%1 shows \"%2\"").arg(QString::fromUtf8(titulo), texto);
        }
        return QString();
    });
}

// Everything up to run() only queues steps; nothing is clicked while the chain is built. What the
// road learns on its way is written by notes into locals captured by reference, and the database
// is compared once the road has ended.
TEST_P(OrdemCompraRoad, NovaAteAprovadaEDepoisDesfeitaCanceladaEReaberta) {
    const QString usuario = QString::fromLatin1(GetParam().usuario);
    DemoSession demo(usuario);
    Road r;
    r.in(QStringLiteral("TF_OrdemCompra")).click(QStringLiteral("B_Novo"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    cabecalho(r);
    precos(r);
    item(r, QStringLiteral("Boi"), QStringLiteral("50"), QStringLiteral("18,5"));
    item(r, QStringLiteral("Vaca"), QStringLiteral("12"), QStringLiteral("14"));
    r.tab(QStringLiteral("Forma de Pagamento"));
    pagamento(r, QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("Transf"));
    pagamento(r, QStringLiteral("vista"), QStringLiteral("40"), QStringLiteral("Dupli"));
    r.click(QStringLiteral("B_Grava"));
    // Filled by the first note while the road runs. Until then it is 0, so a step that needs the
    // number has to be queued after that note.
    double numero = 0;
    QStringList situacoes;
    // Queries at the moment it is called, with the number known by then, so each note records the
    // status as stored at that point of the road.
    auto situacao = [&] {
        db::Binds b;
        b.set(QStringLiteral("N"), numero);
        return demo
            .scalar(QStringLiteral(
                        "SELECT SITUACAO FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    b)
            .toString();
    };
    // The list must be back on top before the number is read, since only then has saving finished.
    // The highest number is taken as the new order's.
    r.in(QStringLiteral("TF_OrdemCompra")).note(QStringLiteral("the new order's number"), [&] {
        numero =
            demo.scalar(QStringLiteral("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO"))
                .toDouble();
    });
    // The list stays on the order just saved.
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.check(QStringLiteral("the order opened is the new one"), [&](QWidget& w) {
        const QString shown = Road::shownText(w, QStringLiteral("DBText5"));
        return shown == QString::number(numero)
                   ? QString()
                   : QStringLiteral("it shows \"%1\", not %2").arg(shown).arg(numero);
    });
    // Closing at the table's prices approves the order at once; a double click on "Sim" closes it once.
    r.click(QStringLiteral("SpeedButton25"))
        .answerDoubleClick(QStringLiteral("Deseja fechar a ordem selecionada?"), QStringLiteral("Sim"));
    // The first status recorded; the notes' order is the order of the words compared after the
    // run.
    r.note(QStringLiteral("approved"), [&] { situacoes << situacao(); });
    if (GetParam().aprova) {
        // Undo the approval (the approver signs again), then the closing.
        r.click(QStringLiteral("SpeedButton38"));
        r.in(QStringLiteral("TF_LoginOrdemCompra"))
            .clickOn(QStringLiteral("Edit2"))
            .type(DemoSession::password());
        // Enter submits the signature, and the question comes up afterwards. The password goes in
        // first because typing follows the focus, which the click on Edit2 set.
        r.key(Qt::Key_Return).answer(QStringLiteral("Deseja desfazer aprovação?"), QStringLiteral("Sim"));
        r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
        r.note(QStringLiteral("approval undone"), [&] { situacoes << situacao(); });
        // The same button closes an open order and undoes the closing of a closed one; the
        // question's text tells which of the two took place.
        r.click(QStringLiteral("SpeedButton25"))
            .answer(QStringLiteral("Deseja desfazer o fechamento?"), QStringLiteral("Sim"));
        r.note(QStringLiteral("closing undone"), [&] { situacoes << situacao(); });
    } else {
        // A missing button is reported like an enabled one, so renaming a control cannot make this
        // check pass unnoticed.
        r.check(QStringLiteral("a buyer may neither undo nor cancel an approved order"), [](QWidget& w) {
            for (const char* nome : {"SpeedButton38", "SpeedButton28"}) {
                QWidget* b = Road::find(w, QString::fromLatin1(nome));
                if (!b || b->isEnabled())
                    return QStringLiteral("%1 is offered").arg(QString::fromLatin1(nome));
            }
            return QString();
        });
    }
    if (GetParam().aprova) {
        // Cancel with its justification, then reopen.
        r.click(QStringLiteral("SpeedButton28"))
            .answer(QStringLiteral("Deseja cancelar a ordem selecionada?"), QStringLiteral("Sim"));
        r.in(QStringLiteral("TF_JustificativaOrdemCompraGado")).clickOn(QStringLiteral("DBMemo1"));
        r.type(QStringLiteral("Produtor desistiu da venda."));
        // The sentence typed has 27 characters, and 2000 - 27 = 1973.
        r.expectText(QStringLiteral("DBMemo1Espaco"), QStringLiteral("Restam 1973 de 2000 caracteres"));
        r.click(QStringLiteral("B_Sair"));
        r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
        r.note(QStringLiteral("cancelled"), [&] { situacoes << situacao(); });
        // Like the closing, cancelling is a toggle on one button: the second click asks to undo
        // it.
        r.click(QStringLiteral("SpeedButton28"))
            .answer(QStringLiteral("Deseja desfazer o cancelamento?"), QStringLiteral("Sim"));
        r.note(QStringLiteral("reopened"), [&] { situacoes << situacao(); });
    }
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    // Only here do the steps run. The session and the captured locals must live until this
    // returns.
    const bool ok = r.run();
    // Not an ASSERT: the comparisons below still run after a failed road and show how far the
    // order got.
    EXPECT_TRUE(ok) << r.report().toStdString();

    // What the database holds at the end of the road.
    db::Binds n;
    // Bound only now, because the number was unknown while the steps were being queued.
    n.set(QStringLiteral("N"), numero);
    // AP after closing, FE once the approval is undone, PE once the closing is undone, CA when
    // cancelled, PE again when reopened. A buyer records only the first.
    EXPECT_EQ(situacoes.join(QLatin1Char(' ')).toStdString(), GetParam().aprova ? "AP FE PE CA PE" : "AP");
    EXPECT_EQ(
        demo.scalar(
                QStringLiteral(
                    "SELECT COUNT(*) FROM TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                n)
            .toInt(),
        2);
    // The header holds the sum of the items' heads: 50 + 12 = 62.
    EXPECT_EQ(
        demo.scalar(QStringLiteral(
                        "SELECT CABECA FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toInt(),
        62);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE "
                                         "ID_ORDEM_COMPRA_GADO = :N"),
                          n)
                  .toInt(),
              2);
    // The two percentages typed, 60 and 40.
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT SUM(PORCENTAGEM) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toDouble(),
        100.0);
    const double total =
        demo.scalar(
                QStringLiteral(
                    "SELECT VALOR_TOTAL FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                n)
            .toDouble();
    EXPECT_GT(total, 0);
    // Each of the two instalments may be off by half a cent from rounding, together one cent;
    // 0.011 allows that and a little floating-point noise.
    EXPECT_NEAR(
        demo.scalar(QStringLiteral("SELECT SUM(VALOR_PARCELA) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA "
                                   "WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toDouble(),
        total, 0.011);
}

// A percentage mistyped and then typed right is kept; the order's totals are stored with its items even when
// the order itself is left without saving.
TEST_P(OrdemCompraRoad, PercentualCorrigidoETotaisGravadosComOsItens) {
    DemoSession demo(QString::fromLatin1(GetParam().usuario));
    Road r;
    r.in(QStringLiteral("TF_OrdemCompra")).click(QStringLiteral("B_Novo"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    cabecalho(r);
    // On a new order the prices' button stores the order and loads its prices at once.
    r.click(QStringLiteral("cxButtonAlteraPrecoNegociado"));
    r.expectText(QStringLiteral("lblTabelaPreco"), QStringLiteral(" - "));
    // The prices page must already list the species in its first row, compared as a whole text,
    // before the road moves to the items.
    r.expectCell(QStringLiteral("cxGridNegociacao"), 0, QStringLiteral("Descrição"), QStringLiteral("Boi"));
    r.tab(QStringLiteral("Itens"));
    item(r, QStringLiteral("Boi"), QStringLiteral("50"), QStringLiteral("18"));
    r.tab(QStringLiteral("Forma de Pagamento"));
    r.click(QStringLiteral("SpeedButton15"));
    r.key(Qt::Key_F3).search(QStringLiteral("30"));
    r.clickCell(QStringLiteral("grd_FormaPagamento"), -1, QStringLiteral("Percentual"));
    // Enter tries to commit the letters, and the message that follows has to quote them.
    r.type(QStringLiteral("abc")).key(Qt::Key_Return);
    r.answer(QStringLiteral("'abc'"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    // The cell is not clicked again: the typing goes to whatever has the focus after the message,
    // so this also proves that the editor kept it and that the wrong text gives way.
    r.type(QStringLiteral("50")).key(Qt::Key_Return);
    r.expectCell(QStringLiteral("grd_FormaPagamento"), 0, QStringLiteral("Percentual"),
                 QStringLiteral("50,00%"));
    r.key(Qt::Key_F3).search(QStringLiteral("Dupli"));
    // Checked a second time because choosing the species writes to the same row and must not bring
    // back the old percentage.
    r.expectCell(QStringLiteral("grd_FormaPagamento"), 0, QStringLiteral("Percentual"),
                 QStringLiteral("50,00%"));
    // Left without saving the order.
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    // Read after the run, as this road never needs the number on its way. It relies on the order
    // created here having the highest one.
    const QVariant numero =
        demo.scalar(QStringLiteral("SELECT MAX(ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO"));
    db::Binds n;
    n.set(QStringLiteral("N"), numero);
    // One item of 50 heads, stored in the header although the order's own save button was never
    // pressed.
    EXPECT_EQ(
        demo.scalar(QStringLiteral(
                        "SELECT CABECA FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toInt(),
        50);
    // The stored total has to equal the sum over the items; with 50 and 18 stored as typed, that
    // is 900 times the price per arroba. The tolerance covers rounding to cents.
    EXPECT_NEAR(
        demo.scalar(
                QStringLiteral(
                    "SELECT VALOR_TOTAL FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                n)
            .toDouble(),
        demo.scalar(QStringLiteral("SELECT SUM(QUANTIDADE * PESO_MEDIO * VALOR_ARROBA) FROM "
                                   "TORQA_PEC.ITEM_ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    n)
            .toDouble(),
        0.011);
}

// The generator names the runs after the login, so they end in /COMPRADOR and /SUPERVISOR instead
// of /0 and /1.
INSTANTIATE_TEST_SUITE_P(Perfis, OrdemCompraRoad,
                         ::testing::Values(Perfil{"COMPRADOR", false}, Perfil{"SUPERVISOR", true}),
                         [](const auto& info) { return std::string(info.param.usuario); });

} // namespace
} // namespace erp::test::road
