#include "platform/acad/io/real_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace acad::io {

namespace {

constexpr uint64_t kPow10[20] = {1ULL,
                                 10ULL,
                                 100ULL,
                                 1000ULL,
                                 10000ULL,
                                 100000ULL,
                                 1000000ULL,
                                 10000000ULL,
                                 100000000ULL,
                                 1000000000ULL,
                                 10000000000ULL,
                                 100000000000ULL,
                                 1000000000000ULL,
                                 10000000000000ULL,
                                 100000000000000ULL,
                                 1000000000000000ULL,
                                 10000000000000000ULL,
                                 100000000000000000ULL,
                                 1000000000000000000ULL,
                                 10000000000000000000ULL};

// "00" to "99".
constexpr char kTwoDigits[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the eight digits of V < 10^8 to OUT, two at a time.
[[gnu::always_inline]] inline void eightDigits(uint32_t v, char* out) {
    const uint32_t high = v / 10000, low = v % 10000;
    std::memcpy(out, kTwoDigits + 2 * (high / 100), 2);
    std::memcpy(out + 2, kTwoDigits + 2 * (high % 100), 2);
    std::memcpy(out + 4, kTwoDigits + 2 * (low / 100), 2);
    std::memcpy(out + 6, kTwoDigits + 2 * (low % 100), 2);
}

// The text of ±J·10^E (0 < J < 10^19, J not a multiple of ten, the
// scientific exponent of two digits) as std::to_chars writes it: fixed
// notation unless scientific is shorter, ".0" after a whole number. Stores
// whole blocks of a fixed size rather than the exact lengths, so up to 48
// bytes from BUF may be written; returns the length of the text.
size_t writeDecimal(bool negative, uint64_t j, int exponent, char* buf) {
    const int bits = 64 - __builtin_clzll(j);
    int n = (bits * 1233) >> 12;  // floor(log10 2^bits): J has n or n + 1 digits
    if (j >= kPow10[n]) ++n;
    // Blocks of eight, as many as J needs, made independently of each
    // other; the digits are the last N of the 24.
    char all[48];
    eightDigits(static_cast<uint32_t>(j % 100000000), all + 16);
    if (n > 8) eightDigits(static_cast<uint32_t>(j / 100000000 % 100000000), all + 8);
    if (n > 16) eightDigits(static_cast<uint32_t>(j / 10000000000000000), all);
    const char* digits = all + 24 - n;

    const int point = n + exponent;  // digits before the decimal point
    const int fixedLen = exponent >= 0 ? point : point > 0 ? n + 1 : 2 - exponent;
    const int sciLen = n + (n > 1 ? 1 : 0) + 4;
    char* out = buf;
    if (negative) *out++ = '-';
    if (fixedLen <= sciLen) {
        if (exponent >= 0) {  // fewer than 24 zeros: otherwise scientific is shorter
            std::memcpy(out, digits, 24);
            std::memcpy(out + n, "000000000000000000000000", 24);
            out += point;
            std::memcpy(out, ".0", 2);
            out += 2;
        } else if (point > 0) {
            std::memcpy(out, digits, 24);
            std::memcpy(out + point + 1, digits + point, 24);
            out[point] = '.';
            out += n + 1;
        } else {  // "0." and fewer than four zeros: otherwise scientific is shorter
            std::memcpy(out, "0.000000", 8);
            out += 2 - point;
            std::memcpy(out, digits, 24);
            out += n;
        }
        return static_cast<size_t>(out - buf);
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        std::memcpy(out, digits + 1, 24);
        out += n - 1;
    }
    const int x = point - 1;
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    std::memcpy(out, kTwoDigits + 2 * std::abs(x), 2);
    out += 2;
    return static_cast<size_t>(out - buf);
}

// J·10^E with J's trailing zeros moved into E (J > 0): sixteen, eight, four,
// two and one at a time take up to 31, more than J < 10^19 can end in.
inline void dropTrailingZeros(uint64_t& j, int& exponent) {
    auto drop = [&](uint64_t power, int zeros) {
        if (j % power == 0) {
            j /= power;
            exponent += zeros;
        }
    };
    drop(10000000000000000, 16);
    drop(100000000, 8);
    drop(10000, 4);
    drop(100, 2);
    drop(10, 1);
}

// The text std::to_chars gives for V (shortest round trip) when V is an
// exact decimal of at most six places below 1e9, as most drawing coordinates
// are. Returns the length written to BUF, or 0 when it is not.
size_t shortDecimal(double v, char* buf) {
    double a = std::fabs(v);
    if (!(a < 1e9)) return 0;
    if (a == 0) {
        std::memcpy(buf, "0.0", 3);
        return 3;
    }
    // A decimal of D <= 6 places is one of six places too, so one test at
    // six places tells whether any will do. M / 10^6 is the double nearest
    // the decimal M·10^-6 (both exact, one rounding); below 1e15 no other
    // decimal of those places rounds to V. (Nearest whole number by
    // truncation, inline: only values within a hair of one pass the test.)
    double m6 = static_cast<double>(static_cast<long long>(a * 1e6 + 0.5));
    if (m6 / 1e6 != a) return 0;
    auto j = static_cast<uint64_t>(m6);
    int exponent = -6;
    if (j % 1000000 == 0) {  // a whole number
        j /= 1000000;
        exponent = 0;
    }
    dropTrailingZeros(j, exponent);
    return writeDecimal(v < 0, j, exponent, buf);
}

// The same text for the other values from 2^-9 up to 2^53 (coordinates worked
// out with roots and angles, mostly), found exactly in whole numbers: V is
// m·2^e, and every decimal that reads back as V lies in the interval halfway
// to its neighbours (ends included when m is even, as reading rounds ties to
// even). Scaled by 10^k to between 10^16 and 10^18, the interval is more
// than one unit wide and the scaled values fit 128 bits; the shortest
// decimal is the multiple of the largest power of ten the interval holds,
// the one nearest V (ties to even) when it holds several. Returns 0 outside
// that range.
size_t roundTripDecimal(double v, char* buf) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    const int e2 = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // floor(log2 |v|)
    if (e2 < -9 || e2 > 52) return 0;
    const uint64_t m = (bits & ((1ULL << 52) - 1)) | (1ULL << 52);
    const bool even = (m & 1) == 0;
    const int s = 54 - e2;  // |v| = 4m / 2^s
    // floor(log10 |v|) is est or est + 1 (est = floor(e2·log10 2)).
    const int est = (e2 * 78913) >> 18;
    const int k = 16 - est;  // 1 <= k <= 19
    using u128 = unsigned __int128;
    const uint64_t p10k = kPow10[k];
    const u128 exact = static_cast<u128>(4 * m) * p10k;  // |v|·10^k·2^s
    // Below a power of two the neighbour is half as far.
    const u128 below = m == (1ULL << 52) ? p10k : 2 * static_cast<u128>(p10k);
    const u128 lower = exact - below, upper = exact + 2 * static_cast<u128>(p10k);
    const u128 mask = (static_cast<u128>(1) << s) - 1;
    uint64_t lo = static_cast<uint64_t>(lower >> s) + ((lower & mask) != 0);
    if (!even && (lower & mask) == 0) ++lo;
    uint64_t hi = static_cast<uint64_t>(upper >> s);
    if (!even && (upper & mask) == 0) --hi;
    int p = 0;
    while (hi / 10 >= (lo + 9) / 10) {
        hi /= 10;
        lo = (lo + 9) / 10;
        ++p;
    }
    // The candidate nearest V at 10^p: V/10^p rounded, ties to even, kept
    // within the interval.
    const uint64_t whole = static_cast<uint64_t>(exact >> s);
    uint64_t j = p == 0 ? whole : whole / kPow10[p];
    const u128 rest = (static_cast<u128>(p == 0 ? 0 : whole % kPow10[p]) << s) | (exact & mask);
    const u128 half = static_cast<u128>(kPow10[p]) << s;  // compared doubled
    if (2 * rest > half || (2 * rest == half && (j & 1))) ++j;
    j = std::clamp(j, lo, hi);
    // J ends in no zero: J/10 would be a multiple of 10^(p+1) the interval
    // holds.
    return writeDecimal(v < 0, j, p - k, buf);
}

}  // namespace

// V's text without its line end: "0" for -0 and for what is not finite.
size_t realChars(double v, char* buf) {
    if (!std::isfinite(v) || v == 0) v = 0;
    if (size_t n = shortDecimal(v, buf)) return n;
    if (size_t n = roundTripDecimal(v, buf)) return n;
    size_t n = static_cast<size_t>(std::to_chars(buf, buf + 32, v).ptr - buf);
    if (!std::memchr(buf, '.', n) && !std::memchr(buf, 'e', n)) {
        buf[n++] = '.';
        buf[n++] = '0';
    }
    return n;
}

}  // namespace acad::io
