// Saves a picture of the cash availability dialog for people to look at: a temporary database with a
// week and a half of allowance rows of company 1 and a holiday, the dialog loaded from today.
//
//   build/tests/purchase_orders/cash_availability_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "platform/core/DayNumber.h"
#include "purchase_orders/dialogs/U_DisponibilidadeCaixaDetalhe.h"
#include "support/ErpTestDatabase.h"
#include "support/PictureProgram.h"

namespace {

int take(erp::test::ErpTestDatabase& banco, const QString& folder) {
    const QDate hoje = QDate::currentDate();
    QDate feriado = hoje.addDays(2);
    while (feriado.dayOfWeek() > 5)
        feriado = feriado.addDays(1);
    erp::db::Binds f;
    f.set(QStringLiteral("D"), erp::core::DayNumber(feriado));
    banco.exec(QStringLiteral("INSERT INTO TORQA.FERIADO (CODIGO_EMPRESA, DATA_FERIADO, DESCRICAO)"
                              " VALUES (1, :D, 'Feriado municipal')"),
               f);
    for (int d = 0, n = 0; d < 14; ++d) {
        const QDate dia = hoje.addDays(d);
        if (dia.dayOfWeek() > 5 || dia == feriado) continue;
        // The fifth working day has no row of its own.
        if (n == 4) {
            ++n;
            continue;
        }
        erp::db::Binds b;
        b.set(QStringLiteral("D"), erp::core::DayNumber(dia));
        b.set(QStringLiteral("P"), 850000.0 + 25000.0 * (n % 3));
        b.set(QStringLiteral("C"), 310000.0 + 17350.45 * n);
        b.set(QStringLiteral("F"), n < 3 ? QVariant(120500.3 * (n + 1)) : QVariant());
        b.set(QStringLiteral("R"), n == 0 ? QVariant(95000.0) : QVariant());
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ALCADA_COMPRA_DIARIA (ID_ALCADA_COMPRA_DIARIA,"
                                  " CODIGO_EMPRESA, DATA, CAIXA_PREVISTO, VALOR_COMPRADO, VALOR_FATURADO,"
                                  " REALIZADO, CAIXA_DISPONIVEL) VALUES"
                                  " (TORQA_PEC.SQ_ALCADA_COMPRA_DIARIA.NEXTVAL, 1, :D, :P, :C, :F, :R,"
                                  " ROUND(:P - :C - NVL(:F, 0), 2))"),
                   b);
        ++n;
    }
    TF_DisponibilidadeCaixaDetalhe dialogo;
    dialogo.AfterConstruction();
    dialogo.B_LocalizaClick();
    dialogo.show();
    QApplication::processEvents();
    return dialogo.grab().save(folder + QStringLiteral("/cash_availability.png")) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::ErpTestDatabase banco;
        return take(banco, folder);
    });
}
