#include "platform/db/embedded/ProcedureArgs.h"

#include <QDateTime>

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

Variant Text(const ProcedureContext& ctx, int i) { return Variant(ctx.Text(i)); }

Variant Number(ProcedureContext& ctx, int i) {
    const Variant& v = ctx.Arg(i);
    switch (v.type()) {
    case Variant::Type::Null: return Variant(0.0);
    case Variant::Type::Integer: return Variant(static_cast<double>(v.integerValue()));
    case Variant::Type::Double: return v;
    default: break;
    }
    const QString text = v.toText().trimmed();
    if (text.isEmpty()) return Variant(0.0);
    bool ok = false;
    // Same numbers as QString::toDouble for a trimmed, non-empty text, without its locale
    // machinery (several times the cost).
    const double value = text.toLatin1().toDouble(&ok);
    if (!ok) {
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
    const QDateTime value = Variant::ParseDateTime(text);
    if (!value.isValid()) {
        ctx.Fail(kNotADate, QStringLiteral("Conversion failed when converting date and/or time "
                                           "from character string (value %1 of %2: '%3').")
                                .arg(i + 1)
                                .arg(ctx.Name(), text));
    }
    return Variant(value);
}

Variant Day(ProcedureContext& ctx, int i) {
    const Variant v = Date(ctx, i);
    return v.isNull() ? v : Variant(v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
}

Variant Flag(const ProcedureContext& ctx, int i) {
    return Variant(static_cast<qint64>(ctx.Arg(i).toBool() ? 1 : 0));
}

void Insert(ProcedureContext& ctx, const QString& table, std::initializer_list<const char*> columns,
            const std::vector<Variant>& values) {
    // Built in one piece: this runs on every posting.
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
    ctx.Exec(sql, values);
}

}  // namespace db::embedded::args
