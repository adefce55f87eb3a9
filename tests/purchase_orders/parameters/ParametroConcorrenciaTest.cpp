// Two editors of one parameter row: the second save over a changed or deleted row is refused.
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "purchase_orders/parameters/ParametroFixture.h"
#include "purchase_orders/parameters/ParametroSql.h"

namespace erp::test {
namespace {

namespace sql = purchase_orders::sql;
const QString kAlterado = QStringLiteral("O registro foi alterado ou excluído por outro usuário.");

// One workstation's editor: its own login, the list's row, the screen's statements.
struct Editor {
    // Each login gets a database object with its own name and connection to the same file, so the
    // two editors share nothing but the stored rows. The row is read here, at construction:
    // editors built one after the other both hold the original values before either saves.
    Editor(const QString& path, const char* login, const char* password)
        : database(QStringLiteral("Editor_%1").arg(login)) {
        database.Params() << "SERVER NAME=" + path << QStringLiteral("USER NAME=%1").arg(login)
                          << QStringLiteral("PASSWORD=%1").arg(password);
        update.InsertSQL.SetText(sql::ParametroInsert);
        update.ModifySQL.SetText(sql::ParametroUpdate);
        update.DeleteSQL.SetText(sql::ParametroDelete);
        query.SetSQL(sql::Parametro);
        query.UpdateObject = &update;
        // Holds posted edits in memory until save(), which is what lets two edits of one row
        // overlap.
        query.CachedUpdates = true;
        query.Open();
    }
    void set(const char* field, const QVariant& value) {
        query.Edit();
        query.FieldByName(QString::fromUtf8(field))->SetValue(value);
        query.Post();
    }
    void save() {
        // If ApplyUpdates throws, the guard leaves scope without its commit and CommitUpdates is
        // never reached, so the edit stays pending.
        db::TransactionGuard guard(database, db::TransactionMode::Join);
        query.ApplyUpdates();
        guard.commit();
        query.CommitUpdates();
    }
    // An empty result means the save went through. Only database errors are turned into text;
    // others reach the test.
    QString refusal() {
        try {
            save();
        } catch (const db::EDatabaseError& e) {
            return e.Message();
        }
        return {};
    }

    // The query points at the two members above it. Declared last, it is built after them and
    // destroyed before them.
    db::Database database;
    db::UpdateSQL update;
    db::Query query{&database};
};

class ParametroConcorrencia : public ParametroFixture {
protected:
    // Reads through the fixture's own database, so it sees what was stored and not an editor's
    // cached row. The column goes into the text because a bind can carry only a value.
    QVariant armazenado(const char* coluna, qint64 id) {
        db::Binds b;
        b.set(QStringLiteral("ID"), id);
        return banco.scalar(QStringLiteral("SELECT %1 FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE "
                                           "ID_PARAMETRO_ORDEM_COMPRA_GADO = :ID")
                                .arg(QLatin1String(coluna)),
                            b);
    }
};

TEST_F(ParametroConcorrencia, ASegundaGravacaoSobreOMesmoRegistroEhRecusada) {
    const qint64 id = insereParametro(1, QStringLiteral("CONTROLE_DESCONTO, CONTA_BANCARIA_FAVORECIDO"),
                                      QStringLiteral("0, 0"));
    Editor primeiro(banco.path(), "TESTE", ErpTestDatabase::kPassword);
    Editor segundo(banco.path(), "OUTRO", "outro");

    // The two edits touch different columns, yet the second is refused: a change anywhere in the
    // row counts, not only in the field being saved.
    primeiro.set("CONTROLE_DESCONTO", 1);
    segundo.set("CONTA_BANCARIA_FAVORECIDO", 1);
    EXPECT_EQ(primeiro.refusal(), QString());
    EXPECT_EQ(segundo.refusal(), kAlterado);
    EXPECT_TRUE(segundo.query.UpdatesPending()) << "the refused edit stays to be corrected";
    EXPECT_FALSE(segundo.database.InTransaction());
    EXPECT_EQ(armazenado("CONTROLE_DESCONTO", id).toInt(), 1) << "the first one's data intact";
    EXPECT_EQ(armazenado("CONTA_BANCARIA_FAVORECIDO", id).toInt(), 0);

    // Read again, the second editor's change goes through.
    segundo.query.CancelUpdates();
    segundo.query.Close();
    segundo.query.Open();
    segundo.set("CONTA_BANCARIA_FAVORECIDO", 1);
    EXPECT_EQ(segundo.refusal(), QString());
    EXPECT_EQ(armazenado("CONTROLE_DESCONTO", id).toInt(), 1);
    EXPECT_EQ(armazenado("CONTA_BANCARIA_FAVORECIDO", id).toInt(), 1);
}

TEST_F(ParametroConcorrencia, AlterarOuExcluirUmRegistroJaExcluidoEhRecusado) {
    insereParametro(1);
    Editor altera(banco.path(), "TESTE", ErpTestDatabase::kPassword);
    Editor exclui(banco.path(), "OUTRO", "outro");
    // Deleted after both editors have read the row, so each still holds a copy.
    banco.exec(QStringLiteral("DELETE FROM TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO"));

    altera.set("CONTROLE_DESCONTO", 1);
    EXPECT_EQ(altera.refusal(), kAlterado);
    exclui.query.Delete();
    EXPECT_EQ(exclui.refusal(), kAlterado);
    EXPECT_TRUE(exclui.query.UpdatesPending());
    // Still 0, so the refused update did not bring the row back.
    EXPECT_EQ(banco.count(QStringLiteral("TORQA_PEC.PARAMETRO_ORDEM_COMPRA_GADO")), 0);
}

} // namespace
} // namespace erp::test
