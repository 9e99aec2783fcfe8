#pragma once

// Reads one SELECT, INSERT, UPDATE or DELETE statement of the server's dialect from its tokens
// and writes the same statement in SQLite's dialect. Every construct it does not know is a
// DbError naming it; nothing is passed through unread.

#include "platform/db/embedded/Tokenizer.h"

#include <QString>

#include <optional>
#include <vector>

namespace db::embedded {

struct ColumnKinds;

class StatementParser {
public:
    // tokens must end with an End token and outlive the parser.
    // kinds: the schema's columns, when known (may be null).
    explicit StatementParser(const std::vector<Token>& tokens, const ColumnKinds* kinds = nullptr)
        : tokens_(tokens), kinds_(kinds) {}

    // Translates the statement starting at `index` and moves `index` past it (to the ";",
    // the End token or the first token of the next statement).
    QString Translate(std::size_t& index);

    // True for the first word of a statement this parser takes.
    static bool StartsStatement(const Token& token);
    // True for the words of the dialect that cannot stand as a bare name.
    static bool IsReserved(const QString& word);
    // True for the names of the seven databases, any case.
    static bool IsKnownDatabase(const QString& name);

private:
    struct Expr {
        enum class Kind { Other, Number, String, Null };
        QString sql;
        Kind kind = Kind::Other;
        QString literal;                 // value of a String
        std::optional<QString> isoDate;  // a String in the program's date form, as ISO text
        // What the value is known to be: a text (a literal, a conversion to text, a text
        // function), a date (getdate(), dateadd, a conversion to a date) or not known (a
        // column, a subquery, ...). A literal in the date form meets a text as a text.
        enum class Type { Unknown, Text, Date };
        Type type = Type::Unknown;
    };
    struct Core {
        QString body;                  // SELECT ... [HAVING ...]
        std::optional<QString> limit;  // from TOP
    };
    struct Name {
        std::vector<QString> parts;  // "" for an empty part (db..name)
        int position = 0;
    };

    const Token& Peek(std::size_t ahead = 0) const;
    const Token& Take();
    bool TakeKeyword(const char* word);
    bool TakeOperator(const char* op);
    void ExpectKeyword(const char* word);
    void ExpectOperator(const char* op);
    [[noreturn]] void Unexpected(const Token& token, const QString& context) const;
    [[noreturn]] void Unsupported(const QString& what, int position) const;

    QString ParseSelectStatement();
    QString ParseQueryExpression(std::vector<Core>* cores);
    Core ParseQueryTerm();
    Core ParseSelectCore();
    QString ParseSelectItem();
    QString ParseFromClause();
    QString ParseTableSource();
    QString ParseTablePrimary();
    std::optional<QString> ParseAlias(bool allowString);
    QString ParseOrderBy();
    QString ParseInsert();
    QString ParseUpdate();
    QString ParseDelete();

    Name ParseName();
    QString TableName(const Name& name) const;
    QString ColumnName(const Name& name) const;

    Expr ParseExpr();
    Expr ParseAnd();
    Expr ParseNot();
    Expr ParsePredicate();
    Expr ParseAdditive();
    Expr ParseMultiplicative();
    Expr ParseUnary();
    Expr ParsePrimary();
    Expr ParseCase();
    Expr ParseCast();
    Expr ParseConvert();
    Expr ParseFunction(const Name& name);
    QString ParseDatePartName();
    QString ParseSubquery();
    bool AtSubquery() const;

    struct TypeSpec {
        QString kind;  // int, bit, decimal, money, float, varchar, char, datetime, smalldatetime, date
        QString length = QStringLiteral("NULL");
        QString scale = QStringLiteral("NULL");
    };
    TypeSpec ParseType();

    static QString AsDate(const Expr& e);
    static QString Compared(const Expr& e);
    // An operand of a comparison with `other`: a literal in the program's date form becomes
    // a date only where the other side may be a date (not a text, not another literal).
    static QString ComparedWith(const Expr& e, const Expr& other);
    static bool MayBeDate(const Expr& e);
    static Expr Literal(const QString& value);
    static QString QuoteName(const QString& name);
    static QString QuoteText(const QString& text);

    // The kind the schema declares for a column of a table (Unknown when not known).
    int KindOf(const Name& table, const QString& column) const;
    // A value written into a column: a date-form literal becomes a date unless the column is text.
    QString Stored(const Expr& value, int columnKind) const;

    const std::vector<Token>& tokens_;
    const ColumnKinds* kinds_ = nullptr;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

}  // namespace db::embedded
