/*
 * Turns text into chained two-character hexadecimal values and back. Each value depends on the one
 * before it and on the next key character, so both directions must walk the text and key in step
 * from the same start byte. With an empty key "ABC" becomes "6BACEE32": 65 + 107 = 172, 66 + 172 =
 * 238, and 67 + 238 = 305, which wraps to 50.
 */
#include "platform/suite/modEncryption.h"

#include <array>

namespace suite {

namespace {

// Unicode of the Windows-1252 codes 0x80 to 0x9F (0 where the code page has no character).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0,
};

int AnsiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i) {
        if (kCp1252High[i] != 0 && kCp1252High[i] == u) return 0x80 + i;
    }
    return '?';
}

QChar FromAnsi(int code) {
    if (code >= 0x80 && code <= 0x9F) {
        const char16_t u = kCp1252High[code - 0x80];
        // A code with no character in the table comes back as the code itself.
        return u ? QChar(u) : QChar(code);
    }
    return QChar(code);
}

QString Hex2(int v) {
    // Right-aligned in two places: a value below 16 is a blank and one digit.
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

}  // namespace

QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text) {
    const int keyLen = key.size();
    if (mode == QLatin1String("E")) {
        int p = kEncryptionStartByte;
        QString out = Hex2(p);
        int k = 0;
        for (QChar c : text) {
            int v = (AnsiCode(c) + p) % 255;
            if (keyLen > 0) {
                // Counts from 1 and returns to 1 after the last key character, so a short key
                // repeats.
                k = (k < keyLen) ? k + 1 : 1;
                v ^= AnsiCode(key.at(k - 1)) & 0xFF;
            }
            out += Hex2(v);
            // The chain carries the value after the key was applied, which is what the other mode
            // reads back.
            p = v;
        }
        return out;
    }
    if (mode == QLatin1String("D")) {
        if (text.size() < 2) return QString();
        bool ok = false;
        int p = text.left(2).trimmed().toInt(&ok, 16);
        if (!ok) return QString();
        QString out;
        int k = 0;
        for (int i = 2; i < text.size(); i += 2) {
            const int v = text.mid(i, 2).remove(QLatin1Char(' ')).toInt(&ok, 16);
            if (!ok) return QString();
            int t = v;
            if (keyLen > 0) {
                k = (k < keyLen) ? k + 1 : 1;
                t ^= AnsiCode(key.at(k - 1)) & 0xFF;
            }
            // Undoes the wrap at 255: after 238, a 50 gives 255 + 50 - 238 = 67, the "C" again.
            t = (t <= p) ? 255 + t - p : t - p;
            out += FromAnsi(t & 0xFF);
            p = v;
        }
        return out;
    }
    return QString();
}

}  // namespace suite
