// The transaction guard in its three modes: what it starts, what commit() ends, what the destructor undoes.
#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "support/ErpTestDatabase.h"

using namespace erp;
using db::TransactionGuard;
using db::TransactionMode;

namespace {

// GoogleTest builds a new fixture object for each TEST_F, so the two members below are constructed
// again before every case.
class TransactionGuardTest : public ::testing::Test {
protected:
    void insertCompany(int code) {
        erp.exec(
            QStringLiteral("INSERT INTO TORQA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (%1, 'E')")
                .arg(code));
    }
    // Counts by CODIGO_EMPRESA, which is a unique key (a second insert of 13 raises below), so the
    // answer is 0 or 1.
    int companies(int code) {
        return erp.count("TORQA_FIS.EMPRESA", QStringLiteral("CODIGO_EMPRESA = %1").arg(code));
    }

    // Must stay declared before database: members are initialised in declaration order, and the
    // reference is obtained by calling erp.database().
    test::ErpTestDatabase erp;
    db::Database& database = erp.database();
};

TEST_F(TransactionGuardTest, CommitKeepsTheWritesAndLeavingWithoutCommitUndoesThem) {
    // With no transaction open beforehand the three modes must behave alike: each starts one of
    // its own, so started() is true even for the joining modes.
    for (const auto mode : {TransactionMode::Own, TransactionMode::Join, TransactionMode::JoinOwnerCommits}) {
        {
            TransactionGuard guard(database, mode);
            EXPECT_TRUE(database.InTransaction());
            EXPECT_TRUE(guard.started());
            insertCompany(10);
            guard.commit();
            // Asked while the guard is still in scope, so it is commit() that ended the
            // transaction and not the destructor.
            EXPECT_FALSE(database.InTransaction());
        }
        EXPECT_EQ(companies(10), 1);
        {
            TransactionGuard guard(database, mode);
            insertCompany(11);
        }
        EXPECT_FALSE(database.InTransaction());
        EXPECT_EQ(companies(11), 0);
        // Row 10 was committed, so the next mode's insert of 10 would hit the duplicate key. Row
        // 11 was rolled back and needs no removal.
        erp.exec("DELETE FROM TORQA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10");
    }
}

TEST_F(TransactionGuardTest, OwnRefusesAnOpenTransactionAndLeavesItAlone) {
    database.StartTransaction();
    insertCompany(10);
    // The constructor throws, so no guard exists and no destructor runs; the transaction and row
    // 10 stay with whoever opened them.
    EXPECT_THROW(TransactionGuard(database, TransactionMode::Own), db::EDatabaseError);
    EXPECT_TRUE(database.InTransaction());
    database.Commit();
    EXPECT_EQ(companies(10), 1);
}

TEST_F(TransactionGuardTest, JoinTakesOverTheOpenTransaction) {
    // Committing commits what was written before the guard joined.
    database.StartTransaction();
    insertCompany(10);
    {
        TransactionGuard guard(database, TransactionMode::Join);
        EXPECT_FALSE(guard.started());
        insertCompany(11);
        guard.commit();
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(companies(10), 1);
    EXPECT_EQ(companies(11), 1);

    // Leaving it uncommitted (an error on the way) rolls the whole transaction back.
    database.StartTransaction();
    insertCompany(12);
    try {
        TransactionGuard guard(database, TransactionMode::Join);
        insertCompany(13);
        // The exception destroys the guard before the handler is entered, so the rollback is
        // already done when the checks below run. Row 12, written before the guard, goes with it.
        insertCompany(13); // duplicate key
        guard.commit();
        FAIL() << "the duplicate must raise";
    } catch (const db::EDatabaseError&) {
    }
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(companies(12), 0);
    EXPECT_EQ(companies(13), 0);
}

TEST_F(TransactionGuardTest, JoinOwnerCommitsLeavesTheOpenTransactionToItsOwner) {
    // Inside the owner's transaction the guard's commit ends nothing...
    database.StartTransaction();
    insertCompany(10);
    {
        TransactionGuard guard(database, TransactionMode::JoinOwnerCommits);
        EXPECT_FALSE(guard.started());
        insertCompany(11);
        guard.commit();
        EXPECT_TRUE(database.InTransaction());
    }
    // ... nor does leaving it uncommitted: the owner decides for all of it.
    {
        TransactionGuard guard(database, TransactionMode::JoinOwnerCommits);
        insertCompany(12);
    }
    EXPECT_TRUE(database.InTransaction());
    // The owner's rollback takes back row 11 as well, although its guard had called commit(): that
    // call made nothing permanent.
    database.Rollback();
    EXPECT_EQ(companies(10) + companies(11) + companies(12), 0);
}

} // namespace
