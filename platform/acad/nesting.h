// How a drawing's blocks nest, measured alike by the reader on opening and
// by the writer before saving, so that both draw the line at one place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/acad/state.h"

namespace acad {

// Measures the blocks of DOC: how many plain entities one reference to each
// stands for, nested blocks expanded (into SIZES, by the order of the
// drawing's blocks, when given), and how many levels of blocks it opens.
// Returns what is beyond the limits, in Spanish, or nothing: a block that
// contains itself; among the blocks model space refers to (MODELREFERENCES)
// one that opens more levels than the limit or stands for more entities;
// model space standing for more entities, its references expanded. Blocks
// no reference opens may nest as deep as they like. An array reference
// whose copies make more entities than a drawing holds, its block not, is
// named itself: as NAMED calls it (" de identificador 2A"), its block and
// copies.
std::string measureNesting(const Document& doc, const std::vector<const BlockReference*>& modelReferences,
                           std::vector<double>* sizes = nullptr,
                           const std::function<std::string(const BlockReference&)>& named = {});

}  // namespace acad
