// The advances of an order through the order detail and the advance editor, on the test database: the
// buttons by the order's state, the defaults of a new advance, the payee controls by payment parameter
// and account type, PIX keys typed and left, the ICMS proposal, each check before a save in its order, the
// producer's account registry found or extended, the supplier record updated with its audit row, and the
// paid-title guard.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "AdiantamentoFixture.h"
#include "forms/U_PesquisaGlobal5.h"
#include "lots_settlement/advances/AdiantamentoRegras.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbMemo.h"
#include "platform/ui/controls/DbRadioGroup.h"

namespace erp::test {
namespace {

using namespace erp::lots_settlement;
using Detalhe = TF_OrdemCompraDetalhe;
using Editor = TF_OrdemCompraAdiantamento;

// Shared by the tests below: two readers that look at the stored advances directly, past the
// screens, and one helper that fills the editor's row with data that passes the checks.
class Adiantamentos : public AdiantamentoFixture {
protected:
    // Counts the rows stored for the order, which is how the tests prove that a refused save or
    // deletion left the table as it should be.
    int adiantamentos(int ordem) {
        return banco.count(QStringLiteral("TORQA_PEC.ADIANTAMENTO_COMPRA_GADO"),
                           QStringLiteral("ID_ORDEM_COMPRA_GADO = %1").arg(ordem));
    }
    // Reads one column by order number alone, without naming an advance, so it suits orders that
    // hold a single advance at the time of the call.
    QVariant adiantamento(int ordem, const char* coluna) {
        return banco.scalar(QStringLiteral("SELECT %1 FROM TORQA_PEC.ADIANTAMENTO_COMPRA_GADO WHERE "
                                           "ID_ORDEM_COMPRA_GADO = %2")
                                .arg(QString::fromLatin1(coluna))
                                .arg(ordem));
    }
    // A bank-account advance the checks accept, in the editor's row.
    static void contaValida(Editor& e) {
        // Writes the fields directly, so no key or exit handling of the controls runs. The payee's
        // name, the CODIGO_EMPENHO and the key type are not set here; a test that changes them has
        // to put them back itself.
        db::Query& t = *e.MainTable;
        campo(t, "Tipo", QStringLiteral("COMPRA"));
        campo(t, "Valor", 1500.5);
        campo(t, "TIPO_CONTA", 1);
        campo(t, "Banco", 1);
        campo(t, "Agência", QStringLiteral("3001"));
        campo(t, "DIGITO_AGENCIA", QStringLiteral("1"));
        campo(t, "Conta Corrente", QStringLiteral("40013"));
        campo(t, "DIGITO_CONTA_CORRENTE", QStringLiteral("5"));
    }
};

TEST_F(Adiantamentos, BotoesPelaSituacaoDaOrdem) {
    // Company 1 requires approval.
    struct Caso {
        // The number under which the order is inserted; 502 is the one that also gets an advance.
        int id;
        const char* situacao;
        // Expected state of the add, modify and delete buttons: on for PE and FE, off for AP, RE
        // and CA.
        bool habilitados;
    } casos[] = {
        {501, "PE", true}, {502, "FE", true}, {503, "AP", false}, {504, "RE", false}, {505, "CA", false}};
    for (const Caso& c : casos)
        ordem(c.id, QString::fromLatin1(c.situacao));
    // Only order 502 gets an advance. Order 501 is just as editable but has none, so the pair
    // shows that the receipt button follows the presence of an advance and not only the state of
    // the order.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO,"
        " ID_ORDEM_COMPRA_GADO, VALOR, TIPO, DEDUZ_ACERTO_FINAL) VALUES (1, 502, 100, 'COMPRA', 1)"));
    // A second loop, so that all orders and the advance are in the database before the first
    // detail opens.
    for (const Caso& c : casos)
        noDetalhe(c.id, [&](Detalhe& d, PaginasDetalhe&) {
            d.Ativa_Adiantamento();
            for (QToolButton* b : {d.SpeedButton18, d.SpeedButton19, d.SpeedButton20})
                EXPECT_EQ(b->isEnabled(), c.habilitados)
                    << c.situacao << " " << b->objectName().toStdString();
            EXPECT_EQ(d.SpeedButton8->isEnabled(), c.id == 502) << c.situacao;
        });
}

TEST_F(Adiantamentos, NovoAdiantamentoTrazOProdutorEAContaDoFornecedor) {
    ordem(510);
    for (int ativa : {0, 1}) {
        // The parameter is set before the detail and the editor open, so that the defaults of the
        // new row are built under it.
        ativaValidacao(ativa);
        noDetalhe(510, [&](Detalhe& d, PaginasDetalhe&) {
            d.Ativa_Adiantamento();
            // The function runs while the editor opened by the button is up; the checks therefore
            // see the row as the user first meets it, before anything is typed.
            noEditor(d.SpeedButton18, [&](Editor& e) {
                db::Query& t = *e.MainTable;
                EXPECT_EQ(t.State(), db::DataSetState::Insert);
                EXPECT_EQ(t.FieldByName(QStringLiteral("FAVORECIDO"))->AsString(),
                          QStringLiteral("PRODUTOR ATIVO"));
                // The field holds the bare eleven digits; the mask belongs to the edit alone,
                // which shows the same number as 123.456.789-09 further down.
                EXPECT_EQ(t.FieldByName(QStringLiteral("CNPJ_CPF_FAVORECIDO"))->AsString(),
                          QStringLiteral("12345678909"));
                EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_PESSOA_FAVORECIDO"))->AsString(),
                          QStringLiteral("F"));
                EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->AsInteger(), 1);
                EXPECT_EQ(t.FieldByName(QStringLiteral("RAZAO_SOCIAL_EMPRESA"))->AsString(),
                          QStringLiteral("Empresa Um Ltda"));
                EXPECT_EQ(t.FieldByName(QStringLiteral("DEDUZ_ACERTO_FINAL"))->AsInteger(), 1);
                EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger(), 1);
                // The supplier's bank data only when the payee must come from the registry.
                EXPECT_EQ(t.FieldByName(QStringLiteral("Agência"))->AsString(),
                          ativa ? QStringLiteral("3001") : QString());
                EXPECT_EQ(t.FieldByName(QStringLiteral("Nome Banco"))->AsString(),
                          ativa ? QStringLiteral("Banco do Brasil S.A.") : QString());
                // The CPF shows with the configured mask.
                EXPECT_EQ(e.lblCnpjCpf->text(), QStringLiteral("CPF"));
                EXPECT_EQ(e.edtCnpjCpf->text(), QStringLiteral("123.456.789-09"));
                EXPECT_EQ(e.DBLookupComboBox1->currentText(), QStringLiteral("Transferência Bancária"));
                // The voucher is not offered while the advance is still an unsaved insert.
                EXPECT_FALSE(e.B_Imprimir->isEnabled());
            });
        });
    }
}

TEST_F(Adiantamentos, CamposDoFavorecidoPeloParametroETipoDeConta) {
    ordem(520);
    // Each row gives the parameter, the account type and the key type, then the controls expected
    // to be enabled. With the parameter on, all of them are locked. With it off, a phone key opens
    // the memo and closes the bank edits, while key type 05 does the reverse, because there the
    // bank data takes the place of the key.
    struct Caso {
        int ativa;
        int tipoConta; // radio index + 1
        const char* chave;
        // In order: the bank edits DBEdit3 and DBEdit9, the key type group, the key memo, and the
        // account type group itself.
        bool bancos, tipoChave, memo, tipoConta2;
    } casos[] = {
        {1, 1, "", false, false, false, false}, {0, 1, "", true, false, false, true},
        {0, 4, "", true, false, false, true},   {0, 3, "01", false, true, true, true},
        {0, 3, "05", true, true, false, true},
    };
    for (const Caso& c : casos) {
        ativaValidacao(c.ativa);
        noDetalhe(520, [&](Detalhe& d, PaginasDetalhe&) {
            d.Ativa_Adiantamento();
            noEditor(d.SpeedButton18, [&](Editor& e) {
                campo(*e.MainTable, "TIPO_CONTA", c.tipoConta);
                campo(*e.MainTable, "TIPO_CHAVE", QString::fromLatin1(c.chave));
                // Called by hand after the fields are written, so that the enabled state is worked
                // out from exactly this row.
                e.HabilitaCamposFavorecido();
                const auto nome = testing::Message() << c.ativa << "/" << c.tipoConta << "/" << c.chave;
                EXPECT_EQ(e.DBEdit3->isEnabled(), c.bancos) << nome;
                EXPECT_EQ(e.DBEdit9->isEnabled(), c.bancos) << nome;
                EXPECT_EQ(e.rdgTipoChavePix->isEnabled(), c.tipoChave) << nome;
                EXPECT_EQ(e.MemoChavePix->isEnabled(), c.memo) << nome;
                EXPECT_EQ(e.DBRadioGroup1->isEnabled(), c.tipoConta2) << nome;
            });
        });
    }
    // Typing the payee: a bank slip clears the bank data and the key; PIX by phone clears the bank data.
    ativaValidacao(0);
    noDetalhe(520, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            db::Query& t = *e.MainTable;
            contaValida(e);
            // The value does not matter; it only has to be there so that its clearing can be seen.
            campo(t, "CHAVE_PIX", QStringLiteral("x"));
            // The group's index is one less than the stored TIPO_CONTA, so index 3 stores 4.
            e.DBRadioGroup1->SetItemIndex(3); // Boleto Bancário
            // The names are decoded as UTF-8 because Agência carries an accent; read as Latin-1
            // the field would not be found.
            for (const char* c : {"Banco", "Agência", "Conta Corrente", "DIGITO_CONTA_CORRENTE", "CHAVE_PIX"})
                EXPECT_TRUE(t.FieldByName(QString::fromUtf8(c))->IsNull()) << c;
            // Filled again because the bank slip has just emptied these fields; without this the
            // next checks would pass on fields that were already null.
            contaValida(e);
            e.DBRadioGroup1->SetItemIndex(2);   // PIX
            e.rdgTipoChavePix->SetItemIndex(0); // Telefone
            for (const char* c : {"Banco", "Agência", "Conta Corrente", "DIGITO_CONTA_CORRENTE"})
                EXPECT_TRUE(t.FieldByName(QString::fromUtf8(c))->IsNull()) << c;
            // A key has to be present before the switch to bank data, so that the null found
            // afterwards comes from the switch.
            campo(t, "CHAVE_PIX", QStringLiteral("+5564999"));
            e.rdgTipoChavePix->SetItemIndex(4); // Dados Bancários
            EXPECT_TRUE(t.FieldByName(QStringLiteral("CHAVE_PIX"))->IsNull());
        });
    });
}

TEST_F(Adiantamentos, ChavePixDigitadaEConferidaPorTipo) {
    ordem(530);
    noDetalhe(530, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            db::Query& t = *e.MainTable;
            // PIX comes first, since the key type group and the memo are closed for the other
            // account types.
            e.DBRadioGroup1->SetItemIndex(2);
            e.rdgTipoChavePix->SetItemIndex(0); // Telefone
            e.MemoChavePix->setFocus();
            // Only the digits 6, 4, 9 and 9 are kept; the letter, the hyphen and the blank are
            // dropped and +55 goes in front, giving +556499.
            QTest::keyClicks(e.MemoChavePix, QStringLiteral("6a4-9 9"));
            EXPECT_EQ(e.MemoChavePix->toPlainText(), QStringLiteral("+556499"));
            e.MemoChavePix->clear();
            e.rdgTipoChavePix->SetItemIndex(2); // CPF/CNPJ
            // Typing filters characters but does not stop at eleven digits: without the dots, the
            // hyphen and the x, twelve remain. The length is judged only when the memo is left, as
            // the first case below shows.
            QTest::keyClicks(e.MemoChavePix, QStringLiteral("123.456.789-01x2"));
            EXPECT_EQ(e.MemoChavePix->toPlainText(), QStringLiteral("123456789012"));
            // An empty message means that the key is accepted. The empty key passes here too,
            // because leaving the memo does not demand one; a missing key is refused when the
            // advance is saved.
            struct Caso {
                int tipo;
                const char* chave;
                QString mensagem;
            } casos[] = {{2, "123456789012", kChaveCpfCnpjIncorreta},
                         {2, "12345678909", {}},
                         {1, "produtor.fazenda.com", kChaveEmailIncorreta},
                         {1, "produtor@fazenda.com", {}},
                         {0, "+55 64 99", kChaveTelefoneIncorreta},
                         {3, "123e4567-e89b-12d3-a456-426614174000", {}},
                         {2, "", {}}};
            for (const Caso& c : casos) {
                dialogos->clear();
                e.rdgTipoChavePix->SetItemIndex(c.tipo);
                // Sets the text without key presses, so the typing filter is bypassed and the exit
                // check meets texts such as +55 64 99 with their blanks. The type is set first, so
                // that the text is judged by the type of its own case.
                e.MemoChavePix->setPlainText(QString::fromLatin1(c.chave));
                bool recusou = false;
                try {
                    // A refusal shows its message and then throws EAbort, which keeps the user in
                    // the memo. Both are checked, so a message without the exception fails as
                    // well; an exception of another kind is not caught here.
                    e.MemoChavePixExit();
                } catch (const core::EAbort&) {
                    recusou = true;
                }
                EXPECT_EQ(recusou, !c.mensagem.isEmpty()) << c.chave;
                EXPECT_EQ(dialogos->texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem})
                    << c.chave;
            }
            // Discards the inserted row, since nothing in this test is meant to be stored.
            t.Cancel();
        });
    });
}

TEST_F(Adiantamentos, IcmsDeCompraPropoeValorEConta) {
    // The order's total is the base of the proposal: 12 percent of 100000 gives the 12000 expected
    // below.
    ordem(540, QStringLiteral("PE"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("100000"));
    noDetalhe(540, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            db::Query& t = *e.MainTable;
            campo(t, "Tipo", QStringLiteral("ICMS COMPRA"));
            // The field was written without entering the combo box, so the handler that makes the
            // proposal on leaving it is called directly.
            e.DBComboBox1Exit();
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("Valor"))->AsFloat(), 12000.0);
            EXPECT_EQ(t.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsInteger(), 4102);
            EXPECT_EQ(t.FieldByName(QStringLiteral("DESCRICAO_EMPENHO"))->AsString(),
                      QStringLiteral("ICMS SOBRE COMPRA DE GADO"));
            // An amount already typed stays.
            campo(t, "Valor", 10.0);
            // Leaves the combo box a second time with the same kind: the 10 must survive, which
            // shows that the proposal does not overwrite an amount that is already there.
            e.DBComboBox1Exit();
            EXPECT_DOUBLE_EQ(t.FieldByName(QStringLiteral("Valor"))->AsFloat(), 10.0);
            // A kind with a registered account of the owner fills the payee from it.
            campo(t, "Favorecido", QVariant());
            campo(t, "Tipo", QStringLiteral("COMPRA"));
            e.DBComboBox1Exit();
            EXPECT_EQ(t.FieldByName(QStringLiteral("Conta Corrente"))->AsString(), QStringLiteral("40013"));
        });
    });
}

TEST_F(Adiantamentos, ChecagensAntesDeGravarComSuasMensagens) {
    ordem(550);
    // Switches on the unified chart of accounts for the case of the account with children.
    banco.exec(QStringLiteral("UPDATE TORQA.CONFIG_TORQA SET PLANO_CONTAS_UNIFICADO = 1"));
    // The classification 1.1.04 of account 41 is the beginning of 1.1.04.4102, so 41 has a child
    // and is refused, while 4102 has none and serves as the valid value in the other cases.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_FIS.CONTA_CONTABIL (CODIGO_EMPRESA, CONTA, CLASSIFICACAO) VALUES "
                       "(1, 41, '1.1.04'), (1, 4102, '1.1.04.4102')"));
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_EMPRESA, ATIVO,"
                       " TIPO_EMPENHO_FINANCEIRO) VALUES (41, 'ADIANTAMENTOS', 1, 1, 1)"));
    // Each case spoils a row that would otherwise pass, so the message can only come from that
    // change. The blank name shows that spaces count as missing, and the agency 3O01 holds a
    // letter O in place of a zero.
    struct Caso {
        const char* nome;
        std::function<void(db::DataSet&)> muda;
        QString mensagem;
    } casos[] = {
        {"icms sem conta",
         [](db::DataSet& t) {
             // Two changes are needed: the check concerns only the ICMS kind, and it fails there
             // because part of the bank data is missing.
             campo(t, "Tipo", QStringLiteral("ICMS COMPRA"));
             campo(t, "Agência", QVariant());
         },
         kIcmsCompraFavorecido},
        {"conta contabil com filhas", [](db::DataSet& t) { campo(t, "CODIGO_EMPENHO", 41); },
         kContaContabilInvalida},
        {"banco inexistente", [](db::DataSet& t) { campo(t, "Banco", 999); }, kBancoInexistente},
        {"sem nome", [](db::DataSet& t) { campo(t, "Favorecido", QStringLiteral(" ")); }, kNomeFavorecido},
        {"agencia com letras", [](db::DataSet& t) { campo(t, "Agência", QStringLiteral("3O01")); },
         kAgenciaFavorecido},
        {"sem conta", [](db::DataSet& t) { campo(t, "Conta Corrente", QVariant()); }, kContaFavorecido},
        {"sem digito", [](db::DataSet& t) { campo(t, "DIGITO_CONTA_CORRENTE", QVariant()); },
         kDigitoContaFavorecido},
        {"pix sem tipo", [](db::DataSet& t) { campo(t, "TIPO_CONTA", 3); }, kTipoChaveFavorecido},
        {"pix sem chave",
         [](db::DataSet& t) {
             // A key type is given so that the check of the type passes and the one for the key
             // itself is reached.
             campo(t, "TIPO_CONTA", 3);
             campo(t, "TIPO_CHAVE", QStringLiteral("02"));
         },
         kChaveFavorecido},
    };
    noDetalhe(550, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            for (const Caso& c : casos) {
                // The row is reused from case to case, so all fields that an earlier case may have
                // changed are put back before the next change. The three lines after this one
                // restore what contaValida leaves alone.
                contaValida(e);
                campo(*e.MainTable, "Favorecido", QStringLiteral("PRODUTOR ATIVO"));
                campo(*e.MainTable, "CODIGO_EMPENHO", 4102);
                campo(*e.MainTable, "TIPO_CHAVE", QVariant());
                c.muda(*e.MainTable);
                dialogos->clear();
                e.B_Grava->click();
                // Exactly one message is expected: the first check that fails ends the save, and
                // the later ones do not speak.
                EXPECT_EQ(dialogos->texts(), QStringList{c.mensagem}) << c.nome;
                // After a refusal the editor stays open with the row still in insert, so the user
                // can correct it and save again.
                EXPECT_TRUE(e.isVisible()) << c.nome;
                EXPECT_EQ(e.MainTable->State(), db::DataSetState::Insert) << c.nome;
            }
            e.MainTable->Cancel();
        });
        // None of the refused saves may have left a row behind.
        EXPECT_EQ(adiantamentos(550), 0);
        // A settlement with advances comes first of all.
        banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, CANCELADO,"
                                  " VALOR_ADIANTAMENTO) VALUES (1, 550, 0, 10)"));
        noEditor(d.SpeedButton18, [&](Editor& e) {
            contaValida(e);
            // The payee's name is missing as well, yet only the message about the settlement may
            // appear. That is what proves its place before the other checks.
            campo(*e.MainTable, "Favorecido", QVariant());
            dialogos->clear();
            e.B_Grava->click();
            EXPECT_EQ(dialogos->texts(), QStringList{kDesfazerAcertos});
            e.MainTable->Cancel();
        });
    });
    EXPECT_EQ(adiantamentos(550), 0);
}

TEST_F(Adiantamentos, PixGravadoOfereceOCadastroDaConta) {
    ordem(560);
    noDetalhe(560, [&](Detalhe& d, PaginasDetalhe& p) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            db::Query& t = *e.MainTable;
            campo(t, "Tipo", QStringLiteral("COMPRA"));
            campo(t, "Valor", 1500.5);
            e.DBRadioGroup1->SetItemIndex(2);
            e.rdgTipoChavePix->SetItemIndex(0);
            e.MemoChavePix->setFocus();
            QTest::keyClicks(e.MemoChavePix, QStringLiteral("64999100001"));
            // The answer is laid ready before the click, because the question appears inside the
            // save and the click does not return until it has been answered.
            dialogos->answer(ui::DialogResult::Yes);
            e.B_Grava->click();
            EXPECT_EQ(dialogos->texts(),
                      QStringList{QStringLiteral("Deseja incluir no cadastro de contas correntes?")});
        });
        // Read after the editor has closed: the detail must have reloaded its grid, its total and
        // its receipt button without being reopened.
        EXPECT_EQ(p.adiantamentos().Q_Adiantamento.RecordCount(), 1);
        EXPECT_EQ(p.adiantamentos().lblValorTotal->text(), QStringLiteral("1.500,50"));
        EXPECT_TRUE(d.SpeedButton8->isEnabled());
    });
    // The typed digits 64999100001 are stored with the +55 that the memo put in front of them.
    EXPECT_EQ(adiantamento(560, "CHAVE_PIX").toString(), QStringLiteral("+5564999100001"));
    EXPECT_EQ(adiantamento(560, "TIPO_CONTA").toInt(), 3);
    // The registered account takes over the key, the account type and the kind of the advance, and
    // is created active.
    EXPECT_EQ(
        banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE"),
                    QStringLiteral("ID_ENTIDADE = 1 AND CHAVE_PIX = '+5564999100001' AND TIPO_CONTA = 3 AND "
                                   "ATIVA = 1 AND TIPO = 'COMPRA'")),
        1);
    // Posted again for the same key: the registered account is found and only its CPF follows the advance.
    noDetalhe(560, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        // This button opens the stored advance for editing, where SpeedButton18 inserts a new one.
        noEditor(d.SpeedButton19, [&](Editor& e) {
            campo(*e.MainTable, "CNPJ_CPF_FAVORECIDO", QStringLiteral("98765432100"));
            dialogos->clear();
            e.B_Grava->click();
            // The key is already registered, so there is nothing to ask; a question here would
            // mean that the lookup missed the account.
            EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
        });
    });
    // The owner had two accounts and the first save added one. A count of four would mean that the
    // second save had registered the same key again.
    EXPECT_EQ(
        banco.count(QStringLiteral("TORQA_FIN.CONTA_CORRENTE_ENTIDADE"), QStringLiteral("ID_ENTIDADE = 1")),
        3);
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT CNPJ_CPF_FAVORECIDO FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE WHERE "
                                   "CHAVE_PIX = '+5564999100001'"))
            .toString(),
        QStringLiteral("98765432100"));
    // Account 11 has the same owner and must keep its CPF, which shows that the update reaches the
    // account with the key and not all accounts of the owner.
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT CNPJ_CPF_FAVORECIDO FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE WHERE "
                                   "ID_CONTA_CORRENTE_ENTIDADE = 11"))
            .toString(),
        QStringLiteral("12345678909"));
    // Errors may be gathered without failing any single step, so the list is checked once at the
    // end.
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(Adiantamentos, ContaInativaRecusadaAntesDeGravar) {
    ordem(570);
    noDetalhe(570, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            contaValida(e);
            // Bank, agency and account together match an account that is registered but inactive.
            // They overwrite the valid values, so the rest of the row passes the earlier checks.
            campo(*e.MainTable, "Banco", 237);
            campo(*e.MainTable, "Agência", QStringLiteral("0999"));
            campo(*e.MainTable, "Conta Corrente", QStringLiteral("90001"));
            e.B_Grava->click();
            // The refusal stands alone: the offer to register the account must not follow it.
            EXPECT_EQ(dialogos->texts(), QStringList{kContaInativa});
            EXPECT_TRUE(e.isVisible());
            e.MainTable->Cancel();
        });
    });
    EXPECT_EQ(adiantamentos(570), 0);
}

TEST_F(Adiantamentos, AtualizaOFornecedorComLinhaDeAuditoria) {
    ordem(580);
    noDetalhe(580, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton18, [&](Editor& e) {
            contaValida(e);
            // An account not yet in the registry, so the save both asks to register it and has
            // values to copy that differ from the supplier record.
            campo(*e.MainTable, "Banco", 237);
            campo(*e.MainTable, "Agência", QStringLiteral("1234"));
            campo(*e.MainTable, "Conta Corrente", QStringLiteral("777"));
            e.rdgTipoFavorecido->SetItemIndex(0); // Pessoa Jurídica
            // The supplier record is updated only on request, and the tick has to be set before
            // the save that reads it.
            e.chkAtualizaFornecedor->setChecked(true);
            dialogos->answer(ui::DialogResult::Yes); // registers the new account
            e.B_Grava->click();
        });
    });
    // The columns are joined so that one comparison covers bank, agency, account and form of
    // payment; D is what a bank transfer leaves there. The query has no condition and relies on a
    // single supplier in the test data.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral(
                      "SELECT CODIGO_BANCO || '/' || CODIGO_AGENCIA || '/' || "
                      "CONTA_CORRENTE_FORNECEDOR || '/' || FORMA_LANCAMENTO FROM TORQA_MAT.FORNECEDOR"))
                  .toString(),
              QStringLiteral("237/1234/777/D"));
    // The person type on the account used only.
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT TIPO_PESSOA_FAVORECIDO FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE"
                                   " WHERE CONTA = '777'"))
            .toString(),
        QStringLiteral("J"));
    // Account 11 belongs to the same owner and must stay F, although the advance was saved with J.
    EXPECT_EQ(
        banco
            .scalar(QStringLiteral("SELECT TIPO_PESSOA_FAVORECIDO FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE"
                                   " WHERE ID_CONTA_CORRENTE_ENTIDADE = 11"))
            .toString(),
        QStringLiteral("F"));
    const QString auditoria =
        banco
            .scalar(QStringLiteral("SELECT OBSERVACAO FROM TORQA.LOG_TORQA WHERE OBSERVACAO "
                                   "LIKE 'Fornecedor%'"))
            .toString();
    // The audit text gives the column, the old value and the new one. The old values, bank 1 and
    // account 40013, are those the supplier record held before this save.
    EXPECT_TRUE(auditoria.contains(QStringLiteral("CODIGO_BANCO: 1 -> 237"))) << auditoria.toStdString();
    EXPECT_TRUE(auditoria.contains(QStringLiteral("CONTA_CORRENTE_FORNECEDOR: 40013 -> 777")))
        << auditoria.toStdString();

    // A PIX advance needs no payee name, the supplier copy does: the advance is saved, the supplier record is
    // not, and the message names what is missing.
    noDetalhe(580, [&](Detalhe& d, PaginasDetalhe&) {
        d.Ativa_Adiantamento();
        noEditor(d.SpeedButton19, [&](Editor& e) {
            // Account type and key type are chosen before the key is written, because changing
            // them can clear it.
            e.DBRadioGroup1->SetItemIndex(2);
            e.rdgTipoChavePix->SetItemIndex(1); // E-mail
            campo(*e.MainTable, "CHAVE_PIX", QStringLiteral("produtor@fazenda.com"));
            campo(*e.MainTable, "Favorecido", QVariant());
            e.chkAtualizaFornecedor->setChecked(true);
            dialogos->clear();
            dialogos->answer(ui::DialogResult::No); // not registered
            e.B_Grava->click();
            // The order of the texts matters too: the registry question comes first and the
            // complaint about the name follows, when the advance itself has already been saved.
            EXPECT_EQ(dialogos->texts(),
                      (QStringList{QStringLiteral("Deseja incluir no cadastro de contas correntes?"),
                                   QStringLiteral("Atenção! Nome do Favorecido não informado!")}));
        });
    });
    EXPECT_EQ(adiantamento(580, "CHAVE_PIX").toString(), QStringLiteral("produtor@fazenda.com"));
    // The form of payment and the account are still those of the first save, so the refused copy
    // changed neither of them.
    EXPECT_EQ(banco
                  .scalar(QStringLiteral("SELECT FORMA_LANCAMENTO || '/' || CONTA_CORRENTE_FORNECEDOR FROM "
                                         "TORQA_MAT.FORNECEDOR"))
                  .toString(),
              QStringLiteral("D/777"));
}

TEST_F(Adiantamentos, PesquisaDeContasTrazAContaEscolhida) {
    ordem(585);
    // A PIX account without key and a supplier record paying by bank slip.
    banco.exec(QStringLiteral(
        "INSERT INTO TORQA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE,"
        " NOME, CNPJ_CPF_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, TIPO_CONTA, TIPO_CHAVE, ATIVA) VALUES"
        " (13, 1, 'PRODUTOR ATIVO', '12345678909', 'F', 3, '01', 1)"));
    // The bank columns are emptied as well, so that picking the supplier's row brings no bank data
    // into the advance.
    banco.exec(QStringLiteral("UPDATE TORQA_MAT.FORNECEDOR SET FORMA_LANCAMENTO = 'B', CODIGO_BANCO = NULL,"
                              " CODIGO_AGENCIA = NULL, CONTA_CORRENTE_FORNECEDOR = NULL"));
    // Opens the search from the editor, checks how many rows it offers and takes the one with the
    // given ROWID. The row is found by C and the account's number for a registered account, or by
    // F101 for the supplier record.
    auto escolhe = [](Editor& e, const QString& rowid, int linhas) {
        ModalStep<TF_PesquisaGlobal5> pesquisa([&](TF_PesquisaGlobal5& s) {
            // The two active accounts and the supplier's bank slip; the inactive one is left out.
            EXPECT_EQ(s.Query.RecordCount(), linhas);
            EXPECT_TRUE(s.Query.Locate(QStringLiteral("ROWID"), rowid)) << rowid.toStdString();
            s.B_OK->click();
        });
        // The click returns only after the search has closed, so the chosen row is already in the
        // editor when this function ends.
        e.SpeedButton3->click();
        EXPECT_TRUE(pesquisa.ran());
    };
    for (int ativa : {0, 1}) {
        ativaValidacao(ativa);
        noDetalhe(585, [&](Detalhe& d, PaginasDetalhe&) {
            d.Ativa_Adiantamento();
            noEditor(d.SpeedButton18, [&](Editor& e) {
                db::Query& t = *e.MainTable;
                escolhe(e, QStringLiteral("C11"), 3);
                EXPECT_EQ(t.FieldByName(QStringLiteral("Banco"))->AsInteger(), 1);
                EXPECT_EQ(t.FieldByName(QStringLiteral("Nome Banco"))->AsString(),
                          QStringLiteral("Banco do Brasil S.A."));
                EXPECT_EQ(t.FieldByName(QStringLiteral("Conta Corrente"))->AsString(),
                          QStringLiteral("40013"));
                EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger(), 1);
                // Picked after C11 on purpose: the bank and the account filled a moment ago must
                // be cleared, not left standing beside a bank slip.
                escolhe(e, QStringLiteral("F101"), 3);
                EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger(), 4);
                EXPECT_TRUE(t.FieldByName(QStringLiteral("Banco"))->IsNull());
                EXPECT_TRUE(t.FieldByName(QStringLiteral("Conta Corrente"))->IsNull());
                // A PIX account without its key: refused where the payee must come from the registry.
                dialogos->clear();
                escolhe(e, QStringLiteral("C13"), 3);
                // The type left by the previous pick, 4, tells the outcomes apart: a refusal keeps
                // it, while an accepted pick changes it to 3.
                if (ativa == 1) {
                    // ASSERT rather than EXPECT, because first() on an empty list would crash. It
                    // leaves only this function, not the whole test.
                    ASSERT_EQ(dialogos->texts().size(), 1);
                    // Only the beginning is compared; it names the supplier by number and name,
                    // and more text follows.
                    EXPECT_TRUE(dialogos->texts().first().startsWith(
                        QStringLiteral("Não é possível utilizar essa Forma de Pagamento porque o Fornecedor "
                                       "1-PRODUTOR ATIVO")));
                    EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger(), 4);
                } else {
                    EXPECT_TRUE(dialogos->texts().isEmpty());
                    EXPECT_EQ(t.FieldByName(QStringLiteral("TIPO_CONTA"))->AsInteger(), 3);
                }
                t.Cancel();
            });
        });
    }
}

TEST_F(Adiantamentos, TituloBaixadoImpedeAExclusao) {
    ordem(590);
    // Title 71 has a settlement date and counts as paid; title 72 has none and is still open.
    banco.exec(
        QStringLiteral("INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_BAIXA) VALUES "
                       "(71, 46000), (72, NULL)"));
    // Advance 1 hangs on the paid title and advance 2 on the open one, so the same button must
    // refuse one and delete the other.
    banco.exec(QStringLiteral("INSERT INTO TORQA_PEC.ADIANTAMENTO_COMPRA_GADO (ID_ADIANTAMENTO_COMPRA_GADO,"
                              " ID_ORDEM_COMPRA_GADO, DATA_PAGAMENTO, VALOR, TIPO, DEDUZ_ACERTO_FINAL,"
                              " SEQUENCIAL_TITULO_PAGAR) VALUES (1, 590, 46000, 100, 'COMPRA', 1, 71),"
                              " (2, 590, 46001, 50, 'FRETE', 0, 72)"));
    noDetalhe(590, [&](Detalhe& d, PaginasDetalhe& p) {
        d.Ativa_Adiantamento();
        db::Query& q = p.adiantamentos().Q_Adiantamento;
        // Only advance 1 is marked for deduction, so the total is 100,00 and not the 150,00 of
        // both.
        EXPECT_EQ(p.adiantamentos().lblTotalDeduzir->text(), QStringLiteral("100,00"));
        // The delete button works on the current row of this query. ASSERT stops here if the row
        // is not found, since going on would aim the deletion at another advance.
        ASSERT_TRUE(q.Locate(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), 1));
        dialogos->answer(ui::DialogResult::Yes);
        d.SpeedButton20->click();
        // Looks at the last text because the request to confirm comes before the refusal; the paid
        // title is noticed only after the user has said yes.
        EXPECT_EQ(
            dialogos->texts().last(),
            QStringLiteral("Este adiantamento não pode ser excluído, pois está vinculado a um Título a Pagar "
                           "Baixado(Liquidado).\rTitulo a Pagar Chave: 71"));
        ASSERT_TRUE(q.Locate(QStringLiteral("ID_ADIANTAMENTO_COMPRA_GADO"), 2));
        // Another answer is laid ready, as the second deletion asks for confirmation again.
        dialogos->answer(ui::DialogResult::Yes);
        d.SpeedButton20->click();
    });
    // One row is left, and the title number read next shows that it is the advance with the paid
    // title.
    EXPECT_EQ(adiantamentos(590), 1);
    EXPECT_EQ(adiantamento(590, "SEQUENCIAL_TITULO_PAGAR").toInt(), 71);
}

} // namespace
} // namespace erp::test
