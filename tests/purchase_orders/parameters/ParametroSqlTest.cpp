/*
 * Runs the screen's SQL texts on real SQLite databases and checks the rows, joins and computed
 * columns they return. The fixture tests insert their own parameter rows and read them back
 * through a Query bound to the name Data_Base. The last test builds a complete demo database
 * instead, so it has to attach that name and set the default session itself, and undo the latter
 * before its session is destroyed.
 */
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "platform/erpdb/DemoData.h"
#include "platform/erpdb/ErpDatabase.h"
#include "purchase_orders/parameters/ParametroFixture.h"
#include "purchase_orders/parameters/ParametroSql.h"

namespace erp::test {
namespace {

namespace sql = purchase_orders::sql;

class ParametroSql : public ParametroFixture {
protected:
    // Joins code and name in the order the query delivers them, so a comparison covers the sorting
    // as well as the choice of rows.
    QStringList empresasDaLista() {
        db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(sql::Parametro);
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("Código"))->AsString() + QLatin1Char(' ') +
                     q.FieldByName(QStringLiteral("Empresa"))->AsString();
        return r;
    }
};

TEST_F(ParametroSql, ListaSoAsEmpresasPermitidasPorCodigo) {
    // Company 2 goes in before company 1, so a list that merely followed the insertion order would
    // fail.
    insereParametro(2);
    insereParametro(1);
    EXPECT_EQ(empresasDaLista(), (QStringList{"1 Empresa Um Ltda", "2 Empresa Dois S.A."}));

    // While the user has no row in USUARIO_EMPRESA both companies are listed; a single row for
    // TESTE turns that into a restriction to company 2.
    banco.exec(QStringLiteral("INSERT INTO TORQA.USUARIO_EMPRESA VALUES ('TESTE', 2)"));
    EXPECT_EQ(empresasDaLista(), QStringList{"2 Empresa Dois S.A."});
    // Another user's restriction does not apply.
    banco.exec(QStringLiteral("INSERT INTO TORQA.USUARIO_EMPRESA VALUES ('OUTRO', 1)"));
    EXPECT_EQ(empresasDaLista(), QStringList{"2 Empresa Dois S.A."});
}

TEST_F(ParametroSql, ColunasCalculadasEJuncoes) {
    // The first row finds a partner in every joined table. The second has a nature that does not
    // exist and no API or auto-text, which tests the other side of the joins.
    insereParametro(1,
                    QStringLiteral("NATUREZA_OPERACAO_CT, NICEPLANET_ID_API, ID_AUTO_TEXTO_PROPRIEDADE,"
                                   " ID_AUTO_TEXTO_ACEITE_OC"),
                    QStringLiteral("1352, 5, 10, 20"));
    insereParametro(2, QStringLiteral("NATUREZA_OPERACAO_CT, INFORMAR_GUIA_RECOLHIMENTO"),
                    QStringLiteral("9999, 1"));
    // The explicit NULL is there to show that the query turns it into 0, so the check box bound to
    // it gets a definite value.
    banco.exec(QStringLiteral("UPDATE TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO SET UNIDADE_COMPRA = 'KG',"
                              " UTILIZA_CONTRATO_MP = NULL WHERE CODIGO_EMPRESA = 2"));
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sql::Parametro);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // Holds the query by reference and reads its current row, so the same calls describe the
    // second row after Next.
    auto f = [&q](const char* campo) { return q.FieldByName(QString::fromUtf8(campo))->AsString(); };
    EXPECT_EQ(f("Unidade Compra"), QStringLiteral("@"));
    EXPECT_EQ(f("Natureza Operacao"), QStringLiteral("Aquisição de serviço de transporte"));
    EXPECT_EQ(f("NICEPLANET_NOME_API"), QStringLiteral("NicePlanet"));
    EXPECT_EQ(f("DESCRICAO_AUTO_TEXTO_PROP"), QStringLiteral("Propriedade bloqueada"));
    EXPECT_EQ(f("NOME_AUTO_TEXTO_ACEITE_OC"), QStringLiteral("Aceite futuro"));
    // Follows from the auto-text: the first row has number 10 and reads 1, the second has none and
    // reads 0.
    EXPECT_EQ(f("UTILIZA_NOTIFICACAO_PROP_BLOQ"), QStringLiteral("1"));
    EXPECT_EQ(f("INFORMAR_GUIA_RECOLHIMENTO"), QStringLiteral("0"));
    EXPECT_EQ(f("UTILIZA_CONTRATO_MP"), QStringLiteral("0"));
    q.Next();
    EXPECT_EQ(f("Natureza Operacao"), QString()); // outer join: an unknown nature still lists the row
    EXPECT_EQ(f("UTILIZA_NOTIFICACAO_PROP_BLOQ"), QStringLiteral("0"));
    EXPECT_EQ(f("INFORMAR_GUIA_RECOLHIMENTO"), QStringLiteral("1"));
    EXPECT_EQ(f("Unidade Compra"), QStringLiteral("KG"));
    EXPECT_EQ(f("UTILIZA_CONTRATO_MP"), QStringLiteral("0"));
}

TEST_F(ParametroSql, EmpresasDoEditorEPorcentagem) {
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(sql::Empresa);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("( 01) Empresa Um Ltda"));

    const qint64 id = insereParametro(1);
    inserePagamento(id, 1, 60);
    // The fraction is deliberate: 60 + 39.5 must come back as 99.5, neither rounded nor cut to a
    // whole number.
    inserePagamento(id, 2, 39.5);
    db::Query p;
    p.DatabaseName = QStringLiteral("Data_Base");
    p.SetSQL(sql::Porcentagem);
    p.ParamByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO")).SetAsInteger(id);
    p.Open();
    EXPECT_DOUBLE_EQ(p.FieldByName(QStringLiteral("PORCENTAGEM"))->AsFloat(), 99.5);
}

// The demo database shows the parameters of its first two companies, with their default payment forms.
TEST(ParametroDemo, DemoTemParametrosDasEmpresas) {
    // Declared first and therefore destroyed last: the session on the file inside it is closed
    // before the folder is removed.
    QTemporaryDir dir;
    auto connection = erpdb::createErpDatabase(dir.filePath(QStringLiteral("demo.db")), QStringLiteral("x"));
    auto owner = erpdb::trustedSession(std::move(connection), QStringLiteral("TORQA"), 1);
    erpdb::DemoOptions options;
    options.entities = 5;
    options.userPassword = QStringLiteral("x");
    erpdb::generateDemoData(*owner, options);
    // The default session is a bare pointer to an object owned by this test. The inner block ends
    // the queries and the attached database first, then the pointer is reset while owner still
    // exists.
    db::Session::setDefaultSession(owner.get());
    {
        db::Database base(QStringLiteral("Data_Base"));
        base.Attach(owner->handle());
        db::Query q;
        q.DatabaseName = QStringLiteral("Data_Base");
        q.SetSQL(sql::Parametro);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 2);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Unidade Compra"))->AsString(), QStringLiteral("@"));
        q.Next();
        EXPECT_EQ(q.FieldByName(QStringLiteral("Unidade Compra"))->AsString(), QStringLiteral("KG"));
        EXPECT_FALSE(q.FieldByName(QStringLiteral("NICEPLANET_NOME_API"))->IsNull());

        db::Query pagamentos;
        pagamentos.DatabaseName = QStringLiteral("Data_Base");
        pagamentos.SetSQL(sql::Pagamento);
        // The cursor was moved to the second company above, so it has to return to the first
        // before its id is bound to the payment query.
        q.First();
        pagamentos.ParamByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO"))
            .SetValue(q.FieldByName(QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO"))->Value());
        pagamentos.Open();
        ASSERT_EQ(pagamentos.RecordCount(), 2);
        EXPECT_EQ(pagamentos.FieldByName(QStringLiteral("Descrição"))->AsString(), QStringLiteral("À vista"));
        EXPECT_EQ(pagamentos.FieldByName(QStringLiteral("ESPECIE_TITULO"))->AsString(), QStringLiteral("DP"));
    }
    db::Session::setDefaultSession(nullptr);
}

} // namespace
} // namespace erp::test
