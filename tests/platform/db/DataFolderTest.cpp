/*
 * Builds, opens and upgrades data folders of the embedded engine, each inside a temporary
 * directory. The first tests build a folder from a two-table schema and short scripts, or from the
 * compiled schema; the upgrade tests mostly copy a fixture folder, alter or damage it behind the
 * program's back, then open it through the program. Results are judged by queries through
 * db::Connection, by digests of the files where no byte may change, and by comparing the schema
 * with that of a folder built new. Raw edits have to come before that opening, since opening is
 * what upgrades a folder.
 */
#include "platform/db/Connection.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/db/embedded/Schema.h"
#include "support/QStringPrinter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

namespace {

using namespace db::embedded;

// The schema callback for CreateDatabaseFrom, asked by database name. Databases other than these
// two get an empty text, and the first test still expects a file for each of them.
QString Tables(const QString& database) {
    if (database == QLatin1String("billing"))
        return QStringLiteral("create table tbNote (ID integer primary key, Text varchar(20) collate nocase);");
    if (database == QLatin1String("patient_data"))
        return QStringLiteral("create table tbPatient (HospNum varchar(10) collate nocase primary key, Name varchar(40));");
    return QString();
}

// Hidden entries count too, so a work folder or file left behind under a name with a leading dot
// would show.
QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(DataFolderTest, BuildsEveryDatabaseWithTheDemoRowsInNameOrder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    // The second script changes the row that the first one inserts. Run the other way round, its
    // update would find no row and the text would stay "first". The scripts name tables as SQLite
    // does, with one dot, while the queries through the connection below use the program's two
    // dots.
    CreateDatabaseFrom(folder, &Tables,
                       {{QStringLiteral("01-notes.sql"), QStringLiteral("insert into billing.tbNote values (1, 'first');")},
                        {QStringLiteral("02-more.sql"),
                         QStringLiteral("update billing.tbNote set Text = Text || ' then second';"
                                        "insert into patient_data.tbPatient values ('H1', 'Dela Cruz');")}});
    // The databases that Tables gives no text for are checked as well: a folder is complete only
    // with every file.
    for (const QString& name : DatabaseNames()) EXPECT_TRUE(QFile::exists(DatabaseFile(folder, name))) << name.toStdString();
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("hospital")});  // nothing left beside it

    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    db::Recordset rs = conn.Execute(QStringLiteral("select Text from billing..tbNote"));
    EXPECT_EQ(rs.Text(QStringLiteral("Text")), QStringLiteral("first then second"));
    // The row was written as 'H1'; it is found by 'h1' because the column is declared collate
    // nocase.
    rs = conn.Execute(QStringLiteral("select * from patient_data..tbPatient where HospNum = 'h1'"));
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("Dela Cruz"));
    // Names without a database resolve in billing.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from tbNote")).Integer(QStringLiteral("N")), 1);
}

TEST(DataFolderTest, AFailedBuildLeavesNothingAndNamesTheFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    try {
        // The first script succeeds, so the databases are built and hold a row by the time the
        // second one fails. What has to be removed is therefore a half-filled folder, not an empty
        // one.
        CreateDatabaseFrom(folder, &Tables,
                           {{QStringLiteral("01-good.sql"), QStringLiteral("insert into billing.tbNote values (1, 'a');")},
                            {QStringLiteral("02-bad.sql"), QStringLiteral("insert into billing.tbNowhere values (1);")}});
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test, so the catch below does not take it for the expected error.
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        // The message has to give both the script and the table it stumbled on, so that a broken
        // demo file can be found from the text alone.
        EXPECT_TRUE(e.Description().contains(QStringLiteral("02-bad.sql"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNowhere"))) << e.what();
    }
    // Neither the target folder nor any work folder beside it may remain after the error.
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(u' ').toStdString();

    // Here the failure comes from the schema instead of a script: station gets an unfinished
    // create table, the other databases an empty text. No scripts are passed, so nothing else can
    // raise.
    auto badSchema = [](const QString& database) {
        return database == QLatin1String("station") ? QStringLiteral("create table broken (") : QString();
    };
    EXPECT_THROW(CreateDatabaseFrom(folder, badSchema, {}), db::DbError);
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(DataFolderTest, AnExistingFolderIsNeverOverwritten) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    // The row with ID 7 is the mark of this folder: if the second build replaced or refilled the
    // database, the look-up below would no longer give 7.
    CreateDatabaseFrom(folder, &Tables, {{QStringLiteral("01.sql"), QStringLiteral("insert into billing.tbNote values (7, 'keep');")}});
    EXPECT_THROW(CreateDatabase(folder, true), db::DbError);
    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    EXPECT_EQ(conn.Execute(QStringLiteral("select ID from billing..tbNote")).Integer(QStringLiteral("ID")), 7);

    const QString other = dir.filePath(QStringLiteral("other"));
    // This folder is no data folder, but it holds a file of someone else's. Being non-empty is
    // enough for a refusal, and afterwards the stray file must still be the single entry, with no
    // database file written next to it.
    QDir().mkpath(other);
    QFile stray(QDir(other).filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();
    EXPECT_THROW(CreateDatabase(other, false), db::DbError);
    EXPECT_EQ(Entries(other), QStringList{QStringLiteral("notes.txt")});

    // An empty folder may be the place of the new database.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    QDir().mkpath(empty);
    CreateDatabase(empty, false);
    EXPECT_TRUE(IsDataFolder(empty));
}

TEST(DataFolderTest, CompiledSchemaBuildsAndTheDemoFolderIsMadeOnce) {
    EXPECT_FALSE(TablesSql(QStringLiteral("billing")).isEmpty());
    // The default place is compared as a path; the demo folder that this test fills lies in the
    // temporary directory instead.
    EXPECT_TRUE(DefaultDemoFolder().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    EXPECT_TRUE(DefaultDemoFolder().endsWith(QStringLiteral("/demo")));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QString cs = EnsureDemoDatabaseIn(folder);
    // The returned string is the same one that EmbeddedConnectionString gives for the folder, so
    // callers may use either.
    EXPECT_EQ(cs, db::EmbeddedConnectionString(folder));
    ASSERT_TRUE(IsDataFolder(folder));
    // A mark left in the folder survives a second start: nothing is rebuilt.
    QFile mark(QDir(folder).filePath(QStringLiteral("mark")));
    // Opening for writing is enough to create the file; its presence is all that is checked later.
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    EnsureDemoDatabaseIn(folder);
    EXPECT_TRUE(QFile::exists(mark.fileName()));
    // Built from another schema: upgraded in place, nothing of it removed.
    QFile id(QDir(folder).filePath(QStringLiteral("schema.id")));
    // WriteOnly empties the file first, so the recorded fingerprint becomes just "older" and no
    // longer matches the compiled schema. The tables themselves are already up to date, so this
    // start tests the upgrade path with little left to change.
    ASSERT_TRUE(id.open(QIODevice::WriteOnly));
    id.write("older");
    id.close();
    EnsureDemoDatabaseIn(folder);
    // A rebuild would have lost the mark; an upgrade in place keeps it.
    EXPECT_TRUE(QFile::exists(mark.fileName()));
    EXPECT_EQ(RecordedFingerprint(folder), SchemaFingerprint());
    // The upgrade leaves no copy or work folder beside the demo folder.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("demo")});
    db::Connection conn;
    conn.Open(cs);
    EXPECT_TRUE(conn.IsOpen());
    // The demo's discharge notices, read as the cashier's window reads them.
    auto hasNotice = [&](const char* idNum) {
        // A null date has no length, so the condition is not true for it and the row drops out. A
        // recordset that is at its end right after the query means that no notice with a date was
        // found.
        return !conn.Execute(QStringLiteral("select * from station..tbnursedischargenotice where IDNum = '%1' "
                                            "and len(NoticeDate) > 0 ").arg(QLatin1String(idNum))).Eof();
    };
    EXPECT_TRUE(hasNotice("24002"));
    EXPECT_FALSE(hasNotice("24003"));  // a notice without its date
    EXPECT_FALSE(hasNotice("24001"));
    // The date goes in as month/day/year and the amount as quoted text, yet both must read back as
    // a date and a number. The database and table are also spelled in another case than in the
    // query above, so names have to be found whatever their case.
    conn.Execute(QStringLiteral("Update Station..tbNurseDischargeNotice set PaidDate = '12/11/2026', "
                                "AmountPaid = '1500.00' where IDNum = '24002'"));
    db::Recordset paid = conn.Execute(QStringLiteral("select PaidDate, AmountPaid from station..tbNurseDischargeNotice "
                                                     "where IDNum = '24002'"));
    EXPECT_EQ(paid.Date(QStringLiteral("PaidDate")).date(), QDate(2026, 12, 11));
    EXPECT_DOUBLE_EQ(paid.Number(QStringLiteral("AmountPaid")), 1500.0);
}

}  // namespace

namespace {

TEST(DataFolderTest, FolderNamesWithQuotesSpacesAndSeparatorsOpen) {
    QTemporaryDir dir;
    // Each name holds characters that mean something on the way to the file: the quote in SQL
    // text, the semicolon, equals sign and braces in a connection string, the number sign,
    // question mark and percent sign in a file URI. The accented letter is written as its two
    // UTF-8 bytes, hence the fromUtf8 below.
    for (const char* name : {"O'Neil cash desk", "desk #1?x=2", "a;b {c}", "caf\xc3\xa9 %20"}) {
        SCOPED_TRACE(name);
        const QString folder = dir.filePath(QString::fromUtf8(name));
        CreateDatabaseFrom(folder, &Tables, {{QStringLiteral("01.sql"), QStringLiteral("insert into billing.tbNote values (1, 'x');")}});
        db::Connection conn;
        conn.Open(db::EmbeddedConnectionString(folder));
        // The count proves that the folder just built was opened, and not an empty one under a
        // shortened or altered name.
        EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbNote")).Integer(QStringLiteral("N")), 1);
    }
}

}  // namespace

namespace {

// Built from the source directory, so the tests find it from any working directory. The tests work
// on copies of this folder: opening it in place would upgrade it, and the next run would no longer
// start from the first schema.
const QString kFixture = QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/demo-folder-before-upgrades");

// A copy of the demo folder made by the first schema of the program, with receipt OR000777A
// saved in it after the demo rows.
QString CopyOfFirstSchemaFolder(const QTemporaryDir& dir, const QString& name = QStringLiteral("demo")) {
    const QString folder = dir.filePath(name);
    QDir().mkpath(folder);
    for (const QString& file : QDir(kFixture).entryList(QDir::Files)) {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and this
        // function has to return the folder.
        EXPECT_TRUE(QFile::copy(QDir(kFixture).filePath(file), QDir(folder).filePath(file))) << file.toStdString();
        // QFile::copy takes the permissions along. Where the source files are read-only, the
        // copies would be too, and neither the raw edits nor the upgrade could write to them.
        QFile(QDir(folder).filePath(file)).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    }
    return folder;
}

// Every file of the folder with a digest of its bytes.
QStringList Snapshot(const QString& folder) {
    QStringList out;
    // Sorted by name, so two snapshots can be compared as lists. Hidden files are listed too, and
    // a journal left beside a database would count as a difference just as a changed byte does.
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(QDir(folder).filePath(file));
        f.open(QIODevice::ReadOnly);
        // The file name opens each entry, which lets a test filter the list down to one database.
        out << file + u' ' + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return out;
}

// Runs SQL on one database file directly through SQLite, past the program's Connection, so the
// folder is not upgraded on the way. Statements before a failing one stay done unless the text
// opens a transaction. A failed ASSERT leaves only this function: the calling test goes on.
void RawExec(const QString& file, const char* sql) {
    sqlite3* handle = nullptr;
    // Without the create flag a wrong path fails here instead of quietly making a new, empty
    // database.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is null when all went well, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(handle);
}

// "table.column" of every column and "index name" of every index of the folder's databases.
QStringList SchemaOf(const QString& folder) {
    QStringList out;
    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    for (const QString& database : DatabaseNames()) {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(DatabaseFile(folder, database).toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // The left join gives a table one row for each column, and keeps indexes, views and
        // triggers as one row with an empty column name. Names starting with "sqlite" are SQLite's
        // own, such as the indexes it makes for keys. Sorting by name hides the order of columns,
        // so a column added at the end by an upgrade equals one in the middle of a new table.
        // Types and defaults are not compared.
        sqlite3_prepare_v2(handle,
                           "select m.type, m.name, coalesce(p.name, '') from sqlite_master m "
                           "left join pragma_table_info(m.name) p on m.type = 'table' "
                           "where m.name not like 'sqlite%' order by 1, 2, 3", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Names are lowered because SQL takes two spellings that differ in case for the same
            // name. Column a of table T in billing becomes "billing table t.a", and an index x
            // "billing index x." with nothing after the dot.
            out << database + u' ' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + u' '
                       + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).toLower() + u'.'
                       + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))).toLower();
        }
        sqlite3_finalize(stmt);
        sqlite3_close(handle);
    }
    return out;
}

TEST(DataFolderUpgradeTest, AFolderOfTheFirstSchemaOpensWithItsReceiptAndTheNewTables) {
    QTemporaryDir dir;
    const QString folder = CopyOfFirstSchemaFolder(dir);
    // As an older folder may lack them: a column, an index and a table that the schema has.
    RawExec(DatabaseFile(folder, QStringLiteral("billing")),
            "alter table tbCashORMaster drop column BusinessStyle;");
    // "if exists" lets this pass whether or not the copied folder has the table; either way it is
    // gone before the upgrade.
    RawExec(DatabaseFile(folder, QStringLiteral("patient_data")),
            "drop table if exists tbCardMaster;");

    // The upgrade happens in this call, so the connection opened next already sees the finished
    // folder.
    const QString cs = EnsureDemoDatabaseIn(folder);
    db::Connection conn;
    conn.Open(cs);
    db::Recordset rs = conn.Execute(QStringLiteral(
        "select * from billing..tbCashORMaster where RefNum = 'OR000777A'"));
    // An ASSERT, since the fields read below need a current row.
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("Amount")), 1500.75);
    EXPECT_EQ(rs.Date(QStringLiteral("TransDate")), QDateTime(QDate(2026, 12, 10), QTime(10, 5)));
    EXPECT_EQ(rs.Text(QStringLiteral("BusinessStyle")), QString());  // the column is back, empty
    // The receipt's line has to come along as well, and once: an upgrade that copied rows twice
    // would give 2.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbCashChargeSlips where RefNum = 'OR000777A'"))
                  .Integer(QStringLiteral("N")), 1);
    // The demo rows of the upgrade steps came along, those of the first schema stayed once.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from station..tbNurseDischargeNotice"))
                  .Integer(QStringLiteral("N")), 2);
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from build_file..tbCoBanks"))
                  .Integer(QStringLiteral("N")), 3);
    // Four receipts of the first schema, four temporary receipts of a later step, the
    // corrections' four receipts and two card transactions of another, five doctors' fee
    // receipts of another, the credit memos' three receipts of another, the two receipts of
    // the item refunds' step, the OR a temporary receipt was posted to, and the two pharmacy
    // receipts of the over-deposit admission of another.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbCashORMaster"))
                  .Integer(QStringLiteral("N")), 27);
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbCashCardDiscount"))
                  .Integer(QStringLiteral("N")), 2);
    // The name contains a quote, which has to arrive as a single character after passing through
    // the SQL of the demo rows.
    EXPECT_EQ(conn.Execute(QStringLiteral("select Company from build_file..tbCoCompany where AccountNum = 'C008'"))
                  .Text(QStringLiteral("Company")), QStringLiteral("O'HARA TRADING"));
    // Closed before the files are looked at from outside, as an open connection could still hold a
    // lock or keep a journal beside them.
    conn.Close();
    // A matching fingerprint marks the folder as current, and the second opening below relies on
    // it to have nothing to do.
    EXPECT_EQ(RecordedFingerprint(folder), SchemaFingerprint());

    // The same schema as a folder built new.
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    CreateDatabase(fresh, true);
    // An upgraded folder and a new one must end with the same tables, columns and indexes. A
    // change made to the tables text without an upgrade that brings it to older folders would show
    // here.
    EXPECT_EQ(SchemaOf(folder), SchemaOf(fresh));

    // Opened again: nothing more to do, nothing added twice.
    const QStringList before = Snapshot(folder);
    EnsureDemoDatabaseIn(folder);
    // Digests are compared, not rows: even a value written again unchanged may alter the file, and
    // an opening of a current folder should not write at all.
    EXPECT_EQ(Snapshot(folder), before);
}

TEST(DataFolderUpgradeTest, OpeningAnOlderFolderByItsConnectionStringUpgradesItToo) {
    QTemporaryDir dir;
    const QString folder = CopyOfFirstSchemaFolder(dir, QStringLiteral("cash desk"));
    db::Connection conn;
    // Nothing calls EnsureDemoDatabaseIn here, so Connection::Open has to run the upgrade itself.
    // The first schema has no table of discharge notices, and the query below can succeed only
    // after it was made and given its demo rows.
    conn.Open(db::EmbeddedConnectionString(folder));
    EXPECT_FALSE(conn.Execute(QStringLiteral("select * from station..tbnursedischargenotice where IDNum = '24002' "
                                             "and len(NoticeDate) > 0 ")).Eof());
    EXPECT_FALSE(conn.Execute(QStringLiteral("select * from billing..tbCashORMaster where RefNum = 'OR000777A'")).Eof());
}

TEST(DataFolderUpgradeTest, AMissingEmptyOrDamagedFileIsNamedAndNothingIsTouched) {
    // One way to spoil a folder: the database whose file is hit, what is done to that file, and
    // the word that the error message must then contain.
    struct Damage {
        const char* name;
        const char* database;
        std::function<void(const QString& file)> apply;
        const char* says;
    };
    const Damage damages[] = {
        {"missing", "station", [](const QString& file) { QFile::remove(file); }, "missing"},
        {"empty", "billing", [](const QString& file) { QFile(file).resize(0); }, "empty"},
        {"damaged", "patient_data",
         [](const QString& file) {
             QFile f(file);
             // ReadWrite does not cut the file. The 26 characters cover the 16-byte signature at
             // the start of every SQLite file, while the length stays as it was, so this is a
             // different case from the empty file.
             f.open(QIODevice::ReadWrite);
             f.write("this is no database at all");
         },
         "damaged"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        QTemporaryDir dir;
        // A new copy for each case, so that damages do not add up.
        const QString folder = CopyOfFirstSchemaFolder(dir);
        const QString file = DatabaseFile(folder, QString::fromLatin1(damage.database));
        damage.apply(file);
        // Taken after the damage: the spoiled folder is the state that both openings must leave
        // alone.
        const QStringList before = Snapshot(folder);
        // Both ways of opening are tried on the same folder, one after the other. The second try
        // still meets the original damage because the first is shown to have changed nothing.
        for (int way = 0; way < 2; ++way) {
            try {
                if (way == 0) {
                    EnsureDemoDatabaseIn(folder);
                } else {
                    db::Connection conn;
                    conn.Open(db::EmbeddedConnectionString(folder));
                }
                // ADD_FAILURE does not return, so the snapshot is still checked and the other way
                // still tried.
                ADD_FAILURE() << "opened";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.Number(), db::errc::kDataFolder);
                // The user has to learn which file of which folder is at fault and what is wrong
                // with it, so all three are looked for in the text.
                EXPECT_TRUE(e.Description().contains(QFileInfo(file).fileName())) << e.what();
                EXPECT_TRUE(e.Description().contains(folder)) << e.what();
                EXPECT_TRUE(e.Description().contains(QString::fromLatin1(damage.says))) << e.what();
            }
            // For the missing file this also shows that none was made in its place, which SQLite
            // would do when asked to open a path for writing with its default flags.
            EXPECT_EQ(Snapshot(folder), before);
        }
        // Nor may a folder set aside, such as a backup, stay behind after a refusal.
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("demo")});
    }
}

// A file of an older folder damaged inside, its first page whole (so that it still reads as a
// database by its header): the upgrade reads every file through before it changes any, and
// refuses, naming the file and the folder, with every file as it was (billing.db, upgraded
// first, too).
TEST(DataFolderUpgradeTest, AFileDamagedInsideStopsTheUpgradeBeforeAnyFileIsChanged) {
    // The file given a table of 400 rows of 200 characters (about 22 pages of 4 KiB), then
    // damaged.
    auto filled = [](const QString& file) {
        // The recursive n counts from 1 to 400 and printf pads each number with zeros to 200
        // characters. That is 80,000 bytes of text, enough for the damage below to fall well
        // inside the file.
        RawExec(file, "create table tbFiller (ID integer primary key, Text varchar(200));"
                      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 400) "
                      "insert into tbFiller (Text) select printf('%0200d', i) from n;");
    };
    struct Damage {
        const char* name;
        const char* database;
        std::function<void(const QString& file)> apply;
    };
    const Damage damages[] = {
        // Pages 3 to 6 overwritten with bytes that are no page.
        {"station.db with garbage pages", "station",
         [](const QString& file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // The bytes written below end at 6 * 4096 = 24,576. A file of more than 32,768 bytes
             // is overwritten in its middle and does not grow.
             ASSERT_GT(f.size(), 8 * 4096);
             // Pages count from 1, so offset 8192 is the start of page 3. Page 1, with the header
             // and the list of tables, stays whole, and a check of the header alone would find
             // nothing wrong.
             f.seek(2 * 4096);
             f.write(QByteArray(4 * 4096, char(0xA5)));
         }},
        // Cut to 40 % of its length, in the middle of a page.
        {"accounting.db truncated", "accounting",
         [](const QString& file) {
             QFile f(file);
             ASSERT_GT(f.size(), 8 * 4096);
             // The 1000 bytes keep the cut off a page boundary. A file of 25 pages, 102,400 bytes,
             // is cut to 40,960 + 1000 = 41,960, which is ten pages and part of an eleventh.
             ASSERT_TRUE(f.resize(f.size() * 2 / 5 + 1000));
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        QTemporaryDir dir;
        const QString folder = CopyOfFirstSchemaFolder(dir);
        const QString file = DatabaseFile(folder, QString::fromLatin1(damage.database));
        // Filled first and damaged second: the damage relies on the size that the filler table
        // gives the file, and SQL could not be run on the file afterwards.
        filled(file);
        damage.apply(file);
        // The filler and the damage are part of this state, so any difference later comes from the
        // attempt to open.
        const QStringList before = Snapshot(folder);
        for (int way = 0; way < 2; ++way) {
            try {
                if (way == 0) {
                    EnsureDemoDatabaseIn(folder);
                } else {
                    db::Connection conn;
                    conn.Open(db::EmbeddedConnectionString(folder));
                }
                ADD_FAILURE() << "opened";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.Number(), db::errc::kDataFolder) << e.what();
                // The start of the message is compared whole, up to the colon. What follows is the
                // detail of the damage, which differs between garbage pages and a cut file and is
                // left open.
                EXPECT_TRUE(e.Description().startsWith(QStringLiteral("The database file %1 (database \"%2\") of the "
                                                                      "data folder \"%3\" is damaged: ")
                                                           .arg(QFileInfo(file).fileName(),
                                                                QString::fromLatin1(damage.database), folder)))
                    << e.what();
                EXPECT_TRUE(e.Description().contains(QStringLiteral("Nothing of the folder was changed"))) << e.what();
            }
            // Every file as it was: billing.db not upgraded, the schema's digest the old one.
            EXPECT_EQ(Snapshot(folder), before);
        }
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("demo")});
    }
}

TEST(DataFolderUpgradeTest, AColumnThatCannotBeAddedStopsTheUpgradeOfItsFileOnly) {
    QTemporaryDir dir;
    const QString folder = CopyOfFirstSchemaFolder(dir);
    // A table of the same name as the schema's, without a column that has to have a value.
    RawExec(DatabaseFile(folder, QStringLiteral("station")),
            "create table tbNurseDischargeNotice (NoticeID integer primary key, Note text);"
            "insert into tbNurseDischargeNotice (Note) values ('kept');");
    // Taken for station.db alone, since the databases upgraded before it may already have changed
    // when the error comes.
    const QStringList stationBefore = Snapshot(folder).filter(QStringLiteral("station.db"));
    try {
        EnsureDemoDatabaseIn(folder);
        FAIL() << "upgraded";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("station.db"))) << e.what();
        // SQLite adds a NOT NULL column only with a default that is not null, and there is no
        // right value to invent for the row 'kept'. The message therefore names the table and
        // column and points to an upgrade step as the place to settle it.
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNurseDischargeNotice.IDNum"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("upgrade step"))) << e.what();
    }
    // The file that failed is byte for byte as before, so the changes made to it ahead of the
    // failing column did not stay.
    EXPECT_EQ(Snapshot(folder).filter(QStringLiteral("station.db")), stationBefore);
    EXPECT_NE(RecordedFingerprint(folder), SchemaFingerprint());  // tried again at the next start
}

// A folder whose receipts kept their loyalty points apart from the balances: its earned and
// redeemed points join the patients' point rows and its doctors' redemptions the doctors',
// each with its receipt and kind, and the old table goes.
TEST(DataFolderUpgradeTest, TheLoyaltyMovementsOfAnOlderFolderJoinTheBalances) {
    QTemporaryDir dir;
    const QString folder = CopyOfFirstSchemaFolder(dir);
    // Three movements, one of each kind: 300 points earned and 120 redeemed on the patient's card
    // 000102, and 40 redeemed by doctor D003. The signs are already in the points, so a plain sum
    // gives a balance.
    RawExec(DatabaseFile(folder, QStringLiteral("billing")),
            "create table tbCashCardTransaction (TransactionID integer primary key autoincrement, RefNum text not null, "
            "CardNo text, Hospnum text, IDNum text, Kind text, Reference text, Points real, UserID text, TransDate datetime);"
            "insert into tbCashCardTransaction (RefNum, CardNo, Hospnum, IDNum, Kind, Reference, Points, UserID, TransDate) values "
            "('OR000777A', '000102', '000102', '000102B', 'E', null, 300, '1001', '2026-12-10 10:05:00'),"
            "('OR000778A', '000102', '000102', '000102B', 'R', null, -120, '1001', '2026-12-10 11:00:00'),"
            "('OR000779A', 'D003', null, '24002', 'D', 'DL', -40, null, '2026-12-10 11:30:00');");
    const QString cs = EnsureDemoDatabaseIn(folder);
    db::Connection conn;
    conn.Open(cs);
    // 300 - 120 = 180. The doctor's -40 has another card number and must not be counted here.
    EXPECT_DOUBLE_EQ(conn.Execute(QStringLiteral("select sum(Points) as P from BILLING..CardTransaction where CardNumber = '000102'"))
                         .Number(QStringLiteral("P")), 180);
    // Of this card's rows only the redemption is below zero. Its kind R joined with its receipt
    // OR000778A gives "ROR000778A", so one text checks both fields.
    EXPECT_EQ(conn.Execute(QStringLiteral("select Kind + RefNum as K from BILLING..CardTransaction where CardNumber = '000102' "
                                          "and Points < 0")).Text(QStringLiteral("K")), QStringLiteral("ROR000778A"));
    // The doctor's points arrive in a table of their own with their sign kept, and the card number
    // has become the DoctorID.
    EXPECT_DOUBLE_EQ(conn.Execute(QStringLiteral("select sum(HospitalPoints) as P from BILLING..DoctorsLoyaltyTrans "
                                                 "where DoctorID = 'D003'")).Number(QStringLiteral("P")), -40);
    conn.Close();
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    CreateDatabase(fresh, true);
    // An old movements table left in the upgraded folder would show here as extra lines, since a
    // new folder has none.
    EXPECT_EQ(SchemaOf(folder), SchemaOf(fresh));
}

TEST(DataFolderUpgradeTest, AnOfficialReceiptOnTwoDepositsOfAnOlderFolderStaysOnTheFirstAndTheKeyIsAdded) {
    QTemporaryDir dir;
    const QString folder = CopyOfFirstSchemaFolder(dir);
    // Three deposits carry the same receipt number: two are settled with Status 1, the third is
    // revoked with RequestStatus R. A key on the number could not be made over the first two as
    // they stand, so the upgrade has to part them before it adds the key.
    RawExec(DatabaseFile(folder, QStringLiteral("billing")),
            "create table tbCashAdvanceDeposit (AdvanceDepositID integer primary key autoincrement, RequestNum text not null, "
            "IDNum text not null, PatientName text, Amount real default 0, ORNumber text default '', TransDate datetime, "
            "PaymentType text, Status integer default 0, RequestStatus text default '', UserID text, ORUpdatedDate datetime, "
            "RevokedDate datetime);"
            "insert into tbCashAdvanceDeposit (RequestNum, IDNum, PatientName, Amount, ORNumber, Status, RequestStatus) values "
            "('000101', '24001', 'DELA CRUZ, JUAN', 1000, 'OR000777A', 1, ''),"
            "('000102', '24002', 'MENDOZA, CARLOS', 2000, 'OR000777A', 1, ''),"
            "('000103', '24003', 'BAUTISTA, ELENA', 300, 'OR000777A', 0, 'R');");
    const QString cs = EnsureDemoDatabaseIn(folder);
    db::Connection conn;
    conn.Open(cs);
    // Joins receipt number, status, request status and set-aside number with bars, so one
    // comparison checks the whole row. A null in such a sum would turn the result to null, hence
    // isnull around the columns that may hold one.
    auto stored = [&](const char* request) {
        return conn.Execute(QStringLiteral("select ORNumber + '|' + cast(Status as varchar(1)) + '|' + isnull(RequestStatus, '') "
                                           "+ '|' + isnull(RepeatedORNumber, '') as R from billing..tbCashAdvanceDeposit "
                                           "where RequestNum = '%1'").arg(QLatin1String(request)))
            .Text(QStringLiteral("R"));
    };
    EXPECT_EQ(stored("000101"), QStringLiteral("OR000777A|1||"));
    EXPECT_EQ(stored("000102"), QStringLiteral("|0||OR000777A"));  // open again, the number kept aside
    EXPECT_EQ(stored("000103"), QStringLiteral("OR000777A|0|R|"));  // revoked: left as it was
    // Proves that the key is in force: deposit 000101 holds the number, so giving it back to
    // 000102 must raise. The revoked 000103 keeps the same number beside it, so the key does not
    // reach revoked deposits.
    EXPECT_THROW(conn.Execute(QStringLiteral("update billing..tbCashAdvanceDeposit set ORNumber = 'OR000777A', Status = 1 "
                                             "where RequestNum = '000102'")),
                 db::DbError);
    conn.Close();
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    CreateDatabase(fresh, true);
    // SchemaOf lists indexes by name, so the index behind the new key has to be called the same as
    // in a new folder.
    EXPECT_EQ(SchemaOf(folder), SchemaOf(fresh));
}

// "type name: text" of every view and trigger of a database file, as the file stores it.
QStringList RulesOf(const QString& file) {
    // SchemaOf gives views and triggers by name alone, and an outdated one under the right name
    // would pass there. Here their stored text is compared, so a single changed word counts.
    QStringList out;
    sqlite3* handle = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    // Ordered by type and name, because a folder that made its rules again holds them in another
    // order than a new one.
    sqlite3_prepare_v2(handle, "select type, name, sql from sqlite_master where type in ('view', 'trigger') order by 1, 2",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // All three texts go into one call of arg, which fills the markers in a single pass. In
        // chained calls, a percent sign with a digit inside the SQL text could be taken for a
        // marker.
        out << QStringLiteral("%1 %2: %3").arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))),
                                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                                                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2))));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(handle);
    return out;
}

// A folder made by the previous version's schema (its billing tables.sql kept under
// tests/fixtures/earlier-schema, its steps recorded as that version recorded them) holds that
// version's views and triggers; one view and the trigger are given an older text still, as a
// folder of an even earlier version has them. Opened by this version, every view and trigger
// reads as a new folder's, and the rules work on the rows.
TEST(DataFolderUpgradeTest, EveryViewAndTriggerOfAnEarlierVersionsFolderIsMadeAgainAsThisVersionWritesIt) {
    QTemporaryDir dir;
    QFile earlier(QStringLiteral(DROVANEL_SOURCE_DIR "/tests/fixtures/earlier-schema/billing-tables.sql"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    const QString earlierBilling = QString::fromUtf8(earlier.readAll());
    const QString folder = dir.filePath(QStringLiteral("earlier"));
    // Only billing gets the earlier text; the other databases are built from the present one. No
    // scripts are passed, so the rows this test counts on are those inserted just below.
    CreateDatabaseFrom(folder, [&](const QString& name) {
        return name == QLatin1String("billing") ? earlierBilling : TablesSql(name);
    }, {}, "an earlier version");
    const QString billing = DatabaseFile(folder, QStringLiteral("billing"));
    // The last step of the billing database that version had.
    RawExec(billing, "pragma user_version = 585;"
                     "drop view vwCashLineBalance;"
                     "create view vwCashLineBalance as select l.LineID, l.RefNum, l.ItemID, l.NetAmount, 0 as ReversedAmount, "
                     "0 as ReversedQuantity, l.NetAmount as RemainingAmount from tbCashChargeSlips l;"
                     "drop trigger trCashCancelledOROnce;"
                     "create trigger trCashCancelledOROnce before insert on tbCashCancelledOR when 0 begin select 1; end;"
                     "insert into tbCashORMaster (RefNum, CutOffDate, Amount, CashAmount, Status) values "
                     "('OR000001A', '2026-12-14', 1250.5, 1250.5, '');"
                     "insert into tbCashChargeSlips (RefNum, ItemID, NetAmount) values ('OR000001A', 'CBC', 850.5);"
                     "insert into tbCashReversal (LineID, RefNum, Amount, DocType) values (1, 'OR000001A', -850.5, 'ADJUSTED');"
                     "insert into tbCashCancelledOR (Refnum, Action) values ('OR000001A', 'A');"
                     // PR0000002A (500.00 cash of 12/13) applied to OR000003A (800.00 of 12/14).
                     "insert into tbCashORMaster (RefNum, CutOffDate, Amount, CashAmount, Status) values "
                     "('PR0000002A', '2026-12-13', 500, 500, 'P'), ('OR000003A', '2026-12-14', 800, 800, '');"
                     "insert into tbCashCancelledPR (PRNumber, RefNum, CancelDate) values ('PR0000002A', 'OR000003A', "
                     "'2026-12-14 09:00:00');");
    // The other databases have the present schema already, so each is given its latest step as its
    // number. Otherwise the upgrade would take their steps for still to be run.
    for (const QString& name : DatabaseNames()) {
        if (name != QLatin1String("billing"))
            RawExec(DatabaseFile(folder, name), QStringLiteral("pragma user_version = %1").arg(LatestStep(name)).toUtf8().constData());
    }
    const QString fresh = dir.filePath(QStringLiteral("fresh"));
    // The yardstick, made by this version from nothing.
    CreateDatabase(fresh, false);
    // The rules have to differ beforehand, or their being equal after the upgrade would prove
    // nothing.
    ASSERT_NE(RulesOf(billing), RulesOf(DatabaseFile(fresh, QStringLiteral("billing"))));

    UpgradeDataFolder(folder, false);

    // Every database is compared, not just billing, so the upgrade may not disturb the rules of
    // those that were current.
    for (const QString& name : DatabaseNames())
        EXPECT_EQ(RulesOf(DatabaseFile(folder, name)), RulesOf(DatabaseFile(fresh, name))) << name.toStdString();
    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    // The line's net amount is 850.5 and its reversal -850.5, which leaves 0. The older view put
    // in above ignores reversals and would still give 850.5.
    EXPECT_DOUBLE_EQ(conn.Execute(QStringLiteral("select RemainingAmount from billing..vwCashLineBalance where LineID = 1"))
                         .Number(QStringLiteral("RemainingAmount")), 0.0);
    // The receipt has a cancellation row with action A already, so a second one with action C must
    // be refused. The older trigger has the condition 0 and would let it in.
    EXPECT_THROW(conn.Execute(QStringLiteral("insert into billing..tbCashCancelledOR (Refnum, Action) values ('OR000001A', 'C')")),
                 db::DbError);
    // The receipts the applied PR names are marked for the day's look-ups: 12/13 keeps the
    // PR's 500.00, 12/14 counts what the OR took beyond it.
    EXPECT_EQ(conn.Execute(QStringLiteral("select RefNum + ':' + cast(Amount as varchar) as R from billing..vwCashDayReceipt "
                                          "where RefNum in ('PR0000002A', 'OR000003A') order by RefNum"))
                  .Text(QStringLiteral("R")),
              QStringLiteral("OR000003A:300.0"));
    // The query above reads its first row, which is OR000003A by name order: 800 - 500 = 300. The
    // PR's own row is checked apart, and the count of 1 shows that it appears once and with its
    // full 500.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..vwCashDayReceipt where RefNum = 'PR0000002A' "
                                          "and Amount = 500")).Integer(QStringLiteral("N")), 1);
}

}  // namespace
