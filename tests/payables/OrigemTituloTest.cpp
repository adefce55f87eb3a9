// The origin of a title: the origin group's rules as tables, the unlink of entry invoices with the title's
// save, the contract, enrolment and forecast rules, the conversion tab and the sales-order panel.
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "forms/U_PesquisaGlobal5.h"
#include "payables/origin/OrigemRegras.h"
#include "payables/origin/OrigemTitulo.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::payables::OrigemTitulo;
using erp::test::Lista;
using erp::test::ModalStep;

namespace {

TEST(OrigemRegras, ClickChangeAndForecast) {
    // index, academic, invoices linked -> invoice tab, company enabled, ORIGEM := M, question
    const struct {
        int indice;
        bool academico, notas;
        bool aba, empresa, defineM, pergunta;
    } cliques[] = {
        {0, false, true, true, false, true, false},   {1, false, true, true, false, false, false},
        {2, true, true, true, false, false, false},   {3, false, true, false, true, false, true},
        {3, false, false, false, true, false, false}, {4, false, true, false, true, false, true},
        {5, true, true, false, true, false, true},    {6, false, true, false, true, false, true},
    };
    for (const auto& c : cliques) {
        const auto r = payables::cliqueOrigem(c.indice, c.academico, c.notas);
        EXPECT_EQ(r.notaEntradaVisivel, c.aba) << c.indice;
        EXPECT_EQ(r.empresaHabilitada, c.empresa) << c.indice;
        EXPECT_EQ(r.defineM, c.defineM) << c.indice;
        EXPECT_EQ(r.perguntaNotas, c.pergunta) << c.indice;
    }
    const struct {
        const char* origem;
        double cambio;
        bool nota, contrato, documento;
    } mudancas[] = {{"M", 0, true, false, false}, {"T", 0, true, true, false},   {"T", 1, true, false, false},
                    {"A", 0, true, false, false}, {"D", 0, false, false, false}, {"C", 0, false, false, true},
                    {"O", 0, false, false, false}};
    for (const auto& m : mudancas) {
        const auto r = payables::mudancaOrigem(QString::fromLatin1(m.origem), m.cambio);
        EXPECT_EQ(r.emissaoENotaVisiveis, m.nota) << m.origem;
        EXPECT_EQ(r.contratoVisivel, m.contrato) << m.origem;
        EXPECT_EQ(r.documentoVisivel, m.documento) << m.origem;
    }
    EXPECT_TRUE(payables::reabrePrevisao(true, "P", "N"));
    EXPECT_TRUE(payables::reabrePrevisao(true, "P", "V"));
    EXPECT_FALSE(payables::reabrePrevisao(true, "P", "A"));
    EXPECT_FALSE(payables::reabrePrevisao(false, "P", "N"));
    EXPECT_FALSE(payables::reabrePrevisao(true, "D", "N"));
}

class OrigemTituloTest : public test::TituloFixture {
protected:
    OrigemTituloTest() { payables::registraOrigemTitulo(); }
    ~OrigemTituloTest() override { payables::limpaGanchosTitulo(); }
    OrigemTitulo& origem(Lista& l) {
        auto* o = dynamic_cast<OrigemTitulo*>(l.detalhe().conteudoAba(payables::AbaTitulo::Origem));
        EXPECT_NE(o, nullptr);
        return *o;
    }
    // Title 8 of origin M pays invoice 50 by its own key and invoice 51 through two due dates.
    void tituloComNotas() {
        titulo(8, ", SEQUENCIAL_NOTA_ENTRADA", ", 50");
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'M'");
        banco.exec("INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL)"
                   " VALUES (50, 1234, 80)");
        banco.exec("INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, VALOR_TOTAL)"
                   " VALUES (51, 1235, 40)");
        for (int i : {1, 2})
            banco.exec(QStringLiteral("INSERT INTO TORQA_MAT.VENCIMENTOS_NOTA (ID_VENCIMENTOS_NOTA,"
                                      " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO)"
                                      " VALUES (%1, 51, 8, 10)")
                           .arg(i));
    }
    int vencimentos() { return banco.count("TORQA_MAT.VENCIMENTOS_NOTA", "SEQUENCIAL_TITULO_PAGAR = 8"); }
    QVariant notaDoTitulo() {
        return banco.scalar(
            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 8");
    }
};

TEST_F(OrigemTituloTest, UnlinkingTheInvoicesAsksAndLandsWithTheTitlesSave) {
    tituloComNotas();
    Lista l;
    l.abre(8);
    auto& o = origem(l);
    auto& d = l.detalhe();
    o.abre(8);
    ASSERT_EQ(o.notas().Q_NotaEntrada.RecordCount(), 3);
    l.q().Edit();
    d.AtivaOuDesativa = 1;
    o.RG_OrigemEnter();
    const QString pergunta =
        QStringLiteral("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?");

    // No: the group goes back to M, nothing changes.
    dialogos->answer(ui::DialogResult::No);
    d.RG_Origem->SetItemIndex(3);
    EXPECT_EQ(dialogos->texts(), QStringList{pergunta});
    EXPECT_EQ(d.RG_Origem->ItemIndex(), 0);
    EXPECT_EQ(l.q().FieldByName("ORIGEM")->AsString(), "M");
    EXPECT_FALSE(o.desvinculoPendente());

    // Yes, then the edit cancelled: the invoices stay linked.
    dialogos->clear();
    dialogos->answer(ui::DialogResult::Yes);
    d.RG_Origem->SetItemIndex(3);
    EXPECT_TRUE(o.desvinculoPendente());
    EXPECT_TRUE(o.notas().Q_NotaEntrada.IsEmpty());
    EXPECT_EQ(vencimentos(), 2);
    l.q().Cancel();
    o.abre(8);
    EXPECT_FALSE(o.desvinculoPendente());
    EXPECT_EQ(vencimentos(), 2);
    EXPECT_EQ(notaDoTitulo().toInt(), 50);

    // Yes, then saved: the title loses its invoice and its due dates.
    l.q().Edit();
    o.RG_OrigemEnter();
    dialogos->clear();
    dialogos->answer(ui::DialogResult::Yes);
    d.RG_Origem->SetItemIndex(3);
    d.Grava();
    EXPECT_EQ(vencimentos(), 0);
    EXPECT_TRUE(notaDoTitulo().isNull());
    EXPECT_EQ(banco.scalar("SELECT ORIGEM FROM TORQA_FIN.TITULO_PAGAR").toString(), "D");
    EXPECT_EQ(banco.count("TORQA_MAT.VENCIMENTOS_NOTA"), 0);
}

TEST_F(OrigemTituloTest, ContractsBelongToTheSupplierOrToNone) {
    titulo(8);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'T'");
    banco.exec("INSERT INTO TORQA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO, CODIGO_FORNECEDOR_TIT) VALUES "
               "(1, 'FO', 20)");
    banco.exec("INSERT INTO TORQA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (2, 'XX')");
    banco.exec("INSERT INTO TORQA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR, VALOR)"
               " VALUES (1, 1, 10, 500)");
    banco.exec("INSERT INTO TORQA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (2, "
               "1, 20)");
    banco.exec("INSERT INTO TORQA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (3, 1)");
    banco.exec("INSERT INTO TORQA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (4, "
               "2, 10)");
    Lista l;
    l.abre(8);
    auto& o = origem(l);
    auto& d = l.detalhe();
    o.abre(8);
    o.aplicaModo(1);
    EXPECT_FALSE(d.DBEdit_Contrato->isHidden());
    l.q().Edit();
    for (const auto& [contrato, aceito] :
         std::initializer_list<std::pair<int, bool>>{{1, true}, {2, false}, {3, true}, {4, false}}) {
        l.q().FieldByName("ID_CONTRATO")->SetValue(contrato);
        dialogos->clear();
        if (aceito) {
            EXPECT_NO_THROW(o.DBEdit18Exit()) << contrato;
        } else {
            EXPECT_THROW(o.DBEdit18Exit(), core::EAbort) << contrato;
            EXPECT_EQ(dialogos->texts(), QStringList{"Este contrato não pertence a este fornecedor !"});
        }
    }

    // The lookup offers the supplier's contracts and those of no supplier, bound, never pasted.
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    pesquisa.AfterConstruction();
    QList<int> oferecidos;
    ModalStep<TF_PesquisaGlobal5> busca([&](TF_PesquisaGlobal5& p) {
        for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
            oferecidos << p.Query.FieldByName("Contrato")->AsInteger();
        EXPECT_FALSE(p.Query.SQL().Text().contains("= 10"));
        p.Query.First();
        p.B_OK->click();
    });
    o.B_ContratoClick();
    F_PesquisaGlobal5 = nullptr;
    EXPECT_EQ(oferecidos, (QList<int>{1, 3}));
    EXPECT_EQ(l.q().FieldByName("ID_CONTRATO")->AsInteger(), 1);
}

TEST_F(OrigemTituloTest, AnEnrolmentOfTheTitlesCompanyBecomesTheDocument) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET UTILIZA_ACADEMICO = 1");
    titulo(8);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'C'");
    for (const char* sql :
         {"INSERT INTO TORQA_ACAD.PESSOA (ID_PESSOA, NOME) VALUES (1, 'ANA')",
          "INSERT INTO TORQA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (1, 1)",
          "INSERT INTO TORQA_ACAD.CURSO (ID_CURSO, CODIGO_EMPRESA) VALUES (2, 2)",
          "INSERT INTO TORQA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (1, 1)",
          "INSERT INTO TORQA_ACAD.SERIE (ID_SERIE, ID_CURSO) VALUES (2, 2)",
          "INSERT INTO TORQA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE)"
          " VALUES (77, 2026, 1, 1)",
          "INSERT INTO TORQA_ACAD.MATRICULA (ID_MATRICULA, ANO, ID_PESSOA_MATRICULADA, ID_SERIE)"
          " VALUES (78, 2026, 1, 2)"})
        banco.exec(QString::fromUtf8(sql));
    Lista l;
    l.abre(8);
    auto& o = origem(l);
    auto& d = l.detalhe();
    EXPECT_EQ(d.RG_Origem->Count(), 8);
    o.abre(8);
    o.aplicaModo(1);
    EXPECT_FALSE(d.DBEdit_Documento->isHidden());
    TF_PesquisaGlobal5 pesquisa;
    F_PesquisaGlobal5 = &pesquisa;
    pesquisa.AfterConstruction();
    int linhas = 0;
    ModalStep<TF_PesquisaGlobal5> busca([&](TF_PesquisaGlobal5& p) {
        linhas = p.Query.RecordCount();
        p.Query.First();
        p.B_OK->click();
    });
    o.b_MatriculaClick();
    F_PesquisaGlobal5 = nullptr;
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(l.q().FieldByName("DOCUMENTO")->AsString(), "77");
}

TEST_F(OrigemTituloTest, APendingForecastReopensAsOtherExpensesOnly) {
    titulo(8);
    titulo(9);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'P'");
    banco.exec(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    for (int chave : {8, 9}) {
        Lista l;
        l.abre(chave);
        auto& o = origem(l);
        auto& d = l.detalhe();
        d.RG_Origem->setEnabled(false);
        d.DBEdit7->setEnabled(false);
        l.q().Edit();
        o.abre(chave);
        o.aplicaModo(1);
        const bool reaberto = chave == 8;
        EXPECT_EQ(d.RG_Origem->isEnabled(), reaberto) << chave;
        EXPECT_EQ(d.DBEdit7->isEnabled(), reaberto) << chave;
        if (reaberto) {
            for (int i = 0; i < d.RG_Origem->Count(); ++i)
                EXPECT_EQ(d.RG_Origem->ItemButton(i)->isEnabled(), i == 3) << i;
        }
    }
}

TEST_F(OrigemTituloTest, TheConversionTabForADestinationAndTheSalesOrderPanelForAClearing) {
    titulo(8);
    titulo(9);
    titulo(10);
    banco.exec(
        "INSERT INTO TORQA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, VALOR)"
        " VALUES (5, 1, 46001, 200)");
    banco.exec("INSERT INTO TORQA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO,"
               " SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (1, 5, 8, 10, 60)");
    banco.exec("INSERT INTO TORQA_FIN.ITEM_CONVERSAO_PAGAR (ID_ITEM_CONVERSAO_PAGAR, SEQUENCIAL_CONVERSAO,"
               " SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (2, 5, 9, 10, 40)");
    auto abas = [](Lista& l) { return l.detalhe().PageControl1; };
    {
        Lista l;
        l.abre(10);
        auto& o = origem(l);
        o.abre(10);
        EXPECT_TRUE(abas(l)->isTabVisible(abas(l)->indexOf(o.tbs_Conversao)));
        EXPECT_EQ(o.Q_ConversaoOrigem.RecordCount(), 2);
        EXPECT_EQ(o.Q_ConversaoDestino.RecordCount(), 1);
        EXPECT_FALSE(o.pnlOrdemVenda->isVisibleTo(l.detalhe().TabSheet1));
    }
    // An origin title sees the same conversion (its destination rows exist); a title in none does not.
    for (const auto& [chave, visivel] : std::initializer_list<std::pair<int, bool>>{{8, true}, {11, false}}) {
        titulo(11);
        Lista l;
        l.abre(chave);
        auto& o = origem(l);
        o.abre(chave);
        EXPECT_EQ(abas(l)->isTabVisible(abas(l)->indexOf(o.tbs_Conversao)), visivel) << chave;
        banco.exec("DELETE FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 11");
    }

    // Cleared against a receivable of the same party: the sales-order panel, with the order's description.
    for (const char* sql : {
             "INSERT INTO TORQA_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (10, 'PRODUTOR ATIVO')",
             "INSERT INTO TORQA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO) VALUES (9, "
             "'Compensação', 'CD')",
             "INSERT INTO TORQA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_RECEBIMENTO_FATURA, VALOR) VALUES (1, 30)",
             "INSERT INTO TORQA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, DATA) VALUES (1, 46002)",
             "INSERT INTO TORQA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
             " VALOR_LIQUIDO) VALUES (1, 8, 30)",
             "INSERT INTO TORQA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER_PAGAR, "
             "SEQUENCIAL_RECEBIMENTO_FATURA,"
             " ID_TRANSACAO_PAGAMENTO, ID_TRANSACAO_LIQUIDACAO) VALUES (1, 1, 1, 1)",
             "INSERT INTO TORQA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_TIPO_BAIXA, ID_TRANSACAO_LIQUIDACAO,"
             " CODIGO_TIPO_BAIXA) VALUES (1, 1, 9)",
             "INSERT INTO TORQA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (700, 'Exportação China')",
             "UPDATE TORQA_FIN.TITULO_PAGAR SET ID_ORDEM_VENDA = 700 WHERE SEQUENCIAL_TITULO_PAGAR = 8",
         })
        banco.exec(QString::fromUtf8(sql));
    Lista l2;
    l2.abre(8);
    auto& o2 = origem(l2);
    o2.abre(8);
    EXPECT_TRUE(o2.pnlOrdemVenda->isVisibleTo(l2.detalhe().TabSheet1));
    EXPECT_EQ(o2.lblOrdemVenda->text(), "Exportação China");
}

} // namespace
