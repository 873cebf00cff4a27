#include "platform/acad/nesting.h"

#include <algorithm>
#include <unordered_map>

#include "platform/acad/limits.h"

namespace acad {

namespace {

// N, a count of entities, as a message gives it.
std::string entities(double n) {
    const auto whole = static_cast<long long>(n);
    return std::to_string(whole) + (whole == 1 ? " entidad" : " entidades");
}

}  // namespace

std::string measureNesting(const Document& doc, const std::vector<const BlockReference*>& modelReferences,
                           std::vector<double>* sizes,
                           const std::function<std::string(const BlockReference&)>& named) {
    const auto& blocks = doc.state().blocks;
    const size_t n = blocks.size();
    std::unordered_map<const BlockDefinition*, size_t> index;
    index.reserve(n);
    for (size_t i = 0; i < n; ++i) index.emplace(blocks[i].get(), i);
    constexpr size_t kNone = static_cast<size_t>(-1);
    auto blockOf = [&](const BlockReference& r) {
        auto b = findBlock(doc, r.Name());
        auto it = b ? index.find(b.get()) : index.end();
        return it == index.end() ? kNone : it->second;
    };
    // Each block's plain entities and the blocks it refers to, with the
    // copies each reference makes (an array reference, one per column and
    // row).
    struct Inner {
        size_t block;
        double copies;
    };
    std::vector<double> plain(n, 0);
    std::vector<std::vector<Inner>> inner(n);
    for (size_t i = 0; i < n; ++i)
        for (auto& e : blocks[i]->entities) {
            auto r = dynamic_cast<const BlockReference*>(e.get());
            size_t j = r ? blockOf(*r) : kNone;
            if (j == kNone)
                ++plain[i];
            else
                inner[i].push_back({j, r->copyCount()});
        }
    // Depth first, without recursion: a chain of blocks may be as long as
    // the file makes it. Sizes stop growing past the limit (so that nesting
    // that multiplies never overflows), depths past the deepest allowed.
    constexpr double kBeyond = static_cast<double>(limits::kMostEntities) + 1;
    constexpr size_t kTooDeep = limits::kDeepestNesting + 1;
    std::vector<double> size(n, 0);
    std::vector<size_t> depth(n, 1);
    std::vector<char> seen(n, 0);  // 0 not yet, 1 open, 2 measured
    struct Open {
        size_t block, next;
    };
    std::vector<Open> path;
    for (size_t root = 0; root < n; ++root) {
        if (seen[root]) continue;
        seen[root] = 1;
        path.push_back({root, 0});
        while (!path.empty()) {
            Open& at = path.back();
            if (at.next < inner[at.block].size()) {
                size_t j = inner[at.block][at.next++].block;
                if (seen[j] == 1) return "el bloque \"" + blocks[j]->name + "\" se contiene a sí mismo";
                if (seen[j] == 0) {
                    seen[j] = 1;
                    path.push_back({j, 0});
                }
                continue;
            }
            double s = plain[at.block];
            size_t d = 1;
            for (auto [j, copies] : inner[at.block]) {
                s = std::min(s + size[j] * copies, kBeyond);
                d = std::min(std::max(d, depth[j] + 1), kTooDeep);
            }
            size[at.block] = s;
            depth[at.block] = d;
            seen[at.block] = 2;
            path.pop_back();
        }
    }
    // What the references of model space open, and model space expanded:
    // each entity counts one, a reference what its block stands for, as
    // many times as it copies it.
    double total = 0;
    for (const BlockReference* r : modelReferences) {
        size_t j = blockOf(*r);
        if (j == kNone) continue;
        if (depth[j] > limits::kDeepestNesting)
            return "el bloque \"" + blocks[j]->name + "\" anida bloques en más de " +
                   std::to_string(limits::kDeepestNesting) + " niveles";
        const double placed = size[j] * r->copyCount();
        if (size[j] > static_cast<double>(limits::kMostEntities))
            return "el bloque \"" + blocks[j]->name + "\" anida demasiadas entidades";
        if (placed > static_cast<double>(limits::kMostEntities)) {
            // The block is within the limit: the array's copies are not.
            const int columns = std::max(r->columnCount(), 1), rows = std::max(r->rowCount(), 1);
            return "la referencia en matriz" + (named ? named(*r) : " de identificador " + r->Handle()) +
                   " hace " + std::to_string(static_cast<long long>(r->copyCount())) + " copias (" +
                   std::to_string(columns) + " columnas por " + std::to_string(rows) +
                   " filas) del bloque \"" + blocks[j]->name + "\", de " + entities(size[j]) +
                   " cada una: más de las " + entities(static_cast<double>(limits::kMostEntities)) +
                   " que admite un dibujo";
        }
        total = std::min(total + placed - 1, kBeyond);
    }
    if (total + static_cast<double>(doc.state().entities.size()) > static_cast<double>(limits::kMostEntities))
        return "los bloques del dibujo anidan demasiadas entidades";
    if (sizes) *sizes = std::move(size);
    return {};
}

}  // namespace acad
