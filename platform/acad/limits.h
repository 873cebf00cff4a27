// What a drawing may hold: the one set of bounds that the entities' setters,
// the DXF writer and the DXF reader all keep, so that whatever can be drawn
// can be saved, and whatever is saved can be opened again.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>

#include "platform/acad/types.h"

namespace acad::limits {

// ---- numbers

// The largest magnitude of any real in a drawing file: the reader refuses
// larger ones and the writer never writes one. (A header variable the host
// does not use is kept as its text, whatever its size: nothing is worked
// out from it.)
constexpr double kLargestNumber = 1e100;
// The largest magnitude of what an entity holds: a coordinate, a size
// (radius, height, width, scale, bulge) or an angle in degrees. A tenth of
// what a file holds, so that what a save works out from them (a
// dimension's lines and text, a view's centre and size) stays within it.
constexpr double kLargestCoordinate = kLargestNumber / 10;

// False for NaN and the infinities too: each test is written so that a NaN
// fails it.
inline bool number(double v) { return std::fabs(v) <= kLargestNumber; }
inline bool coordinate(double v) { return std::fabs(v) <= kLargestCoordinate; }
inline bool point(Point p) { return coordinate(p.x) && coordinate(p.y) && coordinate(p.z); }
// A size that must be more than nothing (radius, text height, scale).
inline bool size(double v) { return v > 0 && v <= kLargestCoordinate; }
// A width, which may be none.
inline bool width(double v) { return v >= 0 && v <= kLargestCoordinate; }
// An angle in radians, written in degrees.
inline bool angle(double radians) {
    return std::fabs(radians * (180 / 3.14159265358979323846)) <= kLargestCoordinate;
}

// ---- counts and sizes of a file

// Entity records of a file, and the plain entities its references to
// blocks stand for, nested blocks expanded and every copy of an array
// reference counted.
constexpr size_t kMostEntities = 20'000'000;
// Vertices of one polyline or one hatch.
constexpr size_t kMostVertices = 1'000'000;
// Boundary loops of one hatch.
constexpr size_t kMostLoops = 100'000;
// Records of the layer, linetype, text style and dimension style tables
// together.
constexpr size_t kMostTableRecords = 100'000;
// Group codes of one record: a polyline of the most vertices, each with
// its widths and bulge, and its own codes.
constexpr size_t kMostPairs = 6 * kMostVertices;
// Settings of one dimension style kept as read (those the host has no
// variable for), and links of it to blocks and linetypes.
constexpr size_t kMostKeptSettings = 1000;
// Group codes of one layout's plot and layout settings kept as read.
constexpr size_t kMostLayoutPairs = 1000;
// Variables (DICTIONARYVAR) of a drawing kept as read.
constexpr size_t kMostKeptVariables = 10'000;
// Objects of a drawing (dictionaries, extension data, styles the host has
// no model of) kept as read, and classes of a file kept with them.
constexpr size_t kMostKeptObjects = 1'000'000;
constexpr size_t kMostKeptObjectPairs = 20'000'000;  // of all of them together
constexpr size_t kMostKeptClasses = 10'000;
// Levels of blocks within blocks that a reference may open.
constexpr size_t kDeepestNesting = 64;
// Bytes of one line of a file: a text value as written, in the drawing's
// code page, escapes and all (the reader refuses a text it keeps that would
// be longer once written).
constexpr size_t kLongestLine = 1'000'000;

// Characters (not bytes: a name is UTF-8) of a table record's or block's name.
constexpr size_t kLongestName = 255;
inline bool nameLength(const std::string& utf8) {
    size_t chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return chars <= kLongestName;
}

}  // namespace acad::limits

namespace acad {

// The setters' refusals of what is beyond the limits. The tests are inline
// (every coordinate of every entity passes them), the refusals not.
[[noreturn]] void refusePoint();   // "Punto no válido"
[[noreturn]] void refuseNumber();  // "Valor no válido"
[[noreturn]] void refuseResult();  // what a change works out is beyond them
[[noreturn]] void refuseLongText();
inline void checkPoint(Point p) {
    if (!limits::point(p)) [[unlikely]]
        refusePoint();
}
inline void checkCoordinate(double d) {
    if (!limits::coordinate(d)) [[unlikely]]
        refuseNumber();
}
inline void checkAngle(double radians) {
    if (!limits::angle(radians)) [[unlikely]]
        refuseNumber();
}

}  // namespace acad
