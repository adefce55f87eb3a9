// The slaughter-forecast closing and the reprogramming of an order, driven from the order list's buttons
// with the dialogs answered as a user would.
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/schedule/U_OrdemCompraReprogramar.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using ui::DialogResult;
namespace msg = purchase_orders::msg;

// Drives both dialogs through the list's buttons. The helpers open the list on an order, run a
// step inside the modal dialog and read the outcome from the database, so each test checks what
// was stored and not only what was shown.
class Reprogramacao : public OrdemCompraFixture {
protected:
    const QDate hoje = QDate::currentDate();
    // Built from `hoje`, which therefore has to stay declared before it: members are initialised
    // in the order of their declaration.
    const QDate dia = hoje.addDays(3);

    // The list on order `id`.
    TF_OrdemCompra& listaEm(int id) {
        TF_OrdemCompra& l = abreLista();
        // Searches the fixture's day only, so the order asked for must have `dia` as its slaughter
        // date.
        localiza(l, dia);
        EXPECT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        return l;
    }
    // Reads the stored state of the day's forecast for one line. The tests expect F after a
    // closing and P after a reopening.
    QString previsao(int linha = 10) {
        db::Binds b;
        b.set(QStringLiteral("LINHA"), linha);
        b.set(QStringLiteral("DIA"), OrdemCompraFixture::dia(dia));
        return banco
            .scalar(
                QStringLiteral("SELECT SITUACAO FROM TORQA_PEC.ESCALA_PREVISAO_ABATE WHERE ID_LINHA_PRODUCAO"
                               " = :LINHA AND DATA_ABATE = :DIA"),
                b)
            .toString();
    }
    // Clicks the list's forecast button; `passo` runs in the dialog, which is then left as it is.
    bool previsaoPelaLista(TF_OrdemCompra& l,
                           std::function<void(TF_OrdemCompraFecharPrevisaoEscala&)> passo) {
        // Reports whether the dialog was still open after the step, which is how a test tells a
        // refusal from a success.
        bool aberta = false;
        ModalStep<TF_OrdemCompraFecharPrevisaoEscala> step([&](TF_OrdemCompraFecharPrevisaoEscala& f) {
            passo(f);
            // Lets a close that the click has started take effect before the visibility is read.
            QCoreApplication::processEvents();
            aberta = f.isVisible();
            // Ends the dialog in either case; after a refusal it would stay open and the click on
            // the list's button would never return.
            f.done(0);
        });
        l.btnFecharPrevisao->click();
        EXPECT_TRUE(step.ran());
        return aberta;
    }
    // The column holds a day number, so it is read as a double and turned back into a date.
    QDate dataAbate(int id) {
        return core::DaysToDateTime(
                   banco
                       .scalar(QStringLiteral("SELECT DATA_ABATE FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                              " ID_ORDEM_COMPRA_GADO = %1")
                                   .arg(id))
                       .toDouble())
            .date();
    }
};

TEST_F(Reprogramacao, FechaEReabrePrevisaoDoDiaPelaLista) {
    // Order 1 is AP, 2 is FE, 3 is RE and 4 is CA. The closing must succeed with all four on the
    // day, so none of these states holds it back.
    for (int id = 1; id <= 4; ++id)
        insereOrdem(id, dia, QStringList{"AP", "FE", "RE", "CA"}[id - 1]);
    insereOrdem(5, dia, "PE", 1, 11); // another line does not count
    TF_OrdemCompra& l = listaEm(1);
    ASSERT_TRUE(l.btnFecharPrevisao->isVisibleTo(&l));
    EXPECT_EQ(l.btnFecharPrevisao->text(), QStringLiteral("&Fechar Previsão Abate"));
    EXPECT_EQ(l.btnFecharPrevisao->toolTip(), QStringLiteral("Fechar previsão de Escala de Abate por linha"));

    // The answer has to be ready before the click, because the question comes up while the click
    // is still running.
    dialogos->answer(DialogResult::Yes);
    const bool aberta = previsaoPelaLista(l, [&](TF_OrdemCompraFecharPrevisaoEscala& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Fechar Previsão de Abate"));
        // The dialog starts with the date of the list's current order.
        EXPECT_EQ(f.edtDataAbate->Date(), dia);
        EXPECT_EQ(f.btnFechar->text(), QStringLiteral("&Fechar Previsão Abate"));
        f.btnFechar->click();
    });
    // After a successful closing the dialog goes away by itself.
    EXPECT_FALSE(aberta);
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaFecharPrevisao});
    EXPECT_EQ(previsao(), QStringLiteral("F"));
    // The list searched again: the order shows the closed forecast and the button reopens.
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 1));
    EXPECT_EQ(l.btnFecharPrevisao->text(), QStringLiteral("&Reabrir Previsão Abate"));
    EXPECT_EQ(l.btnFecharPrevisao->toolTip(),
              QStringLiteral("Reabrir previsão de Escala de Abate por linha"));

    // Empties the recorded texts, so the check below sees the question of the second run alone.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // The step leaves the caption alone: the dialog must offer the reopening by itself, because
    // the forecast of the day is now closed.
    previsaoPelaLista(l, [](TF_OrdemCompraFecharPrevisaoEscala& f) { f.btnFechar->click(); });
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaReabrirPrevisao});
    // Reopening leaves the row in place with the state P.
    EXPECT_EQ(previsao(), QStringLiteral("P"));
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reprogramacao, RecusasDaPrevisaoDeixamODialogoAbertoESemGravar) {
    // Each day has its own reason to refuse: on `dia` the pending order 2 stands next to a closed
    // one, the next day has a calculated order whose lot carries a closing date, and the day after
    // that has no order at all.
    insereOrdem(1, dia, "FE");
    insereOrdem(2, dia, "PE");
    insereOrdem(3, dia.addDays(1), "AC");
    seed::Lote(1, 3).com(QStringLiteral("DATA_FECHAMENTO"), 46000).grava(banco);
    TF_OrdemCompra& l = listaEm(1);
    // `botao` selects closing or reopening, `pergunta` says whether the confirmation comes before
    // the refusal, and `mensagem` is the refusal itself.
    struct Caso {
        const char* nome;
        QString botao;
        QDate data;
        bool pergunta;
        QString mensagem;
    };
    const QString reabrir = QStringLiteral("&Reabrir Previsão Abate");
    const Caso casos[] = {
        {"sem data", purchase_orders::CaptionFecharPrevisao, QDate(), false,
         msg::DataAbateObrigatoriaPrevisao},
        {"uma ordem pendente", purchase_orders::CaptionFecharPrevisao, dia, true, msg::OrdensNaoFechadas},
        {"ordem calculada", purchase_orders::CaptionFecharPrevisao, dia.addDays(1), true,
         msg::OrdensNaoFechadas},
        {"dia sem ordens", purchase_orders::CaptionFecharPrevisao, dia.addDays(2), true, msg::SemOrdemNaData},
        {"lote com fechamento", reabrir, dia.addDays(1), true, msg::EscalaJaFechada},
        {"reabrir dia sem ordens", reabrir, dia.addDays(2), true, msg::SemOrdemNaData},
    };
    // The list is opened once and the dialog once per case. That works because a refusal stores
    // nothing, so no case changes the ground for the next.
    for (const Caso& c : casos) {
        dialogos->clear();
        // The missing date is refused before the question, so no answer is prepared for it; the
        // other cases get as far as the Yes.
        if (c.pergunta) dialogos->answer(DialogResult::Yes);
        const bool aberta = previsaoPelaLista(l, [&](TF_OrdemCompraFecharPrevisaoEscala& f) {
            // The caption is set by hand because the dialog acts on it: with the reopening caption
            // it asks the reopening question, although no forecast is closed here.
            f.btnFechar->setText(c.botao);
            f.edtDataAbate->SetDate(c.data);
            f.btnFechar->click();
        });
        EXPECT_TRUE(aberta) << c.nome;
        // The texts are compared in order. For the pending order these are the closing question
        // and then the message that orders are not closed; for the missing date there is the
        // message alone.
        QStringList esperado;
        if (c.pergunta)
            esperado << (c.botao == reabrir ? msg::ConfirmaReabrirPrevisao : msg::ConfirmaFecharPrevisao);
        esperado << c.mensagem;
        EXPECT_EQ(dialogos->texts(), esperado) << c.nome;
        EXPECT_EQ(dialogos->calls().back().type, ui::MsgDlgType::Warning) << c.nome;
    }
    // Not one of the refused attempts left a forecast row behind.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ESCALA_PREVISAO_ABATE")), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reprogramacao, ErroDoProcedimentoDaPrevisaoEMostradoEODialogoFica) {
    insereOrdem(1, dia, "FE");
    TF_OrdemCompra& l = listaEm(1);
    // Reopening a forecast that is not closed: the procedure refuses.
    dialogos->answer(DialogResult::Yes);
    const bool aberta = previsaoPelaLista(l, [](TF_OrdemCompraFecharPrevisaoEscala& f) {
        // The only order is closed, so the dialog's own checks pass and the refusal has to come
        // from the procedure.
        f.btnFechar->setText(QStringLiteral("&Reabrir Previsão Abate"));
        f.btnFechar->click();
    });
    EXPECT_TRUE(aberta);
    // The first text is the question and the second the failure, which puts the dialog's own words
    // in front of the database error. Only the beginning is compared, so the rest of the error
    // text may vary.
    ASSERT_EQ(dialogos->texts().size(), 2);
    EXPECT_TRUE(dialogos->texts()[1].startsWith(msg::ErroFecharEscala + QStringLiteral("ORA-20104: ")))
        << dialogos->texts()[1].toStdString();
    EXPECT_EQ(dialogos->calls()[1].type, ui::MsgDlgType::Warning);
}

TEST_F(Reprogramacao, BotaoDaPrevisaoSoComOParametro) {
    // The order belongs to another company and line than the ones the list starts with, so the
    // button is visible at first.
    insereOrdem(1, dia, "FE", 2, 20); // company 2 does not use the forecast closing
    TF_OrdemCompra& l = abreLista();
    EXPECT_TRUE(l.btnFecharPrevisao->isVisibleTo(&l));
    // Setting the key alone does not stand for a user's choice, so the handler that follows the
    // closing of the drop-down is called as well.
    l.DBLookupComboBox1->SetKeyValue(20);
    l.DBLookupComboBox1CloseUp();
    EXPECT_FALSE(l.btnFecharPrevisao->isVisibleTo(&l));
}

// ---- reprogramming ------------------------------------------------------------------------------------

class Reprogramar : public Reprogramacao {
protected:
    // Reprograms order `id` to `abate`/`embarque` from the list; true when the dialog closed with OK.
    bool reprograma(int id, const QDate& abate, const QDate& embarque) {
        TF_OrdemCompra& l = listaEm(id);
        // A value that is neither OK nor none, so a step that never ran cannot pass for a success.
        int resultado = -1;
        ModalStep<TF_OrdemCompraReprogramar> step([&](TF_OrdemCompraReprogramar& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Reprogramar para Nova Data de Abate"));
            f.edtDataAbate->SetDate(abate);
            f.edtDataEmbarque->SetDate(embarque);
            f.btnReprogramar->click();
            QCoreApplication::processEvents();
            // Read before done(0), which would replace the result the dialog has given.
            resultado = f.ModalResult();
            // A dialog that accepted the dates has already closed; only a refused one has to be
            // ended here.
            if (f.isVisible()) f.done(0);
        });
        l.btnReprogramar->click();
        EXPECT_TRUE(step.ran());
        return resultado == ui::mrOk;
    }
};

TEST_F(Reprogramar, MoveAOrdemEOsLotesAindaNaoAbatidos) {
    insereOrdem(1, dia, "FE");
    insereOrdem(2, dia.addDays(7), "FE");
    // Lot 1 belongs to the order that moves. Lot 2 already holds sequence 1 on the target day, so
    // the moved lot has to find a free place there.
    for (const char* sql : {"INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, "
                            "SEQUENCIA) VALUES (1, 1, "
                            ":DIA, 1)",
                            "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA, "
                            "SEQUENCIA) VALUES (2, 2, "
                            ":NOVO, 1)"}) {
        db::Binds b;
        // Both values are bound for both statements, although each statement names only one of
        // them.
        b.set(QStringLiteral("DIA"), OrdemCompraFixture::dia(dia));
        b.set(QStringLiteral("NOVO"), OrdemCompraFixture::dia(dia.addDays(7)));
        banco.exec(QString::fromLatin1(sql), b);
    }
    dialogos->answer(DialogResult::Yes);
    // The shipment date is today, the earliest one the dialog accepts, while the slaughter moves a
    // week on.
    EXPECT_TRUE(reprograma(1, dia.addDays(7), hoje));
    EXPECT_EQ(dialogos->texts(), QStringList{msg::ConfirmaReprogramar});
    EXPECT_EQ(dataAbate(1), dia.addDays(7));
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT DATA_EMBARQUE FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE"
                                         " ID_ORDEM_COMPRA_GADO = 1"))
                  .toDouble(),
              OrdemCompraFixture::dia(hoje));
    // The lot goes to the end of the new day's sequence.
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DATA FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1"))
                  .toDouble(),
              OrdemCompraFixture::dia(dia.addDays(7)));
    // Lot 1 had sequence 1 on its old day. On the new day that number is taken by lot 2, so it
    // becomes 2.
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT SEQUENCIA FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1"))
            .toInt(),
        2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Reprogramar, ValidacoesNaOrdemDoDialogo) {
    insereOrdem(1, dia, "FE");
    insereOrdem(2, dia, "FE");
    // An approved order with a futures negotiation in state A, which is refused only while the
    // acceptance parameter set below is 1.
    insereOrdem(seed::Ordem(3)
                    .abate(dia)
                    .situacao(QStringLiteral("AP"))
                    .com(QStringLiteral("NEGOCIACAO_MERCADO_FUTURO"), 1)
                    .com(QStringLiteral("SITUACAO_NEGOCIACAO_M_FUTURO"), QStringLiteral("A")));
    // Order 2 has two lots and only lot 8 has a slaughter record, so a check that looked at the
    // first lot alone would let the order through.
    seed::Lote(7, 2).grava(banco);
    seed::Lote(8, 2).grava(banco);
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.REGISTRO_ABATE (ID_REGISTRO_ABATE, ID_LOTE_ABATE) VALUES (1, 8)"));
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 1"));
    const QDate ontem = hoje.addDays(-1);
    struct Caso {
        const char* nome;
        int ordem;
        QDate abate, embarque;
        QString mensagem;
    };
    // Each case breaks one rule and keeps the other values valid, so the message names the rule
    // that was hit. Today is valid for both dates, and yesterday is the nearest date that is not.
    const Caso casos[] = {
        {"sem nova data", 1, QDate(), hoje, msg::NovaDataObrigatoria},
        {"nova data ontem", 1, ontem, hoje, msg::NovaDataMenorHoje},
        {"sem embarque", 1, hoje, QDate(), msg::EmbarqueObrigatorio},
        {"embarque ontem", 1, hoje, ontem, msg::EmbarqueMenorHoje},
        {"abate iniciado num dos lotes", 2, hoje, hoje, msg::AbateIniciado},
        {"mercado futuro aceito", 3, hoje, hoje, msg::NegociacaoFuturaAceita},
    };
    for (const Caso& c : casos) {
        dialogos->clear();
        EXPECT_FALSE(reprograma(c.ordem, c.abate, c.embarque)) << c.nome;
        // The refusal is the only text: the checks run before the confirmation, so no answer is
        // needed.
        EXPECT_EQ(dialogos->texts(), QStringList{c.mensagem}) << c.nome;
        // These refusals are shown as errors, whereas those of the forecast dialog are warnings.
        EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Error) << c.nome;
        // The order still has its first date, so no check comes after the order has been written.
        EXPECT_EQ(dataAbate(c.ordem), dia) << c.nome;
    }
    // Without the acceptance parameter the accepted futures order moves; today is not before today.
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET ACEITE_NEGOCIACAO_FUTURA = 0"));
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // Both dates are today, which shows the lower limit itself is allowed.
    EXPECT_TRUE(reprograma(3, hoje, hoje));
    EXPECT_EQ(dataAbate(3), hoje);
    // A "No" keeps the dialog and the order.
    dialogos->clear();
    dialogos->answer(DialogResult::No);
    // The dialog stays open after the No, so the helper ends it and the result is not OK.
    EXPECT_FALSE(reprograma(1, hoje, hoje));
    EXPECT_EQ(dataAbate(1), dia);
}

TEST_F(Reprogramar, FalhaDoProcedimentoNaoMoveNada) {
    // Company 2 uses the daily purchase allowance and has none for the new day: the procedure moves the
    // order and its lot, then refuses; nothing of it may stay.
    insereOrdem(1, dia, "FE", 2, 20);
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA,"
                              " SEQUENCIA) VALUES (1, 1, %1, 1)")
                   .arg(OrdemCompraFixture::dia(dia)));
    TF_OrdemCompra& l = abreLista();
    // The line has to be chosen before the search, or the order would not be among the rows found
    // and Locate would fail. This is why the test does not go through reprograma().
    l.DBLookupComboBox1->SetKeyValue(20);
    l.DBLookupComboBox1CloseUp();
    localiza(l, dia);
    ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), 1));
    dialogos->answer(DialogResult::Yes);
    bool aberta = false;
    ModalStep<TF_OrdemCompraReprogramar> step([&](TF_OrdemCompraReprogramar& f) {
        f.edtDataAbate->SetDate(dia.addDays(1));
        f.edtDataEmbarque->SetDate(dia);
        f.btnReprogramar->click();
        QCoreApplication::processEvents();
        // Both conditions are needed: the dialog must still be visible and must not have been
        // given a result, so the user can correct the date and try again.
        aberta = f.isVisible() && f.ModalResult() == ui::mrNone;
        f.done(0);
    });
    l.btnReprogramar->click();
    ASSERT_TRUE(step.ran());
    EXPECT_TRUE(aberta);
    // The question comes first and the failure second. The failure text joins the dialog's message
    // and the database error with a carriage return.
    ASSERT_EQ(dialogos->texts().size(), 2);
    EXPECT_TRUE(
        dialogos->texts()[1].startsWith(msg::FalhaReprogramar + QStringLiteral("\rErro: ORA-20123: ")))
        << dialogos->texts()[1].toStdString();
    // The order and its lot are checked separately, because the procedure changes both before it
    // fails and undoing only one of them would leave them on different days.
    EXPECT_EQ(dataAbate(1), dia);
    EXPECT_EQ(banco.scalar(QStringLiteral("SELECT DATA FROM TORQA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1"))
                  .toDouble(),
              OrdemCompraFixture::dia(dia));
    // The failure must also end the transaction; one left open would take in whatever is written
    // next.
    EXPECT_FALSE(banco.database().InTransaction());
    // With the day's allowance the same move goes through.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA, CODIGO_EMPRESA,"
                       " DATA) VALUES (1, 2, %1)")
            .arg(OrdemCompraFixture::dia(dia.addDays(1))));
    // Removes the texts of the failed attempt and prepares a new Yes for the second one.
    dialogos->clear();
    dialogos->answer(DialogResult::Yes);
    // This step does not end the dialog itself: a successful move closes it, and the click below
    // returns only then.
    ModalStep<TF_OrdemCompraReprogramar> step2([&](TF_OrdemCompraReprogramar& f) {
        f.edtDataAbate->SetDate(dia.addDays(1));
        f.edtDataEmbarque->SetDate(dia);
        f.btnReprogramar->click();
    });
    l.btnReprogramar->click();
    // The same dates as in the failed attempt now move the order by one day, so the missing
    // allowance was the only obstacle.
    EXPECT_EQ(dataAbate(1), dia.addDays(1));
}

} // namespace
} // namespace erp::test
