// Saves a picture of the map copy dialog for people to look at, on a temporary database with two banks,
// the destination typed, on a 1366x768 screen.
//
//   build/tests/payment_modalities/slip_map_copy_screenshots FOLDER
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "payment_modalities/bank_register/U_BancoCopiaConfigBoleto.h"
#include "support/ErpTestDatabase.h"
#include "support/PictureProgram.h"

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::ErpTestDatabase db;
        db.exec(QStringLiteral(
            "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL S.A.')"));
        db.exec(QStringLiteral(
            "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BANCO BRADESCO S.A.')"));
        TF_BancoCopiaConfigBoleto f(nullptr, 1, QStringLiteral("BANCO DO BRASIL S.A."));
        f.show();
        QApplication::setActiveWindow(&f);
        f.NumEdit1->setFocus();
        QTest::keyClicks(f.NumEdit1, QStringLiteral("237"));
        f.CheckBox1->setFocus();
        // The dialog as it sits on a 1366x768 desktop.
        QPixmap tela(1366, 768);
        tela.fill(QColor(0x3a, 0x6e, 0xa5));
        QPainter p(&tela);
        const QPixmap janela = f.grab();
        p.drawPixmap((1366 - janela.width()) / 2, (768 - janela.height()) / 2, janela);
        p.end();
        return tela.save(folder + QStringLiteral("/slip_map_copy.png")) &&
                       f.grab().save(folder + QStringLiteral("/slip_map_copy_dialog.png"))
                   ? 0
                   : 1;
    });
}
