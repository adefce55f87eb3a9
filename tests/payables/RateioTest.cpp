// The cost allocation of a title through its handlers on a temporary database: the total check, the
// rights, a row added through the row editor, the checks of a row before it is posted (classic and unified
// charts, the minimum term, the entry invoice's lock), deleting with its warning, an allocation table,
// and the rows rebuilt from the entry invoice inside the title's save.
#include <gtest/gtest.h>

#include "payables/SatelitesFixture.h"
#include "payables/allocation/U_Titulo_Pagar_Detalhe_Custo.h"
#include "platform/core/Errors.h"
#include "platform/db/DbError.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ModalStep.h"

#include <QLabel>
#include <QLineEdit>

namespace erp::test {
namespace {

using payables::PaginaRateio;

class RateioTest : public SatelitesFixture {
protected:
    // The title's detail as the alter action shows it, its rows open.
    PaginaRateio& abre(Lista& l, int chave) {
        l.abre(chave);
        l.detalhe().AtivaOuDesativa = 1;
        l.detalhe().MainTable = &l.q();
        auto* p = l.detalhe().conteudo<PaginaRateio>();
        auto& c = p->Q_Custo_Titulo_Pagar();
        c.Close();
        c.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave);
        c.Open();
        p->ReabreTotal();
        return *p;
    }
    // A new row posted as the editor's save posts it; the refusal's message, or empty.
    QString posta(PaginaRateio& p, const QVariant& empenho, const QVariant& objeto, double valor = 100) {
        dialogos->clear();
        auto& c = p.Q_Custo_Titulo_Pagar();
        c.Insert();
        c.FieldByName("CODIGO_EMPENHO")->SetValue(empenho);
        c.FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(objeto);
        c.FieldByName("VALOR")->SetValue(valor);
        try {
            c.Post();
        } catch (const core::EAbort&) {
            c.Cancel();
            return dialogos->texts().join(QStringLiteral(" | "));
        }
        c.CancelUpdates();
        return {};
    }
};

TEST_F(RateioTest, TheTotalCheckComparesTheRowsWithTheTitleWhenTheSpeciesAsksForIt) {
    struct Caso {
        const char* nome;
        std::vector<double> linhas;
        int ativa;
        int obrigatorio;
        double valor;
        const char* mensagem;
    } casos[] = {
        {"rows add up", {60, 40}, 1, 1, 100, ""},
        {"rows short",
         {60},
         1,
         1,
         100,
         "O total do rateio custo ( 60,00 ) não confere com o \nvalor do título ( 100,00 ) !"},
        {"no rows",
         {},
         1,
         1,
         1500.5,
         "O total do rateio custo ( 0,00 ) não confere com o \nvalor do título ( 1.500,50 ) !"},
        {"species without the flag", {60}, 1, 0, 100, ""},
        {"view only", {60}, 0, 1, 100, ""},
        {"title without value", {60}, 1, 1, 0, ""},
    };
    int chave = 10;
    for (const Caso& c : casos) {
        ++chave;
        titulo(chave);
        banco.exec(
            QStringLiteral("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = %1 WHERE SEQUENCIAL_TITULO_PAGAR = %2")
                .arg(c.valor)
                .arg(chave));
        banco.exec(QStringLiteral("UPDATE TORQA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = %1"
                                  " WHERE CODIGO_ESPECIE = 'TIT'")
                       .arg(c.obrigatorio));
        int id = chave * 10;
        for (double v : c.linhas)
            custo(++id, chave, 4101, "2", v);
        Lista l;
        abre(l, chave);
        l.detalhe().AtivaOuDesativa = c.ativa;
        dialogos->clear();
        const QString esperado = QString::fromUtf8(c.mensagem);
        if (esperado.isEmpty()) {
            EXPECT_NO_THROW(l.detalhe().Verifica_Rateio()) << c.nome;
            EXPECT_TRUE(dialogos->texts().isEmpty()) << c.nome;
        } else {
            EXPECT_THROW(l.detalhe().Verifica_Rateio(), core::EAbort) << c.nome;
            EXPECT_EQ(dialogos->texts(), QStringList{esperado}) << c.nome;
            EXPECT_EQ(l.q().State(), db::DataSetState::Edit) << c.nome;
        }
    }
}

TEST_F(RateioTest, ChangingTheAllocationNeedsTheEmployeesRights) {
    titulo(9);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    bool abriu = false;
    ModalStep<TF_Titulo_Pagar_Detalhe_Custo> nunca([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
        abriu = true;
        e.close();
    });
    banco.exec("UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    EXPECT_THROW(p.b_adicionaClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{
                  QStringLiteral("Usuário não possui permissão para adicionar a Distribuição Financeira !")});
    // An approved title under payment approval needs the right to change approved allocations.
    banco.exec("UPDATE TORQA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1");
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET APROVACAO_PAGAMENTO = 1");
    l.q().Edit();
    l.q().FieldByName("SITUACAO_APROVACAO")->SetValue("A");
    dialogos->clear();
    EXPECT_THROW(p.b_excluiClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("Usuário não possui permissão para excluir a Distribuição "
                                         "Financeira de Títulos Aprovados ou Vistados !")});
    l.q().FieldByName("ORIGEM")->SetValue("P");
    EXPECT_NO_THROW(p.VerificaPermissaoDistribuicao(payables::AcaoRateio::Alterar));
    // Without an employee row nothing may be changed.
    l.q().FieldByName("ORIGEM")->SetValue("D");
    banco.exec("DELETE FROM TORQA_RH.FUNCIONARIO");
    dialogos->clear();
    EXPECT_THROW(p.VerificaPermissaoDistribuicao(payables::AcaoRateio::Alterar), core::EAbort);
    EXPECT_EQ(
        dialogos->texts(),
        QStringList{QStringLiteral("Usuário não possui permissão para alterar a Distribuição Financeira !")});
    EXPECT_FALSE(abriu);
    l.q().Cancel();
}

TEST_F(RateioTest, ANewRowProposesWhatIsLeftAndIsSavedThroughTheEditor) {
    titulo(9);
    custo(1, 9, 4103, "3", 30);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    l.q().Edit();
    l.q().FieldByName("OBSERVACAO")->SetValue("editado");
    QString proposto;
    ModalStep<TF_Titulo_Pagar_Detalhe_Custo> passo([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
        proposto = e.DBEdit1->text();
        auto& c = p.Q_Custo_Titulo_Pagar();
        c.FieldByName("CODIGO_EMPENHO")->SetValue(4101);
        c.FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(2);
        c.FieldByName("CODIGO_HISTORICO")->SetValue(101);
        e.B_Grava->click();
    });
    p.b_adicionaClick();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(proposto, QStringLiteral("70"));
    // The title was saved first; the row is stored with its history's key.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9 AND OBSERVACAO = 'editado'"),
              1);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR",
                          "SEQUENCIAL_TITULO_PAGAR = 9 AND CODIGO_EMPENHO = 4101 AND CODIGO_OBJETO_CUSTO = 2"
                          " AND VALOR = 70 AND ID_HISTORICO = 5"),
              1);
    EXPECT_EQ(l.q().State(), db::DataSetState::Edit);
    EXPECT_NO_THROW(l.detalhe().Verifica_Rateio());
    // Saving without a commitment is refused before any check.
    ModalStep<TF_Titulo_Pagar_Detalhe_Custo> vazio([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
        dialogos->clear();
        dialogos->answer(ui::DialogResult::No);
        e.B_Grava->click();
        e.close();
    });
    p.b_adicionaClick();
    EXPECT_TRUE(vazio.ran());
    EXPECT_TRUE(dialogos->texts().startsWith(QStringLiteral("Cadastre um empenho válido!")));
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9"), 2);
    l.q().Cancel();
}

TEST_F(RateioTest, RowChecksRefuseInTheirOrderUnderTheClassicChart) {
    titulo(9);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    struct Caso {
        const char* nome;
        QVariant empenho, objeto;
        const char* mensagem;
    } casos[] = {
        {"unknown commitment", 9999, 2, "Empenho Inexistente ou não permitido para o usuário!"},
        {"object not linked to the commitment", 4103, 2,
         "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"object not the user's", 4101, 8, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"no object", 4101, QVariant(), "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"revenue group", 5001, 2,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"the pair", 4101, 2, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(posta(p, c.empenho, c.objeto), QString::fromUtf8(c.mensagem)) << c.nome;
    // Billing method C leaves the user's links out of the first step; the object is still checked.
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET CALCULO_FATURAMENTO = 'METODO_C'");
    EXPECT_EQ(posta(p, 4101, 8),
              QStringLiteral("Objeto Custo não cadastrado ou não permitido para o usuário!"));
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR"), 0);
}

TEST_F(RateioTest, TheMinimumTermOfTheCompanyAndOfTheCommitment) {
    titulo(9); // due 30 days after emission
    Lista l;
    PaginaRateio& p = abre(l, 9);
    const QString recusa = QStringLiteral("O prazo de vencimento deve ser maior que 40 dias!");
    banco.exec("UPDATE TORQA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 40 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(posta(p, 4101, 2), recusa);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR"), 0);
    // A release of that due date for the user lets it pass.
    banco.exec(
        "INSERT INTO TORQA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO,"
        " USUARIO_LIBERADO, DATA_VENCIMENTO) VALUES (1, 10, 'N9', 'TESTE', 46030)");
    EXPECT_EQ(posta(p, 4101, 2), QString());
    banco.exec("DELETE FROM TORQA_FIN.LIBERACAO_VENCIMENTO_PAGAR");
    // The commitment's own minimum replaces the company's, lower or higher.
    banco.exec(
        "INSERT INTO TORQA_FIN.PARAMETROS_EMPENHO (ID_PARAMETROS, CODIGO_EMPENHO, DIAS_MINIMO_VENCIMENTO)"
        " VALUES (1, '4101', 30)");
    EXPECT_EQ(posta(p, 4101, 2), QString());
    // A paid title keeps only the commitment's minimum.
    l.q().Edit();
    l.q().FieldByName("DATA_BAIXA")->SetValue(46040);
    EXPECT_EQ(posta(p, 4103, 3), QString());
    banco.exec("UPDATE TORQA_FIN.PARAMETROS_EMPENHO SET DIAS_MINIMO_VENCIMENTO = 31");
    EXPECT_EQ(posta(p, 4101, 2), QStringLiteral("O prazo de vencimento deve ser maior que 31 dias!"));
    l.q().Cancel();
}

TEST_F(RateioTest, TheUnifiedChartFillsASingleObjectAndChecksTheAccountsObjects) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET PLANO_CONTAS_UNIFICADO = 1");
    titulo(9);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    // FRETES has one object: the row takes it.
    auto& c = p.Q_Custo_Titulo_Pagar();
    c.Insert();
    c.FieldByName("CODIGO_EMPENHO")->SetValue(4103);
    c.FieldByName("VALOR")->SetValue(100);
    c.Post();
    EXPECT_EQ(c.FieldByName("CODIGO_OBJETO_CUSTO")->AsInteger(), 3);
    c.CancelUpdates();
    // ADIANTAMENTOS has two: another one is refused.
    EXPECT_EQ(
        posta(p, 4101, 3),
        QStringLiteral("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a "
                       "conta, verifique no Plano de Contas Unificado, aba Objeto Custo!"));
    EXPECT_EQ(posta(p, 4101, 2), QString());
}

TEST_F(RateioTest, AnEmptyChartSettingReadsAsTheClassicChart) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET PLANO_CONTAS_UNIFICADO = NULL");
    titulo(9);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    l.q().Edit();
    QString rotulo;
    ModalStep<TF_Titulo_Pagar_Detalhe_Custo> passo([&](TF_Titulo_Pagar_Detalhe_Custo& e) {
        rotulo = e.Label3->text();
        e.close();
    });
    dialogos->answer(ui::DialogResult::No);
    p.b_adicionaClick();
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(rotulo, QStringLiteral("Empenho"));
    l.q().Cancel();
}

TEST_F(RateioTest, AnEntryInvoicesTitleKeepsItsCommitmentsAndObjects) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET DATA_SISTEMA_CUSTO_NE = 45990");
    banco.exec(
        "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL)"
        " VALUES (77, 'M', 46000, 100)");
    titulo(9, ", SEQUENCIAL_NOTA_ENTRADA", ", 77");
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'M' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    custo(1, 9, 4101, "2", 100, "N");
    Lista l;
    PaginaRateio& p = abre(l, 9);
    const QString trava = payables::kMensagemTravaNota;
    EXPECT_EQ(posta(p, 4101, 2), trava);
    auto& c = p.Q_Custo_Titulo_Pagar();
    c.Edit();
    c.FieldByName("VALOR")->SetValue(99);
    EXPECT_NO_THROW(c.Post());
    c.Edit();
    c.FieldByName("CODIGO_OBJETO_CUSTO")->SetValue(3);
    EXPECT_THROW(c.Post(), core::EAbort);
    c.Cancel();
    c.CancelUpdates();
    dialogos->clear();
    dialogos->answer(ui::DialogResult::Yes);
    EXPECT_THROW(p.b_excluiClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts().last(), trava);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9"), 1);
}

TEST_F(RateioTest, DeletingWarnsOfWhatIsLeftToAllocate) {
    titulo(9);
    custo(1, 9, 4101, "2", 60);
    custo(2, 9, 4103, "3", 40);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    dialogos->answer(ui::DialogResult::Yes);
    p.b_excluiClick();
    EXPECT_EQ(dialogos->texts(),
              (QStringList{QStringLiteral("Deseja excluir registro?"),
                           QStringLiteral("Atenção! Faltam 60 a serem distribuídos na apuração dos "
                                          "custos!!!")}));
    dialogos->clear();
    dialogos->answer(ui::DialogResult::Yes);
    p.b_excluiClick();
    EXPECT_EQ(dialogos->texts().last(),
              QStringLiteral("Atenção! Faltam 100 a serem distribuídos na apuração dos custos!!!"));
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR"), 0);
}

TEST_F(RateioTest, AnAllocationTableReplacesTheRowsAddingUpToTheTitle) {
    titulo(9);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 100.01 WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    custo(1, 9, 4101, "2", 100.01);
    Lista l;
    PaginaRateio& p = abre(l, 9);
    p.Edit2->setText("1");
    emit p.Edit2->editingFinished();
    EXPECT_EQ(p.Label44->text(), QStringLiteral("COMPRA E FRETE"));
    dialogos->answer(ui::DialogResult::Yes);
    p.SpeedButton5Click();
    EXPECT_EQ(dialogos->texts().last(),
              QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela COMPRA E FRETE?"));
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9 AND ORIGEM = 'T'"), 2);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "CODIGO_EMPENHO = 4101 AND VALOR = 70.01"), 1);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "CODIGO_EMPENHO = 4103 AND VALOR = 30"), 1);
    EXPECT_EQ(p.Q_Custo_Titulo_Pagar().RecordCount(), 2);
    // An empty table code only saves the title.
    p.Edit2->clear();
    dialogos->clear();
    p.SpeedButton5Click();
    EXPECT_TRUE(dialogos->texts().isEmpty());
}

TEST_F(RateioTest, TheInvoicesRowsAreRebuiltInsideTheTitlesSaveOrNotAtAll) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET DATA_SISTEMA_CUSTO_NE = 45990");
    banco.exec(
        "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA, VALOR_TOTAL)"
        " VALUES (77, 'M', 46000, 1000)");
    banco.exec("INSERT INTO TORQA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
               " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (1, 77, 4101, 2, 600)");
    banco.exec("INSERT INTO TORQA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
               " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (2, 77, 4103, 3, 400)");
    titulo(9, ", SEQUENCIAL_NOTA_ENTRADA", ", 77");
    Lista l;
    abre(l, 9);
    auto& d = l.detalhe();
    // A save refused after the title's post leaves neither the new value nor rows.
    d.AoGravarTitulo = [](db::Query&) { throw db::EDatabaseError(QStringLiteral("recusado")); };
    l.q().Edit();
    l.q().FieldByName("VALOR")->SetValue(333.33);
    EXPECT_THROW(d.Grava(), db::EDatabaseError);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR"), 0);
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "SEQUENCIAL_TITULO_PAGAR = 9 AND VALOR = 100"), 1);
    // Saved, the rows follow the invoice's shares and add up to the title.
    d.AoGravarTitulo = nullptr;
    if (l.q().State() != db::DataSetState::Edit) l.q().Edit();
    l.q().FieldByName("VALOR")->SetValue(333.33);
    d.Grava();
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "ORIGEM = 'N'"), 2);
    EXPECT_DOUBLE_EQ(soma(9), 333.33);
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "CODIGO_EMPENHO = 4101 AND VALOR = 200"), 1);
    // Nothing more while the value stays.
    banco.exec("UPDATE TORQA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 133.33 WHERE CODIGO_EMPENHO = 4103");
    d.GeraCustoTituloPagar();
    EXPECT_EQ(banco.count("TORQA_FIN.CUSTO_TITULO_PAGAR", "CODIGO_EMPENHO = 4103 AND VALOR = 133.33"), 1);
}

} // namespace
} // namespace erp::test
