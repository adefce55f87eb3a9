// The order detail's other pages of this side, on the test database: the settlement's payee accounts with
// their dialog (search, save, close, removal), the receivings with their cattle per species and the ICMS
// guides, the producer proposed as slaughter responsible, the negotiated prices' colours at their limit,
// and the advance's voucher and receipt as the user sees them.
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "AdiantamentoFixture.h"
#include "forms/U_PesquisaGlobal5.h"
#include "forms/U_Preview.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbGrid.h"
#include "platform/ui/controls/DbRadioGroup.h"

namespace erp::test {
namespace {

using namespace erp::lots_settlement;
using Detalhe = TF_OrdemCompraDetalhe;
using Dialogo = TF_OrdemCompraContaFavorecido;

// Exercises the detail's remaining pages, each test on an order of its own, so the rows it seeds
// and counts are easy to tell apart. The usual path is to insert rows, open the detail with
// `noDetalhe`, act on widgets or page queries inside the callback, and then compare the tables.
// Payee tests go through `noDialogo`, which opens the account dialog and makes sure it closes
// again. Texts shown to the user are collected in `dialogos` and unexpected errors in `erros`, so
// several tests end by checking that nothing was reported.
class PaginasDetalheTest : public AdiantamentoFixture {
protected:
    // Counts the rows that tie an order to bank accounts. The accounts themselves are in another
    // table, and the tests check both to tell a removed link from a removed account.
    int links(int ordem) {
        return banco.count(QStringLiteral("TORQA_PEC.ACERTO_CONTA_BANCARIA"),
                           QStringLiteral("ID_ORDEM_COMPRA_GADO = %1").arg(ordem));
    }
    // Opens the payee dialog from the page's button and runs `passo` in it.
    static void noDialogo(Detalhe& d, const std::function<void(Dialogo&)>& passo) {
        // Declared before the click, which doesn't return until the dialog is closed.
        ModalStep<Dialogo> step([&](Dialogo& f) {
            // An exception must not travel out through Qt's event loop, which doesn't support it.
            // It is turned into a test failure here, and the dialog can still be closed below.
            try {
                passo(f);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "escaped: " << e.what();
            }
            // After a successful save the dialog is already gone. In the other cases, such as a
            // refused save or a failed step, it is still open and would block the click for good.
            if (f.isVisible()) f.B_Sair->click();
        });
        d.btn_NovoContaBancaria->click();
        EXPECT_TRUE(step.ran());
    }
};

// The search fills the dialog with an account that already exists, so saving adds a link to it and
// no new account.
TEST_F(PaginasDetalheTest, ContaDoFavorecidoEscolhidaNaPesquisaEGravada) {
    ordem(600);
    noDetalhe(600, [&](Detalhe& d, PaginasDetalhe& p) {
        noDialogo(d, [&](Dialogo& f) {
            EXPECT_EQ(f.DBEdit2->text(), QStringLiteral("PRODUTOR ATIVO"));
            // A second modal level: the search opens from within the payee dialog, and its step is
            // set up inside that dialog's step.
            ModalStep<TF_PesquisaGlobal5> pesquisa([&](TF_PesquisaGlobal5& s) {
                // Only the active account: the supplier's data is that very account, the other is inactive.
                EXPECT_EQ(s.Query.RecordCount(), 1);
                EXPECT_EQ(s.Query.FieldByName(QStringLiteral("ID Conta Corrente"))->AsInteger(), 11);
                EXPECT_EQ(s.Query.FieldByName(QStringLiteral("Seq"))->AsInteger(), 1);
                s.B_OK->click();
            });
            f.SpeedButton3->click();
            EXPECT_TRUE(pesquisa.ran());
            // The dialog edits the page's own query, so the chosen account shows here before
            // anything is saved.
            db::Query& l = p.contasBancarias().Q_AcertoContasBancarias;
            EXPECT_EQ(l.FieldByName(QStringLiteral("id_conta_corrente_entidade"))->AsInteger(), 11);
            EXPECT_EQ(l.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                      QStringLiteral("Banco do Brasil S.A."));
            EXPECT_EQ(f.edtCnpjCpf->text(), QStringLiteral("123.456.789-09"));
            f.B_Grava->click();
        });
        // The saved row is in the page's list as soon as the dialog closes, without opening the
        // detail again.
        EXPECT_EQ(p.contasBancarias().Q_AcertoContasBancarias.RecordCount(), 1);
    });
    EXPECT_EQ(links(600), 1);
    EXPECT_EQ(
        banco.scalar(QStringLiteral("SELECT ID_CONTA_CORRENTE_ENTIDADE FROM TORQA_PEC.ACERTO_CONTA_BANCARIA"))
            .toInt(),
        11);
    // Still the two accounts the database had before: the link points to account 11 and no copy of
    // it was made.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE")), 2);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// Runs five refused entries and then a valid one in the same open dialog. The valid one must
// register the account, link it to the order, update the supplier's own bank data and log the
// change.
TEST_F(PaginasDetalheTest, ContaDigitadaRegistradaEFornecedorAtualizado) {
    ordem(610);
    noDetalhe(610, [&](Detalhe& d, PaginasDetalhe& p) {
        noDialogo(d, [&](Dialogo& f) {
            db::Query& l = p.contasBancarias().Q_AcertoContasBancarias;
            // Each case breaks one rule: an unknown bank, an empty agency, a space in the agency,
            // a letter in the account, and an account that is registered but inactive. The message
            // shows which rule stopped the save.
            struct Caso {
                const char* agencia;
                const char* conta;
                QVariant banco;
                QString mensagem;
            } casos[] = {{"555", "888", 999, kBancoInexistente},
                         {"", "888", 237, kAgenciaFavorecido},
                         {"55 5", "888", 237, kAgenciaFavorecido},
                         {"555", "88A8", 237, kContaFavorecido},
                         {"0999", "90001", 237, kContaInativa}};
            for (const Caso& c : casos) {
                campo(l, "CODIGO_BANCO", c.banco);
                campo(l, "AGENCIA", QString::fromLatin1(c.agencia));
                campo(l, "CONTA", QString::fromLatin1(c.conta));
                // Cleared for each case, so the comparison below also proves that one refusal
                // gives exactly one message.
                dialogos->clear();
                f.B_Grava->click();
                EXPECT_EQ(dialogos->texts(), QStringList{c.mensagem}) << c.conta;
                // A refused save keeps the dialog open, and the next case depends on that.
                EXPECT_TRUE(f.isVisible());
            }
            // The bank isn't set again: CODIGO_BANCO is still 237 from the last refused case.
            // Agency 555 with digit 2 and account 888 with digit 3 are what the tables must show
            // below.
            campo(l, "AGENCIA", QStringLiteral("555"));
            campo(l, "DIGITO_AGENCIA", QStringLiteral("2"));
            campo(l, "CONTA", QStringLiteral("888"));
            campo(l, "DIGITO_CONTA", QStringLiteral("3"));
            f.rdgTipoFavorecido->SetItemIndex(1); // Pessoa Física
            dialogos->clear();
            f.B_Grava->click();
            EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
        });
    });
    EXPECT_EQ(links(610), 1);
    // The typed account is now registered as active under the order's producer, with the holder's
    // name and the person type chosen in the dialog.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE"),
                          QStringLiteral(
                              "ID_ENTIDADE = 1 AND CODIGO_BANCO = 237 AND AGENCIA = '555' AND CONTA = "
                              "'888' AND ATIVA = 1 AND NOME = 'PRODUTOR ATIVO' AND TIPO_PESSOA_FAVORECIDO = "
                              "'F'")),
              1);
    // Joins the supplier's five bank fields into one text, so a single comparison covers bank,
    // agency, account and both digits.
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '-' || DIGITO_AGENCIA || "
                                   "'/' || CONTA_CORRENTE_FORNECEDOR || '-' || DIGITO_CONTA_CORRENTE FROM "
                                   "TORQA_MAT.FORNECEDOR"))
            .toString(),
        QStringLiteral("237/555-2/888-3"));
    // The log keeps the old and the new value: the supplier's bank went from 1 to 237.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA.LOG_TORQA"),
                          QStringLiteral("OBSERVACAO LIKE '%CODIGO_BANCO: 1 -> 237%'")),
              1);
    // The owner's other accounts keep their own person type.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE"),
                          QStringLiteral("TIPO_PESSOA_FAVORECIDO = 'F'")),
              3);
}

// Starts from an order already linked to account 11, to show that an abandoned entry leaves no row
// behind and that removal takes the link alone.
TEST_F(PaginasDetalheTest, FecharSemGravarERemoverSoOVinculo) {
    ordem(620);
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ACERTO_CONTA_BANCARIA VALUES (5, 620, 11)"));
    noDetalhe(620, [&](Detalhe& d, PaginasDetalhe& p) {
        noDialogo(d, [&](Dialogo& f) {
            // Makes the new row dirty, so leaving by `B_Sair` has something to discard. The list
            // is back to the one seeded link afterwards.
            campo(p.contasBancarias().Q_AcertoContasBancarias, "AGENCIA", QStringLiteral("777"));
            f.B_Sair->click();
        });
        EXPECT_EQ(p.contasBancarias().Q_AcertoContasBancarias.RecordCount(), 1);
        // Refused first and accepted second on the same row: the link must survive the No and go
        // only with the Yes.
        dialogos->answer(ui::DialogResult::No);
        d.btn_ExcluiContaBancaria->click();
        EXPECT_EQ(links(620), 1);
        dialogos->answer(ui::DialogResult::Yes);
        d.btn_ExcluiContaBancaria->click();
        EXPECT_EQ(dialogos->texts().last(),
                  QStringLiteral("Deseja reamlmente excluir a conta bancária do favorecido selecionada?"));
    });
    EXPECT_EQ(links(620), 0);
    // Account 11 is still registered after its link to the order is gone, since other orders may
    // use it.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE"),
                          QStringLiteral("ID_CONTA_CORRENTE_ENTIDADE = 11")),
              1);
}

// One receiving with three item rows: 10 and 5 head of species 1 and 3 of species 2. The receiving
// must show 18 in all, and the list per species must show two rows, the first with 10 + 5 = 15.
TEST_F(PaginasDetalheTest, RecebimentosSomadosPorEspecieEGuias) {
    ordem(630, QStringLiteral("RE"));
    // Rows are inserted before those that refer to them: the carrier before the receiving, the
    // receiving before its items, and both notes before the ICMS guide.
    for (const char* sql : {
             "INSERT INTO TORQA_VEN.TRANSPORTADORA VALUES (1, 'Transportes Boiadeiro Ltda')",
             "INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO,"
             " ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, DATA_EMISSAO, SEQUENCIAL_TRANSPORTADORA, "
             "PLACA,"
             " CONFERENTE) VALUES (901, 630, 1, 1, 46000, 1, 'ABC1234', 'JOAO')",
             "INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO VALUES (1, 901, 1, 10)",
             "INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO VALUES (2, 901, 1, 5)",
             "INSERT INTO TORQA_PEC.ITEM_RECEBIMENTO_GADO VALUES (3, 901, 2, 3)",
             "INSERT INTO TORQA_NFE.NOTA_FISCAL VALUES (1, 1234.56)",
             "INSERT INTO TORQA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR, "
             "ID_ORDEM_COMPRA_GADO,"
             " NUMERO_NOTA, CODIGO_EMPRESA, ID_NOTA_FISCAL) VALUES (41, 1, 630, 5001, 1, 1)",
             "INSERT INTO TORQA_PEC.ORDEM_COMPRA_GUIA_REC_ICMS (ID_ORDEM_COMPRA_GUIA_REC_ICMS, "
             "ID_ORDEM_COMPRA_GADO,"
             " SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, NUMERO_GUIA, VALOR_PAGAMENTO, FRETE, "
             "ICMS_PAUTA,"
             " TAXA, APROVEITAMENTO) VALUES (1, 630, 41, 1101.001, 'GR-1', 1234.56, 10, 1000, 15, 0)",
         })
        banco.exec(QString::fromUtf8(sql));
    noDetalhe(630, [&](Detalhe& d, PaginasDetalhe& p) {
        PaginaRecebimentos& r = p.recebimentos();
        ASSERT_EQ(r.Q_Recebimento.RecordCount(), 1);
        EXPECT_EQ(r.Q_Recebimento.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger(), 18);
        EXPECT_EQ(r.Q_Recebimento.FieldByName(QStringLiteral("Transportadora"))->AsString(),
                  QStringLiteral("Transportes Boiadeiro Ltda"));
        // The origin is put together from the owner's name and the farm's, joined by a hyphen.
        EXPECT_EQ(r.Q_Recebimento.FieldByName(QStringLiteral("PROCEDENCIA"))->AsString(),
                  QStringLiteral("PRODUTOR ATIVO-Fazenda Um"));
        ASSERT_EQ(r.Q_GadoRecebido.RecordCount(), 2);
        EXPECT_EQ(r.Q_GadoRecebido.FieldByName(QStringLiteral("Espécie Gado"))->AsString(),
                  QStringLiteral("Boi"));
        EXPECT_EQ(r.Q_GadoRecebido.FieldByName(QStringLiteral("Quantidade"))->AsInteger(), 15);
        ASSERT_EQ(r.Qr_OrdemComprasGuia.RecordCount(), 1);
        // The guide stores the operation as 1101.001, and the page shows only the whole part as
        // CFOP.
        EXPECT_EQ(r.Qr_OrdemComprasGuia.FieldByName(QStringLiteral("CFOP"))->AsInteger(), 1101);
        // `DisplayText` is checked because the format is the point: 1234.56 is shown with a point
        // for thousands and a comma for decimals.
        EXPECT_EQ(r.Qr_OrdemComprasGuia.FieldByName(QStringLiteral("VALOR_ICMS"))->DisplayText(),
                  QStringLiteral("1.234,56"));
        EXPECT_EQ(d.DBGridGuia->dataModel()->rowCount(), 1);
        // A receiving stored meanwhile shows after the link is changed.
        banco.exec(QStringLiteral(
            "INSERT INTO TORQA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO)"
            " VALUES (902, 630)"));
        // Receiving 902 has no owner, carrier or items, and must be listed all the same. The query
        // therefore can't require those related rows.
        d.paginasLotesAcerto()->reabreRecebimentos();
        EXPECT_EQ(r.Q_Recebimento.RecordCount(), 2);
    });
}

// Order 640 has no slaughter responsible and 641 already has entity 3. Together they show when the
// producer is proposed and when an existing choice is respected.
TEST_F(PaginasDetalheTest, ProdutorPropostoComoResponsavelDoAbateDeTerceiros) {
    ordem(640);
    ordem(641, QStringLiteral("PE"), QStringLiteral("ID_ENTIDADE_RESPONSAVEL_ABATE"), QStringLiteral("3"));
    // Joins the three fields of the responsible with bars, so "||" means that all of them are
    // empty.
    auto valores = [](Detalhe& d) {
        QStringList r;
        for (const char* c :
             {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
            r << d.MainTable->FieldByName(QString::fromLatin1(c))->AsString();
        return r.join('|');
    };
    noDetalhe(640, [&](Detalhe& d, PaginasDetalhe&) {
        // With the field disabled, "T" still shows the panel but must not write anything to the
        // order.
        d.DBEDT_ResponsavelAbate->setEnabled(false);
        d.AtualizaResponsavelAbate(QStringLiteral("T"));
        // `isHidden` looks at the panel's own flag, so the result doesn't depend on whether the
        // page around it is on screen.
        EXPECT_FALSE(d.PNL_ResponsavelAbate->isHidden());
        EXPECT_EQ(valores(d), QStringLiteral("||"));
        d.DBEDT_ResponsavelAbate->setEnabled(true);
        d.AtualizaResponsavelAbate(QStringLiteral("T"));
        EXPECT_EQ(valores(d), QStringLiteral("1|101|PRODUTOR ATIVO"));
        // Changing away from "T" hides the panel and also clears the three fields, so no
        // responsible stays behind unseen.
        d.AtualizaResponsavelAbate(QStringLiteral("P"));
        EXPECT_TRUE(d.PNL_ResponsavelAbate->isHidden());
        EXPECT_EQ(valores(d), QStringLiteral("||"));
    });
    noDetalhe(641, [&](Detalhe& d, PaginasDetalhe&) {
        d.DBEDT_ResponsavelAbate->setEnabled(true);
        d.AtualizaResponsavelAbate(QStringLiteral("T"));
        // The responsible already stored wins over the producer, who would have given "1|101|".
        EXPECT_TRUE(valores(d).startsWith(QStringLiteral("3|103|"))) << valores(d).toStdString();
    });
}

// Checks the rule alone first and then the grid that applies it. Red means strictly above table
// price plus tolerance: with 300 and 10, a price of 310 is still allowed and 310.01 is not.
TEST_F(PaginasDetalheTest, PrecoNegociadoVermelhoAcimaDaTabelaMaisTolerancia) {
    struct Caso {
        double negociado, tabela, tolerancia;
        bool vermelho;
    } casos[] = {{310, 300, 10, false},
                 {310.01, 300, 10, true},
                 {309.999, 300, 10, false},
                 {300, 300, 0, false},
                 {300.005, 300, 0, true}};
    for (const Caso& c : casos)
        EXPECT_EQ(precoNegociadoAcima(c.negociado, c.tabela, c.tolerancia), c.vermelho) << c.negociado;

    ordem(650);
    // Two negotiated prices around their limits: 310 against 300 + 10 = 310, and 290.01 against
    // 280 + 10 = 290. Only the second is over.
    for (const char* sql : {
             "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO (ID_PRECO_ORIGINACAO, CODIGO_EMPRESA, DESCRICAO, "
             "SITUACAO)"
             " VALUES (7, 1, 'Tabela', 'A')",
             "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, ID_PRECO_ORIGINACAO,"
             " ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO, UNIDADE_COMPRA) VALUES (71, 7, 1, 300, "
             "10, '@')",
             "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM (ID_PRECO_ORIGINACAO_ITEM, ID_PRECO_ORIGINACAO,"
             " ID_ESPECIE_GADO, VALOR_BASE, VALOR_MARGEM_NEGOCIACAO, UNIDADE_COMPRA) VALUES (72, 7, 2, 280, "
             "10, '@')",
             "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC VALUES (1, 650, 71, 300, 310, '@')",
             "INSERT INTO TORQA_PEC.PRECO_ORIGINACAO_ITEM_OC VALUES (2, 650, 72, 280, 290.01, '@')",
         })
        banco.exec(QString::fromUtf8(sql));
    noDetalhe(650, [&](Detalhe& d, PaginasDetalhe&) {
        ui::DbGrid* g = d.cxGridNegociacao;
        ASSERT_EQ(g->dataModel()->rowCount(), 2);
        for (int row : {0, 1}) {
            ui::CellColors cores;
            g->cellColorHook()(row, nullptr, cores);
            EXPECT_EQ(cores.foreground, row == 0 ? QColor(Qt::black) : QColor(Qt::red)) << row;
        }
        // Uses the row that would be red: when it is selected, the hook must leave the selection's
        // white text alone so it stays readable.
        ui::CellColors selecionada;
        selecionada.selected = true;
        selecionada.foreground = Qt::white;
        g->cellColorHook()(1, nullptr, selecionada);
        EXPECT_EQ(selecionada.foreground, QColor(Qt::white));
    });
}

// Prints the same advance twice, from the detail as a receipt and from the advance editor as a
// voucher, and reads the texts from the preview's document.
TEST_F(PaginasDetalheTest, ComprovanteEReciboNaVisualizacao) {
    ordem(660);
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO,"
        " ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO, VALOR, TIPO, FAVORECIDO, CODIGO_BANCO, AGENCIA,"
        " CONTA_CORRENTE, TIPO_CONTA, DEDUZ_ACERTO_FINAL, CODIGO_EMPRESA_LOCAL,"
        " SEQUENCIAL_ESPECIE_TITULO) VALUES (1, 660, 46000, 1500.5, 'COMPRA', 'PRODUTOR ATIVO',"
        " 1, '3001', '40013', 1, 1, 1, 4)"));
    noDetalhe(660, [&](Detalhe& d, PaginasDetalhe&) {
        // The advances page is activated first, so that its advance is loaded when the receipt
        // button asks for it.
        d.Ativa_Adiantamento();
        QStringList recibo;
        int paginas = 0;
        // The page count and texts are copied out while the preview is open, because its document
        // is not to be used after it closes.
        ModalStep<TF_Preview> ver([&](TF_Preview& f) {
            paginas = f.ppViewer1->document().pageCount();
            recibo = f.ppViewer1->document().page(0).texts();
            f.B_Sair->click();
        });
        d.SpeedButton8->click();
        ASSERT_TRUE(ver.ran());
        EXPECT_EQ(paginas, 1);
        const QString extenso = QStringLiteral("(MIL E QUINHENTOS REAIS E CINQUENTA CENTAVOS)");
        // Once in each of the two copies, which share the single page counted above.
        EXPECT_EQ(recibo.count(extenso), 2) << recibo.join('|').toStdString();
        EXPECT_TRUE(recibo.contains(QStringLiteral("1ª Via")));
        EXPECT_TRUE(recibo.contains(QStringLiteral("2ª Via")));
        EXPECT_TRUE(recibo.contains(QStringLiteral("Cópia")));
        EXPECT_EQ(recibo.count(QStringLiteral("Empresa Um Ltda")),
                  4); // the company block and the declaration

        noEditor(d.SpeedButton19, [&](TF_OrdemCompraAdiantamento& e) {
            EXPECT_TRUE(e.B_Imprimir->isEnabled());
            QStringList comprovante;
            // Set up inside the editor's step, since the preview opens on top of the editor and
            // must close before the editor can go on.
            ModalStep<TF_Preview> verComprovante([&](TF_Preview& f) {
                comprovante = f.ppViewer1->document().page(0).texts();
                f.B_Sair->click();
            });
            e.B_Imprimir->click();
            ASSERT_TRUE(verComprovante.ran());
            EXPECT_TRUE(comprovante.contains(QStringLiteral("Adiantamento Ordem Compra Matéria-Prima")));
            // The stored advance has only bank code 1 and the number 1500.5. The voucher must look
            // up the bank's name and format the amount.
            EXPECT_TRUE(comprovante.contains(QStringLiteral("1 - Banco do Brasil S.A.")));
            EXPECT_TRUE(comprovante.contains(QStringLiteral("1.500,50")));
            EXPECT_TRUE(comprovante.contains(QStringLiteral("Conta Corrente")));
            EXPECT_TRUE(comprovante.contains(QStringLiteral("Transferência Bancária")));
            // Back in edit after the print.
            EXPECT_EQ(e.MainTable->State(), db::DataSetState::Edit);
        });
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
