// Walks an advance's title on a fresh demo database as the buyer, by the widgets (clicks, keys typed into
// the focused control, messages answered with their first button), and saves one picture per step at
// 1366x768: the advances page, the new title on each of its tabs, the saved advance with its title's key,
// and the title reopened. Stops with a non-zero status when a step does not come up or the database does
// not hold what the screens showed.
//
//   build/tests/payables/titles_road FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "host/DemoSetup.h"
#include "lots_settlement/PaginasDetalhe.h"
#include "lots_settlement/advances/PaginaAdiantamentos.h"
#include "module/Library.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

// Goes through the screens and then compares the database with what was typed. A failure that
// leaves nothing to walk ends it at once with 1; failures inside the dialogs are noted in the
// album, and the status at the end is taken from there.
int estrada(Album& album) {
    DemoModulo demo(QStringLiteral("COMPRADOR"));
    auto& sessao = demo.sessao;
    // Created before the first form is shown, so that it is in place for every message of the
    // walk. The texts it collects are printed at the end.
    Mensagens mensagens(album);
    TF_OrdemCompra* l = F_OrdemCompra;
    if (!l) return album.falha(QStringLiteral("the order list did not open")), 1;
    l->resize(1366, 768);
    l->show();
    // A pending order of company 1 with an advance still without a title, its producer a supplier.
    const QString onde = QStringLiteral(
        " FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO A, TORQA_PEC.ORDEM_COMPRA_GADO C, TORQA_MAT.FORNECEDOR F"
        " WHERE C.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO AND F.ID_ENTIDADE = "
        "C.ID_ENTIDADE_PROPRIETARIO"
        " AND C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1 AND A.SEQUENCIAL_TITULO_PAGAR IS NULL"
        " AND A.DATA_PAGAMENTO IS NOT NULL AND C.DATA_ABATE >= TRUNC(SYSDATE)");
    // The lowest key is taken so that the same data leads to the same advance. If nothing matches,
    // MIN is null and becomes 0 here, and the run ends at the Locate below.
    const double adiantamento =
        noBanco(*sessao, QStringLiteral("SELECT MIN(A.ID_ADIANTAMENTO_COMPRA_GADO)") + onde).toDouble();
    const double numero =
        noBanco(*sessao, QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"
                                        " WHERE ID_ADIANTAMENTO_COMPRA_GADO = %1")
                             .arg(adiantamento))
            .toDouble();
    // The list must stand on this order, because Altera opens the order of the current row.
    if (!l->MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero))
        return album.falha(QStringLiteral("no pending order with an advance in the list")), 1;

    // Each step is prepared before the click that opens its form, since that click does not return
    // until the form is closed. What is written here runs while the click on Altera is still
    // waiting.
    ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
        d.resize(1366, 768);
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        auto* paginas = dynamic_cast<lots_settlement::PaginasDetalhe*>(d.paginasLotesAcerto());
        if (!paginas) return album.falha(QStringLiteral("the detail has no advances page"));
        // Makes the chosen advance the current row, so that the button for its title acts on this
        // advance and not on another one of the order.
        paginas->adiantamentos().Q_Adiantamento.Locate(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"),
                                                       adiantamento);
        album.foto(d, QStringLiteral("adiantamentos"),
                   QStringLiteral("the advances page, advance %1").arg(adiantamento));
        {
            // The step lives in its own block so that it is gone before the next one, which waits
            // for a form of the same type.
            ModalStep<TF_Titulo_Pagar_Detalhe> novo([&](TF_Titulo_Pagar_Detalhe& t) {
                t.resize(1366, 768);
                for (int i = 0; i < t.PageControl1->count(); ++i) {
                    // Hidden tabs are skipped but keep their index, so the numbers in the picture
                    // names may have gaps.
                    if (!t.PageControl1->isTabVisible(i)) continue;
                    t.PageControl1->setCurrentIndex(i);
                    album.foto(t, QStringLiteral("titulo_aba%1").arg(i),
                               QStringLiteral("the new title, tab \"%1\"").arg(t.PageControl1->tabText(i)));
                }
                // The loop ended on the last visible tab. The first is brought back so that the
                // remark can be clicked and take the keys.
                t.PageControl1->setCurrentIndex(0);
                // The buyer adds a remark and saves.
                clica(t.DBMemo_Observacao);
                QTest::keyClicks(t.DBMemo_Observacao, QStringLiteral("Adiantamento combinado na compra."));
                clica(t.B_Grava);
            });
            clica(d.SpeedButton7);
            // If the form never came up, nothing inside the step ran and nothing there could
            // report it, so it is noted here.
            if (!novo.ran()) album.falha(QStringLiteral("Título opened no title"));
        }
        album.foto(d, QStringLiteral("vinculado"), QStringLiteral("the advance with its title's key"));
        {
            // The same button is clicked again, but the advance now has its title's key, so the
            // existing title must open instead of a new one.
            ModalStep<TF_Titulo_Pagar_Detalhe> reaberto([&](TF_Titulo_Pagar_Detalhe& t) {
                t.resize(1366, 768);
                album.foto(t, QStringLiteral("reaberto"),
                           QStringLiteral("the title reopened for alteration"));
                clica(t.B_Sair);
            });
            clica(d.SpeedButton7);
            if (!reaberto.ran()) album.falha(QStringLiteral("Título did not reopen the title"));
        }
        // Drops any change still open on the order before leaving. The title's key must be stored
        // without the order being saved, which the query below confirms.
        d.MainTable->Cancel();
        clica(d.B_Sair);
    });
    l->B_Altera->click();
    if (!detalhe.ran()) album.falha(QStringLiteral("Altera opened no detail"));

    // Read from the database and not from the form, so that a key shown on the screen but not
    // stored is noticed.
    const QVariant titulo = noBanco(*sessao, QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM"
                                                            " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                                            " ID_ADIANTAMENTO_COMPRA_GADO = %1")
                                                 .arg(adiantamento));
    const QString observacao =
        noBanco(
            *sessao,
            QStringLiteral("SELECT OBSERVACAO FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = %1")
                .arg(titulo.toLongLong()))
            .toString();
    // Printed before the checks, so the stored values and the messages are in the output even when
    // a check fails.
    std::fprintf(stderr, "stored: title %s, remark \"%s\"; messages: %s\n", qPrintable(titulo.toString()),
                 qPrintable(observacao), qPrintable(mensagens.textos.join(QStringLiteral(" | "))));
    if (titulo.isNull()) album.falha(QStringLiteral("the advance has no title"));
    if (observacao != QStringLiteral("Adiantamento combinado na compra."))
        album.falha(QStringLiteral("the remark stored is ") + observacao);
    // The steps cannot return a status of their own, so a single failure noted in any of them
    // makes the result 1.
    return album.ok() ? 0 : 1;
}

} // namespace
} // namespace erp::test

// The album writes into the folder given on the command line, and the walk's result is handed back
// through runPictureProgram as the exit status.
int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Album album(folder);
        return erp::test::estrada(album);
    });
}
