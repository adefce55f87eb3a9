// Walks the lots' road on a fresh demo database as the buyer, by the widgets only (clicks, keys typed into
// the focused control, Enter, messages answered with their first button), and saves one picture per step:
// a slaughtered order's "Lotes Abate" page, the lot prices opened for editing after the re-authentication,
// a row's invoice heads typed and saved, and a lot without animals cancelled and returned for invoicing.
// Stops with a non-zero status when a step does not come up or the database does not hold what the screens
// showed.
//
//   build/tests/lots_settlement/lots_road FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "host/DemoSetup.h"
#include "lots_settlement/PaginasDetalhe.h"
#include "lots_settlement/lots/PaginaLotes.h"
#include "module/Library.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

void clicaCelula(ui::DbGrid* g, int linha, const QString& campo) {
    const QModelIndex i = g->dataModel()->index(linha, g->columnIndex(campo));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
    QApplication::processEvents();
}

int estrada(Album& album) {
    DemoModulo demo(QStringLiteral("COMPRADOR"));
    auto& sessao = demo.sessao;
    Mensagens mensagens(album);
    TF_OrdemCompra* l = F_OrdemCompra;
    if (!l) return album.falha(QStringLiteral("the order list did not open")), 1;
    l->resize(1366, 738);
    l->show();
    // A carcass-weight order of the list whose first lot is closed at slaughter, priced and not released.
    const double numero =
        noBanco(
            *sessao,
            QStringLiteral("SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO C,"
                           " TORQA_PEC.LOTE_ABATE L WHERE L.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO"
                           " AND C.CODIGO_EMPRESA = 1 AND NVL(C.PESO_MORTO, 0) = 1"
                           " AND L.DATA_ENCERRAMENTO IS NOT NULL AND L.DATA_LIBERACAO_FAT IS NULL"
                           " AND EXISTS (SELECT 1 FROM TORQA_PEC.LOTE_ABATE_PRECO P WHERE P.ID_LOTE_ABATE ="
                           " L.ID_LOTE_ABATE AND P.TIPO_PESO = 'M' AND P.QUANTIDADE > 0)"
                           " AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ACERTO A WHERE A.ID_ORDEM_COMPRA_GADO ="
                           " C.ID_ORDEM_COMPRA_GADO)"))
            .toDouble();
    if (numero == 0 || !l->MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero))
        return album.falha(QStringLiteral("no slaughtered order %1 in the list").arg(numero)), 1;
    album.foto(*l, QStringLiteral("lista"), QStringLiteral("order list, order %1 selected").arg(numero));

    double lotePreco = 0, preco = 0;
    ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet12);
        QTabBar* abas = d.pgContratos->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {},
                          abas->tabRect(d.pgContratos->indexOf(d.TabSheet4)).center());
        QApplication::processEvents();
        ui::DbGrid* lotes = d.cxGrid2;
        ui::DbGrid* precos = d.cxGrid1;
        album.foto(d, QStringLiteral("lotes"),
                   QStringLiteral("the \"Lotes Abate\" page: %1 lots, %2 price rows of the first")
                       .arg(lotes->dataModel()->rowCount())
                       .arg(precos->dataModel()->rowCount()));
        for (int linha = 0; linha < lotes->dataModel()->rowCount() && !d.SpeedButton1->isEnabled(); ++linha)
            clicaCelula(lotes, linha, QStringLiteral("NUMERO_LOTE"));
        if (!d.SpeedButton1->isEnabled() || precos->dataModel()->rowCount() == 0) {
            album.falha(QStringLiteral("no lot of the order lets its prices change"));
            d.MainTable->Cancel();
            clica(d.B_Sair);
            return;
        }
        {
            ModalStep<TF_LoginOrdemCompra> login([&](TF_LoginOrdemCompra& f) {
                QTest::keyClicks(f.Edit2, QStringLiteral("demo"));
                album.foto(f, QStringLiteral("login"), QStringLiteral("the re-authentication"));
                clica(f.B_Ok);
            });
            clica(d.SpeedButton1);
            if (!login.ran()) album.falha(QStringLiteral("Altera Preços opened no login"));
        }
        album.foto(d, QStringLiteral("edicao"),
                   QStringLiteral("the prices open for editing, the focus on Ras."));
        // Enter walks the cells the mode opened.
        // The demo's company controls discounts, so the unit price stays locked: the invoice heads change.
        const int unitario = precos->columnIndex(QStringLiteral("QUANTIDADE_ACERTO"));
        clicaCelula(precos, precos->dataModel()->currentRow(), QStringLiteral("RASTREADO"));
        for (int i = 0; i < 30 && precos->currentIndex().column() != unitario; ++i)
            QTest::keyClick(precos, Qt::Key_Return);
        if (precos->currentIndex().column() != unitario) {
            album.falha(QStringLiteral("Enter never reached the invoice Qtde"));
        } else {
            QTest::keyClick(precos, Qt::Key_1);
            if (auto* editor = precos->viewport()->findChild<QLineEdit*>()) {
                editor->selectAll();
                QTest::keyClicks(editor, QStringLiteral("10"));
                album.foto(d, QStringLiteral("digitado"), QStringLiteral("10 typed in the invoice Qtde"));
                QTest::keyClick(editor, Qt::Key_Return);
            }
            lotePreco =
                precos->dataModel()
                    ->valueAt(precos->dataModel()->currentRow(), QStringLiteral("ID_LOTE_ABATE_PRECO"))
                    .toDouble();
            album.foto(d, QStringLiteral("total"), QStringLiteral("the row's net weight and total follow"));
        }
        // On to the next row: the changed one is saved.
        QTest::keyClick(precos, Qt::Key_Down);
        QApplication::processEvents();
        if (lotePreco != 0)
            preco = noBanco(*sessao,
                            QStringLiteral("SELECT QUANTIDADE_ACERTO FROM TORQA_PEC.LOTE_ABATE_PRECO WHERE"
                                           " ID_LOTE_ABATE_PRECO = %1")
                                .arg(qlonglong(lotePreco)))
                        .toDouble();
        album.foto(d, QStringLiteral("gravado"), QStringLiteral("saved: invoice heads %1").arg(preco));

        // A lot without animals or prices: cancelled, then returned.
        auto& pagina = dynamic_cast<lots_settlement::PaginasDetalhe&>(*d.paginasLotesAcerto()).lotes();
        bool achou = false;
        for (int linha = 0; linha < lotes->dataModel()->rowCount() && !achou; ++linha) {
            clicaCelula(lotes, linha, QStringLiteral("NUMERO_LOTE"));
            achou = pagina.btnCancelaLote->isVisible() && pagina.btnCancelaLote->isEnabled();
        }
        if (!achou) {
            std::fprintf(stderr,
                         "note: no lot of this order may be cancelled (animals, prices or no budget)\n");
        } else {
            clica(pagina.btnCancelaLote);
            album.foto(d, QStringLiteral("cancelado"), QStringLiteral("the lot cancelled: red, \"Sim\""));
            clica(pagina.btnRetornaLote);
            album.foto(d, QStringLiteral("retornado"), QStringLiteral("the lot returned"));
        }
        d.MainTable->Cancel();
        clica(d.B_Sair);
    });
    l->B_Altera->click();
    if (!detalhe.ran()) album.falha(QStringLiteral("Altera opened no detail"));
    std::fprintf(stderr, "stored: invoice heads %g; messages: %s\n", preco,
                 qPrintable(mensagens.textos.join(QStringLiteral(" | "))));
    if (preco != 10) album.falha(QStringLiteral("the invoice heads were not stored"));
    return album.ok() ? 0 : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Album album(folder);
        return erp::test::estrada(album);
    });
}
