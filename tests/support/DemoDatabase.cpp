#include "support/DemoDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/Schema.h"
#include "platform/runtime/Clock.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

namespace support {

namespace {

const char kTemplates[] = DROVANEL_BINARY_DIR "/tests/demo-data";

QString KindSuffix(bool withDemo) { return withDemo ? QStringLiteral("-demo") : QStringLiteral("-schema"); }

// The name of the template of one kind that the build makes for every test program (see
// BuildSharedTemplates): the schema's digest in it, so a program built from another schema
// never takes it.
QString SharedName(bool withDemo) {
    return QStringLiteral("shared-") + QString::fromLatin1(db::embedded::SchemaFingerprint().left(16)) +
           KindSuffix(withDemo);
}

// The template folder of one kind: the one the build made for every test program, else one
// built from the program's schema (and demo rows) the first time a test of the binary asks for
// it and kept in the build folder. The latter's name carries the test binary's name and time
// and the schema's digest, so a rebuilt binary (a changed schema, demo file or builder) gets a
// new template; the binary's older templates are removed then. Several processes of one binary
// may ask at once: the folder appears complete in one rename, and the one that loses the race
// uses the winner's.
QString Template(DemoDatabase::Rows rows) {
    const bool withDemo = rows == DemoDatabase::Rows::Demo;
    const QDir templates(QString::fromUtf8(kTemplates));
    const QString shared = templates.filePath(SharedName(withDemo));
    if (db::embedded::IsDataFolder(shared)) return shared;
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QString prefix = program.completeBaseName() + u'-';
    const QString name = prefix + QString::number(program.lastModified().toMSecsSinceEpoch()) + u'-' +
                         QString::fromLatin1(db::embedded::SchemaFingerprint().left(16)) + KindSuffix(withDemo);
    const QString folder = templates.filePath(name);
    if (!db::embedded::IsDataFolder(folder)) {
        const QString kind = withDemo ? QStringLiteral("*-demo") : QStringLiteral("*-schema");
        for (const QString& old : templates.entryList({prefix + kind}, QDir::Dirs | QDir::NoDotAndDotDot))
            if (old != name && old.count(u'-') == name.count(u'-')) QDir(templates.filePath(old)).removeRecursively();
        try {
            db::embedded::CreateDatabase(folder, withDemo);
        } catch (const db::DbError&) {
            if (!db::embedded::IsDataFolder(folder)) throw;
        }
    }
    return folder;
}

}  // namespace

void BuildSharedTemplates() {
    const QDir templates(QString::fromUtf8(kTemplates));
    for (const bool withDemo : {true, false}) {
        // Built afresh each time: the build runs this when the data layer (the builder) changed,
        // which the digest of the schema's texts does not show.
        for (const QString& old : templates.entryList({QStringLiteral("shared-*") + KindSuffix(withDemo)},
                                                      QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(templates.filePath(old)).removeRecursively();
        db::embedded::CreateDatabase(templates.filePath(SharedName(withDemo)), withDemo);
    }
}

DemoDatabase::DemoDatabase(Rows rows) : folder_(dir_.filePath(QStringLiteral("data"))) { Reset(rows); }

void DemoDatabase::Reset(Rows rows) {
    day_ = QDate();
    const QString source = Template(rows);
    QDir(folder_).removeRecursively();
    if (!dir_.isValid() || !QDir().mkpath(folder_))
        throw std::runtime_error("cannot create a scratch folder for the demo database");
    const QDir from(source);
    for (const QString& file : from.entryList(QDir::Files | QDir::Hidden)) {
        if (!QFile::copy(from.filePath(file), QDir(folder_).filePath(file)))
            throw std::runtime_error(("cannot copy " + from.filePath(file)).toStdString());
    }
    // A test on the demo's rows runs on the demo's day, whatever the calendar says: the
    // program's clock (its windows' "today", the engine's getdate()) stands on the day the
    // rows were written for, as when the template was built yesterday or as on the day
    // DROVANEL_DEMO_DAY named.
    static QHash<QString, QDate> days;
    if (rows == Rows::Demo) {
        QDate& day = days[source];
        if (!day.isValid()) day = Day();
        day_ = day;
        rt::PlayClockOn(day);
        // Another copy of the program a test starts on this folder (tests/entry/orsave's
        // or_save_stress workers) keys on the same day as the windows of the test.
        qputenv(kClockDayVariable, day.toString(Qt::ISODate).toLatin1());
    } else {
        rt::PlayClockOn(QDate());
        qunsetenv(kClockDayVariable);
    }
}

DemoDatabase::~DemoDatabase() {
    rt::PlayClockOn(QDate());
    qunsetenv(kClockDayVariable);
    session::Session& s = session::Current();
    s.CurrentReport.reset();
    s.CodeLookup.reset();
    s.PatientLookup.reset();
    if (s.Db.IsOpen()) s.Db.Close();
    s.Db = db::Connection();
    s.CurrentUser.reset();
}

QDate DemoDatabase::Day() const {
    if (day_.isValid()) return day_;
    // The demo cashier's receipt OR900003A is cut off on the day the rows were written.
    db::Connection connection = Open();
    db::Recordset rs =
        connection.Execute(QStringLiteral("select CutOffDate from billing..tbCashORMaster where RefNum = 'OR900003A'"));
    if (!rs.Eof()) day_ = rs.Date(QStringLiteral("CutOffDate")).date();
    rs.Close();
    connection.Close();
    if (!day_.isValid()) throw std::runtime_error("the data folder holds no demo receipt to tell the demo's day");
    return day_;
}

QString DemoDatabase::ConnectionString() const { return db::EmbeddedConnectionString(folder_); }

db::Connection DemoDatabase::Open() const {
    db::Connection connection;
    connection.Open(ConnectionString());
    return connection;
}

db::Connection& DemoDatabase::OpenShared() {
    session::Current().Db = Open();
    return session::Current().Db;
}

std::shared_ptr<suite::clsCurrentUser> DemoDatabase::OpenAsUser(const QString& extraConnectionKeys) {
    auto user = std::make_shared<suite::clsCurrentUser>();
    QString error;
    if (!user->OpenConnection(ConnectionString() + extraConnectionKeys, extraConnectionKeys.isEmpty(), &error)) {
        ADD_FAILURE() << "the demo database did not open: " << error.toStdString();
        return nullptr;
    }
    session::Current().CurrentUser = user;
    session::Current().Db = user->SQLConnection();
    return user;
}

std::shared_ptr<suite::clsCurrentUser> DemoDatabase::LogInCashier() {
    auto user = OpenAsUser();
    if (!user) return nullptr;
    if (!user->LogIn(QStringLiteral("1001"), QStringLiteral("cashier"))) {
        ADD_FAILURE() << "the demo cashier's log-in failed";
        return nullptr;
    }
    return user;
}

std::shared_ptr<suite::clsCurrentUser> DemoDatabase::ActAsCashier() {
    auto user = OpenAsUser();
    if (!user) return nullptr;
    user->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    session::Current().Db.SetDefaultDatabase(QStringLiteral("BILLING"));
    return user;
}

void DemoDatabase::BindSearchComponents() {
    session::Session& s = session::Current();
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = s.HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = s.Db;
    s.CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = s.HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = s.Db;
    s.PatientLookup = patients;
}

QString DemoDatabase::Scalar(const QString& sql) {
    db::Recordset rs = session::Current().Db.Execute(sql);
    return rs.Eof() ? QString() : rs.Fields(0).Text();
}

void DemoDatabase::CancelAdmissionFeeReceipts() {
    session::Current().Db.Execute(QStringLiteral(
        "update billing..tbCashORMaster set Status = 'C' where RefNum in ('OR900101A', 'OR900102A')"));
}

}  // namespace support
