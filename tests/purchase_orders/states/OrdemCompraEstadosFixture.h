#pragma once
// Orders of company 1 (approval required) on line 10 for the state actions: payment forms, the approval
// right, the rows the actions write, and a webhook that records what it was asked to send (or fails).
#include <QToolButton>
#include <functional>
#include <stdexcept>

#include "platform/core/Errors.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/dialogs/U_LoginOrdemCompra.h"
#include "purchase_orders/states/OrdemCompraEstadosRegras.h"
#include "support/ModalStep.h"

namespace erp::test {

class OrdemCompraEstadosFixture : public OrdemCompraFixture {
protected:
    OrdemCompraEstadosFixture() {
        hoje = QDate::currentDate();
        purchase_orders::setEnvioWebhook([this](const QString& numero, const QString& operacao) {
            if (!falhaWebhook.isEmpty())
                throw std::runtime_error(
                    (QStringLiteral("Erro ao comunicar com o WebHooks \r") + falhaWebhook).toStdString());
            webhooks << numero + QLatin1Char(':') + operacao;
        });
    }
    ~OrdemCompraEstadosFixture() override { purchase_orders::setEnvioWebhook({}); }

    // A payment form of the order due in 30 days.
    seed::Pagamento pagamentoA30Dias(int id, int ordem, double porcentagem) {
        return seed::Pagamento(id, QStringLiteral("PR"), porcentagem)
            .ordem(ordem)
            .com(QStringLiteral("DATA"), hoje.addDays(30));
    }
    void pagamento(int id, int ordem, double porcentagem) {
        pagamentoA30Dias(id, ordem, porcentagem).grava(banco);
    }
    void permissao(int empresa, const char* usuario = "TESTE") {
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.PERMISSAO_APROVACAO VALUES (%1, '%2')")
                       .arg(empresa)
                       .arg(QLatin1String(usuario)));
    }
    // An order with payment forms summing 100 %.
    void ordemPronta(int id, const QString& situacao = QStringLiteral("PE")) {
        insereOrdem(id, hoje, situacao);
        pagamento(id * 10, id, 60);
        pagamento(id * 10 + 1, id, 40);
    }
    // The list around today, on order `id`.
    TF_OrdemCompra& lista(int id) {
        TF_OrdemCompra& l = abreLista();
        EXPECT_TRUE(l.MainTable.Locate(QStringLiteral("Número Ordem Compra"), id));
        l.AtivaBotoes();
        return l;
    }
    QVariant coluna(const char* nome, int id) {
        return banco.scalar(
            QStringLiteral("SELECT %1 FROM TORQA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = %2")
                .arg(QLatin1String(nome))
                .arg(id));
    }
    QString situacao(int id) { return coluna("SITUACAO", id).toString(); }
    QStringList historico(int id) {
        db::ResultSet rs;
        banco.session().execute(
            QStringLiteral("SELECT TIPO FROM TORQA_PEC.HISTORICO_APROVACAO_COMPRA WHERE"
                           " ID_ORDEM_COMPRA_GADO = %1 ORDER BY ID_HISTORICO_APROVACAO_COMPRA")
                .arg(id),
            {}, &rs);
        QStringList tipos;
        for (const auto& r : rs.rows)
            tipos << r.front().toString();
        return tipos;
    }
    static QString linha(TF_OrdemCompra& l, const char* campo) {
        return l.MainTable.FieldByName(QString::fromUtf8(campo))->AsString();
    }
    // Clicks `botao`; a re-authentication that shows up is answered with `usuario` and `senha`.
    void clica(QToolButton* botao, const QString& usuario = QStringLiteral("TESTE"),
               const QString& senha = QStringLiteral("segredo")) {
        ModalStep<TF_LoginOrdemCompra> login([&](TF_LoginOrdemCompra& f) {
            f.Edit1->setText(usuario);
            f.Edit2->setText(senha);
            f.B_Ok->click();
            if (f.isVisible()) f.B_Cancel->click();
        });
        botao->click();
    }

    QDate hoje;
    QStringList webhooks;
    QString falhaWebhook;
};

} // namespace erp::test
