#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/db/embedded/Schema.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace db::embedded;

QString Tables(const QString& database) {
    if (database == QLatin1String("billing"))
        return QStringLiteral("create table tbNote (ID integer primary key, Text varchar(20) collate nocase);");
    if (database == QLatin1String("patient_data"))
        return QStringLiteral("create table tbPatient (HospNum varchar(10) collate nocase primary key, Name varchar(40));");
    return QString();
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

TEST(DataFolderTest, BuildsEveryDatabaseWithTheDemoRowsInNameOrder) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    CreateDatabaseFrom(folder, &Tables,
                       {{QStringLiteral("01-notes.sql"), QStringLiteral("insert into billing.tbNote values (1, 'first');")},
                        {QStringLiteral("02-more.sql"),
                         QStringLiteral("update billing.tbNote set Text = Text || ' then second';"
                                        "insert into patient_data.tbPatient values ('H1', 'Dela Cruz');")}});
    for (const QString& name : DatabaseNames()) EXPECT_TRUE(QFile::exists(DatabaseFile(folder, name))) << name.toStdString();
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("hospital")});  // nothing left beside it

    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    db::Recordset rs = conn.Execute(QStringLiteral("select Text from billing..tbNote"));
    EXPECT_EQ(rs.Text(QStringLiteral("Text")), QStringLiteral("first then second"));
    rs = conn.Execute(QStringLiteral("select * from patient_data..tbPatient where HospNum = 'h1'"));
    EXPECT_EQ(rs.Text(QStringLiteral("Name")), QStringLiteral("Dela Cruz"));
    // Names without a database resolve in billing.
    EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from tbNote")).Integer(QStringLiteral("N")), 1);
}

TEST(DataFolderTest, AFailedBuildLeavesNothingAndNamesTheFile) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    try {
        CreateDatabaseFrom(folder, &Tables,
                           {{QStringLiteral("01-good.sql"), QStringLiteral("insert into billing.tbNote values (1, 'a');")},
                            {QStringLiteral("02-bad.sql"), QStringLiteral("insert into billing.tbNowhere values (1);")}});
        FAIL() << "must raise";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("02-bad.sql"))) << e.what();
        EXPECT_TRUE(e.Description().contains(QStringLiteral("tbNowhere"))) << e.what();
    }
    EXPECT_TRUE(Entries(dir.path()).isEmpty()) << Entries(dir.path()).join(u' ').toStdString();

    auto badSchema = [](const QString& database) {
        return database == QLatin1String("station") ? QStringLiteral("create table broken (") : QString();
    };
    EXPECT_THROW(CreateDatabaseFrom(folder, badSchema, {}), db::DbError);
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(DataFolderTest, AnExistingFolderIsNeverOverwritten) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("hospital"));
    CreateDatabaseFrom(folder, &Tables, {{QStringLiteral("01.sql"), QStringLiteral("insert into billing.tbNote values (7, 'keep');")}});
    EXPECT_THROW(CreateDatabase(folder, true), db::DbError);
    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    EXPECT_EQ(conn.Execute(QStringLiteral("select ID from billing..tbNote")).Integer(QStringLiteral("ID")), 7);

    const QString other = dir.filePath(QStringLiteral("other"));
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
    EXPECT_TRUE(DefaultDemoFolder().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
    EXPECT_TRUE(DefaultDemoFolder().endsWith(QStringLiteral("/demo")));

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("demo"));
    const QString cs = EnsureDemoDatabaseIn(folder);
    EXPECT_EQ(cs, db::EmbeddedConnectionString(folder));
    ASSERT_TRUE(IsDataFolder(folder));
    // A mark left in the folder survives a second start: nothing is rebuilt.
    QFile mark(QDir(folder).filePath(QStringLiteral("mark")));
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
    mark.close();
    EnsureDemoDatabaseIn(folder);
    EXPECT_TRUE(QFile::exists(mark.fileName()));
    // Built from another schema: rebuilt in place.
    QFile id(QDir(folder).filePath(QStringLiteral("schema.id")));
    ASSERT_TRUE(id.open(QIODevice::WriteOnly));
    id.write("older");
    id.close();
    EnsureDemoDatabaseIn(folder);
    EXPECT_FALSE(QFile::exists(mark.fileName()));
    EXPECT_EQ(RecordedFingerprint(folder), SchemaFingerprint());
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("demo")});
    db::Connection conn;
    conn.Open(cs);
    EXPECT_TRUE(conn.IsOpen());
}

}  // namespace

namespace {

TEST(DataFolderTest, FolderNamesWithQuotesSpacesAndSeparatorsOpen) {
    QTemporaryDir dir;
    for (const char* name : {"O'Neil cash desk", "desk #1?x=2", "a;b {c}", "caf\xc3\xa9 %20"}) {
        SCOPED_TRACE(name);
        const QString folder = dir.filePath(QString::fromUtf8(name));
        CreateDatabaseFrom(folder, &Tables, {{QStringLiteral("01.sql"), QStringLiteral("insert into billing.tbNote values (1, 'x');")}});
        db::Connection conn;
        conn.Open(db::EmbeddedConnectionString(folder));
        EXPECT_EQ(conn.Execute(QStringLiteral("select count(*) as N from billing..tbNote")).Integer(QStringLiteral("N")), 1);
    }
}

}  // namespace
