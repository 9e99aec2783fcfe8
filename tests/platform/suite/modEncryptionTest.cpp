// The scrambling of passwords and access codes: values worked out by hand from the rule,
// the blank-and-digit form of small values, the cycling of the key, and the round trip.

#include "platform/suite/modEncryption.h"

#include <gtest/gtest.h>

namespace {

const QString kKey = QLatin1String(suite::kEncryptionKey);

QString E(const QString& text) { return suite::EncryptDecrypt(QStringLiteral("E"), kKey, text); }
QString D(const QString& text) { return suite::EncryptDecrypt(QStringLiteral("D"), kKey, text); }

TEST(EncryptDecrypt, KnownValuesWorkedOutByHand) {
    // Start byte 6B (107). "A": (65 + 107) mod 255 = 172, xor "Z" (90) = 246 = F6.
    // "ab": a -> 204 xor 90 = 150 (96); b -> (98 + 150) = 248 xor "A" (65) = 185 (B9).
    // "abcde": c -> 284 mod 255 = 29 xor "Q" = 76 (4C); d -> 176 xor "W" = 231 (E7);
    //          e -> 332 mod 255 = 77 xor "E" (69) = 8, written as a blank and "8".
    const struct { const char* plain; const char* scrambled; } cases[] = {
        {"", "6B"}, {"A", "6BF6"}, {"ab", "6B96B9"}, {"abcde", "6B96B94CE7 8"},
        {"cashier", "6B94B479B66587B7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(E(QString::fromLatin1(c.plain)), QString::fromLatin1(c.scrambled)) << c.plain;
}

TEST(EncryptDecrypt, TheKeyIsUsedCyclicallyFromItsFirstLetter) {
    // Work out a 15-character text by the rule, independently of the routine's loop.
    const QString text = QStringLiteral("PASSWORD-LONGER");
    int p = suite::kEncryptionStartByte;
    QString expected = QString::number(p, 16).toUpper();
    for (int i = 0; i < text.size(); ++i) {
        const int keyCode = kKey.at(i % 13).unicode();  // the 14th takes "Z" again
        const int v = ((text.at(i).unicode() + p) % 255) ^ keyCode;
        expected += QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
        p = v;
    }
    EXPECT_EQ(E(text), expected);
    EXPECT_EQ(E(text).size(), 2 + 2 * text.size());
}

TEST(EncryptDecrypt, RoundTripsEveryTextIncludingSmallValuesAndAccentedLetters) {
    const QString texts[] = {
        QStringLiteral("abcde"),  // holds a value below 16
        QStringLiteral("supervisor"),
        QStringLiteral("2468"),
        QStringLiteral("a much longer secret than the key"),
        QString::fromUtf8("Ma\u00f1ana \u20ac5"),  // Windows-1252 letters and the euro sign
        QStringLiteral("' or '1'='1"),
    };
    for (const QString& t : texts) {
        const QString s = E(t);
        EXPECT_EQ(s.size(), 2 + 2 * t.size());
        for (QChar c : s) EXPECT_TRUE(QStringLiteral("0123456789ABCDEF ").contains(c)) << s.toStdString();
        EXPECT_EQ(D(s), t);
    }
}

TEST(EncryptDecrypt, OnlyTheCapitalModesDoAnything) {
    for (const char* mode : {"e", "d", "X", "", "EE"})
        EXPECT_EQ(suite::EncryptDecrypt(QString::fromLatin1(mode), kKey, QStringLiteral("abc")), QString()) << mode;
}

}  // namespace
