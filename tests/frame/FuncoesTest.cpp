/*
 * Runs the shared helper routines against a test database: lookups, session data, entity flags,
 * the scratch key table, the audit row, SQL text rewriting and the detection of changed records.
 * The fixture owns the database; a test calls a routine and then checks its result, or the rows it
 * left, through that same database. Most routines take no connection argument, so they depend on
 * the fixture having set one up beforehand. The audit flag is a global shared with the code under
 * test, and the fixture resets it after each test.
 */
#include <QBuffer>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include "frame/U_Funcoes.h"
#include "platform/core/Format.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredPackages.h"
#include "support/ErpTestDatabase.h"
#include "support/ScopedState.h"

namespace erp::test {
namespace {

class Funcoes : public ::testing::Test {
protected:
    // The flag outlives the fixture object, so a test that sets it would otherwise leave the audit
    // gate open for the next one.
    ~Funcoes() override { FlagAuditoria = false; }

    QVariant value(const QString& sql) { return erp.scalar(sql); }

    ErpTestDatabase erp;
};

// Turns a throw into its text, decoded as UTF-8 so that accents compare correctly. The marker text
// for no error makes a missing throw fail the comparison. Exceptions not derived from
// std::exception pass through.
template <class F> QString errorMessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("<no error>");
}

// ---- lookups ------------------------------------------------------------------------------------------

TEST_F(Funcoes, BuscaValorCampoFindsByTextKeyAndWrapsTheExtraConditionInParentheses) {
    const QString t = QStringLiteral("TORQA_VEN.ENTIDADE");
    const QString nome = QStringLiteral("NOME");
    const QString id = QStringLiteral("ID_ENTIDADE");
    // The key may be an integer, a double or text: 1, 3.0 and "2" each find their row. The empty
    // braces mean no extra condition.
    EXPECT_EQ(BuscaValorCampo(t, nome, id, {}, 1).toString(), QStringLiteral("PRODUTOR ATIVO"));
    EXPECT_EQ(BuscaValorCampo(t, nome, id, {}, 3.0).toString(), QStringLiteral("Nome com Acentuação"));
    EXPECT_EQ(BuscaValorCampo(t, nome, id, {}, QStringLiteral("2")).toString(),
              QStringLiteral("AGROPECUARIA INATIVA LTDA"));
    EXPECT_TRUE(BuscaValorCampo(t, nome, id, {}, 99).isNull());
    // Entity 2 exists but is inactive, so the extra condition removes it and the answer is null,
    // just as for the unknown key 99.
    EXPECT_TRUE(BuscaValorCampo(t, nome, id, QStringLiteral("ATIVA = 1"), 2).isNull());
    // Without the parentheses the OR would answer for any key.
    EXPECT_EQ(BuscaValorCampo(t, nome, id, QStringLiteral("ATIVA = 0 OR 1 = 1"), 3).toString(),
              QStringLiteral("Nome com Acentuação"));
    // Both halves of the condition are false for entity 3, so the right key alone is not enough to
    // get an answer.
    EXPECT_TRUE(BuscaValorCampo(t, nome, id, QStringLiteral("ATIVA = 0 OR 1 = 0"), 3).isNull());
}

TEST_F(Funcoes, BuscaRegistroCamposGivesEveryColumnAsTextOrNothing) {
    auto campos = BuscaRegistroCampos(QStringLiteral("TORQA_VEN.ENTIDADE"),
                                      QStringLiteral("ID_ENTIDADE, NOME, CNPJ_CPF"),
                                      QStringLiteral("ID_ENTIDADE"), {}, 3);
    // ASSERT rather than EXPECT, because the lines below dereference the result and index into it.
    ASSERT_TRUE(campos);
    ASSERT_EQ(campos->Count(), 3);
    EXPECT_EQ((*campos)[0].Name(), QStringLiteral("ID_ENTIDADE"));
    EXPECT_EQ((*campos)[0].Value().toString(), QStringLiteral("3"));
    EXPECT_EQ((*campos)[1].Value().toString(), QStringLiteral("Nome com Acentuação"));
    EXPECT_EQ((*campos)[1].DataType, db::FieldType::String);
    // An empty column arrives as a valid value holding empty text, so callers can use toString()
    // without telling it from a missing one.
    EXPECT_TRUE((*campos)[2].Value().isValid());
    EXPECT_EQ((*campos)[2].Value().toString(), QString());

    // Entity 2 fails the ATIVA = 1 condition. No matching row gives an empty result, not a record
    // full of blanks.
    EXPECT_FALSE(BuscaRegistroCampos(QStringLiteral("TORQA_VEN.ENTIDADE"), QStringLiteral("NOME"),
                                     QStringLiteral("ID_ENTIDADE"), QStringLiteral("ATIVA = 1"), 2));
}

TEST_F(Funcoes, LeConfiguracaoReadsOneColumnOrNullWithoutTheRow) {
    EXPECT_EQ(LeConfiguracao(QStringLiteral("ativa_log_auditoria")).toInt(), 0);
    EXPECT_EQ(LeConfiguracao(QStringLiteral("MASCARA_CPF")).toString(), QStringLiteral("999.999.999-99;0;_"));
    // With the only configuration row gone, the read must give null instead of throwing.
    erp.exec(QStringLiteral("DELETE FROM TORQA.CONFIG_TORQA"));
    EXPECT_TRUE(LeConfiguracao(QStringLiteral("ativa_log_auditoria")).isNull());
}

TEST_F(Funcoes, CompanyUserAndClockOfTheSession) {
    // The session starts in company 1, and the routine follows each SET_EMPRESA instead of keeping
    // an earlier answer.
    EXPECT_EQ(RetornaEmpresaAtual(), QVariant(1));
    erp.exec(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;"));
    EXPECT_EQ(RetornaEmpresaAtual(), QVariant(2));

    EXPECT_EQ(RetornaUsuarioBanco(), QStringLiteral("TESTE"));
    EXPECT_EQ(RetornaCodigoUsuarioBanco(), 101);

    const QDateTime agora(QDate(2024, 7, 1), QTime(14, 35, 12));
    // Server time comes from the session's clock, so fixing that clock makes an exact comparison
    // possible.
    erp.session().setClock([agora] { return agora; });
    EXPECT_EQ(RetornaDataHoraServidor(), agora);
}

TEST_F(Funcoes, RetornaNomeEmpresaInUpperCase) {
    // The accented name shows that upper-casing covers more than ASCII: í, ç and ã become Í, Ç and
    // Ã. fromUtf8 keeps those letters intact on the way into the SQL text.
    erp.exec(QString::fromUtf8(
        "INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (5, 'Frigorífico Ação')"));
    EXPECT_EQ(RetornaNomeEmpresa(1), QStringLiteral("EMPRESA UM LTDA"));
    EXPECT_EQ(RetornaNomeEmpresa(5), QStringLiteral("FRIGORÍFICO AÇÃO"));
    // An unknown positive code gives empty text, while zero and negative codes give the label for
    // all companies.
    EXPECT_EQ(RetornaNomeEmpresa(99), QString());
}

TEST(FuncoesSemBanco, RetornaNomeEmpresaOfZeroOrLessAsksNoDatabase) {
    // This test uses no fixture. Confirming first that no database answers to the alias is what
    // proves that the calls below get by without one.
    ASSERT_EQ(db::Database::FindByAlias(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(RetornaNomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(RetornaNomeEmpresa(-1), QStringLiteral("<Todas>"));
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "errors are swallowed";
}

TEST_F(Funcoes, RetornaLogotipoEmpresaReadsTheCurrentCompanysLogo) {
    // No company has been given a logo yet, and the result is a null image, not an error.
    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull());

    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    db::Binds b;
    b.set(QStringLiteral("LOGO"), png);
    // The PNG bytes travel as a bound parameter, since binary data cannot be spliced into the SQL
    // text. The logo goes to company 2 while the session is still in company 1.
    erp.exec(QStringLiteral("UPDATE TORQA_FIS.EMPRESA SET LOGOTIPO = :LOGO WHERE CODIGO_EMPRESA = 2"), b);

    EXPECT_TRUE(RetornaLogotipoEmpresa().isNull()) << "company 1 has no logo";
    erp.exec(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;"));
    const QImage lido = RetornaLogotipoEmpresa();
    EXPECT_EQ(lido.size(), QSize(40, 20));
    // PNG is lossless, so the pixel can be compared exactly.
    EXPECT_EQ(lido.pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(Funcoes, ProximoValorSequenciaTrimsTheNameAndNamesAMissingSequence) {
    // The blanks around the name must not reach the SQL. The second call, without blanks, has to
    // continue the same sequence, which is why it gives exactly one more.
    const double primeiro = ProximoValorSequencia(QStringLiteral("  TORQA_VEN.SQ_ENTIDADE "));
    EXPECT_EQ(ProximoValorSequencia(QStringLiteral("TORQA_VEN.SQ_ENTIDADE")), primeiro + 1);
    // The message carries the trimmed name, so the trimming happens before the error text is
    // built.
    EXPECT_EQ(errorMessageOf([] { ProximoValorSequencia(QStringLiteral("  TORQA.SQ_NAO_EXISTE  ")); }),
              QStringLiteral("Sequence TORQA.SQ_NAO_EXISTE não existe!"));
}

TEST_F(Funcoes, EntityFlags) {
    // Entity 0 is stored with its ignore flag set, so that the last check can only pass if key 0
    // is answered regardless of the row.
    erp.exec(
        QStringLiteral("INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, IGNORAR_CONSULTA_SEFAZ)"
                       " VALUES (0, 'ENTIDADE ZERO', 1, 1)"));
    EXPECT_EQ(EntidadeAtiva(1), 1);
    EXPECT_EQ(EntidadeAtiva(2), 0);
    // The two routines treat an unknown entity in opposite ways: it counts as inactive here, but
    // as one to be consulted further down.
    EXPECT_EQ(EntidadeAtiva(99), 0);
    EXPECT_TRUE(EntidadeConsultaSefaz(1));
    EXPECT_FALSE(EntidadeConsultaSefaz(2));
    EXPECT_TRUE(EntidadeConsultaSefaz(99));
    EXPECT_TRUE(EntidadeConsultaSefaz(0)) << "entity 0 is never ignored";
}

TEST_F(Funcoes, DeveConsultarSefazByContextCompanyAndEntity) {
    // The fixture's company 1 asks for the registry on orders only; company 2 has no parameters.
    const struct {
        const char* contexto;
        double empresa;
        double entidade;
        bool consulta;
    } casos[] = {
        {"PEDIDO", 1, 1, true},        {"PEDIDO", 1, 2, false}, {"PEDIDO", 1, 0, true},
        {"PEDIDO", 0, 1, true},        {"pedido", 1, 1, false}, {"ENTIDADE", 1, 1, false},
        {"DESCONHECIDO", 1, 1, false}, {"PEDIDO", 2, 1, false},
    };
    // PEDIDO is on for company 1, so entity 1 passes, entity 2 is stopped by its own ignore flag
    // and entity 0 passes without one. Company 0 resolves to the session's company, here 1. The
    // context is case-sensitive, and an unknown one answers false. Company 2 answers false for
    // want of a parameter row.
    for (const auto& c : casos)
        EXPECT_EQ(DeveConsultarSefaz(QString::fromLatin1(c.contexto), c.empresa, c.entidade), c.consulta)
            << c.contexto << " " << c.empresa << " " << c.entidade;

    // Each context reads its own column: switching this one on opens FATORIGINACAO.
    erp.exec(QStringLiteral(
        "UPDATE TORQA_VEN.PARAMETROS SET CONSULTAR_SEFAZ_FAT_ORIGINACAO = 1 WHERE CODIGO_EMPRESA = 1"));
    EXPECT_TRUE(DeveConsultarSefaz(QStringLiteral("FATORIGINACAO"), 1, 1));
    // PEDIDO with company 0 and entity 1 was true in the table above; only the session's company
    // changes before the call is repeated.
    erp.exec(QStringLiteral("BEGIN TORQA.PKG_TORQA.SET_EMPRESA(2); END;"));
    EXPECT_FALSE(DeveConsultarSefaz(QStringLiteral("PEDIDO"), 0, 1)) << "company 0 is the session's";
}

TEST_F(Funcoes, ExisteRecursoIntegracaoNeedsAConfiguredApi) {
    erp.exec(QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL)"
                            " VALUES (1, 'Webhook Ordem Compra', 'https://hooks.example/oc')"));
    erp.exec(QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL)"
                            " VALUES (2, 'Monitoramento', NULL)"));
    erp.exec(
        QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                       " NOME_RECURSO) VALUES (1, 1, 'ORDEM_COMPRA')"));
    erp.exec(
        QStringLiteral("INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                       " NOME_RECURSO) VALUES (2, 2, 'STATUS')"));
    // The API name matches on a part and the resource name only as a whole, both without regard to
    // case. "webhook" finds "Webhook Ordem Compra", but "ORDEM" does not find the resource
    // ORDEM_COMPRA.
    EXPECT_TRUE(ExisteRecursoIntegracao(QStringLiteral("webhook"), QStringLiteral("ordem_compra")));
    EXPECT_TRUE(ExisteRecursoIntegracao(QStringLiteral("ORDEM"), QStringLiteral("Ordem_Compra")));
    EXPECT_FALSE(ExisteRecursoIntegracao(QStringLiteral("webhook"), QStringLiteral("ORDEM")));
    EXPECT_FALSE(ExisteRecursoIntegracao(QStringLiteral("Monitoramento"), QStringLiteral("STATUS")))
        << "no URL";
    // STATUS exists, but under the other API; a resource counts only together with the API it
    // belongs to.
    EXPECT_FALSE(ExisteRecursoIntegracao(QStringLiteral("webhook"), QStringLiteral("STATUS")));
}

TEST_F(Funcoes, VerificaLiberacaoVencimentoPassesTheFiveArgumentsInOrder) {
    // Declared before the routine that captures it by reference, so that it outlives that routine.
    db::StoredArgs recebidos;
    // Answers for the five-argument package function while in scope and copies what it receives.
    // The arguments are positional, so swapping two of them would go unnoticed without the checks
    // below.
    const ScopedRoutine liberacao(ScopedRoutine::Kind::Function,
                                  "TORQA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", 5,
                                  [&recebidos](db::Session&, const db::StoredArgs& a) {
                                      recebidos = a;
                                      return QVariant(qlonglong(1));
                                  });
    const QDateTime vencimento(QDate(2024, 8, 10), QTime(0, 0));
    EXPECT_EQ(VerificaLiberacaoVencimento(1, 77, QStringLiteral("NF-123"), QStringLiteral("SUPERVISOR"),
                                          vencimento),
              1);
    // Stops the test before the indexing below can run past the end.
    ASSERT_EQ(recebidos.size(), 5u);
    EXPECT_EQ(recebidos[0].toDouble(), 1);
    EXPECT_EQ(recebidos[1].toDouble(), 77);
    EXPECT_EQ(recebidos[2].toString(), QStringLiteral("NF-123"));
    EXPECT_EQ(recebidos[3].toString(), QStringLiteral("SUPERVISOR"));
    // The due date crosses to the database as a day count, not as a date value.
    EXPECT_EQ(recebidos[4].toDouble(), core::DateTimeToDays(vencimento));
}

TEST_F(Funcoes, AbreConsultaHandsOverAnOpenQuery) {
    // The caller owns the query through this pointer. The raw pointer returned is the same object,
    // so it must not be deleted and is valid only as long as the owner holds it.
    std::unique_ptr<db::Query> consulta;
    db::Query* q =
        AbreConsulta(consulta, QStringLiteral("SELECT NOME FROM TORQA_VEN.ENTIDADE ORDER BY ID_ENTIDADE"));
    ASSERT_EQ(q, consulta.get());
    EXPECT_TRUE(q->Active());
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("PRODUTOR ATIVO"));
}

// ---- scratch key table -----------------------------------------------------------------------------------

TEST_F(Funcoes, InsereClausulaInPicksTheColumnByTheValuesKind) {
    const QDateTime dia(QDate(2024, 5, 2), QTime(0, 0));
    // Integers and doubles go to NUMERO, a date to DATA as a day count, and text to CARACTER with
    // NUMERO left null. The key 15 is shared by all four rows.
    InsereClausulaIn(15, 12);
    InsereClausulaIn(15, 12.5);
    InsereClausulaIn(15, dia);
    InsereClausulaIn(15, QStringLiteral("PE"));
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("CHAVE = 15 AND NUMERO = 12")),
              1);
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("CHAVE = 15 AND NUMERO = 12.5")),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT DATA FROM TORQA.CLAUSULA_IN WHERE DATA IS NOT NULL")).toDouble(),
              core::DateTimeToDays(dia));
    EXPECT_EQ(
        erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("CARACTER = 'PE' AND NUMERO IS NULL")),
        1);

    // A null, a boolean and a byte array have no column of their own and are refused. The boolean
    // is the subtle one, since QVariant would readily convert it to the number 1.
    for (const QVariant& invalido : {QVariant(), QVariant(true), QVariant(QByteArray("x"))})
        EXPECT_EQ(errorMessageOf([&] { InsereClausulaIn(15, invalido); }),
                  QStringLiteral("Tipo de dado inválido!"));
    // Still the four rows from above: a refused value must leave nothing behind.
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN")), 4);
}

TEST_F(Funcoes, AListUnderOneKeyFeedsAnInClause) {
    // The key keeps lists apart: 25 holds 1 and 3 and 26 holds 2, so the subquery for 25 matches
    // two entities.
    InsereClausulaIn(25, 1);
    InsereClausulaIn(25, 3);
    InsereClausulaIn(26, 2);
    EXPECT_EQ(
        erp.count(QStringLiteral("TORQA_VEN.ENTIDADE"),
                  QStringLiteral("ID_ENTIDADE IN (SELECT NUMERO FROM TORQA.CLAUSULA_IN WHERE CHAVE = 25)")),
        2);
    // Clears one key only; the row under 26 has to survive, since another list may be in use at
    // the same time.
    LimpaClausulaIn(25);
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("CHAVE = 25")), 0);
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("CHAVE = 26")), 1);
}

// ---- audit row -------------------------------------------------------------------------------------------

TEST_F(Funcoes, TheAuditRowIsWrittenOnlyWhenItsGateIsOpen) {
    // Both conditions must hold: the stored value is 0 and the flag is set. The value 1, a NULL
    // and a missing row each keep the gate shut even with the flag set.
    const struct {
        const char* configuracao; // SQL value of ativa_log_auditoria; null: no row
        bool lista;
        bool grava;
    } casos[] = {{"0", true, true},
                 {"1", true, false},
                 {"NULL", true, false},
                 {nullptr, true, false},
                 {"0", false, false}};
    for (const auto& c : casos) {
        // Both tables are emptied in each round, so the count below belongs to this case alone and
        // the null case really has no configuration row.
        erp.exec(QStringLiteral("DELETE FROM TORQA.LOG_TORQA"));
        erp.exec(QStringLiteral("DELETE FROM TORQA.CONFIG_TORQA"));
        if (c.configuracao)
            erp.exec(QStringLiteral("INSERT INTO TORQA.CONFIG_TORQA (ATIVA_LOG_AUDITORIA) VALUES (%1)")
                         .arg(QLatin1String(c.configuracao)));
        FlagAuditoria = c.lista;
        QString observacao = QStringLiteral("Ordem 15 alterada");
        GravaLogAuditoria(observacao, QStringLiteral("ALTERAR"), QStringLiteral("F_OrdemCompra"));
        EXPECT_EQ(erp.count(QStringLiteral("TORQA.LOG_TORQA")), c.grava ? 1 : 0)
            << (c.configuracao ? c.configuracao : "no row") << " list " << c.lista;
    }
}

TEST_F(Funcoes, TheAuditRowCarriesUserServerTimeFormActionAndObservation) {
    const QDateTime agora(QDate(2024, 7, 1), QTime(9, 15, 30));
    erp.session().setClock([agora] { return agora; });
    FlagAuditoria = true;
    // The quotes would end a string literal and the two hyphens would start a comment if this text
    // were pasted into the SQL, so it has to come back unchanged.
    QString observacao = QStringLiteral("Preço 'alterado' -- sem efeito");
    GravaLogAuditoria(observacao, QStringLiteral("GRAVAR"), QStringLiteral("F_Parametro"));

    db::ResultSet rs;
    erp.session().execute(
        QStringLiteral("SELECT USUARIO, DATA, FORM, ACTION, OBSERVACAO FROM TORQA.LOG_TORQA"), {}, &rs);
    ASSERT_EQ(rs.rows.size(), 1u);
    const auto& r = rs.rows.front();
    EXPECT_EQ(r[0].toString(), QStringLiteral("TESTE"));
    // DATA holds the server's time as a day count, so the expected value is converted the same
    // way.
    EXPECT_EQ(r[1].toDouble(), core::DateTimeToDays(agora));
    EXPECT_EQ(r[2].toString(), QStringLiteral("F_Parametro"));
    EXPECT_EQ(r[3].toString(), QStringLiteral("GRAVAR"));
    EXPECT_EQ(r[4].toString(), observacao);
}

TEST_F(Funcoes, TheAuditBlockCommitsTheWholeSessionAndSwallowsItsOwnFailure) {
    FlagAuditoria = true;
    QString observacao = QStringLiteral("x");
    // Row 42 is inserted inside an open transaction, then the audit call runs, then everything is
    // rolled back. The row survives because the audit block has already committed the session, the
    // caller's work included. Work done before an audit call can therefore no longer be undone.
    erp.session().startTransaction();
    InsereClausulaIn(1, 42);
    GravaLogAuditoria(observacao, QStringLiteral("A"), QStringLiteral("F"));
    erp.session().rollback();
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.CLAUSULA_IN"), QStringLiteral("NUMERO = 42")), 1);
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.LOG_TORQA")), 1);

    // Dropping the table makes the audit insert fail; the failure must not reach the operation
    // being audited.
    erp.exec(QStringLiteral("DROP TABLE TORQA.LOG_TORQA"));
    EXPECT_NO_THROW(GravaLogAuditoria(observacao, QStringLiteral("A"), QStringLiteral("F")));
}

TEST_F(Funcoes, TheSchemaOwnerLeavesNoAuditRow) {
    // The schema owner's own session. The flag is set below and the fixture's configuration value
    // is 0, so the gate would be open for another user and only the user name can keep the row
    // out.
    auto dono = erp.openSession(QStringLiteral("TORQA"), 1);
    const ScopedDefaultSession owner(dono.get());
    erp.database().Attach(dono->handle());
    // Declared after the session and the default-session guard, so it runs before them on the way
    // out: the database lets go of the handle while the session behind it still exists.
    const auto detach = qScopeGuard([this] { erp.database().Detach(); });
    FlagAuditoria = true;
    QString observacao = QStringLiteral("x");
    GravaLogAuditoria(observacao, QStringLiteral("A"), QStringLiteral("F"));
    EXPECT_EQ(erp.count(QStringLiteral("TORQA.LOG_TORQA")), 0);
}

// ---- SQL text
// ----------------------------------------------------------------------------------------------

TEST(SubstituiTexto, ReplacesEveryOccurrenceOnceAndLeftToRight) {
    // Inserted text is not searched again: "aaa" with a replaced by aa gives six letters and ends
    // there, and each colon of "x::y" doubles once, giving four. An empty search text changes
    // nothing, and case matters.
    const struct {
        const char *texto, *antigo, *novo, *resultado;
    } casos[] = {
        {"aXbXc", "X", "YY", "aYYbYYc"}, {"aaa", "a", "aa", "aaaaaa"}, {"abc", "", "z", "abc"},
        {"ABC", "b", "x", "ABC"},        {"abab", "ab", "", ""},       {"x::y", ":", "::", "x::::y"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SubstituiTexto(QString::fromLatin1(c.texto), QString::fromLatin1(c.antigo),
                                 QString::fromLatin1(c.novo)),
                  QString::fromLatin1(c.resultado))
            << c.texto << " / " << c.antigo;
}

TEST_F(Funcoes, SubstituiTextoSQLRewritesEachLineAndTheParametersFollow) {
    db::Query q(&erp.database());
    q.SQL().Add(QStringLiteral("SELECT NOME FROM TORQA_VEN.ENTIDADE"));
    q.SQL().Add(QStringLiteral("WHERE ID_ENTIDADE = :CHAVE"));
    // The parameter list must be rebuilt from the new text: the lookup of ID below works only if
    // the renamed placeholder is known to the query.
    SubstituiTextoSQL(q, QStringLiteral(":CHAVE"), QStringLiteral(":ID"));
    EXPECT_EQ(q.SQL().lines(),
              (QStringList{"SELECT NOME FROM TORQA_VEN.ENTIDADE", "WHERE ID_ENTIDADE = :ID"}));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(3);
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("Nome com Acentuação"));
}

TEST_F(Funcoes, AtivaBlocosSQLSwitchesNamedBlocksIntoCommentsAndBack) {
    // In the active form the (I) and (F) marks are comments closed on their own, so the SQL
    // between them is live. CRITERIO-A appears twice, because a name may mark several blocks and
    // all of them must switch together.
    const QStringList ligado = {
        "SELECT ID_ENTIDADE FROM TORQA_VEN.ENTIDADE WHERE 1 = 1",
        "/*CRITERIO-A(I)*/ AND ATIVA = :ATIVA /*CRITERIO-A(F)*/",
        "/*CRITERIO-B(I)*/ AND ID_ENTIDADE > :MINIMO /*CRITERIO-B(F)*/",
        "/*CRITERIO-A(I)*/ AND ATIVA = :ATIVA /*CRITERIO-A(F)*/",
    };
    // The (R) marks lose their inner comment ends, which turns the whole block into a single
    // comment. The colon is doubled so that ::ATIVA is no longer taken for a parameter.
    const QStringList desligado = {
        "SELECT ID_ENTIDADE FROM TORQA_VEN.ENTIDADE WHERE 1 = 1",
        "/*CRITERIO-A(R) AND ATIVA = ::ATIVA CRITERIO-A(R)*/",
        "/*CRITERIO-B(I)*/ AND ID_ENTIDADE > :MINIMO /*CRITERIO-B(F)*/",
        "/*CRITERIO-A(R) AND ATIVA = ::ATIVA CRITERIO-A(R)*/",
    };
    db::Query q(&erp.database());
    q.SQL().SetText(ligado.join(QLatin1Char('\n')));

    AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-A")}, false);
    EXPECT_EQ(q.SQL().lines(), desligado);
    // Had the parameter stayed in the list, the query would still expect a value for a block that
    // no longer runs.
    EXPECT_EQ(q.GetParams().FindParam(QStringLiteral("ATIVA")), nullptr);
    q.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(0);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3) << "a switched-off block filters nothing";

    AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-A")}, false);
    EXPECT_EQ(q.SQL().lines(), desligado) << "already off";

    // CRITERIO-B was on all along and must come through untouched, while CRITERIO-A gets back its
    // exact earlier text, single colon included.
    AtivaBlocosSQL(q, {QStringLiteral("CRITERIO-A"), QStringLiteral("CRITERIO-B")}, true);
    EXPECT_EQ(q.SQL().lines(), ligado);
    q.ParamByName(QStringLiteral("ATIVA")).SetAsInteger(1);
    q.ParamByName(QStringLiteral("MINIMO")).SetAsInteger(0);
    q.Open();
    // Two of the three entities are active, so the restored condition really filters.
    EXPECT_EQ(q.RecordCount(), 2);
}

// ---- record changed
// ----------------------------------------------------------------------------------------

TEST_F(Funcoes, RegistroAlteradoComparesTextsInEditAndValuesInInsert) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    db::Query q(&erp.database());
    q.SQL().Add(
        QStringLiteral("SELECT ID_ENTIDADE, NOME, ATIVA FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID"));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(1);
    EXPECT_FALSE(RegistroAlterado(&q)) << "closed";
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "browse";

    // Entering edit mode is not a change in itself; a field has to differ from its old text.
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("OUTRO NOME"));
    EXPECT_TRUE(RegistroAlterado(&q));
    q.FieldByName(QStringLiteral("NOME"))->SetAsString(QStringLiteral("PRODUTOR ATIVO"));
    // The float 1.0 has the same text as the stored 1, so it does not count as a change.
    q.FieldByName(QStringLiteral("ATIVA"))->SetAsFloat(1.0);
    EXPECT_FALSE(RegistroAlterado(&q)) << "typed back to the old texts";
    q.Cancel();

    q.Insert();
    EXPECT_FALSE(RegistroAlterado(&q));
    // A new record has no old texts to compare with, so having a value is enough; even 0 counts,
    // as it is not null.
    q.FieldByName(QStringLiteral("ATIVA"))->SetAsInteger(0);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.Cancel();

    q.ParamByName(QStringLiteral("ID")).SetAsInteger(99);
    // The new parameter value takes effect only on reopening. Key 99 finds nothing, so the query
    // is open but has no current row.
    q.Close();
    q.Open();
    EXPECT_FALSE(RegistroAlterado(&q)) << "no current record";
}

TEST_F(Funcoes, RegistroAlteradoSeesAChangedLogo) {
    db::Query q(&erp.database());
    q.SQL().Add(
        QStringLiteral("SELECT CODIGO_EMPRESA, LOGOTIPO FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"));
    q.Open();
    q.Edit();
    EXPECT_FALSE(RegistroAlterado(&q));
    // Blob fields take part in the comparison too. The explicit length hands over exactly four
    // bytes without relying on a terminating zero.
    q.FieldByName(QStringLiteral("LOGOTIPO"))->SetAsBytes(QByteArray("\x89PNG", 4));
    EXPECT_TRUE(RegistroAlterado(&q));
}

} // namespace
} // namespace erp::test
