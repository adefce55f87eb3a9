// Walks the payable-title list on a fresh demo database as the finance clerk, by the widgets: opens the
// list, shows settled titles, searches a payee with F9, prints the list, and prints the receipt of the
// selected titles in each layout (the date prompt of layouts C and D answered with its proposal). One
// picture per step at 1366x768, and each receipt also written as a PDF into the folder. Stops with a
// non-zero status when a step does not come up.
//
//   build/tests/payables/receipts_road FOLDER
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <cstdio>

#include "forms/U_Preview.h"
#include "payables/list/U_Titulo_Pagar.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"
#include "support/RoadPictures.h"

namespace erp::test {
namespace {

int estrada(Album& album, const QString& pasta) {
    DemoModulo demo(QStringLiteral("FINANCEIRO"));
    Mensagens mensagens(album);
    auto* lista = new TF_Titulo_Pagar();
    F_Titulo_Pagar = lista;
    lista->AfterConstruction();
    lista->resize(1366, 768);
    lista->Show();
    QApplication::processEvents();
    album.foto(*lista, QStringLiteral("lista"),
               QStringLiteral("the list as it opens: open titles not yet due"));

    clica(lista->CheckBox2);
    clica(lista->CheckBox3);
    lista->ComboBox1->setCurrentIndex(4); // Favorecido
    lista->Word_Search->setFocus();
    QTest::keyClicks(lista->Word_Search, QStringLiteral("pereira"));
    QTest::keyClick(lista->Word_Search, Qt::Key_F9);
    QApplication::processEvents();
    album.foto(*lista, QStringLiteral("pesquisa"),
               QStringLiteral("\"pereira\" in the payee, every situation, upper case by default, F9"));
    if (lista->Q_TituloPagar.RecordCount() != 2)
        album.falha(
            QStringLiteral("the payee search found %1 titles").arg(lista->Q_TituloPagar.RecordCount()));

    lista->Word_Search->clear();
    clica(lista->B_Pesquisa);
    album.foto(*lista, QStringLiteral("todos"),
               QStringLiteral("open and settled titles of the finance user"));
    {
        ModalStep<TF_Preview> preview([&](TF_Preview& p) {
            p.resize(1366, 768);
            album.foto(p, QStringLiteral("listagem"), QStringLiteral("the printed list in the preview"));
            clica(p.B_Sair);
        });
        clica(lista->B_Print);
        if (!preview.ran()) album.falha(QStringLiteral("the printed list did not come up"));
    }
    lista->GravaListagemPdf(pasta + QStringLiteral("/listagem.pdf"));

    // The demo's paid titles: select them all with Ctrl+A, the current row the first.
    lista->DBGrid1->setFocus();
    QTest::keyClick(lista->DBGrid1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(lista->DBGrid1, Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    // B, E and F reuse the date the prompt last showed: they go before C and D.
    for (const char* leiaute : {"LAYOUT_B", "LAYOUT_E", "LAYOUT_F", "LAYOUT_A", "LAYOUT_C", "LAYOUT_D"}) {
        const QString nome = QString::fromLatin1(leiaute);
        demo.sessao->execute(
            QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET IMPRIME_RECIBO_PAGAR = '%1'").arg(nome));
        demo.sessao->commit();
        ModalStep<TF_Titulo_Pagar_DataPagamento> prompt([&](TF_Titulo_Pagar_DataPagamento& f) {
            album.foto(f, nome + QStringLiteral("_data"), QStringLiteral("the date prompt of ") + nome);
            clica(f.B_OK);
        });
        ModalStep<TF_Preview> preview([&](TF_Preview& p) {
            p.resize(1366, 768);
            album.foto(p, nome, QStringLiteral("the receipt, ") + nome);
            clica(p.B_Sair);
        });
        clica(lista->B_Recibo);
        if (!preview.ran()) album.falha(QStringLiteral("no receipt in ") + nome);
        F_Titulo_Pagar_DataPagamento->arquivoPdf =
            pasta + QStringLiteral("/") + nome + QStringLiteral(".pdf");
        ModalStep<TF_Titulo_Pagar_DataPagamento> prompt2(
            [&](TF_Titulo_Pagar_DataPagamento& f) { clica(f.B_OK); });
        clica(lista->B_Recibo);
        F_Titulo_Pagar_DataPagamento->arquivoPdf.clear();
        std::fprintf(stderr, "%s: %zu receipts\n", leiaute,
                     nome == QLatin1String("LAYOUT_A")
                         ? F_Titulo_Pagar_DataPagamento->ultimosRecibosTitulo.size()
                         : F_Titulo_Pagar_DataPagamento->ultimosRecibos.size());
    }
    std::fprintf(stderr, "messages: %s\n", qPrintable(mensagens.textos.join(QStringLiteral(" | "))));
    delete lista;
    return album.ok() ? 0 : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        erp::test::Album album(folder);
        return erp::test::estrada(album, folder);
    });
}
