// The slip block of the modality editor's bank tabs over a real title and row: Febraban's typeable line
// typed and Enter pressed on every bank's block, cut by the issuing bank's map into the row and saved; the
// code's exits with their exact boxes; the issuing bank and the slip type picked by their searches and F3,
// the type derived from the bank; the grid's values written back; the DOC page's bank search.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EditorTituloFixture.h"
#include "forms/U_PesquisaGlobal.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/barcode/CodigoBarras.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbEdit.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// Febraban's bank-slip example (Banco do Brasil): value 1,00, due-date factor 3737.
const QString kBarra = u("00193373700000001000500940144816060680935031");
const QString kLinha = u("00190500954014481606906809350314337370000000100");
const QString kCampoLivre = u("0500940144816060680935031");

// Each test runs the same way: the constructor fills banks, slip types and a field map, linha()
// writes the one row to edit, and abre() opens it and runs the test's steps inside the modal
// editor. Within those steps `q` is the list's live row, so it shows what a block has written
// before the save. modalidade() afterwards checks what was stored.
class BlocoBoletoTest : public test::EditorTituloFixture {
protected:
    BlocoBoletoTest() {
        // The search form is reached through a global pointer, so it has to be set before a test
        // opens a search.
        F_PesquisaGlobal = &pesquisa;
        banco.exec(
            u("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = 1"
              " WHERE CODIGO_BANCO = 1"));
        // These banks get no slip type and no field map of their own, apart from the two types
        // given to 341 below. A code that is cut on their tabs must therefore have used the map of
        // the row's issuing bank.
        for (int b : {33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756})
            banco.exec(QStringLiteral("INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR,"
                                      " REMESSA_PAGAMENTO_ELETRONICO) VALUES (%1, 'Banco %1', 'CNAB 240', 1)")
                           .arg(b));
        // Banks 1 and 341 each get a default type (10 and 20, CODIGO_BARRA_PADRAO = 1) and a
        // second one (11 and 21), so a derived type can be told from a chosen one.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO,"
                 " CODIGO_BARRA_PADRAO) VALUES (10, 'PADRÃO BB', 1, 1)",
                 "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO,"
                 " CODIGO_BARRA_PADRAO) VALUES (11, 'OUTRO BB', 1, 0)",
                 "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO,"
                 " CODIGO_BARRA_PADRAO) VALUES (20, 'PADRÃO ITAÚ', 341, 1)",
                 "INSERT INTO TORQA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, DESCRICAO, CODIGO_BANCO,"
                 " CODIGO_BARRA_PADRAO) VALUES (21, 'CARTEIRA 09', 341, 0)",
             })
            banco.exec(u(sql));
        // Bank 001's map: the bar code and the typeable line of the Febraban slip.
        struct Trecho {
            // `tipo` is 0 for a position in the 44-digit bar code and 1 for one in the 47-digit
            // typeable line. `ordem` runs on through both.
            int tipo, ordem;
            const char* campo;
            int posicao, tamanho;
        };
        // Positions count from 1. In kBarra, 6 to 9 hold 3737, 10 to 19 hold 0000000100 and 20 to
        // 44 the free field. The typeable line splits the free field around its check digits:
        // 05009 at 5, 4014481606 at 11 and 0680935031 at 22, which joined in this order give
        // kCampoLivre.
        const Trecho mapa[] = {
            {0, 1, "VALOR_DOCUMENTO", 10, 10}, {0, 2, "FATOR_VENCIMENTO", 6, 4},
            {0, 3, "CAMPO_LIVRE", 20, 25},     {1, 4, "CAMPO_LIVRE", 5, 5},
            {1, 5, "CAMPO_LIVRE", 11, 10},     {1, 6, "CAMPO_LIVRE", 22, 10},
            {1, 7, "FATOR_VENCIMENTO", 34, 4}, {1, 8, "VALOR_DOCUMENTO", 38, 10},
        };
        for (const Trecho& t : mapa) {
            db::Binds b;
            b.set(u("ORDEM"), t.ordem);
            b.set(u("CAMPO"), u(t.campo));
            b.set(u("POSICAO"), t.posicao);
            b.set(u("TAMANHO"), t.tamanho);
            b.set(u("TIPO"), t.tipo);
            // :CAMPO is bound once and used twice, so the description shown for a map row is its
            // field name.
            banco.exec(u("INSERT INTO TORQA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ORDEM, CODIGO_BANCO,"
                         " NOME_CAMPO, POSICAO, TAMANHO, DESCRICAO, TIPO) VALUES"
                         " (TORQA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, :ORDEM, 1, :CAMPO, :POSICAO, :TAMANHO,"
                         " :CAMPO, :TIPO)"),
                       b);
        }
        // The slip's value is the title's.
        banco.exec(u("UPDATE TORQA_FIN.TITULO_PAGAR SET VALOR = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 8"));
    }
    // The body runs before the member `pesquisa` is destroyed, so the global does not outlive the
    // form it points to.
    ~BlocoBoletoTest() override { F_PesquisaGlobal = nullptr; }

    // The title's only row, a slip of the title's value on `bancoModalidade` with `codigo`.
    void linha(int bancoModalidade, const QString& codigo, const QString& extra = {},
               const QString& valores = {}) {
        banco.exec(QStringLiteral("DELETE FROM TORQA_FIN.TITULO_PAGAR_MODALIDADE"));
        EditorTituloFixture::linha(bancoModalidade, codigo, u("Liquidação de Títulos"), extra, valores, 1, 1);
    }
    // Opens the row in the editor and runs `passo` on it.
    bool abre(const std::function<void(Editor&, db::Query&)>& passo) {
        Lista l;
        db::Query& q = abreLinhas(l);
        // The step has to be armed before AlteraRegistro, which shows the editor modally and holds
        // this function until it closes.
        ModalStep<Editor> step([&](Editor& f) { passo(f, q); });
        editor(l).AlteraRegistro(q);
        return step.ran();
    }
    // The visible values of a block's grid, in order.
    static QStringList valoresDaGrade(Editor& f, const QString& grade) {
        QStringList r;
        if (QWidget* g = f.controle(grade))
            for (auto* v : g->findChildren<QLineEdit*>())
                if (!v->isHidden()) r << v->text();
        return r;
    }
    // Item 0 is the bar code and item 1 the typeable line. The function is void because ASSERT
    // needs it, so a failure here ends the helper while the caller goes on.
    static void escolheLeiaute(Editor& f, const QString& nome, int item) {
        auto* g = qobject_cast<ui::DbRadioGroup*>(f.controle(nome));
        ASSERT_TRUE(g);
        QTest::mouseClick(g->ItemButton(item), Qt::LeftButton);
        ASSERT_EQ(g->ItemIndex(), item);
    }
    // The row shows the supplier's bank where it has none: a supplier without one.
    void fornecedorSemBanco() {
        banco.exec(u("UPDATE TORQA_MAT.FORNECEDOR SET CODIGO_BANCO = NULL"));
        banco.exec(u("DELETE FROM TORQA_FIN.CONTA_CORRENTE_ENTIDADE"));
    }
    // Null when the name is unknown or the control is no line edit.
    static QLineEdit* campo(Editor& f, const QString& nome) {
        return qobject_cast<QLineEdit*>(f.controle(nome));
    }
    // Owned by the fixture, so one search form serves all the searches of a test.
    TF_PesquisaGlobal pesquisa;
};

TEST_F(BlocoBoletoTest, ATypedLineIsCutByTheIssuingBanksMapAndSavedOnEveryBanksBlock) {
    struct Caso {
        int banco;
        const char* leiaute; // the paying bank's layout (237)
        const char* codigo;
    };
    // Bank 237 comes twice because its layout decides which block is used; each other bank has one
    // block here. The codes differ because 237's PAGFOR and 399 take 31, 422 takes COB and 745
    // takes 081.
    const Caso casos[] = {{33, "CNAB 240", "30"},   {1, "CNAB 240", "30"},   {41, "CNAB 240", "30"},
                          {237, "PAGFOR", "31"},    {237, "CNAB 240", "30"}, {341, "CNAB 240", "30"},
                          {356, "CNAB 240", "30"},  {399, "CNAB 240", "31"}, {409, "CNAB 240", "30"},
                          {422, "CNAB 240", "COB"}, {637, "CNAB 240", "30"}, {745, "CNAB 240", "081"},
                          {756, "CNAB 240", "30"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        SCOPED_TRACE(c.leiaute);
        // Set again for every case, so 237 does not keep the layout of the case before.
        banco.exec(QStringLiteral("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237")
                       .arg(u(c.leiaute)));
        // The issuing bank stays 1 while the paying bank changes, so every block must cut with
        // bank 1's map, whatever tab it sits on.
        linha(c.banco, u(c.codigo), u(", CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR"), u(", 1, 10"));
        // The block holds the object names of its controls, which lets the same steps run on every
        // tab.
        const auto bloco = payment_modalities::BlocoBoletoDoBanco(c.banco, u(c.leiaute));
        ASSERT_TRUE(bloco);
        const bool viu = abre([&](Editor& f, db::Query& q) {
            QLineEdit* codigo = campo(f, bloco->campo);
            ASSERT_TRUE(codigo);
            ASSERT_TRUE(codigo->isVisible());
            EXPECT_EQ(campo(f, bloco->bancoFornecedor)->text(), u("1"));
            // The grid follows the bar-code choice of 237's PAGFOR block even on its CNAB 240 tab.
            escolheLeiaute(f, payment_modalities::LeiauteDaGrade(c.banco), 1);
            // Where the block's own choice is also the grid's, the click above has already set it.
            if (bloco->leiaute != payment_modalities::LeiauteDaGrade(c.banco))
                escolheLeiaute(f, bloco->leiaute, 1);
            codigo->setFocus();
            QTest::keyClicks(codigo, kLinha);
            // Clears boxes from opening or typing, so the next check sees those of Enter alone.
            dialogos->clear();
            QTest::keyClick(codigo, Qt::Key_Return);
            EXPECT_EQ(dialogos->texts(), QStringList());
            EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR")->AsString(), u("10"));
            // The ten digits 0000000100 carry two implied decimals, which makes 1.00.
            EXPECT_EQ(q.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1.0);
            EXPECT_EQ(q.FieldByName("FATOR_VENCIMENTO")->AsString(), u("3737"));
            EXPECT_EQ(q.FieldByName("CAMPO_LIVRE")->AsString(), kCampoLivre);
            // The line's five map rows give three values, since three of them feed CAMPO_LIVRE.
            // Sorting makes the comparison independent of the order in which the edits are found;
            // as text, the free field comes first, then 1, then 3737.
            QStringList grade = valoresDaGrade(f, bloco->grade);
            grade.sort();
            EXPECT_EQ(grade, (QStringList{kCampoLivre, u("1"), u("3737")}));
            // Bank 33's row also holds the code in bar-code form. The 47-digit line was typed, so
            // the 44 digits must have been put together from it, with the general check digit
            // moved from position 33 to 5.
            if (c.banco == 33) {
                EXPECT_EQ(q.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), kBarra);
            }
            dialogos->clear();
            f.B_Grava->click();
            EXPECT_EQ(dialogos->texts(), QStringList());
        });
        EXPECT_TRUE(viu);
        // Read back from the table after the save, which proves more than the row's fields checked
        // above.
        EXPECT_EQ(modalidade("VALOR_DOCUMENTO || '/' || FATOR_VENCIMENTO || '/' || CAMPO_LIVRE"),
                  u("1/3737/") + kCampoLivre);
    }
}

TEST_F(BlocoBoletoTest, LeavingTheCodeChecksItWithTheExactBoxAndKeepsTheFocus) {
    struct Caso {
        int banco;
        const char* bancoEmissor; // empty: none
        // 0 leaves the choice as the editor opened it; 1 clicks the typeable line.
        int leiaute;
        QString texto;
        const char* mensagem; // empty: no box
        const char* legenda;
        // Read only when a box is expected, so the case without one can leave it null.
        const char* foco;
    };
    QString digitoErrado = kBarra;
    // The last digit goes from 1 to 2 and the length stays 44, so the check digit at position 5 no
    // longer agrees and the length check has nothing to say.
    digitoErrado[43] = u'2';
    QString comBranco = kBarra;
    // Index 10 is the eleventh character, a zero inside the value at positions 10 to 19.
    comBranco[10] = u' ';
    // A 44-digit bar code typed under the typeable-line choice gets that choice's message, not the
    // one about the number of digits. The case without an issuing bank stands last because it
    // strips the suppliers of their bank for good, and its focus goes to the bank edit instead of
    // staying on the code.
    const Caso casos[] = {
        {1, "1", 0, digitoErrado,
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!", "",
         "edtCodBarBB"},
        {1, "1", 0, kBarra + u("1"), "Atenção! Quantidade de dígitos do Código de Barra Incorreta!", "",
         "edtCodBarBB"},
        // A blank is a wrong code like any other, not a conversion failure.
        {1, "1", 0, comBranco,
         "Atenção! Código de Barra Incorreto!\nDígito verificador do Código de Barras não confere!", "",
         "edtCodBarBB"},
        {1, "1", 1, kBarra, "Atenção! Linha Digitável Incorreta!\nDac´s da Linha Digitável não conferem!", "",
         "edtCodBarBB"},
        {1, "1", 0, kBarra, "", "", nullptr},
        {41, "", 0, u("123"), "Informe o banco do fornecedor/pagamento para continuar!",
         ".:: Advertência ::.", "edtBanrisulBancoFornecedorTT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (!*c.bancoEmissor) fornecedorSemBanco();
        linha(c.banco, u("30"), u(", CODIGO_BANCO_FORNECEDOR"),
              u(", ") + (*c.bancoEmissor ? u(c.bancoEmissor) : u("NULL")));
        const auto bloco = payment_modalities::BlocoBoletoDoBanco(c.banco, {});
        const bool viu = abre([&](Editor& f, db::Query& q) {
            QLineEdit* codigo = campo(f, bloco->campo);
            ASSERT_TRUE(codigo && codigo->isVisible());
            if (c.leiaute) escolheLeiaute(f, bloco->leiaute, c.leiaute);
            codigo->setFocus();
            QTest::keyClicks(codigo, c.texto);
            dialogos->clear();
            QTest::keyClick(codigo, Qt::Key_Tab); // leaving the code
            if (*c.mensagem) {
                // ASSERT, because the lines below index the first call.
                ASSERT_EQ(dialogos->calls().size(), 1u) << dialogos->texts().join(u("|")).toStdString();
                EXPECT_EQ(dialogos->calls()[0].text, u(c.mensagem));
                EXPECT_EQ(dialogos->calls()[0].caption, u(c.legenda));
                ASSERT_TRUE(QApplication::focusWidget());
                EXPECT_EQ(QApplication::focusWidget()->objectName(), u(c.foco));
            } else {
                EXPECT_EQ(dialogos->texts(), QStringList());
                // A bar code is mapped only by Enter.
                EXPECT_TRUE(q.FieldByName("VALOR_DOCUMENTO")->IsNull());
            }
            // Leaving with a changed row may ask whether to save. The answer has to be ready
            // before the click, since the box is modal.
            dialogos->answer(ui::DialogResult::No);
            f.B_Sair->click();
        });
        dialogos->clear();
        EXPECT_TRUE(viu);
    }
}

TEST_F(BlocoBoletoTest, ATypeSearchWithoutAnIssuingBankFocusesTheBankQuietlyOnEveryTab) {
    // Comes before any row is opened, otherwise the supplier's bank would fill the empty issuing
    // bank.
    fornecedorSemBanco();
    struct Caso {
        int banco;
        const char* leiaute;
        const char* codigo;
    };
    const Caso casos[] = {{1, "CNAB 240", "30"},    {33, "CNAB 240", "30"},  {41, "CNAB 240", "30"},
                          {237, "PAGFOR", "31"},    {237, "CNAB 240", "30"}, {341, "CNAB 240", "30"},
                          {356, "CNAB 240", "30"},  {399, "CNAB 240", "31"}, {409, "CNAB 240", "30"},
                          {422, "CNAB 240", "COB"}, {637, "CNAB 240", "30"}, {745, "CNAB 240", "081"},
                          {756, "CNAB 240", "30"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        banco.exec(QStringLiteral("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = '%1' WHERE CODIGO_BANCO = 237")
                       .arg(u(c.leiaute)));
        linha(c.banco, u(c.codigo));
        const auto bloco = payment_modalities::BlocoBoletoDoBanco(c.banco, u(c.leiaute));
        const bool viu = abre([&](Editor& f, db::Query&) {
            auto* busca = qobject_cast<QToolButton*>(f.controle(bloco->pesquisaTipo));
            // Visibility is checked because click() also works on a hidden button, which would let
            // a button on the wrong tab pass.
            ASSERT_TRUE(busca && busca->isVisible());
            dialogos->clear();
            // Expected not to run. If the search does open, this step closes it, so the test fails
            // instead of hanging in the modal form.
            ModalStep<TF_PesquisaGlobal> nada([](TF_PesquisaGlobal& p) { p.close(); });
            busca->click();
            EXPECT_FALSE(nada.ran());
            EXPECT_EQ(dialogos->texts(), QStringList());
            EXPECT_EQ(QApplication::focusWidget(), f.controle(bloco->bancoFornecedor));
            dialogos->answer(ui::DialogResult::No); // the show's own defaults may ask
            f.B_Sair->click();
        });
        dialogos->clear();
        EXPECT_TRUE(viu);
    }
}

TEST_F(BlocoBoletoTest, TheIssuingBankAndTheSlipTypeArePickedAndTheTypeFollowsTheBank) {
    fornecedorSemBanco();
    linha(1, u("30"));
    const bool viu = abre([&](Editor& f, db::Query& q) {
        auto* banco = qobject_cast<ui::DbEdit*>(f.controle(u("dbtCodBancoFornBB")));
        auto* nome = qobject_cast<QLabel*>(f.controle(u("lblBancoForn")));
        auto* tipo = qobject_cast<ui::DbEdit*>(f.controle(u("dbtTipoCodBarBB")));
        auto* descricao = qobject_cast<QLabel*>(f.controle(u("lblTipoCodBarBB")));
        ASSERT_TRUE(banco && nome && tipo && descricao);
        ASSERT_TRUE(banco->isVisible());
        {
            // No issuing bank: the type search focuses the bank and says nothing.
            dialogos->clear();
            ModalStep<TF_PesquisaGlobal> nada([](TF_PesquisaGlobal& p) { p.close(); });
            // The inner block ends `nada` before another step for the same form is armed below.
            qobject_cast<QToolButton*>(f.controle(u("psqTipoCodBarBB")))->click();
            EXPECT_FALSE(nada.ran());
            EXPECT_EQ(dialogos->texts(), QStringList());
            EXPECT_EQ(QApplication::focusWidget(), banco);
            // F3 while the bank edit is disabled does nothing; enabled, it searches.
            banco->setEnabled(false);
            QTest::keyClick(banco, Qt::Key_F3);
            EXPECT_FALSE(nada.ran());
        }
        banco->setEnabled(true);
        // Disabling the edit took the focus from it, and enabling it again does not give it back.
        banco->setFocus();
        QStringList oferecidas;
        ModalStep<TF_PesquisaGlobal> bancos(
            [&](TF_PesquisaGlobal& p) { oferecidas = escolheNaPesquisa(p, {}, 2, u("341")); });
        QTest::keyClick(banco, Qt::Key_F3);
        ASSERT_TRUE(bancos.ran());
        EXPECT_TRUE(oferecidas.contains(u("1")) && oferecidas.contains(u("341")));
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        // Type 20 and its description follow from the bank alone; nothing has touched the type
        // edit yet.
        EXPECT_EQ(nome->text(), u("Banco 341"));
        // The bank's default type, described; its map is empty.
        EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR")->AsInteger(), 20);
        EXPECT_EQ(descricao->text(), u("PADRÃO ITAÚ"));
        EXPECT_EQ(valoresDaGrade(f, u("DBCtrlGrid3")), QStringList());
        // The type search offers the issuing bank's types only.
        ModalStep<TF_PesquisaGlobal> tipos(
            [&](TF_PesquisaGlobal& p) { oferecidas = escolheNaPesquisa(p, {}, 2, u("21")); });
        tipo->setFocus();
        QTest::keyClick(tipo, Qt::Key_F3);
        ASSERT_TRUE(tipos.ran());
        oferecidas.sort();
        // Types 10 and 11 belong to bank 1 and must be missing here.
        EXPECT_EQ(oferecidas, (QStringList{u("20"), u("21")}));
        EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR")->AsInteger(), 21);
        EXPECT_EQ(descricao->text(), u("CARTEIRA 09"));
        // Another bank typed: its default type and map; the same bank again keeps the type chosen.
        f.activateWindow(); // back from the search
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        banco->setFocus();
        // The edit still holds 341, so the typed 1 has to replace it and not join it.
        banco->selectAll();
        QTest::keyClicks(banco, u("1"));
        EXPECT_EQ(banco->text(), u("1"));
        // Moving the focus away runs the bank's exit, which looks up the name, the default type
        // and the map.
        tipo->setFocus();
        EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR")->AsInteger(), 10);
        EXPECT_EQ(nome->text(), u("Banco do Brasil"));
        EXPECT_EQ(descricao->text(), u("PADRÃO BB"));
        // Three empty values, unlike the empty list for 341: bank 1 has a map with three fields,
        // but no code has been read into them.
        EXPECT_EQ(valoresDaGrade(f, u("DBCtrlGrid3")), (QStringList{u(""), u(""), u("")}));
        // 11 is not the default, so falling back to 10 on the next exit would show.
        q.FieldByName("ID_TIPO_CODBAR")->SetValue(11);
        banco->setFocus();
        tipo->setFocus();
        EXPECT_EQ(q.FieldByName("ID_TIPO_CODBAR")->AsInteger(), 11);
        EXPECT_EQ(descricao->text(), u("OUTRO BB"));
        f.B_Grava->click();
    });
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CODIGO_BANCO_FORNECEDOR || '/' || ID_TIPO_CODBAR"), u("1/11"));
}

TEST_F(BlocoBoletoTest, TheGridsValuesGoBackIntoTheRowAndAWordWhereANumberBelongsIsRefused) {
    // Paying bank 341 has no map, so the grid's three values come from issuing bank 1.
    linha(341, u("30"), u(", CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR"), u(", 1, 10"));
    const bool viu = abre([&](Editor& f, db::Query& q) {
        QLineEdit* codigo = campo(f, u("edtCodBarItau"));
        codigo->setFocus();
        QTest::keyClicks(codigo, kBarra);
        QTest::keyClick(codigo, Qt::Key_Return);
        EXPECT_EQ(q.FieldByName("FATOR_VENCIMENTO")->AsString(), u("3737"));
        QWidget* grade = f.controle(u("DBCtrlGrid5"));
        ASSERT_TRUE(grade);
        QList<QLineEdit*> valores;
        for (auto* v : grade->findChildren<QLineEdit*>())
            if (!v->isHidden()) valores << v;
        // The three edits share one object name and can be told apart only by position, so the
        // count is settled before indexing.
        ASSERT_EQ(valores.size(), 3);
        for (auto* v : valores)
            EXPECT_EQ(v->objectName(), u("dbeCampoBoletoItau"));
        // In map order: value, factor, free field.
        EXPECT_EQ(valores[0]->text(), u("1"));
        valores[1]->setFocus();
        valores[1]->selectAll();
        QTest::keyClicks(valores[1], u("4000"));
        // A value goes into the row when the focus leaves its edit, hence the focus change before
        // each check.
        valores[2]->setFocus();
        EXPECT_EQ(q.FieldByName("FATOR_VENCIMENTO")->AsString(), u("4000"));
        valores[2]->selectAll();
        QTest::keyClick(valores[2], Qt::Key_Delete);
        valores[0]->setFocus();
        valores[0]->selectAll();
        // The decimal sign is a comma: 12,5 is stored as 12.5.
        QTest::keyClicks(valores[0], u("12,5"));
        valores[1]->setFocus();
        EXPECT_EQ(q.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 12.5);
        valores[0]->setFocus();
        valores[0]->selectAll();
        QTest::keyClicks(valores[0], u("doze"));
        dialogos->clear();
        valores[1]->setFocus();
        ASSERT_EQ(dialogos->calls().size(), 1u);
        EXPECT_TRUE(dialogos->calls()[0].text.contains(u("VALOR_DOCUMENTO")))
            << dialogos->calls()[0].text.toStdString();
        // The refused word leaves the last good value in the row.
        EXPECT_EQ(q.FieldByName("VALOR_DOCUMENTO")->AsFloat(), 12.5);
        valores[0]->selectAll();
        // No focus change follows in the test, so the stored 1 also shows that saving does not
        // depend on leaving the edit first; the row held 12.5 until here.
        QTest::keyClicks(valores[0], u("1,00"));
        f.B_Grava->click();
    });
    EXPECT_TRUE(viu);
    // The value emptied in the grid is stored as NULL, not a blank.
    EXPECT_EQ(modalidade("VALOR_DOCUMENTO || '/' || FATOR_VENCIMENTO || '/' || NVL(CAMPO_LIVRE, 'nulo')"),
              u("1/4000/nulo"));
}

TEST_F(BlocoBoletoTest, PagforsDocBankSearchNamesTheBankAndItsLayoutChoiceRunsTheBanksExit) {
    banco.exec(u("UPDATE TORQA_FIN.BANCO SET LEIAUTE_PAGFOR = 'PAGFOR' WHERE CODIGO_BANCO = 237"));
    linha(237, u("31"), u(", CODIGO_BANCO_FORNECEDOR, ID_TIPO_CODBAR"), u(", 1, 10"));
    const bool viu = abre([&](Editor& f, db::Query& q) {
        auto* nome = qobject_cast<QLabel*>(f.controle(u("lbbanco")));
        ASSERT_TRUE(nome);
        // The layout choice with a bank runs the bank's exit: the name, the type described, the grid.
        escolheLeiaute(f, u("rg_Linha_Barra"), 1);
        EXPECT_EQ(f.controle(u("lb_Linha_Barra"))->property("text").toString(), u("Linha Digitável"));
        EXPECT_EQ(nome->text(), u("Banco do Brasil"));
        EXPECT_EQ(qobject_cast<QLabel*>(f.controle(u("lblTipoCodBar")))->text(), u("PADRÃO BB"));
        EXPECT_EQ(valoresDaGrade(f, u("DBCtrlGrid1")).size(), 3);
        // The DOC page's search: the bank picked, named by the credit page's exit.
        QStringList oferecidas;
        ModalStep<TF_PesquisaGlobal> bancos(
            [&](TF_PesquisaGlobal& p) { oferecidas = escolheNaPesquisa(p, {}, 2, u("341")); });
        qobject_cast<QToolButton*>(f.controle(u("SpeedButton3")))->click();
        ASSERT_TRUE(bancos.ran());
        EXPECT_EQ(q.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger(), 341);
        // The search fills the credit bank's name along with the code, so both fields must change
        // together.
        EXPECT_EQ(q.FieldByName("BANCO_CREDITO")->AsString(), u("Banco 341"));
        f.B_Grava->click();
    });
    EXPECT_TRUE(viu);
    EXPECT_EQ(modalidade("CODIGO_BANCO_FORNECEDOR"), u("341"));
}

} // namespace
