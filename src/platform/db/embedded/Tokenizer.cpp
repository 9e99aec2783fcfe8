/*
 * Turns a statement text into a token list in one pass from left to right. Scanner keeps a single
 * cursor, pos_, which its helpers all advance: Run alternates SkipBlanksAndComments and Next until
 * the text is used up, then appends an End token. Next chooses the token type from the first one
 * or two characters and leaves delimited texts, numbers and operators to Delimited, NumberText and
 * OperatorText, each of which must leave pos_ just past what it read. Input that fits no token
 * throws through RaiseTranslationError, so a caller gets the whole list or none.
 */
#include "platform/db/embedded/Tokenizer.h"

#include "platform/db/DbError.h"

#include <iterator>

namespace db::embedded {

void RaiseTranslationError(const QString& what, int position)
{
    throw DbError(kTranslationErrorNumber, QString::fromLatin1(kEngineSource),
                  QStringLiteral("%1 (at position %2 of the statement text)").arg(what).arg(position + 1));
}

namespace {

// Good for one Run: pos_ is not reset, so a second call would return just the End token. The text
// is held by reference and must outlive the scanner.
class Scanner {
public:
    explicit Scanner(const QString& text) : text_(text), size_(static_cast<int>(text.size())) {}

    std::vector<Token> Run()
    {
        std::vector<Token> tokens;
        // A guess of one token per four characters, plus two: 40 characters reserve 12 places. The
        // vector still grows when the guess is too low.
        tokens.reserve(static_cast<std::size_t>(size_ / 4 + 2));
        while (true) {
            // Must come before the end test, or trailing blanks would lead Next to read at size_.
            SkipBlanksAndComments();
            if (pos_ >= size_) break;
            tokens.push_back(Next());
        }
        Token end;
        end.type = Token::Type::End;
        // The end lies one past the last character, so an error raised there for a text of 6
        // characters reports position 7.
        end.position = size_;
        tokens.push_back(end);
        return tokens;
    }

private:
    // Past the end this gives the null character, which equals none of the characters looked for,
    // so lookahead needs no bounds check of its own.
    QChar At(int i) const { return i < size_ ? text_[i] : QChar(); }

    void SkipBlanksAndComments()
    {
        while (pos_ < size_) {
            const QChar c = text_[pos_];
            if (c.isSpace()) {
                ++pos_;
            } else if (c == u'-' && At(pos_ + 1) == u'-') {
                while (pos_ < size_ && text_[pos_] != u'\n' && text_[pos_] != u'\r') ++pos_;
            } else if (c == u'/' && At(pos_ + 1) == u'*') {
                // Block comments nest in this dialect.
                const int start = pos_;
                int depth = 0;
                while (true) {
                    if (pos_ >= size_) RaiseTranslationError(QStringLiteral("Unterminated comment"), start);
                    if (text_[pos_] == u'/' && At(pos_ + 1) == u'*') {
                        ++depth;
                        pos_ += 2;
                    } else if (text_[pos_] == u'*' && At(pos_ + 1) == u'/') {
                        pos_ += 2;
                        if (--depth == 0) break;
                    } else {
                        ++pos_;
                    }
                }
            } else {
                break;
            }
        }
    }

    // Needs pos_ on a character that is neither blank nor the start of a comment. The order of
    // tests matters: N'...' comes before names because N is a letter, and ".5" before operators
    // because a lone "." is one.
    Token Next()
    {
        Token t;
        t.position = pos_;
        const QChar c = text_[pos_];
        if ((c == u'N' || c == u'n') && At(pos_ + 1) == u'\'') {
            // Steps over the N so that Delimited starts on the apostrophe; t.position still points
            // at the N.
            ++pos_;
            t.type = Token::Type::String;
            t.national = true;
            t.text = Delimited(u'\'', u'\'', t.position, "text");
        } else if (c == u'\'') {
            t.type = Token::Type::String;
            t.text = Delimited(u'\'', u'\'', t.position, "text");
        } else if (c == u'[') {
            t.type = Token::Type::QuotedIdentifier;
            t.text = Delimited(u'[', u']', t.position, "bracketed name");
        } else if (c == u'"') {
            t.type = Token::Type::QuotedIdentifier;
            t.text = Delimited(u'"', u'"', t.position, "quoted name");
        } else if (IsDigit(c) || (c == u'.' && IsDigit(At(pos_ + 1)))) {
            t.type = Token::Type::Number;
            t.text = NumberText(t.position);
        } else if (c == u'@') {
            t.type = Token::Type::Variable;
            int end = pos_ + 1;
            if (At(end) == u'@') ++end;
            while (end < size_ && IsNamePart(text_[end])) ++end;
            // The first test catches "@" with no name after it, the second "@@" with none.
            if (end == pos_ + 1 || (end == pos_ + 2 && At(pos_ + 1) == u'@'))
                RaiseTranslationError(QStringLiteral("A lone \"@\""), pos_);
            t.text = text_.mid(pos_, end - pos_);
            pos_ = end;
        } else if (IsNameStart(c)) {
            t.type = Token::Type::Identifier;
            int end = pos_ + 1;
            while (end < size_ && IsNamePart(text_[end])) ++end;
            t.text = text_.mid(pos_, end - pos_);
            pos_ = end;
        } else {
            t.type = Token::Type::Operator;
            t.text = OperatorText(t.position);
        }
        return t;
    }

    // Text between delimiters; the closing delimiter written twice stands for itself.
    QString Delimited(char16_t open, char16_t close, int start, const char* what)
    {
        Q_ASSERT(text_[pos_] == QChar(open));
        ++pos_;
        // Most values hold no doubled delimiter: one copy of the run up to the closing one.
        const int first = pos_;
        // Also stops at U+0000, so that the slower loop below meets it and raises the error.
        int end = first;
        while (end < size_ && text_[end] != QChar(close) && text_[end] != QChar(0)) ++end;
        if (end < size_ && text_[end] == QChar(close) && At(end + 1) != QChar(close)) {
            pos_ = end + 1;
            return text_.mid(first, end - first);
        }
        // pos_ has not moved yet, so this loop rereads the run from its start. 'O''Brien' comes
        // here and gives O'Brien.
        QString value;
        value.reserve(end - first + 16);
        while (true) {
            if (pos_ >= size_)
                RaiseTranslationError(QStringLiteral("Unterminated %1").arg(QLatin1String(what)), start);
            const QChar c = text_[pos_];
            if (c == QChar(0)) RaiseTranslationError(QStringLiteral("The character U+0000 inside a text or name"), pos_);
            if (c == QChar(close)) {
                if (At(pos_ + 1) == QChar(close)) {
                    value += c;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return value;
            }
            value += c;
            ++pos_;
        }
    }

    // Returns the digits as written, without converting them: "12.50" keeps its final zero.
    QString NumberText(int start)
    {
        if (text_[pos_] == u'0' && (At(pos_ + 1) == u'x' || At(pos_ + 1) == u'X'))
            RaiseTranslationError(QStringLiteral("A binary literal (0x...) is not supported by the embedded engine"), start);
        int end = pos_;
        while (end < size_ && IsDigit(text_[end])) ++end;
        if (At(end) == u'.') {
            ++end;
            while (end < size_ && IsDigit(text_[end])) ++end;
        }
        // The exponent is taken only if a digit follows: "1E+15" is one number, while "1e" gives
        // "1" and leaves the "e" for the next token.
        if (At(end) == u'e' || At(end) == u'E') {
            int exp = end + 1;
            if (At(exp) == u'+' || At(exp) == u'-') ++exp;
            if (IsDigit(At(exp))) {
                while (exp < size_ && IsDigit(text_[exp])) ++exp;
                end = exp;
            }
        }
        QString number = text_.mid(pos_, end - pos_);
        pos_ = end;
        return number;
    }

    QString OperatorText(int start)
    {
        // The operators' texts are shared constants: no allocation per token.
        static const QString kTwo[] = {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<>"),
                                       QStringLiteral("!="), QStringLiteral("!<"), QStringLiteral("!>")};
        // Must list the pairs in the order of kTwo, as one index serves both.
        static const char16_t kTwoChars[][2] = {{u'<', u'='}, {u'>', u'='}, {u'<', u'>'},
                                                {u'!', u'='}, {u'!', u'<'}, {u'!', u'>'}};
        static const QString singles = QStringLiteral("(),.;+-*/%=<>&|^~");
        static const std::vector<QString> kSingles = [] {
            std::vector<QString> out;
            for (QChar c : singles) out.emplace_back(c);
            return out;
        }();
        const QChar c = text_[pos_];
        const QChar n = At(pos_ + 1);
        // Pairs are tried before single characters, or "<=" would split into "<" and "=". A "!" is
        // accepted only as part of a pair.
        for (std::size_t i = 0; i < std::size(kTwo); ++i) {
            if (c == QChar(kTwoChars[i][0]) && n == QChar(kTwoChars[i][1])) {
                pos_ += 2;
                return kTwo[i];
            }
        }
        const qsizetype single = singles.indexOf(c);
        if (single >= 0) {
            ++pos_;
            return kSingles[std::size_t(single)];
        }
        // A character that cannot be printed is shown by its code, such as U+0001.
        const QString shown = c.isPrint() ? QString(c) : QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        RaiseTranslationError(QStringLiteral("The character '%1' is not part of the statement language").arg(shown), start);
    }

    const QString& text_;
    const int size_;
    int pos_ = 0;
};

}  // namespace

std::vector<Token> Tokenizer::Tokenize(const QString& text)
{
    return Scanner(text).Run();
}

}  // namespace db::embedded
