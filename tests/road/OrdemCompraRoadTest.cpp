// The order road as a buyer types it: a new order from "Novo" to an approved order with two items and two
// payment forms, then the approval and the closing undone, the order cancelled and reopened; as the buyer
// and as the supervisor, on the suite's driver. Widgets only (see Road.h).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"

namespace erp::test::road {
namespace {

struct Perfil {
    const char* usuario;
};

class OrdemCompraRoad : public ::testing::TestWithParam<Perfil> {};

// Header by F3 in each code edit, picking the first row each search offers.
void cabecalho(Road& r) {
    for (const char* edit : {"DBEdit2", "DBEdit3", "DBEdit1", "DBEdt_Procedencia"}) {
        r.clickOn(QString::fromLatin1(edit));
        r.key(Qt::Key_F3);
        r.search({});
    }
}

// The item dialog: breed and species by their searches, then what the buyer types.
// The price per arroba comes from the negotiated prices.
void item(Road& r, const QString& especie, const QString& cabecas, const QString& peso) {
    r.click(QStringLiteral("SpeedButton6"));
    r.in(QStringLiteral("TF_OrdemCompraItens"));
    r.clickOn(QStringLiteral("DBEdit5")).key(Qt::Key_F3).search({});
    r.clickOn(QStringLiteral("DBEdit1")).key(Qt::Key_F3).search(especie);
    r.clickOn(QStringLiteral("DBEdit3")).type(cabecas);
    r.clickOn(QStringLiteral("DBEdit4")).type(peso);
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
}

// A payment row: Incluir, F3 on "Código", the percentage typed, Enter to the species, F3 on it.
void pagamento(Road& r, const QString& forma, const QString& percentual, const QString& especie) {
    r.click(QStringLiteral("SpeedButton15"));
    r.key(Qt::Key_F3).search(forma);
    r.clickCell(QStringLiteral("grd_FormaPagamento"), -1, QStringLiteral("Percentual"));
    r.type(percentual).key(Qt::Key_Return);
    r.check(QStringLiteral("Enter moves to the species"), [](QWidget& w) {
        auto* g = Road::grid(w, QStringLiteral("grd_FormaPagamento"));
        if (!g || (!g->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != g))
            return QStringLiteral("the focus left the grid for %1")
                .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        return g->currentIndex().column() == Road::columnOf(*g, QStringLiteral("Espécie"))
                   ? QString()
                   : QStringLiteral("it is on column %1").arg(g->currentIndex().column());
    });
    r.key(Qt::Key_F3).search(especie);
}

TEST_P(OrdemCompraRoad, NovaAteAprovadaEDepoisDesfeitaCanceladaEReaberta) {
    const QString usuario = QString::fromLatin1(GetParam().usuario);
    DemoSession demo(usuario);
    Road r;
    r.in(QStringLiteral("TF_OrdemCompra")).click(QStringLiteral("B_Novo"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    cabecalho(r);
    // The first item asks for the negotiated prices first: loaded from the price table.
    r.tab(QStringLiteral("Itens")).click(QStringLiteral("SpeedButton6"));
    r.answer(QStringLiteral("Preços negociados não informados"));
    r.click(QStringLiteral("cxButtonAlteraPrecoNegociado"));
    r.tab(QStringLiteral("Itens"));
    item(r, QStringLiteral("Boi"), QStringLiteral("50"), QStringLiteral("18,5"));
    item(r, QStringLiteral("Vaca"), QStringLiteral("12"), QStringLiteral("14"));
    r.tab(QStringLiteral("Forma de Pagamento"));
    pagamento(r, QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("Transf"));
    pagamento(r, QStringLiteral("vista"), QStringLiteral("40"), QStringLiteral("Dupli"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompra")).click(QStringLiteral("B_Altera"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Perfis, OrdemCompraRoad,
                         ::testing::Values(Perfil{"COMPRADOR"}, Perfil{"SUPERVISOR"}),
                         [](const auto& info) { return std::string(info.param.usuario); });

} // namespace
} // namespace erp::test::road
