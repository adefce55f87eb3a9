// The lots' road as the buyer drives it: a slaughtered order's "Lotes Abate" page, "Altera Preços do Lote"
// with the re-authentication, a row's invoice heads typed and saved with its net weight read from its
// weighings; a lot without animals cancelled and returned for invoicing; on a pending order, discount tables
// linked through "Incluir" with their filters and one percentage changed through "Alterar". Widgets only
// (see Road.h).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/controls/DayPlanner.h"
#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

db::Binds binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Binds b;
    for (const auto& [nome, valor] : valores)
        b.set(QString::fromLatin1(nome), valor);
    return b;
}

// Opens order `numero` of the list in its detail.
void abre(Road& r, double numero) {
    // The list is up with its orders before one is picked.
    r.in(QStringLiteral("TF_OrdemCompra")).check(QStringLiteral("the list shows its orders"), [](QWidget& w) {
        auto* p = w.findChild<erp::ui::DayPlanner*>(QStringLiteral("DBPlanner2"));
        return p && !p->placedItems().empty() ? QString() : QStringLiteral("the planner is empty");
    });
    r.clickItem(QStringLiteral("DBPlanner2"), numero);
    r.check(QStringLiteral("the order selected"), [numero](QWidget& w) {
        auto* p = w.findChild<erp::ui::DayPlanner*>(QStringLiteral("DBPlanner2"));
        return p && p->selectedKey().toDouble() == numero
                   ? QString()
                   : QStringLiteral("the planner is on %1").arg(p ? p->selectedKey().toString() : QString());
    });
    r.click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.check(QStringLiteral("the order opened"), [numero](QWidget& w) {
        const QString mostrada = Road::shownText(w, QStringLiteral("DBText5"));
        return mostrada == QString::number(numero)
                   ? QString()
                   : QStringLiteral("it shows \"%1\", not %2").arg(mostrada).arg(numero);
    });
}

// Empty when the grid's current cell is on the column of `campo`, else what is wrong.
QString celulaAtual(QWidget& w, const char* grade, const char* campo) {
    auto* g = Road::grid(w, QString::fromLatin1(grade));
    if (!g) return QStringLiteral("no grid %1").arg(QString::fromLatin1(grade));
    const int coluna = g->columnIndex(QString::fromLatin1(campo));
    return g->currentIndex().column() == coluna ? QString()
                                                : QStringLiteral("the current cell is on column %1, not %2")
                                                      .arg(g->currentIndex().column())
                                                      .arg(coluna);
}

TEST(LotesRoad, PrecoDoLoteLoteCanceladoERetornadoETabelaDeDesconto) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // A carcass-weight order of company 1 with a lot closed at slaughter, priced, not released nor settled.
    const double abatida =
        demo
            .scalar(QStringLiteral(
                "SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO C, TORQA_PEC.LOTE_ABATE "
                "L"
                " WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO AND C.CODIGO_EMPRESA = 1"
                " AND NVL(C.PESO_MORTO, 0) = 1 AND L.DATA_ENCERRAMENTO IS NOT NULL"
                " AND L.DATA_LIBERACAO_FAT IS NULL AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ACERTO A"
                " WHERE A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) AND (SELECT COUNT(*) FROM"
                " TORQA_PEC.LOTE_ABATE L2 WHERE L2.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO) = 1"))
            .toDouble();
    ASSERT_GT(abatida, 0);
    const auto a = binds({{"N", abatida}});
    // The first price row of its lot, as the grid lists them.
    const double linha =
        demo.scalar(QStringLiteral("SELECT MIN(P.ID_LOTE_ABATE_PRECO) FROM TORQA_PEC.LOTE_ABATE_PRECO P,"
                                   " TORQA_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = P.ID_LOTE_ABATE"
                                   " AND L.ID_ORDEM_COMPRA_GADO = :N AND P.TIPO_PESO = 'M'"
                                   " AND P.QUANTIDADE > 0"),
                    a)
            .toDouble();
    const auto p = binds({{"P", linha}});
    const int cabecas =
        demo.scalar(QStringLiteral(
                        "SELECT QUANTIDADE FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = :P"),
                    p)
            .toInt();
    ASSERT_GE(cabecas, 2);
    // A lot without animals on an order of company 1, which weighs its lots on the purchase budget.
    const double semAnimais =
        demo.scalar(QStringLiteral("SELECT MIN(L.ID_LOTE_ABATE) FROM TORQA_PEC.LOTE_ABATE L,"
                                   " TORQA_PEC.ORDEM_COMPRA_GADO O WHERE"
                                   " O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO AND"
                                   " O.CODIGO_EMPRESA = 1 AND NVL(L.SITUACAO, 'A') = 'A' AND"
                                   " L.NUMERO_LOTE >= 9000"))
            .toDouble();
    const auto s = binds({{"L", semAnimais}});
    const double ordemSemAnimais =
        demo.scalar(QStringLiteral(
                        "SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L"),
                    s)
            .toDouble();
    // Its place in the lot grid (by sequence and key; every lot of a carcass-weight order without start
    // shows).
    const int linhaSemAnimais =
        demo.scalar(
                QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.LOTE_ABATE L, TORQA_PEC.LOTE_ABATE X WHERE"
                               " X.ID_LOTE_ABATE = :L AND L.ID_ORDEM_COMPRA_GADO = X.ID_ORDEM_COMPRA_GADO AND"
                               " (L.SEQUENCIA < X.SEQUENCIA OR (L.SEQUENCIA = X.SEQUENCIA AND"
                               " L.ID_LOTE_ABATE < X.ID_LOTE_ABATE))"),
                s)
            .toInt();
    ASSERT_GT(ordemSemAnimais, 0);
    // A pending order of company 1 with bulls among its items, and the bulls' tables of quality 13 it lacks.
    const double pendente =
        demo.scalar(
                QStringLiteral("SELECT MIN(O.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO O WHERE"
                               " O.CODIGO_EMPRESA = 1 AND O.SITUACAO = 'PE' AND EXISTS (SELECT 1 FROM"
                               " TORQA_PEC.ITEM_ORDEM_COMPRA_GADO I WHERE I.ID_ORDEM_COMPRA_GADO ="
                               " O.ID_ORDEM_COMPRA_GADO AND I.ID_ESPECIE_GADO = 1)"))
            .toDouble();
    ASSERT_GT(pendente, 0);
    const auto o = binds({{"N", pendente}});
    const QString faltam =
        QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.TABELA_DESCONTO T,"
                       " TORQA_PEC.CLASSIFICACAO_PESAGEM C WHERE C.ID_CLASSIFICACAO_PESAGEM ="
                       " T.ID_CLASSIFICACAO_PESAGEM AND C.ID_ESPECIE_GADO = 1 AND"
                       " T.CODIGO_EMPRESA = 1 AND T.ID_QUALIDADE_CARCACA = 13 AND NOT EXISTS"
                       " (SELECT 1 FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO V WHERE"
                       " V.ID_ORDEM_COMPRA_GADO = :N AND V.ID_TABELA_DESCONTO ="
                       " T.ID_TABELA_DESCONTO)");
    const int aVincular = demo.scalar(faltam, o).toInt();
    ASSERT_GT(aVincular, 0);
    const int vinculadas =
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO"
                                   " WHERE ID_ORDEM_COMPRA_GADO = :N"),
                    o)
            .toInt();

    Road r;
    // The prices of the slaughtered lot, after signing again.
    abre(r, abatida);
    r.tab(QStringLiteral("Lotes Abate")).tab(QStringLiteral("Acerto"));
    r.click(QStringLiteral("SpeedButton1"));
    r.in(QStringLiteral("TF_LoginOrdemCompra"))
        .clickOn(QStringLiteral("Edit2"))
        .type(DemoSession::password());
    r.key(Qt::Key_Return);
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.check(QStringLiteral("the edit mode starts on Ras."),
            [](QWidget& w) { return celulaAtual(w, "cxGrid1", "RASTREADO"); });
    // Enter walks to the invoice heads, the cell the company's discount control leaves open.
    r.key(Qt::Key_Return);
    r.check(QStringLiteral("Enter reaches the invoice Qtde"),
            [](QWidget& w) { return celulaAtual(w, "cxGrid1", "QUANTIDADE_ACERTO"); });
    r.type(QString::number(cabecas - 1)).key(Qt::Key_Return);
    // On to the next row: the changed one is saved.
    r.key(Qt::Key_Down);
    QVariant gravadas;
    r.note(QStringLiteral("the row saved"), [&] {
        gravadas = demo.scalar(
            QStringLiteral(
                "SELECT QUANTIDADE_ACERTO FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE ID_LOTE_ABATE_PRECO = :P"),
            p);
    });
    // The net weight now differs from the gross: the detail offers to put it back, and is told no.
    r.click(QStringLiteral("B_Sair"));
    r.answer(QStringLiteral("Existe(m) peso(s) divergente(s)"), QStringLiteral("Não"));

    // A lot without animals cancelled for invoicing, then returned.
    abre(r, ordemSemAnimais);
    r.tab(QStringLiteral("Lotes Abate")).tab(QStringLiteral("Acerto"));
    r.clickCell(QStringLiteral("cxGrid2"), linhaSemAnimais, QStringLiteral("Lote"));
    r.click(QStringLiteral("btnCancelaLote"))
        .answer(QStringLiteral("Confirma o cancelamento do Lote"), QStringLiteral("Sim"));
    QStringList situacoes;
    auto situacao = [&] {
        situacoes
            << demo.scalar(
                       QStringLiteral(
                           "SELECT NVL(SITUACAO, 'A') FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L"),
                       s)
                   .toString();
    };
    r.note(QStringLiteral("cancelled"), situacao);
    r.expectCell(QStringLiteral("cxGrid2"), linhaSemAnimais, QStringLiteral("Cancelado"),
                 QStringLiteral("Sim"));
    r.click(QStringLiteral("btnRetornaLote"))
        .answer(QStringLiteral("Confirma o retono do Lote"), QStringLiteral("Sim"));
    r.note(QStringLiteral("returned"), situacao);
    r.expectCell(QStringLiteral("cxGrid2"), linhaSemAnimais, QStringLiteral("Cancelado"),
                 QStringLiteral("Não"));
    r.click(QStringLiteral("B_Sair"));

    // The pending order's discount tables: the bulls' of quality 13 linked, one percentage changed.
    abre(r, pendente);
    r.tab(QStringLiteral("Tabela de Descontos"));
    r.click(QStringLiteral("btnIncluirTabelaDesconto"));
    r.in(QStringLiteral("TF_OrdemCompraDetalheInsereTabelaDesconto"));
    r.clickOn(QStringLiteral("nedtEspecie")).key(Qt::Key_F3).search(QStringLiteral("Boi"));
    r.expectText(QStringLiteral("lblEspecie"), QStringLiteral("Boi"));
    r.clickOn(QStringLiteral("nedtQualidade")).type(QStringLiteral("13"));
    r.click(QStringLiteral("btnConfirma"));
    r.answer(QStringLiteral("Existem %1 registro(s) a ser(em) gerados. Deseja continuar?").arg(aVincular),
             QStringLiteral("Sim"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.check(QStringLiteral("the linked rows in the grid"), [&](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("tbvTabelaDesconto"));
        const int n = g ? g->model()->rowCount() : -1;
        return n == vinculadas + aVincular ? QString() : QStringLiteral("it shows %1 rows").arg(n);
    });
    r.clickCell(QStringLiteral("tbvTabelaDesconto"), 0, QStringLiteral("% Desconto"));
    r.click(QStringLiteral("btnAlterarTabelaDesconto"));
    r.in(QStringLiteral("TF_TabelaDescontoDetalhe")).clear().type(QStringLiteral("7,25"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    r.expectCell(QStringLiteral("tbvTabelaDesconto"), 0, QStringLiteral("% Desconto"),
                 QStringLiteral("7,25"));
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    // The invoice heads as typed, the net weight the newest weighings of the row's keys.
    EXPECT_EQ(gravadas.toInt(), cabecas - 1);
    const double esperado =
        demo.scalar(QStringLiteral(
                        "SELECT SUM(C.PESO1 + NVL(C.PESO2, 0)) FROM TORQA_PEC.CARCACA_PESAGEM C, "
                        "TORQA_PEC.LOTE_ABATE_PRECO P"
                        " WHERE P.ID_LOTE_ABATE_PRECO = :P AND C.ID_LOTE_ABATE = P.ID_LOTE_ABATE AND"
                        " C.ID_CLASSIFICACAO_PESAGEM = P.ID_CLASSIFICACAO_PESAGEM AND C.ID_TIPIFICACAO_GADO ="
                        " P.ID_TIPIFICACAO_GADO AND C.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO AND "
                        "C.ID_QUALIDADE_CARCACA ="
                        " P.ID_QUALIDADE_CARCACA AND (SELECT COUNT(*) FROM TORQA_PEC.CARCACA_PESAGEM C2 WHERE"
                        " C2.ID_LOTE_ABATE = C.ID_LOTE_ABATE AND C2.ID_CLASSIFICACAO_PESAGEM = "
                        "C.ID_CLASSIFICACAO_PESAGEM"
                        " AND C2.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO AND C2.ID_ESPECIE_GADO = "
                        "C.ID_ESPECIE_GADO"
                        " AND C2.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA AND C2.ID_CARCACA_PESAGEM >"
                        " C.ID_CARCACA_PESAGEM) < P.QUANTIDADE_ACERTO"),
                    p)
            .toDouble();
    EXPECT_GT(esperado, 0);
    EXPECT_NEAR(demo.scalar(QStringLiteral("SELECT PESO_LIQUIDO FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE"
                                           " ID_LOTE_ABATE_PRECO = :P"),
                            p)
                    .toDouble(),
                esperado, 0.001);
    EXPECT_EQ(situacoes, (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
    EXPECT_EQ(demo.scalar(faltam, o).toInt(), 0);
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ORDEM_COMPRA_TABELA_DESCONTO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = :N AND PERCENTUAL_DESCONTO = 7.25 AND"
                                         " USUARIO_ALTERACAO = 'COMPRADOR' AND DATA_ALTERACAO IS NOT NULL"),
                          o)
                  .toInt(),
              1);
}

} // namespace
} // namespace erp::test::road
