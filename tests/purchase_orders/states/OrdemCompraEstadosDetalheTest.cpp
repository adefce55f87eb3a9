// The order detail's state buttons and operations, the re-authentication dialogs, the justification
// dialogs and the hidden "Visualizar Tudo".
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/db/DbError.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbText.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/dialogs/U_JustificativasOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosFixture.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::DialogResult;

// Drives the order detail through its own buttons and dialogs and compares the outcome in the
// database, the form and the recorded dialog texts. The detail is either opened modally from the
// list with B_Altera or built hidden over the list's current row, where its operations are called
// directly. Answers are queued in dialogos and a ModalStep is set up before the click that needs
// them, because the click does not return until the dialog has closed. Code inside a ModalStep
// runs while that dialog is open and has to close it. The fixture's constructor seeds a payment
// form and the employee behind the TESTE account.
class EstadosDetalhe : public OrdemCompraEstadosFixture {
protected:
    EstadosDetalhe() {
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS)"
                           " VALUES (1, 'À Vista', 0)"));
        // ALTERAR_VALOR_NEGOCIADO starts at 0 so that AutorizaAlteracaoNegociacao first meets an
        // account without that right; the test sets it to 1 later.
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
            " CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO, PERMISSAO_ORDEM_COMPRA_GADO,"
            " ALTERAR_VALOR_NEGOCIADO) VALUES (7, 'Comprador Teste', 'TESTE', 1, 0, 1, 0)"));
    }
};

// A hidden detail over the list's row, as the list's actions use it.
struct Oculto {
    // The list is pointed at estado before the form is built on the same estado, so both work on
    // one shared state. AfterConstruction is called by hand because make_unique runs just the C++
    // constructor.
    explicit Oculto(TF_OrdemCompra& l) : lista(l) {
        l.F_OrdemCompraDetalhe = &estado;
        form = std::make_unique<Detalhe>(l, estado, &l);
        form->AfterConstruction();
    }
    // The form goes first, while estado and the list it was built on still exist. Then the list's
    // pointer is cleared, so it does not keep the address of an estado that is about to be
    // destroyed. The list must therefore outlive this object.
    ~Oculto() {
        form.reset();
        lista.F_OrdemCompraDetalhe = nullptr;
    }
    TF_OrdemCompra& lista;
    EstadoDetalheOrdemCompra estado;
    std::unique_ptr<Detalhe> form;
};

// Tells a deliberate stop from a normal return: EAbort gives true, a plain return gives false.
// Other exceptions pass through, so an unexpected error fails the test instead of counting as a
// refusal.
bool aborta(const std::function<void()>& f) {
    try {
        f();
    } catch (const core::EAbort&) {
        return true;
    }
    return false;
}

// Walks one order through PE, FE, AP, FE and PE without leaving the detail, so each step starts
// from what the previous one left on the form.
TEST_F(EstadosDetalhe, FecharAprovarEDesfazerPelosBotoesDoDetalhe) {
    ordemPronta(5);
    permissao(1);
    TF_OrdemCompra& l = lista(5);
    // The body runs later, inside the modal loop that B_Altera starts, and ends with B_Sair so
    // that the loop returns. The check of passo.ran() matters because expectations in a body that
    // did not run would go unnoticed.
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        dialogos->answer(DialogResult::Yes);
        d.SpeedButton25->click();
        EXPECT_EQ(situacao(5), "FE");
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Fechado"));
        EXPECT_EQ(d.SpeedButton25->toolTip(), QStringLiteral("Desfazer fechamento"));
        EXPECT_TRUE(d.SpeedButton38->isEnabled());
        EXPECT_FALSE(d.DBEdit2->isEnabled()) << "the header locks while approval is pending";

        dialogos->answer(DialogResult::Yes);
        // Approval goes through clica, which answers the login with the session's account; closing
        // is clicked directly.
        clica(d.SpeedButton38);
        EXPECT_EQ(situacao(5), "AP");
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Aprovado"));
        EXPECT_EQ(historico(5), QStringList{QStringLiteral("AP")});
        EXPECT_EQ(d.SpeedButton38->toolTip(), QStringLiteral("Desfazer aprovação"));

        dialogos->answer(DialogResult::Yes);
        clica(d.SpeedButton38);
        EXPECT_EQ(situacao(5), "FE");
        // Undoing an approval adds a CA row after the AP row instead of removing it, so the
        // history keeps both events in order.
        EXPECT_EQ(historico(5), (QStringList{QStringLiteral("AP"), QStringLiteral("CA")}));

        dialogos->answer(DialogResult::Yes);
        d.SpeedButton25->click();
        EXPECT_EQ(situacao(5), "PE");
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Descrição Situação"))->AsString(), "Pendente");
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Pendente"));
        EXPECT_TRUE(d.DBEdit2->isEnabled());
        EXPECT_EQ(d.SpeedButton25->toolTip(), QStringLiteral("Fecha Ordem Compra"));
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(webhooks, (QStringList{QStringLiteral("5:I"), QStringLiteral("5:D")}));
    // Just the first four texts are compared, one for each state change; anything asked
    // afterwards, while leaving, is outside this check.
    EXPECT_EQ(dialogos->texts().mid(0, 4),
              (QStringList{msg::ConfirmaFechar, msg::ConfirmaAprovar, msg::ConfirmaDesfazerAprovar,
                           msg::ConfirmaDesfazerFechar}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(EstadosDetalhe, CancelarPeloDetalhe) {
    ordemPronta(5);
    TF_OrdemCompra& l = lista(5);
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        dialogos->answer(DialogResult::Yes);
        // This step is nested in the detail's own: the click on SpeedButton28 opens the
        // justification dialog on top of it, so the step has to exist before that click.
        ModalStep<TF_JustificativaOrdemCompraGado> justifica([&](TF_JustificativaOrdemCompraGado& f) {
            f.DBMemo1->setPlainText(QStringLiteral("Sem caminhão"));
            f.B_Sair->click();
        });
        d.SpeedButton28->click();
        EXPECT_TRUE(justifica.ran());
        EXPECT_EQ(situacao(5), "CA");
        EXPECT_EQ(d.DBTextSituacao->text(), QStringLiteral("Cancelado"));
        EXPECT_EQ(coluna("JUSTIFICATIVA_CANCELAMENTO", 5).toString(), "Sem caminhão");
        EXPECT_EQ(d.SpeedButton28->toolTip(), QStringLiteral("Desfazer cancelamento"));
        // A cancelled order cannot be closed; the button comes back once the cancellation is
        // undone.
        EXPECT_FALSE(d.SpeedButton25->isEnabled());

        dialogos->answer(DialogResult::Yes);
        d.SpeedButton28->click();
        EXPECT_EQ(situacao(5), "PE");
        EXPECT_EQ(d.SpeedButton28->toolTip(), QStringLiteral("Cancela Aprovação"));
        EXPECT_TRUE(d.SpeedButton25->isEnabled());
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(dialogos->texts().mid(0, 2),
              (QStringList{msg::ConfirmaCancelar, msg::ConfirmaDesfazerCancelar}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// With the purchase allowance on, the items and payment forms of the detail are editable exactly while the
// order is pending, whichever state button moved it.
TEST_F(EstadosDetalhe, TravaDaAlcadaSegueFecharECancelar) {
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    ordemPronta(5);
    permissao(1);
    db::Binds b;
    // The allowance row falls on the due date that ordemPronta gives both instalments, 30 days
    // from today, and its 1,000,000 keeps the available cash from standing in the way of the
    // closing.
    b.set(QStringLiteral("DATA"), dia(hoje.addDays(30)));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA, CODIGO_EMPRESA,"
                       " DATA, CAIXA_DISPONIVEL) VALUES (1, 1, :DATA, 1000000)"),
        b);
    TF_OrdemCompra& l = lista(5);
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Takes DBGrid13 as the reference, checks that the payment grid and the two buttons agree
        // with it, and returns the common state. The caller then compares one value per step, and
        // the trace names the step that failed.
        auto editavel = [&d](const char* acao) {
            SCOPED_TRACE(acao);
            const bool livre = !d.DBGrid13->isReadOnly();
            EXPECT_EQ(!d.grd_FormaPagamento->isReadOnly(), livre);
            EXPECT_EQ(d.SpeedButton15->isEnabled(), livre);
            EXPECT_EQ(d.SpeedButton16->isEnabled(), livre);
            return livre;
        };
        EXPECT_TRUE(editavel("aberta"));
        dialogos->answer(DialogResult::Yes);
        d.SpeedButton25->click();
        // A failed ASSERT returns from this lambda, not from the test, and skips the remaining
        // steps that depend on the state.
        ASSERT_EQ(situacao(5), "FE");
        EXPECT_FALSE(editavel("fechada"));
        dialogos->answer(DialogResult::Yes);
        d.SpeedButton25->click();
        ASSERT_EQ(situacao(5), "PE");
        EXPECT_TRUE(editavel("fechamento desfeito"));

        dialogos->answer(DialogResult::Yes);
        ModalStep<TF_JustificativaOrdemCompraGado> justifica([&](TF_JustificativaOrdemCompraGado& f) {
            f.DBMemo1->setPlainText(QStringLiteral("Sem caminhão"));
            f.B_Sair->click();
        });
        d.SpeedButton28->click();
        ASSERT_EQ(situacao(5), "CA");
        EXPECT_FALSE(editavel("cancelada"));
        dialogos->answer(DialogResult::Yes);
        d.SpeedButton28->click();
        ASSERT_EQ(situacao(5), "PE");
        EXPECT_TRUE(editavel("cancelamento desfeito"));

        dialogos->answer(DialogResult::Yes);
        d.SpeedButton25->click();
        dialogos->answer(DialogResult::Yes);
        clica(d.SpeedButton38);
        ASSERT_EQ(situacao(5), "AP");
        EXPECT_FALSE(editavel("aprovada"));
        dialogos->answer(DialogResult::Yes);
        clica(d.SpeedButton38);
        ASSERT_EQ(situacao(5), "FE");
        // Undoing the approval leads back to FE, not PE, so the forms stay locked until the
        // closing is undone as well.
        EXPECT_FALSE(editavel("aprovação desfeita"));
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

// "Visualizar Tudo" switches the simulated-weighings button after a blind login of any valid account.
TEST_F(EstadosDetalhe, VisualizarTudoAlternaAPesagemSimulada) {
    ordemPronta(5);
    TF_OrdemCompra& l = lista(5);
    Oculto o(l);
    Detalhe& d = *o.form;
    ASSERT_TRUE(d.SpeedButton2->isHidden());
    // Opens the login through the menu action, types the account and submits with Return. The mask
    // check proves that the centre of the password box lies outside the visible part of the
    // window. leftOpen has to be false for a wrong password too, since this dialog does not stay
    // for another try.
    auto entra = [&](const QString& usuario, const QString& senha) {
        ModalStep<TF_LoginFaturamento> login([&](TF_LoginFaturamento& f) {
            EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
            EXPECT_FALSE(f.mask().isEmpty());
            EXPECT_FALSE(f.mask().contains(f.Edit2->geometry().center())) << "the password is typed blind";
            f.Edit1->setText(usuario);
            f.Edit2->setText(senha);
            QTest::keyClick(f.Edit2, Qt::Key_Return);
        });
        d.Visualizar1->trigger();
        EXPECT_TRUE(login.ran());
        EXPECT_FALSE(login.leftOpen());
    };
    // The button starts hidden. OUTRO is not the session's account, yet its valid login shows the
    // button; the wrong password leaves it shown; the valid TESTE login hides it again. A failed
    // login must not count as a switch.
    entra(QStringLiteral("OUTRO"), QStringLiteral("outro"));
    EXPECT_FALSE(d.SpeedButton2->isHidden());
    entra(QStringLiteral("TESTE"), QStringLiteral("errada"));
    EXPECT_FALSE(d.SpeedButton2->isHidden());
    entra(QStringLiteral("TESTE"), QStringLiteral("segredo"));
    EXPECT_TRUE(d.SpeedButton2->isHidden());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << "a failed proof closes silently";
}

// The same dialog object is shown twice: first with three wrong passwords and Escape, then with
// the right one. This also proves that a failed round does not spoil the next.
TEST_F(EstadosDetalhe, LoginDaOrdemProvaAContaDaSessao) {
    TF_LoginOrdemCompra f;
    f.AfterConstruction();
    int tentativas = 0;
    ModalStep<TF_LoginOrdemCompra> passo([&](TF_LoginOrdemCompra& d) {
        EXPECT_EQ(d.Edit1->text(), QStringLiteral("TESTE"));
        // Each wrong password keeps the dialog open for another try. Clearing the box first
        // matters, because keyClicks adds to the text already there.
        for (const char* errada : {"errada", "outra", "SEGREDO!"}) {
            d.Edit2->clear();
            QTest::keyClicks(d.Edit2, QString::fromLatin1(errada));
            QTest::keyClick(d.Edit2, Qt::Key_Return);
            ++tentativas;
            EXPECT_TRUE(d.isVisible());
        }
        QTest::keyClick(d.Edit2, Qt::Key_Escape);
    });
    f.ShowModal();
    EXPECT_EQ(tentativas, 3);
    EXPECT_EQ(f.conectou, 0);
    // Three attempts give three equal messages, so Escape adds none of its own.
    EXPECT_EQ(dialogos->texts(), QStringList(3, msg::SenhaNaoCombina));
    EXPECT_FALSE(f.Database_Login.Connected());

    dialogos->clear();
    ModalStep<TF_LoginOrdemCompra> certo([&](TF_LoginOrdemCompra& d) {
        d.Edit1->setText(QStringLiteral("teste"));
        // The password is typed key by key because the box changes capitals to small letters as
        // they arrive: SeGrEdO reads back as segredo.
        QTest::keyClicks(d.Edit2, QStringLiteral("SeGrEdO"));
        EXPECT_EQ(d.Edit2->text(), QStringLiteral("segredo"));
        d.B_Ok->click();
    });
    f.ShowModal();
    EXPECT_EQ(f.conectou, 1);
    EXPECT_EQ(f.current_user, QStringLiteral("teste"));
    // The seeded employee has code 7 under the name TESTE. The login accepts teste, but the lookup
    // of the id does not match that spelling and leaves 0.
    EXPECT_EQ(f.codigo_user, 0) << "the id is looked up by the name as typed";
    EXPECT_TRUE(f.Database_Login.Connected());
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

// Calls the detail's operations without its buttons. Order 5 has no payment forms, which makes its
// closing fail, and order 6 starts at RE, from where it can be calculated.
TEST_F(EstadosDetalhe, OperacoesDiretasDoDetalheOculto) {
    insereOrdem(5, hoje);
    insereOrdem(6, hoje, QStringLiteral("RE"));
    TF_OrdemCompra& l = lista(5);
    {
        Oculto o(l);
        // Closing without payment forms is refused by the detail's own check.
        dialogos->answer(DialogResult::Yes);
        // The Yes only gets past the question; the missing payment forms then stop the closing
        // with EAbort, after the message and before the state changes.
        EXPECT_TRUE(aborta([&] { o.form->Fechar(l.MainTable); }));
        EXPECT_EQ(dialogos->texts(), (QStringList{msg::ConfirmaFechar, msg::SemFormaPagamento}));
        EXPECT_EQ(situacao(5), "PE");

        // Calculation and its undo.
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 6));
        dialogos->clear();
        // Three calls use up three answers: the first Yes moves RE to AC, the second moves AC back
        // to RE, and the No makes the last call return false. The operation picks its direction
        // from the row's current state.
        dialogos->answer(DialogResult::Yes).answer(DialogResult::Yes).answer(DialogResult::No);
        EXPECT_TRUE(o.form->Calcular(l.MainTable));
        EXPECT_EQ(situacao(6), "AC");
        EXPECT_EQ(linha(l, "Situação"), "AC");
        EXPECT_TRUE(o.form->Calcular(l.MainTable));
        EXPECT_EQ(situacao(6), "RE");
        EXPECT_FALSE(o.form->Calcular(l.MainTable));
        EXPECT_EQ(dialogos->texts(),
                  (QStringList{msg::ConfirmaCalcular, msg::ConfirmaDesfazerCalcular, msg::ConfirmaCalcular}));

        // No to the approval question still ends the (empty) transaction.
        dialogos->clear();
        dialogos->answer(DialogResult::No);
        EXPECT_FALSE(o.form->Aprovar(l.MainTable));
        EXPECT_FALSE(banco.database().InTransaction());

        // A procedure that refuses reaches the caller: the order changed behind the row.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET SITUACAO = 'PE' WHERE"
                                  " ID_ORDEM_COMPRA_GADO = 6"));
        dialogos->clear();
        // The row still holds RE while the table says PE, so the question is asked as usual and
        // the refusal comes after this Yes.
        dialogos->answer(DialogResult::Yes);
        EXPECT_THROW(o.form->Calcular(l.MainTable), std::runtime_error);
        EXPECT_EQ(situacao(6), "PE");
    }
    // A state column left empty reads as pending.
    EXPECT_EQ(purchase_orders::situacao_ordem_compra(99), QStringLiteral("PE"));
}

// Follows the checks in their order: an open settlement, the login, then the employee's right.
// Each refusal is lifted in turn so that the next one is reached.
TEST_F(EstadosDetalhe, AutorizaAlteracaoNegociacao) {
    insereOrdem(5, hoje);
    TF_OrdemCompra& l = lista(5);
    Oculto o(l);
    // Returns whether the change was authorised and whether the login appeared. A refusal arrives
    // as EAbort, not as a false result, hence the EXPECT_TRUE inside aborta. The user name is not
    // filled in because the dialog already offers the session's account.
    auto autoriza = [&](bool entra) {
        ModalStep<TF_LoginOrdemCompra> login([&](TF_LoginOrdemCompra& f) {
            f.Edit2->setText(QStringLiteral("segredo"));
            (entra ? f.B_Ok : f.B_Cancel)->click();
        });
        const bool recusou = aborta([&] { EXPECT_TRUE(o.form->AutorizaAlteracaoNegociacao()); });
        return std::make_pair(!recusou, login.ran());
    };
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, "
                              "VALOR_ADIANTAMENTO, ENCERRADO) VALUES (1, 5, 0, 0, 0)"));
    EXPECT_EQ(autoriza(true), std::make_pair(false, false)) << "refused before the login";
    EXPECT_EQ(dialogos->texts(), QStringList{msg::AcertoExistente});

    // A cancelled settlement no longer blocks the change, so the login is reached from here on.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ACERTO SET CANCELADO = 1"));
    dialogos->clear();
    EXPECT_EQ(autoriza(false), std::make_pair(false, true));
    EXPECT_TRUE(dialogos->texts().isEmpty()) << "a cancelled login stops silently";
    EXPECT_EQ(autoriza(true), std::make_pair(false, true));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::SemPermissaoValorNegociado});

    // The hidden form is the same one as before, so the call passes only because the right is read
    // again when it runs.
    banco.exec(QStringLiteral("UPDATE TORQA_RH.FUNCIONARIO SET ALTERAR_VALOR_NEGOCIADO = 1"));
    dialogos->clear();
    EXPECT_EQ(autoriza(true), std::make_pair(true, true));
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

// Which monitoring controls the company's parameters and the order's state show and enable.
TEST_F(EstadosDetalhe, ControlesDeMonitoramento) {
    // The panel is expected when either parameter is on, the tabs and the integration button when
    // the integration is on, and the number is editable while the order is pending. For example, 0
    // and 1 with PE give the panel without the tabs.
    struct Caso {
        int integracao, obrigatorio;
        const char* situacao;
        bool painel, abas, editavel;
    };
    const Caso casos[] = {
        {0, 0, "PE", false, false, true},
        {0, 1, "PE", true, false, true},
        {1, 0, "PE", true, true, true},
        {1, 1, "FE", true, true, false},
    };
    insereOrdem(5, hoje);
    insereOrdem(6, hoje, QStringLiteral("FE"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.integracao << c.obrigatorio << c.situacao);
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UTILIZA_INTEGRACAO_NICEPLANET ="
                           " %1, OBRIGAT_NUMERO_MONITORAMENTO = %2 WHERE CODIGO_EMPRESA = 1")
                .arg(c.integracao)
                .arg(c.obrigatorio));
        TF_OrdemCompra& l = lista(QLatin1String(c.situacao) == QLatin1String("PE") ? 5 : 6);
        {
            // The inner block ends the hidden detail before the list is deleted below, as its
            // destructor still writes to the list.
            Oculto o(l);
            Detalhe& d = *o.form;
            d.ConfiguraMonitoramento();
            // isHidden is used because the detail is not on screen: isVisible would be false for
            // its children whatever the parameters say.
            EXPECT_EQ(!d.pnlNumeroMonitoramentoTac->isHidden(), c.painel);
            EXPECT_EQ(d.PageControl2->isTabVisible(d.PageControl2->indexOf(d.tabMonitoramento)), c.abas);
            EXPECT_EQ(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tbPropriedadeRecebimento)),
                      c.abas);
            EXPECT_EQ(!d.btnIntegracaoNicePlanet->isHidden(), c.abas);
            EXPECT_EQ(d.DBEdtNumeroTAC->isEnabled(), c.editavel);
            // The settlement's grouping by age follows the same parameter row.
            banco.exec(
                QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACERTO_POR_IDADE_ANIMAL = %1"
                               " WHERE CODIGO_EMPRESA = 1")
                    .arg(c.integracao));
            // The column was changed after the detail had been built, so the result shows that the
            // parameter is read at the call.
            EXPECT_EQ(d.AgruparPorIdade(), c.integracao == 1);
        }
        delete F_OrdemCompra.data();
    }
}

TEST_F(EstadosDetalhe, JustificativaDoPrecoDoLote) {
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.MOTIVO_RECLASSIFICACAO VALUES (3, 'Reclassificação')"));
    seed::Lote(1, 5).com(QStringLiteral("ORIGEM"), QStringLiteral("N")).grava(banco);
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.LOTE_ABATE_PRECO (ID_LOTE_ABATE_PRECO, ID_LOTE_ABATE) VALUES (8, 1)"));
    TF_OrdemCompraDetalheJustificativa f;
    f.AfterConstruction();
    // The row to be written is chosen before the dialog opens; price row 8 belongs to the
    // slaughter lot 1 of order 5.
    f.id_lote_abate_preco = 8;
    EXPECT_EQ(f.Caption(), QStringLiteral("Justificativa"));
    ModalStep<TF_OrdemCompraDetalheJustificativa> passo([&](TF_OrdemCompraDetalheJustificativa& d) {
        // The first click has no reason selected: it shows the message and writes no result. The
        // second, with reason 3, closes the dialog with mrOk.
        d.SpeedButton2->click();
        EXPECT_TRUE(d.isVisible()) << "stays open without a reason";
        d.cbMotivo->SetKeyValue(3);
        d.SpeedButton2->click();
    });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    EXPECT_EQ(dialogos->texts(), QStringList{msg::InformeMotivo});
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT ID_MOTIVO_RECLASSIFICACAO FROM TORQA_PEC.LOTE_ABATE_PRECO"))
                  .toInt(),
              3);
}

} // namespace
} // namespace erp::test
