// The order detail's header lookups: each edit's exit rule with a code of the right role, of another role,
// of an inactive entity and empty, the messages it shows, what it writes into the row and whether it
// refuses; the searches write the chosen code and run the same rule.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "forms/U_PesquisaGlobal5.h"
#include "platform/core/Errors.h"
#include "platform/os/Os.h"
#include "platform/ui/controls/DbCheckBox.h"
#include "platform/ui/controls/DbEdit.h"
#include "purchase_orders/OrdemCompraFixture.h"
#include "purchase_orders/detail/OrdemCompraDetalheRegras.h"
#include "purchase_orders/detail/U_OrdemCompraDetalhe.h"
#include "purchase_orders/list/OrdemCompraRegras.h"
#include "support/ModalStep.h"

namespace erp::test {
namespace {

namespace msg = purchase_orders::msg;
using Detalhe = TF_OrdemCompraDetalhe;
using ui::MsgDlgType;

// One row of a lookup table test. The tables fill it by position, so a field added or moved here
// shifts the values in every table below.
struct Caso {
    const char* nome;
    const char* campo; // the code typed
    QVariant codigo;
    // The exit handler is called through this pointer, without moving the focus, so a case tests
    // the rule by itself.
    void (Detalhe::*saida)();
    QString mensagem; // empty: none
    // Compared only when `mensagem` is not empty; cases without a message still have to fill it.
    MsgDlgType tipo;
    // True when the handler must throw EAbort, which is how an exit rule refuses to let the user
    // go on. A message alone is no refusal: several cases warn and still return normally.
    bool recusa;
    // Values are compared as text, so a number matches whatever numeric type the field has, and an
    // empty QVariant matches both a null column and an empty string. It does not match 0, which
    // reads "0".
    std::vector<std::pair<const char*, QVariant>> esperado; // row columns afterwards
};

// Adds what the lookups need beyond the base rows: an inactive entity, two buyers, distances per
// company and a blocked property. Order 5 is the single order in the database, so the list's
// Altera button opens it without any row being located first.
class Cabecalho : public OrdemCompraFixture {
protected:
    Cabecalho() {
        // Entity 4 is inactive and has both roles, 60 and 50, so code 104 serves the inactive case
        // of the assessor and of the producer. Buyer 8 is linked to that entity while buyer 7 is
        // linked to active entity 1. Property 1 gets three different pairs of distances, 5/7 of
        // its own, 50/70 and 12/30, so that a result shows which pair was taken.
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
                 // Property 1 is nearer company 1's plant than its own figures say.
                 "UPDATE TORQA_PEC.PROPRIEDADE_RURAL SET DISTANCIA_TERRA = 5, DISTANCIA_ASFALTO = 7 WHERE "
                 "ID_PROPRIEDADE_RURAL = 1",
                 "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL_DISTANCIA VALUES (1, 2, 50, 70)",
                 "INSERT INTO TORQA_PEC.PROPRIEDADE_RURAL_DISTANCIA VALUES (1, 1, 12, 30)",
                 "INSERT INTO TORQA_PEC.HISTORICO_BLOQUEIO_PROPRIEDADE VALUES (1, 3, 46000, 'B', NULL, "
                 "'Embargo "
                 "ambiental')",
             })
            banco.exec(QString::fromUtf8(sql));
        // Dated today, so that it falls in the period the list shows on opening.
        insereOrdem(5, QDate::currentDate(), "PE");
    }

    // Opens order 5 and runs each case on its row, back in the opening state between cases.
    void roda(const std::vector<Caso>& casos) {
        TF_OrdemCompra& l = abreLista();
        // Must exist before the click on Altera below: the detail is modal, so the click returns
        // only after this function has worked on the form and closed it.
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            for (const Caso& c : casos) {
                // Only the recorded dialogs are cleared here. The row keeps what earlier cases
                // wrote, so the order of cases in a table matters: a case may expect a name that
                // the one before it filled in.
                dialogos->clear();
                d.MainTable->FieldByName(QString::fromUtf8(c.campo))->SetValue(c.codigo);
                bool recusou = false;
                // EAbort is the one exception taken as an expected result; another kind is not
                // turned into a refusal here.
                try {
                    (d.*c.saida)();
                } catch (const core::EAbort&) {
                    recusou = true;
                }
                EXPECT_EQ(recusou, c.recusa) << c.nome;
                if (c.mensagem.isEmpty()) {
                    EXPECT_TRUE(dialogos->calls().empty())
                        << c.nome << ": " << dialogos->texts().join('|').toStdString();
                } else {
                    // Fatal, because the next two lines read the first recorded call and there
                    // must be one.
                    ASSERT_EQ(dialogos->calls().size(), 1u) << c.nome;
                    EXPECT_EQ(dialogos->calls()[0].text, c.mensagem) << c.nome;
                    EXPECT_EQ(dialogos->calls()[0].type, c.tipo) << c.nome;
                }
                for (const auto& [coluna, valor] : c.esperado)
                    EXPECT_EQ(d.MainTable->FieldByName(QString::fromUtf8(coluna))->Value().toString(),
                              valor.toString())
                        << c.nome << " " << coluna;
            }
            // Drops the edits of the cases before leaving, so the form closes without an edited
            // row.
            d.MainTable->Cancel();
            d.B_Sair->click();
        });
        l.B_Altera->click();
        // Without this check, a detail that never opened would let the test pass with no case run.
        ASSERT_TRUE(passo.ran());
        EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    }
};

// Code 103 is entity 3, an active assessor. Code 101 exists but has only the producer role: code
// and name are emptied, while the entity id already found, 1, stays in the row. Code 104 is
// refused and stays in the edit. Code 999 matches no entity, gets the same message and refusal as
// an inactive one, and leaves id 0. An empty code clears id and name without a word.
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

// Code 102 leads to entity 2 and producer 2, whose PREVIDENCIA is null and is shown as "Não
// Informado". Code 103 is an assessor, so the name is emptied but the owner id stays at 3. Code
// 104 has the producer role and is refused for being inactive. Zero counts as no code: no message,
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

// Property 1 takes the distances stored for company 1, 12 + 30 = 42, and not its own 5 and 7.
// Properties 2 (another producer's) and 3 (blocked) only warn: the typed id stays, and "Fazenda
// Um" is still there from the first case, so these cases must follow it. An unknown buyer, 99, is
// emptied without refusal, unlike an unknown assessor; the inactive buyer 8 is refused and kept.
TEST_F(Cabecalho, PropriedadeEComprador) {
    roda({
        {"propriedade do pecuarista",
         "ID_PROPRIEDADE_RURAL",
         1,
         &Detalhe::DBEdit3Exit,
         {},
         MsgDlgType::Information,
         false,
         {{"Propriedade Rural", "Fazenda Um"},
          {"NUMERO_CAR", "CAR-1"},
          {"Distância Terra", 12},
          {"Distância Asfalto", 30},
          {"Distância Total", 42}}},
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

// F3 in each header code edit opens that edit's search, as its button does.
TEST_F(Cabecalho, F3NoCodigoAbreSuaPesquisa) {
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // The label names the edit in a failure message, since the same checks run for all six.
        const std::pair<const char*, QWidget*> edits[] = {
            {"assessor", d.DBEdit1},
            {"pecuarista", d.DBEdit2},
            {"propriedade", d.DBEdit3},
            {"comprador", d.DBEdit7},
            {"procedencia", d.DBEdt_Procedencia},
            {"moeda", d.DBEdit4},
        };
        for (const auto& [nome, edit] : edits) {
            // A disabled edit would not react to the key, and the failure would look like a
            // missing search.
            ASSERT_TRUE(edit->isEnabled()) << nome;
            bool abriu = false;
            // A new step for each edit, living only for this turn of the loop. It cancels the
            // search, so no code is chosen and the edits that follow find the row as it was.
            ModalStep<TF_PesquisaGlobal5> pesquisa([&](TF_PesquisaGlobal5& p) {
                abriu = true;
                p.B_Cancela->click();
            });
            // The edit gets the focus first, as when a user presses F3 in it.
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F3);
            EXPECT_TRUE(abriu) << nome;
        }
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

TEST_F(Cabecalho, PesquisaEscreveOCodigoERodaASaida) {
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Nested in the detail's own step: the search opens on top of the detail, and this step
        // must be ready before the button below is clicked.
        ModalStep<TF_PesquisaGlobal5> escolha([&](TF_PesquisaGlobal5& p) {
            // The assessor type's entities only: the assessor and the inactive one.
            EXPECT_EQ(p.Query.RecordCount(), 2);
            // The search's "Entidade" column holds the typed code, 103, not the entity id 3.
            p.Query.Locate(QStringLiteral("Entidade"), 103);
            p.B_OK->click();
        });
        d.SpeedButton12->click();
        EXPECT_TRUE(escolha.ran());
        // The code shows that the choice reached the row. The name checked next is what the exit
        // rule fills in for 103, so it shows that the rule ran as well.
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Código Assessor"))->AsInteger(), 103);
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

namespace erp::test {
namespace {

// The signature flag has three outcomes: 1 for 'UE', 0 for an unknown 'XX' and null when the field
// is empty. Since values are compared as text, 0 and null are told apart here. Both unknown codes
// raise a warning and are emptied, but only the unknown responsible entity, 999, also refuses; the
// unknown origin lets the user go on.
TEST_F(Cabecalho, ProcedenciaEResponsavelAbate) {
    roda({
        {"procedência com conferência",
         "SIGLA",
         "UE",
         &Detalhe::DBEdt_ProcedenciaExit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_DESTINO_ABATE", 2},
          {"DESCRICAO_DESTINO_ABATE", QStringLiteral("União Européia")},
          {"EXIGE_CONFERENCIA_ASSINATURA", 1}}},
        {"sigla inexistente",
         "SIGLA",
         "XX",
         &Detalhe::DBEdt_ProcedenciaExit,
         msg::SiglaNaoCadastrada,
         MsgDlgType::Warning,
         false,
         {{"SIGLA", QVariant()},
          {"DESCRICAO_DESTINO_ABATE", QVariant()},
          {"EXIGE_CONFERENCIA_ASSINATURA", 0}}},
        {"sem procedência",
         "SIGLA",
         QVariant(),
         &Detalhe::DBEdt_ProcedenciaExit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_DESTINO_ABATE", QVariant()}, {"EXIGE_CONFERENCIA_ASSINATURA", QVariant()}}},
        {"responsável",
         "CODIGO_RESPONSAVEL_ABATE",
         102,
         &Detalhe::DBEDT_ResponsavelAbateExit,
         {},
         MsgDlgType::Information,
         false,
         {{"ID_ENTIDADE_RESPONSAVEL_ABATE", 2}, {"RESPONSAVEL_ABATE", "PRODUTORA JURIDICA LTDA"}}},
        {"responsável inexistente",
         "CODIGO_RESPONSAVEL_ABATE",
         999,
         &Detalhe::DBEDT_ResponsavelAbateExit,
         msg::ResponsavelNaoEncontrado,
         MsgDlgType::Warning,
         true,
         {{"CODIGO_RESPONSAVEL_ABATE", QVariant()}, {"RESPONSAVEL_ABATE", QVariant()}}},
    });
}

// Covers the signature card panel of the detail. The card has to be stored before the list and the
// detail are opened, so each test calls cartao() first.
class Cartao : public Cabecalho {
protected:
    // Order 5's origin requires the check; producer 1 has a card named `nome`.
    void cartao(const QString& nome, const QVariant& vigencia = QVariant()) {
        // Touches every order, which here means order 5 alone. Origin 2 is the seeded one with
        // EXIGE_CONFERENCIA_ASSINATURA = 1.
        banco.exec(QStringLiteral("UPDATE TORQA_PEC.ORDEM_COMPRA_GADO SET ID_DESTINO_ABATE = 2"));
        db::Binds b;
        b.set(QStringLiteral("NOME"), nome);
        b.set(QStringLiteral("ARQUIVO"), QByteArray("%PDF-1.4 cartao"));
        // Null by default, which the tests use for a card without an end of validity; a day number
        // gives it one.
        b.set(QStringLiteral("VIGENCIA"), vigencia);
        banco.exec(
            QStringLiteral("INSERT INTO TORQA_PEC.PECUARISTA_ASSINATURA (ID_PECUARISTA_ASSINATURA, "
                           "ID_PECUARISTA, DATA_INCLUSAO, DATA_VIGENCIA, CARTAO_ASSINATURA_NOME, "
                           "CARTAO_ASSINATURA_ARQUIVO) VALUES (1, 1, 46000, :VIGENCIA, :NOME, :ARQUIVO)"),
            b);
    }
    // Opens order 5 and clicks the card button; returns the path written.
    QString abreCartao() {
        TF_OrdemCompra& l = abreLista();
        ModalStep<Detalhe> passo([&](Detalhe& d) {
            // isHidden() tells whether the widget itself was hidden, whereas isVisible() would
            // also be false because of a hidden parent, such as a page not on top.
            EXPECT_FALSE(d.pnlCartaoAssinatura->isHidden());
            EXPECT_EQ(d.lblCartaoAssinatura->text(), QStringLiteral("Cartão de Assinatura Anexado"));
            EXPECT_FALSE(d.bVisualizarCartaoAssinatura->isHidden());
            d.bVisualizarCartaoAssinatura->click();
            // No Cancel is needed before leaving, as nothing in the row was edited.
            d.B_Sair->click();
        });
        l.B_Altera->click();
        EXPECT_TRUE(passo.ran());
        EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
        // The path is worked out here, not read from the form: the working folder plus the bare
        // file name, which the caller compares with what was really opened.
        return QDir(os::workingFolder()).filePath(QStringLiteral("cartao_teste.pdf"));
    }
};

TEST_F(Cartao, DocumentoAbertoPeloSistema) {
    // The stored name is a full Windows path, yet the file is expected as plain cartao_teste.pdf
    // in the working folder: the folders in the stored name must not decide where it is written.
    cartao(QStringLiteral("C:\\Cartoes\\cartao_teste.pdf"));
    const QString caminho = abreCartao();
    ASSERT_EQ(dialogos->calls().size(), 1u);
    EXPECT_EQ(dialogos->calls()[0].kind, ScriptedDialogs::Kind::ShellOpen);
    EXPECT_EQ(dialogos->calls()[0].text, caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-1.4 cartao"));
    // Neither group nor others may read the written copy, since it holds a person's signature
    // card.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    // The working folder is outside the test database, so the file has to be removed by hand.
    // QFile closes the file before removing it.
    f.remove();
}

TEST_F(Cartao, OutroTipoSoSalvoNaPastaDoUsuario) {
    cartao(QStringLiteral("cartao_teste.exe"));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        d.bVisualizarCartaoAssinatura->click();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    const QString caminho = QDir(os::workingFolder()).filePath(QStringLiteral("cartao_teste.exe"));
    // The whole list is compared, so the message that the file was saved must be the only text
    // recorded. The path appears in it with the platform's own separators.
    EXPECT_EQ(dialogos->texts(), QStringList{msg::cartaoSalvo(QDir::toNativeSeparators(caminho))});
    EXPECT_TRUE(QFile::exists(caminho));
    QFile::remove(caminho);
}

TEST_F(Cartao, ExpiradoNaoOfereceOCartao) {
    // The same kind of card as in the first test, now with an end of validity, which is what
    // changes the label and takes the button away.
    cartao(QStringLiteral("cartao_teste.pdf"), 46100);
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        EXPECT_TRUE(
            d.lblCartaoAssinatura->text().startsWith(QStringLiteral("Cartão de Assinatura Expirado em ")));
        EXPECT_TRUE(d.bVisualizarCartaoAssinatura->isHidden());
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
}

} // namespace
} // namespace erp::test

namespace erp::test {
namespace {

TEST_F(Cabecalho, FunruralDoPecuarista) {
    // The rates and the producers' kinds are written before the list opens, so the detail finds
    // them on loading. The two rates differ, 1.5 for 'F' and 2.05 for 'J', so the figure shown
    // tells which kind was used.
    for (const char* sql : {
             "UPDATE TORQA_PEC.PARAMETROS SET IMPRIME_INSS = 1, FUNRURAL_PESSOA_FISICA = 1.5, "
             "FUNRURAL_PESSOA_JURIDICA = 2.05, DESCRICAO_FUNRURAL = 'Funrural' WHERE CODIGO_EMPRESA = 1",
             "UPDATE TORQA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 1, TIPO_PESSOA = 'F' WHERE ID_ENTIDADE = 1",
             "UPDATE TORQA_PEC.PECUARISTA SET DESTACA_FUNRURAL = 1, TIPO_PESSOA = 'J' WHERE ID_ENTIDADE = 2",
         })
        banco.exec(QString::fromUtf8(sql));
    TF_OrdemCompra& l = abreLista();
    ModalStep<Detalhe> passo([&](Detalhe& d) {
        // Order 5 belongs to producer 1, kind 'F', hence 1.5, both in the label and in the number
        // kept by the form.
        EXPECT_EQ(d.lblFunrural->text(), QStringLiteral("1.5"));
        EXPECT_EQ(d.Label27->text(), QStringLiteral("Funrural"));
        EXPECT_DOUBLE_EQ(d.v_aliquota_funrural, 1.5);
        EXPECT_FALSE(d.DBCheckBox4->isHidden());
        // Another producer, a legal entity: not exempt any more by its kind.
        d.MainTable->FieldByName(QStringLiteral("Código Pecuarista"))->SetValue(102);
        // SetValue writes the row without leaving the edit, so the exit rule has to be called to
        // bring in the new producer.
        d.DBEdit2Exit();
        EXPECT_EQ(d.MainTable->FieldByName(QStringLiteral("Funrural"))->AsInteger(), 1);
        d.MainTable->Cancel();
        d.B_Sair->click();
    });
    l.B_Altera->click();
    ASSERT_TRUE(passo.ran());
    EXPECT_TRUE(dialogos->texts().isEmpty()) << dialogos->texts().join('|').toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

} // namespace
} // namespace erp::test
