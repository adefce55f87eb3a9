// Saves pictures of the slaughter-forecast closing, the reprogramming of an order, the slaughter schedule of
// a day and the order detail's receiving pages for people to look at, on the host's demo database (made in
// a temporary folder, logged in as the supervisor): the first closed or approved order of today's line.
//
//   build/tests/purchase_orders/schedule_screenshots FOLDER
#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "host/DemoSetup.h"
#include "module/Library.h"
#include "platform/ui/controls/DbDateEdit.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/U_OrdemCompra.h"
#include "purchase_orders/schedule/U_OrdemCompraAlteraEscalaAbate.h"
#include "purchase_orders/schedule/U_OrdemCompraFecharPrevisaoEscala.h"
#include "purchase_orders/schedule/U_OrdemCompraReprogramar.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

// Runs the queued layout and paint events before the grab, so the picture shows the state the
// caller has just set and not the one before it. A failed save is reported and returned, never
// thrown, so the caller can count it and still take the other pictures.
bool salva(QWidget& w, const QString& arquivo) {
    QApplication::processEvents();
    const bool ok = w.grab().save(arquivo);
    if (!ok) std::fprintf(stderr, "could not save %s\n", qPrintable(arquivo));
    return ok;
}

// Returns the number of failed steps, 0 when all went well. A failed picture does not stop the
// run, but without a suitable order it gives up at once with 1.
int fotografa(TF_OrdemCompra& lista, const QString& folder) {
    const QDate hoje = QDate::currentDate();
    lista.setDataBase(hoje);
    lista.B_Localiza->click();
    // The nearest closed or approved order to today: it has a lot in the schedule.
    QVariant escolhida;
    // A start value above the limit of 3 checked below. The strict comparison keeps the first of
    // two equally near orders: one a day before today and one a day after both give 1, and the row
    // read first stays.
    qint64 distancia = 99;
    for (lista.MainTable.First(); !lista.MainTable.Eof(); lista.MainTable.Next()) {
        const QString s = lista.MainTable.FieldByName(QStringLiteral("Situação"))->AsString();
        const qint64 d =
            qAbs(hoje.daysTo(lista.MainTable.FieldByName(QStringLiteral("Data Abate"))->AsDateTime().date()));
        if ((s == QLatin1String("FE") || s == QLatin1String("AP")) && d < distancia) {
            distancia = d;
            escolhida = lista.MainTable.FieldByName(QStringLiteral("Número Ordem Compra"))->Value();
        }
    }
    // The loop left the cursor past the last row, so Locate has to bring it back to the chosen
    // order before the windows below are opened from the list.
    if (escolhida.isNull() || distancia > 3 ||
        !lista.MainTable.Locate(QStringLiteral("Número Ordem Compra"), escolhida)) {
        std::fprintf(stderr, "no closed or approved order near today (%d orders)\n",
                     lista.MainTable.RecordCount());
        return 1;
    }
    int falhas = 0;
    lista.show();
    if (!salva(lista, folder + QStringLiteral("/schedule_list.png"))) ++falhas;

    // Set up before the click, because the click does not return until the modal dialog is closed,
    // which the step itself does with done(0).
    ModalStep<TF_OrdemCompraFecharPrevisaoEscala> previsao([&](TF_OrdemCompraFecharPrevisaoEscala& f) {
        if (!salva(f, folder + QStringLiteral("/schedule_forecast.png"))) ++falhas;
        f.done(0);
    });
    lista.btnFecharPrevisao->click();
    if (!previsao.ran()) ++falhas;

    // The dates are filled in only for the picture: the dialog is left with done(0) without
    // pressing its own button, so the order keeps its date.
    ModalStep<TF_OrdemCompraReprogramar> reprogramar([&](TF_OrdemCompraReprogramar& f) {
        f.edtDataAbate->SetDate(hoje.addDays(2));
        f.edtDataEmbarque->SetDate(hoje.addDays(1));
        if (!salva(f, folder + QStringLiteral("/schedule_reprogram.png"))) ++falhas;
        f.done(0);
    });
    lista.btnReprogramar->click();
    if (!reprogramar.ran()) ++falhas;

    {
        // The block destroys this window before the order detail is opened from the same list.
        TF_OrdemCompraAlteraEscalaAbate escala(lista, nullptr, &lista);
        escala.Show();
        if (!salva(escala, folder + QStringLiteral("/schedule_day.png"))) ++falhas;
        escala.hide();
    }

    ModalStep<TF_OrdemCompraDetalhe> detalhe([&](TF_OrdemCompraDetalhe& d) {
        d.PageControl2->setCurrentWidget(d.TabSheet9);
        if (!salva(d, folder + QStringLiteral("/schedule_detail_receiving.png"))) ++falhas;
        d.PageControl2->setCurrentWidget(d.TabSheet2);
        const int pagina = d.PageControl1->indexOf(d.tbPropriedadeRecebimento);
        // The page is looked up by its widget and made visible first, since a hidden tab could not
        // be shown in the picture.
        d.PageControl1->setTabVisible(pagina, true);
        d.PageControl1->setCurrentIndex(pagina);
        if (!salva(d, folder + QStringLiteral("/schedule_detail_receiving_property.png"))) ++falhas;
        // Drops any pending edit of the order before the exit button is clicked, so taking
        // pictures saves nothing.
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    lista.B_Altera->click();
    if (!detalhe.ran()) ++falhas;
    return falhas;
}

int demo(const QString& folder) {
    DemoModulo modulo(QStringLiteral("SUPERVISOR"));
    // A missing list form counts as one failure.
    return F_OrdemCompra ? fotografa(*F_OrdemCompra, folder) : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        return erp::test::demo(folder);
    });
}
