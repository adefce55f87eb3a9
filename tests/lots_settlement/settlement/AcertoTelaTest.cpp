// The settlement list, its editor and the instalment editor on a temporary ERP database: the settlements
// an order shows, the header shown only with the settlement's own Funrural rate, the instalments of the
// grid, and the instalment editor's handlers and save with its refusals.
#include <QDate>
#include <QToolButton>
#include <gtest/gtest.h>

#include "forms/U_PesquisaGlobal5.h"

#include "frame/U_Funcoes.h"
#include "lots_settlement/settlement/AcertoRegras.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "lots_settlement/settlement/U_AcertoDetalhe.h"
#include "lots_settlement/settlement/U_AcertoDetalheItem.h"
#include "module/Library.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ErpTestDatabase.h"
#include "support/ModalStep.h"
#include "support/ScriptedDialogs.h"

using namespace erp;
using erp::test::ModalStep;
using erp::ui::DialogResult;

namespace {

class AcertoTela : public ::testing::Test {
protected:
    AcertoTela() {
        for (
            const char* sql : {
                "UPDATE TORQA.CONFIG_TORQA SET EMPENHO_A_VISTA = '4105', EMPENHO_A_PRAZO = '4106',"
                " GRUPO_EMPENHO = '1', PLANO_CONTAS_UNIFICADO = 0",
                "INSERT INTO TORQA_PEC.PARAMETROS (CODIGO_EMPRESA, EMPENHO_TRANSFERENCIA) VALUES (1, '4109')",
                "INSERT INTO TORQA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
                "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CODIGO_ENTIDADE, ATIVA) VALUES (50,"
                " 'JOSÉ PECUARISTA', 950, 1)",
                "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, DESCRICAO) "
                "VALUES"
                " (7, 50, 'Fazenda Boa Vista')",
                "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, TIPO_REGISTRO, "
                "CODIGO_EMPRESA,"
                " SITUACAO, CODIGO_INDICE, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, "
                "COMPRA_TRANSFERENCIA, DATA_ABATE, DATA_COMPRA)"
                " VALUES (10, 'C', 1, 'FE', 1, 50, 7, 0, 46088, 46080)",
                "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR,"
                " ID_ORDEM_COMPRA_GADO, SITUACAO) VALUES (900, 50, 10, 'N')",
                "INSERT INTO TORQA_MAT.TRIBUTACAO_ENTRADA VALUES (900, 5, 1, 15)",
                "INSERT INTO TORQA_MAT.TRIBUTACAO_ENTRADA VALUES (900, 11, 1, 10)",
                "INSERT INTO TORQA_MAT.TRIBUTACAO_ENTRADA VALUES (900, 5, 2, 99)", // not withheld
                "INSERT INTO TORQA_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO) VALUES (100, 10)",
                "INSERT INTO TORQA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, ID_ORDEM_COMPRA_GADO,"
                " NUMERO, ID_LOTE_ABATE) VALUES (1, 10, '4521', 100)",
                "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO, "
                "VALOR_ADIANTAMENTO,"
                " ENCERRADO, VALOR_FUNRURAL, VALOR_DESPESAS, DATA, ID_PROPRIEDADE_RURAL, "
                "SEQUENCIAL_NOTA_ENTRADA,"
                " VALOR_BRUTO, ICMS_ORIGEM, ALIQUOTA_FUNRURAL, VALOR_LIQUIDO, SITUACAO_ACERTO, CIDADE_ICMS)"
                " VALUES (500, 10, 0, 0, 1, 12, 0, 46090, 7, 900, 1037, 0, 1.2, 1000, 'C', 'Rio Verde')",
                "INSERT INTO TORQA_PEC.ACERTO_LOTE (ID_ACERTO, ID_LOTE_ABATE) VALUES (500, 100)",
                // Not computed: not listed.
                "INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, ID_PROPRIEDADE_RURAL,"
                " VALOR_LIQUIDO, SITUACAO_ACERTO) VALUES (501, 10, 7, 50, 'X')",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
                " CODIGO_GRUPO_EMPENHO) VALUES (4105, 'GADO À VISTA', 1, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
                " CODIGO_GRUPO_EMPENHO) VALUES (4106, 'GADO A PRAZO', 1, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
                " CODIGO_GRUPO_EMPENHO) VALUES (4109, 'GADO TRANSFERÊNCIA', 1, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
                " CODIGO_GRUPO_EMPENHO) VALUES (4190, 'ANTIGO', 0, 1, 1)",
                "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
                " CODIGO_GRUPO_EMPENHO) VALUES (4191, 'PROVISÃO', 1, 0, 1)",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1,"
                " 'À vista', 0)",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2,"
                " '10 dias', 10)",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (3,"
                " '11 dias', 11)",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (4,"
                " '30 dias', 30)",
                "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (99,"
                " 'Data informada', NULL)",
                "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
                "VALUES (1, 'DP', 'Duplicata')",
                // An instalment without a commitment or title species still shows.
                "INSERT INTO TORQA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO,"
                " CODIGO_FORMA_PAGAMENTO, DATA, PERCENTAGEM, VALOR, SITUACAO_PAGAMENTO) VALUES (7000, 500, 1,"
                " 46092, 40, 400, 'C')",
            })
            banco.exec(QString::fromUtf8(sql));
        ModuleLoad();
        DBSync(0, banco.session().handle(), 0);
        lista = std::make_unique<TF_Acerto>();
        F_Acerto = lista.get();
        lista->FIdOrdemCompraGado = 10;
        lista->AfterConstruction();
        lista->Show();
    }
    ~AcertoTela() override {
        lista.reset();
        ModuleUnload();
    }

    TF_AcertoDetalhe& detalhe() { return *lista->detalhe; }
    db::Query& parcelas() { return detalhe().Q_FormaPagamento; }
    db::Field* parcela(const char* nome) { return parcelas().FieldByName(QString::fromUtf8(nome)); }
    // The editor over the settlement, with the instalments opened as its showing opens them.
    void abreDetalhe() {
        detalhe().MainTable = &lista->MainTable;
        parcelas().Close();
        parcelas().ParamByName(QStringLiteral("ID_ACERTO")).SetAsFloat(500);
        parcelas().Open();
    }

    test::ErpTestDatabase banco;
    test::ScopedDialogs dialogos;
    std::unique_ptr<TF_Acerto> lista;
};

TEST_F(AcertoTela, ListsTheOrdersComputedSettlementsWithWithheldTaxes) {
    db::Query& t = lista->MainTable;
    ASSERT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldByName(QStringLiteral("PROPRIETARIO"))->AsString(), QStringLiteral("JOSÉ PECUARISTA"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("NFP"))->AsString(), QStringLiteral("4521"));
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_IRRF"))->AsFloat(), 15);
    EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("VALOR_CSLL"))->AsFloat(), 10);
    EXPECT_EQ(t.FieldByName(QStringLiteral("DEVOLUCAO"))->AsInteger(), 0);
    EXPECT_EQ(t.FieldByName(QStringLiteral("VALOR_LIQUIDO"))->DisplayText(), QStringLiteral("1.000,00"));
    EXPECT_FALSE(lista->B_Novo->isVisibleTo(lista.get()));
    EXPECT_FALSE(lista->B_Exclui->isVisibleTo(lista.get()));
    EXPECT_EQ(lista->Q_Parametros.FieldByName(QStringLiteral("EMPENHO_TRANSFERENCIA"))->AsString(),
              QStringLiteral("4109"));
}

TEST_F(AcertoTela, TheEditorShowsTheHeaderOnlyWithTheSettlementsFunruralRate) {
    bool viu = false;
    ModalStep<TF_AcertoDetalhe> passo([&](TF_AcertoDetalhe& e) {
        viu = true;
        EXPECT_EQ(e.DBEditAliquotaFunrural->text(), QStringLiteral("1,2000"));
        EXPECT_TRUE(e.DBEditAliquotaFunrural->isReadOnly());
        EXPECT_TRUE(e.DBEditData->isReadOnly());
        // The instalment without a commitment or species is in the grid.
        EXPECT_EQ(e.Q_FormaPagamento.RecordCount(), 1);
        e.B_Sair->click();
    });
    lista->B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(viu);
}

TEST_F(AcertoTela, PaymentFormGivesDueDateAndCommitmentByDaysOrTransfer) {
    abreDetalhe();
    TF_AcertoDetalheItem item(detalhe());
    item.AfterConstruction();
    const QDate hoje = RetornaDataHoraServidor().date();
    struct Caso {
        int forma;
        bool transferencia;
        std::optional<QDate> data;
        bool travado;
        int empenho;
    };
    const Caso casos[] = {
        {4, false, hoje.addDays(30), true, 4106}, {2, false, hoje.addDays(10), true, 4105},
        {3, false, hoje.addDays(11), true, 4106}, {1, false, hoje, true, 4105},
        {99, false, std::nullopt, false, 4105},   {4, true, hoje.addDays(30), true, 4109},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET COMPRA_TRANSFERENCIA = %1")
                       .arg(c.transferencia ? 1 : 0));
        lista->MainTable.Close();
        lista->MainTable.Open();
        parcelas().Append();
        EXPECT_FALSE(parcela("ID_ACERTO_FORMA_PAGAMENTO")->IsNull());
        EXPECT_EQ(parcela("ID_ACERTO")->AsInteger(), 500);
        EXPECT_EQ(parcela("SITUACAO_PAGAMENTO")->AsString(), QStringLiteral("C"));
        parcela("CODIGO_FORMA_PAGAMENTO")->SetAsInteger(c.forma);
        item.DBEdit1Exit();
        if (c.data) {
            EXPECT_EQ(parcela("DATA")->AsDateTime().date(), *c.data);
        } else {
            EXPECT_TRUE(parcela("DATA")->IsNull());
        }
        EXPECT_EQ(item.DBEditData->isReadOnly(), c.travado);
        EXPECT_EQ(parcela("CODIGO_EMPENHO")->AsInteger(), c.empenho);
        EXPECT_FALSE(parcela("Empenho")->AsString().isEmpty());
        parcelas().Cancel();
    }
}

TEST_F(AcertoTela, PercentageFillsAnEmptyValueAndCommitmentsAreChecked) {
    abreDetalhe();
    TF_AcertoDetalheItem item(detalhe());
    item.AfterConstruction();
    parcelas().Append();
    parcela("PERCENTAGEM")->SetAsFloat(40);
    item.DBEdit3Exit();
    EXPECT_DOUBLE_EQ(parcela("VALOR")->AsFloat(), 400);
    parcela("VALOR")->SetAsFloat(123);
    parcela("PERCENTAGEM")->SetAsFloat(10);
    item.DBEdit3Exit();
    EXPECT_DOUBLE_EQ(parcela("VALOR")->AsFloat(), 123);

    for (const auto& [codigo, mensagem] : {std::pair{4190, lots_settlement::msg::EmpenhoDesativado},
                                           std::pair{4191, lots_settlement::msg::EmpenhoNaoFinanceiro}}) {
        dialogos->clear();
        parcela("CODIGO_EMPENHO")->SetAsInteger(codigo);
        EXPECT_THROW(item.DBEdit2Exit(), erp::core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{mensagem});
    }
    dialogos->clear();
    parcela("CODIGO_EMPENHO")->SetAsInteger(4105);
    item.DBEdit2Exit();
    EXPECT_TRUE(dialogos->texts().isEmpty());
    EXPECT_EQ(parcela("Empenho")->AsString(), QStringLiteral("GADO À VISTA"));
    parcelas().Cancel();
}

TEST_F(AcertoTela, SavedInstalmentsNeverExceedTheNetValue) {
    abreDetalhe();
    // 400 stored; 600 more fit exactly, a cent more does not.
    for (const auto& [valor, grava] : {std::pair{600.01, false}, std::pair{600.0, true}}) {
        SCOPED_TRACE(valor);
        dialogos->clear();
        TF_AcertoDetalheItem item(detalhe());
        item.AfterConstruction();
        ModalStep<TF_AcertoDetalheItem> passo([&](TF_AcertoDetalheItem& e) {
            parcela("CODIGO_FORMA_PAGAMENTO")->SetAsInteger(4);
            e.DBEdit1Exit();
            parcela("PERCENTAGEM")->SetAsFloat(60);
            parcela("VALOR")->SetAsFloat(valor);
            e.B_Grava->click();
            // Refused: the editor stays open in edit; leaving it without saving drops the row.
            if (!grava) {
                dialogos->answer(DialogResult::No);
                e.B_Sair->click();
            }
        });
        item.NovoRegistro(parcelas());
        ASSERT_TRUE(passo.ran());
        if (grava) {
            EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ACERTO_FORMA_PAGAMENTO"),
                                  QStringLiteral("ID_ACERTO = 500 AND SITUACAO_PAGAMENTO = 'C' AND"
                                                 " CODIGO_EMPENHO = 4106")),
                      1);
        } else {
            ASSERT_FALSE(dialogos->texts().isEmpty());
            EXPECT_EQ(dialogos->texts().first(),
                      QStringLiteral("Atenção! O total das parcelas (1.000,01) ultrapassa o valor líquido do"
                                     " acerto (1.000,00)!"));
            EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ACERTO_FORMA_PAGAMENTO")), 1);
        }
        parcelas().Close();
        parcelas().Open();
    }
}

// Under the unified chart the commitment search offers the leaf ledger accounts of the settlement's company
// and of the company it is a branch of, and the instalment's save refuses any other.
TEST_F(AcertoTela, UnifiedChartOffersAndAcceptsOnlyTheCompanysLeafAccounts) {
    for (const char* sql : {
             "UPDATE TORQA.CONFIG_TORQA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO,"
             " CODIGO_GRUPO_EMPENHO) VALUES (4200, 'OUTRA EMPRESA', 1, 1, 1)",
             "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO) VALUES (1, 4105,"
             " '3.1.01.001')",
             "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO) VALUES (1, 4106,"
             " '3.1.01')", // has 4105 below it
             "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO) VALUES (2, 4109,"
             " '3.1.02.001')",
             "INSERT INTO TORQA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1)",
             "INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO) VALUES (3, 4200,"
             " '3.1.03.001')",
         })
        banco.exec(QString::fromUtf8(sql));
    abreDetalhe();
    QList<int> oferecidas;
    TF_AcertoDetalheItem item(detalhe());
    item.AfterConstruction();
    ModalStep<TF_AcertoDetalheItem> passo([&](TF_AcertoDetalheItem& e) {
        ModalStep<TF_PesquisaGlobal5> pesquisa([&](TF_PesquisaGlobal5& p) {
            for (p.Query.First(); !p.Query.Eof(); p.Query.Next())
                oferecidas << p.Query.Fields(0)->AsInteger();
            p.Query.First();
            p.B_OK->click();
        });
        e.SpeedButton1->click();
        EXPECT_TRUE(pesquisa.ran());
        EXPECT_EQ(parcela("CODIGO_EMPENHO")->AsInteger(), 4105);
        // Another company's account typed by hand is refused on saving.
        parcela("CODIGO_FORMA_PAGAMENTO")->SetAsInteger(1);
        e.DBEdit1Exit();
        parcela("PERCENTAGEM")->SetAsFloat(10);
        parcela("VALOR")->SetAsFloat(100);
        parcela("CODIGO_EMPENHO")->SetAsInteger(4200);
        dialogos->clear();
        e.B_Grava->click();
        EXPECT_EQ(
            dialogos->texts(),
            QStringList{QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no"
                                       " Módulo Financeiro! É necessário configurá-la no cadastro de Plano"
                                       " de Contas! ")});
        // The branch's parent company's account is saved.
        parcela("CODIGO_EMPENHO")->SetAsInteger(4109);
        e.B_Grava->click();
    });
    item.NovoRegistro(parcelas());
    ASSERT_TRUE(passo.ran());
    EXPECT_EQ(oferecidas, (QList<int>{4105, 4109}));
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.ACERTO_FORMA_PAGAMENTO"),
                          QStringLiteral("CODIGO_EMPENHO = 4109")),
              1);
}

} // namespace
