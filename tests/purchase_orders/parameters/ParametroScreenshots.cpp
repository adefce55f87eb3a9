// Saves pictures of the purchasing-parameter screen for people to look at, on a temporary database with
// two parameter rows: the list, each tab of the editor on the first row, the editor of a new row and the
// criteria filter with three rows.
//
//   build/tests/purchase_orders/parameter_screenshots FOLDER [LANGUAGE]
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QToolButton>
#include <cstdio>

#include "forms/C_FiltroGlobal2.h"
#include "module/Library.h"
#include "purchase_orders/parameters/ParametroFixture.h"
#include "purchase_orders/parameters/U_Parametro.h"
#include "purchase_orders/parameters/U_ParametroDetalhe.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"

namespace erp::test {
namespace {

class Pictures : public ParametroFixture {
public:
    // The fixture is used here outside the test runner. googletest declares TestBody as pure
    // virtual, so an empty body is needed before main can create the object directly.
    void TestBody() override {}

    // Writes the session hand-over as the host does, with `language`.
    void handOver(int language) {
        // The number is bound as text because it goes into C_VALUE. main calls this before
        // ModuleLoad, so the row is already there when the module starts.
        db::Binds b;
        b.set(QStringLiteral("VALOR"), QString::number(language));
        banco.exec(QStringLiteral("INSERT INTO torqa.torqa_session (NAME, N_VALUE, C_VALUE)"
                                  " VALUES ('*BDE*LANGUAGE', 1, :VALOR)"),
                   b);
    }

    // Gives the exit code: 0 when the three windows opened and their steps ran, 1 otherwise. Each
    // ModalStep is created before the click that opens its window, because the click does not
    // return until that window closes.
    int take(const QString& folder) {
        // Only the first row gets a nature, a notice text and recipients, so the editor tabs have
        // something to show; its payment forms add up to 60 + 40 = 100.
        const qint64 id = insereParametro(
            1, QStringLiteral("NATUREZA_OPERACAO_CT, ID_AUTO_TEXTO_PROPRIEDADE, EMAIL_DEST_BLOQ_PROPRIEDADE"),
            QStringLiteral("1352, 10, 'compras@frigo.com.br;qualidade@frigo.com.br'"));
        inserePagamento(id, 1, 60);
        inserePagamento(id, 2, 40);
        insereParametro(2);

        Ex_F_Parametro(0, 0);
        if (!F_Parametro) return 1;
        TF_Parametro& lista = *F_Parametro;
        lista.grab().save(folder + QStringLiteral("/param_list.png"));

        using Editor = TF_ParametroDetalhe;
        ModalStep<Editor> tabs([&](Editor& e) {
            for (int i = 0; i < e.PageControl1->count(); ++i) {
                // The tab is made current before the grab, and its index, counted from 0, goes
                // into the file name.
                e.PageControl1->setCurrentIndex(i);
                e.grab().save(folder + QStringLiteral("/param_editor_%1.png").arg(i));
            }
            e.B_Sair->click();
        });
        lista.B_Altera->click();
        ModalStep<Editor> novo([&](Editor& e) {
            e.grab().save(folder + QStringLiteral("/param_editor_novo.png"));
            // Leaving a new row raises the question about unsaved data; the answer must be queued
            // before B_Sair is clicked.
            dialogos->answer(ui::DialogResult::No);
            e.B_Sair->click();
        });
        lista.B_Novo->click();
        ModalStep<TF_FiltroGlobal2> filtro([&](TF_FiltroGlobal2& f) {
            const char* const linhas[][4] = {{"Código", "IGUAL", "1", ""},
                                             {"Empresa", "CONTENDO", "Um", ""},
                                             {"Código", "ENTRE", "1", "9"}};
            for (const auto& l : linhas) {
                // Every criterion starts with its own insert. The last one has no insert after it,
                // so it is posted explicitly below the loop.
                f.B_Insere->click();
                const char* const campos[] = {"CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
                for (int i = 0; i < 4; ++i)
                    f.Q_Criterio.FieldByName(QString::fromLatin1(campos[i]))
                        ->SetAsString(QString::fromUtf8(l[i]));
            }
            f.Q_Criterio.Post();
            // Puts the cursor on the middle criterion, so the picture shows that row as the
            // current one.
            f.Q_Criterio.SetRecNo(2);
            f.grab().save(folder + QStringLiteral("/criteria_filter.png"));
            f.B_Cancela->click();
        });
        lista.B_Filtro->click();
        return tabs.ran() && novo.ran() && filtro.ran() ? 0 : 1;
    }
};

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER [LANGUAGE]",
                                        [](const QStringList& args, const QString& folder) {
                                            erp::test::Pictures pictures;
                                            // Position 0 is the program and 1 the folder, so a
                                            // language exists only from three arguments on;
                                            // without it 1 is used.
                                            pictures.handOver(args.size() > 2 ? args.at(2).toInt() : 1);
                                            ModuleLoad();
                                            DBSync(0, pictures.banco.session().handle(), 0);
                                            const int rc = pictures.take(folder);
                                            ModuleUnload();
                                            return rc;
                                        });
}
