// The road of a title's payment-modality row as the buyer drives it: the order picked in the list, its
// advance's "Título" reopening the title, the row on Banco Real opened from the modality tab, its payment
// code changed from the list by the keyboard and saved, with a code read from the demo's bar-code reader
// into the bank's slip field on the way; a row turned into a bill paid through Sicoob by the four blocks of
// its typeable line; and the Itaú slip row paid by a typeable line typed with its slip type, cut into the
// row by Enter and saved. Widgets only (see Road.h).
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "forms/Rotinas.h"

#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

TEST(ModalidadeRoad, LinhaDoBancoRealTrocaDeTributoEGrava) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's Banco Real row (a GPS tribute), on the dollar title of an advance of a pending order.
    const ModalidadeDoTitulo modalidade = modalidadeDoBanco(demo, 356);
    ASSERT_GT(modalidade.titulo, 0);
    db::Binds t;
    t.set(QStringLiteral("T"), modalidade.titulo);

    Road r;
    abreModalidade(r, modalidade);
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

TEST(ModalidadeRoad, ContaPagaNoSicoobPelosBlocosDaLinhaDigitavel) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's Banco Real row (a GPS tribute, on the nearest slaughter), turned into a bill paid through
    // Sicoob with a collection bar code of 1,00 due on 31/12/2030.
    const double linha =
        demo.scalar(QStringLiteral("SELECT MIN(ID_TITULO_PAGAR_MODALIDADE) FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE CODIGO_BANCO_MODALIDADE = 356"))
            .toDouble();
    ASSERT_GT(linha, 0);
    db::Binds id;
    id.set(QStringLiteral("ID"), linha);
    const double titulo = demo.scalar(QStringLiteral("SELECT SEQUENCIAL_TITULO_PAGAR FROM"
                                                     " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                                                     " ID_TITULO_PAGAR_MODALIDADE = :ID"),
                                      id)
                              .toDouble();
    const AdiantamentoDoTitulo adiantamento = adiantamentoDoTitulo(demo, titulo);
    const QStringList blocos{QStringLiteral("828600000002"), QStringLiteral("010000012030"),
                             QStringLiteral("012319876547"), QStringLiteral("321098765436")};
    const QString sufixo = QStringLiteral("SicoobCtaTriComCodigoBarra");

    Road r;
    abreTituloDoAdiantamento(r, adiantamento);
    r.tab(QStringLiteral("Modalidade Pagamento"));
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    t.set(QStringLiteral("ID"), linha);
    const int antes =
        demo.scalar(QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                                   " SEQUENCIAL_TITULO_PAGAR = :T AND ID_TITULO_PAGAR_MODALIDADE < :ID"),
                    t)
            .toInt();
    r.clickCell(QStringLiteral("DBGrid3"), antes, QStringLiteral("Modalidade"));
    r.click(QStringLiteral("SpeedButton2"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    r.clickOn(QStringLiteral("DBEdit2")).clear().type(QStringLiteral("756")).key(Qt::Key_Tab);
    // Sicoob's list keeps the GPS code, its last item; six items up: "Pagamento de Contas e Tributos com
    // Código de Barras".
    r.clickOn(QStringLiteral("DBEditValorSicoob")).key(Qt::Key_Backtab);
    for (int i = 0; i < 6; ++i)
        r.key(Qt::Key_Up);
    r.check(QStringLiteral("Sicoob's bills-and-taxes sub-tab"), [](QWidget& w) {
        QWidget* sub = Road::find(w, QStringLiteral("TbSContasTributosComCodigoBarrasSicoob"));
        return sub && sub->isVisible() ? QString() : QStringLiteral("the bar-code tax sub-tab is not shown");
    });
    r.clickText(QString::fromUtf8("Linha Digitável"));
    for (int i = 0; i < 4; ++i)
        r.clickOn(QStringLiteral("EdtLinDig%1").arg(i + 1) + sufixo).type(blocos[i]);
    r.clickOn(QStringLiteral("EdtDataPagamento") + sufixo).key(Qt::Key_Home).type(QStringLiteral("10012031"));
    r.expectText(QStringLiteral("EdtCodBarra") + sufixo,
                 QStringLiteral("82860000000010000012030123198765432109876543"));
    r.expectText(QStringLiteral("EdtDataVencimento") + sufixo, QStringLiteral("31/12/2030"));
    r.expectText(QStringLiteral("edtValor") + sufixo, QStringLiteral("1,00"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
    auto coluna = [&](const char* expressao) {
        return demo
            .scalar(QStringLiteral("SELECT %1 FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                                   " ID_TITULO_PAGAR_MODALIDADE = :ID")
                        .arg(QString::fromLatin1(expressao)),
                    id)
            .toString();
    };
    EXPECT_EQ(coluna("CODIGO_BANCO_MODALIDADE || '/' || MODALIDADE_PAGAMENTO"), QStringLiteral("756/11"));
    EXPECT_EQ(coluna("CODIGO_BARRA_BOLETO"), QStringLiteral("82860000000010000012030123198765432109876543"));
    EXPECT_EQ(coluna("LINHA_DIGITAVEL_BOLETO"), blocos.join(QString()));
    EXPECT_EQ(coluna("TO_CHAR(DATA_VENCIMENTO_BOLETO, 'DD/MM/YYYY') || ' ' ||"
                     " TO_CHAR(DATA_PAGAMENTO_BOLETO, 'DD/MM/YYYY')"),
              QStringLiteral("31/12/2030 10/01/2031"));
    EXPECT_DOUBLE_EQ(coluna("VALOR").toDouble(), 1.0);
}

// A Febraban typeable line of a bank-237 slip worth `valor`, due-date factor 1000 and a free field of its
// own; the check digits found as the bank's checks accept them.
QString linhaDigitavel(double valor) {
    const QString campoLivre = QStringLiteral("1234567890123456789012345");
    const QString fatorValor =
        QStringLiteral("1000") + QStringLiteral("%1").arg(qRound64(valor * 100), 10, 10, QLatin1Char('0'));
    QString barra;
    for (int dv = 0; dv <= 9 && !ValidaDVCodigoBarras(barra); ++dv)
        barra = QStringLiteral("2379") + QString::number(dv) + fatorValor + campoLivre;
    const QString c1 = barra.left(4) + campoLivre.left(5), c2 = campoLivre.mid(5, 10),
                  c3 = campoLivre.mid(15);
    for (int d = 0; d < 1000; ++d) {
        const QString linha = c1 + QString::number(d / 100) + c2 + QString::number(d / 10 % 10) + c3 +
                              QString::number(d % 10) + barra.mid(4, 1) + fatorValor;
        if (ValidaLinhaDigitavel(linha)) return linha;
    }
    return {};
}

TEST(ModalidadeRoad, BoletoNoItauPelaLinhaDigitavelComTipoEGrava) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    // The demo's Itaú slip row (code 30), whose issuing bank is 237.
    const double titulo =
        demo.scalar(QStringLiteral("SELECT MIN(SEQUENCIAL_TITULO_PAGAR) FROM"
                                   " TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                                   " CODIGO_BANCO_MODALIDADE = 341 AND MODALIDADE_PAGAMENTO = '30'"))
            .toDouble();
    ASSERT_GT(titulo, 0);
    db::Binds t;
    t.set(QStringLiteral("T"), titulo);
    const double valor =
        demo.scalar(
                QStringLiteral("SELECT VALOR FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T"),
                t)
            .toDouble();
    const QString linha = linhaDigitavel(valor);
    ASSERT_EQ(linha.size(), 47);
    const int modalidade =
        demo.scalar(
                QStringLiteral("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE M WHERE"
                               " M.SEQUENCIAL_TITULO_PAGAR = :T AND M.ID_TITULO_PAGAR_MODALIDADE < (SELECT"
                               " ID_TITULO_PAGAR_MODALIDADE FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"
                               " WHERE SEQUENCIAL_TITULO_PAGAR = :T AND CODIGO_BANCO_MODALIDADE = 341"
                               " AND MODALIDADE_PAGAMENTO = '30')"),
                t)
            .toInt();

    Road r;
    abreTituloDoAdiantamento(r, adiantamentoDoTitulo(demo, titulo));
    r.tab(QStringLiteral("Modalidade Pagamento"));
    r.clickCell(QStringLiteral("DBGrid3"), modalidade, QStringLiteral("Modalidade"));
    r.click(QStringLiteral("SpeedButton2"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    r.expectText(QStringLiteral("dbtCodBancoFornItau"), QStringLiteral("237"));
    // The slip's type typed by its code: its description and the map's fields show.
    r.clickOn(QStringLiteral("dbtTipoCodBarItau")).type(QStringLiteral("2")).key(Qt::Key_Tab);
    r.expectText(QStringLiteral("lblTipoCodBarItau"), QString::fromUtf8("BOLETO PADRÃO FEBRABAN"));
    r.clickText(QString::fromUtf8("Linha Digitável"));
    r.expectText(QStringLiteral("lblCodBarItau"), QString::fromUtf8("Linha Digitável"));
    r.clickOn(QStringLiteral("edtCodBarItau")).type(linha).key(Qt::Key_Return);
    r.check(QStringLiteral("the grid shows the free field cut from the line"), [](QWidget& w) {
        QWidget* grade = Road::find(w, QStringLiteral("DBCtrlGrid5"));
        if (!grade) return QStringLiteral("no grid");
        for (auto* v : grade->findChildren<QLineEdit*>())
            if (v->isVisible() && v->text() == QStringLiteral("1234567890123456789012345")) return QString();
        return QStringLiteral("the free field is not in the grid");
    });
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();
    EXPECT_EQ(demo.scalar(QStringLiteral(
                              "SELECT ID_TIPO_CODBAR || '/' || FATOR_VENCIMENTO || '/' || CAMPO_LIVRE"
                              " FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :T"
                              " AND CODIGO_BANCO_MODALIDADE = 341 AND MODALIDADE_PAGAMENTO = '30'"),
                          t)
                  .toString(),
              QStringLiteral("2/1000/1234567890123456789012345"));
    EXPECT_DOUBLE_EQ(
        demo.scalar(QStringLiteral("SELECT VALOR_DOCUMENTO FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"
                                   " WHERE SEQUENCIAL_TITULO_PAGAR = :T AND CODIGO_BANCO_MODALIDADE = 341"
                                   " AND MODALIDADE_PAGAMENTO = '30'"),
                    t)
            .toDouble(),
        valor);
}

} // namespace
} // namespace erp::test::road
