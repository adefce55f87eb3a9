// Saves pictures of the order state actions for people to look at, on a temporary database: the list's
// bottom bar before and after closing and approving one order (the approval's login dialog on the way), the
// detail's state bar of the approved order, and the three justification dialogs.
//
//   build/tests/purchase_orders/order_states_screenshots FOLDER
#include <QApplication>
#include <QPlainTextEdit>

#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosFixture.h"
#include "support/PictureProgram.h"

namespace erp::test {
namespace {

// Borrows the test fixture for its database, dialogs and helpers, but is driven through take() and
// not by the test runner.
class Pictures : public OrdemCompraEstadosFixture {
public:
    // Needed only to make the class concrete, since the test base leaves it pure virtual.
    void TestBody() override {}

    // Pending events are handled first, so that layout and repaints caused by the last click are
    // in the picture. A failed save is reported and returned, not thrown.
    bool salva(QWidget& w, const QString& arquivo) {
        QApplication::processEvents();
        const bool ok = w.grab().save(m_pasta + QLatin1Char('/') + arquivo);
        if (!ok) std::fprintf(stderr, "not saved: %s\n", qPrintable(arquivo));
        return ok;
    }

    // The steps build on each other: the same order 5 is closed, then approved, then opened in the
    // detail, so moving a picture changes what it shows. Returns 0 only if each picture was saved
    // and no error was collected.
    int take(const QString& pasta) {
        m_pasta = pasta;
        bool ok = true;
        ordemPronta(5);
        permissao(1);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.MOTIVO_RECLASSIFICACAO VALUES (1, 'Reclassificação')"));
        TF_OrdemCompra& l = lista(5);
        l.show();
        // The &= operator does not short-circuit, so one failed save still lets the later pictures
        // be taken.
        ok &= salva(l, QStringLiteral("states_list_pending.png"));

        // The answer has to be in place before the click, because the confirmation is asked while
        // click() is still running.
        dialogos->answer(ui::DialogResult::Yes);
        l.SpeedButton1->click();
        ok &= salva(l, QStringLiteral("states_list_closed.png"));

        dialogos->answer(ui::DialogResult::Yes);
        {
            // Set up before the click that opens the login, since that click returns only after
            // the dialog has closed. The step fills in the form, takes its picture and then
            // presses B_Ok; without that press the program would wait here.
            ModalStep<TF_LoginOrdemCompra> login([&](TF_LoginOrdemCompra& f) {
                f.Edit2->setText(QStringLiteral("segredo"));
                ok &= salva(f, QStringLiteral("states_login.png"));
                f.B_Ok->click();
            });
            l.SpeedButton4->click();
        }
        ok &= salva(l, QStringLiteral("states_list_approved.png"));

        {
            // Same pattern for the detail: B_Sair ends the dialog so that the click on B_Altera
            // can return.
            ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
                ok &= salva(d, QStringLiteral("states_detail_approved.png"));
                d.B_Sair->click();
            });
            l.B_Altera->click();
        }

        // The three justification forms are created directly and shown without a modal loop, so no
        // step object is needed. AfterConstruction is called by hand before their controls are
        // used.
        TF_OrdemCompraJustificativaPreco preco;
        preco.AfterConstruction();
        preco.MemoJustificativa->setPlainText(
            QStringLiteral("Lote de novilhas precoces, acima da tabela por acordo com a diretoria."));
        preco.show();
        ok &= salva(preco, QStringLiteral("states_price_reason.png"));
        preco.hide();

        TF_JustificativaOrdemCompraGado cancelamento(l);
        cancelamento.AfterConstruction();
        cancelamento.DBMemo1->setPlainText(
            QStringLiteral("Produtor desistiu da venda; caminhão não disponível."));
        cancelamento.show();
        ok &= salva(cancelamento, QStringLiteral("states_cancel_reason.png"));
        cancelamento.hide();

        TF_OrdemCompraDetalheJustificativa lote;
        lote.AfterConstruction();
        lote.show();
        // Key 1 is the reason row inserted at the start; the combo needs it to have a text to
        // display.
        lote.cbMotivo->SetKeyValue(1);
        ok &= salva(lote, QStringLiteral("states_lot_reason.png"));
        lote.hide();

        // Errors raised along the way are printed and fail the run even when all the pictures were
        // written.
        if (!erros.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(erros.join(QLatin1Char('\n'))));
        return ok && erros.isEmpty() ? 0 : 1;
    }

private:
    // Set at the start of take(); salva() joins it to the file name with a slash, so it must not
    // be called earlier.
    QString m_pasta;
};

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    // The fixture is created inside the callback, so it lives only while runPictureProgram is
    // running, and the result of take() is handed back to it.
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Pictures p;
        return p.take(folder);
    });
}
