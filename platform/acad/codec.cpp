// Text of drawing files: UTF-8 inside the host, Windows-1252 in R2000 files.
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/acad/dxf_writer.h"

namespace acad::dxf {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 = unassigned).
const char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void putUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Next code point of UTF-8 text; a malformed byte stands for itself (Latin-1).
char32_t nextUtf8(const std::string& s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b >= 0xF0 && b < 0xF8 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    if (b >= 0x80 && extra == 0) {
        ++i;
        return b;
    }
    if (i + static_cast<size_t>(extra) >= s.size() + (extra ? 0 : 1)) {
        ++i;
        return b;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto n = static_cast<unsigned char>(s[i + k]);
        if ((n & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        c = (c << 6) | (n & 0x3F);
    }
    // An over-long form (C0 AF for "/"), a surrogate or a value beyond
    // Unicode is malformed too.
    constexpr char32_t kLeast[4] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[extra] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        ++i;
        return b;
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

// C as a reader of the drawing code page takes a character it has not:
// "\U+XXXX", and one beyond U+FFFF as the two of its UTF-16 surrogate pair.
void putEscape(std::string& out, char32_t c) {
    char buf[32];
    if (c > 0xFFFF) {
        c -= 0x10000;
        std::snprintf(buf, sizeof buf, "\\U+%04X\\U+%04X", static_cast<unsigned>(0xD800 + (c >> 10)),
                      static_cast<unsigned>(0xDC00 + (c & 0x3FF)));
    } else {
        std::snprintf(buf, sizeof buf, "\\U+%04X", static_cast<unsigned>(c));
    }
    out += buf;
}

// The code unit of the escape "\U+XXXX" (either case) at S[I], or the value
// of its first DIGITS hex digits; -1 when none is there.
long escapeAt(const std::string& s, size_t i, size_t digits = 4) {
    if (i + 3 + digits > s.size() || s[i] != '\\' || (s[i + 1] != 'U' && s[i + 1] != 'u') || s[i + 2] != '+')
        return -1;
    long c = 0;
    for (size_t k = i + 3; k < i + 3 + digits; ++k) {
        const char h = s[k];
        const int v = h >= '0' && h <= '9'   ? h - '0'
                      : h >= 'a' && h <= 'f' ? h - 'a' + 10
                      : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                             : -1;
        if (v < 0) return -1;
        c = c * 16 + v;
    }
    return c;
}
}  // namespace

std::string toCodePage(const std::string& utf8) {
    bool plain = true;
    for (unsigned char c : utf8) plain = plain && c < 0x80;
    if (plain) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = nextUtf8(utf8, i);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        int byte = -1;
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == c && c != 0) byte = 0x80 + k;
        if (byte >= 0)
            out += static_cast<char>(byte);
        else
            putEscape(out, c);
    }
    return out;
}

std::string fromCodePage(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        if (b < 0x80) {
            out += static_cast<char>(b);
        } else if (b < 0xA0) {
            char32_t c = kHigh[b - 0x80];
            putUtf8(out, c ? c : b);
        } else {
            putUtf8(out, b);
        }
    }
    return decodeEscapes(out);
}

std::string strayBytesAsLatin1(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) return text;
    std::string out(text, 0, i);
    out.reserve(text.size() + 8);
    while (i < text.size()) putUtf8(out, nextUtf8(text, i));
    return out;
}

std::string decodeEscapes(const std::string& s) {
    if (s.find("\\U+") == std::string::npos && s.find("\\u+") == std::string::npos) return s;
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const long c = escapeAt(s, i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A character beyond U+FFFF: its surrogate pair, high then low.
            const long low = escapeAt(s, i + 7);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                putUtf8(out, static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
                i += 14;
                continue;
            }
        } else if (c >= 0 && c < 0x20) {
            // Some writers put a character beyond U+FFFF in one escape of
            // eight digits ("\U+0001F600"), whose first four alone are a
            // control character: where the eight make such a character,
            // it is that one.
            const long wide = escapeAt(s, i, 8);
            const bool beyond = wide >= 0x10000 && wide <= 0x10FFFF;
            putUtf8(out, static_cast<char32_t>(beyond ? wide : c));
            i += beyond ? 11 : 7;
            continue;
        } else if (c >= 0 && !(c >= 0xDC00 && c <= 0xDFFF)) {
            putUtf8(out, static_cast<char32_t>(c));
            i += 7;
            continue;
        }
        // A surrogate alone stands for nothing: the text stays as it is.
        out += s[i++];
    }
    return out;
}

namespace {
// The system converter's name of a drawing's code page; empty for
// Windows-1252 and for names not known.
std::string converterName(std::string cp) {
    for (char& c : cp) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    std::string digits;
    if (cp.rfind("ANSI_", 0) == 0)
        digits = cp.substr(5);
    else if (cp.rfind("DOS", 0) == 0)
        digits = cp.substr(3);
    else
        return {};
    if (digits.empty() || digits.size() > 5 || digits == "1252") return {};
    for (char c : digits)
        if (c < '0' || c > '9') return {};
    return "CP" + digits;
}
}  // namespace

CodePage::CodePage(const std::string& dwgCodePage) {
    std::string name = converterName(dwgCodePage);
    if (name.empty()) return;
    iconv_t cd = ::iconv_open("UTF-8", name.c_str());
    if (cd != reinterpret_cast<iconv_t>(-1)) cd_ = cd;
}
CodePage::~CodePage() {
    if (cd_) ::iconv_close(static_cast<iconv_t>(cd_));
}

namespace {

// TEXT through the converter CD. At a sequence the converter cannot take,
// SKIP(at) appends what stands for it to OUT and returns how many bytes of
// TEXT from AT it stood for; the conversion goes on after them.
template <class Skip>
void convert(void* handle, const std::string& text, std::string& out, Skip skip) {
    auto cd = static_cast<iconv_t>(handle);
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start
    // A slice of the text at a time: at each sequence it cannot take, the
    // system's converter goes again over what it was given, which for a
    // long text of many such would take time as its length squared.
    constexpr size_t kSlice = 256;
    char buffer[4 * kSlice];  // what a slice becomes, most of the time
    char* in = const_cast<char*>(text.data());
    const char* end = text.data() + text.size();
    while (in < end) {
        size_t inLeft = std::min(static_cast<size_t>(end - in), kSlice);
        const bool last = in + inLeft == end;
        char* to = buffer;
        size_t toLeft = sizeof buffer;
        size_t r = ::iconv(cd, &in, &inLeft, &to, &toLeft);
        out.append(buffer, sizeof buffer - toLeft);
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // A character the slice cut: the next slice starts with it whole.
        if (errno == EINVAL && !last) continue;
        in += skip(static_cast<size_t>(in - text.data()));
        ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

}  // namespace

std::string CodePage::toUtf8(const std::string& bytes) const {
    bool plain = true;
    for (unsigned char c : bytes) plain = plain && c < 0x80;
    if (!cd_ || plain) return cd_ ? decodeEscapes(bytes) : fromCodePage(bytes);
    std::string out;
    // A byte that is no text of the code page (or a sequence cut short):
    // read as Windows-1252 reads it.
    convert(cd_, bytes, out, [&](size_t at) {
        out += fromCodePage(std::string(1, bytes[at]));
        return size_t{1};
    });
    return decodeEscapes(out);
}

CodePageWriter::CodePageWriter(const std::string& dwgCodePage) {
    std::string name = converterName(dwgCodePage);
    if (name.empty()) return;
    iconv_t cd = ::iconv_open(name.c_str(), "UTF-8");
    if (cd != reinterpret_cast<iconv_t>(-1)) cd_ = cd;
}
CodePageWriter::~CodePageWriter() {
    if (cd_) ::iconv_close(static_cast<iconv_t>(cd_));
}

std::string CodePageWriter::fromUtf8(const std::string& utf8) const {
    if (!cd_) return toCodePage(utf8);
    std::string out;
    // A character the code page has not (or malformed UTF-8): an escape.
    convert(cd_, utf8, out, [&](size_t at) {
        size_t i = at;
        putEscape(out, nextUtf8(utf8, i));
        return i - at;
    });
    return out;
}

}  // namespace acad::dxf
