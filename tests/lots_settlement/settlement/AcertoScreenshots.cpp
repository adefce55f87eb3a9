// Saves pictures of the settlement screens for people to look at, on the host's demo database (made in a
// temporary folder, logged in as the supervisor): the settlement list of the first settled order with
// instalments, its editor and the editor of its first instalment.
//
//   build/tests/lots_settlement/settlement/settlement_screenshots FOLDER
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

#include "host/DemoSetup.h"
#include "lots_settlement/settlement/U_Acerto.h"
#include "lots_settlement/settlement/U_AcertoDetalhe.h"
#include "lots_settlement/settlement/U_AcertoDetalheItem.h"
#include "module/Library.h"
#include "platform/db/Session.h"
#include "support/ModalStep.h"
#include "support/PictureProgram.h"

namespace erp::test {
namespace {

int demo(const QString& folder) {
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("demo.db"));
    host::Settings settings;
    settings.ownerPassword = QStringLiteral("demo");
    settings.demoPassword = QStringLiteral("demo");
    host::ensureDemoDatabase(banco, settings);
    auto sessao = host::login(banco, QStringLiteral("SUPERVISOR"), settings.demoPassword);
    host::writeHandOver(*sessao, 1, settings.demoPassword);
    ModuleLoad();
    DBSync(0, sessao->handle(), 0);
    db::ResultSet rs;
    sessao->execute(
        QStringLiteral("SELECT MIN(A.ID_ORDEM_COMPRA_GADO) FROM TORQA_PEC.ACERTO A WHERE EXISTS (SELECT"
                       " 1 FROM TORQA_PEC.ACERTO_FORMA_PAGAMENTO F WHERE F.ID_ACERTO = A.ID_ACERTO)"),
        {}, &rs);
    const double ordem = rs.rows.empty() ? 0 : rs.rows.front().front().toDouble();
    bool lista = false, editor = false, item = false;
    ModalStep<TF_Acerto> passoLista([&](TF_Acerto& l) {
        lista = l.grab().save(folder + QStringLiteral("/settlement_list.png"));
        later([&] {
            ModalStep<TF_AcertoDetalhe>* passoEditor =
                new ModalStep<TF_AcertoDetalhe>([&](TF_AcertoDetalhe& e) {
                    editor = e.grab().save(folder + QStringLiteral("/settlement_editor.png"));
                    later([&] {
                        auto* passoItem = new ModalStep<TF_AcertoDetalheItem>([&](TF_AcertoDetalheItem& i) {
                            item = i.grab().save(folder + QStringLiteral("/settlement_instalment.png"));
                            i.B_Sair->click();
                        });
                        e.SpeedButton2->click();
                        delete passoItem;
                        e.B_Sair->click();
                    });
                });
            l.B_Altera->click();
            delete passoEditor;
            l.B_Sair->click();
        });
    });
    TF_Acerto::Abre(nullptr, ordem);
    ModuleUnload();
    return lista && editor && item ? 0 : 1;
}

} // namespace
} // namespace erp::test

int main(int argc, char** argv) {
    return erp::test::runPictureProgram(argc, argv, "FOLDER", [](const QStringList&, const QString& folder) {
        return erp::test::demo(folder);
    });
}
