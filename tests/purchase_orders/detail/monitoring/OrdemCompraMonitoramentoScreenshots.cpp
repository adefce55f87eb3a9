// Saves pictures of a monitoring request made from a demo order's detail, as the buyer makes it, against the
// demo monitoring service (start it first: python3 scripts/monitoring-peer.py):
//
//   build/tests/purchase_orders/monitoring_screenshots FOLDER
//
// The host's demo database is made in a temporary folder (TORQA_SMGEO_URL names another service address);
// the buyer opens a pending order of company 2 that was never monitored, asks for its monitoring through the
// priority dialog, consults it once answered, and the planner is searched again. Pictures: the planner
// before and after, the priority dialog, the detail's general page and its monitoring page; the stored
// request and the planner's badge are printed.
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "host/DemoSetup.h"
#include "integrations/U_OrdemCompraDetalhePrioridadeMonitoramento.h"
#include "module/Library.h"
#include "platform/core/Format.h"
#include "platform/db/Session.h"
#include "platform/ui/controls/DbLookupCombo.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"

namespace erp::test {
namespace {

// Closes the next message box with its default button, after its picture.
std::unique_ptr<ModalStep<QMessageBox>> fechaMensagem(const QString& arquivo, QStringList& mensagens) {
    return std::make_unique<ModalStep<QMessageBox>>([arquivo, &mensagens](QMessageBox& m) {
        m.grab().save(arquivo);
        mensagens << m.text();
        m.accept();
    });
}

int fotografa(const QString& folder) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("demo.db"));
    host::Settings settings = host::Settings::fromEnvironment();
    host::ensureDemoDatabase(caminho, settings);
    auto sessao = host::login(caminho, QStringLiteral("COMPRADOR"), settings.demoPassword);

    // A pending order of company 2, of an active producer, whose property the service knows and that was
    // never monitored.
    db::ResultSet rs;
    sessao->execute(
        QStringLiteral("SELECT O.ID_ORDEM_COMPRA_GADO, O.DATA_ABATE, O.ID_LINHA_PRODUCAO"
                       "  FROM TORQA_PEC.ORDEM_COMPRA_GADO O, TORQA_PEC.PROPRIEDADE_RURAL P"
                       " WHERE P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL AND O.CODIGO_EMPRESA = 2"
                       "   AND O.SITUACAO = 'PE' AND P.CODIGO_FAZENDA_INTEGRACAO IS NOT NULL"
                       "   AND P.NUMERO_CAR IS NOT NULL AND O.DATA_ABATE >= TRUNC(SYSDATE)"
                       "   AND EXISTS (SELECT 1 FROM TORQA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE ="
                       "               O.ID_ENTIDADE_PROPRIETARIO AND E.ATIVA = 1 AND E.TIPO_PESSOA = 'F')"
                       "   AND NOT EXISTS (SELECT 1 FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO M"
                       "                    WHERE M.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)"
                       " ORDER BY O.DATA_ABATE, O.ID_ORDEM_COMPRA_GADO"),
        {}, &rs);
    if (rs.rows.empty()) return 1;
    const QVariant numero = rs.rows.front()[0];
    const QDate abate = core::DaysToDateTime(rs.rows.front()[1].toDouble()).date();
    const QVariant linha = rs.rows.front()[2];
    std::fprintf(stderr, "order %s, slaughter %s\n", qPrintable(numero.toString()),
                 qPrintable(abate.toString(QStringLiteral("dd/MM/yyyy"))));

    host::writeHandOver(*sessao, 1, settings.demoPassword);
    ModuleLoad();
    DBSync(0, sessao->handle(), 0);
    Ex_F_OrdemCompra(0, 0);
    if (!F_OrdemCompra) return 1;
    TF_OrdemCompra& lista = *F_OrdemCompra;
    lista.resize(1300, 740);
    lista.DBLookupComboBox1->SetKeyValue(linha);
    lista.DBLookupComboBox1CloseUp();
    lista.setDataBase(abate);
    lista.B_Localiza->click();
    lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero);
    lista.grab().save(folder + QStringLiteral("/monitoring_0_planner_before.png"));

    QStringList mensagens;
    bool ok = false;
    ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
        d.resize(1200, 720);
        ModalStep<TF_OrdemCompraDetalhePrioridadeMonitoramento> prioridade(
            [&](TF_OrdemCompraDetalhePrioridadeMonitoramento& p) {
                p.rdgPrioridade->SetItemIndex(1);
                p.edtObservacao->setPlainText(QStringLiteral("Embarque previsto para a próxima semana."));
                p.grab().save(folder + QStringLiteral("/monitoring_1_priority.png"));
                p.btnSolicitar->click();
            });
        auto pedido = fechaMensagem(folder + QStringLiteral("/monitoring_2_requested.png"), mensagens);
        d.btnIntegracaoNicePlanet->click();
        d.PageControl2->setCurrentWidget(d.tabMonitoramento);
        d.grab().save(folder + QStringLiteral("/monitoring_3_request_page.png"));
        auto consulta = fechaMensagem(folder + QStringLiteral("/monitoring_4_consulted.png"), mensagens);
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        d.btnIntegracaoNicePlanet->click();
        d.grab().save(folder + QStringLiteral("/monitoring_5_general.png"));
        d.PageControl1->setCurrentWidget(d.tbPropriedadeRecebimento);
        d.grab().save(folder + QStringLiteral("/monitoring_5_receiving.png"));
        d.PageControl2->setCurrentWidget(d.tabMonitoramento);
        d.grab().save(folder + QStringLiteral("/monitoring_6_answered_page.png"));
        ok = prioridade.ran() && pedido->ran() && consulta->ran();
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    lista.B_Altera->click();
    for (const QString& m : mensagens)
        std::fprintf(stderr, "message: %s\n", qPrintable(m));

    lista.B_Localiza->click();
    lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero);
    lista.grab().save(folder + QStringLiteral("/monitoring_7_planner_after.png"));

    db::ResultSet linhas;
    db::Binds b;
    b.set(QStringLiteral("OC"), numero);
    sessao->execute(
        QStringLiteral("SELECT ID_SOLICITACAO, DESCRICAO_SOLICITACAO, ID_MONITORAMENTO,"
                       " DESCRICAO_MONITORAMENTO, USUARIO_SOLICITACAO,"
                       " TORQA_PEC.PKG_ORDEM_COMPRA_MONITORAMENTO.STATUS_MONITORAMENTO(ID_ORDEM_COMPRA_GADO)"
                       " FROM TORQA_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = :OC"),
        b, &linhas);
    for (const auto& r : linhas.rows)
        std::fprintf(stderr, "stored: request %s (%s), monitoring %s (%s) by %s; planner badge %s\n",
                     qPrintable(r[0].toString()), qPrintable(r[1].toString()), qPrintable(r[2].toString()),
                     qPrintable(r[3].toString()), qPrintable(r[4].toString()), qPrintable(r[5].toString()));
    ModuleUnload();
    return detalhe.ran() && ok && !linhas.rows.empty() ? 0 : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        return erp::test::fotografa(folder);
    });
}
