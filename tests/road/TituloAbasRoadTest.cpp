// The title's satellites as the buyer drives them, on a new advance's title: a cost row typed into the
// allocation's editor and saved, an occurrence added, a file attached from the file chooser and opened
// from its cell through the desktop opener (replaced here by one that keeps the path), then the title saved.
// Widgets only (see Road.h).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/os/Os.h"
#include "platform/ui/controls/DbGrid.h"
#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

// Queues the whole road before running it once, then compares the database and the opened copy
// with what was typed. The order, the file and the opener must be ready before the run, and
// whatever the queued lambdas capture by reference must outlive it.
TEST(TituloAbasRoad, RateioOcorrenciaEAnexoDoTitulo) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const double ordem = ordemPendente(demo);
    // ordemPendente gives 0 when the demo has no suitable order, and the road would have no
    // planner item to click.
    ASSERT_GT(ordem, 0);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("recibo assinado.pdf"));
    const QByteArray bytes = QByteArrayLiteral("%PDF-1.4\nrecibo do adiantamento\n%%EOF\n");
    {
        // The inner scope closes the file, flushing its bytes to disk before the application reads
        // it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QStringList abertos;
    os::setDesktopOpener([&](const QString& caminho) {
        abertos << caminho;
        return true;
    });
    // Puts the default opener back even when an ASSERT returns early. Being declared after
    // abertos, it is destroyed first, so the opener is gone before the list it writes to.
    struct Restaura {
        ~Restaura() { os::setDesktopOpener(nullptr); }
    } restaura;

    Road r;
    novoAdiantamentoPix(r, ordem, QStringLiteral("2345,60"), QStringLiteral("64 99910-0097"));
    // Acts on the order's detail, where novoAdiantamentoPix ended, with the new advance as the
    // grid's current row.
    r.click(QStringLiteral("SpeedButton7"));
    // The allocation: the new title is saved first, the editor proposes its whole value.
    // Every tab of the title in sight on the plant's 1366-pixel screens.
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"))
        .check(QStringLiteral("the form fits the screen"), [](QWidget& w) {
            return w.width() <= 1366 ? QString() : QStringLiteral("%1 pixels wide").arg(w.width());
        });
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).tab(QStringLiteral("Distribuição Financeira"));
    r.click(QStringLiteral("BtnCustoAdiciona"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Custo"));
    // The codes typed here and in the next edit, 4101 and 2, are looked for in the saved cost row
    // at the end. No value is typed, as the editor proposes it.
    r.clickOn(QStringLiteral("DBEdit3")).type(QStringLiteral("4101"));
    r.clickOn(QStringLiteral("DBEdit2")).type(QStringLiteral("2"));
    r.clickOn(QStringLiteral("DBMemo1")).type(QStringLiteral("Compra de gado"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
    // The cell must equal the text exactly: the advance typed as 2345,60 is shown with a thousands
    // point, as 2.345,60.
    r.expectCell(QStringLiteral("DBGrid2"), 0, QStringLiteral("Valor"), QStringLiteral("2.345,60"));
    r.expectCell(QStringLiteral("DBGrid2"), 0, QStringLiteral("Objeto Custo"),
                 QStringLiteral("COMPRA DE GADO"));
    // An occurrence without complement.
    r.tab(QStringLiteral("Ocorrências")).click(QStringLiteral("BtnOcorrenciaAdiciona"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Ocorrencia"));
    r.clickOn(QStringLiteral("DBEdit1")).type(QStringLiteral("4"));
    r.clickOn(QStringLiteral("DBMemo1")).type(QStringLiteral("Conferido com o pecuarista"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
    r.expectCell(QStringLiteral("DBGrid4"), 0, QStringLiteral("Descrição"), QStringLiteral("OBSERVAÇÃO"));
    // A file from the chooser, then opened from its cell.
    r.tab(QStringLiteral("Anexos")).click(QStringLiteral("B_AdicionaAnexos"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos")).click(QStringLiteral("B_Anexo"));
    // No control is clicked first, so the path goes to whatever the chooser focuses on opening;
    // Return then accepts it.
    r.in(QStringLiteral("QFileDialog")).type(arquivo).key(Qt::Key_Return);
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Anexos"));
    r.clickOn(QStringLiteral("edtDescricao")).type(QStringLiteral("Recibo assinado"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe"));
    r.expectCell(QStringLiteral("cxGridAnexosDBTV"), 0, QStringLiteral("Arquivo"),
                 QStringLiteral("recibo assinado.pdf"));
    // The click comes first because F3 goes to the focused control, and it also settles which
    // row's file is opened.
    r.clickCell(QStringLiteral("cxGridAnexosDBTV"), 0, QStringLiteral("Arquivo")).key(Qt::Key_F3);
    // The lambda runs as a step, after F3, so it sees the list as it is then. Exactly one path is
    // wanted: none or a second opening fails the road with the paths listed.
    r.check(QStringLiteral("the copy went to the opener"), [&](QWidget&) {
        return abertos.size() == 1 ? QString()
                                   : QStringLiteral("opened: %1").arg(abertos.join(QStringLiteral(", ")));
    });
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe"));
    // The order itself was not changed: leaving asks nothing.
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    // EXPECT rather than ASSERT, so the database checks below still run after a failed road and
    // show how far it got.
    EXPECT_TRUE(ok) << r.report().toStdString();

    db::Binds b;
    b.set(QStringLiteral("O"), ordem);
    // Finds the title through the advance, by order and amount; the typed 2345,60 is compared as
    // the number 2345.6. NULL means no such advance was saved or it has no title, and the checks
    // below would have nothing to look up.
    const QVariant titulo = demo.scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM"
                                                       " TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE"
                                                       " ID_ORDEM_COMPRA_GADO = :O AND VALOR = 2345.6"),
                                        b);
    ASSERT_FALSE(titulo.isNull());
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    // All the values are in one WHERE, so a count of 1 means a single row holds them together; any
    // differing value gives 0.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.CUSTO_TITULO_PAGAR WHERE"
                                         " SEQUENCIAL_TITULO_PAGAR = :T AND CODIGO_EMPENHO = 4101"
                                         " AND CODIGO_OBJETO_CUSTO = 2 AND VALOR = 2345.6"
                                         " AND OBSERVACAO = 'Compra de gado'"),
                          t)
                  .toInt(),
              1);
    // The road filled in no complement, and the row is expected to store a single point in its
    // place.
    EXPECT_EQ(demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.HISTORICO_OCORRENCIA WHERE"
                                         " SEQUENCIAL_TITULO_PAGAR = :T AND ID_OCORRENCIA_PAGAR = 4"
                                         " AND COMPLEMENTO = '.' AND USUARIO = 'COMPRADOR'"),
                          t)
                  .toInt(),
              1);
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT ARQUIVO FROM TORQA_FIN.TITULO_PAGAR_ANEXOS WHERE"
                                   " SEQUENCIAL_TITULO_PAGAR = :T AND NOME_ARQUIVO = 'recibo assinado.pdf'"),
                    t)
            .toByteArray(),
        bytes);
    // Has to stop the test here, because first() must not be called on an empty list.
    ASSERT_EQ(abertos.size(), 1);
    QFile copia(abertos.first());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), bytes);
    // The name has an underscore where the picked file and NOME_ARQUIVO have a blank, so this also
    // proves that the opener received a copy and not the original path.
    EXPECT_TRUE(abertos.first().endsWith(QStringLiteral("/VALTORIN/recibo_assinado.pdf")));
}

} // namespace
} // namespace erp::test::road
