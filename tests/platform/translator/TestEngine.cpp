/*
 * Gives tests an in-memory SQLite connection with seven attached databases, filled with fixed
 * rows, on which translated statements can be run. The program's table definitions and the rows in
 * kSchema are merged into one script per database, executed once per process and kept as
 * serialized images. Each TestEngine loads its own copies of those images, so what one test writes
 * is not seen by another engine. Run and RunShaped pass their text through the Translator and hand
 * the resulting SQL to Raw, which turns result cells into text. Rows::Pick and Contents reduce
 * results and whole databases to string lists that a test can compare.
 */
#include "TestEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/SqliteValues.h"
#include "platform/db/embedded/Schema.h"
#include "platform/db/embedded/Translator.h"

#include <QHash>
#include <QSet>

#include <cstring>

#include <sqlite3.h>

#include <stdexcept>

namespace translator_test {

namespace {

// Rows the statements under test read. A table that db/*/tables.sql has is the program's own
// (the CREATE TABLE here only gives the column order of the INSERTs after it, and a column the
// program's table lacks is an error); a table the program's schema does not have yet is
// created as written here.
const char* const kSchema = R"SQL(
CREATE TABLE billing.tbCashOptions (ID INTEGER PRIMARY KEY, HeadCashierID TEXT COLLATE NOCASE, Discount INTEGER);
INSERT INTO billing.tbCashOptions VALUES (1, 'EMP01', 1);

CREATE TABLE billing.tbCashShift (ShiftNum INTEGER PRIMARY KEY, ShiftSched TEXT COLLATE NOCASE, BeginHour INTEGER, EndHour INTEGER);
INSERT INTO billing.tbCashShift VALUES (3, 'Night', 22, 6), (1, 'Morning', 6, 14), (2, 'Afternoon', 14, 22);

CREATE TABLE billing.tbCashPrincipalOR (PrincipalOR TEXT COLLATE NOCASE PRIMARY KEY, ReportDate DATETIME, RemitDate DATETIME);
INSERT INTO billing.tbCashPrincipalOR VALUES ('P1', '2024-03-15', '2024-03-16');

CREATE TABLE billing.tbFinancialUserSettings (UserID TEXT COLLATE NOCASE, FormType TEXT COLLATE NOCASE, SupervisorRights INTEGER);
INSERT INTO billing.tbFinancialUserSettings VALUES ('emp01', '1', 1), ('EMP02', '1', 0);

CREATE TABLE billing.tbCashORMaster (RefNum TEXT COLLATE NOCASE PRIMARY KEY, TransDate DATETIME, IDNum TEXT COLLATE NOCASE,
  Amount REAL, Status TEXT COLLATE NOCASE, PORefNum TEXT COLLATE NOCASE, Particulars TEXT COLLATE NOCASE,
  PaymentFor TEXT COLLATE NOCASE, Tin TEXT COLLATE NOCASE, PWDID TEXT COLLATE NOCASE, CashTendered REAL, ChangeAmount REAL);
INSERT INTO billing.tbCashORMaster VALUES
  ('OR000123A', '2024-03-15 09:15:00', '12345', 1500, NULL, NULL, NULL, 'Hospital bill', '123-456', NULL, 2000, 500),
  ('OR000124A', '2024-03-14 16:40:00', 'P001', 250, 'c', NULL, 'Laboratory', 'Lab', NULL, NULL, NULL, NULL),
  ('OR000125A', '2024-03-14', 'P002', 80, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('OR000126A', '2024-02-28 23:59:00', 'P003', 90, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

CREATE TABLE billing.tbCashAssessment (RefNum TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE, TransDate DATETIME,
  Recordstatus TEXT COLLATE NOCASE, RevenueID TEXT COLLATE NOCASE, DiscountType TEXT COLLATE NOCASE, Discount REAL, ItemID TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashAssessment VALUES
  ('CS100', 'P001', '2024-03-15 08:00:00', NULL, 'XR', 'SC', 20, 'X1'),
  ('CS100', 'P001', '2024-03-15 08:05:00', '', 'LB', 'PWD', 15.5, 'L1'),
  ('CS101', 'P001', '2024-03-14 08:00:00', NULL, 'XR', NULL, 0, 'X2'),
  ('CS102', 'P001', '2024-03-15 09:00:00', 'W', 'XR', NULL, 0, 'X3');

CREATE TABLE billing.tbBillDailyBill (RefNum TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE, RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE, WTaxYN TEXT COLLATE NOCASE);
INSERT INTO billing.tbBillDailyBill VALUES ('OR9', '12345', 'MD', 'D001', '0'), ('OR9', '12345', 'PO', 'P', '0'), ('OR8', '777', 'MD', 'D002', '0');
CREATE TABLE billing.tbBillOPDailyOut (RefNum TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE, RevenueID TEXT COLLATE NOCASE);
INSERT INTO billing.tbBillOPDailyOut VALUES ('OR9', 'P001', 'LB'), ('OR000123A', 'P001', 'LB');

CREATE TABLE billing.tbCashLumpSum (Refnum TEXT COLLATE NOCASE, Amount REAL);
INSERT INTO billing.tbCashLumpSum VALUES ('OR000123A', 1000), ('OR000124A', 250.00001);

CREATE TABLE billing.tbCashDumpOR (userid TEXT COLLATE NOCASE, LineNumber INTEGER);
INSERT INTO billing.tbCashDumpOR VALUES ('EMP01', 1), ('emp01', 2), ('EMP02', 1);

CREATE TABLE billing.tbCashSeniorCitizenID (RefNum TEXT COLLATE NOCASE, SeniorCitizenID TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashSeniorCitizenID VALUES ('OR000123A', 'OLD-1'), ('OR000124A', 'OLD-2');

CREATE TABLE billing.tbCashCancelledOR (Refnum TEXT COLLATE NOCASE, EmployeeID TEXT COLLATE NOCASE, CancelDate DATETIME, Reason TEXT COLLATE NOCASE);
CREATE TABLE billing.tbCashDebitDeposit (TransDate DATETIME, RevenueID TEXT COLLATE NOCASE, CardNum TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE, Amount REAL, UserID TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashDebitDeposit VALUES ('2024-03-01', 'DE', '4111', 'OR1', 1000, 'EMP01'), ('2024-03-02', 'PY', '4111', 'OR2', -250.5, 'EMP01');
CREATE TABLE billing.tbCashUpdateORLogs (Refnum TEXT COLLATE NOCASE, UserID TEXT COLLATE NOCASE, TransDate DATETIME,
  OrigDate DATETIME, NewDate DATETIME, Remarks TEXT COLLATE NOCASE);
CREATE TABLE billing.tbCashCardBatch (Batch TEXT COLLATE NOCASE, ReportDate DATETIME);
INSERT INTO billing.tbCashCardBatch VALUES ('B1', '2024-02-28 14:00:00'), ('B2', '2024-03-01'), ('B3', '2024-02-28');
CREATE TABLE billing.tbBilling_UserLogin (EmployeeID TEXT COLLATE NOCASE, Remarks TEXT COLLATE NOCASE, LogOutDate DATETIME);
INSERT INTO billing.tbBilling_UserLogin VALUES ('EMP01', 'old shift', '2024-03-14 18:00:00'), ('EMP01', 'Adjusted OR1', NULL);
CREATE TABLE billing.tbCashCreditAdvise (ORNumber TEXT COLLATE NOCASE, AdviseNo TEXT COLLATE NOCASE, RecordStatus TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashCreditAdvise VALUES ('OR000123A', 'CA0', 'r'), ('OR000124A', 'CA1', NULL);
CREATE TABLE billing.tbCashChargeSlips (refnum TEXT COLLATE NOCASE, ItemID TEXT COLLATE NOCASE, Amount REAL,
  HospitalShare REAL, DoctorShareTax REAL);
INSERT INTO billing.tbCashChargeSlips VALUES ('OR000123A', 'X1', 500, 0, 0), ('OR000123A', 'X2', 1000, 0, 0);
CREATE TABLE billing.tbRefundVoucher (VoucherNum TEXT COLLATE NOCASE, DoctorID TEXT COLLATE NOCASE, IDNum TEXT COLLATE NOCASE,
  RefundAmount REAL, AccountNum TEXT COLLATE NOCASE, WTaxAmount REAL, WTaxRate REAL, VATRate REAL, DateIssue DATETIME, BatchNo TEXT COLLATE NOCASE);
CREATE TABLE billing.tbCashAdvanceDeposit (IDNum TEXT COLLATE NOCASE, PatientName TEXT COLLATE NOCASE, Amount REAL,
  ORNumber TEXT COLLATE NOCASE, TransDate DATETIME, PaymentType TEXT COLLATE NOCASE, RequestNum TEXT COLLATE NOCASE,
  Status INTEGER, RequestStatus TEXT COLLATE NOCASE);
INSERT INTO billing.tbCashAdvanceDeposit VALUES ('12345', 'DELA CRUZ, JUAN', 5000, NULL, '2024-03-15 08:00:00', 'CASH', 'R1', 0, NULL);
CREATE TABLE billing.tbBillExamlisting (RevenueID TEXT COLLATE NOCASE, ItemID TEXT COLLATE NOCASE, IsSpecial INTEGER, Senior INTEGER);
INSERT INTO billing.tbBillExamlisting VALUES ('XR', 'X1', 1, 1), ('XR', 'X2', 0, NULL);
CREATE TABLE billing.tbVexaMultipleCompany (IDNum TEXT COLLATE NOCASE, AccountNum TEXT COLLATE NOCASE);
INSERT INTO billing.tbVexaMultipleCompany VALUES ('12345', 'CO1'), ('12345', 'CO2'), ('777', 'CO1');
CREATE TABLE billing.tbcashcommunication (refnum TEXT COLLATE NOCASE, DiscountType TEXT COLLATE NOCASE);
INSERT INTO billing.tbcashcommunication VALUES ('CS100', NULL);
CREATE TABLE billing.tbDoctorsReportUB (Batch TEXT COLLATE NOCASE, DoctorID TEXT COLLATE NOCASE, FeeID INTEGER);
INSERT INTO billing.tbDoctorsReportUB VALUES ('B1', 'D001', 1), ('B1', 'D002', 2), ('B2', 'D001', 3);
CREATE TABLE billing.CardTransaction (CardNumber TEXT COLLATE NOCASE, Points REAL);
INSERT INTO billing.CardTransaction VALUES ('C1', 10), ('C1', 2.5), ('C2', 7);

CREATE TABLE build_file.tbCoRevenueCode (RevenueID TEXT COLLATE NOCASE PRIMARY KEY, ItemName TEXT COLLATE NOCASE,
  LocationID TEXT COLLATE NOCASE, DRCR TEXT COLLATE NOCASE, isVAT INTEGER, vat INTEGER, cashieractive TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoRevenueCode VALUES ('XR', 'X-Ray', NULL, 'D', 1, 1, 'Y'), ('SC', 'Senior Citizen', 'SC1', 'C', 0, 0, 'Y'),
  ('LB', 'Laboratory', 'LAB', 'D', 1, 1, 'N');
CREATE TABLE build_file.tbCoDoctor (DoctorID TEXT COLLATE NOCASE PRIMARY KEY, LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE, DoctorCode TEXT COLLATE NOCASE, WithHoldingTax REAL, WRate REAL, CommonCode TEXT COLLATE NOCASE,
  Department TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoDoctor VALUES ('D001', 'Santos', 'Maria', 'L.', 'DC1', 10, 0.1, 'MS', 'IM'),
  ('D002', 'Reyes', 'Jose', NULL, NULL, NULL, NULL, NULL, 'SURG'), ('D003', 'Abad', 'Lina', 'C.', 'DC3', 0, 0, 'LA', 'PED');
CREATE TABLE build_file.tbCoCard (CardID TEXT COLLATE NOCASE, Card TEXT COLLATE NOCASE, Status INTEGER);
INSERT INTO build_file.tbCoCard VALUES ('V', 'VISA', 1), ('M', 'MasterCard', 1), ('A', 'Amex', 0), ('VE', 'Visa Electron', 1);
CREATE TABLE build_file.tbCoDepositType (Code TEXT COLLATE NOCASE, Description TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoDepositType VALUES ('AD', 'Advance deposit'), ('', 'No code');
CREATE TABLE build_file.tbCoPaymentType (PaymentID TEXT COLLATE NOCASE, PaymentDesc TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoPaymentType VALUES ('CA', 'Cash');
CREATE TABLE build_file.tbcoDiscountRates (RevenueID TEXT COLLATE NOCASE, DiscountType TEXT COLLATE NOCASE, Rate REAL,
  SpecialRate REAL, OPRate REAL);
INSERT INTO build_file.tbcoDiscountRates VALUES ('XR', 'SC', 20, 25, NULL), ('XR', 'PWD', 15, 15, 10);
CREATE TABLE build_file.tbCoCompany (AccountNum TEXT COLLATE NOCASE, HouseStreet TEXT COLLATE NOCASE, ZipCode TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoCompany VALUES ('CO1', '5F Tower One', '1226'), ('CO2', 'Unit 2', '9999');
CREATE TABLE build_file.tbcoAddress (ZipCode TEXT COLLATE NOCASE, Town TEXT COLLATE NOCASE, Province TEXT COLLATE NOCASE);
INSERT INTO build_file.tbcoAddress VALUES ('1226', 'Makati', 'Metro Manila');
CREATE TABLE build_file.tbCoBanks (Code TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, Bank TEXT COLLATE NOCASE, ReportOrder INTEGER);
INSERT INTO build_file.tbCoBanks VALUES ('ZB', 'Zeta Bank', 1), ('AB', 'Alpha Bank', 2), ('BB', 'Beta Bank', 1);
CREATE TABLE build_file.tbCoAdmPackage (PackageID TEXT COLLATE NOCASE, Package TEXT COLLATE NOCASE);
INSERT INTO build_file.tbCoAdmPackage VALUES ('PK1', 'Executive check-up');

CREATE TABLE patient_data.tbHospitalInfo (Company TEXT COLLATE NOCASE, Address1 TEXT COLLATE NOCASE);
INSERT INTO patient_data.tbHospitalInfo VALUES ('Demo Hospital', '1 Health Ave');
CREATE TABLE patient_data.tbMaster (HospNum TEXT COLLATE NOCASE PRIMARY KEY, LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE, BirthDate DATETIME, HouseStreet TEXT COLLATE NOCASE, ZipCode TEXT COLLATE NOCASE, CardNumber TEXT COLLATE NOCASE);
INSERT INTO patient_data.tbMaster VALUES ('H001', 'Dela Cruz', 'Juan', 'Santos', '1964-03-16', '12 Rizal St', '1226', 'C1'),
  ('H002', 'Garcia', 'Ana', NULL, '1964-03-15', '3 Luna St', '4000', NULL);
CREATE TABLE patient_data.tbPatient (IDNum TEXT COLLATE NOCASE PRIMARY KEY, HospNum TEXT COLLATE NOCASE, DcrDate DATETIME, BillingDate DATETIME);
INSERT INTO patient_data.tbPatient VALUES ('12345', 'H001', '2024-03-14 10:00:00', NULL), ('12346', 'H002', NULL, NULL);
CREATE TABLE patient_data.tbOutpatient (IDNum TEXT COLLATE NOCASE PRIMARY KEY, HospNum TEXT COLLATE NOCASE);
INSERT INTO patient_data.tbOutpatient VALUES ('P001', 'H002');
CREATE TABLE patient_data.tbCardMaster (HospNum TEXT COLLATE NOCASE, CardNumber TEXT COLLATE NOCASE);
INSERT INTO patient_data.tbCardMaster VALUES ('H001', 'C1');

CREATE TABLE password.tbPasswordMain (EmployeeID TEXT COLLATE NOCASE, Password TEXT COLLATE NOCASE, DepartmentID TEXT COLLATE NOCASE,
  Right_Code1 TEXT COLLATE NOCASE, Right_Code2 TEXT COLLATE NOCASE);
INSERT INTO password.tbPasswordMain VALUES ('EMP01', 'xyz', '47', 'A', 'S'), ('EMP02', 'abc', '12', 'A', 'S');
CREATE TABLE password.tbPasswordMaster (EmployeeID TEXT COLLATE NOCASE, LastName TEXT COLLATE NOCASE, FirstName TEXT COLLATE NOCASE,
  Middlename TEXT COLLATE NOCASE);
INSERT INTO password.tbPasswordMaster VALUES ('EMP02', 'Delos Reyes', 'Ana', NULL), ('EMP01', 'Dela Cruz', 'Juan', 'Santos'),
  ('EMP03', 'Bautista', 'Pedro', 'M');

CREATE TABLE inventory.tbInvmaster (itemid TEXT COLLATE NOCASE, isMDRP INTEGER, isSeniorDiscounted INTEGER, fixedprice REAL);
INSERT INTO inventory.tbInvmaster VALUES ('ITM1', 1, 1, 99.5), ('ITM2', NULL, NULL, NULL);
CREATE TABLE inventory.TBINVSTOCKCARD (REFNUM TEXT COLLATE NOCASE, ITEMID TEXT COLLATE NOCASE, REVENUEID TEXT COLLATE NOCASE,
  PACKAGEID TEXT COLLATE NOCASE, Source TEXT COLLATE NOCASE);
INSERT INTO inventory.TBINVSTOCKCARD VALUES ('OR000123A', 'ITM1', 'PH', NULL, 'OR'), ('OR000123A', 'ITM2', 'PH', NULL, 'OR');

CREATE TABLE station.tbnursedischargenotice (IDNum TEXT COLLATE NOCASE, NoticeDate DATETIME, PaidDate DATETIME, AmountPaid REAL);
INSERT INTO station.tbnursedischargenotice VALUES ('12345', '2024-03-14 15:00:00', NULL, NULL), ('12346', '', NULL, NULL);

CREATE TABLE accounting.tbAcctgLink (BatchDate DATETIME, BatchType TEXT COLLATE NOCASE, Status TEXT COLLATE NOCASE);
INSERT INTO accounting.tbAcctgLink VALUES ('2024-03-15', 'CR', 'Posted'), ('2024-03-14', 'CR', NULL);
)SQL";

// Reads the code and message of the handle's latest failure, so no other call that could reset
// them may come between the failure and this one. It leaves by exception, which is why callers
// need no return after it.
[[noreturn]] void Fail(sqlite3* handle, const QString& sql)
{
    throw db::DbError(sqlite3_extended_errcode(handle), QStringLiteral("SQLite"),
                      QString::fromUtf8(sqlite3_errmsg(handle)) + QStringLiteral(" in: ") + sql);
}

}  // namespace

// A fixed clock makes date results repeatable, and rows in kSchema are placed around it. For
// example, the birth dates 1964-03-15 and 1964-03-16 lie on either side of a 60th birthday on
// 2024-03-15, so moving this date changes what those rows exercise.
const QDateTime TestEngine::kNow(QDate(2024, 3, 15), QTime(10, 30, 0));
const QString TestEngine::kHostName = QStringLiteral("CASHIER-PC-01");

// Projects the rows onto the named columns, in the order of the names given, and joins the cells
// with a bar. For columns A, B and a row 1, x, Pick of b, a gives "x|1". An unknown name throws
// even when there are no rows, so a misspelt column cannot pass as an empty result.
QStringList Rows::Pick(const QStringList& names) const
{
    // Names are resolved to positions once, before the rows are walked. If two result columns
    // share a name, the scan stops at the first of them.
    std::vector<int> indexes;
    for (const QString& name : names) {
        qsizetype i = 0;
        while (i < columns.size() && columns[i].compare(name, Qt::CaseInsensitive) != 0) ++i;
        if (i == columns.size()) throw std::runtime_error(("no column " + name + " in " + columns.join(u',')).toStdString());
        indexes.push_back(static_cast<int>(i));
    }
    QStringList out;
    for (const QStringList& row : rows) {
        QStringList values;
        // Indexing relies on a row having as many cells as there are columns, which Raw guarantees
        // by adding one cell per column.
        for (int i : indexes) values << row[i];
        out << values.join(u'|');
    }
    return out;
}

namespace {

// The column names of a CREATE TABLE statement of the test schema, in order.
QStringList ColumnsOf(const QString& create)
{
    // The first opening and the last closing parenthesis bound the column list, so parentheses
    // inside a column's type or constraint do not end it early.
    const qsizetype open = create.indexOf(u'(');
    const qsizetype close = create.lastIndexOf(u')');
    QStringList names;
    // Depth counts parentheses opened inside the list. A comma at depth above zero, as in a type
    // like DECIMAL(10,2), belongs to the column and must not split it.
    int depth = 0;
    qsizetype start = open + 1;
    // The loop includes the closing position itself: there depth is back to zero, the second
    // branch is skipped, and the last column, which has no comma after it, is stored by the third.
    for (qsizetype i = open + 1; i <= close; ++i) {
        const QChar c = create[i];
        if (c == u'(') ++depth;
        else if (c == u')' && depth > 0) --depth;
        else if ((c == u',' && depth == 0) || i == close) {
            // The first word of a piece is its name, so "ShiftSched TEXT COLLATE NOCASE" gives
            // ShiftSched. Trimming matters because some definitions continue on a new line. A
            // table-level constraint such as PRIMARY KEY (a, b) would be taken for a column called
            // PRIMARY, so the test schema has to put constraints on the columns.
            names << create.mid(start, i - start).trimmed().section(u' ', 0, 0);
            start = i + 1;
        }
    }
    return names;
}

}  // namespace

// Produces the part of kSchema that belongs to one database, rewritten to run where that database
// is the main one. It first learns which tables the program defines, then keeps CREATE TABLE just
// for the others, and gives the INSERTs explicit column lists.
QString TestEngine::RowsOf(const QString& database)
{
    // The tables the program's schema has.
    QSet<QString> known;
    {
        sqlite3* reference = nullptr;
        // A scratch connection runs the program's table script alone, so SQLite itself reports the
        // table names and the script's text need not be parsed here.
        sqlite3_open(":memory:", &reference);
        sqlite3_exec(reference, db::embedded::TablesSql(database).toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        // Names are lowered on this side and again at the lookup below, since SQLite table names
        // ignore case while a QSet does not.
        sqlite3_prepare_v2(reference, "select lower(name) from sqlite_master where type = 'table'", -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            known.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        sqlite3_close(reference);
    }
    // Each statement of the rows names its database right after CREATE TABLE / INSERT INTO;
    // a CREATE TABLE gives the column order of the INSERTs after it.
    const QString prefix = database + u'.';
    // Keyed by the qualified name exactly as written. An INSERT must therefore spell its table as
    // the CREATE TABLE does, and come after it; otherwise the lookup yields an empty list and the
    // generated INSERT is not valid SQL.
    QHash<QString, QStringList> columns;
    QString out;
    // The split knows nothing of quotes, so no value or comment in kSchema may contain a
    // semicolon. The blank piece after the last one matches neither branch and drops out.
    for (QString statement : QString::fromUtf8(kSchema).split(u';')) {
        statement = statement.trimmed();
        static const QString create = QStringLiteral("CREATE TABLE ");
        static const QString insert = QStringLiteral("INSERT INTO ");
        if (statement.startsWith(create)) {
            // The name ends at the first space, so kSchema needs a space between a table's name
            // and its opening parenthesis.
            const QString table = statement.mid(create.size()).section(u' ', 0, 0);
            // Recorded even when the program has the table and the CREATE TABLE itself is left
            // out, because the INSERTs still need the column order.
            columns.insert(table, ColumnsOf(statement));
            // The database prefix is cut off because the script runs on a connection where the
            // tables live in main: "CREATE TABLE billing.tbX (" becomes "CREATE TABLE tbX (".
            if (table.startsWith(prefix) && !known.contains(table.mid(prefix.size()).toLower()))
                out += create + statement.mid(create.size() + prefix.size()) + QStringLiteral(";\n");
        } else if (statement.startsWith(insert) && statement.mid(insert.size()).startsWith(prefix)) {
            const QString table = statement.mid(insert.size()).section(u' ', 0, 0);
            const QString values = statement.mid(statement.indexOf(QStringLiteral(" VALUES")));
            // Naming the columns lets the program's table order them differently or have more of
            // them, as long as the extra ones accept their default. The shift rows become "INSERT
            // INTO tbCashShift (ShiftNum, ShiftSched, BeginHour, EndHour) VALUES (3, 'Night', 22,
            // 6), ...".
            out += insert + table.mid(prefix.size()) + QStringLiteral(" (") + columns.value(table).join(QStringLiteral(", ")) +
                   u')' + values + QStringLiteral(";\n");
        }
    }
    return out;
}

QString TestEngine::SchemaOf(const QString& database)
{
    // The program's tables come first, as the rows are inserted into them. The separator ends a
    // last statement that lacks its semicolon, and its leading newline ends a trailing line
    // comment; an extra empty statement does no harm in SQLite.
    return db::embedded::TablesSql(database) + QStringLiteral("\n;\n") + RowsOf(database);
}

namespace {

// These names select the table script, match the prefixes in kSchema and become the attached
// names. The position also pairs a name with its image in DatabaseImages. Rows in kSchema under a
// prefix that is not listed here are never loaded.
const char* const kDatabases[] = {"billing", "build_file", "patient_data", "password", "inventory", "station", "accounting"};

// Each database's schema and rows, built once per process: its image as SQLite keeps it.
const std::vector<QByteArray>& DatabaseImages()
{
    // Initialization of a function-local static runs once, also when threads race for it. If the
    // lambda throws, the static stays uninitialized, so the next engine tries again and reports
    // the same misfit instead of working with a partial list.
    static const std::vector<QByteArray> images = [] {
        std::vector<QByteArray> out;
        for (const char* name : kDatabases) {
            const QString database = QLatin1String(name);
            sqlite3* builder = nullptr;
            sqlite3_open(":memory:", &builder);
            char* message = nullptr;
            if (sqlite3_exec(builder, TestEngine::SchemaOf(database).toUtf8().constData(), nullptr, nullptr, &message) !=
                SQLITE_OK) {
                // The text is assembled before the message is freed and the connection closed, as
                // both the wording and its buffer come from SQLite.
                const std::string text = "the test rows of " + database.toStdString() + " do not fit db/" +
                                         database.toStdString() + "/tables.sql: " + (message ? message : "?");
                sqlite3_free(message);
                sqlite3_close(builder);
                throw std::runtime_error(text);
            }
            sqlite3_int64 size = 0;
            // With no flags set, SQLite returns a newly allocated copy of the database that the
            // caller must release. The QByteArray takes its own copy of the bytes, so the buffer
            // can be freed right after.
            unsigned char* bytes = sqlite3_serialize(builder, "main", &size, 0);
            out.emplace_back(reinterpret_cast<const char*>(bytes), qsizetype(size));
            sqlite3_free(bytes);
            sqlite3_close(builder);
        }
        return out;
    }();
    return images;
}

}  // namespace

TestEngine::TestEngine()
{
    const std::vector<QByteArray>& images = DatabaseImages();
    if (sqlite3_open(":memory:", &handle_) != SQLITE_OK) throw std::runtime_error("cannot open SQLite");
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QString database = QLatin1String(kDatabases[i]);
        // Attaching an empty in-memory database creates the schema name; the deserialize call
        // below then replaces its content with the image. Statements can thus use qualified names
        // such as billing.tbCashShift.
        Raw(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(database));
        const QByteArray& image = images[i];
        // The shared image has to stay unchanged, so the engine works on a copy. The copy must
        // come from SQLite's allocator, because the flags passed below let SQLite free it and
        // reallocate it.
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.size())));
        memcpy(bytes, image.constData(), std::size_t(image.size()));
        // FREEONCLOSE hands the buffer to SQLite, also when the call fails, so it is not freed
        // here. RESIZEABLE lets the database grow past the size of the image; without it, inserts
        // that need new pages would fail.
        if (sqlite3_deserialize(handle_, kDatabases[i], bytes, image.size(), image.size(),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
            throw std::runtime_error("cannot load the test database " + database.toStdString());
    }
    // Supplies the fixed time and host name in place of the machine's own, so results that depend
    // on them can be compared with constants.
    db::embedded::DialectEnvironment environment;
    environment.now = [] { return kNow; };
    environment.hostName = [] { return kHostName; };
    db::embedded::RegisterDialectFunctions(handle_, environment);
}

TestEngine::~TestEngine()
{
    // Closing also releases the attached images. SQLite refuses to close a connection that still
    // has unfinalized statements, so code that prepares one on this handle must finalize it first,
    // as Raw does before it returns.
    sqlite3_close(handle_);
}

// Runs one SQL statement as it stands, without translation, and collects its whole result as text.
// Only the first statement in the string is compiled, so callers with several must pass them one
// at a time. A statement that returns no rows still reports its columns, if it has any.
Rows TestEngine::Raw(const QString& sql, const std::vector<db::Variant>& values)
{
    Rows result;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    // The length is that of the UTF-8 bytes, not of the QString, which differs as soon as the text
    // has a non-ASCII character. A failed prepare leaves the statement null, so there is nothing
    // to finalize.
    if (sqlite3_prepare_v2(handle_, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        Fail(handle_, sql);
    // SQLite treats a parameter that was never bound as NULL and reports no error. Comparing the
    // counts first turns a missing value into a failure instead of a wrong result.
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(values.size())) {
        sqlite3_finalize(stmt);
        throw std::runtime_error(
            QStringLiteral("%1 values for the parameters of: %2").arg(values.size()).arg(sql).toStdString());
    }
    std::string boundText;  // outlives the statement's run
    db::embedded::BindValues(stmt, values, boundText);
    const int count = sqlite3_column_count(stmt);
    for (int i = 0; i < count; ++i) result.columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    // Declared outside the loop because its final value tells a finished statement from one that
    // failed partway.
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            // A null cell becomes the word NULL, which keeps it distinct from an empty string; a
            // text cell holding that same word would look identical.
            case SQLITE_NULL: row << QStringLiteral("NULL"); break;
            case SQLITE_INTEGER: row << QString::number(sqlite3_column_int64(stmt, i)); break;
            // Fifteen significant digits hide binary rounding noise yet keep small differences:
            // 250.00001 stays as it is, while 1500.0 prints as 1500, the same as an integer.
            case SQLITE_FLOAT: row << QString::number(sqlite3_column_double(stmt, i), 'g', 15); break;
            default: row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                              sqlite3_column_bytes(stmt, i));
            }
        }
        result.rows.push_back(row);
    }
    if (rc != SQLITE_DONE) {
        // Finalizing after a failed step reports that step's error on the handle again, so Fail
        // can still read it, and the statement is not left open when the exception leaves.
        sqlite3_finalize(stmt);
        Fail(handle_, sql);
    }
    sqlite3_finalize(stmt);
    return result;
}

// Translates the text and runs the resulting statements in order, returning the rows of the last
// one, or an empty result if there are none. The kind is checked as the loop reaches it, so
// statements before a rejected one have already run and their changes remain.
Rows TestEngine::Run(const QString& text)
{
    Rows last;
    for (const auto& t : db::embedded::Translator::TranslateUncached(text)) {
        if (t.kind != db::embedded::Translation::Kind::Statement)
            throw std::runtime_error(("not a statement: " + text).toStdString());
        last = Raw(t.sql);
    }
    return last;
}

// Works like Run, but where the translation has a shape it runs that with the literals as bound
// values instead of the finished SQL. Comparing its result with that of Run on a fresh engine
// shows whether both forms of a translation agree. The optional counter tells how many statements
// took the shaped path.
Rows TestEngine::RunShaped(const QString& text, int* shaped)
{
    // Reset before anything can throw, so the count belongs to this call alone.
    if (shaped) *shaped = 0;
    Rows last;
    for (const auto& t : db::embedded::Translator::TranslateUncached(text)) {
        if (t.kind != db::embedded::Translation::Kind::Statement)
            throw std::runtime_error(("not a statement: " + text).toStdString());
        if (t.shape.isEmpty()) {
            // Literals without a shape have no parameters to go to. Running the plain SQL would
            // hide that mismatch, so it is raised as an error.
            if (!t.literals.empty()) throw std::runtime_error(("values without a shape: " + text).toStdString());
            last = Raw(t.sql);
        } else {
            if (shaped) ++*shaped;
            // Raw compares the number of literals with the parameters in the shape, so a literal
            // too many or too few fails here as well.
            last = Raw(t.shape, t.literals);
        }
    }
    return last;
}

// Dumps the attached databases and main as one line per row, in the form database.table|cell|cell.
// Taken before and after a statement, or from two engines, the lists show what was changed. Tables
// without rows leave no line, so creating an empty table goes unnoticed.
QStringList TestEngine::Contents()
{
    QStringList out;
    // The ordering here and in the queries below makes two dumps comparable line by line. The temp
    // database is left out, so temporary tables do not appear.
    const Rows databases = Raw(QStringLiteral("select name from pragma_database_list where name <> 'temp' order by name"));
    for (const QStringList& database : databases.rows) {
        const Rows tables = Raw(QStringLiteral("select name from \"%1\".sqlite_master where type = 'table' order by name")
                                    .arg(database.front()));
        for (const QStringList& table : tables.rows) {
            const QString name = database.front() + u'.' + table.front();
            // Ordering by rowid fixes the row order, but it fails on a table declared WITHOUT
            // ROWID. With tbCashShift as written in kSchema, ShiftNum is the rowid, so rows
            // inserted as 3, 1, 2 come out as 1, 2, 3. The name goes in unquoted, so tables need
            // plain identifiers as names.
            const Rows rows = Raw(QStringLiteral("select * from %1 order by _rowid_").arg(name));
            for (const QStringList& row : rows.rows) out << name + u'|' + row.join(u'|');
        }
    }
    return out;
}

}  // namespace translator_test
