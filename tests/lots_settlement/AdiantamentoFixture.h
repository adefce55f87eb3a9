#pragma once
// The order list's test database (purchase_orders/OrdemCompraFixture.h) with what the advances and payee
// accounts read: banks 1 and 237, the producer (entity 1, code 101) as supplier paid by deposit at bank 1
// with a registered active account and an old inactive one at bank 237, title species for the connected
// user, a commitment for ICMS advances, and a way to open an order in the detail with its pages.
#include <QDate>
#include <functional>

#include "lots_settlement/PaginasDetalhe.h"
#include "lots_settlement/advances/PaginaAdiantamentos.h"
#include "lots_settlement/advances/U_OrdemCompraAdiantamento.h"
#include "lots_settlement/payee_accounts/PaginaContasBancarias.h"
#include "lots_settlement/receivings/PaginaRecebimentos.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "support/ModalStep.h"

namespace erp::test {

class AdiantamentoFixture : public OrdemCompraFixture {
protected:
    AdiantamentoFixture() {
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco do Brasil S.A.')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Banco Bradesco S.A.')",
                 "INSERT INTO TORQA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, "
                 "SITUACAO,"
                 " CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE_FORNECEDOR, "
                 "DIGITO_CONTA_CORRENTE,"
                 " TIPO_CONTA, FORMA_LANCAMENTO) VALUES (101, 1, 'PRODUTOR ATIVO', '12345678909', 'A', 1, "
                 "'3001',"
                 " '1', '40013', '5', 1, 'D')",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, NOME, CNPJ_CPF_FAVORECIDO,"
                 " TIPO_PESSOA_FAVORECIDO, TIPO_CONTA, TIPO, ATIVA) VALUES (11, 1, 1, '3001', '1', '40013', "
                 "'5',"
                 " 'PRODUTOR ATIVO', '12345678909', 'F', 1, 'COMPRA', 1)",
                 "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
                 " CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, NOME, CNPJ_CPF_FAVORECIDO,"
                 " TIPO_PESSOA_FAVORECIDO, TIPO_CONTA, TIPO, ATIVA) VALUES (12, 1, 237, '0999', '1', "
                 "'90001', '0',"
                 " 'PRODUTOR ATIVO', '12345678909', 'F', 1, 'FRETE', 0)",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO)"
                 " VALUES (4, 'TED', 'Transferência Bancária')",
                 "INSERT INTO TORQA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (4, "
                 "'TESTE')",
                 "INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
                 " TIPO_EMPENHO_FINANCEIRO) VALUES (4102, 'ICMS SOBRE COMPRA DE GADO', 1, 1, 1)",
                 "UPDATE TORQA_PEC.PARAMETROS SET ATIVA_VALIDACAO_PAGAMENTO_OC = 0, "
                 "EMPENHO_ADIANTAMENTO_ICMS ="
                 " 4102, ALIQUOTA_ADIANTAMENTO_ICMS = 12",
             })
            banco.exec(QString::fromUtf8(sql));
    }

    void ativaValidacao(int valor) {
        banco.exec(
            QStringLiteral("UPDATE TORQA_PEC.PARAMETROS SET ATIVA_VALIDACAO_PAGAMENTO_OC = %1").arg(valor));
    }

    // Order `id` of producer 1 slaughtered today.
    seed::Ordem ordemDeHoje(int id, const QString& situacao = QStringLiteral("PE")) {
        return seed::Ordem(id).abate(hoje).situacao(situacao);
    }
    void ordem(int id, const QString& situacao = QStringLiteral("PE")) {
        insereOrdem(ordemDeHoje(id, situacao));
    }

    // Opens order `id` in the detail and runs `passo` with its pages; the detail is then left unsaved.
    void
    noDetalhe(int id,
              const std::function<void(TF_OrdemCompraDetalhe&, lots_settlement::PaginasDetalhe&)>& passo) {
        TF_OrdemCompra& l = abreLista();
        localiza(l, hoje);
        ASSERT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id)) << id;
        ModalStep<TF_OrdemCompraDetalhe> step([&](TF_OrdemCompraDetalhe& d) {
            auto* paginas = dynamic_cast<lots_settlement::PaginasDetalhe*>(d.paginasLotesAcerto());
            if (!paginas) {
                ADD_FAILURE() << "the detail has no pages of its own";
            } else {
                try {
                    passo(d, *paginas);
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "escaped: " << e.what();
                }
            }
            if (d.MainTable->State() == db::DataSetState::Edit) d.MainTable->Cancel();
            d.MainTable->CancelUpdates();
            d.SetModalResult(ui::mrCancel);
        });
        l.B_Altera->click();
        ASSERT_TRUE(step.ran());
    }

    // Opens the advance editor with the page's button `botao` and runs `passo` in it; the editor is closed
    // afterwards without saving when `passo` left it open.
    static void noEditor(QToolButton* botao, const std::function<void(TF_OrdemCompraAdiantamento&)>& passo) {
        ModalStep<TF_OrdemCompraAdiantamento> step([&](TF_OrdemCompraAdiantamento& e) {
            try {
                passo(e);
            } catch (const std::exception& ex) {
                ADD_FAILURE() << "escaped: " << ex.what();
            }
            if (e.isVisible()) {
                if (e.MainTable && e.MainTable->State() != db::DataSetState::Browse) e.MainTable->Cancel();
                e.B_Sair->click();
            }
        });
        botao->click();
        EXPECT_TRUE(step.ran());
    }

    static void campo(db::DataSet& d, const char* nome, const QVariant& valor) {
        d.FieldByName(QString::fromUtf8(nome))->SetValue(valor);
    }

    const QDate hoje = QDate::currentDate();
};

} // namespace erp::test
