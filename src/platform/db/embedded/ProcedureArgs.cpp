/*
 * Turns the positional values of a procedure call into the forms the statements bind, and builds
 * the one-row inserts that store them. A procedure checks the count of its values first, then
 * converts each one; a number or date that does not read ends the call through ctx.Fail, so
 * conversions done ahead of the insert leave nothing written by it. Insert runs its statement at
 * once, while InsertLast and RunInsert hand theirs to ExecLast. A described insert carries SQL
 * made once in its constructor; the other two take theirs from a per-thread cache keyed by table
 * and column list.
 */
#include "platform/db/embedded/ProcedureArgs.h"

#include "platform/db/embedded/NumberText.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace db::embedded::args {

void ExpectArgs(ProcedureContext& ctx, int count) {
    if (ctx.ArgCount() < count) {
        ctx.Fail(kMissingParameter,
                 QStringLiteral("Procedure or function '%1' expects %2 parameters, but %3 "
                                "were supplied.")
                     .arg(ctx.Name())
                     .arg(count)
                     .arg(ctx.ArgCount()));
    }
    if (ctx.ArgCount() > count) {
        ctx.Fail(kTooManyArguments,
                 QStringLiteral("Procedure or function %1 has too many arguments specified.")
                     .arg(ctx.Name()));
    }
}

// ExpectArgs is only reached with a count the call has already missed, so it fails each time: for
// 2 to 4 values, a call with 1 is told that 2 are expected, and a call with 5 that it has too
// many.
void ExpectArgsBetween(ProcedureContext& ctx, int least, int most) {
    if (ctx.ArgCount() < least) ExpectArgs(ctx, least);
    if (ctx.ArgCount() > most) ExpectArgs(ctx, most);
}

Variant CorrectionMoment(ProcedureContext& ctx, int i) {
    if (ctx.ArgCount() <= i) return Variant(ctx.Now());
    return MomentOn(ctx, Date(ctx, i));
}

// Only the day is taken from the value; its own time is dropped. With a day of 2026-03-16 and a
// clock at 2026-03-17 09:30, the result is 2026-03-16 09:30. A value that gives no valid date
// falls back to now, as null does.
Variant MomentOn(ProcedureContext& ctx, const Variant& day) {
    const QDateTime now = ctx.Now();
    const QDate date = day.isNull() ? QDate() : day.toDateTime().date();
    return Variant(date.isValid() ? QDateTime(date, now.time()) : now);
}

Variant ReceiptMoment(ProcedureContext& ctx, const Variant& refNum) {
    // This is a query, so it has to come before the procedure's ExecLast.
    const Rows header = ctx.Query(QStringLiteral("select CutOffDate from billing.tbCashORMaster where RefNum = ?"),
                                  {Variant(refNum.toText().trimmed())});
    // A header on file whose CutOffDate is null also gives the present moment.
    return MomentOn(ctx, header.empty() ? Variant() : header.at(0, QStringLiteral("CutOffDate")));
}

Variant Text(const ProcedureContext& ctx, int i) {
    const Variant& v = ctx.Arg(i);
    return v.type() == Variant::Type::Text ? v : Variant(v.toText());
}

// Null and numeric kinds are settled in the switch, and a text gets a quick plain read; whatever
// is left, a blank text included, goes through the slower trimmed read below. The result is a
// double on each path, so an integer is bound as a double too.
Variant Number(ProcedureContext& ctx, int i) {
    const Variant& v = ctx.Arg(i);
    switch (v.type()) {
    case Variant::Type::Null: return Variant(0.0);
    case Variant::Type::Integer: return Variant(static_cast<double>(v.integerValue()));
    case Variant::Type::Double: return v;
    default: break;
    }
    if (v.type() == Variant::Type::Text) {
        // Mostly a plain decimal as the program writes it ("850.50"): read where it lies.
        double plain = 0;
        if (ReadPlainDecimal(v.textValue(), plain)) return Variant(plain);
    }
    const QString text = v.toText().trimmed();
    if (text.isEmpty()) return Variant(0.0);
    bool ok = false;
    // Same numbers as QString::toDouble for a trimmed, non-empty text, without its locale
    // machinery (several times the cost).
    const double value = text.toLatin1().toDouble(&ok);
    if (!ok) {
        // The message counts values from 1, while i counts from 0. Name and text go into one arg()
        // call so that a "%1" inside the given text is not taken for a placeholder.
        ctx.Fail(kNotANumber, QStringLiteral("Error converting data type varchar to numeric "
                                             "(value %1 of %2: '%3').")
                                  .arg(i + 1)
                                  .arg(ctx.Name(), text));
    }
    return Variant(value);
}

Variant Date(ProcedureContext& ctx, int i) {
    const Variant& v = ctx.Arg(i);
    if (v.isNull()) return Variant();
    if (v.type() == Variant::Type::DateTime) return v;
    const QString text = v.toText().trimmed();
    if (text.isEmpty()) return Variant();
    // Kept as the ISO text it is stored as: read as parts, with no local date-time made of them.
    QDate date;
    QTime time;
    if (!Variant::ParseDateAndTime(text, date, time)) {
        ctx.Fail(kNotADate, QStringLiteral("Conversion failed when converting date and/or time "
                                           "from character string (value %1 of %2: '%3').")
                                .arg(i + 1)
                                .arg(ctx.Name(), text));
    }
    return Variant(Variant::IsoText(date, time));
}

Variant Day(ProcedureContext& ctx, int i) {
    const Variant v = Date(ctx, i);
    // "2026-03-16 00:00:00" has 19 characters with a dash at index 4, so its first 10 are the day
    // and no date-time need be built. A DateTime value, or a text of another shape, takes the
    // conversion below.
    if (v.type() == Variant::Type::Text && v.textValue().size() >= 19 && v.textValue()[4] == u'-')
        return Variant(v.textValue().left(10));  // the ISO text's day
    return v.isNull() ? v : Variant(v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
}

Variant Flag(const ProcedureContext& ctx, int i) {
    return Variant(static_cast<qint64>(ctx.Arg(i).toBool() ? 1 : 0));
}

namespace {

// The insert statement of one call site (a table and its column list), made once: the column
// names are the call site's literals, so their addresses tell the lists apart; the names are
// compared too, as a compiler may merge equal literals of different lists.
struct InsertText {
    // The pointers are kept, not the characters, so the names must outlive the thread's cache, as
    // string literals do.
    std::vector<const char*> columns;
    QString sql;
};

// Table "t" with columns a and b gives "insert into t (a, b) values (?, ?)". The names become part
// of the SQL unescaped, so they must come from code and not from a call's values.
QString MakeInsert(const QString& table, std::initializer_list<const char*> columns) {
    QString sql;
    sql.reserve(table.size() + qsizetype(columns.size()) * 24 + 32);
    sql += QLatin1String("insert into ");
    sql += table;
    sql += QLatin1String(" (");
    bool first = true;
    for (const char* c : columns) {
        if (!first) sql += QLatin1String(", ");
        sql += QLatin1String(c);
        first = false;
    }
    sql += QLatin1String(") values (");
    for (std::size_t i = 0; i < columns.size(); ++i) sql += i == 0 ? QLatin1String("?") : QLatin1String(", ?");
    sql += QLatin1Char(')');
    return sql;
}

// The cache belongs to the thread and needs no lock. The returned reference holds until another
// column list is added for the same table, which may move the stored texts, so use it at once.
const QString& InsertFor(const QString& table, std::initializer_list<const char*> columns) {
    thread_local QHash<QString, std::vector<InsertText>> made;
    std::vector<InsertText>& ofTable = made[table];
    for (const InsertText& t : ofTable) {
        // The sizes are compared first because std::equal reads as many names from `columns` as
        // the kept list has.
        if (t.columns.size() == columns.size() &&
            std::equal(t.columns.begin(), t.columns.end(), columns.begin(),
                       [](const char* a, const char* b) { return a == b || std::strcmp(a, b) == 0; }))
            return t.sql;
    }
    ofTable.push_back({std::vector<const char*>(columns), MakeInsert(table, columns)});
    return ofTable.back().sql;
}

}  // namespace

void Insert(ProcedureContext& ctx, const QString& table, std::initializer_list<const char*> columns,
            const std::vector<Variant>& values) {
    ctx.Exec(InsertFor(table, columns), values);
}

void InsertLast(ProcedureContext& ctx, const QString& table, std::initializer_list<const char*> columns,
                std::vector<Variant> values) {
    ctx.ExecLast(InsertFor(table, columns), std::move(values));
}

void RunInsert(const InsertProcedure& insert, ProcedureContext& ctx) {
    ExpectArgs(ctx, insert.ArgCount());
    std::vector<Variant> values;
    values.reserve(insert.Values().size());
    // Each value is converted before ExecLast is called, so a bad third value fails the call with
    // no row inserted.
    for (const InsertValue& v : insert.Values()) {
        switch (v.kind) {
        case InsertValue::Kind::Text: values.push_back(Text(ctx, v.arg)); break;
        case InsertValue::Kind::Number: values.push_back(Number(ctx, v.arg)); break;
        case InsertValue::Kind::Date: values.push_back(Date(ctx, v.arg)); break;
        case InsertValue::Kind::Flag: values.push_back(Flag(ctx, v.arg)); break;
        case InsertValue::Kind::Now: values.emplace_back(ctx.Now()); break;
        case InsertValue::Kind::Name: values.emplace_back(ctx.Name()); break;
        }
    }
    ctx.ExecLast(insert.Sql(), std::move(values));
}

}  // namespace db::embedded::args

namespace db::embedded {

InsertProcedure::InsertProcedure(QString table, std::initializer_list<const char*> columns,
                                 std::vector<InsertValue> values, int argCount)
    : values_(std::move(values)), argCount_(argCount), sql_(args::MakeInsert(table, columns)) {
    // qFatal ends the program, so a description that does not add up shows when it is built rather
    // than at some later call.
    if (values_.size() != columns.size()) qFatal("An insert procedure of %s gives %d values for %d columns.",
                                                 qPrintable(table), int(values_.size()), int(columns.size()));
    for (const InsertValue& v : values_) {
        // Now and Name take nothing from the call, so their arg is not checked. For the other
        // kinds with argCount 3, arg may be 0 to 2.
        const bool takesArg = v.kind != InsertValue::Kind::Now && v.kind != InsertValue::Kind::Name;
        if (takesArg && (v.arg < 0 || v.arg >= argCount_))
            qFatal("An insert procedure of %s takes value %d of %d.", qPrintable(table), v.arg, argCount_);
    }
}

// The default wraps the description in an ordinary function that owns it; ProcedureCatalog
// overrides this to keep the description within reach as well.
void ProcedureRegistry::AddInsert(const QString& qualifiedName, InsertProcedure insert) {
    Add(qualifiedName, [insert = std::move(insert)](ProcedureContext& ctx) { args::RunInsert(insert, ctx); });
}

}  // namespace db::embedded
