// The order detail's receiving link, the modification of a closed or approved order and the opening of the
// day's slaughter schedule, driven through the detail as the list opens it.
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "frame/U_Funcoes.h"
#include "platform/core/DayNumber.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/detail/receivings/PaginaRecebimento.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "purchase_orders/schedule/EscalaAbateRegras.h"
#include "purchase_orders/schedule/EscalaAbateSql.h"
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"
#include "support/ModalStep.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

using Detalhe = TF_OrdemCompraDetalhe;
namespace msg = purchase_orders::msg;

// Each test seeds an order, opens it through the list and acts inside the modal detail. Checks
// made on the dataset within the step show what the form holds, while coluna, historico and the
// row counts show what reached the database, so the two can be compared.
class RecebimentoModificacao : public OrdemCompraFixture {
protected:
    RecebimentoModificacao() {
        // Every order built by the helper below refers to payment form 1, so the row has to exist
        // before any order is inserted.
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS)"
                           " VALUES (1, 'À Vista', 0)"));
        // The username is the one expected later as the closing user, and the flags give this
        // employee the order permissions that the tests run with.
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "CANCELAR_ORDEM_COMPRA_GADO, ALTERA_TAB_DESCONTO_GADO, PERMISSAO_ORDEM_COMPRA_GADO, "
            "ALTERAR_VALOR_NEGOCIADO) VALUES (7, 'Comprador Teste', 'TESTE', 1, 0, 1, 1)"));
    }
    // The order with one payment form paying it all at sight.
    void ordem(seed::Ordem ordem) {
        // The parameter hides the method of the same name, so ordem.id() here is the id of the
        // order being seeded.
        insereOrdem(ordem.pagamento(seed::Pagamento(ordem.id(), QStringLiteral("VI"), 100)
                                        .com(QStringLiteral("CODIGO_FORMA_PAGAMENTO"), 1)));
    }
    void ordem(int id, const QString& situacao) { ordem(seed::Ordem(id).abate(hoje).situacao(situacao)); }
    // Opens order `id` in the detail and runs `passo` there; the detail is then left.
    void noDetalhe(int id, const std::function<void(Detalhe&)>& passo) {
        TF_OrdemCompra& l = abreLista();
        // The list is searched by today's date, which is why the orders opened here are seeded
        // with abate(hoje). An order of another day needs a different search.
        localiza(l, hoje);
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        // Set up before the click, because the click opens the detail modally and does not return
        // until the step has closed it.
        ModalStep<Detalhe> step([&](Detalhe& d) {
            // An exception is turned into a test failure here, so it does not travel through Qt's
            // event handling and the clean-up below still runs to close the detail.
            try {
                passo(d);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped: " << e.what();
            }
            // The row in edit is cancelled first and the cached changes are dropped next, so
            // nothing that the step left unsaved is still pending when the form closes. A step
            // that wants its changes kept must save them itself.
            if (d.MainTable->State() == db::DataSetState::Edit) d.MainTable->Cancel();
            d.MainTable->CancelUpdates();
            d.SetModalResult(ui::mrCancel);
        });
        l.B_Altera->click();
        // Without this check a detail that never opened would skip all the expectations in the
        // step and the test could still pass. A fatal assertion here ends only this helper, not
        // the calling test.
        ASSERT_TRUE(step.ran());
    }
    QVariant coluna(int id, const char* nome) {
        // Reads the table directly instead of the form's dataset, so it can be used while the
        // detail is still open to see whether a value was really saved.
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = %2")
                .arg(QString::fromLatin1(nome))
                .arg(id));
    }
    // Modifies the order on `d`, answering the re-authentication with the session's own account.
    static void modifica(Detalhe& d) {
        // Prepared before the modify call, since the login dialog opens inside that call and
        // blocks it.
        ModalStep<TF_LoginOrdemCompra> login([](TF_LoginOrdemCompra& f) {
            f.Edit2->setText(QString::fromLatin1(ErpTestDatabase::kPassword));
            f.B_Ok->click();
            // If the password is not accepted the dialog stays open. Cancelling it lets the test
            // go on and fail on its expectations instead of waiting in the modal loop.
            if (f.isVisible()) f.B_Cancel->click();
        });
        d.btnModificarClick();
    }
    // The approval-history types of order `id`, oldest first.
    QStringList historico(int id) {
        db::ResultSet rs;
        banco.session().execute(
            QStringLiteral(
                "SELECT TIPO FROM TORQA_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = %1"
                " ORDER BY ID_HISTORICO_APROVACAO_COMPRA")
                .arg(id),
            {}, &rs);
        QStringList tipos;
        for (const auto& linha : rs.rows)
            tipos << linha.front().toString();
        return tipos;
    }
    // Taken once so that the seeds and the list search agree on the day. Member initialisers run
    // before the constructor bodies, so the derived fixture can already use it when it seeds
    // orders in its own constructor.
    const QDate hoje = QDate::currentDate();
};

// ---- modification -------------------------------------------------------------------------------------

TEST_F(RecebimentoModificacao, ModificarAprovadaVoltaAFechadaHoje) {
    ordem(5, "AP");
    // Leaving the detail asks the approval of the modification made meanwhile.
    QList<int> aprovacoes;
    // Replaces the stored procedure while this object lives. It is declared outside the step
    // because the call is expected on leaving the detail, and after the list it fills, so that the
    // list outlives it.
    const ScopedRoutine aprovacao(ScopedRoutine::Kind::Procedure,
                                  QStringLiteral("TORQA_PEC.PKG_ORDEM_COMPRA_GADO.GERA_APROV_MODIFICACAO_OC"),
                                  1, [&aprovacoes](db::Session&, const db::StoredArgs& a) {
                                      aprovacoes << a[0].toInt();
                                      return QVariant();
                                  });
    noDetalhe(5, [&](Detalhe& d) {
        modifica(d);
        // The form must show the new situation and its description without being reopened; the
        // same change is read from the table further down.
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Situação"))->AsString(), QStringLiteral("FE"));
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Descrição Situação"))->AsString(),
                  QStringLiteral("Fechada"));
    });
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(5, "SITUACAO").toString(), QStringLiteral("FE"));
    // Dates are stored as day numbers, and the closing date is compared with the server's date
    // rather than with the local one used for seeding.
    EXPECT_EQ(coluna(5, "DATA_FECHAMENTO").toDouble(), dia(RetornaDataHoraServidor().date()));
    EXPECT_EQ(coluna(5, "USUARIO_FECHAMENTO").toString(), QStringLiteral("TESTE"));
    EXPECT_EQ(coluna(5, "ID_MODIFICA_OC").toInt(), 1);
    // Checked together with the id above: the order points to modification 1, and exactly one such
    // record exists for it.
    EXPECT_EQ(
        banco.count(QStringLiteral("TORQA_PEC.MODIFICA_OC"), QStringLiteral("ID_ORDEM_COMPRA_GADO = 5")), 1);
    EXPECT_EQ(aprovacoes, QList<int>{5});
    EXPECT_EQ(historico(5), QStringList{QStringLiteral("CA")});
}

// A closed order keeps its situation, so its closing data must survive. The day 45000 and the user
// OUTRO differ from today and from the session's user, which makes any overwriting visible.
TEST_F(RecebimentoModificacao, ModificarFechadaMantemSituacaoEDatas) {
    ordem(seed::Ordem(5)
              .abate(hoje)
              .situacao(QStringLiteral("FE"))
              .com(QStringLiteral("DATA_FECHAMENTO"), 45000)
              .com(QStringLiteral("USUARIO_FECHAMENTO"), QStringLiteral("OUTRO")));
    noDetalhe(5, [&](Detalhe& d) { modifica(d); });
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(coluna(5, "SITUACAO").toString(), QStringLiteral("FE"));
    EXPECT_EQ(coluna(5, "DATA_FECHAMENTO").toDouble(), 45000);
    EXPECT_EQ(coluna(5, "USUARIO_FECHAMENTO").toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(coluna(5, "ID_MODIFICA_OC").toInt(), 1);
    // The approved order gains a "CA" entry when it is modified; this one was already closed and
    // gains none.
    EXPECT_TRUE(historico(5).isEmpty());
}

TEST_F(RecebimentoModificacao, OrdemComRecebimentoNaoEModificada) {
    for (const char* situacao : {"AP", "FE"}) {
        dialogos->clear();
        // Each pass reuses order id 5, so the rows of the previous pass are removed first, payment
        // rows ahead of the order they belong to.
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_GADO"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.RECEBIMENTO_GADO"));
        ordem(5, QString::fromLatin1(situacao));
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO)"
            " VALUES (1, 5)"));
        QString titulo;
        noDetalhe(5, [&](Detalhe& d) {
            // The title is read while the detail is open, to be compared after it closes with the
            // caption of the refusal.
            titulo = d.Caption();
            modifica(d);
        });
        // Fatal on purpose: the next lines take the first recorded call, which must exist.
        ASSERT_EQ(dialogos->texts(), QStringList{msg::OrdemComRecebimento}) << situacao;
        EXPECT_EQ(dialogos->calls().front().caption, titulo);
        EXPECT_EQ(dialogos->calls().front().type, ui::MsgDlgType::Error);
        EXPECT_EQ(coluna(5, "SITUACAO").toString(), QString::fromLatin1(situacao));
        // A refused modification leaves neither a link on the order nor a modification record.
        EXPECT_TRUE(coluna(5, "ID_MODIFICA_OC").isNull());
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.MODIFICA_OC")), 0);
    }
}

// The reopened order's save fails as it commits: the modification record goes back with it, and the form
// shows the order as it was, still in edit.
TEST_F(RecebimentoModificacao, FalhaNaGravacaoNaoDeixaMeiaModificacao) {
    for (const char* situacao : {"AP", "FE"}) {
        dialogos->clear();
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA"));
        banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.ORDEM_COMPRA_GADO"));
        ordem(5, QString::fromLatin1(situacao));
        noDetalhe(5, [&](Detalhe& d) {
            // The form's own commit handler is kept and called first by the wrapper, so the save
            // does its normal work before the simulated failure.
            const auto proprio = d.OnCommit;
            // Only the save that carries the modification fails.
            d.OnCommit = [&](int operacao) {
                if (proprio) proprio(operacao);
                // The count runs before the commit completes and already sees the new modification
                // record. Saves without such a record pass through untouched.
                if (banco.count(QStringLiteral("TORQA_PEC.MODIFICA_OC")) > 0)
                    throw db::EDatabaseError(QStringLiteral("ORA-20999: falha ao gravar"));
            };
            modifica(d);
            // Has to be restored before the step ends: the wrapper holds a reference to this local
            // copy, and leaving the detail may commit again.
            d.OnCommit = proprio;
            EXPECT_EQ(d.MainTable->State(), db::DataSetState::Edit);
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Situação"))->AsString(),
                      QString::fromLatin1(situacao));
            // The form must drop the id too, otherwise a later save could store a link to a record
            // that was rolled back.
            EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("id_modifica_oc"))->AsFloat(), 0);
        });
        EXPECT_EQ(dialogos->texts(), QStringList{msg::FalhaModificacao}) << situacao;
        EXPECT_EQ(coluna(5, "SITUACAO").toString(), QString::fromLatin1(situacao));
        EXPECT_TRUE(coluna(5, "ID_MODIFICA_OC").isNull()) << situacao;
        // The order was seeded without a closing date, even as "FE", so a value here could only
        // come from the failed save.
        EXPECT_TRUE(coluna(5, "DATA_FECHAMENTO").isNull()) << situacao;
        EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.MODIFICA_OC")), 0) << situacao;
        EXPECT_TRUE(historico(5).isEmpty()) << situacao;
        // A transaction left open would carry its work into the next pass of the loop.
        EXPECT_FALSE(banco.database().InTransaction());
    }
}

// ---- receiving link -----------------------------------------------------------------------------------

class VinculoRecebimento : public RecebimentoModificacao {
protected:
    // Orders 5 and 6 can be linked, and 9 and 10 are the receiving orders they may link to. The
    // setting is switched on here, before any test opens the detail.
    VinculoRecebimento() {
        banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET UTILIZA_ORDEM_RECEBIMENTO = 1"));
        ordem(5, "FE");
        ordem(6, "FE");
        for (int r : {9, 10})
            insereOrdem(seed::Ordem(r).abate(hoje).com(QStringLiteral("PROCEDENCIA"),
                                                       QStringLiteral("Fazenda Recebimento %1").arg(r)));
        // Orders 9 and 10 are inserted like the others and become receiving orders only through
        // this type.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET TIPO_REGISTRO = 'R' WHERE"
                                  " ID_ORDEM_COMPRA_GADO IN (9, 10)"));
    }
};

TEST_F(VinculoRecebimento, VinculaEDesfazOVinculo) {
    noDetalhe(5, [&](Detalhe& d) {
        EXPECT_TRUE(d.b_vincularOrdemRecebimento->isEnabled());
        EXPECT_EQ(d.b_vincularOrdemRecebimento->text(), msg::VincularRecebimento);
        // Without a receiving order the link asks for one.
        d.b_vincularOrdemRecebimento->click();
        EXPECT_EQ(dialogos->texts(), QStringList{msg::InformeOrdemRecebimento});
        d.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->SetAsFloat(9);
        // The exit handler is called directly because the field was set in code, without the user
        // leaving the edit. It looks up the origin of order 9.
        d.recebimento().DBEditOrdemRecebimentoExit();
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"))->AsString(),
                  QStringLiteral("Fazenda Recebimento 9"));
        // One button both links and unlinks, and its text tells which comes next. The link is
        // saved at once: the table already has 9 while the detail is still open.
        d.b_vincularOrdemRecebimento->click();
        EXPECT_EQ(coluna(5, "ID_ORDEM_RECEBIMENTO").toInt(), 9);
        EXPECT_EQ(d.b_vincularOrdemRecebimento->text(), msg::DesfazerVinculo);
        d.b_vincularOrdemRecebimento->click();
        EXPECT_TRUE(coluna(5, "ID_ORDEM_RECEBIMENTO").isNull());
        EXPECT_EQ(d.b_vincularOrdemRecebimento->text(), msg::VincularRecebimento);
        EXPECT_TRUE(d.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName(QStringLiteral("PROCEDENCIA_ORDEM_RECEBIMENTO"))->IsNull());
    });
    // The dialogs are not cleared in the step, so the single entry is the request for a receiving
    // order from the first click; linking and unlinking show nothing.
    EXPECT_EQ(dialogos->texts().size(), 1);
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

TEST_F(VinculoRecebimento, RecebimentoDeOutraOrdemERecusadoEOBotaoVolta) {
    // Order 6 takes receiving order 9 beforehand, leaving only 10 free for the search.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = 9 WHERE"
                              " ID_ORDEM_COMPRA_GADO = 6"));
    // The search offers only receiving orders no order links yet.
    erp::db::Query pesquisa;
    pesquisa.DatabaseName = QStringLiteral("Data_Base");
    pesquisa.SetSQL(purchase_orders::sql::PesquisaOrdemRecebimento);
    pesquisa.Open();
    QList<int> oferecidas;
    for (pesquisa.First(); !pesquisa.Eof(); pesquisa.Next())
        oferecidas << pesquisa.Fields(0)->AsInteger();
    EXPECT_EQ(oferecidas, QList<int>{10});

    noDetalhe(5, [&](Detalhe& d) {
        // Setting the number directly goes around the search, which would not offer 9, so the save
        // itself has to refuse it.
        d.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->SetAsFloat(9);
        d.b_vincularOrdemRecebimento->click();
        EXPECT_EQ(d.b_vincularOrdemRecebimento->text(), msg::VincularRecebimento);
    });
    // The refusal reaches the recorded errors instead of the dialogs. The size is asserted first
    // because the next line reads the first entry.
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.front().contains(QStringLiteral("ORA-20132"))) << erros.front().toStdString();
    EXPECT_TRUE(coluna(5, "ID_ORDEM_RECEBIMENTO").isNull());
}

TEST_F(VinculoRecebimento, LotesLiberadosParaFaturamentoTravamOVinculo) {
    // One lot with a release date for invoicing is enough to lock the link for the whole order.
    seed::Lote(1, 5).com(QStringLiteral("DATA_LIBERACAO_FAT"), 46000).grava(banco);
    noDetalhe(5, [&](Detalhe& d) {
        EXPECT_FALSE(d.b_vincularOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d.DBEditOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d.bPesquisaOrdemRecebimento->isEnabled());
        EXPECT_TRUE(dialogos->texts().isEmpty());
        d.MainTable->FieldByName(QStringLiteral("id_ordem_recebimento"))->SetAsFloat(9);
        // Calls the handler directly, because clicking a disabled button does nothing. The handler
        // must refuse by itself and save no link.
        d.recebimento().b_vincularOrdemRecebimentoClick();
    });
    EXPECT_EQ(dialogos->texts(), QStringList{msg::LiberadaFaturamento});
    EXPECT_TRUE(coluna(5, "ID_ORDEM_RECEBIMENTO").isNull());
}

// ---- receiving producer and property ------------------------------------------------------------------

TEST_F(RecebimentoModificacao, PecuaristaDoRecebimento) {
    ordem(5, "FE");
    // Entity 2, reached by code 102, becomes the inactive producer of the last row.
    banco.exec(QStringLiteral("UPDATE TORQA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 2"));
    struct Caso {
        const char* nome;
        QVariant codigo;
        QString nomeEsperado;
        // An empty variant means that the id field must be null. A refused code can still leave
        // its id: 103 gives 3 although it is not accepted as a producer.
        QVariant idEsperado;
        QStringList mensagens;
        bool recusa;
    };
    const Caso casos[] = {
        {"produtor ativo", 101, QStringLiteral("PRODUTOR ATIVO"), 1, {}, false},
        {"sem codigo", QVariant(), QString(), QVariant(), {}, false},
        {"codigo zero", 0, QString(), QVariant(), {}, false},
        {"assessor nao e pecuarista", 103, QString(), 3, {msg::PecuaristaNaoValido}, false},
        {"produtor inativo (o nome fica como estava)", 102, QString(), 2, {msg::PecuaristaInativo}, true},
    };
    noDetalhe(5, [&](Detalhe& d) {
        auto campo = [&d](const char* n) { return d.MainTable->FieldByName(QString::fromLatin1(n)); };
        // The rows share one record, so their order matters. The first fills the name and the
        // second proves that an empty code clears it; the last expects an empty name only because
        // the row before left it empty.
        for (const Caso& c : casos) {
            dialogos->clear();
            campo("CODIGO_ENTIDADE_RECEB")->SetValue(c.codigo);
            bool recusou = false;
            try {
                d.recebimento().edtPecuaristaRecebExit();
            } catch (const core::EAbort&) {
                // The abort is caught here as an expected outcome; left alone, it would reach the
                // detail helper and be reported as a failure.
                recusou = true;
            }
            EXPECT_EQ(recusou, c.recusa) << c.nome;
            EXPECT_EQ(dialogos->texts(), c.mensagens) << c.nome;
            EXPECT_EQ(campo("NOME_ENTIDADE_RECEB")->AsString(), c.nomeEsperado) << c.nome;
            EXPECT_EQ(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->IsNull(), c.idEsperado.isNull()) << c.nome;
            if (!c.idEsperado.isNull()) {
                EXPECT_EQ(campo("ID_ENTIDADE_PROPRIETARIO_RECEB")->AsInteger(), c.idEsperado.toInt())
                    << c.nome;
            }
        }
    });
}

TEST_F(RecebimentoModificacao, PropriedadeDoRecebimento) {
    ordem(5, "FE");
    // Blocks property 3 with a reason, which the message must quote; property 1 stays unblocked
    // for comparison.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE (ID_HISTORICO_BLOQUEIO,"
                       " ID_PROPRIEDADE_RURAL, DATA, TIPO, MOTIVO) VALUES (1, 3, 46000, 'B', 'Embargo')"));
    noDetalhe(5, [&](Detalhe& d) {
        auto campo = [&d](const char* n) { return d.MainTable->FieldByName(QString::fromLatin1(n)); };
        // No producer yet: the search (F3 in the edit) refuses.
        QTest::keyClick(d.edtPropriedadeReceb, Qt::Key_F3);
        EXPECT_EQ(dialogos->texts(), QStringList{msg::InformePecuarista});

        // The producer is set before any property, since the refusal above shows that the property
        // search depends on it.
        campo("CODIGO_ENTIDADE_RECEB")->SetAsInteger(101);
        d.recebimento().edtPecuaristaRecebExit();
        dialogos->clear();
        campo("ID_PROPRIEDADE_RURAL_RECEB")->SetAsInteger(3);
        d.recebimento().edtPropriedadeRecebExit();
        EXPECT_EQ(dialogos->texts(),
                  QStringList{purchase_orders::msg::propriedadeBloqueada(QStringLiteral("Embargo"))});
        EXPECT_EQ(dialogos->calls().back().caption, QStringLiteral("Atenção"));
        // A blocked property only gives a message, and its description is not filled in, unlike
        // that of property 1 below.
        EXPECT_TRUE(campo("DESC_PROPRIEDADE_RECEBIMENTO")->IsNull());

        dialogos->clear();
        campo("ID_PROPRIEDADE_RURAL_RECEB")->SetAsInteger(1);
        d.recebimento().edtPropriedadeRecebExit();
        EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(campo("DESC_PROPRIEDADE_RECEBIMENTO")->AsString(), QStringLiteral("Fazenda Um"));

        // The description is filled at this point, so finding it null afterwards shows that the
        // exit handler cleared it.
        campo("ID_PROPRIEDADE_RURAL_RECEB")->Clear();
        d.recebimento().edtPropriedadeRecebExit();
        EXPECT_TRUE(campo("DESC_PROPRIEDADE_RECEBIMENTO")->IsNull());
    });
}

// ---- the day's schedule from the lots page ------------------------------------------------------------

TEST_F(RecebimentoModificacao, DetalhesAbreAEscalaDoDiaDoLote) {
    ordem(5, "FE");
    // The lot is dated tomorrow while its order is dated today, so the date shown by the schedule
    // reveals which of the two was used.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA,"
                              " SEQUENCIA) VALUES (1, 5, %1, 1)")
                   .arg(dia(hoje.addDays(1))));
    QDate data;
    QList<int> lotes;
    noDetalhe(5, [&](Detalhe& d) {
        // A second modal step nested in the first: it must be ready before the button below opens
        // the schedule on top of the detail.
        ModalStep<TF_OrdemCompraAlteraEscalaAbate> escala([&](TF_OrdemCompraAlteraEscalaAbate& e) {
            // The date and the lots are copied out while the schedule is open, and are compared
            // after both forms have closed.
            data = e.cxDataAbate->Date();
            for (e.MainTable.First(); !e.MainTable.Eof(); e.MainTable.Next())
                lotes << e.MainTable.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->AsInteger();
            e.B_Sair->click();
        });
        d.SpeedButton39->click();
        EXPECT_TRUE(escala.ran());
    });
    EXPECT_EQ(data, hoje.addDays(1)); // the lot's own day, not the order's
    EXPECT_EQ(lotes, QList<int>{1});
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace erp::test
