// The title list's query, defaults and save checks, and the detail's party rules, on a temporary database.
#include <QDate>
#include <QLabel>
#include <gtest/gtest.h>

#include "TituloFixture.h"
#include "forms/U_PesquisaGlobal.h"
#include "platform/core/Errors.h"
#include "platform/ui/controls/DbEdit.h"
#include "support/ModalStep.h"

using namespace erp;
using erp::test::Lista;
using erp::test::TituloFixture;

namespace {

// Walks the whole result from the first row to the end and returns the keys in the order the query
// gave them. Callers sort the list before comparing, since the order of rows is not what they
// test. Afterwards the query stands past its last row, so anything that needs a current row has to
// move it again.
QList<int> chaves(db::Query& q) {
    QList<int> r;
    for (q.First(); !q.Eof(); q.Next())
        r << q.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger();
    return r;
}

using TituloPagarTest = TituloFixture;

// Five titles are stored so that each one meets or breaks one condition of the query: 1 is plain,
// 2 is settled, 3 is in company 2 and not yet due, 4 has a species TESTE may not use, and 5 was
// created by another user. A wrong list of keys therefore points at the condition that failed.
TEST_F(TituloPagarTest, TheQueryKeepsToTheUsersSpeciesCreatorsAndPermittedCompanies) {
    // Dates are stored as a count of days from 30 December 1899, so today's number is worked out
    // the same way. The literal 46040 below is 18 January 2026 on this scale.
    const int hoje = int(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    titulo(1); // due long ago, open
    // The second argument adds columns to the insert and the third adds their values in the same
    // order, each beginning with its own comma.
    titulo(2, ", DATA_BAIXA", ", 46040");
    // Written out in full because this title needs another company. Its due date is ten days from
    // the day of the run, so it stays open and not due whenever the test runs.
    banco.exec(
        QStringLiteral(
            "INSERT INTO TORQA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, VALOR,"
            " DATA_VENCIMENTO, ORIGEM, USUARIO_CRIACAO) VALUES (3, 2, 2, 1, 2, 'N3', 5, %1, 'D', 'TESTE')")
            .arg(hoje + 10));
    titulo(4); // then a species TESTE may not use
    // The title is otherwise like title 1, so the species is the one reason left for it to be
    // missing from the results.
    banco.exec(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET SEQUENCIAL_ESPECIE_TITULO = 1 WHERE SEQUENCIAL_TITULO_PAGAR = 4");
    titulo(5);
    banco.exec(
        "UPDATE TORQA_FIN.TITULO_PAGAR SET USUARIO_CRIACAO = 'OUTRO' WHERE SEQUENCIAL_TITULO_PAGAR = 5");

    Lista l;
    // A key of 0 and a company of 0 mean no filter on them. The second case passes "N" for the
    // situations and still expects title 1, so a given key finds its title without any situation
    // being asked for. It does not override the user's limits, as the cases for titles 5 and 4
    // show.
    struct Caso {
        const char* nome;
        double chave;
        const char* situacoes;
        double empresa;
        QList<int> esperadas;
    } casos[] = {
        {"everything of the user", 0, "S", 0, {1, 2, 3}},
        {"the key alone", 1, "N", 0, {1}},
        {"another user's key", 5, "S", 0, {}},
        {"a species not released", 4, "S", 0, {}},
        {"company 2", 0, "S", 2, {3}},
    };
    for (const auto& c : casos) {
        // One list is reopened for every case, which also shows that no parameter of the case
        // before stays behind.
        l.abre(c.chave, QString::fromLatin1(c.situacoes), c.empresa);
        auto r = chaves(l.q());
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, c.esperadas) << c.nome;
    }
    // Open and not due (A, B), settled (D), overdue (A, C).
    auto abre = [&](const char* a, const char* liq, const char* v) {
        auto& q = l.q();
        // The query is closed before its parameters change and opened after them, so that the rows
        // come from the new values. Key and company go back to 0 because the last case above left
        // the company at 2.
        q.Close();
        q.ParamByName("CHAVE").SetValue(0);
        q.ParamByName("EMPRESA").SetValue(0);
        q.ParamByName("ABERTO").SetValue(a);
        q.ParamByName("LIQUIDADO").SetValue(liq);
        q.ParamByName("VENCIDO").SetValue(v);
        q.Open();
        auto r = chaves(q);
        std::sort(r.begin(), r.end());
        return r;
    };
    // Title 1 is open too, but its due date has passed, so it must be absent here and appear under
    // VENCIDO instead. The three calls divide titles 1, 2 and 3 with no overlap.
    EXPECT_EQ(abre("S", "N", "N"), QList<int>({3}));
    EXPECT_EQ(abre("N", "S", "N"), QList<int>({2}));
    EXPECT_EQ(abre("N", "N", "S"), QList<int>({1}));

    // An employee allowed to see everyone's titles sees OUTRO's; a user limited to company 1 loses company
    // 2's.
    banco.exec(
        "INSERT INTO TORQA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, VISUALIZAR_TITULO_PAGAR)"
        " VALUES (1, 'Teste', 'TESTE', 1)");
    // Until now TESTE had no row for company 2 and still saw title 3. A single row in
    // USUARIO_EMPRESA is enough to limit the user to the companies listed there.
    banco.exec("INSERT INTO TORQA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1)");
    l.abre(0);
    auto r = chaves(l.q());
    std::sort(r.begin(), r.end());
    // Title 3 is gone with company 2 and title 5 has come in. Title 4 stays out: seeing everyone's
    // titles does not lift the rule on species.
    EXPECT_EQ(r, QList<int>({1, 2, 5}));
}

// The remark is not touched by the edit, only VALOR is. If the query read the remark cut short,
// the save could write the short text back, so its length is checked in the data set and again in
// the table.
TEST_F(TituloPagarTest, TheQueryReadsTheWholeRemarkAndASaveKeepsIt) {
    const QString longa = QString(600, QLatin1Char('x'));
    titulo(7, ", OBSERVACAO", QStringLiteral(", '%1'").arg(longa));
    Lista l;
    l.abre(7);
    ASSERT_EQ(l.q().RecordCount(), 1);
    EXPECT_EQ(l.q().FieldByName("OBSERVACAO")->AsString().size(), 600);
    l.q().Edit();
    l.q().FieldByName("VALOR")->SetValue(250.0);
    l.q().Post();
    // The supplier's name through the title's description, cut from position 0 to 40 characters.
    EXPECT_EQ(l.q().FieldByName("FAVORECIDO")->AsString(), "PRODUTOR ATIVO");
    // Post leaves the change pending in the data set. ApplyUpdates sends it to the table, which is
    // why the stored values are read after this point.
    l.q().ApplyUpdates();
    l.q().CommitUpdates();
    EXPECT_EQ(
        banco
            .scalar("SELECT LENGTH(OBSERVACAO) FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7")
            .toInt(),
        600);
    EXPECT_EQ(
        banco.scalar("SELECT VALOR FROM TORQA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 7").toDouble(),
        250.0);
}

// The reload runs while the row is being edited, and has to bring in what another statement stored
// without making those values look like changes of the user.
TEST_F(TituloPagarTest, ReloadingATitleTakesTheStoredValuesAndWritesNothing) {
    titulo(9);
    Lista l;
    l.abre(9);
    l.q().Edit();
    // An occurrence changed the stored title meanwhile.
    banco.exec("UPDATE TORQA_FIN.TITULO_PAGAR SET ABATIMENTO = 12.5, DATA_VENCIMENTO = 46050"
               " WHERE SEQUENCIAL_TITULO_PAGAR = 9");
    // The row count of this table is taken before the reload, so that the comparison afterwards
    // shows whether the reload left rows in it.
    const int scratch = banco.count("TORQA.CLAUSULA_IN");
    l.detalhe().RecarregaTitulo();
    EXPECT_EQ(l.q().FieldByName("ABATIMENTO")->AsFloat(), 12.5);
    EXPECT_EQ(l.q().FieldByName("DATA_VENCIMENTO")->AsFloat(), 46050.0);
    // The species code is a column shown with the title, not one of the two that changed; it must
    // still be filled after the reload.
    EXPECT_EQ(l.q().FieldByName("CODIGO_ESPECIE")->AsString(), "TIT");
    // Values taken from the database must not count as pending, or the next save would send them
    // back as if they had been typed.
    EXPECT_FALSE(l.q().UpdatesPending());
    EXPECT_EQ(banco.count("TORQA.CLAUSULA_IN"), scratch);
    // The amount and the number are part of the condition, so the count is 1 only if the reload
    // left the rest of the stored row alone as well.
    EXPECT_EQ(
        banco.count("TORQA_FIN.TITULO_PAGAR", "ABATIMENTO = 12.5 AND VALOR = 100 AND NUMERO_TITULO = 'N9'"),
        1);
    // The header is locked afterwards, and the save statement is back.
    EXPECT_FALSE(l.detalhe().DBEdit7->isEnabled());
    // The first 40 characters reach into the table's name, enough to tell that the update of the
    // title itself is in place. Without it a later save would run some other statement.
    EXPECT_EQ(l.lista->UpdateSQL1.ModifySQL.Text().left(40),
              QStringLiteral("UPDATE /*PRG #4043*/ TORQA_FIN.TITULO_PA"));
}

// The same method is called three times on one new row: with an origin it ignores, with origin M,
// and with a company that has no parameter. The lock of the field must follow each answer, not
// just be set once.
TEST_F(TituloPagarTest, AChargeLocationParameterSetsAndLocksTheLocalCompanyOfAnEntryInvoiceTitle) {
    // Stored in lower case: compared with the connected user in upper case.
    banco.exec(
        "INSERT INTO TORQA_FIN.PARAMETRO_LOCAL_COBRANCA (CODIGO_EMPRESA, USUARIO, CODIGO_EMPRESA_LOCAL)"
        " VALUES (1, 'teste', 2)");
    Lista l;
    l.abre(1, "N");
    auto& d = l.detalhe();
    l.q().Insert();
    // A new title already gets local company 2 by default, the same as the parameter's. Setting 1
    // first makes the change to 2 visible.
    l.q().FieldByName("CODIGO_EMPRESA_LOCAL")->SetValue(1);
    d.DefineLocalCobranca(); // origin D: nothing
    EXPECT_EQ(l.q().FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    l.q().FieldByName("ORIGEM")->SetValue("M");
    d.DefineLocalCobranca();
    EXPECT_EQ(l.q().FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    // The name is filled together with the code, so the screen does not show the old company's
    // name beside the new number.
    EXPECT_EQ(l.q().FieldByName("RAZAO_SOCIAL_LOCAL")->AsString(), "Empresa Dois S.A.");
    EXPECT_FALSE(d.DBEdit13->isEnabled());
    // Another company without the parameter leaves it editable.
    l.q().FieldByName("CODIGO_EMPRESA")->SetValue(2);
    // The field was locked by the call before, so this proves that the method also unlocks it and
    // does not merely leave it as it was.
    d.DefineLocalCobranca();
    EXPECT_TRUE(d.DBEdit13->isEnabled());
    l.q().Cancel();
}

// The defaults are read right after Insert, before any Post, because the screen shows them as soon
// as a new title is begun.
TEST_F(TituloPagarTest, ANewTitleTakesItsDefaults) {
    Lista l;
    l.abre(1, "N");
    l.q().Insert();
    auto f = [&](const char* n) { return l.q().FieldByName(n); };
    // The key is already given at Insert, so rows that depend on the title can refer to it before
    // it is saved. In this database the first one is 1000.
    EXPECT_EQ(f("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1000);
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 1);
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), "Empresa Um Ltda");
    // The local company comes from the connection's company's parameters.
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 2);
    EXPECT_EQ(f("RAZAO_SOCIAL_LOCAL")->AsString(), "Empresa Dois S.A.");
    EXPECT_EQ(f("ORIGEM")->AsString(), "D");
    EXPECT_EQ(f("USUARIO_CRIACAO")->AsString(), "TESTE");
    EXPECT_EQ(f("CODIGO_USUARIO")->AsInteger(), 101);
    EXPECT_EQ(f("MODALIDADE_PAGAMENTO")->AsString(), "00");
    // TESTE may use TIT and ADT but not DUP: TIT comes first.
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "TIT");
    EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 2);
    EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO")->AsString(), QString::fromUtf8("Título"));
    EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 1);
    EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), "Real");
    // The value itself is compared, not its conversion to a number, so an empty field would not
    // pass as zero.
    for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA", "TAXA_BOLETO"})
        EXPECT_EQ(f(c)->Value(), QVariant(0.0)) << c;
    EXPECT_EQ(f("TIPO_DESCONTO")->AsString(), "P");
    EXPECT_EQ(f("DESC_TIPO_DESCONTO")->AsString(), "%");
    // Only the day is compared, as the default may carry a time.
    EXPECT_EQ(f("DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
    l.q().Cancel();

    // A user allowed no species gets species 0 and no code.
    banco.exec("DELETE FROM TORQA_FIN.ESPECIE_TITULO_USUARIO WHERE USUARIO = 'TESTE'");
    // The second Insert uses the same open list, so the permitted species must be looked up again
    // for each new title and not kept from the first one.
    l.q().Insert();
    EXPECT_EQ(f("SEQUENCIAL_ESPECIE_TITULO")->AsInteger(), 0);
    EXPECT_TRUE(f("CODIGO_ESPECIE")->IsNull());
}

// Each save check in its order, with its message, and nothing written.
TEST_F(TituloPagarTest, SaveChecksRefuseInTheirOrderWithTheirMessages) {
    // With these two rows TESTE is limited to companies 1 and 2. Company 3 below does exist, so
    // its refusal is about the permission and not about an unknown company.
    banco.exec("INSERT INTO TORQA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1)");
    banco.exec("INSERT INTO TORQA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 2)");
    banco.exec("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'Empresa Tres')");
    banco.exec("INSERT INTO TORQA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
    // Contract 9 belongs to supplier 50, while the titles below are for supplier 10.
    banco.exec("INSERT INTO TORQA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (9, "
               "1, 50)");
    // Every case starts from the same valid row and spoils one thing in it through altera. The
    // message then tells which check stopped the save.
    struct Caso {
        const char* nome;
        std::function<void(db::Query&)> altera;
        const char* mensagem;
    } casos[] = {
        {"no supplier", [](db::Query& q) { q.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear(); },
         "Fornecedor inexistente ou inativo!"},
        {"inactive supplier", [](db::Query& q) { q.FieldByName("CODIGO_FORNECEDOR")->SetValue(30); },
         "ATENÇÃO: Este fornecedor está inativo !"},
        {"inactive entity", [](db::Query& q) { q.FieldByName("CODIGO_FORNECEDOR")->SetValue(20); },
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"contract missing", [](db::Query& q) { q.FieldByName("ORIGEM")->SetValue("T"); },
         "É necessário informar o contrato !"},
        {"contract of another supplier",
         [](db::Query& q) {
             // Origin T makes a contract obligatory. The contract is filled in here so that the
             // check for a missing one passes and the check of its supplier is reached.
             q.FieldByName("ORIGEM")->SetValue("T");
             q.FieldByName("ID_CONTRATO")->SetValue(9);
         },
         "Este contrato não pertence a este fornecedor !"},
        {"company not permitted", [](db::Query& q) { q.FieldByName("CODIGO_EMPRESA")->SetValue(3); },
         "Empresa não permitida para este usuário! "},
        {"local company not permitted",
         [](db::Query& q) { q.FieldByName("CODIGO_EMPRESA_LOCAL")->SetValue(3); },
         "Local de Cobrança não permitido para este usuário! "},
        {"discount without date", [](db::Query& q) { q.FieldByName("DESCONTO")->SetValue(5.0); },
         "Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
         "favor, "
         "verifique!"},
        {"species not released", [](db::Query& q) { q.FieldByName("CODIGO_ESPECIE")->SetValue("DUP"); },
         "Espécie de título não permitida para o usuário! Por favor, verifique!"},
    };
    Lista l;
    l.abre(1, "N");
    for (const auto& c : casos) {
        l.q().Insert();
        // These four values and the defaults make a row that would be accepted. They are set
        // before altera runs, so that it can overwrite or clear them.
        l.q().FieldByName("CODIGO_FORNECEDOR")->SetValue(10);
        l.q().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetValue("PRODUTOR ATIVO");
        l.q().FieldByName("NUMERO_TITULO")->SetValue("NF1");
        l.q().FieldByName("VALOR")->SetValue(10.0);
        c.altera(l.q());
        // Emptied just before Post, so the list compared below holds the messages of the save
        // alone.
        dialogos->clear();
        // The check shows its message and then throws EAbort, which stops Post before the row is
        // accepted.
        EXPECT_THROW(l.q().Post(), core::EAbort) << c.nome;
        EXPECT_EQ(dialogos->texts(), QStringList{QString::fromUtf8(c.mensagem)}) << c.nome;
        // The row must stay in Insert after a refusal, so that the user can correct it and save
        // again without typing everything anew.
        EXPECT_EQ(l.q().State(), db::DataSetState::Insert) << c.nome;
        EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR"), 0) << c.nome;
        l.q().Cancel();
    }
    // A valid row passes every check and is stored as typed.
    l.q().Insert();
    // VALOR is not set here and keeps its default of 0, so an amount of zero is not refused by the
    // save.
    l.q().FieldByName("CODIGO_FORNECEDOR")->SetValue(10);
    l.q().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetValue("PRODUTOR ATIVO");
    l.q().FieldByName("NUMERO_TITULO")->SetValue("NF1");
    l.q().FieldByName("ABATIMENTO")->SetValue(3.0);
    l.q().Post();
    // The description comes from the stored title: none yet for a new one.
    EXPECT_TRUE(l.q().FieldByName("FAVORECIDO")->IsNull());
    // No occurrence history: the abatement is 0 whatever was typed.
    EXPECT_EQ(l.q().FieldByName("ABATIMENTO")->AsFloat(), 0.0);
    l.q().ApplyUpdates();
    l.q().CommitUpdates();
    // The bank's number was not typed and is stored as a dot, and the fine keeps its default of 0.
    EXPECT_EQ(banco.count("TORQA_FIN.TITULO_PAGAR", "NUMERO_TITULO_BANCO = '.' AND MULTA = 0"), 1);
}

// Both limits count in whole days and include their last day. Each is tried just outside and
// exactly on the limit.
TEST_F(TituloPagarTest, DueDateLimitAndEmissionWindow) {
    banco.exec("UPDATE TORQA_FIN.PARAMETROS SET DIAS_VENCIMENTO_FUTURO_PAGAR = 30, "
               "CODIGO_EMPRESA_LOCAL_TIT_PAGAR = 1");
    banco.exec("INSERT INTO TORQA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES "
               "('p$dias_emissao_titulo_avulso', 5)");
    Lista l;
    l.abre(1, "N");
    // Midnight is used so that adding days gives exact differences, with no part of a day to push
    // a date over a limit.
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    // Begins a title that is valid but for the two dates and leaves it unposted, so that each
    // caller can expect either acceptance or refusal from its own Post.
    auto novo = [&](const QDateTime& emissao, const QDateTime& vencimento) {
        l.q().Insert();
        l.q().FieldByName("CODIGO_FORNECEDOR")->SetValue(10);
        l.q().FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetValue("PRODUTOR ATIVO");
        l.q().FieldByName("NUMERO_TITULO")->SetValue("NF2");
        l.q().FieldByName("DATA_EMISSAO")->SetAsDateTime(emissao);
        l.q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(vencimento);
    };
    // Without cost rows the due-date limit is not checked.
    novo(hoje, hoje.addDays(40));
    EXPECT_NO_THROW(l.q().Post());
    // Drops the title that was posted but not applied, so it does not stay pending beside the next
    // one.
    l.q().CancelUpdates();
    // With one it is: a difference equal to the limit passes, one day more does not.
    banco.exec(
        "INSERT INTO TORQA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, VALOR)"
        " VALUES (1, 0, 1)");
    // The cost row is stored under title 0 and the query is opened on that key by hand. This gives
    // the detail a loaded cost row without a stored title to own it.
    l.detalhe().Q_Custo_Titulo_Pagar.Close();
    l.detalhe().Q_Custo_Titulo_Pagar.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(0);
    l.detalhe().Q_Custo_Titulo_Pagar.Open();
    novo(hoje, hoje.addDays(31));
    dialogos->clear();
    EXPECT_THROW(l.q().Post(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Data vencimento maior que 30 dias!"});
    // The refused row is still in Insert, so the date is corrected in place and posted again: 31
    // days was over the limit of 30, 30 days is not.
    l.q().FieldByName("DATA_VENCIMENTO")->SetAsDateTime(hoje.addDays(30));
    EXPECT_NO_THROW(l.q().Post());
    l.q().CancelUpdates();
    // With the cost rows closed the due-date limit no longer takes part, and the refusal below
    // comes from the emission date alone.
    l.detalhe().Q_Custo_Titulo_Pagar.Close();
    // Emission window of 5 days: 6 days back is refused with the range, 5 days back passes.
    novo(hoje.addDays(-6), hoje);
    dialogos->clear();
    EXPECT_THROW(l.q().Post(), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre %1 e %2")
                              .arg(QDate::currentDate().addDays(-5).toString("dd/MM/yyyy"),
                                   QDate::currentDate().toString("dd/MM/yyyy"))});
    l.q().FieldByName("DATA_EMISSAO")->SetAsDateTime(hoje.addDays(-5));
    EXPECT_NO_THROW(l.q().Post());
}

// The exit methods are called directly, without moving the focus. All steps share one edited row,
// so each depends on what the steps before left in it.
TEST_F(TituloPagarTest, PartyExitRulesRefuseWithTheirMessages) {
    titulo(8);
    Lista l;
    l.abre(8);
    auto& d = l.detalhe();
    l.q().Edit();
    auto f = [&](const char* n) { return l.q().FieldByName(n); };

    // A species that exists but is not released to the user is cleared.
    f("CODIGO_ESPECIE")->SetValue("DUP");
    // The field and the control's text are both set, which stands in for typing into the control.
    d.DBEdit15->setText("DUP");
    dialogos->clear();
    EXPECT_THROW(d.DBEdit15Exit(), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{"Espécie de título não permitida para o usuário! Por favor, verifique!"});
    EXPECT_TRUE(f("CODIGO_ESPECIE")->IsNull());
    f("CODIGO_ESPECIE")->SetValue("ADT");
    d.DBEdit15->setText("ADT");
    // A released species is accepted without an exception and its description is filled in.
    d.DBEdit15Exit();
    EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO")->AsString(), "Adiantamento");

    // Suppliers: blocked, inactive entity, unknown.
    d.DBEdit2->setText("40");
    f("CODIGO_FORNECEDOR")->SetValue(40);
    dialogos->clear();
    EXPECT_THROW(d.DBEdit2Exit(), core::EAbort);
    EXPECT_EQ(dialogos->texts(),
              QStringList{"Não é possível realizar esta operação com um fornecedor bloqueado"});
    f("CODIGO_FORNECEDOR")->SetValue(20);
    dialogos->clear();
    EXPECT_THROW(d.DBEdit2Exit(), core::EAbort);
    EXPECT_EQ(dialogos->texts().size(), 1);
    // The name is filled even though the supplier was refused, so the user can see which entity
    // the message is about.
    EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "AGROPECUARIA INATIVA LTDA");
    f("CODIGO_FORNECEDOR")->SetValue(999);
    // An unknown code does not stop the exit; it just empties the name. The save check refuses a
    // title without a supplier's name later.
    d.DBEdit2Exit();
    EXPECT_TRUE(f("RAZAO_SOCIAL_FORNECEDOR")->IsNull());
    f("CODIGO_FORNECEDOR")->SetValue(10);
    // Puts a usable supplier back, because the rules of the favoured party below depend on it.
    d.DBEdit2Exit();
    EXPECT_EQ(f("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "PRODUTOR ATIVO");

    // The favoured party must hold an account under the title's supplier.
    f("CODIGO_FAVORECIDO")->SetValue(40);
    dialogos->clear();
    EXPECT_THROW(d.edtFavorecidoExit(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Favorecido inválido, ou não ativo no Sistema!"});
    EXPECT_TRUE(f("RAZAO_FAVORECIDO")->IsNull());
    // Party 50 has an account under supplier 10, so its name, bank, branch and account are all
    // filled from that account.
    f("CODIGO_FAVORECIDO")->SetValue(50);
    d.edtFavorecidoExit();
    EXPECT_EQ(f("RAZAO_FAVORECIDO")->AsString(), "FAVORECIDO DO PRODUTOR");
    EXPECT_EQ(f("BANCO_FAV")->AsString(), "1-Banco do Brasil");
    EXPECT_EQ(f("CODIGO_AGENCIA_FAV")->AsString(), "1234-5");
    EXPECT_EQ(f("CONTA_CORRENTE_FAV")->AsString(), "99887-1");
    EXPECT_EQ(d.lblCgcFavorecido->text(), "CPF");

    // The favoured parties' search binds the title's supplier; without a supplier it is refused.
    TF_PesquisaGlobal pesquisa;
    // The button uses the search form through this global pointer, so a local form is put there.
    // It is set back to null before the test ends, as the pointer would otherwise outlive the
    // form.
    F_PesquisaGlobal = &pesquisa;
    // The checks inside the step run only if the search opens. This flag keeps the test from
    // passing when it does not.
    bool buscou = false;
    test::ModalStep<TF_PesquisaGlobal> busca([&](TF_PesquisaGlobal& p) {
        buscou = true;
        EXPECT_EQ(p.Query.ParamByName("CODIGO_FORNECEDOR").Value().toInt(), 10);
        // The supplier must be bound as a parameter and not written into the text of the query.
        EXPECT_FALSE(p.Query.SQL().Text().contains("= 10"));
        p.close();
    });
    f("CODIGO_FAVORECIDO")->Clear();
    d.btnFavorecidoClick();
    EXPECT_TRUE(buscou);
    // The search was closed without a choice, so the field must stay as empty as it was before the
    // click.
    EXPECT_TRUE(f("CODIGO_FAVORECIDO")->IsNull());
    f("CODIGO_FORNECEDOR")->Clear();
    dialogos->clear();
    EXPECT_THROW(d.btnFavorecidoClick(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Informe o Fornecedor!"});
    F_PesquisaGlobal = nullptr;

    // Companies outside the user's are refused before any name changes.
    banco.exec("INSERT INTO TORQA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('TESTE', 1)");
    // Restores the supplier cleared for the refusal above, so that the company is the one thing
    // wrong with the row.
    f("CODIGO_FORNECEDOR")->SetValue(10);
    f("CODIGO_EMPRESA")->SetValue(2);
    d.DBEdit20->setText("2");
    dialogos->clear();
    EXPECT_THROW(d.DBEdit20Exit(), core::EAbort);
    EXPECT_EQ(dialogos->texts(), QStringList{"Empresa não permitida!"});
    // The code is already 2 but the name is still that of company 1, which shows that the
    // permission is checked before the name is looked up.
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), "Empresa Um Ltda");

    // The number is rewritten on leaving it.
    f("NUMERO_TITULO")->SetValue(QString::fromUtf8("Nº$ação"));
    // Traced by character: the ordinal sign and the dollar sign each become a dot, ã loses its
    // tilde, and ç is kept.
    d.DBEdit1Exit();
    EXPECT_EQ(f("NUMERO_TITULO")->AsString(), QString::fromUtf8("N..açao"));
    l.q().Cancel();
}

} // namespace
