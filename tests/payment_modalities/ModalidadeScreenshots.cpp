// Pictures of the modality editor, one per bank tab and sub-tab: a stored row of each bank and payment code
// opened from the title's rows, the window as a 1366x768 screen shows it. Stops with a non-zero status when
// a tab does not come up or the window does not fit the screen.
//
//   build/tests/payment_modalities/modality_screenshots FOLDER
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>

#include "EditorSobreTitulo.h"
#include "payment_modalities/PaginasModalidade.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"

using namespace erp;
using namespace erp::payment_modalities;

namespace {

// Opens the modality editor on one stored row per bank and payment code and saves a picture of
// each. Each case sets the Bradesco layout, fills a title row and opens the editor on it; a modal
// step then checks size and tab, takes the picture and closes the window. Failures are counted and
// do not stop the run, so the remaining pictures are still taken and the status is 1 at the end. A
// code missing from the fixed list serves as its own description.
QString descricao(int banco, const QString& leiaute, const QString& codigo) {
    for (const auto& i : listaModalidades(banco, leiaute))
        if (i.codigo == codigo) return i.legenda;
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    return test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& pasta) {
        test::EditorSobreTitulo t;
        struct Caso {
            int banco;
            const char* leiaute;
            std::vector<const char*> codigos;
        } casos[] = {
            {1, "", {"01", "31", "16"}},
            {33, "", {"01", "30", "16", "25", "11"}},
            {41, "", {"01", "45", "30", "11", "16"}},
            {237, "PAGFOR", {"01", "03", "31", "02", "30"}},
            {237, "CNAB 240", {"01", "31", "16", "25", "11", "45"}},
            {341, "", {"01", "30", "16", "25", "45"}},
            {356, "", {"01", "30", "16", "25"}},
            {399, "", {"01", "34", "30"}},
            {409, "", {"01", "30", "07"}},
            {745, "", {"073", "081"}},
            {637, "", {"03", "30", "11", "16", "45"}},
            {756, "", {"03", "30", "11", "16"}},
            {422, "", {"DOC", "CHQ", "COB"}},
        };
        int falhas = 0;
        for (const auto& c : casos) {
            // The layout decides which Bradesco tab comes up, so it must be in the database before
            // the editor opens. The UPDATE touches bank 237 in each case, whatever bank is being
            // pictured.
            t.banco.exec(
                QStringLiteral("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237")
                    .arg(QString::fromLatin1(c.leiaute)));
            for (const char* codigo : c.codigos) {
                const QString leiaute = QString::fromLatin1(c.leiaute);
                const QString cod = QString::fromLatin1(codigo);
                auto& q = t.linha(c.banco, cod, descricao(c.banco, leiaute, cod));
                auto* e = dynamic_cast<TF_Titulo_Pagar_Detalhe_Modalidade*>(t.detalhe().editorModalidade());
                // Gives 237_PAGF_01.png, 237_CNAB_01.png or, with no layout, 001_01.png. The
                // layout part keeps the two Bradesco sets from overwriting each other.
                const QString nome =
                    QStringLiteral("%1%2_%3.png")
                        .arg(c.banco, 3, 10, QLatin1Char('0'))
                        .arg(leiaute.isEmpty() ? QString() : QLatin1Char('_') + leiaute.left(4).trimmed(),
                             cod);
                // The step has to exist before AlteraRegistro, which runs the window: the lambda
                // works on the open form and ends it by clicking B_Sair.
                test::ModalStep<TF_Titulo_Pagar_Detalhe_Modalidade> passo(
                    [&](TF_Titulo_Pagar_Detalhe_Modalidade& f) {
                        const QSize tela(1366, 768 - 28);
                        const QSize minimo = f.minimumSizeHint();
                        if (minimo.width() > tela.width() || minimo.height() > tela.height()) {
                            std::fprintf(stderr, "%s: the window needs %dx%d\n", qPrintable(nome),
                                         minimo.width(), minimo.height());
                            ++falhas;
                        }
                        // Grown to at least 1100x600 first and cut to the screen last, so the
                        // screen limit wins: a hint of 900x700 gives 1100x700, one of 1500x800
                        // gives 1366x740.
                        f.resize(tela.boundedTo(f.sizeHint().expandedTo(QSize(1100, 600))));
                        QApplication::processEvents();
                        const QString aba = tabDoBanco(c.banco, leiaute);
                        if (!f.PageControl1->currentWidget() ||
                            f.PageControl1->currentWidget()->objectName() != aba) {
                            std::fprintf(stderr, "%s: the tab %s did not come up\n", qPrintable(nome),
                                         qPrintable(aba));
                            ++falhas;
                        }
                        // Saved even when a check above failed, so that the picture shows what
                        // went wrong. It must come before the click that closes the window.
                        f.grab().save(pasta + QLatin1Char('/') + nome);
                        f.B_Sair->click();
                    });
                e->AlteraRegistro(q);
                if (!passo.ran()) {
                    std::fprintf(stderr, "%s: the editor did not open\n", qPrintable(nome));
                    ++falhas;
                }
            }
        }
        return falhas ? 1 : 0;
    });
}
