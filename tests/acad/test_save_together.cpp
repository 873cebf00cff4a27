// Two copies of the program on one drawing at once, and the complete copy a
// stopped save leaves: what each open reads, what each save leaves under
// every name, and what the user is told of a copy and may do with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <regex>
#include <thread>

#include "platform/acad/acad.h"
#include "platform/acad/file_save.h"
#include "platform/acad/io/dxf_scan.h"
#include "tests/acad/save_support.h"
#include "tests/acad/test_support.h"

using namespace acad;
using namespace savetest;
using files::seams::Step;
using namespace std::chrono_literals;

namespace {

// One thread held at a point of its work until the test lets it go.
class Gate {
public:
    // Called by the thread to hold: waits, at most a while, to be let go.
    void hold() {
        std::unique_lock<std::mutex> lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait_for(lock, 20s, [&] { return open_; });
    }
    bool waitHeld() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, 60s, [&] { return held_; });
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, open_ = false;
};

// The thread that is to be held.
thread_local bool heldHere = false;

// What a drawing of lines opened holds: how many, and whether their first
// points all lie at one fraction of a unit (each drawing of the test has its
// own), so that a mix of two drawings is told from either.
struct Read {
    std::string refused;
    long count = -1;
    double fraction = -1;
    bool oneDrawing = false;
};
Read readLines(const std::string& path) {
    Read r;
    try {
        Document d;
        d.Open(path);
        r.count = d.ModelSpace().Count();
        r.oneDrawing = true;
        for (long i = 0; i < r.count; ++i) {
            const auto* line = dynamic_cast<const Line*>(d.ModelSpace().Item(static_cast<int>(i)).get());
            if (!line) return r.oneDrawing = false, r;
            const double f = line->StartPoint().x - std::floor(line->StartPoint().x);
            if (i == 0) r.fraction = f;
            if (std::abs(f - r.fraction) > 1e-9) r.oneDrawing = false;
        }
    } catch (const Error& e) {
        r.refused = e.what();
    }
    return r;
}

// The test's reading hold taken away whatever the test does.
struct ReadHold {
    ~ReadHold() { io::seams::beforeRead = nullptr; }
};

// Waits at most WAIT for DONE.
bool within(const std::atomic<bool>& done, std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
    return done;
}

}  // namespace

// A drawing of two names, larger than what the reader reads at once: one
// save held halfway through its rewrite while another saves the drawing by
// its other name; an open held halfway through its reading while another
// saves; an open while a save is held halfway. Each save leaves one whole
// drawing under every name, each open reads one whole drawing, old or new,
// and nothing is left beside.
TEST_F(Save, KeepsOneWholeDrawingWhenTwoCopiesSaveOrOpenAtOnce) {
    const std::string p = path("a.dxf"), other = path("b.dxf");
    const int n = 60000;
    const std::string older = drawingText(dir, n, 0.125), first = drawingText(dir, n + 7, 0.25),
                      second = drawingText(dir, n + 3, 0.5);
    ASSERT_GT(older.size(), io::Feed::kChunk + (1u << 20));
    enum class Held { kSave, kOpen };
    struct Case {
        const char* name;
        Held held;     // what is held halfway
        bool opening;  // what the other does meanwhile: open, or save
    } cases[] = {
        {"guardar con otro guardado a medias", Held::kSave, false},
        {"guardar con una apertura a medias", Held::kOpen, false},
        {"abrir con un guardado a medias", Held::kSave, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : listing(dir)) std::filesystem::remove(path(name));
        acadtest::writeText(p, older);
        ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
        Gate gate;
        Faults faults;
        ReadHold readHold;
        (*faults).step = [&](Step s) {
            if (heldHere && s == Step::kLength) gate.hold();
            return 0;
        };
        io::seams::beforeRead = [&](size_t) {
            if (heldHere) gate.hold();
        };
        std::string heldSaid;
        Read heldRead;
        std::thread held([&] {
            heldHere = true;
            if (c.held == Held::kSave)
                heldSaid = saveWith(p, first);
            else
                heldRead = readLines(p);
        });
        ASSERT_TRUE(gate.waitHeld());
        std::atomic<bool> done{false};
        std::string otherSaid;
        Read otherRead;
        std::thread meanwhile([&] {
            if (c.opening)
                otherRead = readLines(other);
            else
                otherSaid = saveWith(other, second);
            done = true;
        });
        // The other waits for the one held; once let go, both end.
        EXPECT_FALSE(within(done, 500ms)) << "the other did not wait";
        gate.open();
        held.join();
        meanwhile.join();

        EXPECT_EQ(heldSaid, "");
        EXPECT_EQ(otherSaid, "");
        const std::string now = acadtest::readText(p);
        EXPECT_EQ(acadtest::readText(other), now);
        const std::string& last = c.opening ? first : second;
        EXPECT_TRUE(now == last) << now.size() << " bytes, neither drawing whole";
        for (const Read& r : {heldRead, otherRead}) {
            if (r.count < 0 && r.refused.empty()) continue;  // not an open
            EXPECT_EQ(r.refused, "");
            EXPECT_TRUE(r.oneDrawing) << r.count << " lines";
            EXPECT_TRUE((r.count == n && r.fraction == 0.125) || (r.count == n + 7 && r.fraction == 0.25) ||
                        (r.count == n + 3 && r.fraction == 0.5))
                << r.count << " lines at " << r.fraction;
        }
        EXPECT_EQ(listing(dir), (std::vector<std::string>{"a.dxf", "b.dxf"}));
    }
}

// An open or a save that finds the drawing held by another copy of the
// program waits, says so once the wait grows long, and never waits for ever:
// a copy stopped while it holds the drawing (a process stopped, here) makes
// it give up with the reason, the drawing as it was and nothing left beside;
// once that copy is killed, the system lets go of its hold at once.
TEST_F(Save, AnOpenOrASaveWaitsForAnotherCopyOfTheProgramButNotForEver) {
    const std::string p = path("plano.dxf"), other = path("otro.dxf");
    const std::string older = drawingText(dir, 10, 0.25), newer = drawingText(dir, 12, 0.5);
    acadtest::writeText(p, older);
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // As a copy of the program stopped while it saves.
        const int fd = ::open(p.c_str(), O_WRONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(pipeEnds[1], "x", 1);
        ::raise(SIGSTOP);
        ::pause();
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    char ready = 0;
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
    ::close(pipeEnds[0]);

    std::vector<std::string> told;
    files::setWaitNotice([&](const std::string& text) { told.push_back(text); });
    struct Untold {
        ~Untold() { files::setWaitNotice(nullptr); }
    } untold;
    {
        Faults faults;
        (*faults).waitTold = 50ms;
        (*faults).waitMost = 400ms;
        const auto t0 = std::chrono::steady_clock::now();
        const std::string opened = openSays(other);
        const std::string saved = saveWith(p, newer);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, 10s);
        EXPECT_EQ(opened, "No se puede abrir \"" + other + "\": " + files::kBusy);
        EXPECT_EQ(saved, "No se puede guardar \"" + p + "\": " + files::kBusy);
        EXPECT_EQ(acadtest::readText(other), older);
        EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro.dxf", "plano.dxf"}));
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(),
                  "Esperando a que otra copia del programa termine de guardar o de abrir \"otro.dxf\"…");
        EXPECT_EQ(told.back(), "");
    }
    ::kill(holder, SIGKILL);
    int status = 0;
    ::waitpid(holder, &status, 0);
    told.clear();
    EXPECT_EQ(saveWith(p, newer), "");
    EXPECT_EQ(openSays(other), "");
    EXPECT_EQ(acadtest::readText(other), newer);
    EXPECT_TRUE(told.empty()) << told.front();
}

// A save stopped halfway through its rewrite, then a save of the drawing
// that ends: the copy the first left stays (the user was never told of it),
// and opening tells it truthfully, older than the drawing, with its date. A
// copy written after the drawing is told newer. The user settles it where
// told: opening it gives its drawing under the file's name, not saved, and
// once saved there the copy has served; removing it removes it; else both
// stay.
TEST_F(Save, ACopyAStoppedSaveLeftIsToldNewerOrOlderAndTheUserSettlesIt) {
    const std::string p = path("plano.dxf"), other = path("otro.dxf");
    const std::string a = drawingText(dir, 10, 0.25), b = drawingText(dir, 11, 0.5),
                      c = drawingText(dir, 12, 0.75);
    acadtest::writeText(p, a);
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    {
        Faults faults;
        (*faults).step = [](Step s) { return s == Step::kHead ? EIO : 0; };
        ASSERT_NE(saveWith(p, b).find("dañado"), std::string::npos);
    }
    const std::vector<std::string> copies = copiesIn(dir);
    ASSERT_EQ(copies.size(), 1u);
    const std::string copy = copies[0];
    aged(copy, 60);
    EXPECT_EQ(saveWith(other, c), "");
    EXPECT_EQ(copiesIn(dir), copies) << "a copy the user was never told of is removed";

    // By the name saved: a copy bears no other.
    const Opened o = openFile(p);
    EXPECT_EQ(o.refused, "");
    EXPECT_EQ(o.told,
              "Un guardado que no terminó dejó junto a este dibujo otro completo más antiguo que "
              "este, guardado el " +
                  toldDate(copy) + ": \"" + copy + "\"");
    // Written after the drawing: newer.
    aged(p, 120);
    EXPECT_EQ(openFile(p).told,
              "Un guardado que no terminó dejó junto a este dibujo otro completo más reciente "
              "que este, guardado el " +
                  toldDate(copy) + ": \"" + copy + "\"");
    // Written at the same time, to the file system's measure: neither.
    aged(p, 60);
    aged(copy, 60);
    EXPECT_EQ(openFile(p).told,
              "Un guardado que no terminó dejó junto a este dibujo otro completo, guardado a la "
              "vez que este, el " +
                  toldDate(copy) + ": \"" + copy + "\"");

    // Kept: nothing changes.
    {
        Document d;
        d.Open(p);
        EXPECT_TRUE(d.Saved());
        EXPECT_EQ(d.ModelSpace().Count(), 12);
    }
    EXPECT_EQ(copiesIn(dir), copies);
    // Opened: the copy's drawing under the file's name, to be saved there.
    {
        Document d;
        d.Open(p);
        d.OpenCopyBeside();
        EXPECT_EQ(d.ModelSpace().Count(), 11);
        EXPECT_EQ(d.FullName(), p);
        EXPECT_FALSE(d.Saved());
        EXPECT_EQ(acadtest::readText(p), c);
        EXPECT_EQ(copiesIn(dir), copies);
        d.SaveAs(d.FullName());
        const Read saved = readLines(other);
        EXPECT_TRUE(saved.count == 11 && saved.fraction == 0.5) << saved.count << saved.refused;
        EXPECT_EQ(copiesIn(dir), std::vector<std::string>{});
        EXPECT_EQ(d.UnfinishedSaveText(), "");
    }
    const std::string saved = acadtest::readText(p);
    // Removed.
    acadtest::writeText(copy, a);
    {
        Document d;
        d.Open(p);
        ASSERT_NE(d.UnfinishedSaveText(), "");
        d.RemoveCopyBeside();
        EXPECT_EQ(copiesIn(dir), std::vector<std::string>{});
        EXPECT_EQ(d.UnfinishedSaveText(), "");
        EXPECT_EQ(acadtest::readText(other), saved);
    }
}

// A copy is its own drawing's alone, and named complete only when it is:
// found beside the file once its folder was renamed; two drawings whose
// long names share their first bytes never take each other's copies; what
// a mark names is taken only if it may be a copy; a hidden file of a
// copy's name that does not read as a drawing is neither named nor removed.
TEST_F(Save, ACopyIsFoundBesideItsOwnDrawingAndNamedOnlyWhenWhole) {
    const std::string older = drawingText(dir, 10, 0.25), newer = drawingText(dir, 20, 0.5);
    const auto stopHalfway = [&](const std::string& file) {
        Faults faults;
        (*faults).step = [](Step s) { return s == Step::kHead ? EIO : 0; };
        return saveWith(file, newer);
    };
    {
        SCOPED_TRACE("carpeta renombrada");
        std::filesystem::create_directory(path("proyecto"));
        acadtest::writeText(path("proyecto/a.dxf"), older);
        ASSERT_EQ(::link(path("proyecto/a.dxf").c_str(), path("proyecto/b.dxf").c_str()), 0);
        ASSERT_NE(stopHalfway(path("proyecto/a.dxf")).find("dañado"), std::string::npos);
        std::filesystem::rename(path("proyecto"), path("movido"));
        const std::vector<std::string> copies = copiesIn(path("movido"));
        ASSERT_EQ(copies.size(), 1u);
        for (const std::string& name : {path("movido/a.dxf"), path("movido/b.dxf")}) {
            const std::string said = openSays(name);
            EXPECT_NE(said.find("el dibujo completo está en \"" + copies[0] + "\""), std::string::npos)
                << said;
        }
        std::filesystem::remove(copies[0]);
        const std::string gone = openSays(path("movido/a.dxf"));
        EXPECT_NE(gone.find("que ya no existe"), std::string::npos) << gone;
        std::filesystem::remove_all(path("movido"));
    }
    {
        SCOPED_TRACE("nombres largos de igual comienzo");
        const std::string stem(245, 'x');
        const std::string one = path(stem + "1.dxf"), two = path(stem + "2.dxf");
        acadtest::writeText(one, older);
        acadtest::writeText(two, older);
        ASSERT_EQ(::link(one.c_str(), path("uno.dxf").c_str()), 0);
        ASSERT_NE(stopHalfway(one).find("dañado"), std::string::npos);
        const std::vector<std::string> copies = copiesIn(dir);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(copies[0].size() - dir.size() - 1, 255u);
        EXPECT_EQ(files::completeCopyOf(one), copies[0]);
        EXPECT_EQ(files::completeCopyOf(two), "");
        // The other drawing, opened, names no copy; and, holding the very
        // bytes of that copy, does not remove it.
        acadtest::writeText(two, newer);
        EXPECT_EQ(openFile(two).told, "");
        EXPECT_EQ(copiesIn(dir), copies);
        const std::string said = openSays(one);
        EXPECT_NE(said.find("el dibujo completo está en \"" + copies[0] + "\""), std::string::npos) << said;
        for (const std::string& name : listing(dir)) std::filesystem::remove(path(name));
    }
    {
        // A mark is the file's bytes, written by anyone: what it names is
        // taken for the complete drawing (named, offered, removed once that
        // is saved) only if it may be a copy of this program's saves.
        SCOPED_TRACE("una marca que nombra otra cosa");
        const std::string p = path("plano.dxf"), ajeno = path("ajeno.dxf"),
                          enlace = path(".brexoabcdefgh.x.dxf");
        acadtest::writeText(ajeno, older);
        ASSERT_EQ(::symlink("ajeno.dxf", enlace.c_str()), 0);
        const std::string lead = "!brexo: guardado sin terminar; el dibujo completo está en:\n";
        for (const std::string& named :
             {ajeno, enlace, path(".brexoABCDEFGH.x.dxf"), std::string("/etc/passwd")}) {
            SCOPED_TRACE(named);
            acadtest::writeText(p, lead + std::to_string(named.size()) + "\n" + named + "\n  0\nSECTION\n");
            const std::string said = openSays(p);
            EXPECT_NE(said.find("un guardado se detuvo"), std::string::npos) << said;
            EXPECT_EQ(said.find(named), std::string::npos) << said;
            EXPECT_EQ(Document::CompleteDrawingFor(p), "");
        }
        EXPECT_EQ(acadtest::readText(ajeno), older);
        for (const std::string& name : listing(dir)) std::filesystem::remove(path(name));
    }
    {
        SCOPED_TRACE("bytes al azar con final de dibujo");
        const std::string p = path("plano.dxf"), fake = path(".brexoabcdefgh.plano.dxf");
        acadtest::writeText(p, older);
        std::string noise(4096, '\0');
        for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251 + 1);
        acadtest::writeText(fake, noise + "\n  0\nEOF\n");
        EXPECT_EQ(openFile(p).told, "");
        EXPECT_EQ(files::completeCopyOf(p, [](const std::string& f) { return openSays(f).empty(); }), "");
        EXPECT_TRUE(std::filesystem::exists(fake));
        acadtest::writeText(p, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n");
        EXPECT_EQ(openSays(p).find(fake), std::string::npos);
    }
}

// Once the drawing is rewritten and its copy removed, a failure to sync the
// folder does not fail the save: the drawing is saved under every name.
TEST_F(Save, ARewriteDoneIsSavedThoughTheFolderCannotBeSyncedAfter) {
    const std::string p = path("plano.dxf"), other = path("otro.dxf");
    acadtest::writeText(p, drawingText(dir, 10, 0.25));
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    const std::string newer = drawingText(dir, 20, 0.5);
    Faults faults;
    bool asked = false;
    (*faults).copyGoneSync = [&] { return asked = true, EIO; };
    EXPECT_EQ(saveWith(p, newer), "");
    EXPECT_TRUE(asked);
    EXPECT_EQ(acadtest::readText(other), newer);
    EXPECT_EQ(listing(dir), (std::vector<std::string>{"otro.dxf", "plano.dxf"}));
}

// A file refused for a save stopped halfway names its complete drawing, and
// the user may open that in its place: the drawing under the file's name,
// not saved, and once saved there, whole under every name, the copy gone.
// A file refused for another reason, with no copy beside it, offers none.
TEST_F(Save, ARefusedDrawingsCompleteCopyOpensInItsPlace) {
    const std::string p = path("plano.dxf"), other = path("otro.dxf");
    acadtest::writeText(p, drawingText(dir, 10, 0.25));
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    {
        Faults faults;
        (*faults).step = [](Step s) { return s == Step::kHead ? EIO : 0; };
        ASSERT_NE(saveWith(p, drawingText(dir, 20, 0.5)).find("dañado"), std::string::npos);
    }
    const std::vector<std::string> copies = copiesIn(dir);
    ASSERT_EQ(copies.size(), 1u);
    for (const std::string& name : {p, other}) {
        SCOPED_TRACE(name);
        EXPECT_NE(openSays(name).find(copies[0]), std::string::npos);
        EXPECT_EQ(Document::CompleteDrawingFor(name), copies[0]);
    }
    Document d;
    d.OpenCopyAs(Document::CompleteDrawingFor(other), other);
    EXPECT_EQ(d.ModelSpace().Count(), 20);
    EXPECT_EQ(d.FullName(), other);
    EXPECT_FALSE(d.Saved());
    d.SaveAs(d.FullName());
    EXPECT_EQ(copiesIn(dir), std::vector<std::string>{});
    EXPECT_EQ(acadtest::readText(p), acadtest::readText(other));
    EXPECT_EQ(openSays(p), "");

    acadtest::writeText(p, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n");
    EXPECT_NE(openSays(p), "");
    EXPECT_EQ(Document::CompleteDrawingFor(p), "");
    EXPECT_EQ(Document::CompleteDrawingFor(path("no_existe.dxf")), "");
}
