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
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const bool negative = p != end && *p == u'-';
    if (negative) ++p;
    // Leading zeros add nothing; every digit after them is significant.
    const char16_t* const start = p;
    while (p != end && *p == u'0') ++p;
    const bool zeros = p != start;
    const char16_t* const whole = p;
    std::uint64_t digits = 0;
    while (p != end && char16_t(*p - u'0') <= 9) digits = digits * 10 + std::uint64_t(*p++ - u'0');
    if (!zeros && p == whole) return false;  // no digit before the point
    qsizetype significant = p - whole;
    qsizetype decimals = 0;
    if (p != end) {
        if (*p != u'.' || p + 1 == end) return false;
        const char16_t* const fraction = ++p;
        // Zeros right after the point add nothing while no digit but zero came before.
        if (digits == 0) {
            while (p != end && *p == u'0') ++p;
            significant -= p - fraction;
        }
        while (p != end && char16_t(*p - u'0') <= 9) digits = digits * 10 + std::uint64_t(*p++ - u'0');
        if (p != end) return false;
        decimals = p - fraction;
        significant += decimals;
    }
    if (significant > 15 || decimals > 22) return false;
    const double magnitude = double(digits) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace db::embedded
