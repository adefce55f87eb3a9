// The modality editor's bills and taxes over a real title and row: a collection code keyed as a bar code or
// as its four typeable blocks on each bank with a bar-code tab, saved with its due date and value; the
// exits' refusals and where they leave the focus; the fields locked by the layout choice and the clear
// buttons; the INSS payment code picked by its search and typed; Unibanco's GPS picks; the FGTS boxes; and
// "Cadastrar Bancos" on a collection page.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "EditorTituloFixture.h"
#include "forms/U_PesquisaGlobal.h"
#include "payment_modalities/PaginasModalidade.h"
#include "payment_modalities/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payment_modalities/bank_register/U_Banco.h"
#include "payment_modalities/bills/CodigoArrecadacao.h"
#include "platform/db/Field.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbComboBox.h"
#include "platform/ui/controls/DbRadioGroup.h"
#include "support/ModalStep.h"

using namespace erp;
using namespace erp::test;

namespace {

// Collection codes (Febraban layout) of 100.00 due on 31/12/2030: value identifier 6 (modulo 10) with the
// date at positions 20-27, and 8 (modulo 11) on segment 6 with the date at 24-31; and one of 55.40 whose
// date positions hold a 13th month.
const char* const kMod10 = "81670000001000000012030123112345678901234567";
// Digits 5-15 hold the value, 00000010000 for 100.00, and digits 24-31 read 20301231.
const char* const kMod11Seg6 = "86880000001000000012345203012311234567890123";
// Digits 5-15 are 00000005540, so 55.40, and digits 20-27 read 20301331, which is no date. The
// tests expect the value to be taken and the due date left to the user.
const char* const kSemData = "81890000000554000012030133112345678901234567";
// Each block is 11 digits of the code plus its own check digit. Block 1 is 81670000001: doubling
// every other digit from the right and adding the digits of the products gives 2+7+3+1+7 = 20, a
// multiple of 10, so the check digit is 0.
const char* const kBlocosMod10[] = {"816700000010", "000000012039", "012311234566", "789012345672"};
// Same split with modulo 11, weights 2 to 9 from the right and then 2 again. For 86880000001 the
// sum is 2+72+16+18+32 = 140, which leaves 8 when divided by 11, so the check digit is 11-8 = 3.
const char* const kBlocosMod11Seg6[] = {"868800000013", "000000012343", "520301231121", "345678901235"};

// Adds to the title's fixture the banks, modalities and INSS codes these tests pick from, plus
// helpers that drive the editor through focus and key events, because the checks under test run
// when a control is left.
class EditorTributosTest : public test::EditorTituloFixture {
protected:
    EditorTributosTest() {
        banco.exec(u("UPDATE TORQA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1"));
        // The two INSS rows have keys unlike their codes (71 for 2100, 72 for 1007), so a test can
        // tell whether the key or the code was stored.
        for (const char* sql : {
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (33, 'Santander', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (41, 'Banrisul', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, LEIAUTE_PAGFOR, "
                 "REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (237, 'Bradesco', 'CNAB 240', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (399, 'HSBC', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (409, 'Unibanco', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (637, 'Sofisa', 1)",
                 "INSERT INTO TORQA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO)"
                 " VALUES (756, 'Sicoob', 1)",
                 "INSERT INTO TORQA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, "
                 "DESCRICAO)"
                 " VALUES (71, 2100, 'EMPRESAS EM GERAL CNPJ')",
                 "INSERT INTO TORQA_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, "
                 "DESCRICAO)"
                 " VALUES (72, 1007, 'CONTRIBUINTE INDIVIDUAL - RECOLHIMENTO MENSAL')",
             })
            banco.exec(u(sql));
        // Every paying bank remits electronically in some layout, or its exit refuses it.
        banco.exec(
            u("UPDATE TORQA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 1, LEIAUTE_PAGFOR = 'CNAB 240'"));
        // Three banks times two modalities, six rows. The first `arg` puts the bank in %1 and the
        // second fills %2 and %3, so bank 41 gives (41, '11', ...) and (41, '16', ...). The
        // new-row test later finds Sicoob's entry by this description.
        for (int b : {41, 637, 756})
            for (auto [c, d] : {std::pair{"11", "Contas e Tributos com Código de Barras"},
                                std::pair{"16", "Tributo - DARF Normal"}})
                banco.exec(
                    QStringLiteral("INSERT INTO TORQA_FIN.MODALIDADE_PAGAMENTO_BANCO (CODIGO_BANCO,"
                                   " MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) VALUES (%1, '%2', '%3')")
                        .arg(b)
                        .arg(u(c), u(d)));
        // The global points at a member of this fixture, so the destructor resets it before that
        // member is destroyed.
        F_PesquisaGlobal = &pesquisa;
    }
    ~EditorTributosTest() override { F_PesquisaGlobal = nullptr; }

    // The title's only row on `bancoModalidade` with `codigo`, the favoured party the supplier.
    void linha(int bancoModalidade, const char* codigo, const char* descricao, const QString& extra = {},
               const QString& valores = {}) {
        // Qualified because this overload hides the base one. The caller's `extra` columns follow
        // the favoured party's, so both lists must start with a comma and stay in the same order.
        // Key and value keep the base defaults, 1 and 30, and row 1 is the one `modalidade` reads
        // back.
        EditorTituloFixture::linha(
            bancoModalidade, u(codigo), u(descricao),
            u(", RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO") + extra,
            u(", 'PRODUTOR ATIVO', 'F', '12345678909'") + valores);
    }

    // Types `texto` into the control as the user does, replacing what it shows.
    static void digita(Editor& f, const QString& nome, const QString& texto) {
        // A failed ASSERT returns from this helper only, and the calling test goes on. Taking the
        // focus also runs the exit of the control that had it, so typing into one field checks the
        // previous one. The text goes in as key events, so a read-only field keeps what it shows;
        // an empty `texto` just clears the field.
        auto* e = qobject_cast<QLineEdit*>(f.controle(nome));
        ASSERT_TRUE(e) << nome.toStdString();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
    }
    // Leaves the focused control for `nome` (its exit runs).
    static void vaiPara(Editor& f, const QString& nome) {
        // The exit runs inside `setFocus`, so its messages and field changes can be checked on the
        // next line.
        QWidget* w = f.controle(nome);
        ASSERT_TRUE(w) << nome.toStdString();
        w->setFocus();
    }
    static bool travado(Editor& f, const QString& nome) {
        auto* e = qobject_cast<QLineEdit*>(f.controle(nome));
        // A control that is absent or is no line edit counts as locked, so a false result also
        // proves the field is there, while a true one does not.
        return !e || e->isReadOnly();
    }
    static void escolheLeiaute(Editor& f, const payment_modalities::TabArrecadacao& t, int item) {
        auto* g = qobject_cast<ui::DbRadioGroup*>(f.controle(t.leiaute));
        ASSERT_TRUE(g);
        // The button is clicked, as a user would, so the group's click handling runs along with
        // the change of item. Item 0 is "Código de Barra" and item 1 "Linha Digitável".
        g->ItemButton(item)->click();
    }

    TF_PesquisaGlobal pesquisa;
};

// ---- a code keyed and saved, per bank ------------------------------------------------------------------

struct CasoCodigo {
    int banco;
    const char* descricao;
    bool porBlocos; // keyed as the four blocks ("Linha Digitável"), else as the bar code
    // Typed when `porBlocos` is false; in both ways of keying it is the code expected in the field
    // and in the table.
    const char* codigo;
    const char* const* blocos; // the blocks typed, or the ones expected back
    // Written with a decimal comma, as the value field shows it.
    const char* valor;
    const char* vencimento; // dd/mm/yyyy as stored, empty: none in the code (typed by the user)
};

class CodigoPorBanco : public EditorTributosTest, public ::testing::WithParamInterface<CasoCodigo> {};

// The steps inside the editor are handed to `passo` before AlteraRegistro opens it, and run while
// it is up. They end by saving, which lets AlteraRegistro return, and only then is the stored row
// read back. `viu` guards against a pass in which the editor never appeared.
TEST_P(CodigoPorBanco, IsSplitIntoBlocksDueDateAndValueAndSaved) {
    const CasoCodigo c = GetParam();
    linha(c.banco, "11", c.descricao);
    // Gives the control names of the bank's bar-code tab, so one test body serves the screens of
    // five banks.
    const auto tab = payment_modalities::TabArrecadacaoDoBanco(c.banco);
    ASSERT_TRUE(tab);
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        QWidget* campo = f.controle(tab->codigo);
        ASSERT_TRUE(campo);
        EXPECT_TRUE(campo->isVisible()) << "the bar-code tab is shown";
        // "Código de Barra" at first: the code is keyed, the blocks and the value are locked.
        EXPECT_FALSE(travado(f, tab->codigo));
        EXPECT_TRUE(travado(f, tab->blocos[0]));
        EXPECT_TRUE(travado(f, tab->valor));
        if (c.porBlocos) {
            escolheLeiaute(f, *tab, 1);
            EXPECT_TRUE(travado(f, tab->codigo));
            // Focusing block i+1 runs the exit of block i, so blocks 1 to 3 are checked on the way
            // and the fourth when the focus moves to the payment date.
            for (int i = 0; i < 4; ++i) {
                EXPECT_FALSE(travado(f, tab->blocos[i]));
                digita(f, tab->blocos[i], u(c.blocos[i]));
            }
        } else {
            digita(f, tab->codigo, u(c.codigo));
        }
        // The payment date's control is named after the code's, with another ending, so the name
        // is derived instead of being listed per bank.
        const QString pagamento = QString(tab->codigo).replace(u("CodBarra"), u("DataPagamento"));
        vaiPara(f, pagamento);
        EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
        // Whichever side was typed, the other must have been worked out: the blocks from the code,
        // or the code from the blocks.
        EXPECT_EQ(q.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), u(c.codigo));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(qobject_cast<QLineEdit*>(f.controle(tab->blocos[i]))->text(), u(c.blocos[i]));
        EXPECT_EQ(qobject_cast<QLineEdit*>(f.controle(tab->valor))->text(), u(c.valor));
        // The due date is locked exactly when the code carries one. For Bradesco's case, with
        // month 13, it stays open and is typed here as 15/01/2026.
        EXPECT_EQ(travado(f, tab->vencimento), *c.vencimento != 0);
        if (!*c.vencimento) digita(f, tab->vencimento, u("15012026"));
        digita(f, pagamento, u("10012026"));
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    ASSERT_TRUE(viu);
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
    EXPECT_EQ(modalidade("CODIGO_BARRA_BOLETO"), u(c.codigo));
    // The typeable line is stored as the four blocks run together, 48 digits with no separators.
    EXPECT_EQ(modalidade("LINHA_DIGITAVEL_BOLETO"),
              u(c.blocos[0]) + u(c.blocos[1]) + u(c.blocos[2]) + u(c.blocos[3]));
    EXPECT_EQ(modalidade("TO_CHAR(DATA_VENCIMENTO_BOLETO, 'DD/MM/YYYY')"),
              *c.vencimento ? u(c.vencimento) : u("15/01/2026"));
    EXPECT_EQ(modalidade("TO_CHAR(DATA_PAGAMENTO_BOLETO, 'DD/MM/YYYY')"), u("10/01/2026"));
    EXPECT_DOUBLE_EQ(modalidade("VALOR").toDouble(), u(c.valor).replace(',', '.').toDouble());
    // Only Santander keeps the code's value as the document's too.
    EXPECT_EQ(modalidade("VALOR_DOCUMENTO").toDouble(), c.banco == 33 ? 100.0 : 0.0);
}

// Value identifier 8 means modulo 11. For 81890000000 the sum is 81+16+3+32 = 132, which divides
// evenly by 11, and a remainder of 0 gives the check digit 0.
const char* const kBlocosSemData[] = {"818900000000", "554000012034", "013311234560", "789012345675"};

// The cases cross the two ways of keying with the two moduli: bar code with modulo 10 (33) and 11
// (237, 756), blocks with modulo 10 (637) and 11 (41). The bank number names the case, so a second
// case for one bank would need another naming.
INSTANTIATE_TEST_SUITE_P(
    Bancos, CodigoPorBanco,
    ::testing::Values(CasoCodigo{33, "Pagamento de Contas e Tributos com Código de Barras", false, kMod10,
                                 kBlocosMod10, "100,00", "31/12/2030"},
                      CasoCodigo{41, "Contas e Tributos com Código de Barras", true, kMod11Seg6,
                                 kBlocosMod11Seg6, "100,00", "31/12/2030"},
                      CasoCodigo{237, "Pagamento de Contas e Tributos com Código de Barras", false, kSemData,
                                 kBlocosSemData, "55,40", ""},
                      CasoCodigo{637, "Contas e Tributos com Código de Barras", true, kMod10, kBlocosMod10,
                                 "100,00", "31/12/2030"},
                      CasoCodigo{756, "Contas e Tributos com Código de Barras", false, kMod11Seg6,
                                 kBlocosMod11Seg6, "100,00", "31/12/2030"}),
    [](const ::testing::TestParamInfo<CasoCodigo>& i) { return "Banco" + std::to_string(i.param.banco); });

// ---- refusals, locks and clear buttons -----------------------------------------------------------------

struct CasoRecusa {
    int banco;
    bool focoNoCodigo; // Banrisul and Sofisa send the focus to the code field or the first block
};
class RecusasPorBanco : public EditorTributosTest, public ::testing::WithParamInterface<CasoRecusa> {};

// One editor session in which each step starts from what the last one left, so the clear buttons
// between steps matter: they remove a refused text before the next field is tried.
TEST_P(RecusasPorBanco, RefuseWrongCodesAndBlocksWhereTheFocusBelongs) {
    const CasoRecusa c = GetParam();
    linha(c.banco, "11", "Contas e Tributos com Código de Barras");
    const auto tab = payment_modalities::TabArrecadacaoDoBanco(c.banco);
    Lista l;
    abreLinhas(l);
    bool viu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        viu = true;
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        const QString pagamento = QString(tab->codigo).replace(u("CodBarra"), u("DataPagamento"));
        // Returns the messages of this one exit. The list is emptied first, so that those of an
        // earlier step are not counted.
        auto sai = [&](const QString& campo, const QString& texto) {
            dialogos->clear();
            digita(f, campo, texto);
            vaiPara(f, pagamento);
            return dialogos->texts();
        };
        auto foco = [] {
            // With no focused widget the name is empty, which matches none of the tab's controls.
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        };
        // The bar code: too long, then a wrong general digit; nothing of the code is taken.
        EXPECT_EQ(sai(tab->codigo, u(kMod10) + u("1")),
                  QStringList{u("Atenção! Quantidade de dígitos do Código de Barra Incorreta!")});
        // The fourth digit is the general check digit, 7 in this code. The length stays 44, so the
        // refusal comes from the digit and not from the count.
        QString errado = u(kMod10);
        errado[3] = QLatin1Char('9');
        EXPECT_EQ(sai(tab->codigo, errado), QStringList{u("Atenção! Dígito Verificador não confere!")});
        // A dot or a blank typed into the code is a wrong code too, never a conversion error.
        EXPECT_EQ(sai(tab->codigo, u(kMod10).replace(10, 1, u("."))),
                  QStringList{u("Atenção! Dígito Verificador não confere!")});
        EXPECT_EQ(sai(tab->codigo, u(kMod10).replace(10, 1, u(" "))),
                  QStringList{u("Atenção! Dígito Verificador não confere!")});
        qobject_cast<QToolButton*>(f.controle(tab->limpaCodigo))->click();
        // The button empties the code's own column, so null blocks and a null due date here show
        // that none of the four refused codes was split.
        EXPECT_TRUE(q.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        EXPECT_TRUE(q.FieldByName("DATA_VENCIMENTO_BOLETO")->IsNull());
        // "Código de Barra": the blocks are locked and leaving one says nothing.
        EXPECT_TRUE(travado(f, tab->blocos[1]));
        EXPECT_TRUE(sai(tab->blocos[1], u(kBlocosMod10[0]).left(5)).isEmpty());
        // "Linha Digitável": the code is locked; a short block, a later block first, a wrong block digit.
        escolheLeiaute(f, *tab, 1);
        EXPECT_TRUE(travado(f, tab->codigo));
        // Eleven digits, the block without its check digit.
        EXPECT_EQ(sai(tab->blocos[0], u(kBlocosMod10[0]).left(11)),
                  QStringList{u(
                      "Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.")});
        EXPECT_EQ(foco(), tab->blocos[0]);
        qobject_cast<QToolButton*>(f.controle(tab->limpaBlocos))->click();
        EXPECT_EQ(
            sai(tab->blocos[1], u(kBlocosMod10[1])),
            QStringList{u("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por "
                          "favor verifique.")});
        // Banrisul and Sofisa go to the code field although this layout locks it; the others stay
        // on the block that was typed.
        EXPECT_EQ(foco(), c.focoNoCodigo ? tab->codigo : tab->blocos[1]);
        qobject_cast<QToolButton*>(f.controle(tab->limpaBlocos))->click();
        // Block 1 alone raises nothing: an incomplete line is accepted as long as the first block
        // is there.
        EXPECT_TRUE(sai(tab->blocos[0], u(kBlocosMod10[0])).isEmpty());
        QString bloco = u(kBlocosMod10[2]);
        // Index 11 is the block's own check digit, 6 in the right block.
        bloco[11] = QLatin1Char('0');
        EXPECT_EQ(sai(tab->blocos[2], bloco), QStringList{u("Atenção! Dígito Verificardo não confere!")});
        // For a wrong digit the same two banks go to the first block, not to the code field as
        // they did above.
        EXPECT_EQ(foco(), c.focoNoCodigo ? tab->blocos[0] : tab->blocos[2]);
        // The four right blocks make the code; each clear button empties its own column.
        for (int i : {2, 1, 3})
            EXPECT_TRUE(sai(tab->blocos[i], u(kBlocosMod10[i])).isEmpty()) << i;
        // The blocks went in as 1, 3, 2, 4, so after the first one their order is free. Dropping
        // the check digit of each leaves 4 x 11 = 44 digits, the original code.
        EXPECT_EQ(q.FieldByName("CODIGO_BARRA_BOLETO")->AsString(), u(kMod10));
        EXPECT_FALSE(q.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        qobject_cast<QToolButton*>(f.controle(tab->limpaCodigo))->click();
        // The line column was just seen filled and is emptied only by the other button, checked
        // below.
        EXPECT_TRUE(q.FieldByName("CODIGO_BARRA_BOLETO")->IsNull());
        EXPECT_EQ(foco(), tab->codigo);
        qobject_cast<QToolButton*>(f.controle(tab->limpaBlocos))->click();
        EXPECT_TRUE(q.FieldByName("LINHA_DIGITAVEL_BOLETO")->IsNull());
        EXPECT_TRUE(qobject_cast<QLineEdit*>(f.controle(tab->blocos[3]))->text().isEmpty());
        // The reply is set before the click because a question raised by the exit has to be
        // answered while the click is still running.
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(viu);
}

INSTANTIATE_TEST_SUITE_P(Bancos, RecusasPorBanco,
                         ::testing::Values(CasoRecusa{41, true}, CasoRecusa{637, true},
                                           CasoRecusa{756, false}, CasoRecusa{33, false}),
                         [](const ::testing::TestParamInfo<CasoRecusa>& i) {
                             return "Banco" + std::to_string(i.param.banco);
                         });

// ---- taxes without bar code ----------------------------------------------------------------------------

TEST_F(EditorTributosTest, TheInssCodeIsPickedOrTypedAndItsKeyNeverOutlivesIt) {
    // Banrisul's DARF page; the code typed there is looked up among the INSS codes stored by the
    // fixture.
    linha(41, "16", "Tributo - DARF Normal");
    Lista l;
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        const QString campo = u("edtBanrisulTributoCodPagamento");
        // A null field reads as an empty string, so "" in the cases below stands for a cleared
        // key.
        auto chave = [&] { return q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->AsString(); };
        auto descricao = [&] { return q.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->AsString(); };
        QStringList oferecidas;
        // Set up before F3 is pressed, because the search opens on top of the editor and has to be
        // answered from within that key press. Column 1 is the code, and the word matches the
        // description of 2100 but not that of 1007.
        ModalStep<TF_PesquisaGlobal> pesquisa(
            [&](TF_PesquisaGlobal& p) { oferecidas = escolheNaPesquisa(p, u("empresas"), 1, u("2100")); });
        f.controle(campo)->setFocus();
        QTest::keyClick(f.controle(campo), Qt::Key_F3);
        ASSERT_TRUE(pesquisa.ran());
        // Back in the editor once the search is gone.
        QApplication::setActiveWindow(&f);
        // Qt sends focus events only to the active window, so without this wait the exits below
        // might not run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(oferecidas, QStringList{u("2100")});
        EXPECT_EQ(chave(), u("71"));
        EXPECT_EQ(descricao(), u("EMPRESAS EM GERAL CNPJ"));
        struct {
            const char* digitado;
            QStringList mensagens;
            const char* chave;
        } casos[] = {{"1007", {}, "72"},
                     {"9999", {u("Atenção! \nCódigo de Pagamento não localizado!")}, ""},
                     {"2100", {}, "71"},
                     {"", {}, ""}};
        // The order matters, as each case starts from the key the last one left: 1007 turns 71
        // into 72, the unknown 9999 must drop 72, 2100 brings 71 back, and an empty code must drop
        // it without a message.
        for (const auto& k : casos) {
            dialogos->clear();
            digita(f, campo, u(k.digitado));
            vaiPara(f, u("edtBanrisulValor"));
            EXPECT_EQ(dialogos->texts(), k.mensagens) << k.digitado;
            EXPECT_EQ(chave(), u(k.chave)) << k.digitado;
            EXPECT_EQ(descricao().isEmpty(), !*k.chave) << k.digitado;
        }
        // The last case left no key, so a valid code is typed again for the save to have 72 to
        // store.
        digita(f, campo, u("1007"));
        vaiPara(f, u("edtBanrisulValor"));
        f.B_Grava->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(passo.ran());
    EXPECT_EQ(modalidade("ID_PARAMETRO_PAGAMENTO_INSS"), u("72"));
}

TEST_F(EditorTributosTest, OnHsbcAnUnknownInssCodeClearsItsKeyWithoutAMessage) {
    // The row starts with key 71 already stored, so there is a key to lose. The page shows it as
    // its code, 2100.
    linha(399, "34", "Arrecadação de Tributos Federais", u(", ID_PARAMETRO_PAGAMENTO_INSS"), u(", 71"));
    Lista l;
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        EXPECT_EQ(qobject_cast<QLineEdit*>(f.controle(u("DBEdit11")))->text(), u("2100"));
        dialogos->clear();
        digita(f, u("DBEdit11"), u("5555"));
        vaiPara(f, u("DBEdit3"));
        // Unlike Banrisul's page, which reports an unknown code, this one clears key and
        // description silently.
        EXPECT_TRUE(dialogos->texts().isEmpty());
        EXPECT_TRUE(q.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->IsNull());
        EXPECT_TRUE(q.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->IsNull());
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(passo.ran());
}

TEST_F(EditorTributosTest, UnibancosGpsCodeAndDocumentTypeComeFromTheFixedList) {
    linha(409, "07", "Tributo - GPS (Guia da Previdência Social)");
    Lista l;
    abreLinhas(l);
    ModalStep<Editor> passo([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        QStringList codigos, tipos;
        {
            // No word is passed, so the search is not narrowed and the whole list is offered. The
            // inner braces end this step before the next one waits for the same kind of form.
            ModalStep<TF_PesquisaGlobal> p(
                [&](TF_PesquisaGlobal& s) { codigos = escolheNaPesquisa(s, {}, 1, u("2208")); });
            qobject_cast<QToolButton*>(f.controle(u("psqCodPagGPSUnb")))->click();
        }
        EXPECT_EQ(codigos.size(), 76);
        EXPECT_EQ(q.FieldByName("CODIGO_RECEITA_TRIBUTO")->AsString(), u("2208"));
        {
            // F3 in the document type: the same list, its third column.
            ModalStep<TF_PesquisaGlobal> p([&](TF_PesquisaGlobal& s) {
                s.Query.First();
                // Walked by hand because the row is found by its code while the value wanted is in
                // another column. Each search fills its own field: the button the code, F3 the
                // document type.
                while (!s.Query.Eof() && s.Query.Fields(0)->AsString() != u("2208"))
                    s.Query.Next();
                tipos << s.Query.Fields(2)->AsString();
                s.B_OK->click();
            });
            f.controle(u("dbeTipoDocUnb"))->setFocus();
            QTest::keyClick(f.controle(u("dbeTipoDocUnb")), Qt::Key_F3);
        }
        EXPECT_EQ(tipos, QStringList{u("6")});
        EXPECT_EQ(q.FieldByName("TIPO_DOCUMENTO")->AsString(), u("6"));
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(passo.ran());
}

// ---- FGTS and the register -----------------------------------------------------------------------------

TEST_F(EditorTributosTest, TickingFgtsSetsTheContributorOnlyOnANewRowAndRefitsThePage) {
    // Contributor 1 is stored beforehand, so the test can see whether ticking the box overwrites
    // it.
    linha(1, "11", "Pagamento de Contas e Tributos com Código de Barras",
          u(", TIPO_CONTRIBUINTE, PAGAMENTO_FGTS"), u(", '1', 0"));
    Lista l;
    abreLinhas(l);
    auto contribuinte = [](Editor& f, const char* grupo) {
        auto* g = qobject_cast<ui::DbRadioGroup*>(f.controle(u(grupo)));
        // Gives the caption of the chosen item, since the same stored number is worded differently
        // from bank to bank.
        return g ? g->ItemCaption(g->ItemIndex()) : QString();
    };
    auto tributoVisivel = [](Editor& f) {
        auto* pc = qobject_cast<QTabWidget*>(f.controle(u("pgFormaLancBB")));
        // Asks the tab bar, not the page: a page behind another tab is not visible as a widget
        // even when its tab is shown.
        return pc->isTabVisible(pc->indexOf(f.controle(u("TabTributoBB"))));
    };
    ModalStep<Editor> alterada([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        EXPECT_FALSE(tributoVisivel(f));
        qobject_cast<QAbstractButton*>(f.controle(u("ckPagFGTSBB")))->click();
        EXPECT_EQ(q.FieldByName("PAGAMENTO_FGTS")->AsInteger(), 1);
        // On a stored row the contributor stays as it was; the new row below gets 2 from the same
        // kind of tick.
        EXPECT_EQ(q.FieldByName("TIPO_CONTRIBUINTE")->AsString(), u("1"));
        EXPECT_EQ(contribuinte(f, "rgTipoContribuinteBB"), u("CNPJ"));
        EXPECT_TRUE(tributoVisivel(f));
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    ASSERT_TRUE(alterada.ran());
    ModalStep<Editor> nova([&](Editor& f) {
        auto& q = l.detalhe().Q_Titulo_Modalidade;
        digita(f, u("DBEdit2"), u("756"));
        // Leaving the bank's field runs its exit, after which Sicoob's controls are the ones used.
        vaiPara(f, u("DBEditValorSicoob"));
        auto* lista = qobject_cast<QComboBox*>(f.controle(u("DBLkC_ModalidadeSicoob")));
        ASSERT_TRUE(lista);
        const int item = lista->findText(u("Contas e Tributos com Código de Barras"));
        ASSERT_GE(item, 0);
        lista->setCurrentIndex(item);
        // `setCurrentIndex` does not send `activated`, which Qt keeps for choices made by the
        // user, so it is sent by hand for the editor to take the modality.
        emit lista->activated(item);
        EXPECT_EQ(q.FieldByName("MODALIDADE_PAGAMENTO")->AsString(), u("11"));
        QWidget* caixa = f.controle(u("CkBPgtoFGTSSicoob"));
        // The box is looked for after the modality is chosen, since it has to be visible for that
        // modality.
        ASSERT_TRUE(caixa && caixa->isVisible());
        qobject_cast<QAbstractButton*>(caixa)->click();
        EXPECT_EQ(q.FieldByName("TIPO_CONTRIBUINTE")->AsString(), u("2"));
        // Sicoob's tax tab counts 2 as a CNPJ, Banco do Brasil's as a CPF.
        EXPECT_EQ(contribuinte(f, "rgTipoContribuinteSicoob"), u("CNPJ"));
        EXPECT_EQ(contribuinte(f, "rgTipoContribuinteBB"), u("CPF"));
        dialogos->answer(ui::DialogResult::No);
        f.B_Sair->click();
    });
    editor(l).NovoRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(nova.ran());
}

TEST_F(EditorTributosTest, ACollectionPageOpensTheBankRegister) {
    linha(756, "30", "Liquidação de Títulos do Próprio Banco");
    Lista l;
    abreLinhas(l);
    bool abriu = false;
    ModalStep<Editor> passo([&](Editor& f) {
        // Nested in the editor's step and set up before the click, because the register opens over
        // the editor and must be closed for the click to return. `abriu` records that it really
        // came up.
        ModalStep<TF_Banco> cadastro([&](TF_Banco& b) {
            abriu = true;
            b.B_Sair->click();
        });
        QWidget* botao = f.controle(u("SpeedButton31"));
        ASSERT_TRUE(botao && botao->isVisible());
        qobject_cast<QAbstractButton*>(botao)->click();
        // No reply is scripted here, unlike in the tests that leave after changing a field; this
        // one changes none.
        f.B_Sair->click();
    });
    editor(l).AlteraRegistro(l.detalhe().Q_Titulo_Modalidade);
    EXPECT_TRUE(passo.ran());
    EXPECT_TRUE(abriu);
}

} // namespace
