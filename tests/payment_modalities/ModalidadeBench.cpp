// Figures of the modality editor on a stored title's row: opening it (the form built and shown on the row,
// as the title detail's creation and "Modifica" do) and changing the payment code from its list (the page
// refitted). Prints the medians in milliseconds; ERP_BENCH_SMOKE runs a few rounds only.
//
//   build/tests/payment_modalities/modality_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "EditorSobreTitulo.h"
#include "platform/ui/controls/DbComboBox.h"
#include "support/ModalStep.h"

using namespace erp;

namespace {

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = !qEnvironmentVariableIsEmpty("ERP_BENCH_SMOKE");
    const int aberturas = smoke ? 2 : 15;
    const int trocas = smoke ? 4 : 60;
    test::EditorSobreTitulo t;
    t.banco.exec(
        QStringLiteral("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
    std::vector<double> abrir, trocar;
    for (int i = 0; i < aberturas; ++i) {
        auto& q = t.linha(237, QStringLiteral("01"), QStringLiteral("Crédito em Conta Corrente\t"));
        QElapsedTimer relogio;
        relogio.start();
        auto* e = new TF_Titulo_Pagar_Detalhe_Modalidade(&t.detalhe());
        e->AfterConstruction();
        double aberto = 0;
        test::ModalStep<TF_Titulo_Pagar_Detalhe_Modalidade> passo([&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
            aberto = double(relogio.nsecsElapsed()) / 1e6;
            if (i == 0) {
                auto* cb =
                    qobject_cast<ui::DbComboBox*>(f.controle(QStringLiteral("DBCBFormaLancamentoBradesco")));
                // Credit, tax, boleto, PIX and back: each choice refits the page.
                const int itens[] = {22, 12, 18, 3};
                for (int k = 0; k < trocas; ++k) {
                    const int item = itens[k % 4];
                    QElapsedTimer r;
                    r.start();
                    cb->setCurrentIndex(item);
                    emit cb->activated(item);
                    trocar.push_back(double(r.nsecsElapsed()) / 1e6);
                }
            }
            f.B_Sair->click();
        });
        for (int k = 0; k < 3; ++k)
            t.dialogos->answer(ui::DialogResult::No);
        e->AlteraRegistro(q);
        abrir.push_back(aberto);
        delete e;
        t.dialogos->clear();
    }
    std::printf("modality editor, open (build and show on a row): median %.1f ms over %d\n", mediana(abrir),
                aberturas);
    std::printf("modality editor, change of payment code: median %.2f ms over %d\n", mediana(trocar), trocas);
    return 0;
}
