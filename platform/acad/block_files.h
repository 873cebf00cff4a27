// Block drawings as read from their files, kept for the whole run while a
// file's bytes stay the same. Gained: the generators insert the same few
// drawings into every new drawing, and reading one costs far more than
// copying what it holds. Tested by tests/acad/test_dxf.cpp
// (BlockDrawingInsertedIntoOneDrawingAfterAnother: each drawing gets records
// and entities of its own, a file changed in place is read again, a drawing
// with blocks of its own comes in whole every time;
// InsertBlockReadsTheDrawingOnceAndBringsItsLayers).
#pragma once

#include <memory>
#include <string>

namespace acad {

class Document;

namespace block_files {

// The drawing kept for FILE when it was read from these BYTES; null
// otherwise. Callers copy what it holds: it is shared, and never changes.
std::shared_ptr<const Document> find(const std::string& file, const std::string& bytes);
// Keeps DRAWING, read from FILE's BYTES, when it can be copied exactly
// (plain entities, no blocks); false when it is not kept.
bool keep(const std::string& file, const std::string& bytes, const std::shared_ptr<const Document>& drawing);

}  // namespace block_files

}  // namespace acad
