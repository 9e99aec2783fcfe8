#pragma once

// Reading and storing the values of a procedure call, shared by the procedures of the
// embedded engine. Every value is checked for its kind before anything is stored: a number
// or date that does not read as one fails the call with the server's error, as its
// conversion would.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"

#include <QString>

#include <initializer_list>
#include <vector>

namespace db::embedded::args {

// The server's error numbers for the failures these helpers report.
constexpr long kMissingParameter = 201;
constexpr long kTooManyArguments = 8144;
constexpr long kNotANumber = 8114;
constexpr long kNotADate = 241;

// Fails the call unless it gave exactly `count` values.
void ExpectArgs(ProcedureContext& ctx, int count);

// Fails the call unless it gave from `least` to `most` values (a procedure whose last values
// may be left out).
void ExpectArgsBetween(ProcedureContext& ctx, int least, int most);

// The moment a correction is dated by: the collection day given as value i, the day of the
// session that makes it, at the present time of day; now when the call gave no such value.
// A correction belongs to the collection day it is made in, whatever day the clock reads.
Variant CorrectionMoment(ProcedureContext& ctx, int i);
// `day` (a date value) at the present time of day; now when it is null.
Variant MomentOn(ProcedureContext& ctx, const Variant& day);
// The moment a row of a receipt's save is dated by: the receipt's collection day (its header's
// CutOffDate) at the present time of day; now while its header is not on file. The header's
// save dates the rows written before it (spCash_SaveOR_Master).
Variant ReceiptMoment(ProcedureContext& ctx, const Variant& refNum);

// Value i (0-based) as text.
Variant Text(const ProcedureContext& ctx, int i);
// Value i as a number: a bare number, or a text that reads wholly as one; null and the empty
// text are 0, as the server converts them.
Variant Number(ProcedureContext& ctx, int i);
// Value i as a date and time in the program's forms; null and the empty text store nothing.
// A text comes back as the ISO text the engine stores ("2026-03-16 00:00:00").
Variant Date(ProcedureContext& ctx, int i);
// Value i as the day alone ("2026-03-16"), the form a date without a time is kept in, so that
// a statement comparing the column with a date finds it; null when Date gives null.
Variant Day(ProcedureContext& ctx, int i);
// Value i as a flag: "True", "1" and the like give 1, anything else 0.
Variant Flag(const ProcedureContext& ctx, int i);

// Inserts one row: the columns in order, with their values bound.
void Insert(ProcedureContext& ctx, const QString& table, std::initializer_list<const char*> columns,
            const std::vector<Variant>& values);
// The same as the call's last statement (ProcedureContext::ExecLast): for a procedure whose
// one write is this row, which then needs no savepoint.
void InsertLast(ProcedureContext& ctx, const QString& table, std::initializer_list<const char*> columns,
                std::vector<Variant> values);

// Runs a described insert procedure: the count of values checked, each value converted in
// column order, then the row inserted as the call's last statement.
void RunInsert(const InsertProcedure& insert, ProcedureContext& ctx);

}  // namespace db::embedded::args
