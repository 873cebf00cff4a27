// One entity record of a drawing being read, as its kind reads it: each
// modelled kind's readDxf, beside its writeDxf, makes the entity from the
// record's pairs with these checks and texts, and reads the records that
// follow it (vertices, attributes, end marker) through them. The DXF reader
// (dxf_reader.cpp) implements it; the bytes and pairs come from io/.
// Nothing read is trusted: a fault is an acad::Error naming the line.
#pragma once

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/acad/geometry.h"
#include "platform/acad/io/dxf_scan.h"

namespace acad::dxf {

class CodePage;

// Degrees as files write angles, to the host's radians.
inline constexpr double kRad = geom::kPi / 180.0;

// An angle of a file, in degrees, as the host keeps it: in radians, from 0
// to a turn, and the one value near it whose degrees, as a save writes them,
// read back as that same value. Otherwise each open and save would move it
// by a bit, and what is worked out from it (an arc's extents) with it.
inline double angleFromDegrees(double degrees) {
    double r = geom::normAngle(degrees * kRad);
    for (int i = 0; i < 4; ++i) {
        const double back = geom::normAngle(r * (180.0 / geom::kPi) * kRad);
        if (back == r) break;
        r = back;
    }
    return r;
}

class Reading {
public:
    using Pair = io::Pair;
    using Record = std::vector<Pair>;
    using Pairs = std::vector<std::pair<int, std::string>>;

    // The entity's pairs (up to the next record), and the line of its name.
    const Record& record() const { return *current_; }
    size_t line() const { return line_; }

    // ---- values, checked (of any record: the entity's or one after it)

    [[noreturn]] static void fail(size_t line, const std::string& what) { io::badLine(line, what); }
    static double real(const Pair& p) {
        const double d = number(p);
        if (std::fabs(d) > limits::kLargestNumber)
            fail(p.line, "número fuera de rango (código " + std::to_string(p.code) + ")");
        return d;
    }
    // A real of any size a double holds.
    static double number(const Pair& p) {
        std::string_view v = io::trim(p.value);
        double d = 0;
        if (io::plainDecimal(v, d)) return d;
        auto r = std::from_chars(v.data(), v.data() + v.size(), d);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size() || !std::isfinite(d))
            fail(p.line, "número no válido \"" + std::string(v.substr(0, 30)) + "\" (código " +
                             std::to_string(p.code) + ")");
        return d;
    }
    static long integer(const Pair& p) {
        std::string_view v = io::trim(p.value);
        long i = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), i);
        if (v.empty() || r.ec != std::errc() || r.ptr != v.data() + v.size())
            fail(p.line, "entero no válido \"" + std::string(v.substr(0, 30)) + "\" (código " +
                             std::to_string(p.code) + ")");
        return i;
    }
    // A number (a whole one when WHOLE) of any size, even beyond what a
    // double or a long holds: what the host keeps as its text and works
    // nothing out from (a header variable it does not use). What is no
    // number is refused as number() and integer() refuse it.
    static void numeral(const Pair& p, bool whole) {
        std::string_view v = io::trim(p.value);
        const char* end = v.data() + v.size();
        double d = 0;
        long i = 0;
        auto r = whole ? std::from_chars(v.data(), end, i) : std::from_chars(v.data(), end, d);
        if (r.ec == std::errc::result_out_of_range && r.ptr == end) return;
        if (whole)
            integer(p);
        else
            number(p);
    }
    // The point of CODE (its x; y and z at CODE + 10 and + 20), the last
    // given winning; 0 where none is.
    static Point pointOf(const Record& r, int code) {
        Point pt;
        for (auto& p : r) {
            if (p.code == code) pt.x = real(p);
            if (p.code == code + 10) pt.y = real(p);
            if (p.code == code + 20) pt.z = real(p);
        }
        return pt;
    }
    // The first value of CODE, or FALLBACK when R has none.
    static double realOf(const Record& r, int code, double fallback) {
        for (auto& p : r)
            if (p.code == code) return real(p);
        return fallback;
    }
    // The angle of CODE (degrees in the file) in radians (angleFromDegrees).
    static double angleOf(const Record& r, int code, double fallbackDegrees) {
        return angleFromDegrees(realOf(r, code, fallbackDegrees));
    }
    static long intOf(const Record& r, int code, long fallback) {
        for (auto& p : r)
            if (p.code == code) return integer(p);
        return fallback;
    }
    // Drawn in a mirrored plane (extrusion 0,0,-1); a tilted plane is not.
    static bool upsideDown(const Record& r) {
        return realOf(r, 230, 1) < 0 && realOf(r, 210, 0) == 0 && realOf(r, 220, 0) == 0;
    }
    // The plane (extrusion N) R gives a multiline text, when not the
    // drawing's own. Its insertion point and direction are the drawing's
    // coordinates whatever its plane, so that a mirrored plane is not
    // brought into ours: it is one of its own too.
    static bool multilinePlane(const Record& r, Point& n) {
        n = {realOf(r, 210, 0), realOf(r, 220, 0), realOf(r, 230, 1)};
        return !(n.x == 0 && n.y == 0 && n.z >= 0);
    }

    // Text of the file in UTF-8: escapes decoded, and older files' text
    // read in their code page.
    std::string decoded(const std::string& raw) const;
    std::string text(const Pair& p) const {
        std::string raw(p.value);
        return decoded(raw);
    }
    // A record name as tables allow it: characters they refuse become "_"
    // (a leading "*" of anonymous blocks stays).
    std::string symbol(const Pair& p, bool anonymous = false) const;

    // ---- the records that follow the entity's own

    // The next record's name (its code 0); the file ending is a fault.
    virtual Pair nextName() = 0;
    // That record's pairs, into R (whose room is used again).
    virtual void nextRecord(Record& r) = 0;
    // Room used again from record to record while one drawing is read, so
    // that a kind reading many records after its own takes no fresh memory
    // for each: for vertices, for other records (attributes, end markers),
    // and for the vertices a polyline gathers before they go to it.
    Record& vertexRoom() { return vertex_; }
    Record& skippedRoom() { return skipped_; }
    std::vector<PolylineBase::Vertex>& verticesRoom() { return vertices_; }

    // ---- what a kind hands back to the reader

    // The entity read names a text or dimension style, named in the
    // drawing's own once its tables are read.
    void namesStyle() { namesStyle_ = true; }
    // A record of TYPE the host keeps as read (R: its pairs, SUBS: the
    // records after it), or null when it cannot be kept.
    virtual EntityPtr keepAsRead(const std::string& type, const Record& r,
                                 const std::vector<std::pair<std::string, Record>>& subs) = 0;
    // The pairs worth keeping of R, a record after the entity's own (an
    // attribute), into OUT; false when R links to objects the host cannot
    // keep with it.
    virtual bool keepSubPairs(const Record& r, Pairs& out) = 0;
    // An old-style (R12) record of TYPE with the subclass markers R2000
    // wants; and whether PAIRS have any.
    static Pairs withMarkers(const std::string& type, const Pairs& pairs, long flags = 0);
    static bool hasMarker(const Pairs& pairs);
    // One record of KIND that the drawing read loses (told to the user).
    virtual void lost(const std::string& kind) = 0;
    // A block reference read: its block is looked up once the blocks are.
    virtual void reference(const std::shared_ptr<BlockReference>& ref) = 0;
    // A hatch's boundary object, by its handle in the file: linked once
    // every entity is read.
    virtual void boundarySource(const std::shared_ptr<Hatch>& hatch, std::string handle) = 0;

protected:
    explicit Reading(bool utf8);
    virtual ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    const Record* current_ = nullptr;  // the entity's record
    size_t line_ = 0;
    bool utf8_;
    std::unique_ptr<CodePage> codePage_;  // the drawing's, when not Windows-1252
    Record vertex_, skipped_;             // room used again from record to record
    std::vector<PolylineBase::Vertex> vertices_;
    bool namesStyle_ = false;  // the entity just made names a style
};

}  // namespace acad::dxf
