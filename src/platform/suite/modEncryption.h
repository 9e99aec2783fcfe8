#pragma once

// The scrambling of typed passwords and access codes. A secret is never stored or sent in
// plain text: the log-in, the supervisor password and the access-code checks scramble what
// was typed with a fixed key and compare it with the scrambled value the database holds.

#include <QString>

namespace suite {

// The key every caller passes.
inline constexpr const char* kEncryptionKey = "ZAQWEMNBHUXYP";

// The byte every scrambled text starts with (written as its two hexadecimal digits).
inline constexpr int kEncryptionStartByte = 0x6B;

// Mode "E" scrambles the text, mode "D" unscrambles a scrambled text; any other mode (the
// lower-case letters included) gives "". The scrambled form is the start byte as two
// upper-case hexadecimal digits, then two characters per character of the text: each value
// right-aligned in two places, a value below 16 written as a blank and one digit. Characters
// are taken by their Windows-1252 code (one that has none counts as "?").
QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text);

}  // namespace suite
