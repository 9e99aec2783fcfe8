/*
 * Translates T-SQL statements, one per call, from a list of tokens into SQL text for SQLite.
 * Translate picks the statement form, and the clause methods call ParseExpr, which descends by
 * precedence from OR down to ParsePrimary. Each level returns an Expr: the SQL written so far with
 * hints on its kind, its type and its reading as a date. Those hints decide how a literal is
 * written once it meets a column or another value. The parsing methods share the read position
 * pos_ and the nesting count depth_. T-SQL that is recognised but has no translation raises an
 * error.
 */
#include "platform/db/embedded/StatementParser.h"

#include "platform/db/embedded/DateText.h"
#include "platform/db/embedded/Translator.h"
#include "platform/db/embedded/UserFunctions.h"

#include <QSet>

namespace db::embedded {

namespace {

// This counts nested calls of the methods that hold a DepthGuard, not parentheses. A parenthesised
// value passes through ParseExpr, ParseNot and ParseUnary and so costs three levels. In a select
// item, which starts one level down in ParseQueryTerm, 65 nested pairs come to 1 + 3 * 66 = 199
// and still fit; a 66th pair does not.
constexpr int kMaxDepth = 200;

// Counts one level for as long as the enclosing call runs. Each method that can be entered again
// from its own descent needs one somewhere on the way round, since the length of the text would
// otherwise set the depth of the call stack.
class DepthGuard {
public:
    DepthGuard(int& depth, int position) : depth_(depth)
    {
        if (++depth_ > kMaxDepth) {
            // The destructor does not run for an object whose constructor throws, so the level is
            // given back by hand.
            --depth_;
            RaiseTranslationError(QStringLiteral("The statement nests too deeply"), position);
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// The words are in lower case, and IsReserved lowers what it looks up. An unquoted word of this
// set is refused as a table name, column name or alias, which is how the parser sees that a clause
// such as WHERE begins. A name in brackets is not checked against the set.
const QSet<QString>& ReservedWords()
{
    static const QSet<QString> words = [] {
        const char* list[] = {
            "add", "all", "alter", "and", "any", "as", "asc", "authorization", "backup", "begin", "between",
            "break", "browse", "bulk", "by", "cascade", "case", "check", "checkpoint", "close", "clustered",
            "coalesce", "collate", "column", "commit", "compute", "constraint", "contains", "containstable",
            "continue", "convert", "create", "cross", "current", "current_date", "current_time",
            "current_timestamp", "current_user", "cursor", "database", "dbcc", "deallocate", "declare",
            "default", "delete", "deny", "desc", "disk", "distinct", "distributed", "double", "drop", "dump",
            "else", "end", "errlvl", "escape", "except", "exec", "execute", "exists", "exit", "external",
            "fetch", "file", "fillfactor", "for", "foreign", "freetext", "freetexttable", "from", "full",
            "function", "goto", "grant", "group", "having", "holdlock", "identity", "identity_insert",
            "identitycol", "if", "in", "index", "inner", "insert", "intersect", "into", "is", "join", "key",
            "kill", "left", "like", "lineno", "load", "merge", "national", "nocheck", "nonclustered", "not",
            "null", "nullif", "of", "off", "offsets", "on", "open", "opendatasource", "openquery",
            "openrowset", "openxml", "option", "or", "order", "outer", "over", "percent", "pivot", "plan",
            "precision", "primary", "print", "proc", "procedure", "public", "raiserror", "read", "readtext",
            "reconfigure", "references", "replication", "restore", "restrict", "return", "revert", "revoke",
            "right", "rollback", "rowcount", "rowguidcol", "rule", "save", "schema", "securityaudit",
            "select", "session_user", "set", "setuser", "shutdown", "some", "statistics", "system_user",
            "table", "tablesample", "textsize", "then", "to", "top", "tran", "transaction", "trigger",
            "truncate", "union", "unique", "unpivot", "update", "updatetext", "use", "user", "values",
            "varying", "view", "waitfor", "when", "where", "while", "with", "writetext"};
        QSet<QString> set;
        for (const char* w : list) set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

// Words that end an expression where an alias could follow, though the server does not
// reserve them.
bool EndsExpression(const QString& word)
{
    // Only an alias without AS is refused these words: SELECT a AS window takes the name, while
    // SELECT a window leaves the word to the caller.
    static const char* words[] = {"apply", "output", "offset", "fetch", "window"};
    for (const char* w : words)
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The names are in lower case and are looked up that way. A statement that names a database
// outside this set is refused, so a new database has to be added here before it can be used as a
// qualifier.
const QSet<QString>& KnownDatabases()
{
    static const QSet<QString> names = {QStringLiteral("billing"),      QStringLiteral("build_file"),
                                        QStringLiteral("patient_data"), QStringLiteral("password"),
                                        QStringLiteral("inventory"),    QStringLiteral("station"),
                                        QStringLiteral("accounting")};
    return names;
}

QString Shown(const Token& t)
{
    // The text is cut to 40 characters to keep a long literal from filling the error message.
    switch (t.type) {
    case Token::Type::End: return QStringLiteral("the end of the text");
    case Token::Type::String: return QStringLiteral("the text '%1'").arg(t.text.left(40));
    case Token::Type::QuotedIdentifier: return QStringLiteral("the name [%1]").arg(t.text.left(40));
    default: return QStringLiteral("'%1'").arg(t.text.left(40));
    }
}

QString Collated(const QString& sql)
{
    // In SQLite a column brings its collation into a comparison, but the result of a function call
    // has none. Without NOCASE here, two such results would be compared by the default BINARY
    // collation, in which 'a' and 'A' differ.
    return QStringLiteral("(") + sql + QStringLiteral(" COLLATE NOCASE)");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Token access

const Token& StatementParser::Peek(std::size_t ahead) const
{
    // Beyond the end the last token is given again, so looking ahead needs no bounds check. The
    // list must hold at least one token and is expected to close with End: the scan in AtSubquery
    // would run on for ever over a last token that is a parenthesis.
    const std::size_t i = pos_ + ahead;
    return i < tokens_.size() ? tokens_[i] : tokens_.back();
}

const Token& StatementParser::Take()
{
    const Token& t = Peek();
    // The position stops at the last token, so End can be taken repeatedly and pos_ stays a valid
    // index. The reference returned points into tokens_ and remains good after the move; callers
    // go on using their token after taking it.
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
}

bool StatementParser::TakeKeyword(const char* word)
{
    if (!Peek().IsKeyword(word)) return false;
    Take();
    return true;
}

bool StatementParser::TakeOperator(const char* op)
{
    if (!Peek().IsOperator(op)) return false;
    Take();
    return true;
}

void StatementParser::ExpectKeyword(const char* word)
{
    if (!TakeKeyword(word)) Unexpected(Peek(), QStringLiteral("where %1 was expected").arg(QString::fromLatin1(word).toUpper()));
}

void StatementParser::ExpectOperator(const char* op)
{
    if (!TakeOperator(op)) Unexpected(Peek(), QStringLiteral("where \"%1\" was expected").arg(QLatin1String(op)));
}

// Raises and does not come back. Callers count on that: the cases of ParsePrimary's switch have no
// break behind this call, and several methods end with it instead of a return.
void StatementParser::Unexpected(const Token& token, const QString& context) const
{
    RaiseTranslationError(QStringLiteral("Unexpected %1 %2").arg(Shown(token), context), token.position);
}

// Meant for T-SQL the parser recognises but cannot translate, as against Unexpected, which is for
// tokens that do not fit the grammar at their place.
void StatementParser::Unsupported(const QString& what, int position) const
{
    RaiseTranslationError(QStringLiteral("%1 is not supported by the embedded engine").arg(what), position);
}

// Translate uses this to let one statement follow another without a semicolon between them.
bool StatementParser::StartsStatement(const Token& token)
{
    return token.IsKeyword("select") || token.IsKeyword("insert") || token.IsKeyword("update") ||
           token.IsKeyword("delete");
}

bool StatementParser::IsReserved(const QString& word)
{
    return ReservedWords().contains(word.toLower());
}

bool StatementParser::IsKnownDatabase(const QString& name)
{
    return KnownDatabases().contains(name.toLower());
}

// Names are written quoted throughout, so one that happens to be an SQLite keyword still works. A
// double quote inside is doubled: a"b becomes "a""b".
QString StatementParser::QuoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// An apostrophe inside is doubled, which undoes nothing else in the text: O'Brien becomes
// 'O''Brien'.
QString StatementParser::QuoteText(const QString& text)
{
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// Keeps one text in three shapes: raw in `literal`, quoted in `sql`, and as ISO text in `isoDate`
// when it reads as a date in the program's form. The choice among them is left to the place where
// the value is used, because the same characters can be a date against one column and plain text
// against another.
StatementParser::Expr StatementParser::Literal(const QString& value)
{
    Expr e;
    e.kind = Expr::Kind::String;
    e.literal = value;
    e.sql = QuoteText(value);
    e.isoDate = DateText::FromProgramForm(value);
    e.type = Expr::Type::Text;
    return e;
}

// A value where a date is expected: a text in the program's date form becomes ISO text.
QString StatementParser::AsDate(const Expr& e)
{
    return e.isoDate ? QuoteText(*e.isoDate) : e.sql;
}

// An operand of a comparison. The server compares texts as if the shorter were padded with
// blanks, so blanks at the end of a written text do not count.
QString StatementParser::Compared(const Expr& e)
{
    // A date goes out in ISO form, and anything that is not a written text goes out unchanged. A
    // written 'AB  ' becomes 'AB', and a text of blanks alone becomes the empty text.
    if (e.isoDate || e.kind != Expr::Kind::String) return AsDate(e);
    qsizetype end = e.literal.size();
    while (end > 0 && e.literal[end - 1] == u' ') --end;
    return end == e.literal.size() ? e.sql : QuoteText(e.literal.left(end));
}

int StatementParser::KindOf(const Name& table, const QString& column) const
{
    // Without column kinds the answer is Unknown, which Stored treats like a kind that is not
    // text. A three-part name brings its own database; a shorter one means billing, the same
    // default that TableName uses.
    if (!kinds_ || table.parts.empty()) return ColumnKinds::Unknown;
    const QString database = table.parts.size() == 3 ? table.parts[0].toLower() : QStringLiteral("billing");
    return kinds_->Of(database, table.parts.back().toLower(), column.toLower());
}

QString StatementParser::Stored(const Expr& value, int columnKind) const
{
    // A text column keeps the characters as they were written, even if they look like a date. For
    // other kinds, Unknown included, a date literal is stored as ISO text, so that stored dates
    // have one form.
    return columnKind == ColumnKinds::Text ? value.sql : AsDate(value);
}

// Answers true when nothing rules a date out, for instance for a subquery or for a column not
// known to hold text. A date literal beside such a value is then written in ISO form.
bool StatementParser::MayBeDate(const Expr& e)
{
    return e.type != Expr::Type::Text && e.kind != Expr::Kind::String && e.kind != Expr::Kind::Number &&
           e.kind != Expr::Kind::Null;
}

// Writes `e` as the operand that stands opposite `other`. If `other` cannot be a date, the ISO
// reading is removed from a copy, which sends Compared down its path for plain texts. A date-like
// literal is thus compared with a text column as written, less its trailing blanks, but with a
// possible date as ISO text.
QString StatementParser::ComparedWith(const Expr& e, const Expr& other)
{
    if (e.isoDate && !MayBeDate(other)) {
        Expr asText = e;
        asText.isoDate.reset();
        return Compared(asText);
    }
    return Compared(e);
}

// ---------------------------------------------------------------------------------------------
// Statements

QString StatementParser::Translate(std::size_t& index)
{
    // `index` is the token to start from. It is moved past the statement only at the end, so it
    // keeps its old value when an error is raised.
    pos_ = index;
    const Token& first = Peek();
    QString sql;
    if (first.IsKeyword("select") || first.IsOperator("("))
        sql = ParseSelectStatement();
    else if (first.IsKeyword("insert"))
        sql = ParseInsert();
    else if (first.IsKeyword("update"))
        sql = ParseUpdate();
    else if (first.IsKeyword("delete"))
        sql = ParseDelete();
    else
        Unexpected(first, QStringLiteral("at the start of a statement"));
    // The statement has to be followed by the end, a semicolon, another statement or EXEC. Tokens
    // left over from a clause that was not understood are therefore reported instead of being
    // dropped without a word. A semicolon is not taken here; `index` is left pointing at it.
    const Token& next = Peek();
    if (!next.Is(Token::Type::End) && !next.IsOperator(";") && !StartsStatement(next) &&
        !next.IsKeyword("exec") && !next.IsKeyword("execute")) {
        // These three can really stand at this place in T-SQL, so they get a message that names
        // the clause.
        if (next.IsKeyword("option")) Unsupported(QStringLiteral("The OPTION clause"), next.position);
        if (next.IsKeyword("for")) Unsupported(QStringLiteral("The FOR clause"), next.position);
        if (next.IsKeyword("compute")) Unsupported(QStringLiteral("The COMPUTE clause"), next.position);
        Unexpected(next, QStringLiteral("after the end of the statement"));
    }
    index = pos_;
    return sql;
}

QString StatementParser::ParseSelectStatement()
{
    std::vector<Core> cores;
    const QString compound = ParseQueryExpression(&cores);
    QString orderBy;
    if (Peek().IsKeyword("order")) orderBy = ParseOrderBy();
    // A single member comes back as a core without compound text, because its LIMIT has to follow
    // an ORDER BY that is read only here. SELECT TOP 5 a FROM t ORDER BY a becomes SELECT "a" FROM
    // "billing"."t" ORDER BY "a" LIMIT 5.
    if (cores.size() == 1) {
        QString sql = cores[0].body + orderBy;
        if (cores[0].limit) sql += QStringLiteral(" LIMIT ") + *cores[0].limit;
        return sql;
    }
    // In a chain the ORDER BY applies to the whole result, and the limits of the members are
    // already inside their wrappers.
    return compound + orderBy;
}

// The members of a UNION / EXCEPT / INTERSECT chain. With one member the caller assembles it
// (its TOP becomes a LIMIT after the ORDER BY); with several, a member with a TOP is wrapped,
// since SQLite puts LIMIT only at the end of a compound.
QString StatementParser::ParseQueryExpression(std::vector<Core>* cores)
{
    auto wrapped = [](const Core& c) {
        if (!c.limit) return c.body;
        return QStringLiteral("SELECT * FROM (") + c.body + QStringLiteral(" LIMIT ") + *c.limit + u')';
    };
    Core first = ParseQueryTerm();
    cores->push_back(first);
    QString sql;
    while (true) {
        const Token& t = Peek();
        QString op;
        if (t.IsKeyword("union")) {
            Take();
            op = TakeKeyword("all") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
        } else if (t.IsKeyword("except")) {
            Take();
            op = QStringLiteral(" EXCEPT ");
        } else if (t.IsKeyword("intersect")) {
            Take();
            op = QStringLiteral(" INTERSECT ");
        } else {
            break;
        }
        // The first member is written only once an operator follows it. The returned text
        // therefore stays empty for a single member, and the callers look at the number of cores
        // to tell the two cases apart.
        if (sql.isEmpty()) sql = wrapped(first);
        Core next = ParseQueryTerm();
        cores->push_back(next);
        sql += op + wrapped(next);
    }
    return sql;
}

StatementParser::Core StatementParser::ParseQueryTerm()
{
    DepthGuard guard(depth_, Peek().position);
    // SQLite accepts no parentheses around a member of a compound, so the content becomes a
    // derived table: (SELECT TOP 2 a FROM t ORDER BY a) turns into SELECT * FROM (SELECT "a" FROM
    // "billing"."t" ORDER BY "a" LIMIT 2). An ORDER BY inside the parentheses stays with its own
    // LIMIT.
    if (Peek().IsOperator("(")) {
        Take();
        std::vector<Core> inner;
        const QString compound = ParseQueryExpression(&inner);
        QString orderBy;
        if (Peek().IsKeyword("order")) orderBy = ParseOrderBy();
        ExpectOperator(")");
        Core core;
        if (inner.size() == 1) {
            QString body = inner[0].body + orderBy;
            if (inner[0].limit) body += QStringLiteral(" LIMIT ") + *inner[0].limit;
            core.body = QStringLiteral("SELECT * FROM (") + body + u')';
        } else {
            core.body = QStringLiteral("SELECT * FROM (") + compound + orderBy + u')';
        }
        // The core goes back without a limit, since any TOP was used up inside the derived table
        // and must not be applied again.
        return core;
    }
    return ParseSelectCore();
}

// Reads one SELECT up to its HAVING. The clauses are tried in their fixed order, so one that is
// out of place stays unread and is reported by whoever checks what comes next. ORDER BY is left to
// the callers, as it may belong to a whole UNION.
StatementParser::Core StatementParser::ParseSelectCore()
{
    ExpectKeyword("select");
    Core core;
    QString sql = QStringLiteral("SELECT ");
    // ALL is what a select does anyway, so the word is taken and not written.
    if (TakeKeyword("distinct"))
        sql += QStringLiteral("DISTINCT ");
    else
        TakeKeyword("all");
    // TOP stands at the front, while SQLite's LIMIT goes last, after an ORDER BY this method does
    // not see. The count is therefore put into core.limit for the caller to place.
    if (Peek().IsKeyword("top")) {
        Take();
        if (TakeOperator("(")) {
            const Expr n = ParseExpr();
            ExpectOperator(")");
            core.limit = u'(' + n.sql + u')';
        } else if (Peek().Is(Token::Type::Number)) {
            // A number token can hold a point or an exponent. Written bare after TOP, 1.5 and 1e3
            // are refused, because the token's text becomes the LIMIT as it stands.
            if (Peek().text.contains(u'.') || Peek().text.contains(u'e', Qt::CaseInsensitive))
                Unsupported(QStringLiteral("TOP with a fraction"), Peek().position);
            core.limit = Take().text;
        } else {
            Unexpected(Peek(), QStringLiteral("after TOP"));
        }
        if (Peek().IsKeyword("percent")) Unsupported(QStringLiteral("TOP ... PERCENT"), Peek().position);
        if (Peek().IsKeyword("with")) Unsupported(QStringLiteral("TOP ... WITH TIES"), Peek().position);
    }
    sql += ParseSelectItem();
    while (TakeOperator(",")) sql += QStringLiteral(", ") + ParseSelectItem();
    if (Peek().IsKeyword("into")) Unsupported(QStringLiteral("SELECT ... INTO"), Peek().position);
    if (Peek().IsKeyword("from")) sql += ParseFromClause();
    if (TakeKeyword("where")) sql += QStringLiteral(" WHERE ") + ParseExpr().sql;
    if (Peek().IsKeyword("group")) {
        Take();
        ExpectKeyword("by");
        if (Peek().IsKeyword("all")) Unsupported(QStringLiteral("GROUP BY ALL"), Peek().position);
        sql += QStringLiteral(" GROUP BY ") + ParseExpr().sql;
        while (TakeOperator(",")) sql += QStringLiteral(", ") + ParseExpr().sql;
        if (Peek().IsKeyword("with")) Unsupported(QStringLiteral("GROUP BY ... WITH ROLLUP/CUBE"), Peek().position);
    }
    if (TakeKeyword("having")) sql += QStringLiteral(" HAVING ") + ParseExpr().sql;
    core.body = sql;
    return core;
}

QString StatementParser::ParseSelectItem()
{
    const Token& t = Peek();
    if (t.IsOperator("*")) {
        Take();
        return QStringLiteral("*");
    }
    // alias = expression
    if ((t.Is(Token::Type::Identifier) && !IsReserved(t.text)) || t.Is(Token::Type::QuotedIdentifier) ||
        t.Is(Token::Type::String)) {
        // In a select list, total = price names a column and gives "price" AS "total". It has to
        // be caught before ParseExpr, which would read the same tokens as a comparison.
        if (Peek(1).IsOperator("=")) {
            const QString alias = Take().text;
            Take();
            const Expr e = ParseExpr();
            return e.sql + QStringLiteral(" AS ") + QuoteName(alias);
        }
    }
    // table.* and database..table.*
    if (t.Is(Token::Type::Identifier) || t.Is(Token::Type::QuotedIdentifier)) {
        // Counts the names and dots ahead without taking them. Only a run that ends in a dot with
        // a * behind it is a qualified star: t.* gives k = 2 with the dot at k - 1. For t.col the
        // run does not end in a dot, and the item is read as an expression.
        std::size_t k = 0;
        while (true) {
            const Token& a = Peek(k);
            if (!(a.Is(Token::Type::Identifier) || a.Is(Token::Type::QuotedIdentifier) || a.IsOperator("."))) break;
            ++k;
        }
        if (k >= 2 && Peek(k - 1).IsOperator(".") && Peek(k).IsOperator("*")) {
            // ParseName stops before the ".*".
            const Name name = ParseName();
            ExpectOperator(".");
            ExpectOperator("*");
            const auto& p = name.parts;
            // A single part may be the alias of a table, so it is quoted as it stands; TableName
            // would put "billing" in front of it. A leading dbo is dropped for the same reason.
            if (p.size() == 1) return QuoteName(p[0]) + QStringLiteral(".*");
            if (p.size() == 2 && p[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0)
                return QuoteName(p[1]) + QStringLiteral(".*");
            return TableName(name) + QStringLiteral(".*");
        }
    }
    const Expr e = ParseExpr();
    const auto alias = ParseAlias(true);
    if (alias) return e.sql + QStringLiteral(" AS ") + QuoteName(*alias);
    return e.sql;
}

std::optional<QString> StatementParser::ParseAlias(bool allowString)
{
    // After AS a name is required and anything else is an error. Without AS, the lack of a name
    // only means that there is no alias. A quoted text counts as a name only when allowString is
    // set, as for a select item.
    if (TakeKeyword("as")) {
        const Token& a = Peek();
        if ((a.Is(Token::Type::Identifier) && !IsReserved(a.text)) || a.Is(Token::Type::QuotedIdentifier) ||
            (allowString && a.Is(Token::Type::String)))
            return Take().text;
        Unexpected(a, QStringLiteral("after AS"));
    }
    const Token& a = Peek();
    if ((a.Is(Token::Type::Identifier) && !IsReserved(a.text) && !EndsExpression(a.text)) ||
        a.Is(Token::Type::QuotedIdentifier) || (allowString && a.Is(Token::Type::String)))
        return Take().text;
    return std::nullopt;
}

QString StatementParser::ParseOrderBy()
{
    ExpectKeyword("order");
    ExpectKeyword("by");
    QString sql = QStringLiteral(" ORDER BY ");
    bool first = true;
    do {
        if (!first) sql += QStringLiteral(", ");
        first = false;
        // A column position passes through unchanged: ORDER BY 2 is still a bare 2, which SQLite
        // reads as the second result column too.
        sql += ParseExpr().sql;
        if (TakeKeyword("desc"))
            sql += QStringLiteral(" DESC");
        else if (TakeKeyword("asc"))
            sql += QStringLiteral(" ASC");
    } while (TakeOperator(","));
    if (Peek().IsKeyword("offset")) Unsupported(QStringLiteral("ORDER BY ... OFFSET"), Peek().position);
    return sql;
}

QString StatementParser::ParseFromClause()
{
    ExpectKeyword("from");
    QString sql = QStringLiteral(" FROM ") + ParseTableSource();
    while (TakeOperator(",")) sql += QStringLiteral(", ") + ParseTableSource();
    return sql;
}

QString StatementParser::ParseTableSource()
{
    QString sql = ParseTablePrimary();
    // Each join is added behind the text so far, so a chain keeps its order from left to right.
    // Another grouping needs parentheses in the source, which ParseTablePrimary reads and writes
    // again.
    while (true) {
        const Token& t = Peek();
        QString join;
        // CROSS JOIN alone goes without a condition; after the other joins a missing ON is an
        // error.
        bool needsOn = true;
        if (t.IsKeyword("join")) {
            Take();
            join = QStringLiteral(" JOIN ");
        } else if (t.IsKeyword("inner")) {
            Take();
            ExpectKeyword("join");
            join = QStringLiteral(" INNER JOIN ");
        } else if (t.IsKeyword("left") || t.IsKeyword("right") || t.IsKeyword("full")) {
            // The side is kept and OUTER is written whether or not it was there: LEFT JOIN and
            // LEFT OUTER JOIN both become LEFT OUTER JOIN.
            const QString side = Take().text.toUpper();
            TakeKeyword("outer");
            if (Peek().IsKeyword("apply")) Unsupported(QStringLiteral("OUTER APPLY"), Peek().position);
            ExpectKeyword("join");
            join = u' ' + side + QStringLiteral(" OUTER JOIN ");
        } else if (t.IsKeyword("cross")) {
            Take();
            if (Peek().IsKeyword("apply")) Unsupported(QStringLiteral("CROSS APPLY"), Peek().position);
            ExpectKeyword("join");
            join = QStringLiteral(" CROSS JOIN ");
            needsOn = false;
        } else if (t.IsKeyword("outer") && Peek(1).IsKeyword("apply")) {
            Unsupported(QStringLiteral("OUTER APPLY"), t.position);
        } else {
            break;
        }
        // A hint may stand between the kind of join and the word JOIN or, as checked here, where
        // the table name should be.
        if (Peek().IsKeyword("hash") || Peek().IsKeyword("loop") || Peek().IsKeyword("merge"))
            Unsupported(QStringLiteral("A join hint"), Peek().position);
        sql += join + ParseTablePrimary();
        if (needsOn) {
            ExpectKeyword("on");
            sql += QStringLiteral(" ON ") + ParseExpr().sql;
        }
    }
    return sql;
}

QString StatementParser::ParseTablePrimary()
{
    DepthGuard guard(depth_, Peek().position);
    const Token& t = Peek();
    if (t.IsOperator("(")) {
        // A parenthesis here opens either a derived table or a group of joins. The test takes no
        // token, so either way of reading it can still start at the parenthesis.
        if (AtSubquery()) {
            const QString sub = ParseSubquery();
            const auto alias = ParseAlias(false);
            if (alias && Peek().IsOperator("("))
                Unsupported(QStringLiteral("A column list after a derived table's alias"), Peek().position);
            return alias ? sub + QStringLiteral(" AS ") + QuoteName(*alias) : sub;
        }
        Take();
        const QString inner = ParseTableSource();
        ExpectOperator(")");
        return u'(' + inner + u')';
    }
    if (t.Is(Token::Type::Variable)) Unsupported(QStringLiteral("A table variable (%1)").arg(t.text), t.position);
    // A reserved word is a table name only in brackets: [order] passes, order does not.
    if (!(t.Is(Token::Type::Identifier) || t.Is(Token::Type::QuotedIdentifier)) ||
        (t.Is(Token::Type::Identifier) && IsReserved(t.text)))
        Unexpected(t, QStringLiteral("where a table name was expected"));
    if (t.text.startsWith(u'#')) Unsupported(QStringLiteral("A temporary table (%1)").arg(t.text), t.position);
    const Name name = ParseName();
    if (Peek().IsOperator("("))
        Unsupported(QStringLiteral("A table-valued function (%1)").arg(name.parts.back()), name.position);
    QString sql = TableName(name);
    // The alias may be missing. SQLite lets a column be qualified by the bare table name even when
    // the table itself was written with its database.
    const auto alias = ParseAlias(false);
    if (alias) sql += QStringLiteral(" AS ") + QuoteName(*alias);
    if (Peek().IsKeyword("with") && Peek(1).IsOperator("("))
        Unsupported(QStringLiteral("A table hint (WITH (...))"), Peek().position);
    if (Peek().IsKeyword("tablesample")) Unsupported(QStringLiteral("TABLESAMPLE"), Peek().position);
    return sql;
}

QString StatementParser::ParseInsert()
{
    ExpectKeyword("insert");
    if (Peek().IsKeyword("top")) Unsupported(QStringLiteral("INSERT TOP"), Peek().position);
    TakeKeyword("into");
    const Token& target = Peek();
    if (!(target.Is(Token::Type::Identifier) || target.Is(Token::Type::QuotedIdentifier)) ||
        (target.Is(Token::Type::Identifier) && IsReserved(target.text)))
        Unexpected(target, QStringLiteral("where the table to insert into was expected"));
    if (target.text.startsWith(u'#'))
        Unsupported(QStringLiteral("A temporary table (%1)").arg(target.text), target.position);
    const Name name = ParseName();
    QString sql = QStringLiteral("INSERT INTO ") + TableName(name);
    QStringList rawColumns;  // as written, for the kinds of the columns
    if (Peek().IsKeyword("with")) Unsupported(QStringLiteral("A table hint"), Peek().position);
    // INSERT INTO t (SELECT ...) opens with a parenthesis as well, so a column list is read only
    // when no SELECT stands behind it.
    if (Peek().IsOperator("(") && !AtSubquery()) {
        Take();
        QStringList columns;
        do {
            // The bare name is kept beside the quoted one because KindOf looks columns up
            // unquoted. Entry k of this list belongs to value k of each row.
            rawColumns << Peek().text;
            const Token& c = Peek();
            if (!(c.Is(Token::Type::Identifier) || c.Is(Token::Type::QuotedIdentifier)) ||
                (c.Is(Token::Type::Identifier) && IsReserved(c.text)))
                Unexpected(c, QStringLiteral("where a column name was expected"));
            columns << QuoteName(Take().text);
        } while (TakeOperator(","));
        ExpectOperator(")");
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (Peek().IsKeyword("output")) Unsupported(QStringLiteral("The OUTPUT clause"), Peek().position);
    if (TakeKeyword("values")) {
        sql += QStringLiteral(" VALUES ");
        bool firstRow = true;
        do {
            ExpectOperator("(");
            QStringList values;
            do {
                if (Peek().IsKeyword("default")) Unsupported(QStringLiteral("DEFAULT in VALUES"), Peek().position);
                const qsizetype at = values.size();
                const Expr value = ParseExpr();
                // With a column list, the value is written to suit the kind of its column. Without
                // a list, or beyond its end, the column is not known and a date literal is written
                // as ISO text.
                values << (at < rawColumns.size() ? Stored(value, KindOf(name, rawColumns[at])) : AsDate(value));
            } while (TakeOperator(","));
            ExpectOperator(")");
            if (!firstRow) sql += QStringLiteral(", ");
            firstRow = false;
            sql += u'(' + values.join(QStringLiteral(", ")) + u')';
        } while (TakeOperator(","));
    } else if (Peek().IsKeyword("select") || Peek().IsOperator("(")) {
        // ParseSelectStatement reads the parenthesised form as well, so both go the same way.
        sql += u' ' + ParseSelectStatement();
    } else if (Peek().IsKeyword("default")) {
        Take();
        ExpectKeyword("values");
        sql += QStringLiteral(" DEFAULT VALUES");
    } else if (Peek().IsKeyword("exec") || Peek().IsKeyword("execute")) {
        Unsupported(QStringLiteral("INSERT ... EXEC"), Peek().position);
    } else {
        Unexpected(Peek(), QStringLiteral("where VALUES or SELECT was expected"));
    }
    return sql;
}

QString StatementParser::ParseUpdate()
{
    ExpectKeyword("update");
    if (Peek().IsKeyword("top")) Unsupported(QStringLiteral("UPDATE TOP"), Peek().position);
    const Token& target = Peek();
    if (target.Is(Token::Type::Variable)) Unsupported(QStringLiteral("A table variable (%1)").arg(target.text), target.position);
    if (!(target.Is(Token::Type::Identifier) || target.Is(Token::Type::QuotedIdentifier)) ||
        (target.Is(Token::Type::Identifier) && IsReserved(target.text)))
        Unexpected(target, QStringLiteral("where the table to update was expected"));
    if (target.text.startsWith(u'#'))
        Unsupported(QStringLiteral("A temporary table (%1)").arg(target.text), target.position);
    const Name name = ParseName();
    if (Peek().IsKeyword("with")) Unsupported(QStringLiteral("A table hint"), Peek().position);
    QString sql = QStringLiteral("UPDATE ") + TableName(name) + QStringLiteral(" SET ");
    ExpectKeyword("set");
    bool first = true;
    do {
        const Token& c = Peek();
        if (c.Is(Token::Type::Variable))
            Unsupported(QStringLiteral("Assigning a variable (%1) in UPDATE").arg(c.text), c.position);
        if (!(c.Is(Token::Type::Identifier) || c.Is(Token::Type::QuotedIdentifier)) ||
            (c.Is(Token::Type::Identifier) && IsReserved(c.text)))
            Unexpected(c, QStringLiteral("where a column name was expected"));
        const Name column = ParseName();
        // "table.column" names a column of the table being updated.
        if (column.parts.size() > 1) {
            // SQLite wants a bare column name in SET, so the qualifier is only checked and then
            // dropped: UPDATE tbX SET tbX.a = 1 ends in SET "a" = 1. The owner is the part
            // directly before the column, whatever stands in front of that.
            const QString& owner = column.parts[column.parts.size() - 2];
            if (owner.compare(name.parts.back(), Qt::CaseInsensitive) != 0)
                Unsupported(QStringLiteral("Updating a column of another table (%1)").arg(owner), column.position);
        }
        // The assignment += arrives as two operator tokens, so it shows only when the token after
        // the sign is looked at too. Without this test the message would merely ask for an equals
        // sign.
        if (Peek().Is(Token::Type::Operator) && Peek().text.size() == 1 && QStringLiteral("+-*/%&|^").contains(Peek().text) &&
            Peek(1).IsOperator("="))
            Unsupported(QStringLiteral("A compound assignment (%1=)").arg(Peek().text), Peek().position);
        ExpectOperator("=");
        const Expr value = ParseExpr();
        if (!first) sql += QStringLiteral(", ");
        first = false;
        // The kind is looked up in the table being updated, so a text column keeps a date-like
        // literal as it was written.
        sql += QuoteName(column.parts.back()) + QStringLiteral(" = ") + Stored(value, KindOf(name, column.parts.back()));
    } while (TakeOperator(","));
    if (Peek().IsKeyword("output")) Unsupported(QStringLiteral("The OUTPUT clause"), Peek().position);
    if (Peek().IsKeyword("from")) Unsupported(QStringLiteral("UPDATE ... FROM"), Peek().position);
    if (TakeKeyword("where")) {
        // CURRENT is a reserved word at which ParseExpr would stop with a general message; the
        // test gives one that names the clause.
        if (Peek().IsKeyword("current")) Unsupported(QStringLiteral("WHERE CURRENT OF"), Peek().position);
        sql += QStringLiteral(" WHERE ") + ParseExpr().sql;
    }
    return sql;
}

QString StatementParser::ParseDelete()
{
    ExpectKeyword("delete");
    if (Peek().IsKeyword("top")) Unsupported(QStringLiteral("DELETE TOP"), Peek().position);
    // FROM may be left out in T-SQL: DELETE tbX and DELETE FROM tbX give the same text.
    TakeKeyword("from");
    const Token& target = Peek();
    if (target.Is(Token::Type::Variable)) Unsupported(QStringLiteral("A table variable (%1)").arg(target.text), target.position);
    if (!(target.Is(Token::Type::Identifier) || target.Is(Token::Type::QuotedIdentifier)) ||
        (target.Is(Token::Type::Identifier) && IsReserved(target.text)))
        Unexpected(target, QStringLiteral("where the table to delete from was expected"));
    if (target.text.startsWith(u'#'))
        Unsupported(QStringLiteral("A temporary table (%1)").arg(target.text), target.position);
    const Name name = ParseName();
    QString sql = QStringLiteral("DELETE FROM ") + TableName(name);
    if (Peek().IsKeyword("with")) Unsupported(QStringLiteral("A table hint"), Peek().position);
    if (Peek().IsKeyword("output")) Unsupported(QStringLiteral("The OUTPUT clause"), Peek().position);
    // The first FROM has been taken above, so one found here would bring in further tables to
    // choose the rows by.
    if (Peek().IsKeyword("from")) Unsupported(QStringLiteral("DELETE ... FROM ... (a second FROM)"), Peek().position);
    if (TakeKeyword("where")) {
        if (Peek().IsKeyword("current")) Unsupported(QStringLiteral("WHERE CURRENT OF"), Peek().position);
        sql += QStringLiteral(" WHERE ") + ParseExpr().sql;
    }
    return sql;
}

// ---------------------------------------------------------------------------------------------
// Names

// A dotted name; an empty part stands where two dots meet ("billing..tbCashORMaster"). Stops
// before a "." that is followed by "*".
StatementParser::Name StatementParser::ParseName()
{
    Name name;
    name.position = Peek().position;
    const Token& first = Take();
    if (!(first.Is(Token::Type::Identifier) || first.Is(Token::Type::QuotedIdentifier)))
        Unexpected(first, QStringLiteral("where a name was expected"));
    name.parts.push_back(first.text);
    // For billing..tbX the first dot is taken, and the second one makes an empty part without
    // being taken itself. The next turn takes it as the separator before tbX, which leaves three
    // parts: billing, an empty one and tbX.
    while (Peek().IsOperator(".") && !Peek(1).IsOperator("*")) {
        Take();
        const Token& next = Peek();
        if (next.IsOperator(".")) {
            name.parts.push_back(QString());
            // Four parts are the longest form the callers know: server, database, schema and table
            // for a table, or database, schema, table and column for a column.
            if (name.parts.size() > 4)
                RaiseTranslationError(QStringLiteral("A name with more than four parts"), name.position);
            continue;
        }
        if (!(next.Is(Token::Type::Identifier) || next.Is(Token::Type::QuotedIdentifier)))
            Unexpected(next, QStringLiteral("in the dotted name"));
        name.parts.push_back(Take().text);
        if (name.parts.size() > 4)
            RaiseTranslationError(QStringLiteral("A name with more than four parts"), name.position);
    }
    return name;
}

// billing..tbX, billing.dbo.tbX -> "billing"."tbX"; dbo.tbX and tbX -> the default database,
// billing.
QString StatementParser::TableName(const Name& name) const
{
    const auto& p = name.parts;
    // The database is written in lower case, so each spelling of it comes to the same qualifier.
    // The table name keeps the spelling of the source.
    auto database = [&](const QString& db) {
        const QString lower = db.toLower();
        if (!KnownDatabases().contains(lower))
            RaiseTranslationError(QStringLiteral("Unknown database '%1'").arg(db), name.position);
        return lower;
    };
    // An SQLite name has only a database and a table, so the schema is checked and then left out.
    // Dropping one other than dbo could reach a different table from the one meant.
    auto schema = [&](const QString& s) {
        if (!s.isEmpty() && s.compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            Unsupported(QStringLiteral("The schema '%1'").arg(s), name.position);
    };
    if (p.back().isEmpty()) RaiseTranslationError(QStringLiteral("A table name is missing"), name.position);
    switch (p.size()) {
    case 1: return QuoteName(QStringLiteral("billing")) + u'.' + QuoteName(p[0]);
    case 2:
        schema(p[0]);
        // The schema check lets an empty part pass for the sake of billing..tbX, so a two-part
        // name has to refuse it by itself.
        if (p[0].isEmpty()) RaiseTranslationError(QStringLiteral("A name starting with \".\""), name.position);
        return QuoteName(QStringLiteral("billing")) + u'.' + QuoteName(p[1]);
    case 3:
        if (p[0].isEmpty()) RaiseTranslationError(QStringLiteral("A database name is missing"), name.position);
        schema(p[1]);
        return QuoteName(database(p[0])) + u'.' + QuoteName(p[2]);
    // ParseName stops at four parts, so this is the four-part name that begins with a server.
    default: Unsupported(QStringLiteral("A name on a linked server (%1)").arg(p[0]), name.position);
    }
}

// col, t.col, dbo.t.col, db..t.col, db.dbo.t.col
QString StatementParser::ColumnName(const Name& name) const
{
    const auto& p = name.parts;
    for (std::size_t i = 0; i < p.size(); ++i) {
        // Only the schema of a four-part name may be left out, as in billing..tbX.col.
        const bool mayBeEmpty = p.size() == 4 && i == 1;
        if (p[i].isEmpty() && !mayBeEmpty) RaiseTranslationError(QStringLiteral("A part of a name is missing"), name.position);
    }
    switch (p.size()) {
    case 1: return QuoteName(p[0]);
    case 2: return QuoteName(p[0]) + u'.' + QuoteName(p[1]);
    // Three parts are read here as schema, table and column; in TableName three parts begin with
    // the database.
    case 3:
        if (p[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0)
            Unsupported(QStringLiteral("The schema '%1'").arg(p[0]), name.position);
        return QuoteName(p[1]) + u'.' + QuoteName(p[2]);
    default: {
        // The first three parts are a full table name, so TableName does the checks on them:
        // billing..tbX.col becomes "billing"."tbX"."col".
        Name table;
        table.position = name.position;
        table.parts = {p[0], p[1], p[2]};
        return TableName(table) + u'.' + QuoteName(p[3]);
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Expressions

StatementParser::Expr StatementParser::ParseExpr()
{
    DepthGuard guard(depth_, Peek().position);
    Expr left = ParseAnd();
    while (TakeKeyword("or")) {
        const Expr right = ParseAnd();
        // Each step is put in parentheses, so the grouping does not rest on SQLite's own
        // precedence: a OR b OR c becomes (("a" OR "b") OR "c"). The result is a new Expr, to
        // which the operands' literal text and date reading do not pass on.
        Expr e;
        e.sql = u'(' + left.sql + QStringLiteral(" OR ") + right.sql + u')';
        left = e;
    }
    return left;
}

StatementParser::Expr StatementParser::ParseAnd()
{
    // ParseExpr calls this for its operands, which makes AND bind tighter than OR: a OR b AND c
    // becomes ("a" OR ("b" AND "c")).
    Expr left = ParseNot();
    while (TakeKeyword("and")) {
        const Expr right = ParseNot();
        Expr e;
        e.sql = u'(' + left.sql + QStringLiteral(" AND ") + right.sql + u')';
        left = e;
    }
    return left;
}

StatementParser::Expr StatementParser::ParseNot()
{
    DepthGuard guard(depth_, Peek().position);
    if (TakeKeyword("not")) {
        // Calling itself lets NOT be repeated. NOT also stands above the comparisons, so NOT a = b
        // becomes (NOT ("a" = "b")).
        const Expr inner = ParseNot();
        Expr e;
        e.sql = QStringLiteral("(NOT ") + inner.sql + u')';
        return e;
    }
    return ParsePredicate();
}

StatementParser::Expr StatementParser::ParsePredicate()
{
    if (Peek().IsKeyword("exists")) {
        Take();
        if (!AtSubquery()) Unexpected(Peek(), QStringLiteral("after EXISTS"));
        Expr e;
        e.sql = QStringLiteral("(EXISTS ") + ParseSubquery() + u')';
        return e;
    }
    // Both sides of a comparison are read one level lower, so comparisons do not chain: in a = b =
    // c the second equals sign is left over for the caller, which reports it.
    const Expr left = ParseAdditive();
    const Token& t = Peek();
    static const char* comparisons[] = {"=", "<>", "!=", "<", ">", "<=", ">=", "!<", "!>"};
    for (const char* op : comparisons) {
        if (!t.IsOperator(op)) continue;
        Take();
        // SQLite has no comparison with ALL, ANY or SOME, so the words are caught before a value
        // is read.
        if (Peek().IsKeyword("all") || Peek().IsKeyword("any") || Peek().IsKeyword("some"))
            Unsupported(QStringLiteral("A comparison with %1").arg(Peek().text.toUpper()), Peek().position);
        const Expr right = ParseAdditive();
        QString sqlOp = QString::fromLatin1(op);
        // The operators !< (not less than) and !> (not greater than) are unknown to SQLite and
        // become >= and <=. The remaining ones are written as they came.
        if (sqlOp == QLatin1String("!=")) sqlOp = QStringLiteral("<>");
        else if (sqlOp == QLatin1String("!<")) sqlOp = QStringLiteral(">=");
        else if (sqlOp == QLatin1String("!>")) sqlOp = QStringLiteral("<=");
        Expr e;
        // Each side is written with the other in view, so a date literal takes its ISO form on
        // whichever side it stands, unless the other side is known not to be a date.
        e.sql = u'(' + ComparedWith(left, right) + u' ' + sqlOp + u' ' + ComparedWith(right, left) + u')';
        return e;
    }
    bool negated = false;
    // A NOT in front of the whole predicate was already taken by ParseNot. Here it comes after the
    // value, as in a NOT IN (1, 2), and it is taken only if one of the three words follows.
    if (t.IsKeyword("not") &&
        (Peek(1).IsKeyword("like") || Peek(1).IsKeyword("between") || Peek(1).IsKeyword("in"))) {
        Take();
        negated = true;
    }
    const QString notText = negated ? QStringLiteral(" NOT") : QString();
    if (TakeKeyword("like")) {
        const Expr pattern = ParseAdditive();
        // In SQLite's LIKE only % and _ are special. A bracket would be matched as an ordinary
        // character and give other rows without any error, so a written pattern that holds one is
        // refused.
        if (pattern.kind == Expr::Kind::String && pattern.literal.contains(u'['))
            Unsupported(QStringLiteral("A LIKE pattern with [ ] character classes"), t.position);
        Expr e;
        e.sql = u'(' + left.sql + notText + QStringLiteral(" LIKE ") + pattern.sql;
        if (TakeKeyword("escape")) e.sql += QStringLiteral(" ESCAPE ") + ParseAdditive().sql;
        e.sql += u')';
        return e;
    }
    if (TakeKeyword("between")) {
        // The bounds are read below the level of AND; otherwise the AND between them would be
        // taken for a logical one and swallow the upper bound.
        const Expr low = ParseAdditive();
        ExpectKeyword("and");
        const Expr high = ParseAdditive();
        Expr e;
        // The tested value meets a date when either bound may be one.
        const Expr& dateBound = MayBeDate(low) ? low : high;
        e.sql = u'(' + ComparedWith(left, dateBound) + notText + QStringLiteral(" BETWEEN ") + ComparedWith(low, left) +
                QStringLiteral(" AND ") + ComparedWith(high, left) + u')';
        return e;
    }
    if (TakeKeyword("in")) {
        Expr e;
        if (!Peek().IsOperator("(")) Unexpected(Peek(), QStringLiteral("after IN"));
        if (AtSubquery()) {
            e.sql = u'(' + left.sql + notText + QStringLiteral(" IN ") + ParseSubquery() + u')';
            return e;
        }
        Take();
        std::vector<Expr> list;
        do {
            list.push_back(ParseExpr());
        } while (TakeOperator(","));
        ExpectOperator(")");
        QStringList values;
        // This points at the first item that may be a date, and the tested value is written to
        // meet that one. If there is none, the first item stands for the whole list, which cannot
        // be empty because the loop above reads at least one value. The pointer stays good since
        // the list no longer grows.
        const Expr* dateItem = nullptr;
        for (const Expr& item : list) {
            values << ComparedWith(item, left);
            if (!dateItem && MayBeDate(item)) dateItem = &item;
        }
        e.sql = u'(' + (dateItem ? ComparedWith(left, *dateItem) : ComparedWith(left, list.front())) + notText +
                QStringLiteral(" IN (") + values.join(QStringLiteral(", ")) + QStringLiteral("))");
        return e;
    }
    if (negated) Unexpected(Peek(), QStringLiteral("after NOT"));
    if (Peek().IsKeyword("is")) {
        Take();
        const bool isNot = TakeKeyword("not");
        ExpectKeyword("null");
        Expr e;
        e.sql = u'(' + left.sql + (isNot ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)"));
        return e;
    }
    // With no predicate behind it, the value goes back as it is. Its kind, type and date reading
    // survive the way up to ParseExpr, which the assignments and function arguments depend on.
    return left;
}

StatementParser::Expr StatementParser::ParseAdditive()
{
    Expr left = ParseMultiplicative();
    while (true) {
        const Token& t = Peek();
        if (t.IsOperator("+")) {
            Take();
            const Expr right = ParseMultiplicative();
            // 'AB' + 'CD' becomes the single literal 'ABCD'. Going through Literal again matters:
            // whether the text reads as a date is decided anew for the joined text and not taken
            // over from either part.
            if (left.kind == Expr::Kind::String && right.kind == Expr::Kind::String) {
                // Two texts written out: one text.
                left = Literal(left.literal + right.literal);
            } else if (left.kind == Expr::Kind::Number && right.kind == Expr::Kind::Number) {
                // Two written numbers can only be added, so SQLite's own plus will do.
                Expr e;
                e.sql = u'(' + left.sql + QStringLiteral(" + ") + right.sql + u')';
                left = e;
            } else {
                Expr e;
                // In T-SQL the same sign adds numbers and joins texts, and the tokens do not tell
                // which is meant when a column is involved. Both operands are handed to tsql_plus,
                // and the collation is put on in case the result is a text.
                e.sql = Collated(QStringLiteral("tsql_plus(") + left.sql + QStringLiteral(", ") + right.sql + u')');
                // A text joined to anything but a date or a number is a text.
                const bool text = (left.type == Expr::Type::Text || right.type == Expr::Type::Text) &&
                                  left.type != Expr::Type::Date && right.type != Expr::Type::Date &&
                                  left.kind != Expr::Kind::Number && right.kind != Expr::Kind::Number;
                // MayBeDate reads this type: a date-like literal compared with the joined text
                // then stays as written. With a date or a written number on either side the type
                // is left open.
                if (text) e.type = Expr::Type::Text;
                left = e;
            }
        } else if (t.IsOperator("-")) {
            Take();
            const Expr right = ParseMultiplicative();
            Expr e;
            // Only when both sides are written numbers is the meaning certain enough for SQLite's
            // own minus.
            if (left.kind == Expr::Kind::Number && right.kind == Expr::Kind::Number)
                e.sql = u'(' + left.sql + QStringLiteral(" - ") + right.sql + u')';
            else
                e.sql = QStringLiteral("tsql_minus(") + left.sql + QStringLiteral(", ") + right.sql + u')';
            left = e;
        } else if (t.IsOperator("&") || t.IsOperator("|")) {
            // T-SQL ranks & and | with plus and minus, while SQLite lets them bind more loosely.
            // Reading them in this loop and adding parentheses keeps the T-SQL grouping.
            const QString op = Take().text;
            const Expr right = ParseMultiplicative();
            Expr e;
            e.sql = u'(' + left.sql + u' ' + op + u' ' + right.sql + u')';
            left = e;
        } else if (t.IsOperator("^")) {
            Unsupported(QStringLiteral("The operator ^"), t.position);
        } else {
            return left;
        }
    }
}

StatementParser::Expr StatementParser::ParseMultiplicative()
{
    Expr left = ParseUnary();
    while (true) {
        const Token& t = Peek();
        // Nested calls carry the order from left to right, so no parentheses are needed: a * b / c
        // becomes tsql_divide(tsql_multiply("a", "b"), "c"). Written numbers take this way too,
        // unlike in ParseAdditive.
        const char* fn = nullptr;
        if (t.IsOperator("*")) fn = "tsql_multiply(";
        else if (t.IsOperator("/")) fn = "tsql_divide(";
        else if (t.IsOperator("%")) fn = "tsql_modulo(";
        else return left;
        Take();
        const Expr right = ParseUnary();
        Expr e;
        e.sql = QLatin1String(fn) + left.sql + QStringLiteral(", ") + right.sql + u')';
        left = e;
    }
}

StatementParser::Expr StatementParser::ParseUnary()
{
    DepthGuard guard(depth_, Peek().position);
    const Token& t = Peek();
    if (t.IsOperator("-")) {
        Take();
        // A minus directly before a written number makes a negative number that still counts as
        // one, so 5 - -2 remains plain arithmetic: (5 - (-2)).
        if (Peek().Is(Token::Type::Number)) {
            Expr e;
            e.kind = Expr::Kind::Number;
            e.sql = QStringLiteral("(-") + Take().text + u')';
            return e;
        }
        // The sign takes only the next unary value, so -a * b becomes
        // tsql_multiply(tsql_negate("a"), "b").
        const Expr inner = ParseUnary();
        Expr e;
        e.sql = QStringLiteral("tsql_negate(") + inner.sql + u')';
        return e;
    }
    if (t.IsOperator("+")) {
        // A plus sign changes nothing, so it is taken and not written.
        Take();
        return ParseUnary();
    }
    if (t.IsOperator("~")) {
        Take();
        const Expr inner = ParseUnary();
        Expr e;
        e.sql = QStringLiteral("(~") + inner.sql + u')';
        return e;
    }
    return ParsePrimary();
}

bool StatementParser::AtSubquery() const
{
    // "(" followed, through any further "(", by SELECT.
    std::size_t k = 0;
    while (Peek(k).IsOperator("(")) ++k;
    // Nothing is taken here, so the caller can still decide how to read the parenthesis. At least
    // one is required: a bare SELECT is not a subquery.
    return k > 0 && Peek(k).IsKeyword("select");
}

QString StatementParser::ParseSubquery()
{
    DepthGuard guard(depth_, Peek().position);
    ExpectOperator("(");
    // Further parentheses before the SELECT need no care here, because ParseQueryTerm, which this
    // call reaches, reads them.
    const QString sql = ParseSelectStatement();
    ExpectOperator(")");
    return u'(' + sql + u')';
}

StatementParser::Expr StatementParser::ParsePrimary()
{
    const Token& t = Peek();
    switch (t.type) {
    case Token::Type::Number: {
        Take();
        Expr e;
        e.kind = Expr::Kind::Number;
        e.sql = t.text;
        // The number is written with a digit on both sides of the point: .5 becomes 0.5 and 5.
        // becomes 5.0.
        if (e.sql.startsWith(u'.')) e.sql.prepend(u'0');
        if (e.sql.endsWith(u'.')) e.sql.append(u'0');
        return e;
    }
    case Token::Type::String:
        Take();
        return Literal(t.text);
    case Token::Type::Variable:
        Unsupported(QStringLiteral("A variable (%1)").arg(t.text), t.position);
    case Token::Type::End:
        Unexpected(t, QStringLiteral("where a value was expected"));
    case Token::Type::Operator:
        if (t.IsOperator("(")) {
            if (AtSubquery()) {
                Expr e;
                e.sql = ParseSubquery();
                return e;
            }
            Take();
            Expr inner = ParseExpr();
            ExpectOperator(")");
            // Parentheses around a written text or NULL are dropped, so `sql` stays the plain
            // literal and a concatenation or comparison can still work on the text. Around other
            // values they are written out, and the value keeps its kind and type.
            if (inner.kind == Expr::Kind::String || inner.kind == Expr::Kind::Null) return inner;
            inner.sql = u'(' + inner.sql + u')';
            return inner;
        }
        Unexpected(t, QStringLiteral("where a value was expected"));
    case Token::Type::Identifier:
        if (t.IsKeyword("null")) {
            Take();
            Expr e;
            e.kind = Expr::Kind::Null;
            e.sql = QStringLiteral("NULL");
            return e;
        }
        if (t.IsKeyword("case")) return ParseCase();
        // CAST is not reserved, so without a parenthesis behind it the word is read as a column
        // name. CONVERT is reserved and in that case is refused further down.
        if (t.IsKeyword("cast") && Peek(1).IsOperator("(")) return ParseCast();
        if (t.IsKeyword("convert") && Peek(1).IsOperator("(")) return ParseConvert();
        if (t.IsKeyword("current_timestamp")) {
            Take();
            Expr e;
            e.sql = QStringLiteral("tsql_getdate()");
            e.type = Expr::Type::Date;
            return e;
        }
        if (IsReserved(t.text)) {
            // These reserved words are functions as well, and the parenthesis tells the two uses
            // apart: LEFT(a, 2) is a call, while LEFT without one belongs to a join and is no
            // value.
            static const char* functionWords[] = {"left", "right", "coalesce", "nullif"};
            bool allowed = false;
            for (const char* w : functionWords) allowed = allowed || t.IsKeyword(w);
            if (!allowed || !Peek(1).IsOperator("(")) Unexpected(t, QStringLiteral("where a value was expected"));
        }
        [[fallthrough]];
    case Token::Type::QuotedIdentifier: {
        const Name name = ParseName();
        if (Peek().IsOperator("(")) {
            // A single name in brackets is not accepted as a function. With a schema in front, as
            // in [dbo].fn_x(1), brackets are allowed, because the dotted name can only mean a user
            // function.
            if (t.Is(Token::Type::QuotedIdentifier) && name.parts.size() == 1)
                Unexpected(Peek(), QStringLiteral("after a bracketed name"));
            return ParseFunction(name);
        }
        Expr e;
        e.sql = ColumnName(name);
        // The kind is asked for by the column name alone, as the name may be qualified by an alias
        // whose table is not known here. Only a clear Text answer is used; otherwise the type
        // stays open and the column may still be a date.
        if (kinds_ && kinds_->OfColumn(name.parts.back().toLower()) == ColumnKinds::Text) e.type = Expr::Type::Text;
        return e;
    }
    }
    Unexpected(t, QStringLiteral("where a value was expected"));
}

StatementParser::Expr StatementParser::ParseCase()
{
    ExpectKeyword("case");
    QString sql = QStringLiteral("(CASE");
    bool simple = false;
    Expr tested;
    // A value between CASE and the first WHEN makes each WHEN hold a value to compare with it;
    // without one, each WHEN holds a condition.
    if (!Peek().IsKeyword("when")) {
        simple = true;
        tested = ParseExpr();
        // The tested value is written once for all branches and before any of them is read, so
        // there is no partner to judge it by, and a date literal becomes ISO text.
        sql += u' ' + Compared(tested);
    }
    // The loop below would also accept no branch at all, so the first WHEN is demanded here.
    if (!Peek().IsKeyword("when")) Unexpected(Peek(), QStringLiteral("where WHEN was expected"));
    while (TakeKeyword("when")) {
        const Expr condition = ParseExpr();
        // The value of a branch is written to suit the tested one: CASE a WHEN 1 THEN 'x' END
        // becomes (CASE "a" WHEN 1 THEN 'x' END).
        sql += QStringLiteral(" WHEN ") + (simple ? ComparedWith(condition, tested) : condition.sql);
        ExpectKeyword("then");
        sql += QStringLiteral(" THEN ") + ParseExpr().sql;
    }
    if (TakeKeyword("else")) sql += QStringLiteral(" ELSE ") + ParseExpr().sql;
    ExpectKeyword("end");
    Expr e;
    e.sql = sql + QStringLiteral(" END)");
    return e;
}

StatementParser::TypeSpec StatementParser::ParseType()
{
    const Token& t = Peek();
    if (!t.Is(Token::Type::Identifier) && !t.Is(Token::Type::QuotedIdentifier))
        Unexpected(t, QStringLiteral("where a data type was expected"));
    Take();
    const QString type = t.text.toLower();
    // The length and scale are later put into the SQL as arguments without quotes, so they must be
    // digits, -1 or NULL. That is why readNumbers lets only whole numbers and, where allowed, MAX
    // through.
    TypeSpec spec;
    auto readNumbers = [&](int maxCount, bool allowMax) {
        std::vector<QString> numbers;
        // Without a parenthesis the list is empty, and the branches that use a size put in their
        // default.
        if (!TakeOperator("(")) return numbers;
        do {
            const Token& n = Peek();
            if (n.Is(Token::Type::Number) && !n.text.contains(u'.') && !n.text.contains(u'e', Qt::CaseInsensitive)) {
                numbers.push_back(Take().text);
            } else if (allowMax && n.IsKeyword("max")) {
                Take();
                // -1 stands for varchar(max), a text without a length limit. The range check at
                // the end leaves it out.
                numbers.push_back(QStringLiteral("-1"));
            } else {
                Unexpected(n, QStringLiteral("in the size of the data type"));
            }
        } while (TakeOperator(","));
        ExpectOperator(")");
        if (static_cast<int>(numbers.size()) > maxCount)
            RaiseTranslationError(QStringLiteral("Too many sizes for the data type %1").arg(t.text), t.position);
        return numbers;
    };
    if (type == QLatin1String("int") || type == QLatin1String("integer") || type == QLatin1String("bigint") ||
        type == QLatin1String("smallint") || type == QLatin1String("tinyint")) {
        spec.kind = type == QLatin1String("integer") ? QStringLiteral("int") : type;
    } else if (type == QLatin1String("bit")) {
        spec.kind = QStringLiteral("bit");
    } else if (type == QLatin1String("decimal") || type == QLatin1String("numeric") || type == QLatin1String("dec")) {
        spec.kind = QStringLiteral("decimal");
        const auto n = readNumbers(2, false);
        // The defaults are those of T-SQL: decimal alone means decimal(18, 0), and decimal(10)
        // means decimal(10, 0).
        spec.length = n.size() > 0 ? n[0] : QStringLiteral("18");
        spec.scale = n.size() > 1 ? n[1] : QStringLiteral("0");
    } else if (type == QLatin1String("money") || type == QLatin1String("smallmoney")) {
        spec.kind = QStringLiteral("money");
    } else if (type == QLatin1String("float") || type == QLatin1String("real")) {
        spec.kind = QStringLiteral("float");
        // The size is read so that its tokens are taken, then dropped: float(24) and float become
        // the same kind.
        readNumbers(1, false);
    } else if (type == QLatin1String("varchar") || type == QLatin1String("nvarchar")) {
        spec.kind = QStringLiteral("varchar");
        const auto n = readNumbers(1, true);
        // A varchar without a length has 30 characters in CAST and CONVERT, and so does char
        // below.
        spec.length = n.empty() ? QStringLiteral("30") : n[0];
    } else if (type == QLatin1String("char") || type == QLatin1String("nchar")) {
        spec.kind = QStringLiteral("char");
        const auto n = readNumbers(1, false);
        spec.length = n.empty() ? QStringLiteral("30") : n[0];
    } else if (type == QLatin1String("text") || type == QLatin1String("ntext") || type == QLatin1String("sysname")) {
        spec.kind = QStringLiteral("varchar");
        spec.length = type == QLatin1String("sysname") ? QStringLiteral("128") : QStringLiteral("-1");
    } else if (type == QLatin1String("datetime") || type == QLatin1String("datetime2") ||
               type == QLatin1String("smalldatetime") || type == QLatin1String("date")) {
        spec.kind = type == QLatin1String("datetime2") ? QStringLiteral("datetime") : type;
        // The precision of datetime2 is taken and ignored, since the kind has become plain
        // datetime.
        if (type == QLatin1String("datetime2")) readNumbers(1, false);
    } else {
        Unsupported(QStringLiteral("The data type '%1'").arg(t.text), t.position);
    }
    if (spec.length != QLatin1String("NULL") && spec.length != QLatin1String("-1")) {
        bool ok = false;
        // A number too long for 64 bits leaves ok false and is refused like one out of range.
        // varchar(0) and varchar(8001) fail here, while decimal(39, 0) passes this test and fails
        // the one for decimals.
        const qint64 n = spec.length.toLongLong(&ok);
        if (!ok || n < 1 || n > 8000)
            RaiseTranslationError(QStringLiteral("The size %1 of the data type %2 is out of range").arg(spec.length, t.text),
                                  t.position);
        if (spec.kind == QLatin1String("decimal")) {
            const qint64 scale = spec.scale.toLongLong(&ok);
            if (n > 38 || !ok || scale > n)
                RaiseTranslationError(QStringLiteral("The precision or scale of %1 is out of range").arg(t.text), t.position);
        }
    }
    return spec;
}

namespace {
// ParseType has already turned datetime2 into datetime, so three names cover the date types.
bool IsDateKind(const QString& kind)
{
    return kind == QLatin1String("datetime") || kind == QLatin1String("smalldatetime") || kind == QLatin1String("date");
}
// The national types, text, ntext and sysname arrive here as varchar or char.
bool IsTextKind(const QString& kind)
{
    return kind == QLatin1String("varchar") || kind == QLatin1String("char");
}
}  // namespace

StatementParser::Expr StatementParser::ParseCast()
{
    ExpectKeyword("cast");
    ExpectOperator("(");
    const Expr value = ParseExpr();
    ExpectKeyword("as");
    const TypeSpec type = ParseType();
    ExpectOperator(")");
    Expr e;
    // CAST(a AS decimal(10, 2)) becomes tsql_cast("a", 'decimal', 10, 2, NULL). The last argument
    // is the style, which only CONVERT can give. A date literal is turned into ISO text only for a
    // date type, so casting it to varchar keeps its characters.
    e.sql = QStringLiteral("tsql_cast(") + (IsDateKind(type.kind) ? AsDate(value) : value.sql) + QStringLiteral(", '") +
            type.kind + QStringLiteral("', ") + type.length + QStringLiteral(", ") + type.scale + QStringLiteral(", NULL)");
    // The type is what later comparisons go by: next to a text result a date-like literal stays as
    // written, next to a date result it becomes ISO text.
    if (IsTextKind(type.kind)) {
        e.sql = Collated(e.sql);
        e.type = Expr::Type::Text;
    } else if (IsDateKind(type.kind)) {
        e.type = Expr::Type::Date;
    }
    return e;
}

StatementParser::Expr StatementParser::ParseConvert()
{
    ExpectKeyword("convert");
    ExpectOperator("(");
    // CONVERT names the type before the value, the other way round from CAST, but both end in the
    // same tsql_cast call.
    const TypeSpec type = ParseType();
    ExpectOperator(",");
    const Expr value = ParseExpr();
    QString style = QStringLiteral("NULL");
    if (TakeOperator(",")) {
        const Token& s = Peek();
        // The style has to be a number in the text itself, because it is checked now and not when
        // the statement runs.
        if (!s.Is(Token::Type::Number) || s.text.contains(u'.') || s.text.contains(u'e', Qt::CaseInsensitive))
            Unsupported(QStringLiteral("A conversion style that is not a whole number written out"), s.position);
        // For a number that does not fit, toInt gives 0, which could pass for a style of that
        // number. Anything longer than four digits is therefore handed on as -1.
        const int number = s.text.size() <= 4 ? s.text.toInt() : -1;
        if (!DateText::IsKnownStyle(number))
            Unsupported(QStringLiteral("The conversion style %1").arg(s.text), s.position);
        style = Take().text;
    }
    ExpectOperator(")");
    // A styled text is read by the style, not by the program's date form.
    const bool styled = style != QLatin1String("NULL");
    Expr e;
    e.sql = QStringLiteral("tsql_cast(") + (IsDateKind(type.kind) && !styled ? AsDate(value) : value.sql) +
            QStringLiteral(", '") + type.kind + QStringLiteral("', ") + type.length + QStringLiteral(", ") + type.scale +
            QStringLiteral(", ") + style + u')';
    if (IsTextKind(type.kind)) {
        e.sql = Collated(e.sql);
        e.type = Expr::Type::Text;
    } else if (IsDateKind(type.kind)) {
        e.type = Expr::Type::Date;
    }
    return e;
}

QString StatementParser::ParseDatePartName()
{
    const Token& t = Peek();
    if (t.Is(Token::Type::Identifier)) {
        // The part is a bare word in T-SQL but goes to SQLite as a quoted text; unquoted it would
        // be taken for a column. Writing it with PartName gives one spelling for whatever
        // spellings PartFromName accepts.
        if (const auto part = DateText::PartFromName(t.text)) {
            Take();
            return QuoteText(DateText::PartName(*part));
        }
        Unsupported(QStringLiteral("The date part '%1'").arg(t.text), t.position);
    }
    Unexpected(t, QStringLiteral("where a date part (year, month, day, hour, ...) was expected"));
}

StatementParser::Expr StatementParser::ParseFunction(const Name& name)
{
    const int at = name.position;
    const QString fn = name.parts.back();
    const QString lower = fn.toLower();
    // From here on each branch that returns must take the closing parenthesis itself, either
    // through args or with ExpectOperator.
    ExpectOperator("(");

    // User functions of the hospital's databases: schema-qualified names.
    if (name.parts.size() > 1) {
        // The parts before the last are only checked: with three parts the first must be a known
        // database, and a schema must be dbo or empty. After that, dbo.fn_x and billing.dbo.fn_x
        // lead to the same expression, because only the last part is passed on.
        for (std::size_t i = 0; i + 1 < name.parts.size(); ++i) {
            const QString part = name.parts[i].toLower();
            const bool database = i == 0 && name.parts.size() == 3;
            if (database && !KnownDatabases().contains(part))
                RaiseTranslationError(QStringLiteral("Unknown database '%1'").arg(name.parts[i]), at);
            if (!database && !part.isEmpty() && part != QLatin1String("dbo"))
                Unsupported(QStringLiteral("The schema '%1'").arg(name.parts[i]), at);
        }
        if (name.parts.size() > 3) Unsupported(QStringLiteral("A function on a linked server"), at);
        std::vector<QString> args;
        if (!Peek().IsOperator(")")) {
            do {
                // What kind of value a parameter expects is not known here, so a date literal is
                // passed as ISO text.
                args.push_back(AsDate(ParseExpr()));
            } while (TakeOperator(","));
        }
        ExpectOperator(")");
        const auto sql = UserFunctions::Expression(fn, args, at);
        // No result means that there is no SQL for this function; the message then shows the name
        // with all its parts.
        if (!sql) {
            QStringList shown;
            for (const QString& p : name.parts) shown << p;
            Unsupported(QStringLiteral("The database function '%1'").arg(shown.join(u'.')), at);
        }
        Expr e;
        e.sql = *sql;
        return e;
    }

    // Reads the arguments and the closing parenthesis, then checks their number. A mistake inside
    // an argument is thus reported before a wrong count.
    auto args = [&](std::size_t minCount, std::size_t maxCount) {
        std::vector<Expr> list;
        if (!Peek().IsOperator(")")) {
            do {
                list.push_back(ParseExpr());
            } while (TakeOperator(","));
        }
        ExpectOperator(")");
        if (list.size() < minCount || list.size() > maxCount)
            RaiseTranslationError(QStringLiteral("Wrong number of arguments (%1) for the function %2").arg(list.size()).arg(fn),
                                  at);
        return list;
    };
    auto join = [](const std::vector<Expr>& list, bool dates = false) {
        QStringList parts;
        for (const Expr& a : list) parts << (dates ? AsDate(a) : a.sql);
        return parts.join(QStringLiteral(", "));
    };
    auto call = [](const char* sqlName, const QString& inner) {
        Expr e;
        e.sql = QLatin1String(sqlName) + u'(' + inner + u')';
        return e;
    };
    auto text = [](Expr e) {
        e.sql = Collated(e.sql);
        e.type = Expr::Type::Text;
        return e;
    };
    // isnull and coalesce give the first value's kind.
    auto firstOf = [](const std::vector<Expr>& list, Expr e) {
        // An argument may be a text, so the collation is put on whatever the type. The first
        // element can be read without a test, because the only caller asks args for at least two.
        e.sql = Collated(e.sql);
        e.type = list.front().type;
        return e;
    };

    if (lower == QLatin1String("count") || lower == QLatin1String("sum") || lower == QLatin1String("min") ||
        lower == QLatin1String("max")) {
        QString inner;
        // A star and DISTINCT are not expressions, so the aggregates read their argument
        // themselves instead of through args.
        if (lower == QLatin1String("count") && Peek().IsOperator("*")) {
            Take();
            inner = QStringLiteral("*");
        } else {
            if (TakeKeyword("distinct"))
                inner = QStringLiteral("DISTINCT ");
            else
                TakeKeyword("all");
            inner += ParseExpr().sql;
        }
        ExpectOperator(")");
        // OVER follows the closing parenthesis, so it can be seen only now; without this test it
        // would be reported as a stray word after the call.
        if (Peek().IsKeyword("over")) Unsupported(QStringLiteral("A window function (OVER)"), Peek().position);
        return call(lower.toLatin1().constData(), inner);
    }
    if (lower == QLatin1String("isnull") || lower == QLatin1String("coalesce")) {
        // Both become SQLite's coalesce: isnull(a, 0) gives (coalesce("a", 0) COLLATE NOCASE).
        // Only isnull is held to exactly two arguments.
        const auto list = args(2, lower == QLatin1String("isnull") ? 2 : 1000);
        return firstOf(list, call("coalesce", join(list)));
    }
    if (lower == QLatin1String("nullif")) return call("nullif", join(args(2, 2)));
    // round(x, digits), a half away from zero; abs(x).
    if (lower == QLatin1String("round")) return call("round", join(args(2, 2)));
    if (lower == QLatin1String("abs")) return call("abs", join(args(1, 1)));
    if (lower == QLatin1String("len")) return call("tsql_len", join(args(1, 1)));
    // The calls wrapped in text() return texts and get the collation and the Text type. Those that
    // return a number or a position, such as len and charindex, are left without.
    if (lower == QLatin1String("left")) return text(call("tsql_left", join(args(2, 2))));
    if (lower == QLatin1String("right")) return text(call("tsql_right", join(args(2, 2))));
    if (lower == QLatin1String("substring")) return text(call("tsql_substring", join(args(3, 3))));
    // The third argument may be missing and is then not filled in, so tsql_charindex is called
    // with two or with three arguments.
    if (lower == QLatin1String("charindex")) return call("tsql_charindex", join(args(2, 3)));
    if (lower == QLatin1String("ltrim")) return text(call("ltrim", join(args(1, 1))));
    if (lower == QLatin1String("rtrim")) return text(call("rtrim", join(args(1, 1))));
    if (lower == QLatin1String("upper")) return text(call("tsql_upper", join(args(1, 1))));
    if (lower == QLatin1String("lower")) return text(call("tsql_lower", join(args(1, 1))));
    if (lower == QLatin1String("getdate")) {
        // Called for its effect alone: it takes the closing parenthesis and refuses any argument.
        args(0, 0);
        Expr e = call("tsql_getdate", QString());
        e.type = Expr::Type::Date;
        return e;
    }
    if (lower == QLatin1String("host_name")) {
        args(0, 0);
        return call("tsql_host_name", QString());
    }
    if (lower == QLatin1String("year") || lower == QLatin1String("month") || lower == QLatin1String("day")) {
        const auto list = args(1, 1);
        // These three are short forms of datepart: year(a) becomes tsql_datepart('year', "a").
        return call("tsql_datepart", QuoteText(lower) + QStringLiteral(", ") + AsDate(list[0]));
    }
    if (lower == QLatin1String("datepart")) {
        // The part is a bare word that args would read as a column, so datepart, dateadd and
        // datediff take their arguments one at a time.
        const QString part = ParseDatePartName();
        ExpectOperator(",");
        const Expr value = ParseExpr();
        ExpectOperator(")");
        return call("tsql_datepart", part + QStringLiteral(", ") + AsDate(value));
    }
    if (lower == QLatin1String("dateadd")) {
        const QString part = ParseDatePartName();
        ExpectOperator(",");
        const Expr amount = ParseExpr();
        ExpectOperator(",");
        const Expr value = ParseExpr();
        ExpectOperator(")");
        // Only the last argument can be a date, so the amount is written as it stands. The result
        // is marked as a date, which makes a date literal compared with it come out in ISO form.
        Expr e = call("tsql_dateadd", part + QStringLiteral(", ") + amount.sql + QStringLiteral(", ") + AsDate(value));
        e.type = Expr::Type::Date;
        return e;
    }
    if (lower == QLatin1String("datediff")) {
        const QString part = ParseDatePartName();
        ExpectOperator(",");
        const Expr start = ParseExpr();
        ExpectOperator(",");
        const Expr end = ParseExpr();
        ExpectOperator(")");
        // Either end may be a date literal, so both go through AsDate.
        return call("tsql_datediff", part + QStringLiteral(", ") + AsDate(start) + QStringLiteral(", ") + AsDate(end));
    }
    // The name came without a schema, or the branch at the top would have dealt with it. The
    // message points to the missing dbo.
    if (lower.startsWith(QLatin1String("fn_")))
        Unsupported(QStringLiteral("The database function '%1' without its owner (dbo.)").arg(fn), at);
    // Any name not matched above ends here, so an unknown function fails during translation and
    // not when SQLite prepares the text.
    Unsupported(QStringLiteral("The function '%1'").arg(fn), at);
}

}  // namespace db::embedded
