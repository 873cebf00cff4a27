#include "platform/acad/block_files.h"

#include <mutex>
#include <unordered_map>

#include "platform/acad/state.h"

namespace acad::block_files {

namespace {

// Only drawings whose copies are exact are kept: plain entities, no blocks.
class KeptBlockFiles {
public:
    std::shared_ptr<const Document> find(const std::string& file, const std::string& bytes) {
        std::lock_guard<std::mutex> lock(m_);
        auto it = kept_.find(file);
        return it != kept_.end() && it->second.bytes == bytes ? it->second.drawing : nullptr;
    }
    // Keeps DRAWING, read from FILE's BYTES, when it can be copied exactly;
    // false when it is not kept.
    bool keep(const std::string& file, const std::string& bytes,
              const std::shared_ptr<const Document>& drawing) {
        if (bytes.size() > kLargest || !copiesExactly(*drawing)) return false;
        std::lock_guard<std::mutex> lock(m_);
        if (kept_.size() >= kMost && !kept_.count(file)) kept_.clear();
        kept_[file] = {bytes, drawing};
        return true;
    }

private:
    static constexpr size_t kMost = 64;
    static constexpr size_t kLargest = 1 << 20;

    static bool copiesExactly(const Document& d) {
        const auto& s = d.state();
        if (!s.blocks.empty()) return false;
        for (auto& e : s.entities) {
            PlainKind plain;
            e->accept(plain);
            if (!plain.yes) return false;
        }
        return true;
    }

    // The kinds whose copy stands alone: no block, style table or kept
    // record of the drawing behind it.
    struct PlainKind : EntityVisitor {
        bool yes = false;
        void visit(const Line&) override { yes = true; }
        void visit(const Polyline&) override { yes = true; }
        void visit(const LWPolyline&) override { yes = true; }
        void visit(const Arc&) override { yes = true; }
        void visit(const Circle&) override { yes = true; }
        void visit(const Text&) override { yes = true; }
        void visit(const MText&) override { yes = true; }
    };

    struct Kept {
        std::string bytes;
        std::shared_ptr<const Document> drawing;
    };
    std::mutex m_;
    std::unordered_map<std::string, Kept> kept_;
};

KeptBlockFiles& keptBlockFiles() {
    static auto* kept = new KeptBlockFiles;  // never destroyed: drawings may be made until the end
    return *kept;
}

}  // namespace

std::shared_ptr<const Document> find(const std::string& file, const std::string& bytes) {
    return keptBlockFiles().find(file, bytes);
}

bool keep(const std::string& file, const std::string& bytes, const std::shared_ptr<const Document>& drawing) {
    return keptBlockFiles().keep(file, bytes, drawing);
}

}  // namespace acad::block_files
