// The order detail's header lookups: each edit's exit rule with a code of the right role, of another role,
// of an inactive entity and empty, the messages it shows, what it writes into the row and whether it
// refuses; the searches write the chosen code and run the same rule.
#include <QTabWidget>

#include "OrdemCompraFixture.h"
#include "forms/U_PesquisaGlobal5.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/OrdemCompraRegras.h"
#include "purchase_orders/U_OrdemCompraDetalhe.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::MsgDlgType;

// One lookup scenario for roda: a code to put into a column, the exit handler to call, and what
// the user and the row should see afterwards.
struct Caso {
    const char* nome;
    const char* campo; // the code typed
    QVariant codigo;
    // The exit handler is called directly through this pointer, so no case depends on moving the
    // focus.
    void (Detalhe::*saida)();
    QString mensagem; // empty: none
    // Compared only when mensagem is not empty; the silent cases carry a filler value here.
    MsgDlgType tipo;
    // True when the handler has to end in EAbort. A message alone is no refusal: a code of the
    // wrong role is reported and still lets the user go on.
    bool recusa;
    std::vector<std::pair<const char*, QVariant>> esperado; // row columns afterwards
};

class Cabecalho : public OrdemCompraFixture {
protected:
    // Runs after the base fixture is built and before a test opens the list, so these rows are
    // there when the forms first read the database. Entity 4, code 104, is inactive and serves the
    // inactive cases of both assessor and pecuarista. Employee 8 is linked to it and employee 7 to
    // entity 1, which is what sets the two buyers apart. The last row blocks property 3, and its
    // text comes back in the expected warning.
    Cabecalho() {
        for (const char* sql : {
                 "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, TIPO_PESSOA, ATIVA) "
                 "VALUES "
                 "(4, 104, 'ASSESSOR INATIVO', 'F', 0)",
                 "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE VALUES (4, 60)",
                 "INSERT INTO TORQA_VEN.RELACIONAMENTO_ENTIDADE VALUES (4, 50)",
                 "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES "
                 "(7, "
                 "'Comprador Ativo', 'OUTRO', 1)",
                 "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, ID_ENTIDADE) VALUES "
                 "(8, "
                 "'Comprador Inativo', 'OUTRO2', 4)",
                 "INSERT INTO TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE VALUES (1, 3, 46000, 'B', NULL, "
                 "'Embargo "
                 "ambiental')",
             })
            banco.exec(QString::fromUtf8(sql));
        insereOrdem(5, QDate::currentDate(), "PE");
    }

    // Opens order 5 and runs each case on its row, back in the opening state between cases.
    void roda(const std::vector<Caso>& casos) {
        TF_OrdemCompra& l = abreLista();
        // Set up before the click on B_Altera below, because that click opens the detail as a
        // modal form and returns only once it is closed; the cases run from inside it.
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            for (const Caso& c : casos) {
                // Forgets the previous case's dialogs, so the count below is this case's alone.
                // The row is not reset here: a column that a case does not write can still hold
                // what an earlier one left, so the order of the cases matters.
                dialogos->clear();
                // Column names hold accents, as in "Código Assessor", hence the UTF-8 conversion.
                d.MainTable->FieldByName(QString::fromUtf8(c.campo))->SetValue(c.codigo);
                bool recusou = false;
                try {
                    (d.*c.saida)();
                } catch (const core::EAbort&) {
                    // Only EAbort counts as a refusal; another exception is not caught here.
                    recusou = true;
                }
                EXPECT_EQ(recusou, c.recusa) << c.nome;
                if (c.mensagem.isEmpty()) {
                    EXPECT_TRUE(dialogos->calls().empty())
                        << c.nome << ": " << dialogos->texts().join('|').toStdString();
                } else {
                    // Guards the calls()[0] reads below. On failure it leaves the lambda, so the
                    // remaining cases do not run.
                    ASSERT_EQ(dialogos->calls().size(), 1u) << c.nome;
                    EXPECT_EQ(dialogos->calls()[0].text, c.mensagem) << c.nome;
                    EXPECT_EQ(dialogos->calls()[0].type, c.tipo) << c.nome;
                }
                // Only the listed columns are checked, as text: an integer 3 matches whatever
                // numeric type the field returns, and a null QVariant matches both NULL and an
                // empty string.
                for (const auto& [coluna, valor] : c.esperado)
                    EXPECT_EQ(d.MainTable->FieldByName(QString::fromUtf8(coluna))->Value().toString(),
                              valor.toString())
                        << c.nome << " " << coluna;
            }
            // Drops the edits of all the cases before leaving, so none of them is posted.
            d.MainTable->Cancel();
            d.B_Sair->click();
        });
        l.B_Altera->click();
        // Without this, a detail that never opened would pass with no case run.
        ASSERT_TRUE(passo.ran());
        EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    }
};

// A wrong role (101) clears code and name but leaves the id at 1, and the user may go on. An
// inactive entity (104) refuses and keeps the typed code. An unknown code (999) gets the same
// message and refusal as an inactive one, with the id at 0.
TEST_F(Cabecalho, Assessor) {
    roda({
        {"assessor válido",
         "Código Assessor",
         103,
         &Detalhe::DBEdit1Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_ENTIDADE_ACESSOR", 3}, {"Assessor Pecuário", "ASSESSOR TRES"}}},
        {"código de pecuarista",
         "Código Assessor",
         101,
         &Detalhe::DBEdit1Exit,
         msg::AssessorNaoValido,
         MsgDlgType::Information,
         false,
         {{"Código Assessor", QVariant()}, {"Assessor Pecuário", QVariant()}, {"ID_ENTIDADE_ACESSOR", 1}}},
        {"assessor inativo",
         "Código Assessor",
         104,
         &Detalhe::DBEdit1Exit,
         msg::AssessorInativo,
         MsgDlgType::Error,
         true,
         {{"Código Assessor", 104}}},
        {"código inexistente",
         "Código Assessor",
         999,
         &Detalhe::DBEdit1Exit,
         msg::AssessorInativo,
         MsgDlgType::Error,
         true,
         {{"ID_ENTIDADE_ACESSOR", 0}}},
        {"vazio",
         "Código Assessor",
         QVariant(),
         &Detalhe::DBEdit1Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_ENTIDADE_ACESSOR", QVariant()}, {"Assessor Pecuário", QVariant()}}},
    });
}

// A valid code fills two id columns, both 2 for code 102. Zero is treated as no code: no message,
// and the name is cleared.
TEST_F(Cabecalho, Pecuarista) {
    roda({
        {"pecuarista válido",
         "Código Pecuarista",
         102,
         &Detalhe::DBEdit2Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_ENTIDADE_PROPRIETARIO", 2},
          {"ID_PECUARISTA", 2},
          {"Pecuarista", "PRODUTORA JURIDICA LTDA"},
          {"previdencia", QStringLiteral("Não Informado")}}},
        {"código de assessor",
         "Código Pecuarista",
         103,
         &Detalhe::DBEdit2Exit,
         msg::PecuaristaNaoValido,
         MsgDlgType::Information,
         false,
         {{"Pecuarista", QVariant()}, {"ID_ENTIDADE_PROPRIETARIO", 3}}},
        {"pecuarista inativo",
         "Código Pecuarista",
         104,
         &Detalhe::DBEdit2Exit,
         msg::PecuaristaInativo,
         MsgDlgType::Error,
         true,
         {{"Código Pecuarista", 104}}},
        {"zero",
         "Código Pecuarista",
         0,
         &Detalhe::DBEdit2Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Pecuarista", QVariant()}}},
    });
}

// Another owner's property and a blocked one only warn: the typed id stays, and the name remains
// "Fazenda Um" as in the first case, so that case must come first. An unknown buyer (99) is
// reported and cleared without refusal, unlike an unknown assessor; an inactive one (8) refuses.
TEST_F(Cabecalho, PropriedadeEComprador) {
    roda({
        {"propriedade do pecuarista",
         "ID_PROPRIEDADE_RURAL",
         1,
         &Detalhe::DBEdit3Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Propriedade Rural", "Fazenda Um"}, {"NUMERO_CAR", "CAR-1"}}},
        {"propriedade de outro",
         "ID_PROPRIEDADE_RURAL",
         2,
         &Detalhe::DBEdit3Exit,
         msg::PropriedadeDeOutro,
         MsgDlgType::Warning,
         false,
         {{"ID_PROPRIEDADE_RURAL", 2}, {"Propriedade Rural", "Fazenda Um"}}},
        {"propriedade bloqueada",
         "ID_PROPRIEDADE_RURAL",
         3,
         &Detalhe::DBEdit3Exit,
         msg::propriedadeBloqueada(QStringLiteral("Embargo ambiental")),
         MsgDlgType::Warning,
         false,
         {{"ID_PROPRIEDADE_RURAL", 3}, {"Propriedade Rural", "Fazenda Um"}}},
        {"sem propriedade",
         "ID_PROPRIEDADE_RURAL",
         QVariant(),
         &Detalhe::DBEdit3Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Propriedade Rural", QVariant()}, {"UF", QVariant()}, {"Distância Total", QVariant()}}},
        {"comprador válido",
         "Código Funcionário",
         7,
         &Detalhe::DBEdit7Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Comprador Ordem Compra", "Comprador Ativo"}}},
        {"comprador inexistente",
         "Código Funcionário",
         99,
         &Detalhe::DBEdit7Exit,
         msg::CompradorNaoValido,
         MsgDlgType::Information,
         false,
         {{"Código Funcionário", QVariant()}, {"Comprador Ordem Compra", QVariant()}}},
        {"comprador inativo",
         "Código Funcionário",
         8,
         &Detalhe::DBEdit7Exit,
         msg::CompradorInativo,
         MsgDlgType::Error,
         true,
         {{"Código Funcionário", 8}}},
        {"comprador zero",
         "Código Funcionário",
         0,
         &Detalhe::DBEdit7Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Comprador Ordem Compra", QVariant()}}},
    });
}

TEST_F(Cabecalho, PesquisaEscreveOCodigoERodaASaida) {
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Nested because the search is a second modal form opened from the detail; it too must be
        // set up before its button is clicked.
        ModalStep<TF_PesquisaGlobal5> escolha([&](TF_PesquisaGlobal5& p) {
            // The assessor type's entities only: the assessor and the inactive one.
            EXPECT_EQ(p.Query.RecordCount(), 2);
            // The search's "Entidade" column holds the entity's code, not its id, which is 3 here.
            // B_OK takes the record this call made current.
            p.Query.Locate(QStringLiteral("Entidade"), 103);
            p.B_OK->click();
        });
        d.SpeedButton12->click();
        EXPECT_TRUE(escolha.ran());
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsInteger(), 103);
        // The name shows that the exit rule ran after the search, not just that the code was
        // written.
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Assessor Pecuário"))->AsString(),
                  QStringLiteral("ASSESSOR TRES"));
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
