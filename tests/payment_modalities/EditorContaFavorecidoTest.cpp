// The modality editor's code choice, paying bank, supplier write-back and PIX key fields over a real title
// and modality row: a PIX transfer on Itaú taking the supplier's key, a QR code on Bradesco CNAB 240 saved
// as typed, a refused paying bank, and "&Atualizar Fornecedor" answered Yes and No.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../payables/TituloFixture.h"
#include "payables/modalities/ModalidadesTitulo.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/Errors.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::test::Lista;
using erp::test::ModalStep;
using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

namespace {

QString u(const char* t) {
    return QString::fromUtf8(t);
}

class EditorContaFavorecidoTest : public test::TituloFixture {
protected:
    EditorContaFavorecidoTest() {
        payables::registraModalidadesTitulo();
        payment_modalities::registraEditorModalidade();
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (237, 'Bradesco', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (341, 'Itaú', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR) VALUES (104, 'Caixa', "
                 "'CNAB 240')",
                 "UPDATE TORQA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '0042', DIGITO_AGENCIA "
                 "= '1',"
                 " CONTA_CORRENTE_FORNECEDOR = '001234', DIGITO_CONTA_CORRENTE = '9', TIPO_CHAVE = '02',"
                 " CHAVE_PIX = 'PRODUTOR@FAZENDA.COM.BR' WHERE CODIGO_FORNECEDOR = 10",
             })
            banco.exec(QString::fromUtf8(sql));
        titulo(8);
    }
    ~EditorContaFavorecidoTest() override { payables::limpaGanchosTitulo(); }

    void linha(int bancoModalidade, const char* codigo, const char* descricao, const QString& extra = {},
               const QString& valores = {}) {
        banco.exec(
            QStringLiteral(
                "INSERT INTO TORQA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                " SEQUENCIAL_TITULO_PAGAR, VALOR, CODIGO_INDICE, CODIGO_BANCO_MODALIDADE,"
                " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE%1) VALUES (1, 8, 30, 1, %2, '%3', '%4'%5)")
                .arg(extra)
                .arg(bancoModalidade)
                .arg(u(codigo), u(descricao), valores));
    }
    void abreLinhas(Lista& l) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        q.Close();
        q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(8);
        q.Open();
    }
    Editor& editor(Lista& l) { return *dynamic_cast<Editor*>(l.detalhe().editorModalidade()); }
    QString modalidade(const char* coluna) {
        return banco
            .scalar(
                QStringLiteral(
                    "SELECT %1 FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = 1")
                    .arg(QString::fromLatin1(coluna)))
            .toString();
    }
    QString fornecedor(const char* coluna) {
        return banco
            .scalar(QStringLiteral("SELECT %1 FROM TORQA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 10")
                        .arg(QString::fromLatin1(coluna)))
            .toString();
    }
    // Chooses `item` of a fixed list as a click on it does.
    static void escolhe(Editor& f, const char* lista, int item) {
        auto* cb = qobject_cast<ui::DbComboBox*>(f.controle(u(lista)));
        ASSERT_TRUE(cb);
        cb->setCurrentIndex(item);
        emit cb->activated(item);
    }
};

TEST_F(EditorContaFavorecidoTest, AnItauPixTransferTakesTheSuppliersKeyAndAPhoneKeyIsTypedWithItsPrefix) {
    linha(341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ",
          u(", CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR"), u(", 341, '45871'"));
    Lista l;
    l.abre(8);
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        escolhe(f, "dbFormaLancamentoItau", 21);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("45"));
        EXPECT_EQ(q.FieldByName("CHAVE_PIX")->AsString(), u("PRODUTOR@FAZENDA.COM.BR"));
        EXPECT_EQ(q.FieldByName("TIPO_CHAVE")->AsString(), u("02"));
        EXPECT_TRUE(q.FieldByName("CONTA_CORRENTE_FORNECEDOR")->IsNull());
        EXPECT_TRUE(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
        auto* sub = qobject_cast<QTabWidget*>(f.controle(u("pgFormaLancItau")));
        EXPECT_EQ(sub->currentWidget()->objectName(), u("tbPIX"));
        // A phone key: the type change empties the key on Itaú; digits only, "+55" first.
        auto* tipo = qobject_cast<ui::DbRadioGroup*>(f.controle(u("cxTipoChave")));
        ASSERT_TRUE(tipo);
        tipo->SetItemIndex(0);
        emit tipo->itemIndexChanged(0);
        EXPECT_TRUE(q.FieldByName("CHAVE_PIX")->IsNull());
        auto* chave = qobject_cast<QPlainTextEdit*>(f.controle(u("memoChave")));
        ASSERT_TRUE(chave);
        chave->setFocus();
        QTest::keyClicks(chave, u("64a-999"));
        EXPECT_EQ(chave->toPlainText(), u("+5564999"));
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CHAVE_PIX"), u("+5564999"));
    EXPECT_EQ(modalidade("MODALIDADE_PAGAMENTO"), u("45"));
}

TEST_F(EditorContaFavorecidoTest, AQrCodeOnBradescoCnab240IsSavedAsTyped) {
    linha(237, "01", "Crédito em Conta Corrente", u(", TIPO_CHAVE, CHAVE_PIX, TIPO_CONTA, FINALIDADE_DOC"),
          u(", '02', 'X@Y', '1', '01'"));
    const QString qr =
        u("00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR"
          "5913Fulano de Tal6008BRASILIA62070503***63041D3D");
    Lista l;
    l.abre(8);
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        escolhe(f, "DBCBFormaLancamentoBradesco", 17);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("47"));
        EXPECT_TRUE(q.FieldByName("CHAVE_PIX")->IsNull());
        EXPECT_TRUE(q.FieldByName("TIPO_CHAVE")->IsNull());
        auto* campo = qobject_cast<QPlainTextEdit*>(f.controle(u("DBM_pix_qrcode")));
        ASSERT_TRUE(campo);
        campo->setFocus();
        QTest::keyClicks(campo, qr);
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_EQ(modalidade("PIX_QRCODE").toUtf8(), qr.toUtf8());
}

TEST_F(EditorContaFavorecidoTest, APayingBankWithoutRemittanceIsRefusedWithEveryTabHidden) {
    Lista l;
    l.abre(8);
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(341);
        f.DBEdit2Exit();
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(104);
        dialogos->clear();
        EXPECT_THROW(f.DBEdit2Exit(), core::EAbort);
        EXPECT_EQ(dialogos->texts(), QStringList{u("Banco não Localizado! Por favor, verifique!")});
        for (int i = 0; i < f.PageControl1->count(); ++i)
            EXPECT_FALSE(f.PageControl1->isTabVisible(i))
                << f.PageControl1->widget(i)->objectName().toStdString();
        dialogos->answer(ui::DialogResult::No); // leaving: the changed row is not saved
        f.B_Sair->click();
    });
    editor(l).NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
}

TEST_F(EditorContaFavorecidoTest, UpdatingTheSuppliersAccountAsksAndLogs) {
    linha(341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ",
          u(", CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,"
            " CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR"),
          u(", 341, '0077', '1', '000555', '2'"));
    Lista l;
    l.abre(8);
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        ASSERT_TRUE(f.B_AtualizaCadForn->isEnabled());
        dialogos->clear();
        dialogos->answer(ui::DialogResult::No);
        f.B_AtualizaCadForn->click();
        EXPECT_EQ(fornecedor("CODIGO_AGENCIA"), u("0042"));
        dialogos->clear();
        dialogos->answer(ui::DialogResult::Yes);
        f.B_AtualizaCadForn->click();
        EXPECT_EQ(dialogos->texts(),
                  (QStringList{u("Confirma a atualização dos dados referente \r a banco, agência "
                                 "e conta-corrente no cadastro do fornecedor?"),
                               u("Dados atualizados!")}));
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_EQ(fornecedor("CODIGO_BANCO"), u("341"));
    EXPECT_EQ(fornecedor("CODIGO_AGENCIA"), u("0077"));
    EXPECT_EQ(fornecedor("CONTA_CORRENTE_FORNECEDOR"), u("000555"));
    EXPECT_EQ(fornecedor("CHAVE_PIX"), u("PRODUTOR@FAZENDA.COM.BR"));
    EXPECT_EQ(banco.count("TORQA_MAT.FORNECEDOR_CONTA_LOG", "CODIGO_FORNECEDOR = 10"), 4);
    // The row's own save was not part of it: cancelled, the row keeps what it had.
    EXPECT_EQ(modalidade("CODIGO_AGENCIA_FORNECEDOR"), u("0077"));
}

} // namespace
