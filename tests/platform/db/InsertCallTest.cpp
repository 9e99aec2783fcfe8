// A described insert procedure called inside a transaction binds its values straight from the
// call's text: the same row and the same failures as the procedure run the long way (a call
// text the short reading leaves alone, here one that starts with a comment), and each call
// still all or nothing.
#include "DbTestSupport.h"
#include "platform/runtime/Clock.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/ProcedureCatalog.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

using dbtest::TestFolder;

// Goes through the connection to the engine behind it, whose work counts tell whether a call was
// bound from its text. The connection must be one to the embedded engine.
db::embedded::EmbeddedDatabase& EngineOf(const db::Connection& connection) {
    auto* backend = dynamic_cast<db::embedded::EmbeddedConnection*>(connection.impl()->backend.get());
    EXPECT_NE(backend, nullptr);
    return *backend->Database();
}

// The rows of a table with RefNum = ref, each value with its stored type ("T:text", "R:1.5",
// "I:3", "N"), by column name, read with a handle of its own.
std::vector<std::map<std::string, std::string>> StoredRows(const TestFolder& folder, const QString& database,
                                                           const char* table, const char* keyColumn,
                                                           const QString& key) {
    std::vector<std::map<std::string, std::string>> rows;
    sqlite3* handle = nullptr;
    const QByteArray file = db::embedded::DatabaseFile(folder.Path(), database).toUtf8();
    // A separate handle sees committed rows only, so the tests call this after CommitTrans.
    EXPECT_EQ(sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Table and column names cannot be bound as parameters, so they are joined into the text; the
    // key is bound.
    const std::string sql = std::string("select * from ") + table + " where " + keyColumn + " = ? order by rowid";
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
    const QByteArray k = key.toUtf8();
    sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::map<std::string, std::string> row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            switch (sqlite3_column_type(stmt, c)) {
            // A null has no text to append, hence the bare letter. The prefixes make a comparison
            // of rows strict about type: 850.5 stored as a number gives "R:850.5", the same
            // characters stored as text "T:850.5".
            case SQLITE_NULL: row[sqlite3_column_name(stmt, c)] = "N"; break;
            case SQLITE_INTEGER: row[sqlite3_column_name(stmt, c)] = std::string("I:") + text; break;
            case SQLITE_FLOAT: row[sqlite3_column_name(stmt, c)] = std::string("R:") + text; break;
            default: row[sqlite3_column_name(stmt, c)] = std::string("T:") + text; break;
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return rows;
}

// Matches the prefixed form StoredRows returns, so a stamp stored as a number fails, as does a
// date without its time. Milliseconds may be there or not.
const QRegularExpression kStamp(QStringLiteral("^T:\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d(\\.\\d{3})?$"));

// The stamp's time, within a minute of now.
bool StampedNow(const std::string& stored) {
    const QString text = QString::fromStdString(stored);
    if (!kStamp.match(text).hasMatch()) return false;
    // Skips the two characters of "T:" and takes the 19 of the date and time, so "T:2026-01-15
    // 08:30:00.123" is read without its milliseconds.
    const QDateTime at = QDateTime::fromString(text.mid(2, 19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The pattern lets a month 13 through; isValid does not. The difference may go either way, so
    // a stamp slightly ahead of the clock passes too.
    return at.isValid() && qAbs(at.secsTo(rt::Now())) < 60;
}

// billing..spCash_SaveToCashTrans2's 17 values as written in a call, value 1 the receipt.
QString CashTransCall(const QString& refNum, const std::map<int, const char*>& changed, int count = 17) {
    // Positions count from 0. There are 18 entries, one more than the procedure takes: the last is
    // written only when count is 18, and count may not go beyond that. Entry 1 is a placeholder
    // that is never written.
    const char* values[] = {"'LB'",   "-",    "'01/15/2026'", "'850.50'", "'1'",       "'1101'",
                            "'LB0004'", "'LB'", "'RQ00012'",  "'77'",     "'4020'",    "''",
                            "'850.50'", "'0012345B'", "'0'",  "'0'",      "'0'",       "'extra'"};
    QString call = QStringLiteral("BILLING..spCash_SaveToCashTrans2 ");
    for (int i = 0; i < count; ++i) {
        if (i > 0) call += QStringLiteral(", ");
        const auto it = changed.find(i);
        // The receipt goes in at position 1 whatever `changed` holds for it. Other replacements
        // are written exactly as given, so they bring their own quotes: "'77'" is a quoted value,
        // "77" a bare one, "NULL" the keyword.
        call += i == 1 ? QStringLiteral("'%1'").arg(refNum) : QString::fromUtf8(it != changed.end() ? it->second : values[i]);
    }
    return call;
}

// The same call read the long way: the short reading leaves a text with a comment alone.
QString LongWay(const QString& call) { return QStringLiteral("/* the long way */ ") + call; }

// Gives each test a new folder and a connection to it, and registers two insert procedures of the
// tests' own, once for the suite, in the catalog the whole process shares.
class InsertCallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        using namespace db::embedded::insert;
        // The numbers in Number, Text and Date are positions in the call, and the last argument is
        // how many values a call has. A call with '2', '5' therefore writes CounterID 2 and Total
        // 5.
        db::embedded::ProcedureCatalog::Instance().AddInsert(
            QStringLiteral("billing..spTest_InsertCounter"),
            db::embedded::InsertProcedure(QStringLiteral("billing.tbTestCounter"), {"CounterID", "Total"},
                                          {Number(0), Number(1)}, 2));
        // Thirteen columns from twelve values: position 0 is the receipt, 1 to 11 are dates, and
        // Now() takes nothing from the call. The columns are borrowed from tbCashTrans for their
        // number, not their meaning; a date in DiscountCode is intended.
        db::embedded::ProcedureCatalog::Instance().AddInsert(
            QStringLiteral("billing..spTest_ElevenDates"),
            db::embedded::InsertProcedure(QStringLiteral("billing.tbCashTrans"),
                                          {"RefNum", "DeptCode", "TransDate", "UserID", "ItemID", "DepartmentID",
                                           "RequestDocID", "AssessID", "AccountCode", "DiscountCode", "IDNum",
                                           "WTaxPercent", "PostedDate"},
                                          {Text(0), Date(1), Date(2), Date(3), Date(4), Date(5), Date(6), Date(7),
                                           Date(8), Date(9), Date(10), Date(11), Now()},
                                          12));
    }
    // A running total of the engine, so the tests note it first and compare differences.
    std::size_t BoundCalls() { return EngineOf(conn_).WorkCounts().boundCalls; }

    // Must be declared before conn_, whose initializer opens it. Being destroyed in reverse order,
    // the connection also goes before the temporary directory does.
    TestFolder folder_;
    db::Connection conn_ = folder_.Open();
};

// Runs each case twice in one transaction, once as written and once by LongWay, and expects two
// rows that differ in nothing but their key, receipt and time stamp.
TEST_F(InsertCallTest, AValueBoundFromTheTextIsStoredAsTheProcedureStoresIt) {
    struct Case {
        const char* what;
        std::map<int, const char*> changed;
        bool bound;  // taken straight from the text
    };
    // The cases with `bound` false are not failures: the text is left to the long way, and the row
    // must come out the same. The amount '-12.25' is bound, for instance, while ' 850.50 ' with
    // its blanks, '1e2' and the bare 850.5 are not. The keys are positions in CashTransCall's
    // values: 2 is the date, 3 an amount, 16 the flag.
    const std::vector<Case> cases = {
        {"as the program writes it", {}, true},
        {"apostrophes", {{0, "'O''Brien'"}, {6, "''''"}, {13, "'a''b''''c'"}}, true},
        {"letters beyond ASCII", {{5, "'Niño José'"}, {13, "'日本 ''x'''"}}, true},
        {"nulls", {{0, "NULL"}, {2, "null"}, {3, "NULL"}, {12, "Null"}, {16, "NULL"}}, true},
        {"empty texts", {{2, "''"}, {3, "''"}, {4, "''"}, {16, "''"}}, true},
        {"a date with a time", {{2, "'2026-01-15 08:30'"}}, true},
        {"a date with AM/PM", {{2, "'01/15/2026 8:30PM'"}}, true},
        {"a date between blanks", {{2, "'  01/15/2026 '"}}, true},
        {"a blank date", {{2, "'   '"}}, true},
        {"a leap day", {{2, "'02/29/2024'"}}, true},
        {"the last day there is", {{2, "'12/31/9999'"}}, true},
        {"a date without its leading zeros", {{2, "'1/5/2026'"}}, true},
        {"a negative amount", {{3, "'-12.25'"}, {12, "'0012'"}}, true},
        {"a flag between blanks", {{16, "' 1 '"}}, true},
        {"blanks of every kind between values", {{5, "'1101'\t\r\n"}, {6, " \t'LB0004'"}, {7, "'LB' "}}, true},
        {"long texts", {{13, "'0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'"}, {8, "'RQ0001234567890123'"}}, true},
        {"a date and a flag in long texts", {{2, "'01/15/2026                      '"}, {16, "'                1'"}}, true},
        {"a flag in words", {{16, "'True'"}}, false},
        {"a flag 'yes'", {{16, "'yes'"}}, false},
        {"an amount between blanks", {{3, "' 850.50 '"}}, false},
        {"an amount with an exponent", {{4, "'1e2'"}}, false},
        {"a bare number", {{3, "850.5"}, {9, "77"}}, false},
        {"a bare negative number", {{4, "-2"}}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // n is raised here and reused for the slow row, so the first case gives F1 and L1. The
        // checks after the loop look up F1, F2 and F3 by name: a new case belongs after the first
        // three.
        const QString fast = QStringLiteral("F%1").arg(++n);
        const QString slow = QStringLiteral("L%1").arg(n);
        // The transaction is needed for the short reading; without one even a plain call goes the
        // long way, and the count below would stay at 0.
        conn_.BeginTrans();
        const std::size_t before = BoundCalls();
        long affected = -1;
        conn_.Execute(CashTransCall(fast, c.changed), &affected);
        EXPECT_EQ(affected, 1);
        EXPECT_EQ(BoundCalls() - before, c.bound ? 1u : 0u);
        conn_.Execute(LongWay(CashTransCall(slow, c.changed)));
        // Still the same difference: the call with the comment in front must not add to the count,
        // or the two rows would come from the same path and their comparison would prove nothing.
        EXPECT_EQ(BoundCalls() - before, c.bound ? 1u : 0u);
        conn_.CommitTrans();

        auto fastRows = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", fast);
        auto slowRows = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", slow);
        // An ASSERT, because the lines below index row 0.
        ASSERT_EQ(fastRows.size(), 1u);
        ASSERT_EQ(slowRows.size(), 1u);
        EXPECT_TRUE(StampedNow(fastRows[0]["PostedDate"])) << fastRows[0]["PostedDate"];
        EXPECT_TRUE(StampedNow(slowRows[0]["PostedDate"])) << slowRows[0]["PostedDate"];
        // These three differ between any two calls: the row's own key, the receipt that tells the
        // rows apart, and the time stamp, checked on its own above.
        for (auto* row : {&fastRows[0], &slowRows[0]}) {
            row->erase("CashTransID");
            row->erase("RefNum");
            row->erase("PostedDate");
        }
        // Compares column names, types and values in one go.
        EXPECT_EQ(fastRows[0], slowRows[0]);
    }
    // What the first case stored, as the procedure always has.
    const auto plain = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QStringLiteral("F1"));
    ASSERT_EQ(plain.size(), 1u);
    // Two equal rows could still be equally wrong, so some values are checked against fixed ones.
    // '01/15/2026' gains a midnight time and '850.50' becomes a number, whereas '77' stays text
    // and the '0' of DebitDeposit becomes an integer.
    EXPECT_EQ(plain[0].at("TransDate"), "T:2026-01-15 00:00:00");
    EXPECT_EQ(plain[0].at("Amount"), "R:850.5");
    EXPECT_EQ(plain[0].at("AssessID"), "T:77");
    EXPECT_EQ(plain[0].at("DebitDeposit"), "I:0");
    const auto quoted = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QStringLiteral("F2"));
    ASSERT_EQ(quoted.size(), 1u);
    // A doubled apostrophe inside the quotes stands for one: 'O''Brien' gives O'Brien, and in
    // 'a''b''''c' the two become one and the four become two, giving a'b''c.
    EXPECT_EQ(quoted[0].at("DeptCode"), "T:O'Brien");
    EXPECT_EQ(quoted[0].at("IDNum"), "T:a'b''c");
    const auto wide = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QStringLiteral("F3"));
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(wide[0].at("UserID"), "T:Niño José");
    EXPECT_EQ(wide[0].at("IDNum"), "T:日本 'x'");
}

// Covers columns that are not filled one to one from the call: a constant, one value used in two
// columns and one time used in two columns.
TEST_F(InsertCallTest, AProcedureNamedInItsRowAndStampedTwiceStoresTheSameAsTheLongWay) {
    // billing..spCash_AddPackageToStockcard2: its own name, value 0 twice, the time twice;
    // value 5 the receipt, value 20 the line-discount flag.
    auto call = [](const QString& refNum) {
        QString text = QStringLiteral("billing..spCash_AddPackageToStockcard2 ");
        for (int i = 0; i < 21; ++i) {
            // Multiples of 7 keep the values apart ('0', '7', '14' up to '133'), so a value bound
            // to the wrong column shows up as a difference from the slow row.
            const QString value = i == 5 ? refNum : i == 20 ? QStringLiteral("1") : QString::number(i * 7);
            text += (i ? QStringLiteral(", '") : QStringLiteral("'")) + value + u'\'';
        }
        return text;
    };
    conn_.BeginTrans();
    const std::size_t before = BoundCalls();
    conn_.Execute(call(QStringLiteral("PK1")));
    EXPECT_EQ(BoundCalls() - before, 1u);
    conn_.Execute(LongWay(call(QStringLiteral("PK2"))));
    conn_.CommitTrans();
    // The procedure is named under billing but its row goes to inventory, so another file is read
    // here.
    auto fast = StoredRows(folder_, QStringLiteral("inventory"), "tbInvStockCard", "RefNum", QStringLiteral("PK1"));
    auto slow = StoredRows(folder_, QStringLiteral("inventory"), "tbInvStockCard", "RefNum", QStringLiteral("PK2"));
    ASSERT_EQ(fast.size(), 1u);
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_EQ(fast[0]["Source"], "T:billing..spCash_AddPackageToStockcard2");
    // Both columns take value 0 of the call.
    EXPECT_EQ(fast[0]["PackageID"], fast[0]["ItemID"]);
    // Both columns must carry the same instant, to the last digit stored; two separate readings of
    // the clock could differ.
    EXPECT_EQ(fast[0]["TransDate"], fast[0]["PostedDate"]);
    EXPECT_TRUE(StampedNow(fast[0]["PostedDate"])) << fast[0]["PostedDate"];
    for (auto* row : {&fast[0], &slow[0]}) {
        // TransDate is dropped along with PostedDate, because here it holds the time of the call
        // and not a date from the text.
        for (const char* column : {"StockCardID", "RefNum", "TransDate", "PostedDate"}) row->erase(column);
    }
    EXPECT_EQ(fast[0], slow[0]);
}

// Calls a procedure with eleven date columns three times, twice by the short reading and once by
// the long, and checks the stored days against fixed ones.
TEST_F(InsertCallTest, EachDateOfACallIsBoundWithItsOwnValue) {
    // Eleven dates in one call, more than the thread keeps at hand: each column its own day.
    auto call = [](const QString& procedure, const QString& refNum) {
        QString text = procedure + QStringLiteral(" '%1'").arg(refNum);
        // Month i and day i + 10, so no two dates agree: 1 gives '01/11/2026' and 11 gives
        // '11/21/2026'. Position 6 carries a time of day and position 9 only blanks, so an
        // exception sits among the ordinary dates.
        for (int i = 1; i <= 11; ++i) {
            if (i == 6) text += QStringLiteral(", '2026-12-25 08:30'");
            else if (i == 9) text += QStringLiteral(", '  '");
            else text += QStringLiteral(", '%1/%2/2026'").arg(i, 2, 10, QLatin1Char('0')).arg(i + 10);
        }
        return text;
    };
    const QString procedure = QStringLiteral("billing..spTest_ElevenDates");
    conn_.BeginTrans();
    const std::size_t before = BoundCalls();
    conn_.Execute(call(procedure, QStringLiteral("D1")));
    conn_.Execute(call(procedure, QStringLiteral("D2")));  // the call's start known
    EXPECT_EQ(BoundCalls() - before, 2u);
    conn_.Execute(LongWay(call(procedure, QStringLiteral("D3"))));
    conn_.CommitTrans();
    // The same expectations hold for the first call, for the second with its start already known,
    // and for the long way.
    for (const char* ref : {"D1", "D2", "D3"}) {
        SCOPED_TRACE(ref);
        auto rows = StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QString::fromLatin1(ref));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["DeptCode"], "T:2026-01-11 00:00:00");
        EXPECT_EQ(rows[0]["TransDate"], "T:2026-02-12 00:00:00");
        EXPECT_EQ(rows[0]["DepartmentID"], "T:2026-05-15 00:00:00");
        // Position 6, the one date with a time: the time is kept, and the seconds are filled in.
        EXPECT_EQ(rows[0]["RequestDocID"], "T:2026-12-25 08:30:00");
        EXPECT_EQ(rows[0]["AccountCode"], "T:2026-08-18 00:00:00");
        // Position 9 held only blanks, which are stored as null and must not pick up a neighbour's
        // date.
        EXPECT_EQ(rows[0]["DiscountCode"], "N");
        EXPECT_EQ(rows[0]["IDNum"], "T:2026-10-20 00:00:00");
        EXPECT_EQ(rows[0]["WTaxPercent"], "T:2026-11-21 00:00:00");
        EXPECT_TRUE(StampedNow(rows[0]["PostedDate"])) << rows[0]["PostedDate"];
    }
}

// Sends each bad call both ways inside one transaction, compares number and text of the two
// errors, and then checks that the good calls around them were stored.
TEST_F(InsertCallTest, AFailedCallReportsWhatTheLongWayReportsAndLeavesNothing) {
    struct Case {
        const char* what;
        std::map<int, const char*> changed;
        int count;
        long number;
    };
    // `count` is 17 except in the last two cases: 16 leaves off the final value and 18 appends
    // 'extra'. The bad days include ones whose digits look right: 02/29/2026 must fail because
    // 2026 is no leap year, while 02/29/2024 is accepted in the test of stored values.
    const std::vector<Case> cases = {
        {"an amount that is no number", {{3, "'abc'"}}, 17, 8114},
        {"a day that is no date", {{2, "'13/45/2026'"}}, 17, 241},
        {"a day the month does not have", {{2, "'02/30/2026'"}}, 17, 241},
        {"no leap day that year", {{2, "'02/29/2026'"}}, 17, 241},
        {"month zero", {{2, "'00/10/2026'"}}, 17, 241},
        {"year zero", {{2, "'01/15/0000'"}}, 17, 241},
        {"a month of letters", {{2, "'ab/15/2026'"}}, 17, 241},
        {"a value short", {}, 16, 201},
        {"a value too many", {}, 18, 8144},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString fast = QStringLiteral("BAD%1").arg(++n);
        const QString slow = QStringLiteral("BAD%1L").arg(n);
        conn_.BeginTrans();
        // A good row written before the failure: the failed calls may undo their own work but not
        // this.
        conn_.Execute(CashTransCall(QStringLiteral("KEPT%1").arg(n), {}));
        // They start at 0, a number no case expects, so a call that raises nothing fails the
        // comparison below as well.
        long fastNumber = 0, slowNumber = 0;
        QString fastText, slowText;
        try {
            conn_.Execute(CashTransCall(fast, c.changed, c.count));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            fastNumber = e.Number();
            fastText = e.Description();
        }
        try {
            conn_.Execute(LongWay(CashTransCall(slow, c.changed, c.count)));
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            slowNumber = e.Number();
            slowText = e.Description();
        }
        EXPECT_EQ(fastNumber, c.number);
        // The text must agree too, so a caller cannot tell from the error which way its call was
        // read.
        EXPECT_EQ(fastNumber, slowNumber);
        EXPECT_EQ(fastText, slowText);
        // The transaction goes on.
        conn_.Execute(CashTransCall(QStringLiteral("AFTER%1").arg(n), {}));
        // Still 1: the failed calls have neither ended the transaction nor left a level of their
        // own open.
        EXPECT_EQ(conn_.TransactionLevel(), 1);
        conn_.CommitTrans();
        // Read after the commit, so a row left behind by a failed call would be visible by now.
        EXPECT_EQ(StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", fast).size(), 0u);
        EXPECT_EQ(StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", slow).size(), 0u);
        EXPECT_EQ(StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QStringLiteral("KEPT%1").arg(n)).size(), 1u);
        EXPECT_EQ(StoredRows(folder_, QStringLiteral("billing"), "tbCashTrans", "RefNum", QStringLiteral("AFTER%1").arg(n)).size(), 1u);
    }
}

// Here the values are readable and it is the table's key that refuses the row, first inside a
// transaction and then without one.
TEST_F(InsertCallTest, AnInsertTheEngineRefusesLeavesNothingAndTheTransactionGoesOn) {
    conn_.BeginTrans();
    const std::size_t before = BoundCalls();
    long affected = -1;
    conn_.Execute(QStringLiteral("billing..spTest_InsertCounter '2', '5'"), &affected);
    EXPECT_EQ(affected, 1);
    // The row 1 is there already: the key collides.
    EXPECT_THROW(conn_.Execute(QStringLiteral("billing..spTest_InsertCounter '1', '9'")), db::DbError);
    conn_.Execute(QStringLiteral("billing..spTest_InsertCounter '3', '6'"));
    // The calls for 2 and 3. The refused one in between is not counted.
    EXPECT_EQ(BoundCalls() - before, 2u);  // the two calls written
    EXPECT_EQ(conn_.TransactionLevel(), 1);
    conn_.CommitTrans();
    // The folder's own row 1 together with 2 and 3.
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select count(*) from tbTestCounter")), 3);
    // 0 + 5 + 6. The 9 of the refused call would make it 20.
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select sum(Total) from tbTestCounter")), 11);

    // Without a transaction the call goes the long way, in a transaction of its own.
    conn_.Execute(QStringLiteral("billing..spTest_InsertCounter '4', '1'"));
    // The call before has already stored row 4, so this key collides as well, now with no
    // transaction open around it.
    EXPECT_THROW(conn_.Execute(QStringLiteral("billing..spTest_InsertCounter '4', '2'")), db::DbError);
    // Unchanged since the commit: neither of the two calls outside a transaction was bound from
    // its text.
    EXPECT_EQ(BoundCalls() - before, 2u);
    // 11 and the 1 of the first call for row 4, which is committed without a CommitTrans here; the
    // 2 of the refused call is not in it.
    EXPECT_EQ(folder_.RawCount(QStringLiteral("select sum(Total) from tbTestCounter")), 12);
}

}  // namespace
