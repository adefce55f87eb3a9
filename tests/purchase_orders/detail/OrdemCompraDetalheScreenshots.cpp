// Saves pictures of the order detail for people to look at, one per page, on a temporary database with one
// pending order of producer 1 with two items and two payment forms; then opens that order's detail several
// times and prints the median time from the Alter click to the shown form.
//
//   build/tests/purchase_orders/order_detail_screenshots FOLDER [--demo]
//
// With --demo the pictures and times are of the first order of the host's demo database (made in a
// temporary folder, logged in as the supervisor) instead.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "host/DemoSetup.h"
#include "platform/ui/controls/DbGrid.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

bool fotografa(TF_OrdemCompra& lista, const QString& folder);

class Pictures : public OrdemCompraFixture {
public:
    void TestBody() override {}
    using OrdemCompraFixture::erros;

    int take(const QString& folder) {
        const QDate hoje = QDate::currentDate();
        insereOrdem(seed::Ordem(5)
                        .abate(hoje)
                        .situacao(QStringLiteral("PE"))
                        .com(QStringLiteral("ID_ENTIDADE_ACESSOR"), 3)
                        .com(QStringLiteral("OBSERVACAO"), QStringLiteral("Entregar na balança 2")));
        for (const char* sql : {
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (1, "
                 "'À "
                 "Vista', 0)",
                 "INSERT INTO TORQA_MAT.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, DIAS) VALUES (2, "
                 "'30 "
                 "Dias', 30)",
                 "INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
                 " ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, FORMA_PAGAMENTO) VALUES (1, 5, "
                 "1, "
                 "60, 'VI')",
                 "INSERT INTO TORQA_PEC.FORMA_PAGAMENTO_ORDEM_COMPRA (ID_FORMA_PAGAMEN_ORDEM_COMPRA,"
                 " ID_ORDEM_COMPRA_GADO, CODIGO_FORMA_PAGAMENTO, PORCENTAGEM, FORMA_PAGAMENTO) VALUES (2, 5, "
                 "2, "
                 "40, 'PR')",
                 "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, SITUACAO) VALUES (1, 5, 1, 30, "
                 "18.5, "
                 "310, 'PO')",
                 "INSERT INTO TORQA_PEC.ITEM_ORDEM_COMPRA_GADO (ID_ITEM_ORDEM_COMPRA_GADO, "
                 "ID_ORDEM_COMPRA_GADO,"
                 " ID_ESPECIE_GADO, QUANTIDADE, PESO_MEDIO, VALOR_ARROBA, SITUACAO) VALUES (2, 5, 2, 10, 14, "
                 "290, "
                 "'A')",
                 "UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET INFORMAR_COMPRADOR_OC = 1, "
                 "CONTROLE_DESCONTO = "
                 "1, CONTA_BANCARIA_FAVORECIDO = 1, ACEITE_NEGOCIACAO_FUTURA = 1, INFORMAR_GUIA_RECOLHIMENTO "
                 "= 1",
             })
            banco.exec(QString::fromUtf8(sql));

        Ex_F_OrdemCompra(0, 0);
        if (!F_OrdemCompra) return 1;
        F_OrdemCompra->MainTable.Locate(QStringLiteral("Número Ordem Compra"), 5);
        return fotografa(*F_OrdemCompra, folder) && erros.isEmpty() ? 0 : 1;
    }
};

// Each page of the detail of the list's current order, then the median opening time of that order.
bool fotografa(TF_OrdemCompra& lista, const QString& folder) {
    const QVariant numero = lista.MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value();
    ModalStep<TF_OrdemCompraDetalhe> paginas([&](TF_OrdemCompraDetalhe& d) {
        for (int i = 0; i < d.PageControl2->count(); ++i) {
            d.PageControl2->setCurrentIndex(i);
            d.grab().save(folder + QStringLiteral("/order_detail_%1.png").arg(i));
        }
        d.PageControl2->setCurrentIndex(0);
        d.pageControlItens->setCurrentWidget(d.tabFormaPagamento);
        d.grab().save(folder + QStringLiteral("/order_detail_0_pagamento.png"));
        d.pageControlItens->setCurrentWidget(d.tabItens);
        d.grab().save(folder + QStringLiteral("/order_detail_0_itens.png"));
        d.pageControlItens->setCurrentWidget(d.TabSheetPrecosNegociados);
        d.grab().save(folder + QStringLiteral("/order_detail_0_precos.png"));
        d.pageControlItens->setCurrentWidget(d.tabTabelaDesconto);
        d.grab().save(folder + QStringLiteral("/order_detail_0_descontos.png"));
        // The instalment and cash columns, to the right of the payment grid.
        d.grd_FormaPagamento->horizontalScrollBar()->setValue(
            d.grd_FormaPagamento->horizontalScrollBar()->maximum());
        d.grab().save(folder + QStringLiteral("/order_detail_0_pagamento_caixa.png"));
        d.grd_FormaPagamento->horizontalScrollBar()->setValue(0);
        d.PageControl1->setCurrentWidget(d.TabPesoVivo);
        d.grab().save(folder + QStringLiteral("/order_detail_0_pesovivo.png"));
        // Nothing typed here: whatever the page changes left in the row is not the pictures' to save.
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    lista.B_Altera->click();

    std::vector<qint64> tempos;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer t;
        qint64 ms = -1;
        ModalStep<TF_OrdemCompraDetalhe> abre([&](TF_OrdemCompraDetalhe& d) {
            ms = t.elapsed();
            d.B_Sair->click();
        });
        lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), numero);
        t.start();
        lista.B_Altera->click();
        if (ms >= 0) tempos.push_back(ms);
    }
    std::sort(tempos.begin(), tempos.end());
    if (!tempos.empty())
        std::fprintf(
            stderr, "opening the detail of order %s: median %lld ms over %zu runs (min %lld, max %lld)\n",
            qPrintable(numero.toString()), static_cast<long long>(tempos[tempos.size() / 2]), tempos.size(),
            static_cast<long long>(tempos.front()), static_cast<long long>(tempos.back()));
    return paginas.ran();
}

int demo(const QString& folder) {
    DemoModulo modulo(QStringLiteral("SUPERVISOR"));
    // A pending order of the list.
    if (F_OrdemCompra && F_OrdemCompra->MainTable.Locate(QStringLiteral("Situação"), QStringLiteral("PE")))
        return fotografa(*F_OrdemCompra, folder) ? 0 : 1;
    return 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER [--demo]",
                                        [](const QStringList& args, const QString& folder) {
                                            if (args.contains(QStringLiteral("--demo")))
                                                return erp::test::demo(folder);
                                            erp::test::Pictures pictures;
                                            const int rc = pictures.take(folder);
                                            for (const QString& e : pictures.erros)
                                                std::fprintf(stderr, "error: %s\n", qPrintable(e));
                                            return rc;
                                        });
}
