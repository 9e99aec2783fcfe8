#include "platform/db/embedded/Translator.h"

#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/StatementParser.h"
#include "platform/db/embedded/Tokenizer.h"

namespace db::embedded {

namespace {

// First words of statements the embedded engine does not run from a text.
bool IsOtherStatement(const Token& t)
{
    static const char* words[] = {"create", "alter", "drop", "declare", "set", "if", "while", "begin", "commit",
                                  "rollback", "save", "truncate", "merge", "use", "print", "grant", "revoke", "deny",
                                  "with", "return", "goto", "waitfor", "raiserror", "throw", "dbcc", "backup",
                                  "restore", "bulk", "open", "close", "fetch", "deallocate", "kill", "go", "disable",
                                  "enable", "checkpoint", "reconfigure", "shutdown", "readtext", "writetext",
                                  "updatetext", "setuser", "revert", "break", "continue", "else", "end"};
    for (const char* w : words)
        if (t.IsKeyword(w)) return true;
    return false;
}

}  // namespace

Translator::Translator(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

std::shared_ptr<const std::vector<Translation>> Translator::Translate(const QString& text)
{
    {
        std::lock_guard lock(mutex_);
        const auto found = index_.find(text);
        if (found != index_.end()) {
            // Most recently used first.
            if (found->second != order_.begin()) order_.splice(order_.begin(), order_, found->second);
            return found->second->second;
        }
    }
    auto translated = std::make_shared<const std::vector<Translation>>(TranslateUncached(text));
    std::lock_guard lock(mutex_);
    const auto found = index_.find(text);
    if (found != index_.end()) return found->second->second;
    order_.emplace_front(text, translated);
    index_.emplace(text, order_.begin());
    while (order_.size() > capacity_) {
        index_.erase(order_.back().first);
        order_.pop_back();
    }
    return translated;
}

std::size_t Translator::CachedCount() const
{
    std::lock_guard lock(mutex_);
    return order_.size();
}

std::vector<Translation> Translator::TranslateUncached(const QString& text)
{
    const std::vector<Token> tokens = Tokenizer::Tokenize(text);
    std::vector<Translation> result;
    std::size_t index = 0;
    while (true) {
        while (tokens[index].IsOperator(";")) ++index;
        const Token& first = tokens[index];
        if (first.Is(Token::Type::End)) break;
        if (StatementParser::StartsStatement(first) || first.IsOperator("(")) {
            Translation t;
            t.kind = Translation::Kind::Statement;
            t.sql = StatementParser(tokens).Translate(index);
            result.push_back(std::move(t));
        } else if (first.IsKeyword("exec") || first.IsKeyword("execute")) {
            result.push_back(CallParser::Parse(tokens, index));
        } else if (IsOtherStatement(first)) {
            RaiseTranslationError(
                QStringLiteral("The statement %1 is not supported by the embedded engine").arg(first.text.toUpper()),
                first.position);
        } else if (first.Is(Token::Type::Identifier) || first.Is(Token::Type::QuotedIdentifier)) {
            // A text that starts with a name is a procedure call without EXEC.
            result.push_back(CallParser::Parse(tokens, index));
        } else {
            const QString shown = first.Is(Token::Type::String) ? QStringLiteral("the text '%1'").arg(first.text.left(40))
                                                                : QStringLiteral("'%1'").arg(first.text.left(40));
            RaiseTranslationError(QStringLiteral("Unexpected %1 at the start of a statement").arg(shown), first.position);
        }
    }
    if (result.empty())
        RaiseTranslationError(QStringLiteral("The statement text is empty"), 0);
    return result;
}

}  // namespace db::embedded
