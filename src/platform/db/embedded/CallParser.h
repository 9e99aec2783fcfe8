#pragma once

// Reads a procedure call of the server's dialect: "billing..spCash_Something 'a', 1, 'b'",
// optionally after EXEC or EXECUTE, with values as text, numbers, NULL or "@name = value".

#include "platform/db/embedded/Tokenizer.h"
#include "platform/db/embedded/Translator.h"

#include <QtAlgorithms>

#include <cstdint>
#include <cstring>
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

    // The values of a call text read one at a time from its characters narrowed to bytes,
    // where they lie: each a text without a doubled apostrophe or NULL, read as ReadPlainValues
    // reads it. Anything else (a number, a doubled apostrophe, a fault) stops the reading
    // (Other), and the text is then ReadKnownCall's.
    class AsciiValues {
    public:
        // The text's characters from `from` on (the end of its name); false when one of them
        // is beyond ASCII or zero. The bytes are the thread's until its next Start.
        bool Start(const QString& text, qsizetype from);
        // The bytes, each where its character stands in the text.
        const char* Bytes() const { return b_; }
        enum class Step : std::uint8_t { Value, End, Other };
        Q_ALWAYS_INLINE Step Next(PlainValue& value);

    private:
        static bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
        static bool NamePart(char c)
        {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
                   c == '@' || c == '$';
        }
        // The next apostrophe from `from` on: the one after the text's last byte at the latest.
        static qsizetype NextQuote(const char* b, qsizetype from);

        const char* b_ = nullptr;  // an apostrophe after the text's last byte, then 8 bytes more
        qsizetype size_ = 0;
        qsizetype pos_ = 0;  // the next value, or size_
    };

private:
    static std::optional<Translation> ReadPlain(const QString& text);
    static bool ReadPlainOrThrow(const QString& text, PlainCall& call);
    static bool ReadValues(const QString& text, qsizetype pos, PlainCall& call);
    static Translation MakeCall(const QString& text, const PlainCall& call);
};

inline qsizetype CallParser::AsciiValues::NextQuote(const char* b, qsizetype from)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    // Eight bytes at a time: the lowest byte equal to an apostrophe is the first one.
    for (;; from += 8) {
        std::uint64_t word;
        std::memcpy(&word, b + from, sizeof word);
        const std::uint64_t x = word ^ 0x2727272727272727ull;
        const std::uint64_t found = (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
        if (found) return from + qsizetype(qCountTrailingZeroBits(found) >> 3);
    }
#else
    while (b[from] != '\'') ++from;
    return from;
#endif
}

inline CallParser::AsciiValues::Step CallParser::AsciiValues::Next(PlainValue& value)
{
    const char* b = b_;
    const qsizetype size = size_;
    qsizetype pos = pos_;
    if (pos >= size) return Step::End;
    if (b[pos] == '\'') {
        // Up to the next apostrophe: the one after the text at the latest.
        const qsizetype close = NextQuote(b, pos + 1);
        if (close >= size) return Step::Other;
        value.kind = PlainValue::Kind::Text;
        value.doubled = false;
        value.negative = false;
        value.start = pos + 1;
        value.size = close - pos - 1;
        // Mostly ", '" and the next text.
        if (b[close + 1] == ',' && b[close + 2] == ' ' && b[close + 3] == '\'' && close + 3 < size) {
            pos_ = close + 3;
            return Step::Value;
        }
        // An apostrophe right after this one would make them a doubled one.
        if (close + 1 < size && b[close + 1] == '\'') return Step::Other;
        pos = close + 1;
    } else if (pos + 4 <= size && (b[pos] | 0x20) == 'n' && (b[pos + 1] | 0x20) == 'u' && (b[pos + 2] | 0x20) == 'l' &&
               (b[pos + 3] | 0x20) == 'l' && (pos + 4 == size || !NamePart(b[pos + 4]))) {
        value = PlainValue();
        pos += 4;
    } else {
        return Step::Other;
    }
    while (pos < size && Blank(b[pos])) ++pos;
    if (pos < size) {
        if (b[pos] != ',') return Step::Other;
        ++pos;
        while (pos < size && Blank(b[pos])) ++pos;
        if (pos >= size) return Step::Other;
    }
    pos_ = pos;
    return Step::Value;
}

}  // namespace db::embedded
