// The bank register reached from the modality editor's "Cadastrar Bancos" beside the paying bank: a bank
// added there is found by the editor's next bank exit without reopening the editor.
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EditorTituloFixture.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/bank_register/U_BancoDetalhe.h"
#include "payment_modalities/bank_register/U_BancoDetalheCheque.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// A void function, because GoogleTest's ASSERT macros return from the function they stand in. A
// window that never becomes active is recorded as a failure, but the calling step still runs on.
void ativa(QWidget& janela) {
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
}

class EntradaCadastroBanco : public test::EditorTituloFixture {
protected:
    EntradaCadastroBanco() {
        banco.exec(u("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'Bradesco')"));
    }
};

TEST_F(EntradaCadastroBanco, ABankAddedFromTheEditorIsFoundByItsNextExit) {
    Lista l;
    auto& q = abreLinhas(l);
    Editor& e = editor(l);
    bool cadastrou = false;
    // Declared ahead of the click that brings its dialog up, like the steps nested in it, since a
    // modal dialog holds the click until it closes.
    ModalStep<TF_Banco> cadastro([&](TF_Banco& f) {
        ativa(f);
        ModalStep<TF_BancoDetalhe> detalhe([&](TF_BancoDetalhe& d) {
            ativa(d);
            d.DBEdit1->setFocus();
            QTest::keyClicks(d.DBEdit1, u("104"));
            d.DBEdit2->setFocus();
            // Typed in lower case on purpose: the count at the end looks for 'CAIXA', so the name
            // has to be stored in capitals.
            QTest::keyClicks(d.DBEdit2, u("caixa"));
            d.B_Grava->click();
        });
        ModalStep<TF_BancoDetalheCheque> cheque([](TF_BancoDetalheCheque& c) { c.B_Sair->click(); });
        f.B_Novo->click();
        // Copied out because the step dies with this lambda, while the check comes after the
        // editor has closed.
        cadastrou = detalhe.ran();
        f.B_Sair->click();
    });
    ModalStep<Editor> passo([&](Editor& f) {
        f.SpeedButton7->click();
        // The remittance and its layout are kept outside the register.
        banco.exec(
            u("UPDATE TORQA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'CNAB 240' "
              "WHERE CODIGO_BANCO = 104"));
        q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetValue(104);
        // The exit handler is called directly, without moving the focus. The layout it must find
        // was written to the new row a moment ago, so a bank list read when the editor opened
        // would fail here.
        f.DBEdit2Exit();
        EXPECT_EQ(f.leiaute_pagfor(), u("CNAB 240"));
        q.Cancel();
        f.B_Sair->click();
    });
    e.NovoRegistro(q);
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(cadastrou);
    EXPECT_EQ(banco.count("TORQA_FIN.BANCO", "CODIGO_BANCO = 104 AND NOME = 'CAIXA'"), 1);
}

} // namespace
