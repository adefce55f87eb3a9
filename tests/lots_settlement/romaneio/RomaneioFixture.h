#pragma once
// A temporary ERP database holding the lots the romaneio tests print: lot 100 of order 10 (company 1) with
// two species weighed in halves and one weighed as one piece, a sanitary slaughter, halves typified apart,
// a condemned carcass, a weight discount, a carcass out of the slaughter register and one whose
// typification code is ten characters long; lot 200 of the same order with two carcasses; lots made to
// measure by `loteComCarcacas`.
#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

#include "lots_settlement/romaneio/U_Romaneio.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

namespace erp::test {

class RomaneioFixture : public ::testing::Test {
protected:
    RomaneioFixture();
    ~RomaneioFixture() override;

    void configura(const QString& layout, const QString& subLayout = QString());
    // Lot `lote` of order 10 with `n` carcasses of species 1, numbered 1..n, each heavier than the next.
    void loteComCarcacas(double lote, int n);
    // The print button on `lote`; the printer set-up is cancelled, so the pages stay only in RDprint1.
    QByteArray imprime(double lote);
    // The pages as the text file holds them, compared with golden/<nome>; ROMANEIO_GOLDEN_UPDATE=1 rewrites.
    void confere(const QByteArray& texto, const QString& nome);
    static QByteArray le(const QString& arquivo);

    ErpTestDatabase banco;
    ScopedDialogs dialogs;
    lots_settlement::TRomaneio romaneio;
    int setups = 0;
};

} // namespace erp::test
