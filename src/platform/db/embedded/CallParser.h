#pragma once

// Reads a procedure call of the server's dialect: "billing..spCash_Something 'a', 1, 'b'",
// optionally after EXEC or EXECUTE, with values as text, numbers, NULL or "@name = value".

#include "platform/db/embedded/Tokenizer.h"
#include "platform/db/embedded/Translator.h"

#include <optional>
#include <vector>

namespace db::embedded {

class CallParser {
public:
    // Reads the call starting at `index` and moves `index` past it (to the ";", the End token
    // or the first word of the next statement).
    static Translation Parse(const std::vector<Token>& tokens, std::size_t& index);

    // A whole text that is one call of the plain shape the program writes ("[EXEC] name
    // 'text', 12, -1.50, NULL", blanks anywhere between), read straight from its characters
    // with the result Parse gives. Nothing for any other text (comments, N'...', @name = v,
    // bare words, several statements, anything wrong): the tokens and Parse then read it or
    // name the fault.
    // The text must be one Translator::IsCallText takes.
    static std::optional<Translation> ParsePlain(const QString& text);

private:
    static std::optional<Translation> ReadPlain(const QString& text);
};

}  // namespace db::embedded
