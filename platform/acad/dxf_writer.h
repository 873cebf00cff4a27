// Group-code output of the DXF writer, shared by every entity kind.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/acad/acad.h"
#include "platform/acad/limits.h"

namespace acad::dxf {

// UTF-8 <-> the drawing code page (Windows-1252); characters outside it
// travel as \U+XXXX.
std::string toCodePage(const std::string& utf8);
std::string fromCodePage(const std::string& bytes);
// Turns \U+XXXX escapes of UTF-8 text into their characters (a surrogate
// pair's two into one), and other writers' \U+0001F600 of eight digits
// into the one character beyond U+FFFF they make.
std::string decodeEscapes(const std::string& utf8);
// UTF-8 text with each byte that is no part of a UTF-8 character read as
// the Latin-1 letter it is (a stray 0xE9 is "é"), as the writer reads it.
std::string strayBytesAsLatin1(const std::string& text);

// Text of a drawing written in another code page (its $DWGCODEPAGE:
// "ANSI_1251", "ANSI_932", "DOS850"...), turned into UTF-8 by the system's
// converter (glibc's iconv). A code page the system has no converter for, or Windows-1252
// itself, reads as Windows-1252; a byte that is not text in it stands for
// itself as Windows-1252 does.
class CodePage {
public:
    explicit CodePage(const std::string& dwgCodePage);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;
    // Whether texts need the converter (not Windows-1252).
    bool other() const { return cd_ != nullptr; }
    std::string toUtf8(const std::string& bytes) const;

private:
    void* cd_ = nullptr;  // the system's converter
};

// UTF-8 text written in a drawing's own code page (one not Windows-1252 it
// was read in), characters the code page has not travelling as \U+XXXX.
class CodePageWriter {
public:
    explicit CodePageWriter(const std::string& dwgCodePage);
    ~CodePageWriter();
    CodePageWriter(const CodePageWriter&) = delete;
    CodePageWriter& operator=(const CodePageWriter&) = delete;
    bool ready() const { return cd_ != nullptr; }
    std::string fromUtf8(const std::string& utf8) const;

private:
    void* cd_ = nullptr;
};

// The largest magnitude of a number in a drawing file (the reader refuses
// larger ones; the writer and the entities' members never make one).
using limits::kLargestNumber;
// Whether the text value UTF8, as the writer writes it in the code page
// CODEPAGE (a drawing's kept $DWGCODEPAGE; empty: Windows-1252), escapes
// and all, fits on one line of a file the reader opens.
bool fitsLine(const std::string& utf8, const std::string& codePage);
// The same in the code page DOC is written in (Windows-1252 without DOC).
bool fitsLine(const std::string& utf8, const Document* doc);

// A real as the writer writes it: shortest round trip, never "-0", always a
// decimal point.
std::string realText(double v);
// Group codes whose values are texts (converted to the code page on writing).
bool isTextCode(int code);
// A handle as the writer writes it: upper-case hexadecimal.
std::string handleText(unsigned long handle);
// A text value as the writer writes it (code page, no control characters),
// without its line end.
std::string valueText(const std::string& utf8);

// Writes DOC to FD, a new empty file, through the writer's small buffer.
// Throws acad::Error for a drawing that cannot be written and
// std::system_error when the file does not take the bytes. Returns false
// when the header had to be written a second time (its handle seed was not
// the one the body left).
bool writeFile(const Document& doc, int fd);
// The whole drawing as text, formatted by THREADS threads (0: as many as
// its size is worth); the same bytes whatever their number.
std::string write(const Document& doc, unsigned threads);

class Writer {
public:
    // Where full chunks of written bytes go: CONTEXT, the bytes and their
    // count. Throws when they cannot be taken.
    using Sink = void (*)(void* context, const char* bytes, size_t count);

    // Keeps what is written, for take().
    explicit Writer(const Document& doc, unsigned long firstHandle);
    // Hands what is written to SINK in chunks of a fixed size, so a drawing
    // of any size is written through the same small buffer.
    Writer(const Document& doc, unsigned long firstHandle, Sink sink, void* context);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void code(int c);
    void pair(int c, std::string_view v);
    void pair(int c, const char* v) { pair(c, std::string_view(v)); }
    void pair(int c, const std::string& v) { pair(c, std::string_view(v)); }
    void text(int c, const std::string& utf8);  // converted to the code page
    // UTF-8 text in the drawing's code page, as text() writes it; and the
    // same made a value (no control characters) as valueText() makes it.
    std::string encoded(const std::string& utf8);
    std::string value(const std::string& utf8);
    // Whether the drawing's code page is another than Windows-1252 (one of
    // two bytes a character, maybe).
    bool otherCodePage() const;
    void pair(int c, int v);
    void real(int c, double v);
    void point(int c, Point p, bool withZ = true);
    std::string newHandle();
    // Code C and a new handle, straight into the buffer.
    void pairNewHandle(int c);
    // Bytes written as they are: group codes and values with their line
    // ends, made by valueText() or known to need nothing done.
    void raw(std::string_view bytes) {
        std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    // Starts an entity: type, handle, owner, common properties.
    void head(const Entity& e, const char* type);
    const std::string& lastHandle() const { return last_; }
    // Writes E whole (its kind's own group codes), then its extended data
    // unless it wrote them already.
    void entity(const Entity& e) {
        e.writeDxf(*this);
        if (tail_) tail();
    }
    // The extended data of the entity head() began, where they belong: at
    // the end of its own record, before the records an entity writes after
    // itself (vertices, attributes).
    void tail();
    // Writes kept pairs as read (texts to the code page).
    void kept(const std::vector<std::pair<int, std::string>>& pairs);

    // Hands what is still buffered to the sink.
    void flush();
    // Hands BYTES, already written elsewhere, to the sink after what is buffered.
    void put(std::string_view bytes);
    // Forgets what is buffered (a failed stretch of work).
    void discard() { used_ = 0; }
    // What is buffered, not yet handed to the sink.
    std::string_view unflushed() const { return {buf_.get(), used_}; }
    // The "*D" block written for a dimension (or a kept entity's picture);
    // null when it has none.
    const std::string* dimBlock(const Entity* e) const {
        auto it = names_->find(e);
        return it == names_->end() ? nullptr : &it->second;
    }
    // Reads the block names and the extension dictionaries FROM gives (a
    // writer of one stretch of its drawing).
    void shareBlockNames(const Writer& from) {
        names_ = &from.dimBlocks;
        extensions = from.extensions;
        objectHandles = from.objectHandles;
        recordHandle = from.recordHandle;
        imageReactors = from.imageReactors;
    }
    // The bytes written so far (the writer is then done with).
    std::string take();

    const Document& doc;
    std::string owner;                                         // current block record
    bool paper = false;                                        // writing paper space's entities
    std::unordered_map<const Entity*, std::string> dimBlocks;  // dimension -> its *D block
    // Entities' and table records' extension dictionaries kept, by their
    // owners (null: the drawing has none).
    const std::unordered_map<const void*, std::string>* extensions = nullptr;
    // The handles written for the objects kept as read, by their places
    // (empty: not written).
    const std::vector<std::string>* objectHandles = nullptr;
    // The handle written for the table record or block of a name, by its
    // kind (a KeptObject::To); null when none is written.
    std::function<const std::string*(int to, const std::string& name)> recordHandle;
    // The reactors made for images, by their images (null: none).
    const std::unordered_map<const void*, std::string>* imageReactors = nullptr;
    unsigned long next;

private:
    // At least N bytes of room at the end of what is written; commit() then
    // says where the writing stopped. Written straight into the buffer, one
    // group at a time.
    char* room(size_t n) {
        if (size_ - used_ < n) makeRoom(n);
        return buf_.get() + used_;
    }
    void commit(const char* end) { used_ = static_cast<size_t>(end - buf_.get()); }
    void makeRoom(size_t n);
    // head() of an entity with an extension dictionary, and what follows
    // the subclass marker in either.
    void headWithExtension(const Entity& e, const char* type, const std::string& extension);
    void commonProperties(const Entity& e);
    static void keep(void* self, const char* bytes, size_t count);

    std::unique_ptr<char[]> buf_;  // not zeroed: only written bytes are read
    size_t size_ = 0, used_ = 0;
    Sink sink_;
    void* context_;
    std::string kept_;  // what keep() was handed
    const std::unordered_map<const Entity*, std::string>* names_ = &dimBlocks;
    std::string last_;
    const std::vector<std::pair<int, std::string>>* tail_ = nullptr;
    std::unique_ptr<CodePageWriter> codePage_;  // opened at the first text that needs it
};

}  // namespace acad::dxf
