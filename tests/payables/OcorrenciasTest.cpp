// The occurrences of a title through their handlers on a temporary database: the complement edit by type,
// an occurrence added with its user, dates and complement, the type's permission, and deleting under the
// employee's right, the logistics lock, the fixed-day rule and the last-created-first order.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "payables/SatelitesFixture.h"
#include "payables/occurrences/PaginaOcorrencias.h"
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

using payables::PaginaOcorrencias;

// The tests work on title 9 and drive the page through its own handlers: a modal step fills the
// form that b_add_ocorrenciaClick opens, and b_del_ocorrenciaClick deletes the current row. Dialog
// answers are given before the call that asks.
class OcorrenciasTest : public SatelitesFixture {
protected:
    OcorrenciasTest() {
        // The detail builds the page through this factory, so it has to be registered before a
        // Lista is made; conteudo<PaginaOcorrencias>() in abre then finds it.
        payables::registraAbaTitulo(payables::AbaTitulo::Ocorrencias,
                                    [] { return std::make_unique<PaginaOcorrencias>(); });
        // One type for each case: 1 and 2 ask for a complement and update the title, 3 proposes
        // the bank's number, 4 asks for none, 5 asks for one yet is kept locked, 6 is tied to the
        // user SUPERVISOR, and 7 asks for a complement that nothing fills in.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (1, 'PRORROGAÇÃO', 'V', 1, 'D', 1)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (2, 'NÚMERO', 'U', 1, 'C', 1)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (3, 'NÚMERO NO BANCO', 'R', 1, "
                 "'C', 0)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (4, 'OBSERVAÇÃO', NULL, 0, NULL, "
                 "0)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (5, 'BLOQUEIO', 'G', 1, 'C', 0)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (6, 'DO SUPERVISOR', NULL, 0, "
                 "NULL, 0)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, CAMPO_MODIFICACAO,"
                 " COMPLEMENTO, TIPO_COMPLEMENTO, ATUALIZA_TITULO) VALUES (7, 'ABATIMENTO', 'A', 1, 'N', 0)",
                 "INSERT INTO TORQA_FIN.OCORRENCIA_PAGAR_USUARIO (ID_OCORRENCIA_PAGAR, USUARIO) VALUES (6, "
                 "'SUPERVISOR')",
             })
            banco.exec(QString::fromUtf8(sql));
    }
    // Opens the title in edit mode, with the detail's MainTable set to the title's dataset before
    // the page loads its rows. The page belongs to the detail, so the reference must not outlive
    // l.
    PaginaOcorrencias& abre(Lista& l, int chave) {
        l.abre(chave);
        l.detalhe().AtivaOuDesativa = 1;
        l.detalhe().MainTable = &l.q();
        auto* p = l.detalhe().conteudo<PaginaOcorrencias>();
        p->abre(chave);
        return *p;
    }
    // Writes a row for title 9 straight to the table, past the page's own rules. criacao is a day
    // number whose fraction is the time; six decimals keep 46000.25 whole, which the default six
    // digits would round. extra and valores add columns and their values, so each must start with
    // a comma.
    void ocorrencia(int id, int tipo, double criacao, const QString& extra = {},
                    const QString& valores = {}) {
        banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA,"
                                  " ID_OCORRENCIA_PAGAR, SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO,"
                                  " DATA_CRIACAO%4) VALUES (%1, %2, 9, 46000, 'TESTE', '.', %3%5)")
                       .arg(id)
                       .arg(tipo)
                       .arg(criacao, 0, 'f', 6)
                       .arg(extra, valores));
    }
};

TEST_F(OcorrenciasTest, TheComplementEditFollowsTheType) {
    titulo(9);
    banco.exec(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'B-77' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    Lista l;
    PaginaOcorrencias& p = abre(l, 9);
    QStringList vistos;
    ModalStep<TF_Titulo_Pagar_Detalhe_Ocorrencia> passo([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& e) {
        for (int tipo : {1, 2, 3, 4, 5}) {
            // Emptied for each type, so that a text seen afterwards was put there by that type's
            // handler and not left by the one before.
            e.AdrockMaskEdit1->clear();
            p.Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR")->SetValue(tipo);
            e.DBEdit1Exit();
            // Under a mask the text is left out of the line, as an empty masked edit still returns
            // its separators. That is why type 1 has two blanks after the bracket.
            vistos << QStringLiteral("%1 %2 [%3] %4 %5")
                          .arg(tipo)
                          .arg(e.AdrockMaskEdit1->isEnabled() ? "livre" : "travado")
                          .arg(e.AdrockMaskEdit1->inputMask(),
                               e.AdrockMaskEdit1->inputMask().isEmpty() ? e.AdrockMaskEdit1->text()
                                                                        : QString(),
                               p.Q_HistoricoOcorrencia.FieldByName("DESCRICAO_OCORRENCIA")->AsString());
        }
        // The answer is given beforehand for a question raised on closing; with No nothing is
        // saved, so the table stays empty.
        dialogos->answer(ui::DialogResult::No);
        e.close();
    });
    p.b_add_ocorrenciaClick();
    EXPECT_TRUE(passo.ran());
    // Types 2 and 3 propose the title's number N9 and the bank's number B-77; the locked ones get
    // a single dot.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("1 livre [99/99/0000;_]  PRORROGAÇÃO"),
                                   QStringLiteral("2 livre [] N9 NÚMERO"),
                                   QStringLiteral("3 livre [] B-77 NÚMERO NO BANCO"),
                                   QStringLiteral("4 travado [] . OBSERVAÇÃO"),
                                   QStringLiteral("5 travado [] . BLOQUEIO")}));
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA"), 0);
}

TEST_F(OcorrenciasTest, AnOccurrenceIsSavedWithItsUserDatesAndComplement) {
    titulo(9);
    Lista l;
    PaginaOcorrencias& p = abre(l, 9);
    // Adds one occurrence and returns the messages shown while saving. A null digitado leaves the
    // complement as the handler set it, which is how type 4 keeps its dot and type 7 stays empty.
    auto salva = [&](int tipo, const QString& digitado, const QString& observacao) {
        QStringList mensagens;
        ModalStep<TF_Titulo_Pagar_Detalhe_Ocorrencia> passo([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& e) {
            p.Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR")->SetValue(tipo);
            e.DBEdit1Exit();
            if (!digitado.isNull()) e.AdrockMaskEdit1->setText(digitado);
            p.Q_HistoricoOcorrencia.FieldByName("OBSERVACAO")->SetValue(observacao);
            dialogos->clear();
            e.B_Grava->click();
            mensagens = dialogos->texts();
            // A refused save leaves the form open, and b_add_ocorrenciaClick returns only once it
            // is closed, so the step closes it here.
            if (e.isVisible()) {
                dialogos->answer(ui::DialogResult::No);
                e.close();
            }
        });
        p.b_add_ocorrenciaClick();
        EXPECT_TRUE(passo.ran());
        return mensagens;
    };
    EXPECT_EQ(salva(4, QString(), QStringLiteral("Conferido com o fornecedor.")), QStringList{});
    EXPECT_EQ(salva(1, QStringLiteral("29/02/2028"), QString()), QStringList{});
    // A complement the type asks for but nobody typed.
    EXPECT_EQ(salva(7, QString(), QString()),
              QStringList{QStringLiteral("Por Favor informe o Complemento!")});
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA"), 2);
    // DATA must be the day of DATA_CRIACAO with no time; the bound of the day before only shows
    // that the creation time is a current one.
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA",
                          "ID_OCORRENCIA_PAGAR = 4 AND COMPLEMENTO = '.' AND USUARIO = 'TESTE'"
                          " AND OBSERVACAO = 'Conferido com o fornecedor.' AND DATA = TRUNC(DATA_CRIACAO)"
                          " AND DATA_CRIACAO > TRUNC(SYSDATE) - 1"),
              1);
    // The date 29/02/2028 is kept as its eight digits, without the separators.
    EXPECT_EQ(
        banco.count("TORQA_FIN.HISTORICO_OCORRENCIA", "ID_OCORRENCIA_PAGAR = 1 AND COMPLEMENTO = '29022028'"),
        1);
    EXPECT_EQ(p.Q_HistoricoOcorrencia.RecordCount(), 2);
    // The title was reloaded and is back in edit.
    EXPECT_EQ(l.q().State(), db::DataSetState::Edit);
    l.q().Cancel();
}

TEST_F(OcorrenciasTest, ATitleUpdatingOccurrenceChangesTheTitleUntilItIsDeleted) {
    titulo(9); // due 46030
    Lista l;
    PaginaOcorrencias& p = abre(l, 9);
    auto adiciona = [&](int tipo, const QString& digitado) {
        ModalStep<TF_Titulo_Pagar_Detalhe_Ocorrencia> passo([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& e) {
            p.Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR")->SetValue(tipo);
            e.DBEdit1Exit();
            e.AdrockMaskEdit1->setText(digitado);
            e.B_Grava->click();
        });
        p.b_add_ocorrenciaClick();
        EXPECT_TRUE(passo.ran());
    };
    adiciona(1, QStringLiteral("15/03/2027")); // 46461
    // Saved after the due date, so this one has to be deleted first.
    adiciona(2, QStringLiteral("N9-A"));
    // The detail reloaded the title: the new due date and number are on screen.
    EXPECT_EQ(l.q().FieldByName("DATA_VENCIMENTO")->AsDateTime().date(), QDate(2027, 3, 15));
    EXPECT_EQ(l.q().FieldByName("NUMERO_TITULO")->AsString(), QStringLiteral("N9-A"));
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "DATA_VENCIMENTO = 46461 AND NUMERO_TITULO = 'N9-A'"), 1);
    // Deleted last created first, each gives back what the title had.
    auto exclui = [&](int tipo) {
        // Types 1 and 2 are each saved once before the deletions, so the type alone finds the row.
        p.Q_HistoricoOcorrencia.Locate("ID_OCORRENCIA_PAGAR", tipo);
        dialogos->answer(ui::DialogResult::Yes);
        p.b_del_ocorrenciaClick();
    };
    exclui(2);
    // Only the number goes back to N9; the due date of 15/03/2027 stays until its own occurrence
    // is deleted.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "DATA_VENCIMENTO = 46461 AND NUMERO_TITULO = 'N9'"), 1);
    exclui(1);
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "DATA_VENCIMENTO = 46030 AND NUMERO_TITULO = 'N9'"), 1);
    EXPECT_EQ(l.q().FieldByName("DATA_VENCIMENTO")->AsFloat(), 46030.0);
    // A complement that is no date changes nothing.
    adiciona(1, QStringLiteral("31/02/2027"));
    EXPECT_EQ(banco.scalar("SELECT DATA_VENCIMENTO FROM TORQA_FIN.TITULO_PAGAR").toDouble(), 46030.0);
    l.q().Cancel();
}

TEST_F(OcorrenciasTest, ATypeOfAnotherUserIsRefused) {
    titulo(9);
    Lista l;
    PaginaOcorrencias& p = abre(l, 9);
    QStringList mensagens;
    ModalStep<TF_Titulo_Pagar_Detalhe_Ocorrencia> passo([&](TF_Titulo_Pagar_Detalhe_Ocorrencia& e) {
        p.Q_HistoricoOcorrencia.FieldByName("ID_OCORRENCIA_PAGAR")->SetValue(6);
        dialogos->clear();
        // The refusal comes as soon as the type is left, before anything is saved. The step
        // catches the abort so that the form can still be closed.
        EXPECT_THROW(e.DBEdit1Exit(), core::EAbort);
        mensagens = dialogos->texts();
        dialogos->answer(ui::DialogResult::No);
        e.close();
    });
    p.b_add_ocorrenciaClick();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(mensagens,
              QStringList{QStringLiteral("Operação não permitida! Usuário: \"TESTE\", não tem permissão na "
                                         "oocorrencia a pagar: \"DO SUPERVISOR\".  Por favor, verifique!")});
    l.q().Cancel();
}

TEST_F(OcorrenciasTest, DeletingUnderTheRightTheLocksAndTheLastCreatedFirst) {
    titulo(9);
    // The four rows are created on the same day at 06:00, 12:00, 14:24 and 16:48. Only 1 and 2 are
    // of types that update the title, so the order rule applies between these two.
    ocorrencia(1, 1, 46000.25);
    ocorrencia(2, 2, 46000.50);
    ocorrencia(3, 4, 46000.60, ", SEQUENCIAL_NOTA_ENTRADA, ORIGEM, OBSERVACAO", ", 77, 'A', '(CVF) regra'");
    ocorrencia(4, 4, 46000.70);
    banco.exec("INSERT INTO TORQA_FIN.OCORRENCIA_LOGISTICA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_LOGISTICA)"
               " VALUES (4, 88)");
    Lista l;
    PaginaOcorrencias& p = abre(l, 9);
    // Returns what the page said apart from the confirmation question, so an empty text means the
    // deletion was not refused. The abort is swallowed because the message tells the outcome.
    auto exclui = [&](int id) {
        p.Q_HistoricoOcorrencia.Locate("ID_HISTORICO_OCORRENCIA", id);
        dialogos->clear();
        dialogos->answer(ui::DialogResult::Yes);
        try {
            p.b_del_ocorrenciaClick();
        } catch (const core::EAbort&) {
        }
        QStringList t = dialogos->texts();
        t.removeAll(QStringLiteral("Deseja excluir registro?"));
        dialogos->clear();
        return t.join(QStringLiteral(" | "));
    };
    // Without a filter, so it holds whichever employee the user maps to. Row 2 is tried now and
    // again at the end, which shows that the right alone stopped it here.
    banco.exec("UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 0");
    EXPECT_EQ(exclui(2), QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"));
    banco.exec("UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
    EXPECT_EQ(exclui(4),
              QStringLiteral("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (88)."
                             " Por favor, efetue a exclusão pela tela de Ocorrência de Logística."));
    EXPECT_EQ(exclui(3),
              QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme "
                             "Regra de Vencimento em dias Fixo. Por favor verifique."));
    // Row 2 was created later and also updates the title, so row 1 has to wait for it.
    EXPECT_EQ(exclui(1),
              QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar "
                             "dados do titulo devem ser excluídas de acordo com a ordem de criação das "
                             "mesmas, a última criada deverá ser a primeira a ser excluída."));
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA"), 4);
    // Rows 3 and 4 are newer and still there, but their type does not update the title, so they do
    // not hold row 2 back.
    EXPECT_EQ(exclui(2), QString());
    EXPECT_EQ(exclui(1), QString());
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA", "ID_HISTORICO_OCORRENCIA IN (1, 2)"), 0);
    EXPECT_EQ(banco.count("TORQA_FIN.HISTORICO_OCORRENCIA"), 2);
    l.q().Cancel();
}

} // namespace
} // namespace erp::test
