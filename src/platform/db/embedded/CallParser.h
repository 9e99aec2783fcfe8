#pragma once

// Reads a procedure call of the server's dialect: "billing..spCash_Something 'a', 1, 'b'",
// optionally after EXEC or EXECUTE, with values as text, numbers, NULL or "@name = value".

#include "platform/db/embedded/Tokenizer.h"
#include "platform/db/embedded/Translator.h"

#include <cstdint>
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

    // The same plain call left where it lies: its procedure and where each value stands in
    // the text. False for any text ParsePlain leaves to the long way (a fault in the name
    // too). `call` is filled afresh (its buffers kept, for the next call on the thread).
    struct PlainValue {
        enum class Kind : std::uint8_t { Null, Text, Number };
        Kind kind = Kind::Null;
        bool doubled = false;   // Text: holds a doubled apostrophe, which stands for one
        bool negative = false;  // Number: a minus before its digits
        qsizetype start = 0;    // Text: after the opening apostrophe; Number: its digits
        qsizetype size = 0;
    };
    struct PlainCall {
        QString procedure;  // "database..name"
        std::vector<PlainValue> values;
        // The text's characters from the end of the name on as bytes, each where it stands in
        // the text, when ReadKnownCall read every one as ASCII (no zero among them), its values
        // all texts without a doubled apostrophe or NULL; else null. Valid until the thread's
        // next ReadKnownCall.
        const char* ascii = nullptr;
    };
    static bool ReadPlainValues(const QString& text, PlainCall& call);
    // A text starting as a call text read before on this thread does (the same characters up
    // to the end of its procedure's name, a call text by Translator::IsCallText): read as
    // ReadPlainValues reads it, without looking at its start again. Unknown for a text that
    // starts as none does (IsCallText and ReadPlainValues then judge it); Read when it is read;
    // LongWay when it is a call text that is not of the plain shape. A text of ASCII characters
    // whose values are texts or NULL is read from its bytes (call.ascii), with the same values.
    enum class KnownCall { Unknown, Read, LongWay };
    static KnownCall ReadKnownCall(const QString& text, PlainCall& call);
    // The call ParsePlain gives, from the text ReadPlainValues read.
    static std::optional<Translation> FromPlain(const QString& text, const PlainCall& call);

private:
    static std::optional<Translation> ReadPlain(const QString& text);
    static bool ReadPlainOrThrow(const QString& text, PlainCall& call);
    static bool ReadValues(const QString& text, qsizetype pos, PlainCall& call);
    static Translation MakeCall(const QString& text, const PlainCall& call);
};

}  // namespace db::embedded
