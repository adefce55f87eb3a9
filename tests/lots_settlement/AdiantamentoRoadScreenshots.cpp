// Walks the advances' road on a fresh demo database as the buyer, by the widgets only (keys typed into the
// focused control, clicks, F3, messages answered with their first button), and saves one picture per step:
// a pending order's advances page, a new advance paid by PIX with a phone key typed with its blanks and
// letters dropped, its save, its receipt, its voucher, and a payee account of the settlement typed with the
// bank picked by F3. Stops with a non-zero status when a step does not come up or the database does not hold
// what the screens showed.
//
//   build/tests/lots_settlement/advances_road FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>

#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_Preview.h"
#include "host/DemoSetup.h"
#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"
#include "lots_settlement/payee_accounts/U_OrdemCompraContaFavorecido.h"
#include "module/Library.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

// The item of a radio group by its caption, clicked on its button.
void escolhe(ui::DbRadioGroup* grupo, const QString& legenda) {
    // Clicks the first button whose caption matches exactly and stops there. A caption that
    // matches no button clicks nothing and is not reported here, so a wrong one shows only in the
    // pictures or the final checks.
    for (QRadioButton* b : grupo->findChildren<QRadioButton*>())
        if (b->text() == legenda) {
            // The click lands six pixels from the left edge at half height, on the indicator,
            // because the middle of a button stretched wider than its caption may lie outside the
            // area that reacts.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
            QApplication::processEvents();
            return;
        }
}

// Clicks the control first so that it has the focus, then sends the text key by key, so the
// control's own key handling sees each character as it would from a user. Pending events are run
// before the next step or picture.
void digita(QWidget* w, const QString& texto) {
    clica(w);
    QTest::keyClicks(w, texto);
    QApplication::processEvents();
}

// Returns 0 when every step and check passed, otherwise 1. Only a missing list or a missing order
// ends the walk early; the other failures are noted in the album and the walk goes on, so one run
// can report several of them.
int estrada(Album& album) {
    DemoModulo demo(QStringLiteral("COMPRADOR"));
    auto& sessao = demo.sessao;
    // Keeps the texts of the messages shown along the whole road; the list is compared as a whole
    // at the end.
    Mensagens mensagens(album);
    TF_OrdemCompra* l = F_OrdemCompra;
    if (!l) return album.falha(QStringLiteral("the order list did not open")), 1;
    l->resize(1366, 738);
    l->show();
    // A pending order of company 1 (its payee is typed) without a settlement.
    const double numero =
        noBanco(*sessao,
                QStringLiteral("SELECT MIN(C.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ORDEM_COMPRA_GADO C"
                               " WHERE C.SITUACAO = 'PE' AND C.CODIGO_EMPRESA = 1 AND C.DATA_ABATE >="
                               " TRUNC(SYSDATE) AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ACERTO A WHERE"
                               " A.ID_ORDEM_COMPRA_GADO = C.ID_ORDEM_COMPRA_GADO)"))
            .toDouble();
    if (!l->MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero))
        return album.falha(QStringLiteral("no pending order in the list")), 1;
    album.foto(*l, QStringLiteral("lista"), QStringLiteral("order list, order %1 selected").arg(numero));

    // Each modal step is set up before the click that opens its dialog, because that click returns
    // only after the dialog has closed. The step's function therefore has to end by closing the
    // dialog, and ran() afterwards tells whether the dialog came up at all.
    ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet5);
        album.foto(d, QStringLiteral("adiantamentos"), QStringLiteral("the advances page"));
        {
            ModalStep<TF_OrdemCompraAdiantamento> novo([&](TF_OrdemCompraAdiantamento& e) {
                album.foto(e, QStringLiteral("novo_adiantamento"),
                           QStringLiteral("a new advance and its defaults"));
                digita(e.DBEdit1, QStringLiteral("1500,50"));
                e.DBComboBox1->setFocus();
                QTest::keyClick(e.DBComboBox1, Qt::Key_Down); // COMPRA
                // PIX is chosen before the key type, and the key type before the key, because the
                // type group and the key memo are enabled only by the choices before them.
                escolhe(e.DBRadioGroup1, QStringLiteral("PIX"));
                escolhe(e.rdgTipoChavePix, QStringLiteral("Telefone"));
                digita(e.MemoChavePix, QStringLiteral("64 9x9910-0099"));
                album.foto(e, QStringLiteral("pix"),
                           QStringLiteral("paid by PIX, phone key typed as 64 9x9910-0099"));
                // Saving also brings up the question about the account registry, which is answered
                // with its first button; the final check expects exactly that one message.
                clica(e.B_Grava);
            });
            clica(d.SpeedButton18);
            if (!novo.ran()) album.falha(QStringLiteral("Adiciona opened no advance editor"));
        }
        album.foto(d, QStringLiteral("gravado"), QStringLiteral("the advance in the grid with its totals"));
        {
            ModalStep<TF_Preview> recibo([&](TF_Preview& p) {
                p.resize(1000, 738);
                album.foto(p, QStringLiteral("recibo"), QStringLiteral("the receipt in the preview"));
                clica(p.B_Sair);
            });
            clica(d.SpeedButton8);
            if (!recibo.ran()) album.falha(QStringLiteral("Recibo showed no preview"));
        }
        {
            ModalStep<TF_OrdemCompraAdiantamento> altera([&](TF_OrdemCompraAdiantamento& e) {
                // The voucher opens from inside the advance editor, so its step is nested in the
                // editor's and must be finished before the editor is closed.
                ModalStep<TF_Preview> comprovante([&](TF_Preview& p) {
                    p.resize(1000, 738);
                    album.foto(p, QStringLiteral("comprovante"), QStringLiteral("the advance's voucher"));
                    clica(p.B_Sair);
                });
                clica(e.B_Imprimir);
                if (!comprovante.ran()) album.falha(QStringLiteral("Imprimir showed no voucher"));
                clica(e.B_Sair);
            });
            clica(d.SpeedButton19);
            if (!altera.ran()) album.falha(QStringLiteral("Modifica opened no advance editor"));
        }
        // The payee account's button sits on another page, which has to be in front before it can
        // be clicked.
        d.PageControl2->setCurrentWidget(d.tabContaBancaria);
        {
            ModalStep<TF_OrdemCompraContaFavorecido> conta([&](TF_OrdemCompraContaFavorecido& f) {
                escolhe(f.rdgTipoFavorecido, QStringLiteral("Pessoa Física"));
                ModalStep<TF_PesquisaGlobal5> bancos([&](TF_PesquisaGlobal5& p) {
                    album.foto(p, QStringLiteral("bancos"), QStringLiteral("F3 in the bank edit"));
                    // Takes the row that is current when the search opens, so the bank picked
                    // depends on the order of the demo data.
                    clica(p.B_OK);
                });
                // The click gives the edit the focus, since F3 is meant for the control in which
                // the user is typing.
                clica(f.DBEdit3);
                QTest::keyClick(f.DBEdit3, Qt::Key_F3);
                QApplication::processEvents();
                if (!bancos.ran()) album.falha(QStringLiteral("F3 in the bank edit opened no search"));
                digita(f.DBEdit4, QStringLiteral("4521"));
                digita(f.DBEdit8, QStringLiteral("7"));
                digita(f.DBEdit5, QStringLiteral("88123"));
                digita(f.DBEdit9, QStringLiteral("4"));
                album.foto(f, QStringLiteral("conta_favorecido"),
                           QStringLiteral("the settlement's payee account"));
                clica(f.B_Grava);
            });
            clica(d.btn_NovoContaBancaria);
            if (!conta.ran()) album.falha(QStringLiteral("Incluir opened no payee dialog"));
        }
        album.foto(d, QStringLiteral("contas"), QStringLiteral("the payee account linked to the order"));
        // Drops any edit still open on the order itself before leaving. The advance and the payee
        // account were saved by their own dialogs and are not touched by this.
        d.MainTable->Cancel();
        clica(d.B_Sair);
    });
    l->B_Altera->click();
    if (!detalhe.ran()) album.falha(QStringLiteral("Altera opened no detail"));

    // Goes through an integer because QString::number on a double keeps six significant digits:
    // 1234567 would become 1.23457e+06 and spoil the SQL text.
    const QString ordem = QString::number(qlonglong(numero));
    const QString chave =
        noBanco(*sessao, QStringLiteral("SELECT CHAVE_PIX FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                        " ID_ORDEM_COMPRA_GADO = ") +
                             ordem)
            .toString();
    const int contas =
        noBanco(*sessao, QStringLiteral("SELECT COUNT(*) FROM TORQA_PEC.ACERTO_CONTA_BANCARIA WHERE"
                                        " ID_ORDEM_COMPRA_GADO = ") +
                             ordem)
            .toInt();
    // Printed before the checks, so the stored values are at hand whether or not they pass.
    std::fprintf(stderr, "stored: PIX key %s, payee accounts %d; messages: %s\n", qPrintable(chave), contas,
                 qPrintable(mensagens.textos.join(QStringLiteral(" | "))));
    // The typed 64 9x9910-0099 leaves the digits 64999100099, and the phone type puts +55 in
    // front.
    if (chave != QStringLiteral("+5564999100099"))
        album.falha(QStringLiteral("the advance's key is ") + chave);
    // Comparing the whole list also catches the question being asked twice or not at all.
    if (mensagens.textos != QStringList{QStringLiteral("Deseja incluir no cadastro de contas correntes?")})
        album.falha(QStringLiteral("other messages than the registry's question"));
    if (contas != 1) album.falha(QStringLiteral("no payee account stored"));
    return album.ok() ? 0 : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    // The walk's 0 or 1 is handed back through the runner to become the exit status.
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Album album(folder);
        return erp::test::estrada(album);
    });
}
