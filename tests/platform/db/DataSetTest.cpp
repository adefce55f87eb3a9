// The dataset layer over a real temporary ERP database.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Errors.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/postgresql/PostgresConnection.h"
#include "platform/db/sqlite/SqliteConnection.h"
#include "support/ErpTestDatabase.h"
#include "support/ErrorAssertions.h"

using namespace erp;
using namespace erp::db;

namespace {

class DataSetTest : public ::testing::Test {
protected:
    test::ErpTestDatabase erp;

    std::unique_ptr<Query> query(const QString& sql) {
        auto q = std::make_unique<Query>();
        q->DatabaseName = "Data_Base";
        q->SetSQL(sql);
        return q;
    }
};

TEST_F(DataSetTest, ParametersByNameNumberAndLiteralColons) {
    erp.session().setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    auto q = query("SELECT /*PRG# 1*/ NOME, TO_CHAR(SYSDATE, 'HH24:MI') HORA, :1 + :1 DOBRO\n"
                   "FROM TORQA_VEN.ENTIDADE\n/* Clausula WHERE */\nWHERE ID_ENTIDADE = :Id -- fim");
    ASSERT_EQ(q->ParamCount(),
              2); // a repeated name is one parameter; a colon inside a literal is no parameter
    q->ParamByName("1").SetAsInteger(21);
    q->ParamByName("ID").SetAsFloat(1);
    q->Open();
    EXPECT_EQ(q->FieldByName("nome")->AsString(), "PRODUTOR ATIVO");
    EXPECT_EQ(q->FieldByName("Dobro")->AsInteger(), 42);
    EXPECT_EQ(q->FieldByName("HORA")->AsString(), "14:07");
    EXPECT_EQ(q->Fields(0)->FieldName(), "NOME"); // unquoted names come back upper case
    auto quoted = query("SELECT NOME \"Nome\", ID_ENTIDADE \"Código\" FROM TORQA_VEN.ENTIDADE");
    quoted->Open();
    EXPECT_EQ(quoted->Fields(0)->FieldName(), "Nome");
    EXPECT_EQ(quoted->Fields(1)->FieldName(), QString::fromUtf8("Código"));
    EXPECT_THROW(q->FieldByName("NAO_EXISTE"), EDatabaseError);
}

TEST_F(DataSetTest, ChangingSqlClosesAndKeepsParameterValues) {
    auto q = query("SELECT NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ID");
    q->ParamByName("ID").SetAsInteger(2);
    q->Open();
    const int marker = 0;
    q->SQL().Add("AND ATIVA = :ATIVA");
    EXPECT_FALSE(q->Active());
    EXPECT_EQ(q->ParamByName("ID").AsInteger(), 2);
    q->ParamByName("ATIVA").SetAsInteger(marker);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
}

// A failed query leaves its dataset closed; whatever the screen does next gets a message in Portuguese.
TEST_F(DataSetTest, WorkOnAClosedDatasetIsRefusedInPortuguese) {
    auto q = query("SELECT NOME FROM TORQA_VEN.ENTIDADE");
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"First", [&] { q->First(); }},   {"Last", [&] { q->Last(); }}, {"Insert", [&] { q->Insert(); }},
        {"Append", [&] { q->Append(); }}, {"Edit", [&] { q->Edit(); }},
    };
    for (const auto& [name, operation] : cases) {
        SCOPED_TRACE(name);
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(),
                      QString::fromUtf8("Não é possível executar esta operação com a consulta fechada."));
        }
        EXPECT_FALSE(q->Active());
    }
}

// What a user may meet when a screen misuses a dataset: the platform's refusals are in Portuguese too.
TEST_F(DataSetTest, MisuseOfAnOpenDatasetIsRefusedInPortuguese) {
    auto q = query("SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 3");
    q->Open();
    auto vazia = query("SELECT NOME FROM TORQA_VEN.ENTIDADE WHERE 1 = 0");
    vazia->Open();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"O campo 'NOME' deve ser preenchido.",
         [&] {
             q->FieldByName("NOME")->Required = true;
             q->Edit();
             q->FieldByName("NOME")->Clear();
             q->Post();
         }},
        {"Não é possível executar esta operação com a consulta vazia.", [&] { vazia->Delete(); }},
    };
    for (const auto& [message, operation] : cases) {
        SCOPED_TRACE(message);
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(message));
        }
    }
}

TEST_F(DataSetTest, FieldsConvertAndFormat) {
    auto q = query(
        "SELECT ID_ENTIDADE, NOME, 1234567.891 VALOR, TO_DATE('05/03/2024 14:30','DD/MM/YYYY HH24:MI') DATA,"
        " E_MAIL FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 3");
    q->DeclareFieldType("DATA", FieldType::DateTime);
    q->Open();
    EXPECT_EQ(q->FieldByName("ID_ENTIDADE")->DataType(), FieldType::Integer);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), QString::fromUtf8("Nome com Acentuação"));
    auto* valor = q->FieldByName("VALOR");
    valor->DisplayFormat = "##,###,##0.00";
    EXPECT_EQ(valor->DisplayText(), "1.234.567,89");
    auto* data = q->FieldByName("DATA");
    EXPECT_EQ(data->AsDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    data->DisplayFormat = "dd/mm/yyyy";
    EXPECT_EQ(data->DisplayText(), "05/03/2024");
    EXPECT_TRUE(q->FieldByName("E_MAIL")->IsNull());
    EXPECT_EQ(q->FieldByName("E_MAIL")->AsFloat(), 0.0);
    EXPECT_THROW(q->FieldByName("NOME")->AsFloat(), core::EConvertError);
    // Conversion errors speak the screens' language.
    try {
        q->FieldByName("NOME")->AsInteger();
        FAIL();
    } catch (const core::EConvertError& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8("'Nome com Acentuação' não é um valor inteiro válido"));
    }
}

// A whole-number field takes typed text with a fraction as an error, never as the number cut short.
TEST_F(DataSetTest, AWholeNumberFieldRefusesATypedFraction) {
    auto q = query("SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1");
    q->Open();
    q->Edit();
    Field* id = q->FieldByName("ID_ENTIDADE");
    for (const char* typed : {"2,5", "2.5", "-0,1"}) {
        SCOPED_TRACE(typed);
        EXPECT_ERROR(id->SetAsString(typed), core::EConvertError,
                     QStringLiteral("'%1' não é um valor inteiro válido").arg(typed));
        EXPECT_EQ(id->AsInteger(), 1);
    }
    for (const auto& [typed, value] : {std::pair{"7", 7}, {" 12 ", 12}, {"3,0", 3}}) {
        id->SetAsString(typed);
        EXPECT_EQ(id->AsInteger(), value) << typed;
    }
    q->Cancel();
}

TEST_F(DataSetTest, StatesEventsAndOldValues) {
    auto q = query("SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
    std::vector<std::string> events;
    q->BeforeEdit = [&](DataSet&) { events.push_back("BeforeEdit"); };
    q->BeforePost = [&](DataSet&) { events.push_back("BeforePost"); };
    q->AfterPost = [&](DataSet&) { events.push_back("AfterPost"); };
    q->OnNewRecord = [&](DataSet& d) {
        events.push_back("OnNewRecord");
        d.FieldByName("NOME")->SetAsString("NOVO");
    };
    q->CachedUpdates = true;
    q->Open();
    q->Edit();
    EXPECT_EQ(q->State(), DataSetState::Edit);
    q->FieldByName("NOME")->SetAsString("ALTERADO");
    EXPECT_EQ(q->FieldByName("NOME")->OldValue().toString(), "PRODUTOR ATIVO");
    EXPECT_EQ(q->FieldByName("NOME")->NewValue().toString(), "ALTERADO");
    q->Post();
    q->Append();
    EXPECT_FALSE(q->Modified()); // defaults of OnNewRecord are not the user's changes
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "NOVO");
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeEdit", "BeforePost", "AfterPost", "OnNewRecord"}));
}

TEST_F(DataSetTest, SilentAbortInBeforePostKeepsTheTypedValues) {
    auto q = query("SELECT ID_ENTIDADE, NOME FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1");
    q->BeforePost = [](DataSet&) { throw core::EAbort(); };
    q->Open();
    q->Edit();
    q->FieldByName("NOME")->SetAsString("DIGITADO");
    EXPECT_THROW(q->Post(), core::EAbort);
    EXPECT_EQ(q->State(), DataSetState::Edit);
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "DIGITADO");
}

class CachedUpdatesTest : public DataSetTest {
protected:
    void SetUp() override {
        q = query("SELECT ID_ENTIDADE, NOME, ATIVA FROM TORQA_VEN.ENTIDADE ORDER BY ID_ENTIDADE");
        q->CachedUpdates = true;
        u.ModifySQL.SetText("UPDATE TORQA_VEN.ENTIDADE SET NOME = :NOME, ID_ENTIDADE = :ID_ENTIDADE\n"
                            "WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        u.InsertSQL.SetText(
            "INSERT INTO TORQA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (:ID_ENTIDADE, :NOME)");
        u.DeleteSQL.SetText("DELETE FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE");
        q->UpdateObject = &u;
        q->Open();
    }
    std::unique_ptr<Query> q;
    UpdateSQL u;
};

TEST_F(CachedUpdatesTest, ApplyWritesModifyInsertAndDeleteByTheOldKey) {
    q->Edit();
    q->FieldByName("ID_ENTIDADE")->SetAsInteger(100); // the key itself changes
    q->FieldByName("NOME")->SetAsString("RENOMEADO");
    q->Post();
    q->Append();
    q->FieldByName("ID_ENTIDADE")->SetAsInteger(200);
    q->FieldByName("NOME")->SetAsString("INSERIDO");
    q->Post();
    q->Locate("ID_ENTIDADE", 2);
    q->Delete();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE"), 3); // nothing written before apply
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "ID_ENTIDADE = 100 AND NOME = 'RENOMEADO'"), 1);
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "ID_ENTIDADE IN (1, 2)"), 0);
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "ID_ENTIDADE = 200"), 1);
}

// A row written here holds what was written, not what the database made of it (a save procedure may
// complete it): changing it again is checked by its key, so it is not taken for another user's change,
// while a row gone from the database is still refused.
TEST_F(CachedUpdatesTest, ARowWrittenHereIsCheckedByItsKeyUntilReadAgain) {
    auto save = [&] {
        q->ApplyUpdates();
        q->CommitUpdates();
    };
    q->Append();
    q->FieldByName("ID_ENTIDADE")->SetAsInteger(300);
    q->FieldByName("NOME")->SetAsString("novo");
    q->Post();
    save();
    erp.exec("UPDATE TORQA_VEN.ENTIDADE SET NOME = UPPER(NOME) WHERE ID_ENTIDADE = 300");
    for (const char* nome : {"SEGUNDA", "TERCEIRA"}) {
        q->Edit();
        q->FieldByName("NOME")->SetAsString(nome);
        q->Post();
        save();
        EXPECT_EQ(
            erp.count("TORQA_VEN.ENTIDADE", QStringLiteral("ID_ENTIDADE = 300 AND NOME = '%1'").arg(nome)),
            1);
    }

    erp.exec("DELETE FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 300");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("QUARTA");
    q->Post();
    EXPECT_DB_ERROR(q->ApplyUpdates(), "O registro foi alterado ou excluído por outro usuário.");
    EXPECT_TRUE(q->UpdatesPending());
}

TEST_F(CachedUpdatesTest, FailedApplyWritesNothingAndLeavesRowsPending) {
    q->Edit();
    q->FieldByName("NOME")->SetAsString("PRIMEIRO");
    q->Post();
    q->Append();
    q->FieldByName("ID_ENTIDADE")->SetAsInteger(3); // duplicate key
    q->FieldByName("NOME")->SetAsString("DUPLICADO");
    q->Post();
    erp.database().StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);
    erp.database().Rollback();
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "NOME = 'PRIMEIRO'"), 0);
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError); // outside a transaction too
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "NOME = 'PRIMEIRO'"), 0);
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(q->RecordCount(), 3);
    q->First();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "PRODUTOR ATIVO");
}

TEST_F(DataSetTest, FieldsWithBlanksAndAccentsBindByQuotedName) {
    auto q = query(
        "SELECT ID_ENTIDADE \"Código\", NOME \"Razão Social\" FROM TORQA_VEN.ENTIDADE WHERE ID_ENTIDADE = 1");
    UpdateSQL u;
    u.ModifySQL.SetText(
        "UPDATE TORQA_VEN.ENTIDADE SET NOME = :\"Razão Social\" WHERE ID_ENTIDADE = :\"OLD_Código\"");
    q->CachedUpdates = true;
    q->UpdateObject = &u;
    q->Open();
    q->Edit();
    q->FieldByName("Razão Social")->SetAsString("NOVO NOME");
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "ID_ENTIDADE = 1 AND NOME = 'NOVO NOME'"), 1);
}

TEST_F(CachedUpdatesTest, CommentOnlyStatementsAcceptTheRowAndRunNothing) {
    u.ModifySQL.SetText("/* nada a gravar */");
    q->Edit();
    q->FieldByName("NOME")->SetAsString("SO NA MEMORIA");
    q->Post();
    EXPECT_NO_THROW(q->ApplyUpdates());
    q->CommitUpdates();
    EXPECT_EQ(q->FieldByName("NOME")->AsString(), "SO NA MEMORIA");
    EXPECT_EQ(erp.count("TORQA_VEN.ENTIDADE", "NOME = 'SO NA MEMORIA'"), 0);
}

TEST_F(DataSetTest, LocateBookmarksAndMasterDetail) {
    erp.exec("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (1, 'API Um', "
             "'http://x')");
    erp.exec("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (2, 'API Dois')");
    for (auto [id, api, nome] : {std::tuple{1, 1, "pedido"}, {2, 1, "entidade"}, {3, 2, "titulo"}})
        erp.exec(QStringLiteral(
                     "INSERT INTO TORQA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API,"
                     " NOME_RECURSO) VALUES (%1, %2, '%3')")
                     .arg(id)
                     .arg(api)
                     .arg(nome));
    auto master = query("SELECT ID_INTEGRACAO_API, NOME FROM TORQA_MAT.INTEGRACAO_API ORDER BY 1");
    DataSource ds(master.get());
    auto detail = query("SELECT NOME_RECURSO FROM TORQA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = "
                        ":ID_INTEGRACAO_API ORDER BY 1");
    detail->SetDataSource(&ds);
    master->Open();
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 2);
    master->Next();
    EXPECT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->FieldByName("NOME_RECURSO")->AsString(), "titulo");

    EXPECT_TRUE(master->Locate("NOME", QVariant("api u"), {true, true}));
    EXPECT_EQ(master->RecNo(), 1);
    EXPECT_FALSE(master->Locate("NOME", QVariant("api u"))); // case and whole key by default
    const Bookmark b = master->GetBookmark();
    master->Last();
    master->GotoBookmark(b);
    EXPECT_EQ(master->FieldByName("ID_INTEGRACAO_API")->AsInteger(), 1);
}

TEST_F(DataSetTest, ClientDatasetKeepsRowsInMemory) {
    ClientDataset c;
    c.AddFieldDef("CODIGO", FieldType::Integer);
    c.AddFieldDef("Descrição", FieldType::String);
    c.CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        c.Append();
        c.FieldByName("codigo")->SetAsInteger(i);
        c.FieldByName("DESCRIÇÃO")->SetAsString(QStringLiteral("Item %1").arg(i));
        c.Post();
    }
    EXPECT_EQ(c.RecordCount(), 3);
    EXPECT_TRUE(c.Locate("CODIGO", 2));
    EXPECT_EQ(c.FieldByName("Descrição")->AsString(), "Item 2");
    c.EmptyDataSet();
    EXPECT_TRUE(c.IsEmpty());
}

} // namespace

// ---- rows read as needed, updates applied together ---------------------------------------------------

class ManyRowsTest : public DataSetTest {
protected:
    static constexpr int kRows = 1100; // more than a first read, and than one pipeline of applied rows

    void SetUp() override {
        std::vector<Binds> rows;
        for (int i = 1; i <= kRows; ++i) {
            Binds b;
            b.set("ID", i);
            b.set("NOME", QStringLiteral("API %1").arg(i));
            // URL only past the first rows: a computed column over it is typed by a later row
            if (i > 450) b.set("URL", QStringLiteral("http://%1").arg(i));
            rows.push_back(b);
        }
        TransactionGuard tx(erp.database());
        erp.database().ExecuteBatch(
            "INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (:ID, :NOME, :URL)",
            rows);
        tx.commit();
    }
};

TEST_F(ManyRowsTest, RowsAreReadAsNeededYetEveryOperationSeesThemAll) {
    // A computed column is typed by its first value, however far down it comes.
    auto typed = query(
        "SELECT ID_INTEGRACAO_API ID, LENGTH(URL) * 2 TAMANHO FROM TORQA_MAT.INTEGRACAO_API ORDER BY 1");
    typed->Open();
    EXPECT_EQ(typed->FieldByName("TAMANHO")->DataType(), FieldType::Float);
    typed->Close();

    auto q = query("SELECT ID_INTEGRACAO_API ID, NOME FROM TORQA_MAT.INTEGRACAO_API ORDER BY 1");
    int calculated = 0;
    q->AddCalculatedField("DOBRO", FieldType::Integer);
    q->OnCalcFields = [&](DataSet& ds) {
        ++calculated;
        ds.FieldByName("DOBRO")->SetAsInteger(ds.FieldByName("ID")->AsInteger() * 2);
    };
    q->Open();
    EXPECT_FALSE(q->AllRowsFetched());
    EXPECT_LT(q->FetchedCount(), kRows);
    EXPECT_EQ(calculated, q->FetchedCount());

    // Another statement on the same connection meanwhile: the query's rows stay those of its opening.
    erp.exec("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (9999, 'DEPOIS')");
    int seen = 0;
    for (q->First(); !q->Eof(); q->Next())
        ++seen;
    EXPECT_EQ(seen, kRows);
    EXPECT_EQ(q->RecordCount(), kRows);
    EXPECT_EQ(calculated, kRows);
    EXPECT_EQ(q->FieldByName("DOBRO")->AsInteger(), kRows * 2);
    erp.exec("DELETE FROM TORQA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 9999");

    // Each operation that needs every row reads the rest first.
    const std::vector<std::function<void(Query&)>> operations = {
        [](Query& d) { d.Last(); },
        [](Query& d) { EXPECT_TRUE(d.Locate("ID", kRows)); },
        [](Query& d) { d.SetRecNo(kRows); },
        [](Query& d) { EXPECT_EQ(int(d.records().size()), kRows); },
        [](Query& d) { EXPECT_EQ(d.valueAt(kRows - 1, 0).toInt(), kRows); },
    };
    for (const auto& operation : operations) {
        q->Close();
        q->Open();
        operation(*q);
        EXPECT_EQ(q->FetchedCount() >= kRows ? kRows : q->FetchedCount(), kRows);
        if (q->RecNo() > 1) {
            EXPECT_EQ(q->FieldByName("ID")->AsInteger(), kRows);
        }
    }
    EXPECT_FALSE(q->Locate("ID", 123456));
    EXPECT_TRUE(q->AllRowsFetched());
}

TEST_F(ManyRowsTest, ApplyOfManyRowsIsWholeOrNothing) {
    auto q = query("SELECT ID_INTEGRACAO_API, NOME FROM TORQA_MAT.INTEGRACAO_API ORDER BY 1");
    UpdateSQL u;
    u.ModifySQL.SetText("UPDATE TORQA_MAT.INTEGRACAO_API SET NOME = :NOME WHERE ID_INTEGRACAO_API = "
                        ":OLD_ID_INTEGRACAO_API");
    q->CachedUpdates = true;
    q->UpdateObject = &u;
    q->Open();
    auto editAll = [&](const QString& prefix) {
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            q->FieldByName("NOME")->SetAsString(prefix + q->FieldByName("ID_INTEGRACAO_API")->AsString());
            q->Post();
        }
    };
    editAll("NOVO ");
    // Another user deleted a row far down: the whole apply is refused, nothing written.
    erp.exec("DELETE FROM TORQA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 1090");
    EXPECT_DB_ERROR(q->ApplyUpdates(), "O registro foi alterado ou excluído por outro usuário.");
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(erp.count("TORQA_MAT.INTEGRACAO_API", "NOME LIKE 'NOVO %'"), 0);

    // Inside a transaction the caller opened and has not used yet: it stays open and usable.
    erp.database().StartTransaction();
    EXPECT_DB_ERROR(q->ApplyUpdates(), "O registro foi alterado ou excluído por outro usuário.");
    EXPECT_TRUE(erp.database().InTransaction());
    erp.exec("INSERT INTO TORQA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME) VALUES (1090, 'API 1090')");
    erp.database().Commit();
    EXPECT_EQ(erp.count("TORQA_MAT.INTEGRACAO_API", "NOME LIKE 'NOVO %'"), 0);

    q->ApplyUpdates(); // the row is back: every row written
    q->CommitUpdates();
    EXPECT_EQ(erp.count("TORQA_MAT.INTEGRACAO_API", "NOME LIKE 'NOVO %'"), kRows);
    EXPECT_EQ(erp.count("TORQA_MAT.INTEGRACAO_API", "NOME = 'NOVO 1100'"), 1);
}

// A statement run again after its table changed its columns gives the new columns.
TEST_F(DataSetTest, AStatementRunAgainAfterItsTableChangedSeesTheNewColumns) {
    // The driver's own DDL: the stand-in's tables are declared, not created by the screens' SQL.
    const auto native = [&](const char* sqlite, const char* postgres) {
        if (auto* s = dynamic_cast<SqliteConnection*>(&erp.session().connection()))
            s->executeNative(sqlite);
        else
            dynamic_cast<PostgresConnection&>(erp.session().connection()).executeNative(postgres);
    };
    native("CREATE TABLE TORQA_MAT__TESTE_COLUNAS (A NUMBER(5)); INSERT INTO TORQA_MAT__TESTE_COLUNAS VALUES "
           "(1)",
           "CREATE TABLE TORQA_MAT.TESTE_COLUNAS (A NUMERIC(5)); INSERT INTO TORQA_MAT.TESTE_COLUNAS VALUES "
           "(1)");
    auto q = query("SELECT * FROM TORQA_MAT.TESTE_COLUNAS");
    for (int round = 0; round < 3; ++round) { // the third run is a statement kept by name
        q->Close();
        q->Open();
    }
    EXPECT_EQ(q->FieldCount(), 1);
    native(
        "ALTER TABLE TORQA_MAT__TESTE_COLUNAS ADD B VARCHAR2(10); UPDATE TORQA_MAT__TESTE_COLUNAS SET B = "
        "'x'",
        "ALTER TABLE TORQA_MAT.TESTE_COLUNAS ADD B VARCHAR(10); UPDATE TORQA_MAT.TESTE_COLUNAS SET B = 'x'");
    q->Close();
    q->Open();
    ASSERT_EQ(q->FieldCount(), 2);
    EXPECT_EQ(q->FieldByName("B")->AsString(), "x");
    EXPECT_EQ(erp.scalar("SELECT B FROM TORQA_MAT.TESTE_COLUNAS").toString(), "x");
}
