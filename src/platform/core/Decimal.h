#pragma once
// Decimal numbers as the platform and the server mean them: a double is read as the decimal it was meant
// to be (its shortest round-trip text, or a stated number of significant digits), so rounding looks at
// "2.675" and not at the binary neighbour 2.67499999...
#include <string>

namespace erp::core {

struct Decimal {
    enum class Half { AwayFromZero, ToEven };

    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty means zero
    int point = 0;      // how many of `digits` lie left of the decimal point (may be negative or exceed)

    // `significant` 0 reads the shortest round-trip text; 15 also clears the noise that binary arithmetic
    // leaves in the last places (0.1 + 0.2 reads 0.3). Infinities and NaN read as zero.
    static Decimal fromDouble(double value, int significant = 0);
    static Decimal fromInteger(long long value);

    bool isZero() const { return digits.empty(); }
    double toDouble() const;
    long long toInteger() const; // the integer part, which the caller knows to fit

    // To `places` decimals (negative: tens, hundreds...).
    void roundTo(int places, Half half = Half::AwayFromZero);
    void truncateTo(int places);

    std::string integerDigits() const;            // "" for a value below one
    std::string fractionDigits() const;           // all of them, "" for an integer
    std::string fractionDigits(int places) const; // exactly `places`, padded with zeros
};

// The double nearest to the value rounded to `significant` digits.
double CleanDouble(double value, int significant = 15);

// a + b (or a - b) added as the decimals that a and b read as at `significant` digits, so that 100 - 99.99
// is 0.01 and not 0.0100000000000051.
double AddDecimal(double a, double b, bool subtract = false, int significant = 15);

} // namespace erp::core
