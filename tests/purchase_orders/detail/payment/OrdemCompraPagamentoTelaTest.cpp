// The order detail's payment forms on a temporary database, driven as the user does: include, type, move
// between columns, save, delete; each saved row is stored at once and its rules refuse with their messages.
#include <QPushButton>
#include <QToolButton>

#include "forms/U_PesquisaGlobal5.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/payment/OrdemCompraPagamentoRegras.h"
#include "purchase_orders/detail/payment/PaginaFormaPagamento.h"
#include "purchase_orders/list/OrdemCompraConsulta.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;
namespace pg = purchase_orders::pagamento;

// Seeds the rows that every test here relies on and wraps the route to the screen: a test stores
// orders, payments and cash in banco, works on the payment dataset inside noDetalhe, and then
// reads the tables back to see what was really written. The messages shown to the user are
// collected in dialogos.
class OrdemCompraPagamentoTela : public OrdemCompraFixture {
protected:
    // The tests count on these keys: form 1 is cash with 0 days, form 2 has 15 days and form 3 has
    // 30, both on term, and species 1 is "DP". A change in the days moves the expected due dates
    // and the outcome of the minimum-term checks.
    OrdemCompraPagamentoTela() {
        for (
            const char* sql : {
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES"
                " (1, 'À Vista', 0, 'VI')",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES"
                " (2, '15 dias', 15, 'PR')",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS, TIPO) VALUES"
                " (3, '30 dias', 30, 'PR')",
                "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                "VALUES (1, 'DP', 'Duplicata')",
                "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
                "PERMISSAO_ORDEM_COMPRA_GADO) VALUES (7, 'Comprador Teste', 'TESTE', 1)",
            })
            banco.exec(QString::fromUtf8(sql));
    }
    // An order of 20 heads of 15 @ at 300 (90,000.00) slaughtered on `abate`.
    void ordem(int id, const QDate& abate) {
        insereOrdem(seed::Ordem(id).abate(abate).item(
            seed::Item(id).especie(1).quantidade(20).pesoMedio(15).valorArroba(300)));
    }
    // Payment row 100 + `id`, clear of the sequence's keys.
    void pagamento(int id, int oc, double percentual, const QDate& data, int codigo = 1) {
        seed::Pagamento(100 + id, QStringLiteral("VI"), percentual)
            .ordem(oc)
            .com(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), codigo)
            .com(QStringLiteral("DATA"), data)
            .com(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"), 1)
            .grava(banco);
    }
    void caixa(int empresa, const QDate& data, double disponivel) {
        // The same amount fills the forecast and the available cash, with nothing bought or billed
        // yet, so each row starts consistent and a test can name the day's cash directly.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA,"
                           " CODIGO_EMPRESA, DATA, CAIXA_PREVISTO, VALOR_COMPRADO, VALOR_FATURADO,"
                           " CAIXA_DISPONIVEL) VALUES (TORQA_PEC.SQ_ALCADA_COMPRA_DIARIA.NEXTVAL, :E, :D,"
                           " :C, 0, 0, :C)"),
            binds({{"E", empresa}, {"D", dia(data)}, {"C", disponivel}}));
    }
    // Names are given without the colon, and one name may serve several places in the statement,
    // as :C does in caixa.
    static db::Binds binds(std::initializer_list<std::pair<const char*, QVariant>> valores) {
        db::Binds b;
        for (const auto& [n, v] : valores)
            b.set(QString::fromLatin1(n), v);
        return b;
    }
    QVariant gravado(const QString& sql) { return banco.scalar(sql); }
    double percentual(int id) {
        // Adds the same 100 as pagamento, so percentual(1) reads row 101. It reads the table and
        // not the grid, which shows whether an edit was really stored.
        return gravado(QStringLiteral("SELECT PORCENTAGEM FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA WHERE"
                                      " ID_FORMA_PAGAMEN_ORDEM_COMPRA = %1")
                           .arg(100 + id))
            .toDouble();
    }
    // Opens order `id` in the detail and runs `f` while it is shown; leaves without saving.
    void noDetalhe(const std::function<void(Detalhe&)>& f) {
        TF_OrdemCompra& l = abreLista();
        // The step has to exist before the click on B_Altera, because the detail is modal and the
        // click returns only after it closes. The exit button is pressed only if `f` left the
        // detail open.
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            f(d);
            if (d.isVisible()) d.B_Sair->click();
        });
        l.B_Altera->click();
        // Without this check a detail that never opened would let the test pass with none of its
        // expectations run.
        ASSERT_TRUE(passo.ran());
    }
    // Looks the field up on each call and acts on the dataset's current row, so after Append,
    // Locate or Cancel the same name refers to another record. The names carry accents, hence the
    // UTF-8 conversion.
    db::Field* campo(Detalhe& d, const char* nome) {
        return d.pagamento().Q_Forma_Pagamento.FieldByName(QString::fromUtf8(nome));
    }
    // Read once per test, so that seeded dates and expected dates agree even if midnight passes
    // while it runs.
    const QDate hoje = QDate::currentDate();
};

TEST_F(OrdemCompraPagamentoTela, IncluiPorCodigoDigitadoEGravaNaHora) {
    ordem(5, hoje);
    noDetalhe([&](Detalhe& d) {
        d.SpeedButton15->click();
        ASSERT_EQ(d.pagamento().Q_Forma_Pagamento.State(), db::DataSetState::Insert);
        // The typed code fills the description, kind, days and the due date from the slaughter date.
        campo(d, "Código")->SetAsString(QStringLiteral("3"));
        EXPECT_EQ(campo(d, "Descrição")->AsString(), QStringLiteral("30 dias"));
        EXPECT_EQ(campo(d, "FORMA_PAGAMENTO")->AsString(), QStringLiteral("PR"));
        EXPECT_EQ(campo(d, "DESCRICAO_FORMA_PAGAMENTO")->AsString(), QStringLiteral("A Prazo"));
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), hoje.addDays(30));
        campo(d, "Percentual")->SetAsString(QStringLiteral("100"));
        // Typed in lower case on purpose: the species is still found, its key is filled in at
        // once, and after the save the field shows the code as "DP".
        campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("dp"));
        EXPECT_EQ(campo(d, "SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 1);
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
        // Stored before the order is saved, with its instalment of the order's value.
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"),
                              QStringLiteral("ID_ORDEM_COMPRA_GADO = 5 AND PORCENTAGEM = 100 AND "
                                             "VALOR_PARCELA = 90000 AND SEQUENCIAL_ESPECIE_TITULO = 1")),
                  1);
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.RecordCount(), 1);
        EXPECT_EQ(campo(d, "ESPECIE_TITULO")->AsString(), QStringLiteral("DP"));

        // A species that does not exist is refused as the user types it.
        d.pagamento().Q_Forma_Pagamento.Edit();
        // The refusal comes from setting the field, before any Post. The Cancel below drops the
        // edit, so that the delete starts from the stored row.
        EXPECT_THROW(campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("XX")), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{pg::msg::EspecieNecessaria});
        d.pagamento().Q_Forma_Pagamento.Cancel();

        // Deleting writes at once too.
        d.SpeedButton16->click();
        // The order itself has not been saved at this point, so an empty table proves that the
        // delete did not wait for it.
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA")), 0);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraPagamentoTela, SomaDosPercentuaisUsaOValorQueSeGrava) {
    ordem(5, hoje);
    pagamento(1, 5, 60, hoje);
    pagamento(2, 5, 40, hoje);
    noDetalhe([&](Detalhe& d) {
        ASSERT_TRUE(
            d.pagamento().Q_Forma_Pagamento.Locate(QStringLiteral("ID_FORMA_PAGAMEN_ORDEM_COMPRA"), 101));
        // Typing 70 over 60 and moving to another column remembers 70 as the row's previous value: the
        // check must still count the 40 stored beside it.
        d.pagamento().Q_Forma_Pagamento.Edit();
        // The check must add 70 to the 40 stored in the other row, which gives 110. Taking the
        // stored total of 100 and subtracting the remembered 70 would leave 30 for the others, and
        // 30 + 70 would wrongly pass as 100.
        campo(d, "Percentual")->SetAsFloat(70);
        d.pagamento().view_FormaPagamentoFocusedItemChanged(QStringLiteral("Percentual"),
                                                            QStringLiteral("Data"));
        EXPECT_DOUBLE_EQ(d.pagamento().PercentualAnteriorFormaPagamento, 70.0);
        EXPECT_THROW(d.pagamento().Q_Forma_Pagamento.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{pg::msg::SomaPercentual});
        // A refused sum leaves the row in edit, so the user can correct it; the next step relies
        // on this and sets 50 without calling Edit again.
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.State(), db::DataSetState::Edit);
        EXPECT_DOUBLE_EQ(percentual(1), 60.0);

        // 50 beside the stored 40 passes.
        campo(d, "Percentual")->SetAsFloat(50);
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_DOUBLE_EQ(percentual(1), 50.0);

        // A new row of 20 beside 50 + 40 is refused; of 10 it passes.
        dialogos->clear();
        d.pagamento().Q_Forma_Pagamento.Append();
        campo(d, "Código")->SetAsFloat(1);
        campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("DP"));
        campo(d, "Percentual")->SetAsFloat(20);
        EXPECT_THROW(d.pagamento().Q_Forma_Pagamento.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{pg::msg::SomaPercentual});
        // Text that is no number is refused as typed; a negative one when saved.
        EXPECT_THROW(campo(d, "Percentual")->SetAsString(QStringLiteral("dez")), core::EConvertError);
        // With 50 + 40 stored, -10 would bring the sum to 80 and satisfy the limit, so it has to
        // be refused for its sign. The dialogs are not cleared in between, hence the look at the
        // last message only.
        campo(d, "Percentual")->SetAsFloat(-10);
        EXPECT_THROW(d.pagamento().Q_Forma_Pagamento.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts().last(), pg::msg::PercentualInvalido);
        campo(d, "Percentual")->SetAsFloat(10);
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_NEAR(
            gravado(QStringLiteral("SELECT SUM(PORCENTAGEM) FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"))
                .toDouble(),
            100.0, 1e-9);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraPagamentoTela, DezVirgulaUmNoveVezesMaisNoveVirgulaUmFecham100) {
    ordem(5, hoje);
    // Nine stored rows of 10.1 make 90.9, and the typed 9.1 completes 100. Added as doubles they
    // miss 100 by a tiny amount, so this shows through the screen and the database that the sum is
    // compared at the stored precision.
    for (int i = 1; i <= 9; ++i)
        pagamento(i, 5, 10.1, hoje);
    noDetalhe([&](Detalhe& d) {
        d.pagamento().Q_Forma_Pagamento.Append();
        campo(d, "Código")->SetAsFloat(1);
        campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("DP"));
        campo(d, "Percentual")->SetAsString(QStringLiteral("9,1"));
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.RecordCount(), 10);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraPagamentoTela, DataEspecieEDiasMinimosRecusamComSuaMensagem) {
    ordem(5, hoje);
    // The company asks for 10 days, the term code AP for 20 and the transfer code TR for none. The
    // cash code AV gets no row of its own, so a cash payment falls back to the company's 10.
    banco.exec(
        QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET EMPENHO_A_VISTA = 'AV', EMPENHO_A_PRAZO = 'AP'"));
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET EMPENHO_TRANSFERENCIA = 'TR'"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.PARAMETROS (ID_PARAMETROS, CODIGO_EMPRESA, "
                              "DIAS_MINIMO_VENCIMENTO) VALUES (1, 1, 10)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.PARAMETROS_EMPENHO VALUES (1, 'AP', 20)"));
    banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.PARAMETROS_EMPENHO VALUES (1, 'TR', 0)"));
    // Tries one new row and returns the messages shown, empty when it was saved. The code is set
    // before the date because it fills the due date itself and would replace a typed one. A
    // refused row is cancelled, so the next attempt starts clean; an exception other than the
    // abort goes on to the test.
    auto tenta = [&](Detalhe& d, int codigo, const QVariant& data, const QString& especie) {
        dialogos->clear();
        d.pagamento().Q_Forma_Pagamento.Append();
        campo(d, "Código")->SetAsFloat(codigo);
        if (!data.isNull()) campo(d, "Data")->SetValue(data);
        campo(d, "Percentual")->SetAsFloat(100);
        if (!especie.isEmpty()) campo(d, "ESPECIE_TITULO")->SetAsString(especie);
        try {
            d.pagamento().Q_Forma_Pagamento.Post();
        } catch (const core::EAbort&) {
            d.pagamento().Q_Forma_Pagamento.Cancel();
        }
        return dialogos->texts().join(QLatin1Char('|'));
    };
    noDetalhe([&](Detalhe& d) {
        // Form 3 has 30 days and so meets each minimum configured above; only the date, one day
        // before the slaughter, can be the reason for the refusal.
        EXPECT_EQ(tenta(d, 3, dia(hoje.addDays(-1)), QStringLiteral("DP")), pg::msg::DataMenorQueAbate);
        EXPECT_EQ(tenta(d, 3, {}, {}), pg::msg::EspecieIncorreta);
        // Cash: the company's 10 days; 15 days on term: the term code's 20.
        EXPECT_EQ(tenta(d, 1, {}, QStringLiteral("DP")), pg::msg::diasMinimosPadrao(10));
        EXPECT_EQ(dialogos->calls().back().type, ui::MsgDlgType::Error);
        // 15 days would satisfy the company's 10, so this refusal shows that the term code's 20
        // takes its place. The 30 days of the next attempt pass and are stored.
        EXPECT_EQ(tenta(d, 2, {}, QStringLiteral("DP")), pg::msg::diasMinimosConta(QStringLiteral("AP"), 20));
        EXPECT_EQ(tenta(d, 3, {}, QStringLiteral("DP")), QString());
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA")), 1);
        // Removes the one accepted row of 100 %. Left in place, it would make the attempt in the
        // second opening fail on the sum of the percentages.
        d.SpeedButton16->click();
    });
    // A transfer purchase follows the transfer code, which asks for no days.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET COMPRA_TRANSFERENCIA = 1"));
    // The same attempt was refused above for the company's 10 days. Now the order follows TR,
    // whose own minimum of 0 replaces them. The order is opened again after the update, so the
    // detail works with the changed flag.
    noDetalhe([&](Detalhe& d) { EXPECT_EQ(tenta(d, 1, {}, QStringLiteral("DP")), QString()); });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraPagamentoTela, ComAlcadaVencimentoEmDiaUtilEParcelaContraOCaixa) {
    banco.exec(
        QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_ALCADA_COMPRA = 1 WHERE CODIGO_EMPRESA = 1"));
    // A slaughter day this week whose 30 days fall on a Saturday; the Monday after is a holiday.
    QDate abate = hoje;
    // Moves on six days at most. As 30 days are four weeks and two days, the slaughter falls on a
    // Thursday, and a cash payment on that day needs no moving for a weekend.
    while (abate.addDays(30).dayOfWeek() != Qt::Saturday)
        abate = abate.addDays(1);
    // Day 30 is the Saturday and day 31 the Sunday; day 32 is the Monday made a holiday below, so
    // the due date has to land on day 33, the Tuesday.
    const QDate segunda = abate.addDays(32), terca = abate.addDays(33);
    banco.exec(QStringLiteral(
                   "INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO) VALUES (1, :D, 'F')"),
               binds({{"D", dia(segunda)}}));
    ordem(5, abate);
    // The order is worth 90,000.00: a full instalment equals Tuesday's cash exactly and is one
    // cent above that of the slaughter day, which covers both sides of the limit.
    caixa(1, terca, 90000.00);
    caixa(1, abate, 89999.99);
    noDetalhe([&](Detalhe& d) {
        EXPECT_TRUE(!d.btnDisponibilidadeCaixa->isHidden());
        d.SpeedButton15->click();
        campo(d, "Código")->SetAsFloat(3);
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), terca);
        // Moving from "Percentual" refreshes the instalment: exactly the day's cash is OK.
        campo(d, "Percentual")->SetAsFloat(100);
        // The grid's column change is called directly, with the column left and the column
        // entered; leaving the percentage is what works out the instalment, the day's cash and the
        // status.
        d.pagamento().view_FormaPagamentoFocusedItemChanged(QStringLiteral("Percentual"),
                                                            QStringLiteral("Data"));
        EXPECT_DOUBLE_EQ(campo(d, "VALOR_PARCELA")->AsFloat(), 90000.00);
        EXPECT_DOUBLE_EQ(campo(d, "CAIXA_DISPONIVEL")->AsFloat(), 90000.00);
        EXPECT_EQ(campo(d, "STATUS_CX")->AsString(), QStringLiteral("OK"));
        campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("DP"));
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_EQ(campo(d, "STATUS_CX")->AsString(), QStringLiteral("OK"));
        // Cash one cent short on the slaughter day.
        d.pagamento().Q_Forma_Pagamento.Edit();
        // Going from form 3 to form 1 changes the days from 30 to 0, so the due date is counted
        // again from the slaughter day and the row has to be measured against that day's cash
        // instead of Tuesday's.
        campo(d, "Código")->SetAsFloat(1);
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), abate);
        d.pagamento().view_FormaPagamentoFocusedItemChanged(QStringLiteral("Código"),
                                                            QStringLiteral("Percentual"));
        EXPECT_DOUBLE_EQ(campo(d, "CAIXA_DISPONIVEL")->AsFloat(), 89999.99);
        EXPECT_DOUBLE_EQ(campo(d, "VALOR_PARCELA")->AsFloat(), 90000.00);
        EXPECT_EQ(campo(d, "STATUS_CX")->AsString(), QStringLiteral("Excedido"));
        // Exceeding the cash is only shown, not refused: the row is saved and keeps the cash it
        // was compared with.
        d.pagamento().Q_Forma_Pagamento.Post();
        EXPECT_EQ(
            gravado(QStringLiteral("SELECT CAIXA_DISPONIVEL FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"))
                .toDouble(),
            89999.99);
        EXPECT_EQ(campo(d, "STATUS_CX")->AsString(), QStringLiteral("Excedido"));
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrdemCompraPagamentoTela, ParcelasGravadasTodasOuNenhuma) {
    ordem(5, hoje);
    pagamento(1, 5, 1, hoje);
    pagamento(2, 5, 99, hoje);
    noDetalhe([&](Detalhe& d) {
        // The totals rewrite every instalment.
        d.CalculaTotais();
        // The total of 90,000.00 splits into 900.00 for the 1 % row and 89,100.00 for the 99 %
        // one; both are stored without a Post on the payments.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName(QStringLiteral("Valor Total"))->AsFloat(), 90000.0);
        EXPECT_EQ(gravado(QStringLiteral("SELECT VALOR_PARCELA FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"
                                         " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = 102"))
                      .toDouble(),
                  89100.0);
        // An order value whose 99 % no longer fits the column: the 1 % row is not written alone.
        d.MainTable->FieldByName(QStringLiteral("Valor Total"))->SetAsFloat(2e13);
        EXPECT_ANY_THROW(d.pagamento().GravaParcelasFormaPagamento());
        EXPECT_EQ(gravado(QStringLiteral("SELECT VALOR_PARCELA FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"
                                         " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = 101"))
                      .toDouble(),
                  900.0);
        // The grid must be connected again even though the writing ended in an exception;
        // otherwise it would no longer follow the dataset.
        EXPECT_FALSE(d.pagamento().Q_Forma_Pagamento.ControlsDisabled());
        // Set before the function returns, because noDetalhe then presses the exit button with the
        // order's total still changed; the answer declines whatever is asked on leaving.
        dialogos->answer(ui::DialogResult::No);
    });
}

TEST_F(OrdemCompraPagamentoTela, OrdemFaturadaNaoAlteraPagamentos) {
    ordem(5, hoje);
    pagamento(1, 5, 100, hoje);
    // Ties order 5 to a settlement that is closed and not cancelled, by way of slaughter lot 9.
    // This is what makes the order count as billed.
    for (const char* sql :
         {"INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (9, 5)",
          "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, ENCERRADO)"
          " VALUES (1, 5, 0, 1)",
          "INSERT INTO TORQA_PEC.ACERTO_LOTE VALUES (1, 9)"})
        banco.exec(QString::fromUtf8(sql));
    noDetalhe([&](Detalhe& d) {
        dialogos->clear();
        d.pagamento().Q_Forma_Pagamento.Edit();
        // 90 % alone would pass the check of the sum, so only the state of the order can cause the
        // refusal.
        campo(d, "Percentual")->SetAsFloat(90);
        EXPECT_THROW(d.pagamento().Q_Forma_Pagamento.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{pg::msg::OrdemFaturada});
        // Unlike a refused percentage, which stays in edit, this refusal discards the change: the
        // row is back in browse and shows 100 again, since no correction could make it acceptable.
        EXPECT_EQ(d.pagamento().Q_Forma_Pagamento.State(), db::DataSetState::Browse);
        EXPECT_DOUBLE_EQ(campo(d, "Percentual")->AsFloat(), 100.0);
    });
    EXPECT_DOUBLE_EQ(percentual(1), 100.0);
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// The allowance's reprocessing of an order: the days of its instalments take what the company's orders that
// are not cancelled owe on them; other days and companies stay.
TEST_F(OrdemCompraPagamentoTela, ReprocessaOsDiasDasParcelasDaOrdem) {
    const QDate d1 = hoje.addDays(2), d2 = hoje.addDays(9), d3 = hoje.addDays(10);
    insereOrdem(5, hoje);
    insereOrdem(6, hoje);
    insereOrdem(7, hoje, QStringLiteral("CA"));
    insereOrdem(8, hoje, QStringLiteral("PE"), 2, 20);
    pagamento(1, 5, 60, d1);
    pagamento(2, 5, 40, d2);
    pagamento(3, 6, 100, d1);
    pagamento(4, 7, 100, d1);
    pagamento(5, 8, 100, d1);
    // Sets the instalments directly, so the amounts do not follow from the percentages. Row 104 of
    // the cancelled order and row 105 of order 8 get amounts of their own, so that counting either
    // by mistake would show in the result for d1.
    for (auto [id, valor] :
         {std::pair{101, 54000.0}, {102, 36000.0}, {103, 20000.0}, {104, 99999.0}, {105, 5000.0}})
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA SET VALOR_PARCELA = :V"
                                  " WHERE ID_FORMA_PAGAMEN_ORDEM_COMPRA = :ID"),
                   binds({{"V", valor}, {"ID", id}}));
    for (auto [empresa, data] : {std::pair{1, d1}, {1, d2}, {1, d3}, {2, d1}})
        caixa(empresa, data, 100000.00);
    // Raises only the billed amount and leaves the available cash at 100,000.00. A day that is
    // reprocessed loses the 10,000.50, and an untouched one keeps its old figure, which is how the
    // two are told apart.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ALCADA_COMPRA_DIARIA SET VALOR_FATURADO = 10000.5"));
    auto q = purchase_orders::consulta(
        QStringLiteral("BEGIN\ntorqa_pec.pkg_alcada_compra_diaria.reprocessa_saldo_pela_oc(:codigo_empresa, "
                       ":id_ordem_compra_gado);\nEND;"));
    q->ParamByName(QStringLiteral("codigo_empresa")).SetAsFloat(1);
    q->ParamByName(QStringLiteral("id_ordem_compra_gado")).SetAsFloat(5);
    q->ExecSQL();
    auto disponivel = [&](int empresa, const QDate& data) {
        db::Binds b = binds({{"E", empresa}, {"D", dia(data)}});
        return banco
            .scalar(QStringLiteral("SELECT CAIXA_DISPONIVEL FROM TORQA_PEC.ALCADA_COMPRA_DIARIA WHERE"
                                   " CODIGO_EMPRESA = :E AND DATA = :D"),
                    b)
            .toDouble();
    };
    // Orders 5 and 6 owe 54,000.00 + 20,000.00 on this day, which leaves 15,999.50 after the
    // billed amount. The procedure is called for order 5, yet order 6 counts too, because the day
    // is worked out again as a whole.
    EXPECT_DOUBLE_EQ(disponivel(1, d1), 100000.00 - 74000.00 - 10000.50);
    EXPECT_DOUBLE_EQ(disponivel(1, d2), 100000.00 - 36000.00 - 10000.50);
    // Order 5 has no instalment on d3, so the day is not recalculated; company 2 keeps its figure
    // on d1 although the date is the same.
    EXPECT_DOUBLE_EQ(disponivel(1, d3), 100000.00);
    EXPECT_DOUBLE_EQ(disponivel(2, d1), 100000.00);
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

// Prices per order with a negotiated minimum term of 20 days: the search offers only the longer forms, a
// typed shorter one is refused when saved; choosing the same form again keeps a typed due date.
TEST_F(OrdemCompraPagamentoTela, PrazoMinimoNegociadoFiltraAPesquisaERecusaODigitado) {
    // These are the 2 and 1 for which recusaPrazoNegociado applies the negotiated minimum, here
    // the 20 days given to the order.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET VALIDAR_COTA_OC = 2,"
                              " INFORMAR_PRECO_TABELA_OC = 1 WHERE CODIGO_EMPRESA = 1"));
    insereOrdem(seed::Ordem(5)
                    .abate(hoje)
                    .situacao(QStringLiteral("PE"))
                    .com(QStringLiteral("DIAS_PRAZO_NEGOCIADO"), 20));
    noDetalhe([&](Detalhe& d) {
        d.SpeedButton15->click();
        ModalStep<TF_PesquisaGlobal5> escolha([&](TF_PesquisaGlobal5& p) {
            // Of the forms with 0, 15 and 30 days only the last reaches 20, so one row is left to
            // choose from.
            EXPECT_EQ(p.Query.RecordCount(), 1);
            p.Query.Locate(QStringLiteral("Código"), 3);
            p.B_OK->click();
        });
        d.pagamento().view_FormaPagamentoCodigoPropertiesButtonClick();
        ASSERT_TRUE(escolha.ran());
        EXPECT_EQ(campo(d, "Código")->AsInteger(), 3);
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), hoje.addDays(30));
        // Five days later than the form gives, so that a recalculation would be noticed. Choosing
        // form 3 again leaves the days at 30, and the typed date must stay.
        campo(d, "Data")->SetAsDateTime(hoje.addDays(35).startOfDay());
        ModalStep<TF_PesquisaGlobal5> denovo([&](TF_PesquisaGlobal5& p) {
            p.Query.Locate(QStringLiteral("Código"), 3);
            p.B_OK->click();
        });
        d.pagamento().view_FormaPagamentoCodigoPropertiesButtonClick();
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), hoje.addDays(35));

        // Typing the code goes round the search and its filter. The days change from 30 to 15, so
        // the typed date is replaced, and the short term is refused only at the Post.
        campo(d, "Código")->SetAsFloat(2);
        EXPECT_EQ(campo(d, "Data")->AsDateTime().date(), hoje.addDays(15));
        campo(d, "Percentual")->SetAsFloat(100);
        campo(d, "ESPECIE_TITULO")->SetAsString(QStringLiteral("DP"));
        EXPECT_THROW(d.pagamento().Q_Forma_Pagamento.Post(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{pg::msg::prazoMinimoNegociado(15, 20)});
        d.pagamento().Q_Forma_Pagamento.Cancel();
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA")), 0);
}

} // namespace
} // namespace erp::test
