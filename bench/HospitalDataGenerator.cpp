/*
 * Fills an embedded data folder with a generated set of codes, patients, admissions, cashiers and
 * receipts, and marks it as finished. Build makes empty databases, drops the big tables' indexes,
 * loads the rows through BulkInsert, makes the indexes again, adds later corrections in SQL and
 * writes the marker last. The loaders share one random stream and the vectors earlier loaders
 * filled, so their order matters, and an added or removed draw changes the rows made after it. The
 * corrections draw nothing from that stream; they pick receipts by row number.
 */
#include "HospitalDataGenerator.h"

#include "BulkInsert.h"
#include "HospitalNames.h"

#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace names = hospital_names;

namespace {

// Raise when the rows made from a seed change, so older sets are built again.
constexpr int kGeneratorVersion = 3;
// The seed is not part of the marker text. A new value needs a higher kGeneratorVersion too, or a
// set made from the old seed still counts as complete.
constexpr std::uint64_t kSeed = 0x486F73706974616CULL;
const char kMarkerName[] = "hospital-set.id";

// ---- Dates: days and seconds since 1970-01-01, no time zone --------------------------------

constexpr std::int64_t kDay = 86400;

// Counts years from March, so that the leap day is the last day of a year, and then adds whole
// 400-year blocks of 146097 days. For 1970-01-01 the year becomes 1969, block 4, year 369 of the
// block, day 306 of the year: 4 * 146097 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February belong to the year that began the March before.
    y -= m <= 2;
    // Integer division rounds towards zero; taking 399 off a negative year first makes it round
    // down, so the year within the block stays between 0 and 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    // From March on, month lengths repeat 31, 30, 31, 30, 31, which is 153 days in five months;
    // the formula turns the month count into days without a table.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The reverse of DaysFromCivil, by the same March-based years. Day 0 gives block 4 and day 135080
// of it, year 369, day 306 of the year, month count 10 and day 1; the last two lines turn that
// into January and move the year on from 1969 to 1970.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = int(z - era * 146097);
    // Takes out the leap days before dividing by 365: one in 1460 days, less the century years
    // that have none, with the last day of the block kept in year 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = int(yoe + era * 400) + (m <= 2);
}

// Day 0 was a Thursday, which is 4. The 11 is that 4 plus 7, so that days before 1970, whose
// remainder is negative, still give 0 to 6: day -1 gives 10 % 7 = 3, a Wednesday.
int WeekDay(std::int64_t day) { return int((day % 7 + 11) % 7); }  // 0 Sunday

// The width counts digits without the sign, and a longer value is written whole: 7 in width 3
// gives 007, -5 in width 2 gives -05, and 12345 in width 4 stays 12345.
void Digits(std::string& out, std::int64_t value, int width) {
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value);
    (void)ec;
    if (value < 0) out += '-';
    for (int pad = width - int(end - buffer); pad > 0; --pad) out += '0';
    out.append(buffer, end);
}

std::string Padded(std::int64_t value, int width) {
    std::string out;
    Digits(out, value, width);
    return out;
}

std::string DateText(std::int64_t day) {
    int y, m, d;
    CivilFromDays(day, y, m, d);
    std::string out;
    out.reserve(10);
    Digits(out, y, 4);
    out += '-';
    Digits(out, m, 2);
    out += '-';
    Digits(out, d, 2);
    return out;
}

std::string DateTimeText(std::int64_t seconds) {
    // Rounds down for times before 1970 as well, so the rest is never negative: second -1 is day
    // -1 with rest 86399, which is 23:59:59.
    const std::int64_t day = seconds >= 0 ? seconds / kDay : (seconds - kDay + 1) / kDay;
    const std::int64_t rest = seconds - day * kDay;
    std::string out = DateText(day);
    out += ' ';
    Digits(out, rest / 3600, 2);
    out += ':';
    Digits(out, rest / 60 % 60, 2);
    out += ':';
    Digits(out, rest % 60, 2);
    return out;
}

// Amounts are doubles; rounding after a product or a sum keeps tiny binary remainders out of the
// stored values.
double Cents(double value) { return std::round(value * 100.0) / 100.0; }

std::string Tin(SeededRandom& r) {
    return Padded(r.Between(100, 999), 3) + '-' + Padded(r.Between(0, 999), 3) + '-' +
           Padded(r.Between(0, 999), 3) + "-000";
}

// The list must not be empty. The text returned is a view, valid as long as the list's own
// storage.
template <typename List>
std::string_view Pick(SeededRandom& r, const List& list) {
    return list[r.Below(list.size())];
}

// For the loaders, which are given a bare handle rather than a Handle. A failure becomes an
// exception that quotes the statement and SQLite's message.
void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(db));
}

// ---- SQLite handles --------------------------------------------------------------------

class Handle {
public:
    explicit Handle(const std::string& file) {
        // SQLite usually hands back a handle even when opening fails, because the message is read
        // from it; a null one means there was no memory for it.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            // Closed here because a destructor does not run for an object whose constructor
            // throws. Closing a null handle does nothing.
            sqlite3_close_v2(db_);
            throw std::runtime_error("Cannot open " + file + ": " + message);
        }
    }
    ~Handle() { sqlite3_close_v2(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The text SQLite allocated is copied before it is freed, and the quoted SQL is cut at
            // 120 characters, as LoadCorrections passes a whole script in one call.
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw std::runtime_error(sql.substr(0, 120) + ": " + message);
        }
    }
    // Reads the full result and finalizes the statement before returning, so a caller may change
    // the schema straight afterwards, as DropIndexes does. Values must not be null, since the text
    // pointer goes into a std::string.
    std::vector<std::string> Column(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sql.substr(0, 120) + ": " + sqlite3_errmsg(db_));
        std::vector<std::string> out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

std::string FileOf(const QString& folder, const char* database) {
    return db::embedded::DatabaseFile(folder, QString::fromLatin1(database)).toStdString();
}

// The big tables load faster without their indexes; they are made again, from the schema's
// own statements, once the rows are in.
struct IndexSet {
    const char* database;
    std::vector<const char*> tables;
    // Empty in the list DropIndexes starts from; it fills them with the create statements that
    // RestoreIndexes runs.
    std::vector<std::string> statements;
};

// Takes the indexes off the tables that get the most rows and returns what is needed to make them
// again. That result is the one copy of the statements during the load: without it the finished
// set would lack those indexes.
std::vector<IndexSet> DropIndexes(const QString& folder) {
    std::vector<IndexSet> sets = {
        {"billing", {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount", "tbCashPrincipalOR"}, {}},
        {"patient_data", {"tbMaster", "tbPatient", "tbOutpatient"}, {}},
    };
    for (IndexSet& set : sets) {
        Handle handle(FileOf(folder, set.database));
        // No rollback journal, for speed. A failure half-way can leave the file unusable, but
        // PrepareFolder has already emptied the folder and the marker is not yet written, so the
        // set counts as incomplete and is built again.
        handle.Exec("PRAGMA journal_mode=OFF");
        for (const char* table : set.tables) {
            // Indexes that SQLite makes itself for UNIQUE and PRIMARY KEY constraints have a null
            // sql and cannot be dropped; the filter leaves them in place.
            const std::string where = std::string("from sqlite_master where type = 'index' and sql is not null "
                                                  "and tbl_name = '") + table + "'";
            // The statements are read before the drops, because dropping an index removes its row
            // from sqlite_master. The names are collected in full first too, so no query is open
            // on the schema while it changes.
            for (std::string& sql : handle.Column("select sql " + where)) set.statements.push_back(std::move(sql));
            for (const std::string& name : handle.Column("select name " + where))
                handle.Exec("drop index \"" + name + "\"");
        }
    }
    return sets;
}

// Opens each database anew, so the settings below have to be given again: they belong to the
// connection and ended with the handle in DropIndexes.
void RestoreIndexes(const QString& folder, const std::vector<IndexSet>& sets) {
    for (const IndexSet& set : sets) {
        Handle handle(FileOf(folder, set.database));
        handle.Exec("PRAGMA journal_mode=OFF");
        // A negative cache size is in KiB, so this allows about 400 MB. Together with temporary
        // storage in memory it lets the sorting behind an index run with less disk traffic.
        handle.Exec("PRAGMA cache_size=-400000");
        handle.Exec("PRAGMA temp_store=MEMORY");
        // One transaction for all statements of a database, so the pages are committed once rather
        // than once per index.
        handle.Exec("BEGIN");
        for (const std::string& sql : set.statements) handle.Exec(sql);
        handle.Exec("COMMIT");
        // The journal mode cannot change inside a transaction, hence after the COMMIT.
        handle.Exec("PRAGMA journal_mode=DELETE");
    }
}

// ---- The departments whose items the cash window sells -----------------------------------

struct Department {
    const char* code;
    const char* name;
    const char* account;
    const char* group;
    int weight;       // share of out-patient receipt lines
    // The lowest and highest base rate LoadCodes may give an item of the department, in the same
    // unit as the receipt amounts.
    double rateLow, rateHigh;
};

// The order is part of the contract. ItemNames switches on the position, kPharmacy names one, and
// the receipts treat the last entry as supplies sold by the piece. An entry added or moved here
// has to be followed in those places, and it changes the item ids and draws as well.
constexpr Department kDepartments[] = {
    {"XR", "X-RAY", "4010", "ANC", 12, 350, 2500},
    {"LB", "LABORATORY", "4020", "ANC", 32, 150, 3500},
    {"US", "ULTRASOUND", "4011", "ANC", 6, 800, 4500},
    {"CT", "CT-SCAN", "4012", "ANC", 2, 3500, 18000},
    {"HS", "HEART STATION", "4030", "ANC", 6, 300, 9000},
    {"NU", "NUCLEAR MEDICINE", "4031", "ANC", 1, 4000, 25000},
    {"PT", "PHYSICAL THERAPY", "4040", "ANC", 4, 300, 1500},
    {"PA", "RESPIRATORY THERAPY", "4041", "ANC", 2, 150, 6000},
    {"AU", "AUDIOMETRY", "4042", "ANC", 1, 500, 4000},
    {"PH", "PHARMACY", "4100", "PHA", 22, 2, 1500},
    {"CS", "CENTRAL SUPPLY", "4110", "CSR", 6, 5, 2500},
};
constexpr int kDepartmentCount = int(std::size(kDepartments));
// The position of the PH entry above. That department gets drugs as its items, prices to the cent
// and quantities above one.
constexpr int kPharmacy = 9;
// The department weights add up to 94, so with these 6 the total is 100 and a weight reads as a
// percentage.
constexpr int kOtherChargesWeight = 6;  // lines of other-charge revenue codes
// Of the department lines, the share loaded from an assessment or a charge slip (the rest typed
// one item to a line), and the chance that a further item of an out-patient's assessment is of
// another department than its first.
constexpr double kLoadedShare = 0.85;
constexpr double kOtherDepartmentItem = 0.25;

// Revenue codes the hospital's postings name besides the departments above.
struct CoreRevenue {
    const char* id;
    const char* name;
    const char* account;
    const char* group;
    const char* drcr;
    // Flags written as isOtherCharges and isDiscount; LoadCodes uses the first for the VAT columns
    // too.
    int otherCharges, discount;
};

// LoadReceipts looks up PP, HB and ER by id, and the codes of group OTH make sure there is an
// other charge to draw even when no further revenue codes are asked for. Removing one of these
// changes what those receipts are booked on.
constexpr CoreRevenue kCoreRevenues[] = {
    {"ER", "EMERGENCY ROOM", "4200", "ROU", "D", 0, 0},
    {"RB", "ROOM AND BOARD", "4300", "ROU", "D", 0, 0},
    {"MD", "PROFESSIONAL FEES", "2300", "PF", "D", 0, 0},
    {"HB", "HOSPITAL BILL", "1200", "AR", "C", 0, 0},
    {"PY", "PAYMENT", "1200", "AR", "C", 0, 0},
    {"PP", "ADVANCE DEPOSIT", "2100", "DEP", "C", 0, 0},
    {"PO", "OVER-DEPOSIT REFUND", "2100", "DEP", "D", 0, 0},
    {"MC", "MEDICAL CERTIFICATE", "4500", "OTH", "D", 1, 0},
    {"PC", "PHOTOCOPY OF RECORDS", "4501", "OTH", "D", 1, 0},
    {"AM", "AMBULANCE SERVICE", "4502", "OTH", "D", 1, 0},
    {"SD", "SENIOR CITIZEN DISCOUNT", "4900", "DIS", "C", 0, 1},
    {"PD", "PWD DISCOUNT", "4901", "DIS", "C", 0, 1},
    {"ED", "EMPLOYEE DISCOUNT", "4902", "DIS", "C", 0, 1},
};

// Every name an exam listing can take for a department, in a fixed order.
std::vector<std::string> ItemNames(int department) {
    std::vector<std::string> out;
    // Joins each name of the first list with each of the second, the second running fastest: 3
    // names and 2 variants give 6 items. Ids are numbered by position in this result, so
    // reordering a name list gives the same ids to other items.
    auto cross = [&out](names::List a, names::List b, const char* between) {
        for (std::string_view x : a)
            for (std::string_view y : b) out.push_back(std::string(x) + between + std::string(y));
    };
    switch (department) {
    case 0: cross(names::BodyParts(), names::XRayViews(), " "); break;
    case 1: cross(names::LabTests(), names::LabVariants(), ""); break;
    case 2: cross(names::UltrasoundParts(), names::UltrasoundVariants(), ""); break;
    case 3: cross(names::CtRegions(), names::CtKinds(), " - "); break;
    case 4: cross(names::HeartTests(), names::SessionCounts(), ""); break;
    case 5: cross(names::NuclearTests(), names::SessionCounts(), ""); break;
    case 6: cross(names::TherapyProcedures(), names::SessionCounts(), ""); break;
    case 7: cross(names::RespiratoryProcedures(), names::SessionCounts(), ""); break;
    case 8: cross(names::AudiometryTests(), names::SessionCounts(), ""); break;
    case kPharmacy:
        for (std::string_view drug : names::Drugs())
            for (std::string_view strength : names::DrugStrengths())
                for (std::string_view form : names::DrugForms())
                    out.push_back(std::string(drug) + ' ' + std::string(strength) + ' ' + std::string(form));
        break;
    // Takes the last department, the supplies. A department added to the table without a case of
    // its own would get supply names here.
    default: cross(names::Supplies(), names::SupplySizes(), " "); break;
    }
    return out;
}

// Swaps from the end down, each place with a random one at or before it. It takes one draw fewer
// than there are elements, so a longer or shorter list moves the random stream for the loaders
// that follow.
template <typename T>
void Shuffle(std::vector<T>& v, SeededRandom& r) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[r.Below(i)]);
}

}  // namespace

// ---- Corrections made on later days -------------------------------------------------------

// The corrections a hospital's two years hold, made 1 to 10 days after the receipt's own day
// and written in the rows the correction procedures write:
//   - 3 % of the official receipts cancelled (spCash_CancelORHeader and its lines: the master
//     "C" with its cancel date, a cancellation row, each line "C" with its reversal row);
//   - 2 % of the official receipts of two lines or more with their last line taken back by an
//     item adjustment (the reversal row, the negative line "R", the receipt's amount and tender
//     lowered, cash first, and the dated deduction row);
//   - 2.5 % of the temporary receipts posted by TR Posting (an OR made from the PR on its
//     collection day, the PR's lines booked on it and their reversal rows "POSTED", the posting
//     row dated the day it was posted, the PR "P");
//   - 2.5 % of the temporary receipts applied in the OR window to a cash-paid OR of a later day
//     (spCash_CancelPR: the applied-PR row, the PR "P", its tender carried by the OR, whose
//     lines include the PR's).
// Each receipt is picked by a hash of its row number, so the same rows are picked every time.
void HospitalDataGenerator::LoadCorrections() {
    // The script below runs on this one connection, so the temporary tables made by one step can
    // be used by the next and counted at the end. They vanish when the handle closes.
    Handle handle(FileOf(folder_, "billing"));
    handle.Exec("PRAGMA journal_mode=OFF");
    handle.Exec("PRAGMA synchronous=OFF");
    handle.Exec("PRAGMA cache_size=-400000");
    // The first temporary table holds a row for each receipt with an empty status, so it is kept
    // in memory rather than in a temporary file.
    handle.Exec("PRAGMA temp_store=MEMORY");
    // The steps build on one another. Receipts are sorted into groups before a status changes, the
    // groups do not overlap, and the ORs that take an applied PR come from those with a class of
    // 55 or more, so none of them is also cancelled or reduced here. With the journal off there is
    // no going back after a failure; the missing marker covers that.
    handle.Exec("BEGIN");
    // h is the row number times a constant, modulo 2^32. Its last three digits are the class that
    // picks the correction, the next digit the delay. Row 26 gives h = 295853050: class 50, so an
    // OR is a candidate for losing its last line, 1 + 3 = 4 days later, while a PR of class 50
    // stays as it is. Classes 30 to 54 are 2.5 % of the ORs; about a fifth of receipts have a
    // single line and drop out, which leaves 2 %.
    handle.Exec(R"sql(
CREATE TEMP TABLE pick AS
  SELECT rowid AS id, RefNum, CutOffDate, TransDate, UserID, ((rowid * 2654435761) % 4294967296) AS h,
         substr(RefNum, 1, 2) AS kind
  FROM tbCashORMaster WHERE ifnull(Status, '') = '';
CREATE TEMP TABLE later AS
  SELECT id, RefNum, CutOffDate, UserID, h % 1000 AS class,
         date(CutOffDate, '+' || (1 + (h / 1000) % 10) || ' days') AS day
  FROM pick WHERE (kind = 'OR' AND h % 1000 < 55) OR (kind = 'PR' AND h % 1000 < 50);

-- Cancelled on a later day.
CREATE TEMP TABLE cancelled AS
  SELECT id, RefNum, UserID, day || ' 16:40:00' AS at FROM later WHERE RefNum LIKE 'OR%' AND class < 30;
UPDATE tbCashORMaster SET Status = 'C', CancelDate = (SELECT at FROM cancelled c WHERE c.id = tbCashORMaster.rowid)
  WHERE rowid IN (SELECT id FROM cancelled);
INSERT INTO tbCashCancelledOR (Refnum, EmployeeID, CancelDate, Reason, SupervisorID, Action, OriginalRefnum)
  SELECT RefNum, UserID, at, 'WRONG PAYOR', 'SUP01', 'C', RefNum FROM cancelled ORDER BY id;
INSERT INTO tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType, DocNumber, UserID, SupervisorID, ReversedAt)
  SELECT l.LineID, l.RefNum, l.ItemID, -1, -ifnull(l.NetAmount, 0), 'CANCELLED', l.RefNum, c.UserID, 'SUP01', c.at
  FROM cancelled c JOIN tbCashChargeSlips l ON l.RefNum = c.RefNum ORDER BY l.LineID;
UPDATE tbCashChargeSlips SET Status = 'C' WHERE RefNum IN (SELECT RefNum FROM cancelled);

-- One line taken back on a later day: the receipt's last line, of a receipt of two lines or more.
CREATE TEMP TABLE takenback AS
  SELECT t.id, t.RefNum, t.UserID, t.day || ' 11:20:00' AS at, l.LineID, ifnull(l.NetAmount, 0) AS net,
         ifnull(m.CashAmount, 0) AS cash, ifnull(m.CheckAmount, 0) AS checkAmount, ifnull(m.CardAmount, 0) AS card,
         ifnull(m.PMOAmount, 0) AS pmo, ifnull(m.CashTendered, 0) AS tendered
  FROM later t JOIN tbCashORMaster m ON m.rowid = t.id
  JOIN tbCashChargeSlips l ON l.LineID = (SELECT max(k.LineID) FROM tbCashChargeSlips k WHERE k.RefNum = t.RefNum)
  WHERE t.RefNum LIKE 'OR%' AND t.class >= 30
    AND (SELECT count(*) FROM tbCashChargeSlips k WHERE k.RefNum = t.RefNum) >= 2;
CREATE TEMP TABLE takenparts AS
  SELECT *, min(net, max(cash, 0)) AS c FROM takenback;
CREATE TEMP TABLE taken AS
  SELECT *, min(net - c, max(checkAmount, 0)) AS k FROM takenparts;
CREATE TEMP TABLE takenall AS
  SELECT *, min(net - c - k, max(card, 0)) AS d, max(net - c - k - min(net - c - k, max(card, 0)), 0) AS p FROM taken;
INSERT INTO tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType, DocNumber, UserID, SupervisorID, ReversedAt)
  SELECT t.LineID, t.RefNum, l.ItemID, -1, -t.net, 'ITEM ADJUSTMENT', t.RefNum, t.UserID, 'SUP01', t.at
  FROM takenall t JOIN tbCashChargeSlips l ON l.LineID = t.LineID ORDER BY t.LineID;
INSERT INTO tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
                               NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, GroupCode,
                               FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent,
                               HospitalShare, DoctorShareTax, TransDate, Status)
  SELECT l.RefNum, l.Reference, l.TransCode, l.ItemID, -l.Amount, l.DiscountCode, l.DiscountPercent, -l.DiscountAmount,
         -l.NetAmount, l.AccountCode, l.PrincipalOR, t.UserID, l.Description, l.DiscountClass, l.DrCr, l.GroupCode,
         l.FromCharge, l.IDNum, l.SourceID, 0, 0, 0, 0, 0, t.at, 'R'
  FROM takenall t JOIN tbCashChargeSlips l ON l.LineID = t.LineID ORDER BY t.LineID;
-- A loaded slip's line taken back: its item rows offset by negative rows of the receipt.
INSERT INTO tbCashPaymentDiscount (PaymentFrom, Remarks, Amount, UserID, DrCr, TransDate, PayorID, Code, ItemID, PatientType,
                                   RefNum, SourceID, SlipNum, Quantity, DiscountCode, NetAmount, IDNum, WTaxFlag, PFFlag,
                                   DebitDeposit, PostedDate)
  SELECT p.PaymentFrom, 'TAKEN BACK: ITEM ADJUSTMENT', -p.Amount, p.UserID, p.DrCr, p.TransDate, p.PayorID, p.Code, p.ItemID,
         p.PatientType, p.RefNum, p.SourceID, p.SlipNum, -p.Quantity, p.DiscountCode, -p.NetAmount, p.IDNum, p.WTaxFlag,
         p.PFFlag, p.DebitDeposit, t.at
  FROM takenall t JOIN tbCashChargeSlips l ON l.LineID = t.LineID
  JOIN tbCashPaymentDiscount p ON p.RefNum = t.RefNum AND p.SlipNum = l.Reference
  WHERE l.FromCharge = 'Y' AND ifnull(p.ItemID, '') <> '' ORDER BY p.PaymentDiscountID;
INSERT INTO tbCashReceiptDeduction (RefNum, DeductedAt, Amount, CashAmount, CheckAmount, CardAmount, PMOAmount, ChangeAmount)
  SELECT RefNum, at, -round(net, 2), -round(c, 2), -round(k, 2), -round(d, 2), -round(p, 2),
         CASE WHEN tendered = 0 THEN 0 ELSE round(c, 2) END
  FROM takenall ORDER BY id;
UPDATE tbCashORMaster SET
    Amount = round(Amount - (SELECT net FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2),
    CashAmount = round(CashAmount - (SELECT c FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2),
    CheckAmount = round(CheckAmount - (SELECT k FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2),
    CardAmount = round(CardAmount - (SELECT d FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2),
    PMOAmount = round(PMOAmount - (SELECT p FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2),
    ChangeAmount = CASE WHEN ifnull(CashTendered, 0) = 0 THEN ChangeAmount
                        ELSE round(ifnull(ChangeAmount, 0) + (SELECT c FROM takenall t WHERE t.id = tbCashORMaster.rowid), 2) END
  WHERE rowid IN (SELECT id FROM takenall);

-- Temporary receipts posted by TR Posting on a later day, each to an OR of its own ("Z" series).
CREATE TEMP TABLE posted AS
  SELECT id, RefNum AS PRNumber, UserID, day || ' 09:30:00' AS at,
         'OR' || printf('%07d', row_number() OVER (ORDER BY id)) || 'Z' AS ORNumber
  FROM later WHERE RefNum LIKE 'PR%' AND class < 25;
INSERT INTO tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank, CheckAmount, PMO, PMOAmount,
                            UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift, PrincipalOR,
                            Batch, CollectorID, Particulars, TransCode, CheckDate, Card, ApprovalNum, CardDate, CardAmount,
                            CashTendered, ChangeAmount, ReceiptKind, Tin, BusinessStyle, PWDID, BankCode, Status, HostName)
  SELECT t.ORNumber, t.at, m.CutOffDate, m.Amount, m.CashAmount, m.CheckNum, m.Bank, m.CheckAmount, m.PMO, m.PMOAmount,
         m.UserID, m.IDNum, m.Hospnum, m.PaymentFrom, m.PaymentType, m.PrintType, m.PaymentFor, m.Shift, m.PrincipalOR,
         m.Batch, m.CollectorID, m.Particulars, m.TransCode, m.CheckDate, m.Card, m.ApprovalNum, m.CardDate, m.CardAmount,
         m.CashTendered, m.ChangeAmount, 0, m.Tin, m.BusinessStyle, m.PWDID, m.BankCode, '', m.HostName
  FROM posted t JOIN tbCashORMaster m ON m.rowid = t.id ORDER BY t.id;
INSERT INTO tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
                               NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, GroupCode,
                               FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent,
                               HospitalShare, DoctorShareTax, TransDate, Status)
  SELECT t.ORNumber, l.Reference, l.TransCode, l.ItemID, l.Amount, l.DiscountCode, l.DiscountPercent, l.DiscountAmount,
         l.NetAmount, l.AccountCode, l.PrincipalOR, l.UserID, l.Description, l.DiscountClass, l.DrCr, l.GroupCode,
         l.FromCharge, l.IDNum, l.SourceID, l.CardDiscount, l.CardBaseAmount, l.CardDiscountPercent,
         l.HospitalShare, l.DoctorShareTax, t.at, ''
  FROM posted t JOIN tbCashChargeSlips l ON l.RefNum = t.PRNumber ORDER BY l.LineID;
INSERT INTO tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType, DocNumber, UserID, ReversedAt)
  SELECT l.LineID, l.RefNum, l.ItemID, 0, -ifnull(l.NetAmount, 0), 'POSTED', t.ORNumber, t.UserID, t.at
  FROM posted t JOIN tbCashChargeSlips l ON l.RefNum = t.PRNumber ORDER BY l.LineID;
INSERT INTO tbCashTRPosting (PRNumber, ORNumber, PostedDate, UserID) SELECT PRNumber, ORNumber, at, UserID FROM posted ORDER BY id;
UPDATE tbCashORMaster SET Status = 'P' WHERE rowid IN (SELECT id FROM posted);

-- Temporary receipts applied in the OR window to a cash-paid OR of a later day, the n-th PR
-- of a day to the n-th such OR of that day.
CREATE TEMP TABLE applying AS
  SELECT id, RefNum AS PRNumber, day, row_number() OVER (PARTITION BY day ORDER BY id) AS n
  FROM later WHERE RefNum LIKE 'PR%' AND class >= 25;
CREATE TEMP TABLE takers AS
  SELECT p.id, p.RefNum, p.CutOffDate AS day, m.TransDate, m.UserID,
         row_number() OVER (PARTITION BY p.CutOffDate ORDER BY p.h) AS n
  FROM pick p JOIN tbCashORMaster m ON m.rowid = p.id
  WHERE p.kind = 'OR' AND p.h % 1000 >= 55 AND ifnull(m.CheckAmount, 0) = 0 AND ifnull(m.CardAmount, 0) = 0
    AND p.CutOffDate IN (SELECT day FROM applying);
CREATE TEMP TABLE applied AS
  SELECT a.id AS prID, a.PRNumber, o.id AS orID, o.RefNum AS ORNumber, o.TransDate AS at, o.UserID
  FROM applying a JOIN takers o ON o.day = a.day AND o.n = a.n;
INSERT INTO tbCashCancelledPR (PRNumber, RefNum, UserID, CancelDate) SELECT PRNumber, ORNumber, UserID, at FROM applied ORDER BY prID;
-- The payment rows of the PRs posted by TR Posting and of those applied in the OR window go to
-- their ORs (the OR window posts the PR's lines as its own, with their rows).
INSERT INTO tbCashPaymentDiscount (PaymentFrom, Remarks, Amount, UserID, DrCr, TransDate, PayorID, Code, ItemID, PatientType,
                                   RefNum, SourceID, SlipNum, Quantity, DiscountCode, NetAmount, IDNum, WTaxFlag, PFFlag,
                                   DebitDeposit, PostedDate)
  SELECT p.PaymentFrom, p.Remarks, p.Amount, p.UserID, p.DrCr, p.TransDate, p.PayorID, p.Code, p.ItemID, p.PatientType,
         t.ORNumber, p.SourceID, p.SlipNum, p.Quantity, p.DiscountCode, p.NetAmount, p.IDNum, p.WTaxFlag, p.PFFlag,
         p.DebitDeposit, t.at
  FROM (SELECT PRNumber, ORNumber, at FROM posted UNION ALL SELECT PRNumber, ORNumber, at FROM applied) t
  JOIN tbCashPaymentDiscount p ON p.RefNum = t.PRNumber ORDER BY p.PaymentDiscountID;

UPDATE tbCashORMaster SET Status = 'P' WHERE rowid IN (SELECT prID FROM applied);
INSERT INTO tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, DiscountPercent, DiscountAmount,
                               NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, DrCr, GroupCode,
                               FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent,
                               HospitalShare, DoctorShareTax, TransDate, Status)
  SELECT a.ORNumber, l.Reference, l.TransCode, l.ItemID, l.Amount, l.DiscountCode, l.DiscountPercent, l.DiscountAmount,
         l.NetAmount, l.AccountCode, o.PrincipalOR, a.UserID, l.Description, l.DiscountClass, l.DrCr, l.GroupCode,
         l.FromCharge, l.IDNum, l.SourceID, l.CardDiscount, l.CardBaseAmount, l.CardDiscountPercent,
         l.HospitalShare, l.DoctorShareTax, a.at, ''
  FROM applied a JOIN tbCashORMaster o ON o.rowid = a.orID JOIN tbCashChargeSlips l ON l.RefNum = a.PRNumber
  ORDER BY l.LineID;
UPDATE tbCashORMaster SET
    (Amount, CashAmount, CheckAmount, CardAmount, CashTendered, CheckNum, Bank, CheckDate, Card, ApprovalNum, CardDate) =
    (SELECT round(ifnull(tbCashORMaster.Amount, 0) + ifnull(p.Amount, 0), 2),
            round(ifnull(tbCashORMaster.CashAmount, 0) + ifnull(p.CashAmount, 0), 2),
            round(ifnull(p.CheckAmount, 0), 2), round(ifnull(p.CardAmount, 0), 2),
            CASE WHEN ifnull(tbCashORMaster.CashTendered, 0) = 0 THEN tbCashORMaster.CashTendered
                 ELSE round(tbCashORMaster.CashTendered + ifnull(p.CashAmount, 0), 2) END,
            CASE WHEN ifnull(p.CheckAmount, 0) <> 0 THEN p.CheckNum ELSE tbCashORMaster.CheckNum END,
            CASE WHEN ifnull(p.CheckAmount, 0) <> 0 THEN p.Bank ELSE tbCashORMaster.Bank END,
            CASE WHEN ifnull(p.CheckAmount, 0) <> 0 THEN p.CheckDate ELSE tbCashORMaster.CheckDate END,
            CASE WHEN ifnull(p.CardAmount, 0) <> 0 THEN p.Card ELSE tbCashORMaster.Card END,
            CASE WHEN ifnull(p.CardAmount, 0) <> 0 THEN p.ApprovalNum ELSE tbCashORMaster.ApprovalNum END,
            CASE WHEN ifnull(p.CardAmount, 0) <> 0 THEN p.CardDate ELSE tbCashORMaster.CardDate END
     FROM applied a JOIN tbCashORMaster p ON p.rowid = a.prID WHERE a.orID = tbCashORMaster.rowid)
  WHERE rowid IN (SELECT orID FROM applied);
)sql");
    // Counted while the temporary tables still exist. The last number can be lower than its share:
    // the n-th PR of a day needs an n-th cash-paid OR on that day, and a PR whose day falls after
    // the last receipts finds none and stays open.
    Say(QStringLiteral("corrections: %1 ORs cancelled later, %2 with a line taken back later, %3 PRs posted by TR "
                       "Posting later, %4 applied to a later day's OR")
            .arg(QString::fromStdString(handle.Column("SELECT count(*) FROM temp.cancelled").front()),
                 QString::fromStdString(handle.Column("SELECT count(*) FROM temp.takenall").front()),
                 QString::fromStdString(handle.Column("SELECT count(*) FROM temp.posted").front()),
                 QString::fromStdString(handle.Column("SELECT count(*) FROM temp.applied").front())));
    handle.Exec("COMMIT");
    handle.Exec("PRAGMA journal_mode=DELETE");
}

// The folder is made absolute and tidy once, so a later change of the working directory cannot
// lead the stages to different places. The seed is set here, so one object is meant for one Build;
// a second run would go on in the stream and append to the filled vectors.
HospitalDataGenerator::HospitalDataGenerator(QString folder, Sizes sizes, Log log)
    : folder_(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())),
      sizes_(sizes),
      log_(std::move(log)),
      random_(kSeed) {
    // An odd count would leave a pair half done and the total of lines off. 999 becomes 1000,
    // which gives 3000 lines, the receipts * 3 that the marker states.
    if (sizes_.receipts % 2) ++sizes_.receipts;  // receipts come in pairs of six lines
}

QString HospitalDataGenerator::MarkerFile(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(kMarkerName));
}

// Describes the set in text that IsComplete compares byte for byte, so a changed word here makes
// existing sets outdated just as a changed size does. Things that shape the rows but are missing
// from this text need a higher kGeneratorVersion.
QByteArray HospitalDataGenerator::Marker() const {
    // Hashes the name and table statements of each database in the order of DatabaseNames, so a
    // change in the schema leads to a new set.
    QCryptographicHash schema(QCryptographicHash::Sha256);
    for (const QString& name : db::embedded::DatabaseNames()) {
        schema.addData(name.toUtf8());
        schema.addData(db::embedded::TablesSql(name).toUtf8());
    }
    QByteArray marker = "Drovanel hospital-size data set\n";
    marker += "generator " + QByteArray::number(kGeneratorVersion) + '\n';
    marker += "schema " + schema.result().toHex() + '\n';
    marker += "patients " + QByteArray::number(sizes_.patients) + '\n';
    marker += "receipts " + QByteArray::number(sizes_.receipts) + '\n';
    // The LL makes the product 64 bits wide, as three times a large receipt count might not fit an
    // int.
    marker += "receipt lines " + QByteArray::number(sizes_.receipts * 3LL) + '\n';
    marker += "admissions " + QByteArray::number(sizes_.admissions) + '\n';
    marker += "revenue codes " + QByteArray::number(sizes_.revenueCodes) + '\n';
    marker += "doctors " + QByteArray::number(sizes_.doctors) + '\n';
    marker += "companies " + QByteArray::number(sizes_.companies) + '\n';
    marker += "exam items " + QByteArray::number(sizes_.examItems) + '\n';
    marker += "cashiers " + QByteArray::number(sizes_.cashiers) + '\n';
    marker += "days " + QByteArray::number(sizes_.days) + '\n';
    marker += "% of department lines loaded from slips of 1 to 3 items (drugs and supplies 1 to 5), each item a payment "
              "row under its department " + QByteArray::number(std::lround(kLoadedShare * 100)) + '\n';
    marker += "corrections: 3 % of ORs cancelled and 2 % with a line taken back 1-10 days later, "
              "2.5 % of PRs posted by TR Posting and 2.5 % applied to an OR 1-10 days later\n";
    return marker;
}

// Stricter than the mere presence of a marker: version, schema and sizes must equal those of this
// object. A folder with a marker for other sizes is not complete here, and Build would replace it.
bool HospitalDataGenerator::IsComplete() const {
    if (!db::embedded::IsDataFolder(folder_)) return false;
    QFile file(MarkerFile(folder_));
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.readAll() == Marker();
}

// An empty log function is allowed and makes the generator silent.
void HospitalDataGenerator::Say(const QString& text) const {
    if (log_) log_(text);
}

// Tells which listed columns the schema lacks. Their values were dropped by BulkInsert without an
// error, so this message is the one sign of it.
void HospitalDataGenerator::Note(const BulkInsert& table) const {
    for (const std::string& column : table.Missing())
        Say(QStringLiteral("note: the schema's %1 has no column %2; it is left out")
                .arg(QString::fromStdString(table.Table()), QString::fromStdString(column)));
}

// Makes the set from nothing, replacing what an earlier run left. Errors come out as exceptions
// from the stage that failed, and the folder is then left without a marker. The order of the calls
// matters: the indexes go before the rows, and the corrections need the receipts and lines to be
// there.
void HospitalDataGenerator::Build() {
    QElapsedTimer timer;
    timer.start();
    PrepareFolder();
    Say(QStringLiteral("schema built in %1").arg(folder_));
    const std::vector<IndexSet> indexes = DropIndexes(folder_);
    LoadAll();
    Say(QStringLiteral("rows written after %1 s; making the indexes").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    // Before the corrections, which look up lines and payment rows by receipt number over and
    // over, and which then keep the indexes up to date themselves.
    RestoreIndexes(folder_, indexes);
    LoadCorrections();
    Say(QStringLiteral("corrections written after %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
    // Last of all, because its presence is what declares the set finished.
    QFile marker(MarkerFile(folder_));
    const QByteArray text = Marker();
    // Compares the bytes written and flushes, so a full disk shows up as an error instead of a
    // short marker.
    if (!marker.open(QIODevice::WriteOnly) || marker.write(text) != text.size() || !marker.flush())
        throw std::runtime_error("Cannot write " + marker.fileName().toStdString());
    Say(QStringLiteral("complete after %1 s").arg(timer.elapsed() / 1000.0, 0, 'f', 1));
}

// Leaves a fresh, empty set of databases at folder_. A missing or empty folder is used as it is, a
// file is refused, and a folder with contents is cleared if it is a data folder or carries the
// marker; other contents raise an error, so a mistyped path does not cost somebody's files.
void HospitalDataGenerator::PrepareFolder() {
    QFileInfo info(folder_);
    if (info.exists()) {
        if (!info.isDir()) throw std::runtime_error(folder_.toStdString() + " is a file, not a folder.");
        QDir dir(folder_);
        // Hidden and system entries count as contents too; without those flags a folder holding
        // nothing but hidden files would pass as empty.
        const bool empty = dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (!empty) {
            // Only a data folder, or an incomplete set of ours, is replaced.
            if (!db::embedded::IsDataFolder(folder_) && !QFileInfo::exists(MarkerFile(folder_))) {
                throw std::runtime_error(folder_.toStdString() +
                                         " holds other files; name an empty or new folder.");
            }
            Say(QStringLiteral("replacing the incomplete or outdated set in %1").arg(folder_));
            // Removes the folder itself along with its contents, so CreateDatabase below starts
            // from a path that does not exist.
            if (!dir.removeRecursively())
                throw std::runtime_error("Cannot empty " + folder_.toStdString());
        }
    }
    db::embedded::CreateDatabase(folder_, false);
}

void HospitalDataGenerator::LoadAll() {
    // The main database is an empty one in memory, and the data files are attached to it under
    // their own names. One connection can thus fill tables of several databases, and BulkInsert
    // can address them as database and table.
    Handle handle(":memory:");
    for (const QString& name : db::embedded::DatabaseNames()) {
        const std::string n = name.toStdString();
        std::string file = db::embedded::DatabaseFile(folder_, name).toStdString();
        std::string quoted;
        // A quote in the path is doubled for the SQL literal: it's becomes it''s.
        for (char c : file) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        handle.Exec("ATTACH DATABASE '" + quoted + "' AS \"" + n + "\"");
        // These settings hold for one attached database at a time, so they are repeated for each.
        // The cache size of -200000 is about 200 MB per database, not in total.
        handle.Exec("PRAGMA \"" + n + "\".journal_mode=OFF");
        handle.Exec("PRAGMA \"" + n + "\".synchronous=OFF");
        handle.Exec("PRAGMA \"" + n + "\".cache_size=-200000");
    }
    handle.Exec("PRAGMA temp_store=MEMORY");

    // The order follows the data: patients need the zip codes from LoadCodes, and admissions need
    // the patient count and the ids of doctors and companies. Cashiers need none of these but draw
    // from the same stream, so moving that call would change the receipts as well.
    handle.Exec("BEGIN");
    LoadCodes(handle.get());
    LoadPatients(handle.get());
    LoadAdmissions(handle.get());
    LoadCashiers(handle.get());
    // Committed here because LoadReceipts begins transactions of its own, and SQLite does not nest
    // BEGIN.
    handle.Exec("COMMIT");
    LoadReceipts(handle.get());

    // Back to the usual rollback journal once the rows are in; by now no transaction is open,
    // which the change requires.
    for (const QString& name : db::embedded::DatabaseNames())
        handle.Exec("PRAGMA \"" + name.toStdString() + "\".journal_mode=DELETE");
}

// Builds surname, first name and middle initial in the form LAST, FIRST M. from the indexes kept
// in patients_, which saves storing a name per patient. The first name must be looked up in the
// list of the patient's sex, as LoadPatients drew the index for that list.
std::string HospitalDataGenerator::PatientName(int patient) const {
    const Patient& p = patients_[std::size_t(patient)];
    std::string name(names::Surnames()[p.last]);
    name += ", ";
    name += p.female ? names::FemaleNames()[p.first] : names::MaleNames()[p.first];
    name += ' ';
    name += names::Surnames()[p.middle].front();
    name += '.';
    return name;
}

// Addresses, revenue codes, exams and items, doctors and companies.
void HospitalDataGenerator::LoadCodes(sqlite3* db) {
    SeededRandom& r = random_;

    BulkInsert address(db, "build_file", "tbcoAddress", {"ZipCode", "Town", "Province"});
    // Codes run from 4000 to 5043 in steps of 7. The town changes with each row and the province
    // after 25 rows, so 150 rows use up to six provinces. LoadPatients and the companies draw from
    // the codes kept here, so their addresses find a row in this table.
    for (int i = 0; i < 150; ++i) {
        zipCodes_.push_back(Padded(4000 + i * 7, 4));
        address.Text(0, zipCodes_.back());
        address.Text(1, names::Towns()[std::size_t(i) % names::Towns().size()]);
        address.Text(2, names::Provinces()[std::size_t(i / 25) % names::Provinces().size()]);
        address.Insert();
    }

    // Revenue codes: the departments, the postings' own codes, then the hospital's others.
    enum { rID, rName, rRWith, rDRCR, rLGRP, rLocation, rAccount, rGroup, rIsVAT, rVat, rActive, rOther, rDiscount };
    // The enum above gives each column's position in this list. A column added to one needs the
    // same place in the other, or values land in the wrong columns; the same holds for the other
    // enums and lists in the loaders.
    BulkInsert revenue(db, "build_file", "tbCoRevenueCode",
                       {"RevenueID", "ItemName", "RWith", "DRCR", "LGRP", "LocationID", "AccountCode",
                        "GroupCode", "isVAT", "vat", "CashierActive", "isOtherCharges", "isDiscount"});
    // Writes one row and keeps the parts the receipts need in revenues_, so a code written past
    // this helper would not be found later.
    auto addRevenue = [&](const std::string& id, const std::string& name, const char* rwith, const char* drcr,
                          const std::string& group, const std::string& account, int vat, const char* active,
                          int other, int discount) {
        revenue.Text(rID, id);
        revenue.Text(rName, name);
        revenue.Text(rRWith, rwith);
        revenue.Text(rDRCR, drcr);
        revenue.Text(rLGRP, group);
        // Other charges share one location; the rest use up to three characters of their id: XR
        // stays XR, and R0001 becomes R00.
        revenue.Text(rLocation, group == "OTH" ? "REC" : id.substr(0, 3));
        revenue.Text(rAccount, account);
        revenue.Text(rGroup, group);
        revenue.Int(rIsVAT, vat);
        revenue.Int(rVat, vat);
        revenue.Text(rActive, active);
        revenue.Int(rOther, other);
        revenue.Int(rDiscount, discount);
        revenue.Insert();
        revenues_.push_back({id, name, account, group});
    };
    // Wrapping the group in std::string compares the text, not two pointers. The flag comes out as
    // 1 for the pharmacy and the supplies and 0 for the ancillary departments.
    for (const Department& d : kDepartments)
        addRevenue(d.code, d.name, "Y", "D", d.group, d.account, std::string(d.group) != "ANC", "Y", 0, 0);
    // The other-charge flag is passed twice: once as the VAT mark and once as itself.
    for (const CoreRevenue& c : kCoreRevenues)
        addRevenue(c.id, c.name, "N", c.drcr, c.group, c.account, c.otherCharges, "Y", c.otherCharges, c.discount);
    {
        const char* variants[] = {"", " - OPD", " - IPD", " - ER", " (PACKAGE)"};
        std::vector<std::string> pool;
        for (std::string_view area : names::RevenueAreas())
            for (std::string_view service : names::RevenueServices())
                for (const char* v : variants) pool.push_back(std::string(area) + ' ' + std::string(service) + v);
        Shuffle(pool, r);
        // The wanted size counts the 24 codes added above, so 500 gives 476 more. A size below 24
        // adds nothing, and if the pool runs out first there are simply fewer codes, without an
        // error.
        const int wanted = std::max(0, sizes_.revenueCodes - int(revenues_.size()));
        for (int i = 0; i < wanted && i < int(pool.size()); ++i) {
            // 4 % become discounts, then a quarter of the others become other charges, so a code
            // is not both. A discount skips the second draw, which shifts the stream for the rows
            // after it.
            const bool discount = r.Chance(0.04);
            const bool other = !discount && r.Chance(0.25);
            const std::string group = discount ? "DIS" : other ? "OTH" : (r.Chance(0.5) ? "ANC" : "ROU");
            addRevenue("R" + Padded(i + 1, 4), pool[std::size_t(i)], r.Chance(0.2) ? "Y" : "N",
                       discount ? "C" : "D", group, Padded(4000 + r.Between(0, 999), 4), other ? 1 : 0,
                       r.Chance(0.95) ? "Y" : "N", other ? 1 : 0, discount ? 1 : 0);
        }
    }

    // Exams and items of the departments, with their rates per room class.
    enum { eRevenue, eItem, eName, eA, eB, eC, eD, eE, eSpecial, eSenior, eStatus };
    BulkInsert exam(db, "billing", "tbBillExamlisting",
                    {"RevenueID", "ItemID", "ItemName", "RateA", "RateB", "RateC", "RateD", "RateE",
                     "IsSpecial", "Senior", "Status"});
    // All name lists are made before an item is written, because the number of drugs is whatever
    // the other departments leave of the wanted total.
    std::vector<std::vector<std::string>> pools;
    int others = 0;
    for (int d = 0; d < kDepartmentCount; ++d) {
        pools.push_back(ItemNames(d));
        if (d != kPharmacy) others += int(pools.back().size());
    }
    items_.assign(kDepartmentCount, {});
    for (int d = 0; d < kDepartmentCount; ++d) {
        std::vector<std::string>& pool = pools[std::size_t(d)];
        int count = int(pool.size());
        if (d == kPharmacy) {
            Shuffle(pool, r);
            // With 10,000 items wanted and 1,500 in the other departments, 8,500 drugs are taken.
            // The limits keep at least one drug, which the receipts need, and no more than there
            // are names. The other departments keep their full lists, so the total can be above
            // the wanted size.
            count = std::clamp(sizes_.examItems - others, 1, int(pool.size()));
            // The shuffle picks which drugs are in; sorting the picked part puts them back in name
            // order, so their ids rise with the name.
            std::sort(pool.begin(), pool.begin() + count);
        }
        const Department& dep = kDepartments[d];
        for (int i = 0; i < count; ++i) {
            // The product of two draws leans towards the cheap end, with a quarter of the range as
            // its average. For X-RAY, 350 to 2500, two draws of 0.5 give 887.50.
            double rate = dep.rateLow + (dep.rateHigh - dep.rateLow) * r.Unit() * r.Unit();
            // Drugs keep their cents; other rates go to the nearest multiple of 5, so 887.50
            // becomes 890.
            rate = d == kPharmacy ? Cents(rate) : std::round(rate / 5.0) * 5.0;
            // The id is the department code and a number from 1, such as XR0001. Padding is a
            // minimum width: from the 10,000th item on the number has five digits. The rate kept
            // here is the one written as RateA, and it is what the receipts charge whatever the
            // room class.
            Item item{dep.code, std::string(dep.code) + Padded(i + 1, 4), pool[std::size_t(i)], rate};
            exam.Text(eRevenue, item.revenue);
            exam.Text(eItem, item.id);
            exam.Text(eName, item.name);
            exam.Real(eA, rate);
            exam.Real(eB, Cents(rate * 1.05));
            exam.Real(eC, Cents(rate * 1.10));
            exam.Real(eD, Cents(rate * 1.15));
            exam.Real(eE, Cents(rate * 1.20));
            exam.Int(eSpecial, r.Chance(0.05));
            exam.Int(eSenior, r.Chance(0.03));
            exam.Text(eStatus, r.Chance(0.97) ? "A" : "I");
            exam.Insert();
            // Items are kept by department position, ready for DrawItem. Moving the item is fine
            // at this point because BulkInsert has already written its texts.
            items_[std::size_t(d)].push_back(std::move(item));
        }
    }

    enum { dID, dLast, dFirst, dMiddle, dDept, dSpecialty, dCode, dWRate, dWTax, dCommon, dTin, dStatus };
    BulkInsert doctor(db, "build_file", "tbCoDoctor",
                      {"DoctorID", "LastName", "FirstName", "MiddleName", "Department", "Specialty",
                       "DoctorCode", "WRate", "WithHoldingTax", "CommonCode", "TIN", "Status"});
    for (int i = 0; i < sizes_.doctors; ++i) {
        // Kept for the admissions and visits, which draw a doctor from this list; with no doctors
        // there would be nothing to draw.
        doctorIds_.push_back("DR" + Padded(i + 1, 5));
        const bool female = r.Chance(0.45);
        doctor.Text(dID, doctorIds_.back());
        doctor.Text(dLast, names::Surnames()[r.Skewed(names::Surnames().size())]);
        doctor.Text(dFirst, female ? Pick(r, names::FemaleNames()) : Pick(r, names::MaleNames()));
        doctor.Text(dMiddle, names::Surnames()[r.Skewed(names::Surnames().size())]);
        doctor.Text(dDept, Pick(r, names::Departments()));
        doctor.Text(dSpecialty, Pick(r, names::Specialties()));
        doctor.Text(dCode, Padded(r.Between(0, 999999), 6));
        // One draw sets both tax columns, so the fraction and the percentage agree: 0.15 with 15,
        // or 0.10 with 10.
        const bool high = r.Chance(0.3);
        doctor.Real(dWRate, high ? 0.15 : 0.10);
        doctor.Real(dWTax, high ? 15 : 10);
        doctor.Text(dCommon, r.Chance(0.2) ? "VAT" : "");
        doctor.Text(dTin, Tin(r));
        doctor.Text(dStatus, r.Chance(0.95) ? "A" : "I");
        doctor.Insert();
    }

    enum { cAccount, cCompany, cClass, cStreet, cZip, cContact, cLimit, cTin, cStatus };
    BulkInsert company(db, "build_file", "tbCoCompany",
                       {"AccountNum", "Company", "Class", "HouseStreet", "ZipCode", "ContactPerson",
                        "CreditLimit", "TIN", "Status"});
    for (int i = 0; i < sizes_.companies; ++i) {
        companyIds_.push_back("AC" + Padded(i + 1, 5));
        std::string name(Pick(r, names::CompanyWords()));
        name += ' ';
        name += Pick(r, names::CompanyKinds());
        const std::string_view suffix = Pick(r, names::CompanySuffixes());
        // Some suffixes are empty; the test avoids a trailing space in the name.
        if (!suffix.empty()) (name += ' ') += suffix;
        // One draw split in three: 30 % get Q, 50 % C and 20 % I.
        const double u = r.Unit();
        company.Text(cAccount, companyIds_.back());
        company.Text(cCompany, name);
        company.Text(cClass, u < 0.3 ? "Q" : u < 0.8 ? "C" : "I");
        company.Text(cStreet, std::to_string(r.Between(1, 300)) + ' ' + std::string(Pick(r, names::Streets())));
        company.Text(cZip, zipCodes_[r.Below(zipCodes_.size())]);
        company.Text(cContact, std::string(Pick(r, names::FemaleNames())) + ' ' +
                                   std::string(names::Surnames()[r.Skewed(names::Surnames().size())]));
        // 40 % have a zero limit; the others get 50,000 to 1,000,000 in steps of 10,000.
        company.Real(cLimit, r.Chance(0.4) ? 0.0 : double(r.Between(5, 100)) * 10000.0);
        company.Text(cTin, Tin(r));
        company.Text(cStatus, r.Chance(0.95) ? "A" : "I");
        company.Insert();
    }
    for (const BulkInsert* table : {&address, &revenue, &exam, &doctor, &company}) Note(*table);
    Say(QStringLiteral("codes: %1 revenue codes, %2 exams and items, %3 doctors, %4 companies")
            .arg(revenue.Rows())
            .arg(exam.Rows())
            .arg(doctor.Rows())
            .arg(company.Rows()));
}

// The patient master: hospital numbers in order of registration, from 2008 to the end.
void HospitalDataGenerator::LoadPatients(sqlite3* db) {
    SeededRandom& r = random_;
    // The end of the data is this fixed day, not today, so the same set comes out whenever it is
    // built. LoadAdmissions and LoadReceipts name the same day and have to change with it.
    const std::int64_t lastDay = DaysFromCivil(2025, 12, 31);
    const std::int64_t firstRegistration = DaysFromCivil(2008, 1, 1);

    enum { pHosp, pLast, pFirst, pMiddle, pSex, pBirth, pCivil, pStreet, pBarangay, pZip, pCard, pTin, pSenior, pRegistered };
    BulkInsert master(db, "patient_data", "tbMaster",
                      {"HospNum", "LastName", "FirstName", "MiddleName", "Sex", "BirthDate", "CivilStatus",
                       "HouseStreet", "Barangay", "ZipCode", "CardNumber", "TIN", "SeniorCitizenID",
                       "RegisteredDate"});
    patients_.reserve(std::size_t(sizes_.patients));
    const auto surnames = names::Surnames();
    for (int i = 0; i < sizes_.patients; ++i) {
        Patient p{};
        p.female = r.Chance(0.52);
        // Name indexes are held in 16 bits to keep the patient list small, which limits the name
        // lists to 65,536 entries.
        p.last = std::uint16_t(r.Skewed(surnames.size()));
        p.first = std::uint16_t(p.female ? r.Below(names::FemaleNames().size()) : r.Below(names::MaleNames().size()));
        p.middle = std::uint16_t(r.Skewed(surnames.size()));
        // Spreads registrations evenly over the 6574 days from the first to the last: of 200,000
        // patients, number 100,000 falls on day 3287, which is 2016-12-31. The product is 64 bits
        // wide because it passes the int range. Admissions and receipts turn this formula round to
        // find who is registered by a day, so the three belong together.
        p.registeredDay = std::int32_t(firstRegistration +
                                       (lastDay - firstRegistration) * std::int64_t(i) / std::max(1, sizes_.patients));
        // 18 % are aged 0 to 17, the rest 18 to 92, counted at the last day of the data. The birth
        // day below goes back that many years of 365 days and up to 364 days more, without leap
        // days.
        const int age = int(r.Below(100) < 18 ? r.Below(18) : 18 + r.Below(75));
        p.birthDay = std::int32_t(lastDay - age * 365 - std::int64_t(r.Below(365)));
        patients_.push_back(p);

        // The hospital number is 100001 plus the position in patients_. The admissions and
        // receipts work it out the same way instead of looking it up, so the rule has to be the
        // same in all places.
        master.Text(pHosp, Padded(100001 + i, 6));
        master.Text(pLast, surnames[p.last]);
        master.Text(pFirst, p.female ? names::FemaleNames()[p.first] : names::MaleNames()[p.first]);
        master.Text(pMiddle, surnames[p.middle]);
        master.Text(pSex, p.female ? "F" : "M");
        master.Text(pBirth, DateText(p.birthDay));
        const double u = r.Unit();
        // Under 20 the code is 1 whatever was drawn; above that 35 % get 1, 55 % get 2, 7 % get 3
        // and 3 % get 4. The draw is made for everybody, so this column takes the same share of
        // the stream at each age.
        master.Text(pCivil, age < 20 ? "1" : u < 0.35 ? "1" : u < 0.90 ? "2" : u < 0.97 ? "3" : "4");
        master.Text(pStreet, std::to_string(r.Between(1, 450)) + ' ' + std::string(Pick(r, names::Streets())));
        master.Text(pBarangay, Pick(r, names::Barangays()));
        master.Text(pZip, zipCodes_[r.Below(zipCodes_.size())]);
        master.Text(pCard, r.Chance(0.03) ? "DC-" + Padded(100001 + i, 6) : "");
        master.Text(pTin, r.Chance(0.1) ? Tin(r) : "");
        master.Text(pSenior, age >= 60 ? "SC-" + Padded(r.Between(0, 999999), 6) : "");
        // A random time of the registration day between 07:00 and 20:00.
        master.Text(pRegistered, DateTimeText(p.registeredDay * kDay + r.Between(7 * 3600, 20 * 3600)));
        master.Insert();
    }
    Note(master);
    Say(QStringLiteral("patients: %1").arg(master.Rows()));
}

// In-patient admissions over the receipts' span (and the fortnight before it).
void HospitalDataGenerator::LoadAdmissions(sqlite3* db) {
    SeededRandom& r = random_;
    const std::int64_t lastDay = DaysFromCivil(2025, 12, 31);
    // Starts 15 days before the first receipt, so the first days already have in-patients who can
    // pay; LoadReceipts looks back over the same 15 days.
    const std::int64_t firstDay = lastDay - sizes_.days + 1 - 15;
    // Midnight after the last day, an exclusive end: admissions start before it, and discharges
    // from it on are left open.
    const std::int64_t end = (lastDay + 1) * kDay;

    std::vector<std::int64_t> times(std::size_t(sizes_.admissions));
    for (std::int64_t& t : times) t = firstDay * kDay + std::int64_t(r.Below(std::uint64_t(end - firstDay * kDay)));
    // Sorted for two reasons: the yearly sequence numbers then rise with time, and LoadReceipts
    // can move through the admissions with two positions that only go forward.
    std::sort(times.begin(), times.end());

    enum { aID, aHosp, aAdm, aDcr, aBilling, aRoom, aClass, aAccount, aDoctor, aLimit, aType };
    BulkInsert patient(db, "patient_data", "tbPatient",
                       {"IDNum", "HospNum", "AdmDate", "DcrDate", "BillingDate", "RoomID", "RoomClass",
                        "AccountNum", "DoctorID", "CreditLimit", "PatientType"});
    int year = -1, sequence = 0;
    for (std::int64_t admitted : times) {
        int y, m, d;
        CivilFromDays(admitted / kDay, y, m, d);
        // Numbers start again with each year: the first admission of 2025 is 2500001, from two
        // digits of the year and five of the sequence.
        if (y != year) {
            year = y;
            sequence = 0;
        }
        Admission a;
        a.id = Padded(y % 100, 2) + Padded(++sequence, 5);
        // The number of patients registered by the day of admission, so that nobody is admitted
        // before being registered. With 200,000 patients and an admission on day 3287 of 6574 it
        // is 100,001, which allows positions 0 to 100,000; that last one was registered on that
        // same day. The result is held between 1 and the number of patients.
        const std::int64_t registeredBy = std::min<std::int64_t>(
            sizes_.patients, std::int64_t(sizes_.patients) * (admitted / kDay - DaysFromCivil(2008, 1, 1)) /
                                 std::max<std::int64_t>(1, lastDay - DaysFromCivil(2008, 1, 1)) + 1);
        a.patient = int(r.Below(std::uint64_t(std::max<std::int64_t>(1, registeredBy))));
        a.admitted = admitted;
        // From 1 to 14 days, give or take six hours, so at least 18 hours. The billing date, two
        // hours before discharge, therefore falls after the admission.
        const std::int64_t stay = (1 + std::int64_t(r.Skewed(14))) * kDay + r.Between(-6 * 3600, 6 * 3600);
        // -1 stands for a patient still in at the end of the data. The discharge and billing
        // columns are then not set and stay null.
        a.discharged = admitted + stay < end ? admitted + stay : -1;
        // A fifth have a company account; for the others the column gets an empty text, not null.
        a.account = r.Chance(0.2) ? companyIds_[r.Below(companyIds_.size())] : std::string();

        patient.Text(aID, a.id);
        patient.Text(aHosp, Padded(100001 + a.patient, 6));
        patient.Text(aAdm, DateTimeText(a.admitted));
        if (a.discharged >= 0) {
            patient.Text(aDcr, DateTimeText(a.discharged));
            patient.Text(aBilling, DateTimeText(a.discharged - 2 * 3600));
        }
        // A floor from 2 to 5 and a two-digit room, such as 317.
        patient.Text(aRoom, std::to_string(r.Between(2, 5)) + Padded(r.Between(1, 40), 2));
        // One of A to E, the letters that the exam table's five rate columns carry.
        patient.Text(aClass, std::string(1, char('A' + r.Below(5))));
        patient.Text(aAccount, a.account);
        patient.Text(aDoctor, doctorIds_[r.Below(doctorIds_.size())]);
        patient.Real(aLimit, 0.0);
        patient.Text(aType, "I");
        patient.Insert();
        admissions_.push_back(std::move(a));
    }
    Note(patient);
    Say(QStringLiteral("admissions: %1").arg(patient.Rows()));
}

// The cashiers: employees of the cashier's office, each with a receipt suffix and a station.
void HospitalDataGenerator::LoadCashiers(sqlite3* db) {
    SeededRandom& r = random_;
    BulkInsert master(db, "password", "tbPasswordMaster",
                      {"EmployeeID", "LastName", "FirstName", "MiddleName", "DepartmentID", "Position"});
    for (int i = 0; i < sizes_.cashiers; ++i) {
        Cashier c;
        c.id = std::to_string(1101 + i);
        c.lastName = std::string(names::Surnames()[r.Skewed(names::Surnames().size())]);
        c.firstName = std::string(r.Chance(0.7) ? Pick(r, names::FemaleNames()) : Pick(r, names::MaleNames()));
        c.middleName = std::string(names::Surnames()[r.Skewed(names::Surnames().size())]);
        // Eight stations are shared in turn: the ninth cashier sits at CASH-01 again.
        c.host = "CASH-" + Padded(i % 8 + 1, 2);
        // A receipt number is the cashier's own counter followed by this letter, so the letters
        // are what keep two cashiers' numbers apart. That holds for up to 25 cashiers: the 26th
        // would get Z, which LoadCorrections uses for the ORs made by posting, and after that the
        // letters repeat.
        c.suffix = char('A' + i % 26);
        master.Text(0, c.id);
        master.Text(1, c.lastName);
        master.Text(2, c.firstName);
        master.Text(3, c.middleName);
        master.Text(4, "47");
        master.Text(5, i == 0 ? "Head Cashier" : "Cashier");
        master.Insert();
        cashiers_.push_back(std::move(c));
    }
    Note(master);
}

// Receipts per day: a weekday pattern (Saturdays and Sundays quieter), slow growth over the
// span and some day-to-day spread, adding up to exactly the total.
std::vector<int> HospitalDataGenerator::ReceiptsPerDay(std::int64_t firstDay) {
    SeededRandom& r = random_;
    std::vector<double> weights(std::size_t(sizes_.days));
    for (int d = 0; d < sizes_.days; ++d) {
        const int wd = WeekDay(firstDay + d);
        const double week = wd == 0 ? 0.45 : wd == 6 ? 0.7 : 1.0;
        // Growth takes the factor from 1.00 on the first day to nearly 1.15 on the last, and the
        // draw moves a day by up to 10 % either way. These are relative weights; their sum is
        // divided out below, so scaling them all changes nothing.
        weights[std::size_t(d)] = week * (1.0 + 0.15 * d / sizes_.days) * (0.9 + 0.2 * r.Unit());
    }
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<int> perDay(std::size_t(sizes_.days));
    int assigned = 0;
    for (int d = 0; d < sizes_.days; ++d) {
        // Rounding down keeps the sum at or below the total, which leaves a small remainder and
        // not an excess.
        perDay[std::size_t(d)] = int(std::floor(sizes_.receipts * weights[std::size_t(d)] / total));
        assigned += perDay[std::size_t(d)];
    }
    // Hands the remainder out one by one from the first day on: 10 receipts over three equal days
    // give 3, 3, 3 and then 4, 3, 3. LoadReceipts relies on the exact total for its pairs to come
    // out even.
    for (int d = 0; assigned < sizes_.receipts; d = (d + 1) % sizes_.days, ++assigned) ++perDay[std::size_t(d)];
    return perDay;
}

// Two years of receipts: three shifts a day, each staffed by a rotating team of cashiers,
// busier on weekdays; each receipt with one to five lines (three on average).
void HospitalDataGenerator::LoadReceipts(sqlite3* db) {
    SeededRandom& r = random_;
    const std::int64_t lastDay = DaysFromCivil(2025, 12, 31);
    const std::int64_t firstDay = lastDay - sizes_.days + 1;
    // The start of registrations as LoadPatients has it, needed for counting who is registered by
    // a day.
    const std::int64_t registrationStart = DaysFromCivil(2008, 1, 1);

    // Takes one draw per day before the first receipt, so the number of days affects everything
    // drawn afterwards.
    const std::vector<int> perDay = ReceiptsPerDay(firstDay);

    enum {
        oRefNum, oTransDate, oCutOff, oAmount, oCash, oCheckNum, oBank, oCheckAmount, oPMO, oPMOAmount, oUserID,
        oIDNum, oHospnum, oPaymentFrom, oPaymentType, oPrintType, oPaymentFor, oShift, oPrincipalOR, oBatch,
        oCollector, oParticulars, oTransCode, oCheckDate, oCard, oApproval, oCardDate, oCardAmount, oTendered,
        oChange, oKind, oTin, oStyle, oPWDID, oBankCode, oPORefNum, oStatus, oCancelDate, oHost
    };
    BulkInsert receipt(db, "billing", "tbCashORMaster",
                       {"RefNum", "TransDate", "CutOffDate", "Amount", "CashAmount", "CheckNum", "Bank",
                        "CheckAmount", "PMO", "PMOAmount", "UserID", "IDNum", "Hospnum", "PaymentFrom",
                        "PaymentType", "PrintType", "PaymentFor", "Shift", "PrincipalOR", "Batch",
                        "CollectorID", "Particulars", "TransCode", "CheckDate", "Card", "ApprovalNum",
                        "CardDate", "CardAmount", "CashTendered", "ChangeAmount", "ReceiptKind", "Tin",
                        "BusinessStyle", "PWDID", "BankCode", "PORefNum", "Status", "CancelDate", "HostName"});
    enum {
        lRefNum, lReference, lTransCode, lItemID, lAmount, lDiscCode, lDiscPercent, lDiscAmount, lNet, lAccount,
        lPrincipalOR, lUserID, lDescription, lDiscClass, lDrCr, lGroup, lFromCharge, lIDNum, lSource,
        lCardDiscount, lCardBase, lCardPercent, lHospitalShare, lDoctorShareTax, lTransDate, lStatus
    };
    BulkInsert line(db, "billing", "tbCashChargeSlips",
                    {"RefNum", "Reference", "TransCode", "ItemID", "Amount", "DiscountCode", "DiscountPercent",
                     "DiscountAmount", "NetAmount", "AccountCode", "PrincipalOR", "UserID", "Description",
                     "DiscountClass", "DrCr", "GroupCode", "FromCharge", "IDNum", "SourceID", "CardDiscount",
                     "CardBaseAmount", "CardDiscountPercent", "HospitalShare", "DoctorShareTax", "TransDate",
                     "Status"});
    enum { vID, vHosp, vAdm, vDcr, vRoom, vAccount, vDoctor, vType };
    BulkInsert visit(db, "patient_data", "tbOutpatient",
                     {"IDNum", "HospNum", "AdmDate", "DcrDate", "RoomID", "AccountNum", "DoctorID", "VisitType"});
    BulkInsert principal(db, "billing", "tbCashPrincipalOR",
                         {"PrincipalOR", "ReportDate", "UserID", "RemitDate", "Shift"});
    enum {
        pFrom, pAmount, pUserID, pDrCr, pTransDate, pPayorID, pCode, pItemID, pPatientType, pRefNum, pSourceID,
        pSlipNum, pQuantity, pDiscCode, pNet, pIDNum, pWTax, pPF, pDebitDeposit, pPosted
    };
    BulkInsert payment(db, "billing", "tbCashPaymentDiscount",
                       {"PaymentFrom", "Amount", "UserID", "DrCr", "TransDate", "PayorID", "Code", "ItemID",
                        "PatientType", "RefNum", "SourceID", "SlipNum", "Quantity", "DiscountCode", "NetAmount",
                        "IDNum", "WTaxFlag", "PFFlag", "DebitDeposit", "PostedDate"});

    // The revenue codes of other charges, for the lines that are not exams or items.
    std::vector<const Revenue*> otherCharges;
    // Holds pointers into revenues_, which no longer grows at this point; adding a code during the
    // loop below could leave them dangling.
    for (const Revenue& rev : revenues_)
        if (rev.group == "OTH") otherCharges.push_back(&rev);
    auto revenueOf = [this](const char* id) -> const Revenue& {
        for (const Revenue& rev : revenues_)
            if (rev.id == id) return rev;
        // A fallback that keeps the reference valid; the three ids asked for are in kCoreRevenues,
        // so the loop finds them.
        return revenues_.front();
    };
    const Revenue& deposit = revenueOf("PP");
    const Revenue& hospitalBill = revenueOf("HB");
    const Revenue& emergency = revenueOf("ER");
    int departmentWeightTotal = 0;
    for (const Department& d : kDepartments) departmentWeightTotal += d.weight;
    // A line's department by the departments' shares, or kDepartmentCount for other charges.
    auto DrawDepartment = [&]() {
        // Walks the weights until the drawn number falls inside one. X-RAY covers 0 to 11,
        // LABORATORY 12 to 43, ULTRASOUND 44 to 49 and CT-SCAN 50 and 51, so 50 gives position 3.
        // The numbers 94 to 99 pass all departments and end at kDepartmentCount.
        int pick = int(r.Below(std::uint64_t(departmentWeightTotal + kOtherChargesWeight)));
        int dep = 0;
        while (dep < kDepartmentCount && pick >= kDepartments[dep].weight) pick -= kDepartments[dep++].weight;
        return dep;
    };
    // A department by the same shares, never other charges.
    auto DrawDepartmentOnly = [&]() {
        // Drawn from the 94 of the departments alone; the loop stops at the last position at the
        // latest, so the result can be used as an index.
        int pick = int(r.Below(std::uint64_t(departmentWeightTotal)));
        int dep = 0;
        while (dep < kDepartmentCount - 1 && pick >= kDepartments[dep].weight) pick -= kDepartments[dep++].weight;
        return dep;
    };
    struct SlipItem {
        int department;
        // Points into items_, which LoadCodes has filled and which must not change while the
        // receipts are made.
        const Item* item;
        int quantity;
        double gross, discount;
    };
    // One item of a department: drugs and supplies by the piece, exams one at a time.
    auto DrawItem = [&](int dep) {
        const auto& list = items_[std::size_t(dep)];
        const Item& item = list[r.Skewed(list.size())];
        // 1 to 30 pieces of a drug, 1 to 10 of a supply, the last department, and one of anything
        // else.
        const int quantity = dep == kPharmacy ? int(1 + r.Skewed(30)) : dep == kDepartmentCount - 1 ? int(1 + r.Skewed(10)) : 1;
        return SlipItem{dep, &item, quantity, Cents(item.rate * quantity), 0.0};
    };
    std::vector<SlipItem> slipItems;

    struct Shift {
        int startHour;
        double share;
        int staff;
    };
    // Three shifts of eight hours from 06:00, 14:00 and 22:00. The last one runs past midnight
    // until 06:00, and its receipts still belong to the day it began.
    constexpr Shift kShifts[] = {{6, 0.55, 5}, {14, 0.35, 3}, {22, 0.10, 2}};

    std::int64_t receiptIndex = 0;
    int firstOfPair = 0;
    int visitNumber = 0;
    int slipNumber = 0;
    int principalNumber = 0;
    // The admissions in reach of the current receipt lie between these two positions. They are
    // kept across days because time does not go back in this loop.
    std::size_t admissionLow = 0, admissionHigh = 0;
    std::vector<std::pair<std::string, int>> todaysVisits;  // visit number, patient
    std::string particulars;

    Exec(db, "BEGIN");
    for (int d = 0; d < sizes_.days; ++d) {
        const std::int64_t day = firstDay + d;
        const std::string dayText = DateText(day);
        const std::string remitText = DateText(day + 1);
        const std::string dayStart = dayText + " 00:00:00";
        // The count of registered patients as in LoadAdmissions, here for the day of the receipts,
        // so a visit is not made for somebody registered later.
        const std::int64_t registeredBy = std::min<std::int64_t>(
            sizes_.patients, std::int64_t(sizes_.patients) * (day - registrationStart) /
                                 std::max<std::int64_t>(1, lastDay - registrationStart) + 1);
        // A visit can be paid on again on the day it was made, not afterwards.
        todaysVisits.clear();
        const int dayCount = perDay[std::size_t(d)];
        int shiftCounts[3];
        shiftCounts[0] = int(std::lround(dayCount * kShifts[0].share));
        shiftCounts[1] = int(std::lround(dayCount * kShifts[1].share));
        // The night shift gets what is left, so the three add up to the day's count: 101 receipts
        // give 56, 35 and 10.
        shiftCounts[2] = dayCount - shiftCounts[0] - shiftCounts[1];

        for (int s = 0; s < 3; ++s) {
            const Shift& shift = kShifts[s];
            const std::string shiftText = std::to_string(s + 1);
            // The shift's team rotates weekly; of its members, a few are on duty each day.
            const int teamSize = std::max(1, sizes_.cashiers / 3);
            // In the first week shifts 1, 2 and 3 have teams 0, 1 and 2, in the next week teams 1,
            // 2 and 0, and so on. The team is a block of teamSize neighbouring cashiers.
            const int team = int((s + d / 7) % 3);
            std::vector<int> onDuty;
            // Who is on duty moves by one each day: with a team of 8 and a staff of 5, members 0
            // to 4 work on day 0, and 7, 0, 1, 2 and 3 on day 1. A team no larger than the staff
            // works in full. The position is held within the list for the case of fewer than three
            // cashiers.
            for (int k = 0; k < teamSize; ++k)
                if ((k + d) % teamSize < shift.staff)
                    onDuty.push_back(std::min(sizes_.cashiers - 1, team * teamSize + k));
            if (onDuty.empty()) onDuty.push_back(0);
            std::vector<std::string> principals(onDuty.size());

            std::vector<int> offsets(static_cast<std::size_t>(shiftCounts[s]));
            for (int& o : offsets) o = int(r.Below(8 * 3600));
            // Sorted so that receipts are written in time order. Each cashier's numbers then rise
            // with time, and the admission window below can move forward without searching again.
            std::sort(offsets.begin(), offsets.end());

            for (int offset : offsets) {
                // For a night receipt after midnight this is the next calendar day, while
                // CutOffDate keeps the day the shift began, so the two columns can differ by a
                // day.
                const std::int64_t when = day * kDay + shift.startHour * 3600LL + offset;
                const std::string whenText = DateTimeText(when);
                const std::size_t duty = r.Below(onDuty.size());
                // A reference, because the cashier's receipt counters go up below and have to last
                // for the whole run; the terminals are written from them at the end.
                Cashier& cashier = cashiers_[std::size_t(onDuty[duty])];
                // A principal OR covers one cashier in one shift of one day. It is made with that
                // cashier's first receipt, so someone on duty who takes no payment gets no row.
                if (principals[duty].empty()) {
                    principals[duty] = "PO" + Padded(++principalNumber, 7);
                    principal.Text(0, principals[duty]);
                    principal.Text(1, dayText);
                    principal.Text(2, cashier.id);
                    principal.Text(3, remitText);
                    principal.Text(4, shiftText);
                    principal.Insert();
                }
                const std::string& principalOR = principals[duty];

                // Lines: each pair of receipts has six, one to five each.
                int lines;
                if (receiptIndex % 2 == 0) {
                    // The first of a pair gets 1 to 5 lines and the second the rest of six: 2 is
                    // followed by 4. Each length is equally likely, and the average is exactly
                    // three.
                    firstOfPair = int(r.Between(1, 5));
                    lines = firstOfPair;
                } else {
                    lines = 6 - firstOfPair;
                }
                ++receiptIndex;

                const bool temporary = r.Chance(0.10);
                // ORs and PRs count separately for each cashier, with seven digits and the letter,
                // such as OR0000042A. LoadCorrections tells the two kinds apart by the first two
                // letters.
                const std::string refNum = temporary
                    ? "PR" + Padded(++cashier.prNumber, 7) + cashier.suffix
                    : "OR" + Padded(++cashier.orNumber, 7) + cashier.suffix;

                // Who pays: an in-patient's deposit or bill, an out-patient visit, a walk-in.
                std::string idNum, hospNum, payor, patientType = "O", pwdId;
                bool inpatient = false, senior = false, er = false;
                // One draw sets the kind of payer: below 0.14 an in-patient, up to 0.76 an
                // out-patient, and the remaining 24 % walk-ins.
                const double who = r.Unit();
                if (who < 0.14) {
                    // The upper position stops at the first admission later than this receipt, the
                    // lower one at the first within the past 15 days. Stays last little more than
                    // 14 days, so older admissions are hardly worth trying.
                    while (admissionHigh < admissions_.size() && admissions_[admissionHigh].admitted <= when)
                        ++admissionHigh;
                    while (admissionLow < admissionHigh && admissions_[admissionLow].admitted < when - 15 * kDay)
                        ++admissionLow;
                    // Up to four tries to find somebody still in, or discharged no more than two
                    // days ago. If they all fail, the receipt goes on as an out-patient's.
                    for (int attempt = 0; attempt < 4 && admissionHigh > admissionLow; ++attempt) {
                        const Admission& a = admissions_[admissionLow + r.Below(admissionHigh - admissionLow)];
                        if (a.discharged >= 0 && a.discharged + 2 * kDay < when) continue;
                        inpatient = true;
                        idNum = a.id;
                        hospNum = Padded(100001 + a.patient, 6);
                        payor = PatientName(a.patient);
                        patientType = "I";
                        // 60 years of 365 days are 21,900 days, so the leap days bring the
                        // discount about two weeks before the birthday. The same test serves
                        // out-patients below.
                        senior = day - patients_[std::size_t(a.patient)].birthDay >= 60 * 365;
                        break;
                    }
                }
                // Also takes the in-patient receipts that found no admission, since their draw
                // lies below 0.76 too.
                if (!inpatient && who < 0.76) {
                    int patient;
                    // 30 % of the receipts, once there is a visit that day, pay on an earlier one
                    // again. No visit row is written for them, and they stay without an emergency
                    // line, which belongs to the visit's first receipt.
                    if (!todaysVisits.empty() && r.Chance(0.3)) {
                        const auto& v = todaysVisits[r.Below(todaysVisits.size())];
                        idNum = v.first;
                        patient = v.second;
                    } else {
                        patient = int(r.Below(std::uint64_t(std::max<std::int64_t>(1, registeredBy))));
                        idNum = Padded(++visitNumber, 7) + 'B';
                        er = r.Chance(0.12);
                        visit.Text(vID, idNum);
                        visit.Text(vHosp, Padded(100001 + patient, 6));
                        // The patient arrived 10 minutes to two hours before paying and leaves
                        // half an hour to three hours after, so the receipt lies within the visit.
                        visit.Text(vAdm, DateTimeText(when - r.Between(10 * 60, 120 * 60)));
                        visit.Text(vDcr, DateTimeText(when + r.Between(30 * 60, 180 * 60)));
                        visit.Text(vRoom, er ? "ER-" + std::to_string(r.Between(1, 6))
                                             : "OPD-" + std::to_string(r.Between(1, 12)));
                        visit.Text(vAccount, r.Chance(0.05) ? companyIds_[r.Below(companyIds_.size())] : "");
                        visit.Text(vDoctor, doctorIds_[r.Below(doctorIds_.size())]);
                        visit.Text(vType, er ? "ER" : "OPD");
                        visit.Insert();
                        todaysVisits.emplace_back(idNum, patient);
                    }
                    hospNum = Padded(100001 + patient, 6);
                    payor = PatientName(patient);
                    senior = day - patients_[std::size_t(patient)].birthDay >= 60 * 365;
                } else if (!inpatient) {
                    // Walk-ins have no visit and no hospital number; the fixed id takes the place
                    // of a visit's number in the receipt and its lines.
                    idNum = "CASH";
                    std::string name(names::Surnames()[r.Skewed(names::Surnames().size())]);
                    name += ", ";
                    name += r.Chance(0.5) ? Pick(r, names::FemaleNames()) : Pick(r, names::MaleNames());
                    payor = std::move(name);
                    senior = r.Chance(0.1);
                }
                if (senior) pwdId = "SC-" + Padded(r.Between(0, 999999), 6);

                // Cancelled at the window on the spot: the receipt and its lines are written with
                // status C. LoadCorrections starts from receipts with an empty status and so
                // passes these by.
                const bool cancelled = r.Chance(0.008);
                double amount = 0;
                particulars.clear();
                std::string paymentFor, transCode, printType = "C";
                const std::string rowPatientType(inpatient ? "I" : "O");
                for (int l = 0; l < lines; ++l) {
                    std::string reference, itemId, description, account, group, code, revenueName, source;
                    double gross;
                    bool loaded = false;
                    // The list is reused for speed, and what the line before left in it must not
                    // be counted again.
                    slipItems.clear();
                    // An in-patient's first line is a deposit, 60 %, or a payment on the hospital
                    // bill; a receipt with one line holds nothing else.
                    if (inpatient && l == 0) {
                        const Revenue& rev = r.Chance(0.6) ? deposit : hospitalBill;
                        code = rev.id;
                        reference = idNum;
                        description = rev.name;
                        revenueName = rev.name;
                        account = rev.account;
                        group = rev.group;
                        // 5,000 to 150,000 in steps of 100.
                        gross = double(r.Between(50, 1500)) * 100.0;
                        // D for a deposit and H for a bill; other receipts keep the C set above.
                        printType.assign(1, code == "PP" ? 'D' : 'H');
                    } else if (er && l == 0) {
                        code = emergency.id;
                        reference = emergency.id;
                        itemId = emergency.id;
                        description = emergency.name;
                        revenueName = emergency.name;
                        account = emergency.account;
                        group = emergency.group;
                        gross = double(r.Between(10, 60)) * 50.0;
                    } else {
                        int dep = DrawDepartment();
                        // Replaces the department drawn above: 70 % drugs, 30 % supplies. The
                        // first draw is made all the same, so in-patient lines take one draw more
                        // than others.
                        if (inpatient) dep = r.Chance(0.7) ? kPharmacy : kDepartmentCount - 1;  // take-home items
                        // Other charges follow if the draw passed all departments or the
                        // department has no items to sell.
                        if (dep < kDepartmentCount && !items_[std::size_t(dep)].empty()) {
                            const Department& department = kDepartments[dep];
                            account = department.account;
                            group = department.group;
                            revenueName = department.name;
                            source = department.code;
                            loaded = r.Chance(kLoadedShare);
                            if (loaded) {
                                // A loaded assessment (out-patient) or charge slip (in-patient): one line of
                                // no code for the whole slip, its items each under its own department.
                                reference = (inpatient ? "CS" : "AS") + Padded(++slipNumber, 8);
                                description = department.name;
                                // Drugs and supplies come 1 to 5 to a slip, exams 1 to 3. The
                                // slip's code stays empty, and its source keeps the department.
                                const int count = 1 + int(r.Skewed(dep == kPharmacy || dep == kDepartmentCount - 1 ? 5 : 3));
                                // The first item is of the slip's own department. A later one on
                                // an out-patient's slip has a 25 % chance of a fresh draw, which
                                // may well give the same department again; an in-patient's charge
                                // slip stays with one.
                                for (int k = 0; k < count; ++k) {
                                    const int itemDep =
                                        k > 0 && !inpatient && r.Chance(kOtherDepartmentItem) ? DrawDepartmentOnly() : dep;
                                    slipItems.push_back(DrawItem(itemDep));
                                }
                            } else {
                                // A department's item typed as a line of its own.
                                const SlipItem typed = DrawItem(dep);
                                code = department.code;
                                reference = department.code;
                                itemId = typed.item->id;
                                description = typed.quantity > 1 ? typed.item->name + " x" + std::to_string(typed.quantity)
                                                                 : typed.item->name;
                                gross = typed.gross;
                            }
                        } else {
                            const Revenue& rev = *otherCharges[r.Below(otherCharges.size())];
                            code = rev.id;
                            reference = rev.id;
                            itemId = rev.id;
                            description = rev.name;
                            revenueName = rev.name;
                            account = rev.account;
                            group = rev.group;
                            gross = double(r.Between(2, 60)) * 25.0;
                        }
                    }
                    // A line without a department behind it names its own code as the source.
                    if (source.empty()) source = code;
                    // Money paid in on a deposit or a bill is not a sale, so the senior discount
                    // leaves it out. A loaded slip has an empty code and does get it.
                    const bool discounted = senior && code != "PP" && code != "HB";
                    double discount;
                    if (loaded) {
                        // The slip's items each carry their own discount; the line's is their sum.
                        std::int64_t grossCents = 0, discountCents = 0;
                        // Adds in whole cents, so the line agrees exactly with its item rows.
                        // Rounding per item matters: two items of 10.03 get 2.01 off each, 4.02
                        // together, while 20 % of 20.06 would round to 4.01.
                        for (SlipItem& item : slipItems) {
                            item.discount = discounted ? Cents(item.gross * 0.20) : 0.0;
                            grossCents += std::llround(item.gross * 100.0);
                            discountCents += std::llround(item.discount * 100.0);
                        }
                        gross = double(grossCents) / 100.0;
                        discount = double(discountCents) / 100.0;
                    } else {
                        discount = discounted ? Cents(gross * 0.20) : 0.0;
                    }
                    const double net = Cents(gross - discount);
                    amount += net;
                    // The receipt takes its code and purpose from the first line; the code is
                    // empty if that line is a loaded slip.
                    if (l == 0) {
                        transCode = code;
                        paymentFor = revenueName;
                    }
                    // The receipt names at most three of its lines, and the text is cut to 100
                    // characters after the loop.
                    if (l < 3) {
                        if (!particulars.empty()) particulars += ", ";
                        particulars += description;
                    }

                    line.Text(lRefNum, refNum);
                    line.Text(lReference, reference);
                    line.Text(lTransCode, code);
                    line.Text(lItemID, itemId);
                    line.Real(lAmount, gross);
                    line.Text(lDiscCode, discounted ? "SD" : "");
                    line.Int(lDiscPercent, discounted ? 20 : 0);
                    line.Real(lDiscAmount, discount);
                    line.Real(lNet, net);
                    line.Text(lAccount, account);
                    line.Text(lPrincipalOR, principalOR);
                    line.Text(lUserID, cashier.id);
                    line.Text(lDescription, description);
                    line.Text(lDiscClass, discounted ? "S" : "");
                    line.Text(lDrCr, "D");
                    line.Text(lGroup, group);
                    // LoadCorrections uses this mark to find the lines whose item rows have to be
                    // offset when a line is taken back.
                    line.Text(lFromCharge, loaded ? "Y" : "");
                    line.Text(lIDNum, idNum);
                    line.Text(lSource, source);
                    line.Real(lCardDiscount, 0.0);
                    line.Real(lCardBase, 0.0);
                    line.Real(lCardPercent, 0.0);
                    line.Real(lHospitalShare, 0.0);
                    line.Real(lDoctorShareTax, 0.0);
                    line.Text(lTransDate, whenText);
                    line.Text(lStatus, cancelled ? "C" : "");
                    line.Insert();

                    // The payment rows the receipt's save writes beside its lines: a loaded slip's
                    // item rows (and its discount's row), a deposit's or a bill's row.
                    auto paymentRow = [&](const std::string& rowCode, const std::string& item, double rowAmount,
                                          double rowNet, int quantity, const char* drcr, const std::string& payer) {
                        // The helper reads the receipt, line and slip of the moment by reference,
                        // so it is of use only inside this pass of the loop, once reference,
                        // source and discount are settled.
                        payment.Text(pFrom, payor);
                        payment.Real(pAmount, rowAmount);
                        payment.Text(pUserID, cashier.id);
                        payment.Text(pDrCr, drcr);
                        // The transaction date is the start of the receipt's day, while the posted
                        // date below holds the exact time.
                        payment.Text(pTransDate, dayStart);
                        payment.Text(pPayorID, payer);
                        payment.Text(pCode, rowCode);
                        payment.Text(pItemID, item);
                        payment.Text(pPatientType, rowPatientType);
                        payment.Text(pRefNum, refNum);
                        payment.Text(pSourceID, source);
                        payment.Text(pSlipNum, reference);
                        payment.Int(pQuantity, quantity);
                        payment.Text(pDiscCode, discounted && loaded ? "SD" : "");
                        payment.Real(pNet, rowNet);
                        payment.Text(pIDNum, idNum);
                        payment.Text(pWTax, "N");
                        payment.Text(pPF, "N");
                        payment.Int(pDebitDeposit, 0);
                        payment.Text(pPosted, whenText);
                        payment.Insert();
                    };
                    if (loaded) {
                        // The slip's discount is a row of its own with a negative amount, no item
                        // and a net of 0; the item rows show the full price and the net after
                        // discount. Its empty item id also keeps LoadCorrections from copying it
                        // when it offsets the items. Items typed as lines of their own get no
                        // payment row.
                        if (discount != 0) paymentRow("SD", "", -discount, 0.0, 0, "D", "CASH");
                        for (const SlipItem& item : slipItems)
                            paymentRow(kDepartments[item.department].code, item.item->id, item.gross,
                                       Cents(item.gross - item.discount), item.quantity, "D", "CASH");
                    } else if (code == "PP" || code == "HB") {
                        // Money received for an in-patient is booked as a credit, with the
                        // admission number as the payer in place of CASH.
                        paymentRow(code, "", gross, 0.0, 0, "C", idNum);
                    }
                }
                // Adding doubles line by line can leave a tiny remainder; it is taken off before
                // the amount goes into the receipt and the change.
                amount = Cents(amount);
                if (particulars.size() > 100) particulars.resize(100);

                // How it was paid: cash mostly; checks and cards more often for in-patients.
                const double how = r.Unit();
                // In-patients pay 25 % by check, 15 % by card and 60 % in cash; others 1 %, 6 %
                // and 93 %. A receipt has one way of payment, never a mix.
                const bool check = how < (inpatient ? 0.25 : 0.01);
                const bool card = !check && how < (inpatient ? 0.40 : 0.07);
                double tendered = 0, change = 0;
                if (!check && !card) {
                    const double units[] = {1, 20, 50, 100, 500, 1000};
                    const double unit = units[r.Below(6)];
                    // The customer hands over the next multiple of a note or coin: 730 with 500s
                    // is 1,000 tendered and 270 change. The small subtraction keeps an amount that
                    // is already a multiple, but a hair above it in binary, from going up a whole
                    // unit.
                    tendered = std::ceil(amount / unit - 1e-9) * unit;
                    change = Cents(tendered - amount);
                }

                receipt.Text(oRefNum, refNum);
                receipt.Text(oTransDate, whenText);
                receipt.Text(oCutOff, dayText);
                receipt.Real(oAmount, amount);
                // The amount goes into one of the cash, check and card columns, the other two
                // being 0. LoadCorrections finds cash-paid ORs by the zeros in the last two.
                receipt.Real(oCash, check || card ? 0.0 : amount);
                receipt.Text(oCheckNum, check ? Padded(r.Between(0, 9999999), 7) : "");
                receipt.Text(oBank, check ? std::string(Pick(r, names::Banks())) : "");
                receipt.Real(oCheckAmount, check ? amount : 0.0);
                receipt.Text(oPMO, "");
                receipt.Real(oPMOAmount, 0.0);
                receipt.Text(oUserID, cashier.id);
                receipt.Text(oIDNum, idNum);
                receipt.Text(oHospnum, hospNum);
                receipt.Text(oPaymentFrom, payor);
                receipt.Text(oPaymentType, patientType);
                receipt.Text(oPrintType, printType);
                receipt.Text(oPaymentFor, paymentFor);
                receipt.Text(oShift, shiftText);
                receipt.Text(oPrincipalOR, principalOR);
                // Batch 1 is the first four hours of the shift, batch 2 the last four.
                receipt.Text(oBatch, offset < 4 * 3600 ? "1" : "2");
                receipt.Text(oCollector, cashier.id);
                receipt.Text(oParticulars, particulars);
                receipt.Text(oTransCode, transCode);
                receipt.Text(oCheckDate, check ? dayText : "");
                receipt.Text(oCard, card ? std::string(Pick(r, names::CardTypes())) : "");
                receipt.Text(oApproval, card ? Padded(r.Between(0, 999999), 6) : "");
                receipt.Text(oCardDate, card ? dayText : "");
                receipt.Real(oCardAmount, card ? amount : 0.0);
                receipt.Real(oTendered, tendered);
                receipt.Real(oChange, change);
                // 2 % of the ORs get kind 1. For a PR the test ends before the draw, so PRs take
                // one draw less.
                receipt.Int(oKind, !temporary && r.Chance(0.02) ? 1 : 0);
                receipt.Text(oTin, "");
                receipt.Text(oStyle, "");
                receipt.Text(oPWDID, pwdId);
                receipt.Text(oBankCode, "");
                receipt.Null(oPORefNum);
                receipt.Text(oStatus, cancelled ? "C" : "");
                // Between a minute and an hour after the receipt; for the others the column is not
                // set and stays null.
                if (cancelled) receipt.Text(oCancelDate, DateTimeText(when + r.Between(60, 3600)));
                receipt.Text(oHost, cashier.host);
                receipt.Insert();

                // Commits after a full receipt, so a transaction does not hold half of one, and
                // starts the next at once, because the loop and the final COMMIT expect one to be
                // open. It is the time for a progress message too.
                if (receipt.Rows() % 100000 == 0) {
                    Exec(db, "COMMIT");
                    Exec(db, "BEGIN");
                    Say(QStringLiteral("receipts: %1 of %2").arg(receipt.Rows()).arg(sizes_.receipts));
                }
            }
        }
    }

    // The cashiers' terminals, with the next numbers of their series.
    BulkInsert terminal(db, "billing", "tbCashReceiptTerminal",
                        {"TerminalID", "ORFrom", "ORTo", "ORNumber", "Suffix", "PRNumber", "Batch",
                         "CashierName", "ReceiptType", "Shift"});
    // Written after the receipts, when the counters are final: a cashier whose last OR was 41 gets
    // 42 as the next number, so receipts made later on the set go on without a clash.
    for (const Cashier& c : cashiers_) {
        terminal.Text(0, c.id);
        terminal.Int(1, 0);
        terminal.Int(2, 9999999);
        terminal.Text(3, std::to_string(c.orNumber + 1));
        terminal.Text(4, std::string(1, c.suffix));
        terminal.Text(5, std::to_string(c.prNumber + 1));
        terminal.Text(6, "1");
        // First name, middle initial and surname, unlike the surname-first form of the patients.
        terminal.Text(7, c.firstName + ' ' + c.middleName.substr(0, 1) + ". " + c.lastName);
        terminal.Text(8, "A");
        terminal.Text(9, "1");
        terminal.Insert();
    }
    Exec(db, "COMMIT");

    // Each arg fills the lowest number still open, so the values follow the numbers and not the
    // order in the text: the visits are third and the payment rows last, although those stand
    // earlier in the sentence.
    Say(QStringLiteral("receipts: %1, receipt lines: %2, payment rows: %5, out-patient visits: %3, principal ORs: %4")
            .arg(receipt.Rows())
            .arg(line.Rows())
            .arg(visit.Rows())
            .arg(principal.Rows())
            .arg(payment.Rows()));
    for (const BulkInsert* table : {&receipt, &line, &payment, &visit, &principal, &terminal}) Note(*table);
}
