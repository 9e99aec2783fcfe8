#pragma once

#include <QStringView>

#include <cstdint>

namespace db::embedded {

// Reads a plain decimal ("850.50", "-3", "0012"): an optional minus, digits, and at most one
// point followed by digits. Gives the same double as a full conversion would, without making
// a text of it: with at most 15 significant digits and 22 decimals the digits and the power
// of ten are exact doubles, and one division rounds their quotient correctly. False for
// anything else (an exponent, a plus, "5.", more digits), which the caller converts the long
// way.
inline bool ReadPlainDecimal(QStringView text, double& value) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    qsizetype i = 0;
    const qsizetype n = text.size();
    const bool negative = n > 0 && text[0] == u'-';
    if (negative) ++i;
    std::uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    bool any = false;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            any = true;
            if (digits != 0 || c != u'0') ++significant;
            if (significant > 15) return false;
            digits = digits * 10 + std::uint64_t(c - u'0');
            if (point && ++decimals > 22) return false;
        } else if (c == u'.' && !point && any && i + 1 < n) {
            point = true;
        } else {
            return false;
        }
    }
    if (!any) return false;
    const double magnitude = double(digits) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace db::embedded
