// Group-code output of the DXF writer, shared by every entity kind.
#pragma once

#include <map>
#include <string>

#include "platform/acad/acad.h"

namespace acad::dxf {

// UTF-8 <-> the drawing code page (Windows-1252); characters outside it
// travel as \U+XXXX.
std::string toCodePage(const std::string& utf8);
std::string fromCodePage(const std::string& bytes);
// Turns \U+XXXX escapes of UTF-8 text into their characters.
std::string decodeEscapes(const std::string& utf8);

// The largest magnitude of a number in a drawing file (the reader refuses
// larger ones; the writer and the entities' members never make one).
constexpr double kLargestNumber = 1e100;

// A real as the writer writes it: shortest round trip, never "-0", always a
// decimal point.
std::string realText(double v);
// Group codes whose values are texts (converted to the code page on writing).
bool isTextCode(int code);
// A handle as the writer writes it: upper-case hexadecimal.
std::string handleText(unsigned long handle);

class Writer {
public:
    explicit Writer(const Document& doc, unsigned long firstHandle);

    void code(int c);
    void pair(int c, const char* v);
    void pair(int c, const std::string& v) { pair(c, v.c_str()); }
    void text(int c, const std::string& utf8);  // converted to the code page
    void pair(int c, int v);
    void real(int c, double v);
    void point(int c, Point p, bool withZ = true);
    std::string newHandle();
    // Starts an entity: type, handle, owner, common properties.
    void head(const Entity& e, const char* type);
    const std::string& lastHandle() const { return last_; }
    // Writes E whole (its kind's own group codes).
    void entity(const Entity& e) { e.writeDxf(*this); }

    // The bytes written so far (the writer's buffer is then done with).
    std::string take();
    // Room for EXPECTED bytes, so the buffer is seldom copied as it grows.
    void reserve(size_t expected) { out_.reserve(expected); }

    const Document& doc;
    std::string owner;                               // current block record
    std::map<const Entity*, std::string> dimBlocks;  // dimension -> its *D block
    std::map<const Entity*, std::string> handles;    // writer-given handles
    unsigned long next;

private:
    // At least N bytes of room at the end of what is written; commit() then
    // says where the writing stopped. Written straight into the buffer, one
    // group at a time.
    char* room(size_t n) {
        if (out_.size() - used_ < n) grow(n);
        return out_.data() + used_;
    }
    void commit(const char* end) { used_ = static_cast<size_t>(end - out_.data()); }
    void grow(size_t n);

    std::string out_;  // written bytes, then slack up to its size
    size_t used_ = 0;
    std::string last_;
};

}  // namespace acad::dxf
