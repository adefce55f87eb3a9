/*
 * Does decimal arithmetic on doubles by way of their decimal digits, so that rounding and sums
 * follow the written number and not its binary neighbour. A value is a sign, a digit string and
 * `point`, the count of digits before the decimal mark: 2.675 is "2675" with point 1, and 0.05 is
 * "5" with point -1. Conversions and rounding end by stripping outer zeros, so zero is an empty
 * digit string with point 0. Sums go from double to digits, through 128-bit integers, and back to
 * double.
 */
#include "platform/core/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace erp::core {

namespace {
void stripZeros(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    // A dropped leading zero moves the mark, so "05" with point 0 becomes "5" with point -1.
    // Trailing zeros go without touching point.
    d.point -= int(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.point = 0;
}
} // namespace

Decimal Decimal::fromDouble(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    // Infinities and NaN come back as zero digits, so callers that must keep them test isfinite
    // first.
    if (value == 0 || !std::isfinite(value)) return d;
    char buf[64];
    // Without a digit count, to_chars gives the shortest text that reads back as the same double.
    const auto res = significant > 0 ? std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                     std::chars_format::scientific, significant - 1)
                                     : std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                                                     std::chars_format::scientific);
    const std::string_view text(buf, std::size_t(res.ptr - buf)); // "2.675e+00"
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') d.digits += c;
    int exp = 0;
    std::string_view ex = text.substr(e + 1);
    const bool negExp = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
    std::from_chars(ex.data(), ex.data() + ex.size(), exp);
    // Scientific text has one digit before the mark, so point is the exponent plus one:
    // "2.675e+00" gives 1.
    d.point = (negExp ? -exp : exp) + 1;
    stripZeros(d);
    return d;
}

Decimal Decimal::fromInteger(long long value) {
    Decimal d;
    d.negative = value < 0;
    d.digits = std::to_string(value);
    // The sign is cut from the text instead of negating the value, because the lowest long long
    // has no positive counterpart.
    if (d.negative) d.digits.erase(0, 1);
    d.point = int(d.digits.size());
    stripZeros(d);
    return d;
}

double Decimal::toDouble() const {
    if (digits.empty()) return 0.0;
    const std::string text = digits + "e" + std::to_string(point - int(digits.size()));
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return negative ? -v : v;
}

long long Decimal::toInteger() const {
    const std::string s = integerDigits();
    // from_chars leaves v at 0 when there are no whole digits, as for 0.5, or when they exceed
    // long long.
    long long v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return negative ? -v : v;
}

void Decimal::roundTo(int places, Half half) {
    // `keep` is how many digits survive. For 2.665 to two places it is 3, the dropped digit is a
    // lone 5, and the result is 2.67 away from zero, or 2.66 otherwise since the 6 before it is
    // even.
    const long keep = long(point) + places;
    if (keep >= long(digits.size())) return;
    bool up = false;
    if (keep >= 0) {
        const char first = digits[std::size_t(keep)];
        if (first != '5')
            up = first > '5';
        else if (long(digits.size()) > keep + 1 || half == Half::AwayFromZero)
            up = true; // more than a half, or a half rounded away
        else
            up = keep > 0 && (digits[std::size_t(keep - 1)] - '0') % 2 == 1;
        digits.resize(std::size_t(keep));
    } else {
        // The first digit lies below the tenth of the last kept place, so the value is under a
        // half and becomes zero.
        digits.clear();
    }
    if (up) {
        // The carry runs through nines: 9.99 to one place keeps "99", turns to "00", then gains a
        // leading 1 and point 2, which is 10.
        long i = keep - 1;
        while (i >= 0 && digits[std::size_t(i)] == '9')
            digits[std::size_t(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[std::size_t(i)];
        }
    }
    stripZeros(*this);
}

void Decimal::truncateTo(int places) {
    const long keep = long(point) + places;
    if (keep >= long(digits.size())) return;
    if (keep <= 0)
        digits.clear();
    else
        digits.resize(std::size_t(keep));
    stripZeros(*this);
}

std::string Decimal::integerDigits() const {
    if (point <= 0) return {};
    std::string s = digits.substr(0, std::size_t(std::min<int>(point, int(digits.size()))));
    // Stripped trailing zeros are put back: "12" with point 4 reads "1200".
    if (point > int(s.size())) s.append(std::size_t(point) - s.size(), '0');
    return s;
}

std::string Decimal::fractionDigits() const {
    if (point >= int(digits.size())) return {};
    if (point >= 0) return digits.substr(std::size_t(point));
    return std::string(std::size_t(-point), '0') + digits;
}

// Pads with zeros or cuts, without rounding: 2.675 to two places gives "67", so round beforehand
// if the last digit matters.
std::string Decimal::fractionDigits(int places) const {
    std::string s;
    for (int k = 0; k < places; ++k) {
        const long idx = long(point) + k;
        s += idx >= 0 && idx < long(digits.size()) ? digits[std::size_t(idx)] : '0';
    }
    return s;
}

// With 15 significant digits, 0.30000000000000004 becomes 0.3.
double CleanDouble(double value, int significant) {
    return std::isfinite(value) ? Decimal::fromDouble(value, significant).toDouble() : value;
}

double AddDecimal(double a, double b, bool subtract, int significant) {
    const double plain = subtract ? a - b : a + b;
    if (!std::isfinite(a) || !std::isfinite(b)) return plain;
    const Decimal x = Decimal::fromDouble(a, significant), y = Decimal::fromDouble(b, significant);
    if (x.isZero() || y.isZero()) return CleanDouble(plain, significant);
    // Both as integers times 10^low; past 36 digits apart the smaller one cannot show in a double anyway.
    const int lowX = x.point - int(x.digits.size()), lowY = y.point - int(y.digits.size());
    const int low = std::min(lowX, lowY);
    const int high = std::max(x.point, y.point);
    // Within this span each scaled operand is below 10^36, so both and their sum fit a signed
    // 128-bit integer.
    if (high - low > 36) return CleanDouble(plain, significant);
    auto mantissa = [low](const Decimal& d, int lowD) {
        __int128 m = 0;
        for (char c : d.digits)
            m = m * 10 + (c - '0');
        // Scaling to the shared exponent: for 1.5 + 0.25, low is -2, the operands become 150 and
        // 25, and 175 is read back as "175e-2".
        for (int k = low; k < lowD; ++k)
            m *= 10;
        return d.negative ? -m : m;
    };
    __int128 sum = mantissa(x, lowX);
    const __int128 other = mantissa(y, lowY);
    sum = subtract ? sum - other : sum + other;
    // Exact cancellation returns a positive zero here, so the loop below has at least one digit to
    // write.
    if (sum == 0) return 0.0;
    const bool negative = sum < 0;
    unsigned __int128 u = negative ? (unsigned __int128)(-sum) : (unsigned __int128)sum;
    std::string digits;
    while (u > 0) {
        digits.insert(digits.begin(), char('0' + int(u % 10)));
        u /= 10;
    }
    const std::string text = digits + "e" + std::to_string(low);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (negative) v = -v;
    // Within the significant digits the text read is already the nearest double.
    return int(digits.size()) <= significant ? v : CleanDouble(v, significant);
}

} // namespace erp::core
