#pragma once

// Numbers and sources of the errors the data layer raises itself. The numbers of the object
// errors are those the program's callers know from the desktop data objects; the engine's
// own failures carry SQLite's extended result code, ODBC failures the driver's native code.

namespace db::errc {

constexpr long kObjectClosed = 3704;        // operation on a closed connection or recordset
constexpr long kObjectOpen = 3705;          // operation not allowed on an open object
constexpr long kConnectionInvalid = 3709;   // connection closed or unusable here
constexpr long kNoCurrentRecord = 3021;     // BOF or EOF
constexpr long kItemNotFound = 3265;        // no such column or parameter
constexpr long kNotUpdatable = 3251;        // recordset cannot be changed
constexpr long kBadArguments = 3001;        // arguments of the wrong kind
constexpr long kRowNotLocated = -2147217864;  // row to update is no longer there
constexpr long kNoTransaction = 3219;       // commit or roll back without a transaction
constexpr long kUnknownProcedure = 2812;    // no such stored procedure
constexpr long kProcedureFailed = 50000;    // a procedure refused by a rule of its own (the
                                            // server's number for a raised message)
constexpr long kProcedureFault = 3248;      // a procedure broke off on a fault of its own code
constexpr long kDataFolder = 3706;          // a data folder that cannot be opened or built
constexpr long kTransactionConflict = 3246; // a transaction another connection's would swallow
constexpr long kTransactionAborted = 3220;  // the engine rolled the transaction back itself
constexpr long kOutcomeUnknown = 3221;      // a failed commit whose outcome cannot be read back
constexpr long kCommandTimeout = -2147217871;  // a statement ran longer than the command timeout

inline constexpr const char* kSourceConnection = "db.Connection";
inline constexpr const char* kSourceRecordset = "db.Recordset";
inline constexpr const char* kSourceCommand = "db.Command";
inline constexpr const char* kSourceEngine = "Embedded database";
inline constexpr const char* kSourceOdbc = "ODBC";

}  // namespace db::errc
