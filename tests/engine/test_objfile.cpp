#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "../support/tempdir.h"
#include "engine/io/objfile.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;

std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int c : b) s += static_cast<char>(c);
    return s;
}

Value nested(int depth) {
    Value v = 0;
    for (int i = 0; i < depth; ++i) v = Value::list({v});
    return v;
}

// A value shaped like a saved game's records.
Value sampleRecord() {
    const mpz_class seed = (mpz_class(1) << 1000) + 123456789;
    return Value::map({
        {"kind", "GameMoves"},
        {"seed", seed},
        {"history", Value::list({Value::list({"AMoveMove", 3, 7, 1}), Value::list({"AFlipMove", 2})})},
        {"time", 12.75},
        {"finished", false},
        {"comment", "Schöne Grüße"},
        {"none", Value()},
    });
}

TEST(ObjFile, RoundTrips) {
    const Value cases[] = {
        Value(), Value(true), Value(false), Value(0), Value(-1), Value(127), Value(-33), Value(65536),
        Value(std::numeric_limits<int64_t>::min()), Value(std::numeric_limits<int64_t>::max()),
        Value(std::numeric_limits<uint64_t>::max()),
        Value(mpz_class(0)), Value(mpz_class(-1)),
        Value((mpz_class(1) << 1000) | (mpz_class(1) << 999) | 31999),
        Value(-(mpz_class(3) << 1500)),
        Value(0.1), Value(5.0), Value(-0.0), Value(1e300), Value(std::numeric_limits<double>::infinity()),
        Value(""), Value(std::string(70000, 'x')), Value("\xE2\x99\xA0 Pik"),
        Value::list({}), Value::map({}), nested(64), sampleRecord(),
    };
    for (const Value& v : cases) {
        const Value back = decodeValue(encodeValue(v));
        EXPECT_EQ(back, v) << v;
        EXPECT_EQ(back.type(), v.type()) << v;
    }
    EXPECT_TRUE(std::isnan(decodeValue(encodeValue(Value(std::nan("")))).asReal()));
}

TEST(ObjFile, StreamOfValuesReadOneByOne) {
    ObjectWriter w;
    w.dump("Tavrine");
    w.dump(Value::list({3, 2, 0}));
    w.dump(sampleRecord());
    w.dump("EOF");
    ObjectReader r(w.take());
    EXPECT_EQ(r.load().asText(), "Tavrine");
    EXPECT_EQ(r.load(), Value::list({3, 2, 0}));
    EXPECT_EQ(r.load(), sampleRecord());
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.load().asText(), "EOF");
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.load(), ReadError);
}

TEST(ObjFile, WriterRefusesWhatTheReaderWouldRefuse) {
    EXPECT_THROW(encodeValue(nested(65)), ValueError);
}

// The writer keeps the reader's account of each limit: a stream at the limit
// is written and read back, one step beyond it is refused by both, the writer
// telling why and leaving its stream as it was.
TEST(ObjFile, WhatTheWriterWritesTheReaderReads) {
    const std::string text(100, 'x');
    const Value record = Value::map({{"a", Value::list({1, 2})}, {"b", Value()}});  // 7 values
    struct Case {
        const char* what;
        StreamLimits at;      // the stream of `values` lies just at these limits
        StreamLimits beyond;  // one short of them
        std::vector<Value> values;
        const char* message;
    };
    const Case cases[] = {
        {"values", {.max_values = 8}, {.max_values = 7}, {record, Value()}, "values"},
        {"bytes", {.max_bytes = 103}, {.max_bytes = 102}, {Value(text), Value(0)}, "bytes"},
        {"depth", {.max_depth = 10}, {.max_depth = 9}, {nested(10)}, "nested"},
        {"big integer", {.max_bigint_bytes = 2}, {.max_bigint_bytes = 1}, {Value(mpz_class(65535))}, "big integer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectWriter w(c.at);
        for (const Value& v : c.values) w.dump(v);
        ObjectReader r(w.bytes(), c.at);
        for (const Value& v : c.values) EXPECT_EQ(r.load(), v);
        EXPECT_TRUE(r.atEnd());

        ObjectWriter tight(c.beyond);
        for (size_t i = 0; i + 1 < c.values.size(); ++i) tight.dump(c.values[i]);
        const std::string before = tight.bytes();
        try {
            tight.dump(c.values.back());
            ADD_FAILURE() << "written beyond the limit";
        } catch (const StreamLimitError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(tight.bytes(), before);
        const auto readBeyond = [&] {
            ObjectReader r(w.bytes(), c.beyond);
            for (size_t i = 0; i < c.values.size(); ++i) r.load();
        };
        EXPECT_THROW(readBeyond(), ReadError);
    }
    // The shared limits by default, and text that no reader takes.
    EXPECT_EQ(decodeValue(encodeValue(Value(std::string(STREAM_LIMITS.max_bytes - 5, 'x')))).asText().size(),
              STREAM_LIMITS.max_bytes - 5);
    EXPECT_THROW(encodeValue(Value(std::string(STREAM_LIMITS.max_bytes - 4, 'x'))), StreamLimitError);
    EXPECT_THROW(encodeValue(Value("\xff")), ValueError);
    EXPECT_THROW(encodeValue(Value::map({{"\xc3(", 1}})), ValueError);
}

// A long list written item by item and taken item by item as it is read:
// the same bytes as the whole value, the same limits.
TEST(ObjFile, ListsStreamedItemByItem) {
    const ValuePath path = {std::size_t{1}, std::string("items")};
    const auto item = [](std::size_t i) { return Value::list({static_cast<int>(i), "x"}); };
    Value::List all;
    for (std::size_t i = 0; i < 50; ++i) all.push_back(item(i));
    const Value whole = Value::list({"Record", Value::map({{"n", 50}, {"items", Value(all)}})});
    const Value hollow = Value::list({"Record", Value::map({{"n", 50}, {"items", Value::List{}}})});

    ObjectWriter w;
    w.dump(hollow, path, all.size(), item);
    w.dump("after");
    EXPECT_EQ(w.bytes(), encodeValue(whole) + encodeValue("after"));

    ObjectReader r(w.bytes());
    Value::List taken;
    EXPECT_EQ(r.load(path, [&](Value v) { taken.push_back(std::move(v)); }), hollow);
    EXPECT_EQ(taken, all);
    EXPECT_EQ(r.load(), Value("after"));

    // Another path takes nothing; a list elsewhere stays whole.
    ObjectReader elsewhere(encodeValue(whole));
    EXPECT_EQ(elsewhere.load({std::size_t{1}, std::string("n")}, [](Value) { FAIL(); }), whole);

    // What the taker throws reaches the caller and ends the reading.
    ObjectReader stopped(encodeValue(whole));
    EXPECT_THROW(stopped.load(path, [](Value) { throw ValueError("no"); }), ValueError);
    EXPECT_THROW(stopped.load(), ReadError);

    // Streamed items count towards the limits on both sides.
    ObjectWriter limited(StreamLimits{.max_values = 150});
    EXPECT_THROW(limited.dump(hollow, path, all.size(), item), StreamLimitError);
    ObjectReader counted(encodeValue(whole), StreamLimits{.max_values = 150});
    EXPECT_THROW(counted.load(path, [](Value) {}), ReadError);
}

TEST(ObjFile, EveryTruncationIsAReadError) {
    const std::string full = encodeValue(sampleRecord());
    for (size_t n = 0; n < full.size(); ++n)
        EXPECT_THROW(decodeValue(full.substr(0, n)), ReadError) << n;
}

TEST(ObjFile, HostileInputsAreReadErrors) {
    std::string deep(100000, '\x91');
    deep += '\xc0';
    struct Case { const char* name; std::string data; const char* message; };
    const Case cases[] = {
        {"empty", "", "ends"},
        {"array of 4G entries", bytes({0xdd, 0xff, 0xff, 0xff, 0xff, 0xc0}), "exceeds"},
        {"map of 4G entries", bytes({0xdf, 0xff, 0xff, 0xff, 0xff, 0xa1, 'a', 0xc0}), "exceeds"},
        {"text of 4G bytes", bytes({0xdb, 0xff, 0xff, 0xff, 0xff, 'a', 'b'}), "ends"},
        {"ext of 4G bytes", bytes({0xc9, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00}), "ends"},
        {"deep nesting", deep, "nested"},
        {"integer key", bytes({0x81, 0x01, 0x02}), "key"},
        {"list key", bytes({0x81, 0x90, 0x02}), "key"},
        {"repeated key", bytes({0x82, 0xa1, 'a', 0x01, 0xa1, 'a', 0x02}), "repeated"},
        {"broken UTF-8", bytes({0xa2, 0xc3, 0x28}), "UTF-8"},
        {"binary", bytes({0xc4, 0x01, 0x00}), "binary"},
        {"unknown ext", bytes({0xd4, 0x07, 0x00}), "extension"},
        {"big integer bad sign", bytes({0xd5, 0x01, 0x02, 0x05}), "big integer"},
        {"big integer no sign", bytes({0xc7, 0x00, 0x01}), "big integer"},
        {"reserved byte", bytes({0x92, 0x01, 0xc1}), "malformed"},
        {"trailing bytes", bytes({0x01, 0x02}), "after"},
    };
    for (const auto& c : cases) {
        try {
            decodeValue(c.data);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(ObjFile, LimitsAreEnforced) {
    const std::string many = encodeValue(Value(Value::List(100, Value(1))));
    EXPECT_THROW(decodeValue(many, StreamLimits{.max_values = 50}), ReadError);
    EXPECT_NO_THROW(decodeValue(many, StreamLimits{.max_values = 101}));
    const std::string big = encodeValue(Value(mpz_class(1) << 4000));
    EXPECT_THROW(decodeValue(big, StreamLimits{.max_bigint_bytes = 256}), ReadError);
    EXPECT_THROW(decodeValue(encodeValue(nested(10)), StreamLimits{.max_depth = 5}), ReadError);
}

TEST(ObjFile, MutatedInputNeverCrashes) {
    const std::string good = encodeValue(sampleRecord());
    std::mt19937 rng(1234);
    int errors = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string data = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < edits; ++k) data[rng() % data.size()] = static_cast<char>(rng());
        try {
            decodeValue(data);
        } catch (const ReadError&) {
            ++errors;
        }
    }
    EXPECT_GT(errors, 0);
}

using testing_support::TempDir;

TEST(ObjFile, DumpAndLoadFiles) {
    TempDir tmp;
    const std::string file = (tmp.path / "statistics.dat").string();
    dumpObject(sampleRecord(), file);
    EXPECT_EQ(loadObject(file), sampleRecord());
    ::chmod(file.c_str(), 0640);
    dumpObject(Value::list({1, 2}), file);
    EXPECT_EQ(loadObject(file), Value::list({1, 2}));
    EXPECT_EQ(tmp.entries(), 1u);  // no temporary file left behind
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A value that cannot be written leaves the old file as it was.
    EXPECT_THROW(dumpObject(nested(80), file), ValueError);
    EXPECT_EQ(loadObject(file), Value::list({1, 2}));
}

TEST(ObjFile, FileFailuresReachTheCaller) {
    TempDir tmp;
    EXPECT_THROW(loadObject((tmp.path / "missing.dat").string()), fs::filesystem_error);
    EXPECT_THROW(loadObject(tmp.path.string()), fs::filesystem_error);
    EXPECT_THROW(dumpObject(Value(1), (tmp.path / "no" / "such.dat").string()), fs::filesystem_error);

    const fs::path damaged = tmp.path / "damaged.dat";
    std::ofstream(damaged, std::ios::binary) << bytes({0x93, 0x01, 0x02});
    EXPECT_THROW(loadObject(damaged.string()), ReadError);
    EXPECT_THROW(readFileBytes(damaged.string(), 2), ReadError);
    EXPECT_EQ(readFileBytes(damaged.string(), 3).size(), 3u);
}

// A player's file linked from elsewhere (a dotfiles folder) is written
// through the link: its target is replaced in its own folder, with no
// temporary left there, and the link stays a link. A link to a file not
// there yet makes it; one going aside moves its target aside.
TEST(ObjFile, WritesGoThroughSymbolicLinks) {
    TempDir tmp;
    fs::create_directories(tmp.path / "config");
    fs::create_directories(tmp.path / "dotfiles" / "deeper");
    const fs::path config = tmp.path / "config";
    const fs::path target = tmp.path / "dotfiles" / "options.cfg";
    struct Case {
        const char* how;
        std::vector<std::pair<fs::path, fs::path>> links;  // (link, what it says), the player's file first
    };
    const Case cases[] = {
        {"relative", {{config / "options.cfg", "../dotfiles/options.cfg"}}},
        {"absolute", {{config / "options.cfg", target}}},
        {"a chain", {{config / "options.cfg", "../dotfiles/deeper/link"}, {tmp.path / "dotfiles/deeper/link", "../options.cfg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (const auto& [link, to] : c.links) fs::create_symlink(to, link);
        const std::string file = c.links.front().first.string();

        writeFileAtomically(file, "first");  // the target is made
        writeFileAtomically(file, "second");
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(readFileBytes(target.string()), "second");
        EXPECT_EQ(readFileBytes(file), "second");
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "dotfiles"), fs::directory_iterator()), 2)
            << "the target and the folder 'deeper', no temporary";

        const std::optional<std::string> aside = moveAside(file, ".broken");
        ASSERT_TRUE(aside);
        EXPECT_EQ(fs::path(*aside).parent_path(), target.parent_path());
        EXPECT_EQ(readFileBytes(*aside), "second");
        EXPECT_TRUE(fs::is_symlink(file)) << "the link stays, for the next write";
        EXPECT_FALSE(fs::exists(target));
        writeFileAtomically(file, "anew");
        EXPECT_EQ(readFileBytes(target.string()), "anew");

        for (const auto& [link, to] : c.links) fs::remove(link);
        fs::remove(target);
        fs::remove(*aside);
    }

    // Links that lead round in a ring are refused, and nothing is written.
    fs::create_symlink("b", config / "a");
    fs::create_symlink("a", config / "b");
    EXPECT_THROW(writeFileAtomically((config / "a").string(), "x"), fs::filesystem_error);
    EXPECT_EQ(moveAside((config / "a").string(), ".broken"), std::nullopt);
    EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 2);
}

// What a save cut short leaves is told apart from every file of the
// player's by the mark in its name, and only a plain file of this user with
// one name is ever removed: never a link, a folder or a file linked in
// from elsewhere, whatever their names.
TEST(ObjFile, OnlyTheProgramsOwnTemporariesOfCutSavesAreRemoved) {
    TempDir tmp;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    const auto aged = [&](const std::string& name, const std::string& text = "x") {
        const std::string f = tmp.write(name, text);
        fs::last_write_time(f, old);
        return f;
    };
    // A save cut short: the temporary the writer made, with nothing renamed.
    std::string cut = temporaryTemplateFor(tmp / "options.cfg");
    ::close(::mkstemp(cut.data()));
    fs::last_write_time(cut, old);
    ASSERT_TRUE(isTemporaryName(fs::path(cut).filename().string())) << cut;
    const std::string cut_save = aged(".klondike.tvo.tavro-partial-Q1w2E3");

    // The player's, all named as temporaries were before they had a mark.
    const std::vector<std::string> players = {aged(".options.cfg.backup"), aged(".klondike.tvo.backup"),
                                              aged(".statistics.dat.Ab3xYz")};
    fs::create_symlink("options.cfg", tmp.path / ".options.cfg.mylink");
    fs::create_symlink("gone", tmp.path / ".options.cfg.tavro-partial-link01");
    fs::create_directory(tmp.path / ".options.cfg.tavro-partial-folder");
    const std::string shared = aged("shared.txt");
    fs::create_hard_link(shared, tmp.path / ".shared.txt.tavro-partial-hard01");
    const std::string young = tmp.write(".options.cfg.tavro-partial-young1", "a writer at work");

    for (const auto& [name, temporary] : std::vector<std::pair<std::string, bool>>{
             {".options.cfg.tavro-partial-Ab3xYz", true},
             {".my game.tvo.tavro-partial-000000", true},
             {".options.cfg.tavro-partial-Ab3x", false},
             {".options.cfg.tavro-partial-Ab3x-z", false},
             {".options.cfg.Ab3xYz", false},
             {"options.cfg.tavro-partial-Ab3xYz", false},
             {".tavro-partial-Ab3xYz", false},
             {"..tavro-partial-Ab3xYz", false},
         })
        EXPECT_EQ(isTemporaryName(name), temporary) << name;

    std::vector<std::string> removed = removeStaleTemporaries(tmp.path.string());
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected{cut, cut_save};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& f : players) EXPECT_TRUE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::is_symlink(tmp.path / ".options.cfg.mylink"));
    EXPECT_TRUE(fs::is_symlink(tmp.path / ".options.cfg.tavro-partial-link01"));
    EXPECT_TRUE(fs::is_directory(tmp.path / ".options.cfg.tavro-partial-folder"));
    EXPECT_TRUE(fs::exists(tmp.path / ".shared.txt.tavro-partial-hard01"));
    EXPECT_TRUE(fs::exists(young));

    // In a folder that is not ours, only the temporaries of the one file.
    const std::string other = aged(".notes.txt.tavro-partial-a1b2c3");
    const std::string mine = aged(".options.cfg.tavro-partial-a1b2c3");
    EXPECT_EQ(removeStaleTemporaries(tmp.path.string(), 60, "options.cfg"), std::vector<std::string>{mine});
    EXPECT_TRUE(fs::exists(other));
}

// A player's file that is no regular file: the null device keeps nothing
// and reads as empty; anything else (a FIFO, a folder, another device) is
// never read, replaced, moved aside or removed, whether it stands in the
// file's place or a link leads to it, and nothing waits on a FIFO.
TEST(ObjFile, AFileThatIsNoRegularFileIsLeftAsItIs) {
    TempDir tmp;
    // Device nodes of our own, so that a fault cannot reach the system's.
    const bool devices = ::mknod(tmp.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                         ::mknod(tmp.file("zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    ASSERT_EQ(::mkfifo(tmp.file("fifo").c_str(), 0600), 0);
    fs::create_directory(tmp.path / "folder");
    fs::create_directory(tmp.path / "config");
    const auto sameKind = [](const fs::path& p, fs::file_type type) {
        return fs::symlink_status(p).type() == type;
    };
    struct Case {
        const char* what;
        std::string path;  // the player's file
        fs::path thing;    // what it is
        fs::file_type type;
        bool null;
    };
    std::vector<Case> cases = {
        {"a FIFO", tmp.file("fifo"), tmp.path / "fifo", fs::file_type::fifo, false},
        {"a link to a FIFO", tmp.file("config/statistics.dat"), tmp.path / "fifo", fs::file_type::fifo, false},
        {"a folder", tmp.file("folder"), tmp.path / "folder", fs::file_type::directory, false},
        {"a link to a folder", tmp.file("config/holdgame.dat"), tmp.path / "folder", fs::file_type::directory, false},
    };
    fs::create_symlink("../fifo", tmp.path / "config/statistics.dat");
    fs::create_symlink(tmp.path / "folder", tmp.path / "config/holdgame.dat");
    if (devices) {
        fs::create_symlink("../null", tmp.path / "config/options.cfg");
        fs::create_symlink("../zero", tmp.path / "config/comments.txt");
        cases.push_back({"a link to the null device", tmp.file("config/options.cfg"), tmp.path / "null",
                         fs::file_type::character, true});
        cases.push_back({"a link to another device", tmp.file("config/comments.txt"), tmp.path / "zero",
                         fs::file_type::character, false});
        cases.push_back({"the null device", tmp.file("null"), tmp.path / "null", fs::file_type::character, true});
    } else {
        std::fprintf(stderr, "note: no device nodes of our own could be made here; the device cases are left out\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keepsNothing(c.path), c.null);
        if (c.null) {
            EXPECT_EQ(readFileBytes(c.path), "");
            EXPECT_NO_THROW(writeFileAtomically(c.path, "kept nowhere"));
            EXPECT_NO_THROW(appendFileAtomically(c.path, "kept nowhere"));
        } else {
            for (const auto& attempt : std::vector<std::function<void()>>{
                     [&] { readFileBytes(c.path); },
                     [&] { writeFileAtomically(c.path, "x"); },
                     [&] { appendFileAtomically(c.path, "x"); },
                 }) {
                try {
                    attempt();
                    ADD_FAILURE() << "no error";
                } catch (const fs::filesystem_error& e) {
                    EXPECT_EQ(e.code(), notRegularFile()) << e.what();
                    EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
                    EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
                }
            }
        }
        EXPECT_EQ(moveAside(c.path, ".broken"), std::nullopt);
        EXPECT_TRUE(sameKind(c.thing, c.type)) << "still there as it was";
        if (c.path != c.thing.string()) {
            EXPECT_TRUE(fs::is_symlink(c.path)) << "the link stays";
        }
    }
    // Nothing was made beside them, nothing moved aside.
    EXPECT_EQ(tmp.entries(), devices ? 5u : 3u);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "config"), fs::directory_iterator()), devices ? 4 : 2);
    EXPECT_TRUE(fs::is_empty(tmp.path / "folder"));
}

// A player's file with a second name (options.cfg hard-linked from a
// dotfiles folder) keeps both names on one content: it is written where it
// lies, never replaced by a new file that only one name would reach. When
// that write fails part of the way the old content is put back.
TEST(ObjFile, AFileWithOtherNamesIsWrittenWhereItLies) {
    TempDir tmp;
    fs::create_directory(tmp.path / "dotfiles");
    fs::create_directory(tmp.path / "config");
    const std::string kept = tmp.write("dotfiles/options.cfg", "old options\n");
    const std::string ours = tmp.file("config/options.cfg");
    fs::create_hard_link(kept, ours);
    fs::permissions(kept, fs::perms(0640));
    const auto sameFile = [&] {
        EXPECT_TRUE(fs::equivalent(kept, ours));
        EXPECT_EQ(fs::hard_link_count(ours), 2u);
        EXPECT_EQ(readFileBytes(kept), readFileBytes(ours));
        EXPECT_EQ(fs::status(ours).permissions(), fs::perms(0640));
        // Nothing left beside either name.
        EXPECT_EQ(tmp.entries(), 2u);
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "config"), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path / "dotfiles"), fs::directory_iterator()), 1);
    };
    writeFileAtomically(ours, "a longer text of new options\n");
    EXPECT_EQ(readFileBytes(kept), "a longer text of new options\n");
    sameFile();
    writeFileAtomically(ours, "short\n");
    EXPECT_EQ(readFileBytes(kept), "short\n");
    appendFileAtomically(ours, "more\n");
    EXPECT_EQ(readFileBytes(kept), "short\nmore\n");
    sameFile();

    // A write the file system stops part of the way (a limit on the size of
    // files, as a full disk would).
    struct rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto no_signal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = was;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    try {
        writeFileAtomically(ours, std::string(200, 'x'));
    } catch (const fs::filesystem_error& e) {
        error = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, no_signal);
    EXPECT_NE(error.find(ours), std::string::npos) << error;
    EXPECT_EQ(readFileBytes(kept), "short\nmore\n");
    sameFile();

    // Found damaged, it is copied aside, never over an earlier copy, and
    // stays where it is with all its names.
    tmp.write("config/options.cfg.broken", "an earlier one");
    const auto aside = moveAside(ours, ".broken");
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, ours + ".broken.1");
    EXPECT_EQ(readFileBytes(*aside), "short\nmore\n");
    EXPECT_EQ(fs::status(*aside).permissions(), fs::perms(0640));
    EXPECT_EQ(readFileBytes(ours + ".broken"), "an earlier one");
    fs::remove(*aside);
    fs::remove(ours + ".broken");
    sameFile();
    // Whatever its size: one too large to be read is kept whole.
    fs::resize_file(ours, MAX_OBJECT_FILE_SIZE + 1);
    const auto large = moveAside(ours, ".broken");
    ASSERT_TRUE(large);
    EXPECT_EQ(fs::file_size(*large), MAX_OBJECT_FILE_SIZE + 1);
    EXPECT_TRUE(fs::equivalent(kept, ours));
}

}  // namespace
}  // namespace tavro
