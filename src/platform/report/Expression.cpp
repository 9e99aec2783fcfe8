/*
 * Turns the text of a report formula into a tree and computes its value against a row and the
 * other data in an EvalContext. Tokenize cuts the text into tokens, Parser builds ExpressionNode
 * objects from them by recursive descent, Bind resolves names to indexes through an
 * ExpressionBinder, and Evaluate walks the tree. The order is Parse, Bind, Evaluate: a reference
 * that was not bound keeps index -1 and yields null, or 0 for a Sum or Count. Totals are not
 * computed by the walk itself: Aggregates holds a slot per registered Sum or Count node, which
 * Accumulate feeds, ResetFrom clears and Value reads. Faults in the text, the names or the values
 * raise ExpressionError.
 */
#include "platform/report/Expression.h"

#include "platform/runtime/Runtime.h"

#include <QHash>

#include <cmath>

namespace report {

// The message is kept twice: as UTF-8 in the base class for what(), and as a QString, so that a
// handler can extend it without converting back.
ExpressionError::ExpressionError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// ---------------------------------------------------------------------------------------
// The syntax tree
// ---------------------------------------------------------------------------------------

class ExpressionNode {
public:
    // The kind decides which of the other fields count: literal for Literal, special for Special,
    // op for Binary, func for Call and Aggregate, name for the references and for the group of an
    // Aggregate.
    enum class Kind {
        Literal, Column, Parameter, Formula, Text, Special, Negate, Not, Binary, Call, If,
        Aggregate
    };
    // And and Or are worked out in Evaluate, which may skip the right side; the other operators
    // get both values first.
    enum class Op { Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
    enum class Special { PageNumber, TotalPages, RecordNumber, PrintDate, PrintTime };
    enum class Func {
        Format, ToText, ToNumber, IsNull, Trim, UpperCase, LowerCase, ProperCase, Left, Right,
        Len, Round, Date, Sum, Count
    };

    // These defaults matter: the word null in a formula becomes a node left just as it is made
    // here, a Literal with an empty value.
    Kind kind = Kind::Literal;
    Op op = Op::Add;
    Special special = Special::PageNumber;
    Func func = Func::Format;
    db::Variant literal;
    QString name;       // reference name, or the group name of an aggregate
    int position = 0;   // character position in the formula text, for messages
    // Owned operands, in a fixed order that Evaluate relies on: left and right for Binary;
    // condition, then-value and else-value for If; the arguments in written order for Call; the
    // one summed or counted expression for Aggregate.
    std::vector<std::unique_ptr<ExpressionNode>> kids;

    // Set by Bind.
    mutable int index = -1;
    // Stays -1 when the Sum or Count names no group; Evaluate then takes the level from the
    // context's scope.
    mutable int level = -1;  // explicit group level of an aggregate

    db::Variant Evaluate(const EvalContext& ctx) const;
    void Bind(ExpressionBinder& binder) const;
};

namespace {

// Both argument limits are inclusive and are checked while parsing, so Evaluate can index its
// arguments without checking again.
struct FunctionInfo {
    ExpressionNode::Func func;
    int minArgs;
    int maxArgs;
};

// The keys must be in lower case, because Tokenize lowers identifiers before the lookup. A new
// function needs an entry here, an enumerator in Func and a case in Evaluate.
const QHash<QString, FunctionInfo>& Functions() {
    using F = ExpressionNode::Func;
    static const QHash<QString, FunctionInfo> table = {
        {QStringLiteral("format"), {F::Format, 2, 2}},
        {QStringLiteral("totext"), {F::ToText, 1, 2}},
        {QStringLiteral("tonumber"), {F::ToNumber, 1, 1}},
        {QStringLiteral("isnull"), {F::IsNull, 1, 1}},
        {QStringLiteral("trim"), {F::Trim, 1, 1}},
        {QStringLiteral("uppercase"), {F::UpperCase, 1, 1}},
        {QStringLiteral("lowercase"), {F::LowerCase, 1, 1}},
        {QStringLiteral("propercase"), {F::ProperCase, 1, 1}},
        {QStringLiteral("left"), {F::Left, 2, 2}},
        {QStringLiteral("right"), {F::Right, 2, 2}},
        {QStringLiteral("len"), {F::Len, 1, 1}},
        {QStringLiteral("round"), {F::Round, 1, 2}},
        {QStringLiteral("date"), {F::Date, 1, 1}},
        {QStringLiteral("sum"), {F::Sum, 1, 2}},
        {QStringLiteral("count"), {F::Count, 1, 2}},
    };
    return table;
}

// Identifier looks here before it looks in Functions, so a name present in both tables would be
// taken as a special value. The keys must be in lower case here too.
const QHash<QString, ExpressionNode::Special>& Specials() {
    using S = ExpressionNode::Special;
    static const QHash<QString, S> table = {
        {QStringLiteral("pagenumber"), S::PageNumber},
        {QStringLiteral("totalpages"), S::TotalPages},
        {QStringLiteral("recordnumber"), S::RecordNumber},
        {QStringLiteral("printdate"), S::PrintDate},
        {QStringLiteral("printtime"), S::PrintTime},
    };
    return table;
}

// ---------------------------------------------------------------------------------------
// Tokens
// ---------------------------------------------------------------------------------------

struct Token {
    enum class Type { End, Number, String, Ref, Ident, Op };
    Type type = Type::End;
    QString text;     // identifier (lower case), operator, string value, reference body
    double number = 0;
    // True for a number without a decimal point and short enough for a 64-bit integer;
    // ParsePrimary then makes an Integer literal instead of a Double.
    bool integral = false;
    int position = 0;
};

// Positions are counted from 0 inside and shown from 1, so position 0 reads "(at character 1)".
QString At(int position) { return QStringLiteral(" (at character %1)").arg(position + 1); }

// The returned list ends with an End token, even for blank text. Parser depends on that token to
// stop without checking the list's size at each step.
std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> tokens;
    int i = 0;
    const int n = int(s.size());
    while (true) {
        while (i < n && s[i].isSpace()) ++i;
        // Tested before the operators, so two slashes start a comment and are not read as two
        // divisions. The loop stops on the line break, which the next round skips as a space.
        if (i + 1 < n && s[i] == u'/' && s[i + 1] == u'/') {  // comment to the end of the line
            while (i < n && s[i] != u'\n') ++i;
            continue;
        }
        Token t;
        t.position = i;
        if (i >= n) {
            tokens.push_back(t);
            return tokens;
        }
        const QChar c = s[i];
        // A point starts a number just when a digit follows, so ".5" is a number. "5." is one as
        // well, since the digits after the point are optional. There is no exponent form: "1e3"
        // becomes the number 1 and the identifier e3.
        if (c.isDigit() || (c == u'.' && i + 1 < n && s[i + 1].isDigit())) {
            int start = i;
            while (i < n && s[i].isDigit()) ++i;
            bool integral = true;
            if (i < n && s[i] == u'.') {
                integral = false;
                ++i;
                while (i < n && s[i].isDigit()) ++i;
            }
            t.type = Token::Type::Number;
            t.text = s.mid(start, i - start);
            t.number = t.text.toDouble();
            // Up to 17 digits count as an integer, which is well inside the 19-digit range of
            // qint64. Longer numbers become doubles.
            t.integral = integral && t.text.size() < 18;
        } else if (c == u'"' || c == u'\'') {
            // A quote inside is written twice.
            const QChar quote = c;
            ++i;
            QString value;
            bool closed = false;
            while (i < n) {
                if (s[i] == quote) {
                    // Two quotes in a row add one quote and keep the text open: 'it''s' yields
                    // it's. The other kind of quote needs no doubling, as it is not compared here.
                    if (i + 1 < n && s[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += s[i++];
            }
            if (!closed) throw ExpressionError(QStringLiteral("text not closed") + At(t.position));
            t.type = Token::Type::String;
            t.text = value;
        } else if (c == u'{') {
            // The reference ends at the first closing brace, so a name cannot contain one.
            int close = s.indexOf(u'}', i + 1);
            if (close < 0) throw ExpressionError(QStringLiteral("'{' without '}'") + At(i));
            t.type = Token::Type::Ref;
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            // Parser::Reference reads the first character of the body without a check, so an empty
            // body has to be refused here.
            if (t.text.isEmpty()) throw ExpressionError(QStringLiteral("empty reference {}") + At(i));
            i = close + 1;
        } else if (c.isLetter() || c == u'_') {
            int start = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_')) ++i;
            t.type = Token::Type::Ident;
            t.text = s.mid(start, i - start).toLower();
        } else {
            // The two-character operators are tried first. Otherwise "<=" would be split into "<"
            // and "=", and ParseCompare would meet "=" where an operand must start.
            static const QString two[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                          QStringLiteral(">=")};
            t.type = Token::Type::Op;
            for (const QString& op : two) {
                if (s.mid(i, 2) == op) {
                    t.text = op;
                    break;
                }
            }
            if (t.text.isEmpty()) {
                if (QStringLiteral("+-*/&=<>(),").contains(c)) {
                    t.text = QString(c);
                } else {
                    throw ExpressionError(QStringLiteral("unexpected character '%1'").arg(c) +
                                          At(i));
                }
            }
            // The operator is one or two characters long, so the step comes from the matched text.
            i += int(t.text.size());
        }
        tokens.push_back(t);
    }
}

// ---------------------------------------------------------------------------------------
// Parser (recursive descent)
// ---------------------------------------------------------------------------------------

using NodePtr = std::unique_ptr<ExpressionNode>;

// Each precedence level has a method that calls the next tighter one: if, or, and, not,
// comparison, &, + and -, * and /, sign, primary. So 1 + 2 * 3 & "x" groups as (1 + (2 * 3)) & "x"
// and gives "7x".
class Parser {
public:
    explicit Parser(const QString& text) : tokens_(Tokenize(text)) {}

    // An expression ends where no operator continues it, so what is left must be the End token. In
    // "1 2" the second number is reported as unexpected.
    NodePtr ParseAll() {
        NodePtr node = ParseExpr();
        if (Peek().type != Token::Type::End)
            throw ExpressionError(QStringLiteral("unexpected '%1'").arg(Describe(Peek())) +
                                  At(Peek().position));
        return node;
    }

private:
    const Token& Peek() const { return tokens_[pos_]; }
    // The position never moves past the End token: taking at the end returns End again, which
    // keeps Peek within the list. The token is returned as a copy.
    Token Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
    bool IsOp(const char* op) const {
        return Peek().type == Token::Type::Op && Peek().text == QLatin1String(op);
    }
    // Keywords are ordinary Ident tokens, so the word must be given in lower case. The type test
    // keeps a quoted "and" from acting as the operator.
    bool IsWord(const char* word) const {
        return Peek().type == Token::Type::Ident && Peek().text == QLatin1String(word);
    }
    // Words a token for an error message. Identifiers appear in lower case, as the tokenizer
    // stored them.
    static QString Describe(const Token& t) {
        switch (t.type) {
        case Token::Type::End: return QStringLiteral("end of formula");
        case Token::Type::String: return QStringLiteral("\"") + t.text + QStringLiteral("\"");
        case Token::Type::Ref: return QStringLiteral("{") + t.text + QStringLiteral("}");
        default: return t.text;
        }
    }
    void Expect(const char* op) {
        if (!IsOp(op))
            throw ExpressionError(QStringLiteral("expected '%1' but found '%2'")
                                      .arg(QLatin1String(op), Describe(Peek())) +
                                  At(Peek().position));
        Take();
    }
    void ExpectWord(const char* word) {
        if (!IsWord(word))
            throw ExpressionError(QStringLiteral("expected '%1' but found '%2'")
                                      .arg(QLatin1String(word), Describe(Peek())) +
                                  At(Peek().position));
        Take();
    }

    static NodePtr Make(ExpressionNode::Kind kind, int position) {
        auto node = std::make_unique<ExpressionNode>();
        node->kind = kind;
        node->position = position;
        return node;
    }
    // Takes ownership of both operands. The position is that of the operator, so a fault during
    // evaluation, such as a division by zero, points at the operator and not at an operand.
    static NodePtr Binary(ExpressionNode::Op op, NodePtr a, NodePtr b, int position) {
        NodePtr node = Make(ExpressionNode::Kind::Binary, position);
        node->op = op;
        node->kids.push_back(std::move(a));
        node->kids.push_back(std::move(b));
        return node;
    }

    // The else part is required and takes in a whole expression: "if a then 1 else 2 + 3" yields 5
    // when a is false. That also allows "else if" chains. Inside an operand, an if needs
    // parentheses.
    NodePtr ParseExpr() {
        if (IsWord("if")) {
            int position = Take().position;
            NodePtr node = Make(ExpressionNode::Kind::If, position);
            node->kids.push_back(ParseExpr());
            ExpectWord("then");
            node->kids.push_back(ParseExpr());
            ExpectWord("else");
            node->kids.push_back(ParseExpr());
            return node;
        }
        return ParseOr();
    }
    // The loop makes the operator group from the left: the tree built so far becomes the left side
    // of the next node. The other binary levels with a loop work the same way.
    NodePtr ParseOr() {
        NodePtr left = ParseAnd();
        while (IsWord("or")) {
            int position = Take().position;
            left = Binary(ExpressionNode::Op::Or, std::move(left), ParseAnd(), position);
        }
        return left;
    }
    NodePtr ParseAnd() {
        NodePtr left = ParseNot();
        while (IsWord("and")) {
            int position = Take().position;
            left = Binary(ExpressionNode::Op::And, std::move(left), ParseNot(), position);
        }
        return left;
    }
    // Sits above comparison, so "not a = b" means not (a = b). Calling itself allows a repeated
    // not.
    NodePtr ParseNot() {
        if (IsWord("not")) {
            int position = Take().position;
            NodePtr node = Make(ExpressionNode::Kind::Not, position);
            node->kids.push_back(ParseNot());
            return node;
        }
        return ParseCompare();
    }
    // Takes at most one comparison, without a loop. In "a < b < c" the second "<" is left over,
    // and the caller reports it as unexpected.
    NodePtr ParseCompare() {
        NodePtr left = ParseConcat();
        static const std::pair<const char*, ExpressionNode::Op> ops[] = {
            {"=", ExpressionNode::Op::Eq},  {"<>", ExpressionNode::Op::Ne},
            {"<", ExpressionNode::Op::Lt},  {">", ExpressionNode::Op::Gt},
            {"<=", ExpressionNode::Op::Le}, {">=", ExpressionNode::Op::Ge}};
        for (const auto& [text, op] : ops) {
            if (IsOp(text)) {
                int position = Take().position;
                return Binary(op, std::move(left), ParseConcat(), position);
            }
        }
        return left;
    }
    // Binds more loosely than + and -, so "Total " & 1 + 2 gives "Total 3": the sum is made before
    // the texts are joined.
    NodePtr ParseConcat() {
        NodePtr left = ParseAdd();
        while (IsOp("&")) {
            int position = Take().position;
            left = Binary(ExpressionNode::Op::Concat, std::move(left), ParseAdd(), position);
        }
        return left;
    }
    // Grouping from the left matters for subtraction: 10 - 3 - 2 is (10 - 3) - 2 = 5, not 9.
    NodePtr ParseAdd() {
        NodePtr left = ParseMul();
        while (IsOp("+") || IsOp("-")) {
            // The operator must be noted before Take moves on to the next token.
            bool plus = IsOp("+");
            int position = Take().position;
            left = Binary(plus ? ExpressionNode::Op::Add : ExpressionNode::Op::Sub,
                          std::move(left), ParseMul(), position);
        }
        return left;
    }
    NodePtr ParseMul() {
        NodePtr left = ParseUnary();
        while (IsOp("*") || IsOp("/")) {
            bool times = IsOp("*");
            int position = Take().position;
            left = Binary(times ? ExpressionNode::Op::Mul : ExpressionNode::Op::Div,
                          std::move(left), ParseUnary(), position);
        }
        return left;
    }
    // A sign binds tighter than * and /, so -2 * 3 is (-2) * 3. Signs may be repeated.
    NodePtr ParseUnary() {
        if (IsOp("-")) {
            int position = Take().position;
            NodePtr node = Make(ExpressionNode::Kind::Negate, position);
            node->kids.push_back(ParseUnary());
            return node;
        }
        // A leading plus leaves no node, so the operand keeps its own type; a text is not turned
        // into a number by it.
        if (IsOp("+")) {
            Take();
            return ParseUnary();
        }
        return ParsePrimary();
    }
    NodePtr ParsePrimary() {
        const Token t = Take();
        switch (t.type) {
        case Token::Type::Number: {
            NodePtr node = Make(ExpressionNode::Kind::Literal, t.position);
            // An integer is converted again from its digits, because a double holds whole numbers
            // exactly just up to 2^53, about 16 digits, and 17 are allowed here.
            node->literal = t.integral ? db::Variant(qint64(t.text.toLongLong()))
                                       : db::Variant(t.number);
            return node;
        }
        case Token::Type::String: {
            NodePtr node = Make(ExpressionNode::Kind::Literal, t.position);
            node->literal = db::Variant(t.text);
            return node;
        }
        case Token::Type::Ref: return Reference(t);
        case Token::Type::Ident: return Identifier(t);
        case Token::Type::Op:
            // Parentheses shape the tree but leave no node of their own, so SingleColumn treats
            // ({A}) like {A}.
            if (t.text == QLatin1String("(")) {
                NodePtr node = ParseExpr();
                Expect(")");
                return node;
            }
            break;
        case Token::Type::End: break;
        }
        throw ExpressionError(QStringLiteral("unexpected '%1'").arg(Describe(t)) + At(t.position));
    }

    // The first character selects the kind: ? a parameter, @ a formula, $ a text, anything else a
    // column. {?Year} becomes a Parameter node named Year, while {Year} is a column. Whether the
    // name exists is settled later, in Bind.
    static NodePtr Reference(const Token& t) {
        const QChar sigil = t.text[0];
        ExpressionNode::Kind kind = ExpressionNode::Kind::Column;
        QString name = t.text;
        if (sigil == u'?' || sigil == u'@' || sigil == u'$') {
            kind = sigil == u'?'   ? ExpressionNode::Kind::Parameter
                   : sigil == u'@' ? ExpressionNode::Kind::Formula
                                   : ExpressionNode::Kind::Text;
            name = t.text.mid(1).trimmed();
            if (name.isEmpty())
                throw ExpressionError(QStringLiteral("reference {%1} has no name").arg(t.text) +
                                      At(t.position));
        }
        NodePtr node = Make(kind, t.position);
        node->name = name;
        return node;
    }

    // Tries the constants first, then the special values, then the functions. Unlike a special
    // value, a function must be followed by parentheses.
    NodePtr Identifier(const Token& t) {
        if (t.text == QLatin1String("true") || t.text == QLatin1String("false")) {
            NodePtr node = Make(ExpressionNode::Kind::Literal, t.position);
            node->literal = db::Variant(t.text == QLatin1String("true"));
            return node;
        }
        if (t.text == QLatin1String("null")) return Make(ExpressionNode::Kind::Literal, t.position);
        auto special = Specials().constFind(t.text);
        if (special != Specials().constEnd()) {
            NodePtr node = Make(ExpressionNode::Kind::Special, t.position);
            node->special = *special;
            if (IsOp("(")) {  // PageNumber() is accepted too
                Take();
                Expect(")");
            }
            return node;
        }
        auto fn = Functions().constFind(t.text);
        if (fn == Functions().constEnd())
            throw ExpressionError(QStringLiteral("unknown name '%1'").arg(t.text) + At(t.position));
        Expect("(");
        std::vector<NodePtr> args;
        if (!IsOp(")")) {
            args.push_back(ParseExpr());
            while (IsOp(",")) {
                Take();
                args.push_back(ParseExpr());
            }
        }
        Expect(")");
        // Refusing a wrong count here lets Evaluate read args[0] and args[1] directly wherever the
        // table makes them mandatory.
        if (int(args.size()) < fn->minArgs || int(args.size()) > fn->maxArgs) {
            QString expected = fn->minArgs == fn->maxArgs
                                   ? QString::number(fn->minArgs)
                                   : QStringLiteral("%1 or %2").arg(fn->minArgs).arg(fn->maxArgs);
            throw ExpressionError(QStringLiteral("%1 takes %2 argument(s), not %3")
                                      .arg(t.text)
                                      .arg(expected)
                                      .arg(args.size()) +
                                  At(t.position));
        }
        // Sum and Count become Aggregate nodes, since their value comes from running totals over
        // many rows and not from arguments evaluated on the spot.
        const bool aggregate = fn->func == ExpressionNode::Func::Sum ||
                               fn->func == ExpressionNode::Func::Count;
        NodePtr node = Make(aggregate ? ExpressionNode::Kind::Aggregate : ExpressionNode::Kind::Call,
                            t.position);
        node->func = fn->func;
        if (aggregate) {
            if (args.size() == 2) {
                // The group must be a literal because Bind turns it into a level before there is a
                // row to evaluate against.
                if (args[1]->kind != ExpressionNode::Kind::Literal ||
                    args[1]->literal.type() != db::Variant::Type::Text)
                    throw ExpressionError(QStringLiteral("the group of %1 must be a group name in "
                                                         "quotes")
                                              .arg(t.text) +
                                          At(args[1]->position));
                node->name = args[1]->literal.toText();
                // The group now lives in the node's name. Removing the argument leaves a single
                // kid, the expression that Accumulate evaluates for each row.
                args.pop_back();
            }
            if (ContainsAggregate(*args[0]))
                throw ExpressionError(QStringLiteral("%1 of a Sum or Count is not allowed")
                                          .arg(t.text) +
                                      At(t.position));
        }
        node->kids = std::move(args);
        return node;
    }

    // Searches the whole subtree, so a Sum hidden deeper, as in Sum(1 + Count({A})), is found as
    // well.
    static bool ContainsAggregate(const ExpressionNode& node) {
        if (node.kind == ExpressionNode::Kind::Aggregate) return true;
        for (const auto& kid : node.kids)
            if (ContainsAggregate(*kid)) return true;
        return false;
    }

    std::vector<Token> tokens_;
    // Index of the next token to read; Take keeps it at or before the End token.
    size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------------------

using VT = db::Variant::Type;

bool IsNumber(const db::Variant& v) { return v.type() == VT::Integer || v.type() == VT::Double; }

// The result may be invalid, for instance when a text cannot be read as a date, so callers test
// isValid before using it.
QDateTime AsDate(const db::Variant& v) {
    if (v.type() == VT::DateTime) return v.toDateTime();
    if (v.type() == VT::Text) return rt::ToDate(v.toText());
    return v.toDateTime();
}

// -1, 0, 1. Numbers (and nulls beside numbers) compare as numbers, dates as dates (a text
// beside a date is read as a date), anything else as texts without regard to case.
int Compare(const db::Variant& a, const db::Variant& b) {
    // Two nulls are left out here and reach the text comparison below, where both are empty texts
    // and so equal.
    if ((IsNumber(a) || a.isNull()) && (IsNumber(b) || b.isNull()) && !(a.isNull() && b.isNull())) {
        double x = a.toNumber(), y = b.toNumber();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (a.type() == VT::DateTime || b.type() == VT::DateTime) {
        QDateTime x = AsDate(a), y = AsDate(b);
        // If either side cannot be read as a date, both are compared as texts instead; no error is
        // raised.
        if (x.isValid() && y.isValid()) return x < y ? -1 : x > y ? 1 : 0;
    }
    int c = QString::compare(DefaultText(a), DefaultText(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Null counts as a number here, so null + null takes the integer path. A + with a text on either
// side joins the two: "A" + 1 gives "A1", and null + "x" gives "x".
db::Variant Arithmetic(ExpressionNode::Op op, const db::Variant& a, const db::Variant& b) {
    using Op = ExpressionNode::Op;
    const bool numA = IsNumber(a) || a.isNull();
    const bool numB = IsNumber(b) || b.isNull();
    if (op == Op::Add && !(numA && numB)) {
        // The number is a count of days, rounded to whole seconds: 1.5 adds 129600 seconds. The
        // date has to stand on the left; with the number first, the two are joined as texts.
        if (a.type() == VT::DateTime && IsNumber(b))
            return db::Variant(a.toDateTime().addSecs(qint64(std::llround(b.toNumber() * 86400))));
        return db::Variant(DefaultText(a) + DefaultText(b));
    }
    if (op == Op::Sub && a.type() == VT::DateTime) {
        if (b.type() == VT::DateTime)
            return db::Variant(a.toDateTime().secsTo(b.toDateTime()) / -86400.0);
        if (IsNumber(b))
            return db::Variant(a.toDateTime().addSecs(-qint64(std::llround(b.toNumber() * 86400))));
    }
    const bool integral = (a.type() == VT::Integer || a.isNull()) &&
                          (b.type() == VT::Integer || b.isNull());
    // Whole numbers stay Integer for +, - and *. Division is kept out, so 7 / 2 gives 3.5 and not
    // 3.
    if (integral && op != Op::Div) {
        qint64 x = a.toInteger(), y = b.toInteger();
        switch (op) {
        case Op::Add: return db::Variant(x + y);
        case Op::Sub: return db::Variant(x - y);
        case Op::Mul: return db::Variant(x * y);
        default: break;
        }
    }
    double x = a.toNumber(), y = b.toNumber();
    switch (op) {
    case Op::Add: return db::Variant(x + y);
    case Op::Sub: return db::Variant(x - y);
    case Op::Mul: return db::Variant(x * y);
    case Op::Div:
        // Raised without a position because this function does not know the node; Evaluate catches
        // the error and adds the place.
        if (y == 0) throw ExpressionError(QStringLiteral("division by zero"));
        return db::Variant(x / y);
    default: return {};
    }
}

}  // namespace

// The text form of a value wherever no pattern is given: joining with &, comparing as texts and
// the text functions all use it. A change here therefore also changes comparisons and lengths, not
// just what is printed.
QString DefaultText(const db::Variant& value) {
    switch (value.type()) {
    case VT::Null: return {};
    case VT::Integer: return QString::number(value.toInteger());
    case VT::Double: return rt::NumberText(value.toNumber());
    case VT::Text: return value.toText();
    case VT::DateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid()) return {};
        // A time of exactly midnight is taken to mean a date without a time, so the time part is
        // left out.
        if (dt.time() == QTime(0, 0)) return rt::Format(dt, QStringLiteral("MM/dd/yyyy"));
        return rt::Format(dt, QStringLiteral("MM/dd/yyyy hh:mm AM/PM"));
    }
    }
    return {};
}

// Null gives an empty text whatever the pattern is, so a missing number is not shown as a
// formatted zero. An empty pattern falls back to DefaultText.
QString FormatValue(const db::Variant& value, const QString& pattern) {
    if (pattern.isEmpty()) return DefaultText(value);
    switch (value.type()) {
    case VT::Null: return {};
    case VT::Integer:
    case VT::Double: return rt::Format(value.toNumber(), pattern);
    case VT::DateTime: return rt::Format(value.toDateTime(), pattern);
    case VT::Text: return rt::Format(value.toText(), pattern);
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------------------

db::Variant ExpressionNode::Evaluate(const EvalContext& ctx) const {
    switch (kind) {
    case Kind::Literal: return literal;
    case Kind::Column:
        // An index that is unbound or beyond the row yields null instead of an error. Parameters,
        // texts and formulas follow the same rule.
        if (ctx.row && index >= 0 && index < int(ctx.row->size())) return (*ctx.row)[index];
        return {};
    case Kind::Parameter:
        if (ctx.parameters && index >= 0 && index < int(ctx.parameters->size()))
            return (*ctx.parameters)[index];
        return {};
    case Kind::Text:
        if (ctx.texts && index >= 0 && index < int(ctx.texts->size()))
            return db::Variant((*ctx.texts)[index]);
        return {};
    case Kind::Formula:
        // The other formula is evaluated afresh at each reference, with the same context, so a Sum
        // inside it sees the same scope. References between formulas must not form a circle, or
        // this call would not end.
        if (ctx.formulas && index >= 0 && index < int(ctx.formulas->size()))
            return (*ctx.formulas)[index]->Evaluate(ctx);
        return {};
    case Kind::Special:
        switch (special) {
        case Special::PageNumber: return db::Variant(qint64(ctx.pageNumber));
        case Special::TotalPages: return db::Variant(qint64(ctx.totalPages));
        case Special::RecordNumber: return db::Variant(ctx.recordNumber);
        case Special::PrintDate: return db::Variant(ctx.printTime.date());
        case Special::PrintTime: return db::Variant(ctx.printTime);
        }
        return {};
    case Kind::Negate: {
        db::Variant v = kids[0]->Evaluate(ctx);
        // Integers keep their type; other values are negated as doubles.
        if (v.type() == VT::Integer) return db::Variant(-v.toInteger());
        return db::Variant(-v.toNumber());
    }
    case Kind::Not: return db::Variant(!kids[0]->Evaluate(ctx).toBool());
    case Kind::If:
        // Just the chosen branch is evaluated, so "if {n} = 0 then 0 else 1 / {n}" does not divide
        // by zero when n is 0.
        return kids[0]->Evaluate(ctx).toBool() ? kids[1]->Evaluate(ctx) : kids[2]->Evaluate(ctx);
    case Kind::Binary: {
        // The right side is skipped when the left side already decides, so "{n} <> 0 and 10 / {n}
        // > 2" raises no error when n is 0. Evaluating both sides up front would break such
        // formulas.
        if (op == Op::And) return db::Variant(kids[0]->Evaluate(ctx).toBool() && kids[1]->Evaluate(ctx).toBool());
        if (op == Op::Or) return db::Variant(kids[0]->Evaluate(ctx).toBool() || kids[1]->Evaluate(ctx).toBool());
        const db::Variant a = kids[0]->Evaluate(ctx);
        const db::Variant b = kids[1]->Evaluate(ctx);
        switch (op) {
        case Op::Concat: return db::Variant(DefaultText(a) + DefaultText(b));
        case Op::Eq: return db::Variant(Compare(a, b) == 0);
        case Op::Ne: return db::Variant(Compare(a, b) != 0);
        case Op::Lt: return db::Variant(Compare(a, b) < 0);
        case Op::Gt: return db::Variant(Compare(a, b) > 0);
        case Op::Le: return db::Variant(Compare(a, b) <= 0);
        case Op::Ge: return db::Variant(Compare(a, b) >= 0);
        default:
            // The operands were evaluated before this try, so an error from a nested division
            // already has its own position and does not get a second one here.
            try {
                return Arithmetic(op, a, b);
            } catch (const ExpressionError& e) {
                throw ExpressionError(e.Message() + At(position));
            }
        }
    }
    case Kind::Aggregate:
        if (!ctx.aggregates || index < 0) return db::Variant(0.0);
        // A group named in the formula wins over the context's scope. Without one, the same Sum
        // gives the total of whichever level the caller is evaluating for.
        return ctx.aggregates->Value(index, level >= 0 ? level : ctx.scope);
    case Kind::Call: break;
    }

    // Functions
    std::vector<db::Variant> args;
    args.reserve(kids.size());
    // Function arguments are evaluated before the function is chosen, so an error in one of them
    // is raised even if its value would not matter.
    for (const auto& kid : kids) args.push_back(kid->Evaluate(ctx));
    switch (func) {
    case Func::Format: return db::Variant(FormatValue(args[0], args[1].toText()));
    case Func::ToText:
        return db::Variant(args.size() > 1 ? FormatValue(args[0], args[1].toText())
                                           : DefaultText(args[0]));
    case Func::ToNumber:
        // A number is passed through unchanged, so an Integer stays an Integer.
        if (IsNumber(args[0])) return args[0];
        return db::Variant(rt::Val(DefaultText(args[0])));
    case Func::IsNull: return db::Variant(args[0].isNull());
    case Func::Trim: return db::Variant(DefaultText(args[0]).trimmed());
    case Func::UpperCase: return db::Variant(DefaultText(args[0]).toUpper());
    case Func::LowerCase: return db::Variant(DefaultText(args[0]).toLower());
    case Func::ProperCase: return db::Variant(rt::ProperCase(DefaultText(args[0])));
    case Func::Left:
        // A negative length is raised to 0 because QString::left returns the whole text for a
        // negative count. Right is guarded in the same way.
        return db::Variant(DefaultText(args[0]).left(std::max<qint64>(0, args[1].toInteger())));
    case Func::Right:
        return db::Variant(DefaultText(args[0]).right(std::max<qint64>(0, args[1].toInteger())));
    case Func::Len: return db::Variant(qint64(DefaultText(args[0]).size()));
    case Func::Round:
        return db::Variant(rt::Round(args[0].toNumber(), args.size() > 1 ? int(args[1].toInteger()) : 0));
    case Func::Date: {
        // Null stays null; it is a text that cannot be read as a date that raises the error below.
        if (args[0].isNull()) return {};
        QDateTime dt = AsDate(args[0]);
        if (!dt.isValid())
            throw ExpressionError(QStringLiteral("Date: \"%1\" is not a date").arg(DefaultText(args[0])) +
                                  At(position));
        return db::Variant(dt);
    }
    // Not reached for a parsed formula: Identifier gives Sum and Count the kind Aggregate, which
    // has returned above.
    case Func::Sum:
    case Func::Count: break;
    }
    return {};
}

// Resolves the operands first, then this node. The indexes are stored in the node itself, so a
// tree serves one binder at a time, and binding it again replaces the earlier indexes.
void ExpressionNode::Bind(ExpressionBinder& binder) const {
    for (const auto& kid : kids) kid->Bind(binder);
    auto unknown = [&](const QString& what) {
        throw ExpressionError(QStringLiteral("%1 \"%2\" is not known").arg(what, name) + At(position));
    };
    switch (kind) {
    case Kind::Column:
        // The full name is tried first, so a column whose own name contains a dot is still found.
        // After that the part behind the last dot is tried: {Orders.Total} looks for
        // "Orders.Total", then for "Total".
        index = binder.Column(name);
        if (index < 0) {
            const int dot = name.lastIndexOf(u'.');  // {table.column} names the column
            if (dot >= 0) index = binder.Column(name.mid(dot + 1));
        }
        if (index < 0)
            throw ExpressionError(QStringLiteral("field {%1} is not a column of the data query").arg(name) +
                                  At(position));
        break;
    case Kind::Parameter:
        index = binder.Parameter(name);
        if (index < 0) unknown(QStringLiteral("parameter field"));
        break;
    case Kind::Formula:
        index = binder.Formula(name);
        if (index < 0) unknown(QStringLiteral("formula"));
        break;
    case Kind::Text:
        index = binder.Text(name);
        if (index < 0) unknown(QStringLiteral("text"));
        break;
    case Kind::Aggregate:
        // Cleared first, so that a level from an earlier binding does not remain when no group is
        // named.
        level = -1;
        if (!name.isEmpty()) {
            level = binder.GroupLevel(name);
            if (level < 0) unknown(QStringLiteral("group"));
        }
        // The binder receives this node's address, not a copy, so the tree must live as long as
        // that address is in use.
        index = binder.Aggregate(this, level);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------
// Expression
// ---------------------------------------------------------------------------------------

Expression::Expression(QString text, std::unique_ptr<ExpressionNode> root)
    : text_(std::move(text)), root_(std::move(root)) {}

// Defined here because ExpressionNode is complete in this file, and destroying the unique_ptr to
// it needs the complete type.
Expression::~Expression() = default;

// Blank text gets its own message here. A text holding nothing but a comment passes this test and
// fails in ParsePrimary as an unexpected end of formula. Names are not checked until Bind.
std::shared_ptr<Expression> Expression::Parse(const QString& text) {
    if (text.trimmed().isEmpty()) throw ExpressionError(QStringLiteral("the formula is empty"));
    Parser parser(text);
    NodePtr root = parser.ParseAll();
    return std::shared_ptr<Expression>(new Expression(text, std::move(root)));
}

void Expression::Bind(ExpressionBinder& binder) const { root_->Bind(binder); }

db::Variant Expression::Evaluate(const EvalContext& context) const {
    return root_->Evaluate(context);
}

namespace {

// Calls f on a node before its kids, from left to right. The same f is used throughout, so a
// lambda can gather results in what it captures.
template <typename F>
void Visit(const ExpressionNode& node, F&& f) {
    f(node);
    for (const auto& kid : node.kids) Visit(*kid, f);
}

}  // namespace

// Looks at this formula's own tree and does not follow references to other formulas; a caller that
// needs those can take them from FormulaNames.
bool Expression::ReadsTotalPages() const {
    bool reads = false;
    Visit(*root_, [&](const ExpressionNode& n) {
        if (n.kind == ExpressionNode::Kind::Special &&
            n.special == ExpressionNode::Special::TotalPages)
            reads = true;
    });
    return reads;
}

// The names come in the order they are written, with repeats: {@A} + {@A} gives A twice.
std::vector<QString> Expression::FormulaNames() const {
    std::vector<QString> names;
    Visit(*root_, [&](const ExpressionNode& n) {
        if (n.kind == ExpressionNode::Kind::Formula) names.push_back(n.name);
    });
    return names;
}

// Gives the name as written, with a table prefix if there is one, and an empty text when the
// formula is more than one bare column reference.
QString Expression::SingleColumn() const {
    return root_->kind == ExpressionNode::Kind::Column ? root_->name : QString();
}

// ---------------------------------------------------------------------------------------
// Aggregates
// ---------------------------------------------------------------------------------------

void Aggregates::SetLevels(int groupLevels) {
    // One level more than there are groups, because level 0 lies outside them as the outermost:
    // two groups give the levels 0, 1 and 2. The slots are dropped since their arrays have the old
    // size, so nodes must be registered after this call.
    levels_ = groupLevels + 1;
    slots_.clear();
}

// Returns the same slot for a node that is already registered, so binding twice does not count its
// rows twice. The node is kept as a plain pointer and must outlive the slot.
int Aggregates::Register(const ExpressionNode* node, int explicitLevel) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].node == node) return int(i);
    Slot slot;
    slot.node = node;
    slot.explicitLevel = explicitLevel;
    slot.sums.assign(levels_, 0.0);
    slot.counts.assign(levels_, 0);
    slots_.push_back(std::move(slot));
    return int(slots_.size() - 1);
}

// Clears the given level and the deeper ones and leaves the outer ones running. With two groups,
// ResetFrom(1) clears levels 1 and 2, while level 0 keeps its total.
void Aggregates::ResetFrom(int level) {
    for (Slot& slot : slots_) {
        for (int l = std::max(level, 0); l < levels_; ++l) {
            slot.sums[l] = 0;
            slot.counts[l] = 0;
        }
    }
}

// Meant to run once per row, as each call adds the row to the totals of all levels at once. The
// totals of a level therefore cover the rows since it was last reset.
void Aggregates::Accumulate(const EvalContext& ctx) {
    for (Slot& slot : slots_) {
        const db::Variant v = slot.node->kids[0]->Evaluate(ctx);
        // Null is left out of both Sum and Count: the values 5, null and 7 give a sum of 12 and a
        // count of 2.
        if (v.isNull()) continue;
        // Count does not need the number, so its operand may be a text that has no numeric value.
        const double x = slot.node->func == ExpressionNode::Func::Sum ? v.toNumber() : 0;
        for (int l = 0; l < levels_; ++l) {
            slot.sums[l] += x;
            ++slot.counts[l];
        }
    }
}

db::Variant Aggregates::Value(int slot, int level) const {
    if (slot < 0 || slot >= int(slots_.size())) return db::Variant(0.0);
    const Slot& s = slots_[slot];
    // A level outside the range is moved to the nearest one: with three levels, 5 reads level 2
    // and -1 reads level 0.
    const int l = std::clamp(level, 0, levels_ - 1);
    if (s.node->func == ExpressionNode::Func::Count) return db::Variant(s.counts[l]);
    // A Sum is returned as a double even when the values added were all integers.
    return db::Variant(s.sums[l]);
}

}  // namespace report
