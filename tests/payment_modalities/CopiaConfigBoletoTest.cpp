// The map copy dialog driven through its widgets: destination typed, questions answered, what lands in the
// destination bank.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "payment_modalities/bank_register/U_BancoCopiaConfigBoleto.h"
#include "support/ErpTestDatabase.h"
#include "support/ScriptedDialogs.h"

using erp::test::ErpTestDatabase;
using erp::test::ScopedDialogs;
using erp::ui::DialogResult;

namespace {

QString u(const char* t) {
    return QString::fromUtf8(t);
}

class CopiaConfigBoleto : public ::testing::Test {
protected:
    ErpTestDatabase db;
    ScopedDialogs dialogs;

    void SetUp() override {
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (1, 1, 1, 'VALOR_DOCUMENTO', 10, 10, 'VALOR', 0)",
                 "INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO, "
                 "NOME_CAMPO, "
                 "POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES (2, 2, 237, 'MOEDA', 4, 1, 'MOEDA', 1)",
             })
            db.exec(u(sql));
    }
    int linhas(const char* where) { return db.count(u("TORQA_FIN.CONFIG_BOLETO"), u(where)); }
};

TEST_F(CopiaConfigBoleto, TypedDestinationAndAnsweredQuestions) {
    TF_BancoCopiaConfigBoleto f(nullptr, 1, u("BANCO DO BRASIL"));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.NumEdit1->setFocus();
    // The same bank: refused, focus back on the destination.
    QTest::keyClicks(f.NumEdit1, u("1"));
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(), QStringList{u("Não é permitido fazer a copia para o mesmo banco!")});
    dialogs->clear();

    f.NumEdit1->clear();
    QTest::keyClicks(f.NumEdit1, u("237"));
    f.CheckBox1->setFocus(); // leaving the field names the bank
    EXPECT_EQ(f.Label36->text(), u("BRADESCO"));

    // The source has no typeable line: Yes drops it; the destination's rows are replaced on Yes.
    dialogs->answer(DialogResult::Yes).answer(DialogResult::Yes);
    f.B_Ok->click();
    EXPECT_EQ(
        dialogs->texts(),
        (QStringList{u("O Banco Origem não possui configurações para Linha Digitável! Deseja continuar mesmo "
                       "assim?"),
                     u("Copia Efetuada!")}));
    EXPECT_FALSE(f.CheckBox2->isChecked());
    EXPECT_EQ(linhas("CODIGO_BANCO = 237 AND TIPO = 0 AND NOME_CAMPO = 'VALOR_DOCUMENTO'"), 1);
    EXPECT_EQ(linhas("CODIGO_BANCO = 237 AND TIPO = 1"), 1); // the other type is not touched

    // Again: the destination now has bar-code rows; No leaves them.
    dialogs->clear();
    dialogs->answer(DialogResult::No);
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(),
              QStringList{u("O Banco Destino já possui configurações! Deseja regravá-las?")});
    EXPECT_EQ(linhas("CODIGO_BANCO = 237"), 2);
}

// Enter in the destination passes on, and leaving names the bank, as Tab does.
TEST_F(CopiaConfigBoleto, EnterInTheDestinationPassesOn) {
    TF_BancoCopiaConfigBoleto f(nullptr, 1, u("BANCO DO BRASIL"));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.NumEdit1->setFocus();
    QTest::keyClicks(f.NumEdit1, u("237"));
    QTest::keyClick(f.NumEdit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b_banco);
    EXPECT_EQ(f.Label36->text(), u("BRADESCO"));
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(linhas("CODIGO_BANCO = 237"), 1);
}

TEST_F(CopiaConfigBoleto, RefusesAMissingDestinationOrNoType) {
    TF_BancoCopiaConfigBoleto f(nullptr, 1, u("BANCO DO BRASIL"));
    f.show();
    f.B_Ok->click();
    QTest::keyClicks(f.NumEdit1, u("999"));
    f.B_Ok->click();
    f.CheckBox1->setChecked(false);
    f.CheckBox2->setChecked(false);
    f.NumEdit1->clear();
    QTest::keyClicks(f.NumEdit1, u("237"));
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(),
              (QStringList{u("Informe o Banco Destino!"), u("Banco Destino não cadastrado!"),
                           u("Marque ao menos um tipo de configuração para copiar!")}));
    EXPECT_EQ(linhas("CODIGO_BANCO = 237"), 1);
}

// The copy inserts rows and, over a destination's map, deletes them: it follows the user's rights as the
// register's own buttons do.
TEST_F(CopiaConfigBoleto, FollowsTheUsersRightsToIncludeAndDelete) {
    const auto direitos = [&](int incluir, int excluir) {
        erp::db::Binds b;
        b.set(u("U"), db.session().user());
        b.set(u("I"), incluir);
        b.set(u("E"), excluir);
        db.session().execute(u("DELETE FROM TORQA.DIREITO_USUARIO_PROGRAMA WHERE USUARIO = :U"), [&] {
            erp::db::Binds u_;
            u_.set(u("U"), db.session().user());
            return u_;
        }());
        db.session().execute(u("INSERT INTO TORQA.DIREITO_USUARIO_PROGRAMA (USUARIO, PROGRAMA, NO_INSERT,"
                               " NO_UPDATE, NO_DELETE) VALUES (:U, NULL, :I, 0, :E)"),
                             b);
    };
    TF_BancoCopiaConfigBoleto f(nullptr, 1, u("BANCO DO BRASIL"));
    f.show();
    QTest::keyClicks(f.NumEdit1, u("237"));
    f.CheckBox2->setChecked(false);

    // May not delete: bar-code rows Bradesco lacks are only inserted, allowed.
    direitos(0, 1);
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(), QStringList{u("Copia Efetuada!")});
    EXPECT_EQ(linhas("CODIGO_BANCO = 237 AND TIPO = 0 AND NOME_CAMPO = 'VALOR_DOCUMENTO'"), 1);
    // Again: now they would replace Bradesco's rows; refused, and nothing is asked.
    dialogs->clear();
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(), QStringList{u("Usuário sem permissão para excluir registros.")});
    EXPECT_EQ(linhas("CODIGO_BANCO = 237"), 2);

    // May not include: no copy at all.
    direitos(1, 0);
    dialogs->clear();
    f.NumEdit1->clear();
    QTest::keyClicks(f.NumEdit1, u("104"));
    f.B_Ok->click();
    EXPECT_EQ(dialogs->texts(), QStringList{u("Usuário sem permissão para incluir registros.")});
    EXPECT_EQ(linhas("CODIGO_BANCO = 237"), 2);
}

} // namespace
