#include "receipts/ORStyles.h"

#include "platform/runtime/Runtime.h"

#include <array>
#include <cmath>

namespace ORStyles {
namespace {

// The words as the receipts store them: capitals, each with one trailing blank except the
// tens words.
const std::array<const char*, 10> kUnits = {
    "", "ONE ", "TWO ", "THREE ", "FOUR ", "FIVE ", "SIX ", "SEVEN ", "EIGHT ", "NINE "};
const std::array<const char*, 10> kHundreds = {
    "", "ONE HUNDRED ", "TWO HUNDRED ", "THREE HUNDRED ", "FOUR HUNDRED ", "FIVE HUNDRED ",
    "SIX HUNDRED ", "SEVEN HUNDRED ", "EIGHT HUNDRED ", "NINE HUNDRED "};
const std::array<const char*, 10> kTeens = {
    "TEN ", "ELEVEN ", "TWELVE ", "THIRTEEN ", "FOURTEEN ", "FIFTEEN ", "SIXTEEN ",
    "SEVENTEEN ", "EIGHTEEN ", "NINETEEN "};
const std::array<const char*, 10> kTens = {
    "", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};
// Scale of the five three-digit groups, from the left.
const std::array<const char*, 5> kScales = {"TRILLION ", "BILLION ", "MILLION ", "THOUSAND ", ""};

int Digit(QChar c) { return c.digitValue() < 0 ? 0 : c.digitValue(); }

// Two digits: 10 to 19 as one word; otherwise the tens word, a hyphen before a unit after a
// tens word or else a blank, then the unit. The blank stands even without a tens word.
void AppendTwoDigits(QString& words, int tens, int units) {
    if (tens == 1) {
        words += QLatin1String(kTeens[units]);
        return;
    }
    if (tens >= 2) words += QLatin1String(kTens[tens]);
    words += (units > 0 && tens > 1) ? QLatin1String("-") : QLatin1String(" ");
    if (units >= 1) words += QLatin1String(kUnits[units]);
}

// Every run of characters between blanks gets a capital first letter and small letters
// after it; a hyphen does not start a word, and the blanks stay as they are.
QString ProperWords(const QString& text) {
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c == QLatin1Char(' ')) {
            wordStart = true;
        } else {
            if (wordStart) c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

}  // namespace

namespace {

// The words of fifteen peso digits and two centavo digits.
QString Words(const QString& pesos, const QString& centavos, bool negative) {

    bool pesosAboveZero = false;
    bool pesosAboveOne = false;
    for (int i = 0; i < 15; ++i) {
        const int d = Digit(pesos[i]);
        if (d != 0) {
            pesosAboveZero = true;
            if (i < 14 || d > 1) pesosAboveOne = true;
        }
    }

    QString words;
    if (pesosAboveOne) {
        for (int group = 0; group < 5; ++group) {
            const int h = Digit(pesos[group * 3]);
            const int t = Digit(pesos[group * 3 + 1]);
            const int u = Digit(pesos[group * 3 + 2]);
            if (h == 0 && t == 0 && u == 0) continue;
            words += QLatin1String(kHundreds[h]);
            AppendTwoDigits(words, t, u);
            words += QLatin1String(kScales[group]);
        }
        words += QLatin1String("PESOS ");
    } else if (pesosAboveZero) {
        words = QStringLiteral("ONE PESO ");
    }

    const int ct = Digit(centavos[0]);
    const int cu = Digit(centavos[1]);
    const int cents = ct * 10 + cu;
    if (cents >= 2) {
        if (pesosAboveZero) words += QLatin1String("AND ");
        AppendTwoDigits(words, ct, cu);
        words += QLatin1String("CENTAVOS ");
    } else if (cents == 1) {
        if (pesosAboveZero) words += QLatin1String("AND ");
        words += QLatin1String("ONE CENTAVO ");
    }

    // One blank between words, also where a group has no tens word.
    QString result = ProperWords(words.simplified());
    if (negative && !result.isEmpty()) result.prepend(QStringLiteral("Minus "));
    return result;
}

}  // namespace

QString AmountInWords(double amount) {
    if (!std::isfinite(amount)) return QString();
    // Peso and centavo digits come from one formatted text, so they always belong together.
    const QString digits = rt::Format(std::fabs(amount), QStringLiteral("000000000000000.00"));
    if (digits.size() != 18) return QString();  // a thousand trillion or more: no words
    return Words(digits.left(15), digits.right(2), amount < 0);
}

QString AmountInWords(rt::Currency amount) {
    // Whole cents, exactly: every peso and centavo of the currency range keeps its words.
    const qint64 cents = amount.Cents();
    const quint64 whole = cents < 0 ? quint64(-(cents + 1)) + 1 : quint64(cents);
    const quint64 pesos = whole / 100;
    if (pesos >= 1000000000000000ULL) return QString();  // a thousand trillion or more
    return Words(QStringLiteral("%1").arg(pesos, 15, 10, QLatin1Char('0')),
                 QStringLiteral("%1").arg(whole % 100, 2, 10, QLatin1Char('0')), cents < 0);
}

}  // namespace ORStyles
