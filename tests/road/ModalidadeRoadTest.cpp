// The road of a title's payment-modality row as the buyer drives it: the order picked in the list, its
// advance's "Título" reopening the title, the row on Banco Real opened from the modality tab, its payment
// code changed from the list by the keyboard and saved, with a code read from the demo's bar-code reader
// into the bank's slip field on the way. Widgets only (see Road.h).
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(ModalidadeRoad, LinhaDoBancoRealTrocaDeTributoEGrava) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's Banco Real row (a GPS tribute), on the dollar title of an advance of a pending order.
    const double titulo =
        demo.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 356"))
            .toDouble();
    ASSERT_GT(titulo, 0);
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    const AdiantamentoDoTitulo adiantamento = adiantamentoDoTitulo(demo, titulo);

    Road r;
    abreTituloDoAdiantamento(r, adiantamento);
    r.tab(QStringLiteral("Modalidade Pagamento"));
    const int modalidade =
        demo.scalar(
                QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M WHERE"
                               " M.SEQUENCIAL_TITULO_PAGAR = :T AND M.ID_TITULO_PAGAR_MODALIDADE < (SELECT"
                               " ID_TITULO_PAGAR_MODALIDADE FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = :T AND CODIGO_BANCO_MODALIDADE = 356)"),
                t)
            .toInt();
    r.clickCell(QStringLiteral("DBGrid3"), modalidade, QStringLiteral("Modalidade"));
    r.click(QStringLiteral("SpeedButton2"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    r.check(QStringLiteral("Banco Real's tab with the tax sub-tab"), [](QWidget& w) {
        QWidget* aba = Road::find(w, QStringLiteral("TabReal"));
        QWidget* sub = Road::find(w, QStringLiteral("TabTributoReal"));
        return aba && aba->isVisible() && sub && sub->isVisible()
                   ? QString()
                   : QStringLiteral("the tax sub-tab is not shown");
    });
    r.expectText(QStringLiteral("lblExercicio"), QString::fromUtf8("Exercício (\"MMAAAA\")"));
    // The demo reader, called over the editor by its key: a code typed and Enter goes down the serial
    // line; the editor's port writes it into Banco Real's slip field.
    const QString codigo = QStringLiteral("35691234100000150001234567890123456789012345");
    r.key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    r.in(QStringLiteral("erp::serial::JanelaLeitorSimulado"));
    r.type(QStringLiteral(" ") + codigo).key(Qt::Key_Return).key(Qt::Key_Escape);
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    r.expectText(QStringLiteral("lblCodBarraReal"), QStringLiteral("Leitor CodBar ativado"));
    r.check(QStringLiteral("the code read into edtCodBarReal"), [codigo](QWidget& w) {
        auto* campo = qobject_cast<QLineEdit*>(Road::find(w, QStringLiteral("edtCodBarReal")));
        if (!campo) return QStringLiteral("no field");
        // As a person watches the field until the line has come through.
        QEventLoop espera;
        QTimer olha;
        QDeadlineTimer prazo(5000);
        QObject::connect(&olha, &QTimer::timeout, &espera, [&] {
            if (campo->text() == codigo || prazo.hasExpired()) espera.quit();
        });
        olha.start(10);
        espera.exec();
        return campo->text() == codigo ? QString() : QStringLiteral("it shows \"%1\"").arg(campo->text());
    });
    // The next item of the list, "Tributo - DARF Simples", by the keyboard: back from the amount to the list.
    r.clickOn(QStringLiteral("dbeValorReal")).key(Qt::Key_Backtab).key(Qt::Key_Down);
    r.expectText(QStringLiteral("lblExercicio"), QString::fromUtf8("Exercício (\"DDMMAAAA\")"));
    r.click(QStringLiteral("B_Grava"));
    // The row is saved with the title: leaving asks nothing.
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
    EXPECT_EQ(
        demo.scalar(QStringLiteral("SELECT MODALIDADE_PAGAMENTO || '/' || DESCRICAO_MODALIDADE FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T"
                                   " AND CODIGO_BANCO_MODALIDADE = 356"),
                    t)
            .toString(),
        QString::fromUtf8("18/Tributo - DARF Simples"));
}

} // namespace
} // namespace erp::test::road
