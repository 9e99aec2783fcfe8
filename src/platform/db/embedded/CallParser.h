#pragma once

// Reads a procedure call of the server's dialect: "billing..spCash_Something 'a', 1, 'b'",
// optionally after EXEC or EXECUTE, with values as text, numbers, NULL or "@name = value".

#include "platform/db/embedded/Tokenizer.h"
#include "platform/db/embedded/Translator.h"

#include <vector>

namespace db::embedded {

class CallParser {
public:
    // Reads the call starting at `index` and moves `index` past it (to the ";", the End token
    // or the first word of the next statement).
    static Translation Parse(const std::vector<Token>& tokens, std::size_t& index);
};

}  // namespace db::embedded
