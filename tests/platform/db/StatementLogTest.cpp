// The record of statements sent: what each data-access path sends, in order, and nesting.

#include "DbTestSupport.h"

#include "platform/db/Command.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"

#include <gtest/gtest.h>

namespace {

// The log records from its construction on, so it is made after the folder is opened and before
// the first statement under test.
TEST(StatementLog, RecordsWhatEachPathSendsInOrderButNotAProceduresOwnStatements) {
    dbtest::TestFolder folder;
    db::Connection conn = folder.Open();
    db::StatementLog sent;
    conn.Execute(QStringLiteral("update billing..tbTestCounter set Total = 5"));
    db::Recordset rs;
    rs.Open(QStringLiteral("select Total from billing..tbTestCounter"), conn);
    db::Command cmd(conn);
    // The spaces around the name are deliberate: the record below holds it without them.
    cmd.SetCommandText(QStringLiteral("  billing..spCash_GetPayMode  "));
    cmd.AddParameter(QStringLiteral("@RefNum"), db::ParameterDirection::Input, db::Variant::Type::Text,
                     db::Variant(QStringLiteral("OR1")));
    cmd.Execute();
    // A statement that fails is still recorded, as the last entry.
    EXPECT_THROW(conn.Execute(QStringLiteral("select * from billing..tbNoSuchTable")), db::DbError);
    // The whole list is compared, so a statement run inside the procedure would show up as an
    // extra entry and fail the test.
    EXPECT_EQ(sent.Texts(), QStringList({QStringLiteral("update billing..tbTestCounter set Total = 5"),
                                         QStringLiteral("select Total from billing..tbTestCounter"),
                                         QStringLiteral("billing..spCash_GetPayMode"),
                                         QStringLiteral("select * from billing..tbNoSuchTable")}));
}

// Scope decides which log records: while inner lives it alone takes the texts, and its end hands
// recording back to outer.
TEST(StatementLog, TheNewestLogRecordsAndTheOneBeforeResumesAfterIt) {
    dbtest::TestFolder folder;
    db::Connection conn = folder.Open();
    conn.Execute(QStringLiteral("select 1"));  // no log yet: nothing kept anywhere
    db::StatementLog outer;
    conn.Execute(QStringLiteral("select 2"));
    {
        db::StatementLog inner;
        conn.Execute(QStringLiteral("select 3"));
        EXPECT_EQ(inner.Texts(), QStringList({QStringLiteral("select 3")}));
    }
    conn.Execute(QStringLiteral("select 4"));
    // "select 3" is missing because inner's entries are not passed on to outer, and "select 1"
    // because it ran before outer existed.
    EXPECT_EQ(outer.Texts(), QStringList({QStringLiteral("select 2"), QStringLiteral("select 4")}));
}

}  // namespace
