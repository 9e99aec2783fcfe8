#pragma once

// Tokens of a statement text in the hospital server's dialect.

#include <QString>

#include <vector>

namespace db::embedded {

// Number and source of every error the translator raises.
inline constexpr long kTranslationErrorNumber = -2147217900;
inline constexpr const char* kEngineSource = "Drovanel embedded engine";

// The characters of names and numbers in the dialect.
inline bool IsNameStart(QChar c) { return c.isLetter() || c == u'_' || c == u'#'; }
inline bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#' || c == u'@' || c == u'$'; }
inline bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Raises the DbError of a construct the embedded engine cannot take: "<what> (at position
// <position + 1> of the statement text)".
[[noreturn]] void RaiseTranslationError(const QString& what, int position);

struct Token {
    enum class Type {
        End,               // after the last token
        Identifier,        // plain name (select, tbCashORMaster, fn_GetDrCr)
        QuotedIdentifier,  // [name] or "name", without its delimiters
        String,            // 'text' or N'text', apostrophes undoubled
        Number,            // 12, 12.50, .5, 1E+15
        Variable,          // @name, @@name
        Operator           // ( ) , . ; + - * / % = < > <= >= <> != !< !> & | ^ ~
    };
    Type type = Type::End;
    QString text;
    int position = 0;       // offset of the token's first character in the text
    bool national = false;  // N'...'

    bool Is(Type t) const { return type == t; }
    bool IsOperator(const char* op) const { return type == Type::Operator && text == QLatin1String(op); }
    // A plain identifier equal to the keyword, without regard to case.
    bool IsKeyword(const char* word) const { return IsKeyword(QLatin1String(word)); }
    bool IsKeyword(QLatin1String word) const
    {
        // Equal texts have equal lengths: the cheap test first (most words asked about differ).
        return type == Type::Identifier && text.size() == word.size() &&
               text.compare(word, Qt::CaseInsensitive) == 0;
    }
};

class Tokenizer {
public:
    // Splits the text into tokens, blanks and comments left out; the last token is End.
    // Raises DbError for an unterminated text, name or comment and for characters the
    // dialect does not know.
    static std::vector<Token> Tokenize(const QString& text);
};

}  // namespace db::embedded
