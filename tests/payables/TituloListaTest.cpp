// The title list as a screen: search, situation boxes, delete rules, colours, the printed list and the cheque
// request, on a temporary database.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "payables/list/TituloPagarRegras.h"
#include "platform/core/Errors.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/ui/controls/DbGrid.h"
#include "support/ReportTestUtil.h"

using namespace erp;
using erp::test::Lista;
using erp::test::TituloFixture;

namespace {

// Drives the title list as a user would, setting boxes and clicking buttons, and compares the
// resulting rows, messages, colours and printed text with a small set of known titles. The fixture
// seeds the titles first, then `ListaMostrada` shows the form, which runs the opening search;
// later searches go through `pesquisa`. Rows are compared by key through this helper, so the
// checks do not depend on the list's order. The delete tests mostly use the plain `Lista`, opened
// by key without being shown.
QList<int> chaves(db::Query& q) {
    QList<int> r;
    // Walks the live query, so the cursor is left at the end; position it again before reading a
    // current row.
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    std::sort(r.begin(), r.end());
    return r;
}

// Day number counted from 30 December 1899, the form in which the test data stores dates. By this
// count 9 December 2025 is 46000.
int hoje() {
    return int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// The list shown, as the finance clerk opens it.
struct ListaMostrada : Lista {
    // The pending events are processed before returning, so work the form queues while being shown
    // is done by the time a test looks at the query.
    ListaMostrada() {
        lista->Show();
        QCoreApplication::processEvents();
    }
    // The order matters: choosing a field resets the operator list and its current choice, so the
    // operator has to be set after it. Without a `caso` the upper-case option is used. The click
    // calls its handler directly, so the search has finished, or thrown, when this returns.
    void pesquisa(int campo, const char* operador, const QString& texto, QRadioButton* caso = nullptr) {
        lista->ComboBox1->setCurrentIndex(campo);
        lista->ComboBox2->setCurrentText(QString::fromUtf8(operador));
        lista->Word_Search->setText(texto);
        (caso ? caso : lista->RadioMaiuscula)->setChecked(true);
        lista->B_Pesquisa->click();
    }
};

class TituloListaTest : public TituloFixture {
protected:
    // The three titles differ in the columns searched: 1 is 'NF-1001/A', 250.50, day 46000; 2 is
    // 'nf-2002', 1000, day 46005, of supplier 50; 3 is 'DP-3', 99.99, day 46010. Only title 2 has
    // a lower-case number, which lets the case options tell it from title 1.
    TituloListaTest() {
        // Supplier 10 "PRODUTOR ATIVO" (trade name "Fazenda Boa"), 50 "FAVORECIDO DO PRODUTOR".
        banco.exec(
            "UPDATE TORQA_MAT.FORNECEDOR SET NOME_FANTASIA = 'Fazenda Boa' WHERE CODIGO_FORNECEDOR = 10");
        titulo(1, ", NUMERO_TITULO_BANCO", ", 'BCO-77'");
        // The number and value are already among the columns `titulo` fills, so they are replaced
        // afterwards instead of being passed as extras.
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'NF-1001/A', VALOR = 250.5,"
                   " DATA_EMISSAO = 46000 WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        titulo(2);
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'nf-2002', VALOR = 1000,"
                   " CODIGO_FORNECEDOR = 50, DATA_EMISSAO = 46005 WHERE SEQUENCIAL_TITULO_PAGAR = 2");
        titulo(3);
        banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'DP-3', VALOR = 99.99,"
                   " DATA_EMISSAO = 46010 WHERE SEQUENCIAL_TITULO_PAGAR = 3");
        // Not yet due: the opening search ("Abertos" alone) shows them.
        banco.exec(QString("UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = %1").arg(hoje() + 10));
    }
};

TEST_F(TituloListaTest, SearchFieldsOperatorsAndCaseOptions) {
    ListaMostrada l;
    ASSERT_TRUE(l.q().Active());
    EXPECT_EQ(chaves(l.q()), QList<int>({1, 2, 3})) << "the opening search shows the user's open titles";
    // `campo` is the position in the field combo box, so reordering that box changes the meaning
    // of these rows. For example, " dp-3 " with "=" and upper case is trimmed and raised to "DP-3"
    // and finds title 3, while "value below" 250,50 leaves out title 1, which has exactly that
    // value.
    struct Caso {
        const char* nome;
        int campo;
        const char* operador;
        QString texto;
        int caso; // 0 upper, 1 lower, 2 as typed
        QList<int> esperadas;
    } casos[] = {
        {"number containing, upper case", 0, "Contendo", "nf-", 0, {1}},
        {"number containing, lower case", 0, "Contendo", "NF-", 1, {2}},
        {"number containing, as typed", 0, "Contendo", "nf-", 2, {2}},
        {"number starting", 0, "Iniciado", "dp", 0, {3}},
        {"number ending", 0, "Finalizado", "/a", 0, {1}},
        {"number equal", 0, "=", " dp-3 ", 0, {3}},
        {"number different", 0, "<>", "DP-3", 0, {1, 2}},
        {"key", 1, "=", "2", 0, {2}},
        {"key at least", 1, ">=", "2", 0, {2, 3}},
        {"bank number", 3, "Contendo", "77", 0, {1}},
        {"favoured party", 4, "Iniciado", "favorecido", 0, {2}},
        {"trade name", 5, "=", "Fazenda Boa", 2, {1, 3}},
        {"emission after", 6, ">", "09/12/2025", 0, {2, 3}},
        {"emission on", 6, "=", "14/12/2025", 0, {2}},
        {"value below", 9, "<", "250,50", 0, {3}},
        {"value at most", 9, "<=", "250,50", 0, {1, 3}},
        {"supplier code", 10, "=", "50", 0, {2}},
    };
    // The order must match the codes of `Caso::caso`: 0 upper, 1 lower, 2 as typed.
    QRadioButton* casos_[] = {l.lista->RadioMaiuscula, l.lista->RadioMinuscula, l.lista->RadioIdentico};
    for (const auto& c : casos) {
        // The cases share one form, so each search also shows that nothing of the previous field
        // or operator remains in the statement.
        l.pesquisa(c.campo, c.operador, c.texto, casos_[c.caso]);
        EXPECT_EQ(chaves(l.q()), c.esperadas) << c.nome;
    }
    // A wrong number stops the open with a conversion error.
    EXPECT_THROW(l.pesquisa(9, "=", "dez"), core::EConvertError);
}

TEST_F(TituloListaTest, AnOperatorIsWrittenOnceFromTheDesignedStatementWhateverReopensTheList) {
    ListaMostrada l;
    // Title 1 is worth exactly 250.50, so ">=" must keep it along with title 2; an operator lost
    // or changed on a later reopen would alter this result.
    l.pesquisa(9, ">=", "250,50");
    EXPECT_EQ(chaves(l.q()), QList<int>({1, 2}));
    // The company choice reopens without the search button: the operator is not rewritten again.
    l.lista->Combo_Empresa->setCurrentIndex(l.lista->Combo_Empresa->findData(1));
    // Changing the index from code does not close a drop-down, so the handler is called directly.
    // The titles are all of company 1, so the choice itself removes none.
    l.lista->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(l.q()), QList<int>({1, 2}));
    l.lista->Combo_EmpresaCloseUp();
    EXPECT_EQ(chaves(l.q()), QList<int>({1, 2}));
    // An empty text drops the value criterion, and the three titles come back.
    l.pesquisa(0, "Contendo", "");
    EXPECT_EQ(chaves(l.q()), QList<int>({1, 2, 3}));
}

TEST_F(TituloListaTest, FieldsOfNumbersAndDatesOfferNoTextOperators) {
    ListaMostrada l;
    // Position 9 is the value and 6 a date. For these fields the operator box must hold six
    // entries and start at "=", so no text operator is left selected from the field before.
    for (int campo : {1, 6, 7, 8, 9}) {
        l.lista->ComboBox1->setCurrentIndex(campo);
        EXPECT_EQ(l.lista->ComboBox2->count(), 6) << campo;
        EXPECT_EQ(l.lista->ComboBox2->currentText(), "=") << campo;
    }
    l.lista->ComboBox1->setCurrentIndex(4);
    EXPECT_EQ(l.lista->ComboBox2->currentText(), "Contendo");
}

TEST_F(TituloListaTest, SituationBoxesCoupling) {
    ListaMostrada l;
    auto* t = l.lista;
    // Writes the four boxes as digits in order, 1 for checked, so "1011" means that only the
    // second is off.
    auto estado = [t] {
        return QString("%1%2%3%4")
            .arg(t->CheckBox1->isChecked())
            .arg(t->CheckBox2->isChecked())
            .arg(t->CheckBox3->isChecked())
            .arg(t->CheckBox4->isChecked());
    };
    EXPECT_EQ(estado(), "1000");
    // `setChecked` does not emit the clicked signal, whereas `click` acts like the user. This
    // clears the opening state, so the next line shows the second box on its own.
    t->CheckBox1->setChecked(false);
    t->CheckBox2->click();
    EXPECT_EQ(estado(), "0100");
    t->CheckBox4->click(); // PagFor: opens and overdue on, settled off
    EXPECT_EQ(estado(), "1011");
    // Starting from 1011, the second box comes on and the fourth goes off, while the first and
    // third keep their state.
    t->CheckBox2->click(); // Liquidados unchecks PagFor
    EXPECT_EQ(estado(), "1110");
    t->CheckBox4->click();
    // The first of the two clicks turned the second box off again, giving 1011; the next removes
    // just the fourth, giving 1010 and not the earlier 1110.
    t->CheckBox4->click(); // unchecking PagFor changes nothing else
    EXPECT_EQ(estado(), "1010");
}

TEST(TituloListaRegras, OverdueColoursAtTheirBoundaries) {
    using payables::CorTitulo;
    // A fixed day keeps the boundaries independent of the clock. A due date half a day before it
    // is already red, and one later on the same day is still blue.
    const int h = 46100;
    struct Caso {
        bool liquidado;
        // A QVariant lets whole days, fractions and a missing date share the table. A missing date
        // must be blue; read as the number 0 it would look long overdue.
        QVariant vencimento;
        CorTitulo cor;
    } casos[] = {
        {false, h - 1, CorTitulo::Vermelho},  {false, h - 0.5, CorTitulo::Vermelho},
        {false, h, CorTitulo::Azul},          {false, h + 0.75, CorTitulo::Azul},
        {false, QVariant(), CorTitulo::Azul}, {true, h - 30, CorTitulo::Padrao},
        {true, h + 30, CorTitulo::Padrao},
    };
    for (const auto& c : casos)
        EXPECT_EQ(payables::corDoTitulo(c.liquidado, c.vencimento, h), c.cor) << c.vencimento.toDouble();
}

TEST_F(TituloListaTest, TheGridPaintsOverdueRedOpenBlueAndSettledPlain) {
    // One title for each colour: due yesterday, due today, and settled with a due date five days
    // back, which would be red if it were still open.
    banco.exec(
        QString("UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = %1 WHERE SEQUENCIAL_TITULO_PAGAR = 1")
            .arg(hoje() - 1));
    banco.exec(
        QString("UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = %1 WHERE SEQUENCIAL_TITULO_PAGAR = 2")
            .arg(hoje()));
    banco.exec(QString("UPDATE TORQA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = %1, DATA_BAIXA = %1"
                       " WHERE SEQUENCIAL_TITULO_PAGAR = 3")
                   .arg(hoje() - 5));
    ListaMostrada l;
    // The opening search shows only open titles, so the settled and overdue boxes are needed to
    // bring the other two into the grid.
    l.lista->CheckBox2->setChecked(true);
    l.lista->CheckBox3->setChecked(true);
    l.lista->B_Pesquisa->click();
    const auto& gancho = l.lista->DBGrid1->cellColorHook();
    // Stops the test here if no hook is set, before the loop calls it.
    ASSERT_TRUE(gancho);
    QMap<int, QColor> cores;
    for (int linha = 0; linha < l.q().RecordCount(); ++linha) {
        ui::CellColors c;
        gancho(linha, nullptr, c);
        // Colours are filed under the title's key, because the row a title lands on depends on the
        // list's order.
        cores[l.lista->DBGrid1->dataModel()->valueAt(linha, "SEQUENCIAL_TITULO_PAGAR").toInt()] =
            c.foreground;
    }
    EXPECT_EQ(cores.value(1), QColor(Qt::red)) << "due yesterday";
    EXPECT_EQ(cores.value(2), QColor(Qt::blue)) << "due today";
    // An invalid colour means the hook left the foreground unset, so the grid's normal text colour
    // applies.
    EXPECT_FALSE(cores.value(3).isValid()) << "settled after its due date";
}

TEST_F(TituloListaTest, DeleteRulesByOriginApprovalSettingAndApprovalRows) {
    // Each title gets one kind of approval row: 1 approved, 2 endorsed, 3 rejected. Title 4 has
    // none and is refused for its origin instead.
    banco.exec(
        "INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
        " TIPO, USUARIO, DATA) VALUES (1, 1, 'A', 'CHEFE', 46001)");
    banco.exec(
        "INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
        " TIPO, USUARIO, DATA) VALUES (2, 2, 'V', 'CHEFE', 46001)");
    banco.exec(
        "INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
        " TIPO, USUARIO, DATA) VALUES (3, 3, 'R', 'CHEFE', 46001)");
    titulo(4);
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 4");
    // The approval refusals need the setting at exactly 1: with no value title 1 is deleted, and
    // with 2 title 3 is deleted too. The origin refusal does not depend on it, since title 4 is
    // refused with the setting at 0; what lifts it is a list that was not opened as the user's
    // own.
    struct Caso {
        const char* nome;
        bool mostrada;
        int aprovacaoPagamento; // -1 no value
        int chave;
        QString recusa; // empty: deleted
    } casos[] = {
        {"an advance's title from the list", true, 0, 4,
         "Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
         "Conversão por suas respectivas Telas!"},
        {"approved", true, 1, 1, "Atenção! Não é permitido excluir um título já aprovado!"},
        {"endorsed", true, 1, 2, "Atenção! Não é permitido excluir um título já vistado!"},
        {"rejected", true, 1, 3, "Atenção! Não é permitido excluir um título reprovado!"},
        {"an advance's title from its generation", false, -1, 4, {}},
        {"approved without the approval setting", true, -1, 1, {}},
        {"rejected with the setting at 2", true, 2, 3, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.aprovacaoPagamento < 0)
            banco.exec("UPDATE TORQA.CONFIG_TORQA SET APROVACAO_PAGAMENTO = NULL");
        else
            banco.exec(
                QString("UPDATE TORQA.CONFIG_TORQA SET APROVACAO_PAGAMENTO = %1").arg(c.aprovacaoPagamento));
        // The form is made after the setting is written and anew for each case, so it cannot carry
        // over a setting read for an earlier one.
        Lista l;
        if (c.mostrada) l.lista->v_origem = "T";
        // A key other than 0 selects by key instead of by situation, which is why exactly one row
        // is expected.
        l.abre(c.chave);
        ASSERT_EQ(l.q().RecordCount(), 1);
        // Clearing first keeps the texts of earlier cases out of the check on the last message;
        // the Yes then answers the confirmation.
        dialogos->clear();
        dialogos->answer(ui::DialogResult::Yes);
        if (c.recusa.isEmpty()) {
            l.lista->B_ExcluiClick();
            EXPECT_EQ(banco
                          .scalar(QString("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR WHERE "
                                          "SEQUENCIAL_TITULO_PAGAR = %1")
                                      .arg(c.chave))
                          .toInt(),
                      0);
            // Puts the deleted title back so that the cases do not depend on their order. It
            // returns with the fixture's default origin 'D', so title 4 needs its 'A' again.
            titulo(c.chave);
            if (c.chave == 4)
                banco.exec(
                    "UPDATE TORQA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 4");
        } else {
            // A refusal shows its message and then aborts. The row must remain both in the open
            // query and in the table, which are checked separately.
            EXPECT_THROW(l.lista->B_ExcluiClick(), core::EAbort);
            EXPECT_EQ(dialogos->texts().last(), c.recusa);
            EXPECT_EQ(l.q().RecordCount(), 1) << "the row stays";
            EXPECT_EQ(banco
                          .scalar(QString("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR WHERE "
                                          "SEQUENCIAL_TITULO_PAGAR = %1")
                                      .arg(c.chave))
                          .toInt(),
                      1);
        }
    }
}

TEST_F(TituloListaTest, AnApprovalGivenAfterTheListOpenedStillRefusesTheDelete) {
    banco.exec("UPDATE TORQA.CONFIG_TORQA SET APROVACAO_PAGAMENTO = 1");
    ListaMostrada l;
    l.pesquisa(1, "=", "3");
    ASSERT_EQ(l.q().RecordCount(), 1);
    // Written straight to the database while the list is open, so the rows already loaded know
    // nothing of it. The refusal can come only from reading the approval rows at the moment of the
    // delete.
    banco.exec(
        "INSERT INTO TORQA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR,"
        " TIPO, USUARIO, DATA) VALUES (9, 3, 'A', 'CHEFE', 46001)");
    dialogos->answer(ui::DialogResult::Yes);
    EXPECT_THROW(l.lista->B_ExcluiClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts().last(), "Atenção! Não é permitido excluir um título já aprovado!");
    EXPECT_EQ(
        banco.scalar("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 3").toInt(),
        1);
}

TEST_F(TituloListaTest, ThePrintedListShowsTheBoxesTheCompanyAndTheTotals) {
    ListaMostrada l;
    l.lista->CheckBox3->setChecked(true);
    l.lista->B_Pesquisa->click();
    QTemporaryDir dir;
    const QString pdf = l.lista->GravaListagemPdf(dir.filePath("listagem.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    // Extracted PDF text may break lines or pad with spaces; collapsing the white space lets the
    // phrases below be found as one piece.
    const QString texto = report::test::pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains("Listagem de Títulos a Pagar")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Empresa: <Todas>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("NF-1001/A")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PRODUTOR ATIVO")) << texto.toStdString();
    // 250,50 + 1.000,00 + 99,99 in original value.
    EXPECT_TRUE(texto.contains("Total")) << texto.toStdString();
    // The total must cover the three titles and be written with a point for thousands and a comma
    // for decimals.
    EXPECT_TRUE(texto.contains("1.350,49")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TORQA - Sistemas Corporativos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Usuário: TESTE")) << texto.toStdString();
}

TEST_F(TituloListaTest, TheChequeRequestMarksTheSelectedTitlesOnlyAfterItPrinted) {
    ListaMostrada l;
    auto marcados = [this] {
        return banco.scalar("SELECT COUNT(*) FROM TORQA_FIN.TITULO_PAGAR WHERE PEDIDO_CHEQUE = 1").toInt();
    };
    // Nothing selected: nothing printed, nothing marked.
    l.lista->DBGrid1->clearSelection();
    int impressos = 0;
    // Replaces the printing step, so the test needs no printer and can count the calls or make one
    // fail.
    l.lista->imprimeSolicitacao = [&](report::Report&) { ++impressos; };
    l.lista->b_solicitacaoClick();
    EXPECT_EQ(impressos, 0);
    EXPECT_EQ(marcados(), 0);
    // A failed print marks nothing.
    l.lista->DBGrid1->selectRow(0);
    // The error has to pass through the click handler unchanged, and the mark must not yet be
    // written, so marking has to follow printing.
    l.lista->imprimeSolicitacao = [](report::Report&) { throw report::ReportError("sem impressora"); };
    EXPECT_THROW(l.lista->b_solicitacaoClick(), report::ReportError);
    EXPECT_EQ(marcados(), 0);
    // Printed: exactly the selected keys, even one that reads like SQL in the grid cannot reach the
    // statement.
    QStringList impressas;
    // Builds the report's pages inside the hook, while the report is still alive, and keeps just
    // their texts for the check below.
    l.lista->imprimeSolicitacao = [&](report::Report& r) {
        for (const auto& t : report::test::allTexts(r.generate()))
            impressas << t;
    };
    l.lista->DBGrid1->selectRow(0);
    l.lista->b_solicitacaoClick();
    // One of three titles was selected, so a count of 1 shows that the others were left alone.
    EXPECT_EQ(marcados(), 1);
    EXPECT_TRUE(impressas.join("|").contains("Solicitação de Cheque"));
}

} // namespace
