// The bank register as the buyer reaches it from a title's modality editor ("Cadastrar Bancos" beside the
// paying bank): Itaú found in the list and altered, a map row added on "Pagamento Eletrônico" with its
// column picked by F3, Itaú's map copied onto Santander answering the copy's messages, the check positions
// set on "Modelos" › "Cheque" and the bank saved; then a new bank added, which the editor's paying-bank
// exit finds once the bank remits electronically. Widgets only (see Road.h).
#include <gtest/gtest.h>

#include "platform/ui/controls/DbGrid.h"

#include "road/DemoSession.h"
#include "road/Road.h"
#include "road/RoadSteps.h"

namespace erp::test::road {
namespace {

QString u(const char* t) {
    return QString::fromUtf8(t);
}

// Rows of bank `de`'s map that bank `em`'s map lacks, compared column by column.
int linhasQueFaltam(DemoSession& demo, int de, int em) {
    db::Binds b;
    b.set(u("DE"), de);
    b.set(u("EM"), em);
    return demo
        .scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO A WHERE A.CODIGO_BANCO = :DE AND NOT EXISTS"
                  " (SELECT 1 FROM TORQA_FIN.CONFIG_BOLETO B WHERE B.CODIGO_BANCO = :EM AND B.TIPO = A.TIPO"
                  " AND B.ORDEM = A.ORDEM AND B.NOME_CAMPO = A.NOME_CAMPO AND B.POSICAO = A.POSICAO"
                  " AND B.TAMANHO = A.TAMANHO AND B.DESCRICAO = A.DESCRICAO)"),
                b)
        .toInt();
}

TEST(BancosRoad, ItauAlteradoMapaCopiadoChequeENovoBancoSemRemessaRecusadoPeloEditor) {
    DemoSession demo(QStringLiteral("COMPRADOR"));
    const ModalidadeDoTitulo modalidade = modalidadeDoBanco(demo, 356);
    ASSERT_GT(modalidade.titulo, 0);
    const int mapaItau =
        demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 341 AND TIPO = 0"))
            .toInt();
    ASSERT_GT(mapaItau, 0);
    ASSERT_EQ(demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = 260")).toInt(), 0);
    ASSERT_EQ(demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 33")).toInt(),
              0);
    const int mapaSicoob =
        demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 756")).toInt();

    Road r;
    abreModalidade(r, modalidade);
    r.click(QStringLiteral("SpeedButton7"));
    r.in(QStringLiteral("TF_Banco"));
    // Found by name: the list sorted by its "Nome" title.
    r.clickTitle(QStringLiteral("DBGrid1"), QStringLiteral("Nome"));
    r.expectCell(QStringLiteral("DBGrid1"), 0, QStringLiteral("Nome"), QStringLiteral("BANCO BRADESCO S.A."));
    r.clickCell(QStringLiteral("DBGrid1"), QStringLiteral("Nome"), u("ITAÚ UNIBANCO S.A."));
    r.click(QStringLiteral("B_Altera"));

    // Itaú's web page typed, then a map row for the "nosso número" of its slips (free field, 23 to 30).
    r.in(QStringLiteral("TF_BancoDetalhe"));
    r.expectText(QStringLiteral("DBEdit1"), QStringLiteral("341"));
    r.clickOn(QStringLiteral("DBEdit3")).clear().type(QStringLiteral("www.itau.com.br"));
    r.tab(u("Pagamento Eletrônico"));
    r.click(QStringLiteral("SpeedButton2"));
    r.in(QStringLiteral("TF_BancoConfigBoleto"));
    r.key(Qt::Key_F3).search(QStringLiteral("NOSSO"), QStringLiteral("NOSSO_NUMERO"));
    r.expectText(QStringLiteral("DBEdit2"), QStringLiteral("NOSSO_NUMERO"));
    r.clickOn(QStringLiteral("DBEdit3")).type(u("nosso número"));
    r.key(Qt::Key_Tab).type(QStringLiteral("23"));
    r.key(Qt::Key_Tab).type(QStringLiteral("8"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_BancoDetalhe"));
    r.expectCell(QStringLiteral("DBGrid1"), mapaItau, QStringLiteral("Campo"),
                 QStringLiteral("NOSSO_NUMERO"));
    r.expectCell(QStringLiteral("DBGrid1"), mapaItau, u("Descrição"), u("NOSSO NÚMERO"));
    r.expectCell(QStringLiteral("DBGrid1"), mapaItau, u("Posição"), QStringLiteral("23"));

    // The copy: first onto Itaú itself (refused), then onto Santander, found by F3, which has no map yet.
    // Again onto Santander would replace its map: the buyer may not delete, so it is refused.
    r.click(QStringLiteral("SpeedButton6"));
    r.in(QStringLiteral("TF_BancoCopiaConfigBoleto"));
    r.expectText(QStringLiteral("L_BancoOrigem"), QStringLiteral("341"));
    r.clickOn(QStringLiteral("NumEdit1")).type(QStringLiteral("341"));
    r.click(QStringLiteral("B_Ok"));
    r.answer(u("Não é permitido fazer a copia para o mesmo banco!"));
    r.clear().key(Qt::Key_F3).search(QStringLiteral("Banco San"));
    r.expectText(QStringLiteral("Label36"), QStringLiteral("BANCO SANTANDER S.A."));
    r.click(QStringLiteral("B_Ok"));
    r.answer(QStringLiteral("Copia Efetuada!"));
    r.click(QStringLiteral("B_Ok"));
    r.answer(u("Usuário sem permissão para excluir registros."));
    r.click(QStringLiteral("B_Cancel"));

    // "Modelos" › "Cheque": the bank is saved, the check layout shown; the detail closes after it.
    r.in(QStringLiteral("TF_BancoDetalhe")).tab(QStringLiteral("Modelos"));
    r.click(QStringLiteral("B_Cheque"));
    r.in(QStringLiteral("TF_BancoDetalheCheque"));
    r.clickOn(QStringLiteral("DBEdit1")).clear().type(QStringLiteral("24"));
    r.clickOn(QStringLiteral("DBEdit2")).clear().type(QStringLiteral("86"));
    r.click(QStringLiteral("SpeedButton1"));
    r.in(QStringLiteral("TCF_BancoDetalheChequeValores")); // one layout for the six items
    r.clear().type(QStringLiteral("3")).key(Qt::Key_Return).type(QStringLiteral("62"));
    r.click(QStringLiteral("B_Ok"));
    r.in(QStringLiteral("TF_BancoDetalheCheque")).click(QStringLiteral("SpeedButton4"));
    r.in(QStringLiteral("TCF_BancoDetalheChequeValores"));
    r.clear().type(QStringLiteral("7")).key(Qt::Key_Tab).clear().type(QStringLiteral("12"));
    r.click(QStringLiteral("B_Ok"));
    r.in(QStringLiteral("TF_BancoDetalheCheque")).click(QStringLiteral("B_Sair"));

    // The list shows what was saved.
    r.in(QStringLiteral("TF_Banco"));
    r.check(QStringLiteral("Itaú's row shows its web page"), [](QWidget& w) {
        erp::ui::DbGrid* g = Road::grid(w, QStringLiteral("DBGrid1"));
        const int nome = g ? Road::columnOf(*g, QStringLiteral("Nome")) : -1;
        const int pagina = g ? Road::columnOf(*g, QStringLiteral("Home Page")) : -1;
        for (int r = 0; nome >= 0 && pagina >= 0 && r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, nome).data().toString() == u("ITAÚ UNIBANCO S.A."))
                return g->model()->index(r, pagina).data().toString() == QStringLiteral("www.itau.com.br")
                           ? QString()
                           : QStringLiteral("it shows \"%1\"")
                                 .arg(g->model()->index(r, pagina).data().toString());
        return QStringLiteral("no row of Itaú");
    });

    // A new bank: code and name, saved; its check layout left as it starts.
    r.click(QStringLiteral("B_Novo"));
    r.in(QStringLiteral("TF_BancoDetalhe"));
    r.type(QStringLiteral("260")).key(Qt::Key_Tab).type(QStringLiteral("Nu Pagamentos"));
    r.click(QStringLiteral("B_Grava"));
    r.in(QStringLiteral("TF_BancoDetalheCheque"));
    r.expectText(QStringLiteral("DBEdit1"), QStringLiteral("0"));
    r.click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_Banco"));
    r.click(QStringLiteral("B_Sair"));

    // Back in the editor: the new bank typed as the paying bank. The register sets no electronic
    // remittance, so the paying-bank exit refuses it (the plant's bank setup enables that).
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe_Modalidade"));
    r.clickOn(QStringLiteral("DBEdit2")).clear().type(QStringLiteral("260")).key(Qt::Key_Tab);
    r.answer(u("Banco não Localizado! Por favor, verifique!"));
    // Only a try: the row is left as it was.
    r.click(QStringLiteral("B_Sair"));
    r.answer(QStringLiteral("Dados alterados. Deseja gravar o registro?"), u("Não"));
    r.in(QStringLiteral("TF_Titulo_Pagar_Detalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompraDetalhe")).click(QStringLiteral("B_Sair"));
    r.in(QStringLiteral("TF_OrdemCompra"));
    const bool ok = r.run();
    EXPECT_TRUE(ok) << r.report().toStdString();

    auto banco = [&](const char* coluna, int codigo) {
        db::Binds b;
        b.set(u("B"), codigo);
        return demo.scalar(u("SELECT %1 FROM TORQA_FIN.BANCO WHERE CODIGO_BANCO = :B").arg(u(coluna)), b);
    };
    EXPECT_EQ(banco("HOME_PAGE", 341).toString(), QStringLiteral("www.itau.com.br"));
    EXPECT_EQ(banco("QUANTIDADE_LINHAS", 341).toInt(), 24);
    EXPECT_EQ(banco("LARGURA", 341).toInt(), 86);
    EXPECT_EQ(banco("LINHA_VALOR", 341).toInt(), 3);
    EXPECT_EQ(banco("COLUNA_VALOR", 341).toInt(), 62);
    EXPECT_EQ(banco("LINHA_NOMINAL", 341).toInt(), 7);
    EXPECT_EQ(banco("COLUNA_NOMINAL", 341).toInt(), 12);
    EXPECT_EQ(demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 341 AND"
                            " TIPO = 0 AND NOME_CAMPO = 'NOSSO_NUMERO' AND POSICAO = 23 AND TAMANHO = 8 AND"
                            " DESCRICAO = 'NOSSO NÚMERO'"))
                  .toInt(),
              1);
    // Santander's map is now Itaú's, row for row, new row included; Sicoob's is untouched.
    EXPECT_EQ(linhasQueFaltam(demo, 341, 33), 0);
    EXPECT_EQ(linhasQueFaltam(demo, 33, 341), 0);
    EXPECT_EQ(demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 756")).toInt(),
              mapaSicoob);
    EXPECT_EQ(banco("NOME", 260).toString(), QStringLiteral("NU PAGAMENTOS"));
    EXPECT_EQ(banco("QUANTIDADE_CHEQUES", 260).toInt(), 1);
    db::Binds t;
    t.set(u("T"), modalidade.titulo);
    EXPECT_EQ(demo.scalar(u("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
                            " SEQUENCIAL_TITULO_PAGAR = :T AND CODIGO_BANCO_MODALIDADE = 260"),
                          t)
                  .toInt(),
              0);
}

} // namespace
} // namespace erp::test::road
