/*
 * Checks on a real file system that output files are written completely or not at all. Most tests
 * build a starting state in a fresh folder, write through schreibeDatei, schreibeDateien or
 * Schreibvorgang, and then compare contents, mode and the full list of names, so a forgotten
 * temporary file shows as well. pruefeZiele is held to the same reasons as the writing itself.
 * Failures that are hard to provoke come from Systemaufrufe, whose calls can be replaced one by
 * one; tests that change the user or die by a signal do so in a forked child.
 */
#include "print/datei.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "tests/cli/geraete.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A file that cannot be opened gives an empty string, the same as an empty file, so tests that
// care also compare the list of names. On a FIFO it reads until the last writer has closed.
std::string inhalt(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Writes into the file in place, without the code under test, to set up old contents.
void schreibeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// lstat does not follow links, so a link is reported as a link. After a failure the test is marked
// failed and the zeroed struct is returned.
struct stat dateiStatus(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st;
}

// A fresh directory per test, so that any file left behind shows; devices in one of their own.
struct Datei : ::testing::Test {
    fs::path ordner, geraete;
    void SetUp() override {
        // The test's name keeps the folders of different tests apart, even when they run at the
        // same time.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ordner = fs::path(::testing::TempDir()) / ("datei-" + name);
        geraete = fs::path(::testing::TempDir()) / ("datei-geraete-" + name);
        // Clears what an aborted run may have left before the folder is made; otherwise the list
        // of names would start out wrong.
        for (const fs::path& p : {ordner, geraete}) {
            fs::remove_all(p);
            fs::create_directories(p);
        }
    }
    void TearDown() override {
        fs::remove_all(ordner);
        fs::remove_all(geraete);
    }
    // Gives an empty path where no device node is to be had; tests that need one skip themselves
    // or that part.
    fs::path geraet(const std::string& name) const { return test::geraet(geraete, name); }
    // Lists every entry, links and folders included. Directory order is unspecified, so the names
    // are sorted to compare with a fixed list.
    std::vector<std::string> dateien() const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner)) namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

TEST_F(Datei, NeueDateiMitDenRechtenDerUmask) {
    // New files ask for 0666, and a umask of 027 takes away the group's write bit and all rights
    // of others: 0640. The umask belongs to the whole process, so the old one is put back right
    // after the call.
    const mode_t vorher = ::umask(027);
    EXPECT_EQ(schreibeDatei(ordner / "seite.pdf", "neu"), "");
    ::umask(vorher);
    EXPECT_EQ(inhalt(ordner / "seite.pdf"), "neu");
    EXPECT_EQ(dateiStatus(ordner / "seite.pdf").st_mode & 07777, 0640u);
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});
}

// The old file's mode and owner stay; what the system lets the writer do decides whether it may
// write (root may write a read-only file).
TEST_F(Datei, VorhandeneDateiBehaeltRechteUndBesitzer) {
    // 0444 is the case that depends on the user: root may write it, others may not.
    for (const mode_t rechte : {0600u, 0640u, 0755u, 0444u}) {
        SCOPED_TRACE(rechte);
        const fs::path ziel = ordner / "seite.pdf";
        schreibeText(ziel, "alt");
        ASSERT_EQ(::chmod(ziel.c_str(), rechte), 0);
        // Asked before the write, since the answer must come from the old file. It sets the
        // expectation for both outcomes: new contents and no reason, or old contents and a reason.
        const bool darf = ::access(ziel.c_str(), W_OK) == 0;
        const std::string grund = schreibeDatei(ziel, "neu");
        EXPECT_EQ(grund.empty(), darf) << grund;
        EXPECT_EQ(inhalt(ziel), darf ? "neu" : "alt");
        EXPECT_EQ(dateiStatus(ziel).st_mode & 07777, rechte);
        EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});
        fs::remove(ziel);
    }
    if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another owner takes root";
    const fs::path ziel = ordner / "fremd.pdf";
    schreibeText(ziel, "alt");
    // A file newly made by root would belong to root, so these ids show whether the old owner and
    // group survive the write. They need no entry in the user database.
    ASSERT_EQ(::chown(ziel.c_str(), 12345, 23456), 0);
    EXPECT_EQ(schreibeDatei(ziel, "neu"), "");
    EXPECT_EQ(inhalt(ziel), "neu");
    EXPECT_EQ(dateiStatus(ziel).st_uid, 12345u);
    EXPECT_EQ(dateiStatus(ziel).st_gid, 23456u);
}

// A user who may not write the file is refused, though the folder would let a new file take
// its place. Run as root, the check runs in a child that has become "nobody".
TEST_F(Datei, SchreibgeschuetztFuerDenBenutzerWirdAbgelehnt) {
    const fs::path ziel = ordner / "seite.pdf";
    schreibeText(ziel, "alt");
    ASSERT_EQ(::chmod(ziel.c_str(), 0444), 0);
    fs::permissions(ordner, fs::perms::all);  // the folder is anyone's: only the file says no
    // Returns an exit status instead of using EXPECT, because a failure recorded in a forked child
    // would never reach the parent's test result.
    auto pruefe = [&]() -> int {
        const std::string grund = schreibeDatei(ziel, "neu");
        const std::string vorab = pruefeZiele(std::vector<fs::path>{ziel}).grund;
        // The check in advance must give the same reason as the write, so that a caller can refuse
        // before doing any work.
        return grund == systemfehler(EACCES) && vorab == grund ? 0 : 1;
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(pruefe(), 0);
    } else {
        // Giving up root cannot be undone in a process, so only a child does it and later tests
        // keep their rights.
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // The group goes first: after setuid the process no longer has the right to change it.
            // _exit ends the child without running the exit handlers and flushing the buffers it
            // shares with the parent's test run.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
            ::_exit(pruefe());
        }
        int zustand = 0;
        ASSERT_EQ(::waitpid(kind, &zustand, 0), kind);
        // A child killed by a signal has no exit status; without this check the next line would
        // read a meaningless one.
        ASSERT_TRUE(WIFEXITED(zustand));
        EXPECT_EQ(WEXITSTATUS(zustand), 0) << "2: could not become nobody";
    }
    EXPECT_EQ(inhalt(ziel), "alt");
    EXPECT_EQ(dateien(), std::vector<std::string>{"seite.pdf"});
}

TEST_F(Datei, LinkBleibtSeinZielBekommtDieDatei) {
    fs::create_directories(ordner / "woanders");
    schreibeText(ordner / "woanders" / "echt.pdf", "alt");
    // The path in a link counts from the link's own folder, so kette.pdf leads through link.pdf to
    // woanders/echt.pdf, and a new file must be built for that place.
    fs::create_symlink("woanders/echt.pdf", ordner / "link.pdf");
    fs::create_symlink("link.pdf", ordner / "kette.pdf");
    fs::create_symlink("woanders/neu.pdf", ordner / "offen.pdf");  // its destination does not exist yet

    EXPECT_EQ(schreibeDatei(ordner / "kette.pdf", "eins"), "");
    EXPECT_EQ(inhalt(ordner / "woanders" / "echt.pdf"), "eins");
    EXPECT_EQ(schreibeDatei(ordner / "offen.pdf", "zwei"), "");
    EXPECT_EQ(inhalt(ordner / "woanders" / "neu.pdf"), "zwei");
    // A rename onto the link itself would have turned it into a plain file and left the old
    // contents at its destination.
    for (const char* link : {"link.pdf", "kette.pdf", "offen.pdf"})
        EXPECT_TRUE(fs::is_symlink(ordner / link)) << link;
    EXPECT_EQ(fs::read_symlink(ordner / "offen.pdf"), "woanders/neu.pdf");
    EXPECT_EQ(dateien(), (std::vector<std::string>{"kette.pdf", "link.pdf", "offen.pdf", "woanders"}));

    // A link to itself can never be resolved; the system's ELOOP must come back as the reason
    // instead of an endless search.
    fs::create_symlink("schleife", ordner / "schleife");
    EXPECT_EQ(schreibeDatei(ordner / "schleife", "x"), systemfehler(ELOOP));
}

// The null device takes everything and the full one answers each write with ENOSPC. A rename onto
// the node would succeed without any such error and leave a regular file, which the S_ISCHR check
// would reveal.
TEST_F(Datei, GeraeteWerdenBeschriebenNichtErsetzt) {
    const fs::path null = geraet("null"), voll = geraet("full");
    if (null.empty() || voll.empty()) GTEST_SKIP() << "no device nodes here";
    EXPECT_EQ(schreibeDatei(null, "seite"), "");
    EXPECT_EQ(schreibeDatei(voll, "seite"), systemfehler(ENOSPC));
    for (const fs::path& g : {null, voll}) EXPECT_TRUE(S_ISCHR(dateiStatus(g).st_mode)) << g;
}

TEST_F(Datei, FifoWirdBeschrieben) {
    const fs::path fifo = ordner / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string seite(200000, 'x');  // more than a pipe holds at once
    // Held open for writing too, so that the reader neither waits for the writer nor, should the
    // FIFO be replaced, forever: it reads until this end is closed.
    const int halter = ::open(fifo.c_str(), O_RDWR);
    ASSERT_GE(halter, 0);
    std::string gelesen;
    // The reader needs a thread of its own: the page does not fit into the pipe, so the write
    // would block until someone empties it.
    std::thread leser([&] { gelesen = inhalt(fifo); });
    EXPECT_EQ(schreibeDatei(fifo, seite), "");
    ::close(halter);
    // Only after the last writing end is closed does the reader see the end of the data, so
    // closing comes before joining. The join also makes `gelesen` ready to be read here.
    leser.join();
    EXPECT_EQ(gelesen.size(), seite.size());
    EXPECT_TRUE(S_ISFIFO(dateiStatus(fifo).st_mode));
    EXPECT_EQ(dateien(), std::vector<std::string>{"fifo"});
}

TEST_F(Datei, UnbrauchbareZieleNennenDenGrundUndSchreibenNichts) {
    fs::create_directories(ordner / "sub");
    schreibeText(ordner / "datei", "alt");
    const fs::path socket = ordner / "sock";
    // Binding a socket to a path creates a file of type socket there, and closing the socket does
    // not remove it, so it can still be checked at the end.
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Copies one byte less than the field holds. The struct is zeroed, so the path stays
    // terminated.
    std::strncpy(adresse.sun_path, socket.c_str(), sizeof adresse.sun_path - 1);
    ASSERT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0) << socket;
    fs::create_symlink("sock", ordner / "zum-socket");

    // The empty last part in "sub/" means there is no file name, which is told apart from naming
    // the folder itself. A missing folder and a plain file used as a folder keep the system's own
    // reasons.
    const struct {
        fs::path ziel;
        std::string grund;
    } faelle[] = {
        {ordner / "sub", "ist ein Verzeichnis"},
        {ordner / "sub" / "", "kein Dateiname"},
        {ordner / "fehlt" / "x.pdf", systemfehler(ENOENT)},
        {ordner / "datei" / "x.pdf", systemfehler(ENOTDIR)},
        {socket, "ist ein Socket"},
        {ordner / "zum-socket", "ist ein Socket"},
        {"", "kein Dateiname"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel);
        EXPECT_EQ(schreibeDatei(f.ziel, "neu"), f.grund);
        // Both ways to ask must name the same reason, the check alone as well as the write.
        EXPECT_EQ(pruefeZiele(std::vector<fs::path>{f.ziel}).grund, f.grund);
    }
    ::close(s);
    EXPECT_EQ(dateien(), (std::vector<std::string>{"datei", "sock", "sub", "zum-socket"}));
    EXPECT_TRUE(fs::is_empty(ordner / "sub"));
    EXPECT_TRUE(fs::is_socket(socket));
    EXPECT_EQ(inhalt(ordner / "datei"), "alt");
}

// Names are bytes: any but '/' and NUL, up to 255 of them, and the file beside the target
// needs a short name of its own.
TEST_F(Datei, NamenAlsBytesBisZurGrenzeDesDateisystems) {
    // The first name is not valid UTF-8, the second has 254 bytes and the third exactly 255. A
    // temporary name built by adding to the target's would be too long for the last and fail
    // before anything is written.
    for (const std::string& name :
         {std::string("\xff\xfe-kein-utf8.pdf"), std::string(250, 'a') + ".pdf", std::string(255, 'b')}) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(schreibeDatei(ordner / name, "neu"), "");
        EXPECT_EQ(schreibeDatei(ordner / name, "zwei"), "");  // and replaced
        EXPECT_EQ(inhalt(ordner / name), "zwei");
        EXPECT_EQ(dateien(), std::vector<std::string>{name});
        fs::remove(ordner / name);
    }
}

// Every step that can fail fails once: the old target stays as it was, nothing is left beside it.
TEST_F(Datei, FehlschlagBeimSchreibenLaesstDasAlteZiel) {
    // Longer than the 4096 bytes that the first case lets through, so its failure falls in the
    // middle of the data.
    const std::string seite(100000, 'n');
    struct Fall {
        const char* name;
        std::function<void(Systemaufrufe&)> stoere;
        int nr;
    };
    const Fall faelle[] = {
        {"voll nach dem ersten Stueck",
         [](Systemaufrufe& s) {
             // The counter lives in the lambda and starts at 0 for each run, because `stoere`
             // builds a new one every time. The first call writes at most 4096 bytes, later ones
             // report a full disk.
             s.schreibe = [n = 0](int fd, const void* p, std::size_t l) mutable -> ssize_t {
                 if (n++ == 0) return ::write(fd, p, std::min<std::size_t>(l, 4096));
                 errno = ENOSPC;
                 return -1;
             };
         },
         ENOSPC},
        {"fsync", [](Systemaufrufe& s) { s.sync = [](int) { return errno = EIO, -1; }; }, EIO},
        {"close",
         [](Systemaufrufe& s) {
             // Really closes the descriptor before reporting the error, so that none stays open.
             // EDQUOT at close stands for a file system that notices a lack of space only then.
             s.schliesse = [](int fd) {
                 ::close(fd);
                 return errno = EDQUOT, -1;
             };
         },
         EDQUOT},
        {"rename",
         [](Systemaufrufe& s) { s.umbenenne = [](const char*, const char*) { return errno = EXDEV, -1; }; },
         EXDEV},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Without an old file the folder must be empty afterwards; with one, it must be there
        // unchanged.
        for (const bool vorhanden : {true, false}) {
            const fs::path ziel = ordner / "seite.pdf";
            if (vorhanden) schreibeText(ziel, "alt");
            // A fresh set for each run, so that just the call replaced by this case misbehaves.
            Systemaufrufe sys;
            f.stoere(sys);
            EXPECT_EQ(schreibeDatei(ziel, seite, sys), systemfehler(f.nr));
            EXPECT_EQ(dateien(),
                      vorhanden ? std::vector<std::string>{"seite.pdf"} : std::vector<std::string>{});
            if (vorhanden) {
                EXPECT_EQ(inhalt(ziel), "alt");
            }
            fs::remove(ziel);
        }
    }
}

TEST_F(Datei, KurzeSchreibvorgaengeWerdenFortgesetzt) {
    Systemaufrufe sys;
    int aufrufe = 0;
    // Odd calls are interrupted before writing anything, even ones take 7 bytes at most. The 32
    // bytes of the page thus need at least five writes that succeed. Treating EINTR as an error,
    // or a short write as complete, would break the contents.
    sys.schreibe = [&](int fd, const void* p, std::size_t l) -> ssize_t {
        if (++aufrufe % 2) return errno = EINTR, -1;
        return ::write(fd, p, std::min<std::size_t>(l, 7));
    };
    const std::string seite = "%PDF-1.4 eine ganze Seite %%EOF\n";
    EXPECT_EQ(schreibeDatei(ordner / "seite.pdf", seite, sys), "");
    EXPECT_EQ(inhalt(ordner / "seite.pdf"), seite);
    // A device is written directly and not through a file beside it, so the same retries are
    // checked on that path too.
    if (const fs::path null = geraet("null"); !null.empty()) {
        EXPECT_EQ(schreibeDatei(null, seite, sys), "");
    }
}

// Several outputs: all of them or none. A failure at the last rename puts the first target back.
TEST_F(Datei, AlleAusgabenOderKeine) {
    const fs::path voll = geraet("full");
    if (voll.empty()) GTEST_SKIP() << "no device nodes here";
    schreibeText(ordner / "a.pdf", "alt a");
    schreibeText(ordner / "b.png", "alt b");
    auto zwei = [&](const fs::path& zweites) {
        return std::vector<Ausgabe>{{ordner / "a.pdf", "neu a"}, {zweites, "neu b"}};
    };
    struct Fall {
        const char* name;
        fs::path zweites;
        int scheitertBeiUmbenennung;  // 0: never
        std::string grund;
    };
    // In each case the second output fails at a different moment: when its file is created, when
    // the data is written, or when it is renamed into place. The first output must not have
    // changed in any of them.
    const Fall faelle[] = {
        {"Ordner fehlt", ordner / "fehlt" / "b.png", 0, systemfehler(ENOENT)},
        {"Geraet voll", voll, 0, systemfehler(ENOSPC)},
        {"zweite Umbenennung", ordner / "b.png", 2, systemfehler(EIO)},
        {"zweite Umbenennung, neues Ziel", ordner / "c.png", 2, systemfehler(EIO)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Systemaufrufe sys;
        int n = 0;
        sys.umbenenne = [&](const char* von, const char* nach) {
            // Counting starts at 1, so 0 matches no call. Calls after the failing one reach the
            // real rename again.
            if (++n == f.scheitertBeiUmbenennung) return errno = EIO, -1;
            return ::rename(von, nach);
        };
        const Dateifehler fehler = schreibeDateien(zwei(f.zweites), sys);
        // Outputs are counted from 0, so 1 is the second one, which caused the failure.
        EXPECT_EQ(fehler.ausgabe, 1u);
        EXPECT_EQ(fehler.grund, f.grund);
        EXPECT_EQ(inhalt(ordner / "a.pdf"), "alt a");
        EXPECT_EQ(inhalt(ordner / "b.png"), "alt b");
        EXPECT_EQ(dateien(), (std::vector<std::string>{"a.pdf", "b.png"}));
    }
    // Without an error a Dateifehler converts to false. The same pair that failed above now goes
    // through, so nothing left behind gets in the way.
    EXPECT_FALSE(schreibeDateien(zwei(ordner / "b.png")));
    EXPECT_EQ(inhalt(ordner / "a.pdf"), "neu a");
    EXPECT_EQ(inhalt(ordner / "b.png"), "neu b");
    EXPECT_EQ(dateien(), (std::vector<std::string>{"a.pdf", "b.png"}));
}

// New targets already renamed into place go again when a later rename fails: the folder is as
// it was, whatever came before the failing one.
TEST_F(Datei, NeueZieleGehenWiederWennEineSpaetereUmbenennungScheitert) {
    struct Fall {
        const char* name;
        std::vector<bool> vorhanden;  // per target a.pdf, b.pdf, ...: an old file there
        int scheitertBeiUmbenennung;
    };
    // The cases mix old and new targets, because they are undone differently: an old file must
    // come back with its contents, a new one must disappear.
    const Fall faelle[] = {
        {"zwei neue, die zweite scheitert", {false, false}, 2},
        {"drei neue, die dritte scheitert", {false, false, false}, 3},
        {"neu, vorhanden, neu", {false, true, false}, 3},
        {"vorhanden, neu, vorhanden", {true, false, true}, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Ausgabe> ausgaben;
        std::vector<std::string> vorher;
        for (std::size_t i = 0; i < f.vorhanden.size(); ++i) {
            // Names run a.pdf, b.pdf and so on, already in order, so `vorher` can be compared
            // directly with the sorted list of the folder.
            const std::string name = std::string(1, static_cast<char>('a' + i)) + ".pdf";
            if (f.vorhanden[i]) {
                schreibeText(ordner / name, "alt " + name);
                vorher.push_back(name);
            }
            ausgaben.push_back({ordner / name, "neu"});
        }
        Systemaufrufe sys;
        int n = 0;
        sys.umbenenne = [&](const char* von, const char* nach) {
            if (++n == f.scheitertBeiUmbenennung) return errno = EIO, -1;
            return ::rename(von, nach);
        };
        const Dateifehler fehler = schreibeDateien(ausgaben, sys);
        // Targets are renamed in the order given, one call each, so the third rename belongs to
        // output 2.
        EXPECT_EQ(fehler.ausgabe, static_cast<std::size_t>(f.scheitertBeiUmbenennung - 1));
        EXPECT_EQ(fehler.grund, systemfehler(EIO));
        // No further call may follow the failing one: the later targets are not tried, and undoing
        // the earlier ones does not go through `umbenenne`.
        EXPECT_EQ(n, f.scheitertBeiUmbenennung);
        EXPECT_EQ(dateien(), vorher);
        for (const std::string& name : vorher) EXPECT_EQ(inhalt(ordner / name), "alt " + name);
        for (const std::string& name : vorher) fs::remove(ordner / name);
    }
}

// The same file under two names is found before anything is written, existing or not.
TEST_F(Datei, DieselbeDateiZweimalGenannt) {
    schreibeText(ordner / "f.pdf", "alt");
    fs::create_directories(ordner / "sub");
    fs::create_symlink("f.pdf", ordner / "link.pdf");
    fs::create_symlink("n.pdf", ordner / "offen.pdf");
    // A link to its own folder, so that hier/f.pdf and f.pdf are one file although neither path
    // contains a link as its last part.
    fs::create_symlink(".", ordner / "hier");
    // f.pdf exists and can be recognised by its inode. n.pdf does not exist yet, so only its
    // resolved folder together with its name can show that two paths mean the same file.
    const std::pair<fs::path, fs::path> paare[] = {
        {ordner / "f.pdf", ordner / "f.pdf"},
        {ordner / "f.pdf", ordner / "." / "f.pdf"},
        {ordner / "sub" / ".." / "f.pdf", ordner / "f.pdf"},
        {ordner / "link.pdf", ordner / "f.pdf"},
        {ordner / "hier" / "f.pdf", ordner / "f.pdf"},
        {ordner / "n.pdf", ordner / "sub" / ".." / "n.pdf"},
        {ordner / "offen.pdf", ordner / "n.pdf"},
    };
    std::vector<std::pair<fs::path, fs::path>> alle(std::begin(paare), std::end(paare));
    if (const fs::path null = geraet("null"); !null.empty())
        alle.emplace_back(null, null.parent_path() / ".." / null.parent_path().filename() / "null");
    for (const auto& [a, b] : alle) {
        SCOPED_TRACE(a.string() + " " + b.string());
        const std::vector<fs::path> ziele{a, b};
        const Dateifehler f = pruefeZiele(ziele);
        // The second of the pair is the one reported, and the reason names the first as the caller
        // wrote it, not its resolved path.
        EXPECT_EQ(f.ausgabe, 1u);
        EXPECT_EQ(f.grund, "dieselbe Datei wie \"" + a.string() + "\"");
        // Writing must refuse with the same reason before it touches anything; f.pdf still holds
        // "alt" at the end.
        EXPECT_EQ(schreibeDateien(std::vector<Ausgabe>{{a, "neu"}, {b, "neu"}}).grund, f.grund);
    }
    EXPECT_FALSE(pruefeZiele(std::vector<fs::path>{ordner / "f.pdf", ordner / "n.pdf"}));
    EXPECT_EQ(inhalt(ordner / "f.pdf"), "alt");
    EXPECT_EQ(dateien(), (std::vector<std::string>{"f.pdf", "hier", "link.pdf", "offen.pdf", "sub"}));
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// Written in pieces: the old file stays whole until the end, and a run that ends early
// leaves nothing beside it.
TEST_F(Datei, InStueckenErstAmEndeErsetzt) {
    const fs::path ziel = ordner / "t.csv";
    schreibeText(ziel, "alt");
    {
        // The inner block ends without abschliessen, so the destructor has to remove the new file
        // and leave the target alone.
        Schreibvorgang v({ziel});
        ASSERT_FALSE(v.pruefe());
        for (int i = 0; i < 100; ++i) ASSERT_FALSE(v.schreibe(0, "zeile\r\n"));
        EXPECT_EQ(inhalt(ziel), "alt");
        EXPECT_EQ(dateien().size(), 2u);  // the new file beside it
    }
    EXPECT_EQ(inhalt(ziel), "alt");
    EXPECT_EQ(dateien(), std::vector<std::string>{"t.csv"});

    Schreibvorgang v({ziel});
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(v.schreibe(0, "zeile\r\n"));
    ASSERT_FALSE(v.abschliessen());
    // 100 lines of 7 bytes, the two line-end characters included, make 700: nothing is lost or
    // doubled between the pieces.
    EXPECT_EQ(inhalt(ziel).size(), 700u);
    EXPECT_EQ(dateien(), std::vector<std::string>{"t.csv"});
}

// A descriptor named as /dev/fd/N or /proc/self/fd/N is written through, so that a file opened
// for appending (>>) is appended to and never replaced.
TEST_F(Datei, DeskriptorWirdDurchSichBeschrieben) {
    const fs::path log = ordner / "log.csv";
    schreibeText(log, "alt\n");
    // A file replaced by rename would have another inode, so the same number at the end proves
    // that it was written in place.
    const ino_t vorher = dateiStatus(log).st_ino;
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (const std::string& name : {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
        Schreibvorgang v({name});
        ASSERT_FALSE(v.schreibe(0, "neu\n")) << name;
        ASSERT_FALSE(v.abschliessen()) << name;
    }
    // F_GETFD would give -1 had the write closed the descriptor. The flag must also be unchanged,
    // since the descriptor belongs to the caller.
    EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC);  // still the caller's, open
    ::close(fd);
    EXPECT_EQ(inhalt(log), "alt\nneu\nneu\n");
    EXPECT_EQ(dateiStatus(log).st_ino, vorher);
    EXPECT_EQ(dateien(), std::vector<std::string>{"log.csv"});
    // A descriptor open for reading only is no output.
    const int lesen = ::open(log.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_THAT(pruefeZiele(std::vector<fs::path>{"/dev/fd/" + std::to_string(lesen)}).grund,
                HasSubstr("nicht zum Schreiben"));
    ::close(lesen);
}

// The file the call reads is no output, by any name: itself, a link, a hard link, a descriptor.
TEST_F(Datei, EingabeIstNieAusgabe) {
    const fs::path ein = ordner / "stapel.csv";
    schreibeText(ein, "fenster\n");
    fs::create_symlink(ein, ordner / "verweis.csv");
    // A hard link has no destination to follow and its path has nothing in common with the
    // input's. Only the identity of the file itself gives it away.
    fs::create_hard_link(ein, ordner / "zweiter.csv");
    const std::vector<fs::path> eingaben{ein};
    for (const fs::path& ziel :
         {ein, ordner / "verweis.csv", ordner / "zweiter.csv", ordner / "." / "stapel.csv"}) {
        const Dateifehler f = pruefeZiele(std::vector<fs::path>{ziel}, eingaben);
        EXPECT_EQ(f.grund, "ist die Eingabedatei \"" + ein.string() + "\"") << ziel;
        Schreibvorgang v({ziel}, eingaben);
        // pruefe is not called first here: the write itself must refuse, and report an error as a
        // true value.
        EXPECT_TRUE(v.schreibe(0, "x")) << ziel;
    }
    const int fd = ::open(ein.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    // For a descriptor already at hand the function returns the input's name as given, so the
    // caller can put it into its message.
    EXPECT_EQ(eingabeAlsAusgabe(fd, eingaben), ein.string());
    EXPECT_THAT(pruefeZiele(std::vector<fs::path>{"/dev/fd/" + std::to_string(fd)}, eingaben).grund,
                HasSubstr("Eingabedatei"));
    ::close(fd);
    EXPECT_EQ(pruefeZiele(std::vector<fs::path>{ordner / "anders.csv"}, eingaben).grund, "");
    EXPECT_EQ(inhalt(ein), "fenster\n");
}

// A signal that ends the program while it writes removes the new files; the targets keep
// their old contents, and the status is the signal's.
TEST_F(Datei, SignalEntferntDieNeuenDateien) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        schreibeText(ordner / "a.csv", "alt");
        const pid_t kind = ::fork();
        ASSERT_GE(kind, 0);
        if (kind == 0) {
            // A child inherits ignored signals, for example SIGHUP under nohup. Setting the
            // defaults makes sure that the signal does end the process, whatever started the
            // tests.
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
            // One target exists and the other does not, so both the kept old contents and the
            // missing new file can be checked.
            Schreibvorgang v({ordner / "a.csv", ordner / "b.csv"});
            // Both outputs are begun before the signal, so there are two new files to remove. Exit
            // status 3 means that writing failed, 4 that the process outlived the signal.
            if (v.schreibe(0, "neu") || v.schreibe(1, "neu")) ::_exit(3);
            ::raise(signal);
            ::_exit(4);
        }
        int zustand = 0;
        ASSERT_EQ(::waitpid(kind, &zustand, 0), kind);
        // The child must die by the signal. Cleaning up and then calling exit would fail here,
        // because the parent could no longer see what ended it.
        ASSERT_TRUE(WIFSIGNALED(zustand));
        EXPECT_EQ(WTERMSIG(zustand), signal);
        EXPECT_EQ(inhalt(ordner / "a.csv"), "alt");
        EXPECT_EQ(dateien(), std::vector<std::string>{"a.csv"});
    }
}

TEST(Systemfehler, DeutschFuerDieHaeufigen) {
    EXPECT_EQ(systemfehler(EACCES), "keine Berechtigung");
    EXPECT_EQ(systemfehler(ENOSPC), "kein Platz mehr auf dem Gerät");
    EXPECT_EQ(systemfehler(EROFS), "das Dateisystem ist nur lesbar");
    EXPECT_EQ(systemfehler(ENOENT), "Datei oder Verzeichnis nicht gefunden");
    EXPECT_EQ(systemfehler(ELOOP), "zu viele Ebenen symbolischer Links");
    // A code without a German text of its own falls back to the system's message, so the reason is
    // never empty for lack of a translation.
    EXPECT_EQ(systemfehler(ENOEXEC), std::strerror(ENOEXEC));
}

}  // namespace
}  // namespace quorvel
