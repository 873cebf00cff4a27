// Large drawings are written by several threads: the bytes must be the ones
// a single thread writes, and a failure in any thread must end the save
// cleanly.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/acad/acad.h"
#include "platform/acad/dxf_threads.h"
#include "platform/acad/dxf_writer.h"
#include "platform/acad/io/pool.h"
#include "tests/acad/test_support.h"

using namespace acad;

namespace {

// Entities of other programs kept as read (a 3D polyline with its vertices,
// a spline) and a block, then thousands of every kind the host writes.
void buildLarge(Document& d, const std::string& dir) {
    const std::string other =
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nPUERTA\n70\n0\n10\n0\n20\n0\n30\n0\n0\nCIRCLE\n8\n0\n10\n1\n20\n"
        "1\n40\n1\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nPOLYLINE\n8\n0\n66\n1\n70\n8\n0\nVERTEX\n8\n0\n10\n1\n20\n1\n30\n2\n70\n32\n0\nVERTEX\n8\n0\n10\n"
        "3"
        "\n20\n1\n30\n5\n70\n32\n0\nSEQEND\n"
        "0\nSPLINE\n8\n0\n70\n8\n71\n3\n72\n0\n73\n0\n"
        "0\nINSERT\n8\n0\n2\nPUERTA\n10\n50\n20\n50\n30\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    std::string p = dir + "/otro.dxf";
    acadtest::writeText(p, other);
    d.Open(p);
    d.Layers().Add("pórtico")->Color(151);
    auto& ms = d.ModelSpace();
    for (int i = 0; i < 6000; ++i) {
        double x = (i % 100) * 130.0, y = (i / 100) * 90.0;
        ms.AddLine({x, y, 0}, {x + 80.25, y + 40, 0});
        auto p = ms.AddPolyline({x, y, 0, x + 50, y, 0, x + 50, y + 50, 0, x, y, 0});
        p->SetBulge(1, 0.4);
        p->Layer("pórtico");
        ms.AddText("NAVE " + std::to_string(i), {x, y, 0}, 25);
        ms.AddArc({x, y, 0}, 30, 0.1, 2.5);
        if (i % 20 == 0) ms.AddDimAligned({x, y, 0}, {x + 90, y, 0}, {x + 45, y + 20, 0});
        if (i % 100 == 0) ms.AddHatch(0, "SOLID", true)->AppendOuterLoop({p});
        if (i % 500 == 0) ms.InsertBlock({x, y, 0}, "PUERTA", 1, 1, 1, 0);
    }
    d.Groups().Add("nave")->AppendItems({ms.Item(3), ms.Item(40)});
}

class DxfThreads : public ::testing::Test {
protected:
    void SetUp() override { dir = acadtest::scratchDir(); }
    void TearDown() override {
        if (!HasFailure()) std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string dir;
};

TEST_F(DxfThreads, ManyThreadsWriteTheBytesOfOne) {
    Document d;
    buildLarge(d, dir);
    const std::string one = dxf::write(d, 1);
    for (unsigned threads : {2u, 3u, 8u}) EXPECT_TRUE(dxf::write(d, threads) == one) << threads << " threads";

    // The drawing is measured by threads taking runs of entities as they
    // come free, whatever the order: the dimensions' blocks still follow
    // the dimensions' order in the drawing.
    const size_t entities = one.find("\nENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    int dimensions = 0;
    for (size_t at = one.find("\nDIMENSION\n", entities); at != std::string::npos;
         at = one.find("\nDIMENSION\n", at + 1)) {
        const size_t name = one.find("\n  2\n", at);
        ASSERT_NE(name, std::string::npos);
        ASSERT_EQ(one.substr(name + 5, one.find('\n', name + 5) - name - 5),
                  "*D" + std::to_string(++dimensions));
    }
    EXPECT_EQ(dimensions, 300);

    // Straight to a file: the header written first carries the right handle
    // seed, and the file holds the same bytes.
    std::string p = dir + "/directo.dxf";
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(dxf::writeFile(d, fd));
    ::close(fd);
    EXPECT_TRUE(acadtest::readText(p) == one);

    d.SaveAs(p);
    EXPECT_TRUE(acadtest::readText(p) == one);
}

// A file is written in whole units, what does not fill one kept for what
// comes next: whatever the file's length, alone or by several threads, it
// holds the drawing's text exactly, and a file written over is cut to it.
TEST_F(DxfThreads, FilesOfAnyLengthHoldTheTextWhole) {
    Document d;
    auto& ms = d.ModelSpace();
    const std::string p = dir + "/largos.dxf";
    for (int n = 0; n < 3000; n += 1 + n / 5) {
        while (ms.Count() < n) {
            const double i = ms.Count();
            ms.AddLine({i, i * 0.37, 0}, {i + 1.5, std::sqrt(i), 0});
        }
        d.SaveAs(p);
        ASSERT_TRUE(acadtest::readText(p) == dxf::write(d, 1)) << n << " lines";
    }
    Document small;
    small.SaveAs(p);  // over the largest
    EXPECT_TRUE(acadtest::readText(p) == dxf::write(small, 1));
}

// Two drawings saved at once (the threads kept for saving are busy with one
// of them) still give each its own bytes.
TEST_F(DxfThreads, TwoDrawingsSavedAtOnce) {
    Document a, b;
    buildLarge(a, dir);
    buildLarge(b, dir);
    b.ModelSpace().AddCircle({1, 2, 0}, 3);
    const std::string textA = dxf::write(a, 1), textB = dxf::write(b, 1);
    for (int round = 0; round < 3; ++round) {
        std::thread other([&] { b.SaveAs(dir + "/b.dxf"); });
        a.SaveAs(dir + "/a.dxf");
        other.join();
        EXPECT_TRUE(acadtest::readText(dir + "/a.dxf") == textA);
        EXPECT_TRUE(acadtest::readText(dir + "/b.dxf") == textB);
    }
}

// References to a block that multiplies beyond what is expanded are measured
// by the block's extents, which the first threads to measure one work out
// and keep: many threads measuring at once give what one thread does.
TEST_F(DxfThreads, BlocksThatMultiplyAreMeasuredByManyThreadsAtOnce) {
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nA\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 200; ++i)
        text += "0\nLINE\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n11\n" + std::to_string(i) + "\n21\n1\n";
    text += "0\nENDBLK\n0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int i = 0; i < 600; ++i) text += "0\nINSERT\n8\n0\n2\nA\n10\n0\n20\n" + std::to_string(i) + "\n";
    text += "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
    acadtest::writeText(dir + "/anidados.dxf", text);
    auto build = [&](Document& d) {
        d.Open(dir + "/anidados.dxf");
        // A reference every twenty lines: 150 of them stand for 18,000,000
        // lines, within what a drawing file may expand to.
        for (int i = 0; i < 3000; ++i) {
            if (i % 20 == 0) d.ModelSpace().InsertBlock({i * 250.0, 0, 0}, "B", 1, 1, 1, i * 0.001);
            d.ModelSpace().AddLine({0, -10.0 * i, 0}, {5, -10.0 * i, 0});
        }
    };
    Document many, one;
    build(many);
    build(one);
    auto ref = std::dynamic_pointer_cast<BlockReference>(many.ModelSpace().Item(0));
    ASSERT_TRUE(ref);
    ASSERT_GT(ref->ExpandedCount(), 100'000);
    const std::string byMany = dxf::write(many, 8);  // the blocks' extents found by many threads
    EXPECT_TRUE(byMany == dxf::write(one, 1));
    EXPECT_TRUE(byMany == dxf::write(many, 1));
}

// Work handed out piece by piece: every piece once, on a thread of those
// asked for; a failure reaches the caller, and pieces not yet taken when it
// is known are left (seen on one thread, where that moment is certain; on
// several, the others may take pieces until they learn of it).
TEST(DxfPieces, EveryPieceOnceAndFailuresReachTheCaller) {
    for (unsigned threads : {1u, 3u, 8u}) {
        std::vector<std::atomic<int>> seen(1000);
        std::atomic<bool> threadInRange{true};
        io::eachPiece(seen.size(), threads, [&](unsigned t, size_t piece) {
            if (t >= threads) threadInRange = false;
            ++seen[piece];
        });
        EXPECT_TRUE(threadInRange) << threads;
        for (auto& s : seen) ASSERT_EQ(s.load(), 1) << threads << " threads";

        std::vector<std::atomic<int>> ran(100000);
        EXPECT_THROW(io::eachPiece(ran.size(), threads,
                                   [&](unsigned, size_t piece) {
                                       ++ran[piece];
                                       if (piece == 10) throw std::runtime_error("pieza");
                                   }),
                     std::runtime_error);
        for (auto& r : ran) ASSERT_LE(r.load(), 1) << threads << " threads";
        if (threads == 1) {
            for (size_t piece = 0; piece < ran.size(); ++piece)
                ASSERT_EQ(ran[piece].load(), piece <= 10) << piece;
        }
    }
}

// Slices handed to the threads: every one exactly once whether the threads
// are still finishing the last job or asleep (woken one by another), and the
// caller takes any slice no thread has taken by the time it is free; a
// failure in any slice, whoever runs it, reaches the caller and leaves the
// threads ready for the next job.
TEST(DxfSlices, EverySliceOnceWhetherTheThreadsAreBusyOrAsleep) {
    using namespace std::chrono_literals;
    for (int round = 0; round < 45; ++round) {
        if (round % 3 != 0) std::this_thread::sleep_for(3ms);  // long enough for them to sleep
        std::vector<std::atomic<int>> seen(8 * 37 + 5);
        io::eachSlice(seen.size(), 8, [&](size_t a, size_t b) {
            for (size_t i = a; i < b; ++i) ++seen[i];
        });
        for (auto& s : seen) ASSERT_EQ(s.load(), 1) << "round " << round;

        std::atomic<int> ran{0};
        const size_t failing = static_cast<size_t>(round) % 8;
        EXPECT_THROW(io::eachSlice(8, 8,
                                   [&](size_t a, size_t) {
                                       ++ran;
                                       if (a == failing) throw std::runtime_error("tramo");
                                   }),
                     std::runtime_error)
            << "round " << round;
        EXPECT_EQ(ran.load(), 8) << "round " << round;  // the others still ran, once each
    }
}

// The threads of a large save follow the processors this process may use:
// its affinity and its control group's quota, less the machine's load that
// its other processors cannot take; the load of work pinned elsewhere does
// not leave it alone on the processors it has.
TEST(DxfThreadCount, FollowsTheProcessorsThisProcessMayUse) {
    struct Case {
        const char* name;
        io::Processors p;
        unsigned threads;
    } cases[] = {
        {"uno", {1, 0, 8, 0}, 1},
        {"dos libres", {2, 0, 8, 0}, 2},
        {"tres, el resto ocupado", {3, 0, 8, 5.3}, 2},
        {"tres, el resto ocupado y uno de los suyos", {3, 0, 8, 6.4}, 2},
        {"tres, todos ocupados", {3, 0, 8, 8.2}, 1},
        {"todos libres", {8, 0, 8, 0.2}, 7},
        {"todos, media carga", {8, 0, 8, 4.1}, 3},
        {"todos ocupados", {8, 0, 8, 9}, 1},
        {"cuota de uno y medio", {8, 1.5, 8, 0}, 2},
        {"cuota de medio", {8, 0.5, 8, 0}, 1},
        {"cuota mayor que la afinidad", {4, 16, 8, 0}, 3},
        {"muchos", {64, 0, 64, 0}, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(io::threadsFor(100000, c.p), c.threads) << c.name;
    EXPECT_EQ(io::threadsFor(500, io::Processors{8, 0, 8, 0}), 1u) << "a small drawing";
    EXPECT_EQ(io::threadsFor(1536, io::Processors{8, 0, 8, 0}), 3u) << "a drawing worth three";
    const io::Processors now = io::processorsNow();
    EXPECT_GE(now.allowed, 1u);
    EXPECT_LE(now.allowed, now.online);
}

// A large save's threads follow the load the system reports: a machine busier
// than its processors leaves the save one thread, one at rest all it may use.
TEST(DxfThreadCount, FollowsTheLoadTheSystemReports) {
    struct Restore {
        ~Restore() { io::seams::load = nullptr; }
    } restore;
    io::seams::load = [] { return 0.0; };
    const io::Processors rest = io::processorsNow();
    EXPECT_EQ(rest.load, 0.0);
    const unsigned atRest = io::threadsFor(100000);
    EXPECT_EQ(atRest, io::threadsFor(100000, rest));

    const double busy = rest.online + 1.5;
    io::seams::load = [&] { return busy; };
    EXPECT_EQ(io::processorsNow().load, busy);
    EXPECT_EQ(io::threadsFor(100000), 1u) << "at rest: " << atRest;
}

// The quota is the tightest cpu.max of the process's control group and of
// those above it; "max" bounds nothing, and a file missing or unreadable
// neither.
TEST(DxfThreadCount, TheQuotaIsTheTightestOfTheControlGroups) {
    const std::string root = acadtest::scratchDir();
    std::filesystem::create_directories(root + "/fs/a/b");
    const std::string self = root + "/cgroup";
    struct Case {
        const char* name;
        std::string group, top, a, b;  // "" where there is no cpu.max
        double quota;
    } cases[] = {
        {"sin límite", "0::/a/b\n", "", "max 100000", "max 100000", 0},
        {"en el grupo", "0::/a/b\n", "", "max 100000", "150000 100000", 1.5},
        {"más arriba", "0::/a/b\n", "", "50000 100000", "300000 100000", 0.5},
        {"en la raíz vista", "0::/\n", "200000 100000", "", "", 2},
        {"solo v1", "4:memory:/a\n1:cpu:/a\n", "", "100000 100000", "", 0},
        {"mal escrito", "0::/a/b\n", "", "", "mucho 100000", 0},
        {"hibrido", "1:cpu:/\n0::/a\n", "", "250000 100000", "", 2.5},
    };
    for (const Case& c : cases) {
        acadtest::writeText(self, c.group);
        for (auto [at, text] : {std::pair{"/fs", &c.top}, {"/fs/a", &c.a}, {"/fs/a/b", &c.b}}) {
            std::filesystem::remove(root + at + "/cpu.max");
            if (!text->empty()) acadtest::writeText(root + at + "/cpu.max", *text + "\n");
        }
        EXPECT_DOUBLE_EQ(io::cpuQuota(root + "/fs", self), c.quota) << c.name;
    }
    EXPECT_EQ(io::cpuQuota(root + "/fs", root + "/no_existe"), 0);
    std::filesystem::remove_all(root);
}

// The engine under the writer: stretches that give more or fewer handles than
// they said, or fail, never leave a file with two entities of one handle, a
// thread running, or the caller waiting.
TEST(DxfStretchs, WrongHandleCountsAndFailuresStopTheWriting) {
    Document d;
    auto stretches = [](int lieAt, bool fail) {
        std::vector<dxf::Stretch> v;
        for (int i = 0; i < 40; ++i)
            v.push_back({[i, lieAt, fail](dxf::Writer& w) {
                             if (i == lieAt && fail) throw std::runtime_error("falla");
                             int n = i == lieAt ? 3 : 2;
                             for (int k = 0; k < n; ++k) w.pair(5, w.newHandle());
                         },
                         2, 1000});
        return v;
    };
    {
        dxf::Writer w(d, 16);
        dxf::writeStretches(w, stretches(-1, false), 4);
        EXPECT_EQ(w.next, 16u + 80u);
        std::string text = w.take();
        dxf::Writer one(d, 16);
        dxf::writeStretches(one, stretches(-1, false), 1);
        EXPECT_EQ(text, one.take());
    }
    for (int at : {0, 17, 39}) {
        dxf::Writer w(d, 16);
        EXPECT_THROW(dxf::writeStretches(w, stretches(at, false), 4), dxf::HandleCountMismatch) << at;
        dxf::Writer f(d, 16);
        EXPECT_THROW(dxf::writeStretches(f, stretches(at, true), 4), std::runtime_error) << at;
    }

    // Handed on as it is written, as to a file: the same bytes, between what
    // came before and after; a sink that cannot take a piece stops the
    // writing.
    struct Taken {
        std::string text;
        int failAt = -1, calls = 0;
        static void put(void* self, const char* bytes, size_t count) {
            auto* t = static_cast<Taken*>(self);
            if (t->calls++ == t->failAt) throw std::runtime_error("disco lleno");
            t->text.append(bytes, count);
        }
    };
    dxf::Writer one(d, 16);
    one.pair(0, "ANTES");
    dxf::writeStretches(one, stretches(-1, false), 1);
    one.pair(0, "DESPUES");
    const std::string expected = one.take();
    for (unsigned threads : {2u, 8u}) {
        Taken taken;
        dxf::Writer w(d, 16, &Taken::put, &taken);
        w.pair(0, "ANTES");
        dxf::writeStretches(w, stretches(-1, false), threads);
        w.pair(0, "DESPUES");
        w.flush();
        EXPECT_EQ(w.next, 16u + 80u);
        EXPECT_EQ(taken.text, expected) << threads;
    }
    for (int at : {0, 3, 7}) {
        Taken failing;
        failing.failAt = at;
        dxf::Writer w(d, 16, &Taken::put, &failing);
        EXPECT_THROW(dxf::writeStretches(w, stretches(-1, false), 4), std::runtime_error) << at;
    }
    for (int at : {0, 17, 39}) {
        Taken lying;
        dxf::Writer l(d, 16, &Taken::put, &lying);
        EXPECT_THROW(dxf::writeStretches(l, stretches(at, false), 4), dxf::HandleCountMismatch) << at;
    }
}

}  // namespace
