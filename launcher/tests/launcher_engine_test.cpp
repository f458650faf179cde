#include "common/errors.h"
#include "common/textfile.h"
#include "common/translate.h"
#include "launcher/engine/curl_fetch.h"
#include "launcher/engine/launcher.h"
#include "launcher/engine/update_source.h"
#include "launcher/engine/updater.h"
#include "quenby/engine/quenby.h"
#include "test_dir.h"
#include "update_publisher.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace velmora;
using namespace velmora::launcher;
using velmora::testing::HttpServer;
using velmora::testing::kNewStamp;
using velmora::testing::kOldStamp;
using velmora::testing::Publisher;
using velmora::testing::TempDir;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A system that serves fixed answers and records what was started and closed.
// Started programs behave as scripted: Quenby and the updater end with the
// status given for them; the updater writes its lines, then READY unless it
// ends first.
class FakeSystem : public LauncherSystem {
public:
    std::map<std::string, std::string> files;  // url -> body
    std::vector<std::string> log;
    std::map<std::string, std::vector<std::string>> arguments;  // program file name -> its arguments
    std::map<std::string, int> status;        // program file name -> exit status
    std::vector<std::string> updater_lines;   // written before READY or the end
    bool pkexec_missing = false;

    std::string fetch(const std::string& url, std::uint64_t max_bytes) override {
        auto it = files.find(url);
        if (it == files.end()) throw std::runtime_error("HTTP error 404 for " + url);
        if (it->second.size() > max_bytes) throw std::runtime_error(url + " is too large");
        return it->second;
    }
    std::unique_ptr<ElevatedProgram> start_elevated(const std::filesystem::path& program,
                                                    const std::vector<std::string>& args) override {
        if (pkexec_missing) throw std::runtime_error("pkexec was not found");
        std::string name = program.filename().string();
        log.push_back("start " + name);
        arguments[name] = args;
        return std::make_unique<Program>(*this, name);
    }
    void close_window(const std::string& caption) override { log.push_back("close " + caption); }

private:
    class Program : public ElevatedProgram {
    public:
        Program(FakeSystem& system, std::string name) : system_(system), name_(std::move(name)) {}
        bool wait_for_line(const std::string& marker, const Report& line) override {
            for (const auto& l : system_.updater_lines) line(l);
            return marker == kUpdaterReady && exit_status() == 0;
        }
        void send_line(const std::string& text) override {
            system_.log.push_back((text == kUpdaterGo ? "go " : "? ") + name_);
        }
        int wait_exit(const Report&) override { return exit_status(); }

    private:
        int exit_status() const {
            auto it = system_.status.find(name_);
            return it == system_.status.end() ? 0 : it->second;
        }
        FakeSystem& system_;
        std::string name_;
    };
};

const std::string kHost = "http://127.0.0.1:9";

struct Installed {
    TempDir dir;
    Installed() { velmora::testing::install_suite(dir.path()); }
    CheckContext context(const Publisher& pub) const {
        return {dir.path(), dir / "data" / "updates", kHost, pub.key.public_key, ""};
    }
};

// Serves the publisher's signed list to a fake system.
void serve(FakeSystem& sys, const Publisher& pub) {
    sys.files[kHost + kUpdateListPath] = pub.list();
    sys.files[kHost + kUpdateSignaturePath] = pub.signature(pub.list());
}

}  // namespace

TEST(Stamps, PackedLikeMsDosAndBackToAFileTime) {
    // 2024-03-15 13:45:58 -> date (44<<9)|(3<<5)|15, time (13<<11)|(45<<5)|29
    EXPECT_EQ(pack_stamp(2024, 3, 15, 13, 45, 58), static_cast<std::int32_t>((((44u << 9) | (3u << 5) | 15u) << 16) |
                                                                             ((13u << 11) | (45u << 5) | 29u)));
    TempDir dir;
    EXPECT_EQ(file_stamp(dir / "missing"), -1);
    textfile::write_bytes_atomic(dir / "f", "x");
    EXPECT_GT(file_stamp(dir / "f"), pack_stamp(2020, 1, 1, 0, 0, 0));
    // A listed stamp set as a file's time reads back as the same stamp.
    for (std::int32_t stamp : {kOldStamp, kNewStamp, pack_stamp(2026, 12, 31, 23, 59, 58)}) {
        std::filesystem::last_write_time(dir / "f", *stamp_time(stamp));
        EXPECT_EQ(file_stamp(dir / "f"), stamp);
    }
    EXPECT_FALSE(stamp_time(pack_stamp(2026, 4, 31, 0, 0, 0)));  // no 31 April
    EXPECT_FALSE(stamp_time(pack_stamp(2026, 13, 1, 0, 0, 0)));
    EXPECT_FALSE(stamp_time(-1));
}

TEST(UpdateListParsing, StampsDigestsAndSizes) {
    const std::string digest(64, 'a');
    std::vector<std::string> lines = {"Program,Stamp,SHA-256,Size"};
    for (int row = 1; row <= 8; ++row) lines.push_back("row" + std::to_string(row) + ",0," + digest + ",10");
    lines[2] = "row2,123," + digest + ",4096";
    lines[3] = "row3,5";                            // no digest and size: announced, not installable
    lines[4] = "row4,5," + std::string(64, 'A') + ",1";  // uppercase is not the listed form
    lines[5] = "row5,5," + digest + ",12x";
    lines[7] = "row7,unused";                       // row 7 is not examined
    lines[8] = "row8,-1," + digest + ",7";
    auto list = parse_update_list(lines);
    EXPECT_EQ(list.stamps[2], 123);
    EXPECT_EQ(list.files[2]->sha256, digest);
    EXPECT_EQ(list.files[2]->size, 4096u);
    EXPECT_EQ(list.stamps[8], -1);
    EXPECT_EQ(list.stamps[3], 5);
    EXPECT_FALSE(list.files[3]);
    EXPECT_EQ(list.problems[3], "Update list, row 3: no SHA-256 and size (columns 2 and 3)");
    EXPECT_FALSE(list.files[4]);
    EXPECT_TRUE(contains(list.problems[4], "is not a SHA-256"));
    EXPECT_FALSE(list.files[5]);
    EXPECT_EQ(list.problems[5], "Update list, row 5: '12x' is not a size in bytes");

    lines[3] = "row3,12x";
    try {
        parse_update_list(lines);
        FAIL();
    } catch (const CommandError& e) {
        EXPECT_STREQ(e.what(), "Update list, row 3: '12x' is not a valid integer value");
    }
    EXPECT_THROW(parse_update_list({"header", "a,1"}), CommandError);  // rows missing
}

TEST(Signing, Ed25519AndSha256) {
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    KeyPair pair = generate_key_pair();
    const std::string list = "Program,Stamp\r\nrow1,5\r\n";
    const std::string sig = sign_detached(list, pair.secret_key);
    EXPECT_TRUE(verify_detached(list, sig, pair.public_key));
    EXPECT_TRUE(verify_detached(list, sig + "\r\n", pair.public_key));  // one line of text
    EXPECT_FALSE(verify_detached(list + " ", sig, pair.public_key));
    EXPECT_FALSE(verify_detached(list, sig, generate_key_pair().public_key));
    EXPECT_THROW(verify_detached(list, "not a signature", pair.public_key), CommandError);
    // Keys read back from their text.
    EXPECT_EQ(parse_public_key(public_key_text(pair.public_key), "k"), pair.public_key);
    EXPECT_EQ(parse_secret_key(secret_key_text(pair.secret_key), "k"), pair.secret_key);
    EXPECT_EQ(public_key_of(pair.secret_key), pair.public_key);
    EXPECT_THROW(parse_public_key(secret_key_text(pair.secret_key), "k"), CommandError);
    // The built-in release key is a key.
    EXPECT_NO_THROW(parse_public_key(kReleaseKey, "release"));
}

TEST(UpdateSource, HostsKeysAndTheirOrder) {
    struct Case {
        const char* host;
        const char* normalised;  // nullptr: refused
    } cases[] = {
        {"updates.example.org/", "https://updates.example.org"},
        {" https://updates.example.org/mirror/ ", "https://updates.example.org/mirror"},
        {"http://127.0.0.1:8000", "http://127.0.0.1:8000"},
        {"http://127.8.9.10", "http://127.8.9.10"},
        {"http://[::1]:8080/", "http://[::1]:8080"},
        {"http://localhost:81", "http://localhost:81"},
        {"http://updates.example.org", nullptr},
        {"http://127.0.0.1.evil.example", nullptr},
        {"http://10.0.0.1", nullptr},
        {"ftp://updates.example.org", nullptr},
        {"https://", nullptr},
    };
    for (const auto& c : cases) {
        if (c.normalised) EXPECT_EQ(normalize_host(c.host), c.normalised) << c.host;
        else EXPECT_THROW(normalize_host(c.host), CommandError) << c.host;
    }
    EXPECT_NO_THROW(check_update_url("http://127.0.0.1:5/updates/velmora/updates"));
    EXPECT_THROW(check_update_url("http://example.org/updates/velmora/updates"), CommandError);

    TempDir machine, user;
    // Nothing configured: no host at all (no built-in server).
    EXPECT_EQ(read_host_setting(machine.path(), user / "update_host"), "");
    textfile::write_lines(user / "update_host", {"http://127.0.0.1:5000"});
    EXPECT_EQ(read_host_setting(machine.path(), user / "update_host"), "http://127.0.0.1:5000");
    // The machine-wide host comes first; the elevated programs read only it.
    textfile::write_lines(machine / "update_host", {"updates.example.org"});
    EXPECT_EQ(read_host_setting(machine.path(), user / "update_host"), "https://updates.example.org");
    EXPECT_EQ(machine_update_source(machine.path()).host, "https://updates.example.org");
    EXPECT_EQ(machine_update_source(user.path()).host, "http://127.0.0.1:5000");
    textfile::write_lines(machine / "update_host", {"http://updates.example.org"});
    EXPECT_THROW(read_host_setting(machine.path(), user / "update_host"), CommandError);
    EXPECT_TRUE(contains(machine_update_source(machine.path()).error, "update_host"));
    EXPECT_EQ(machine_update_source(machine.path()).host, "");

    // The trusted key: built in, or the machine-wide file; a malformed file is
    // refused, not skipped.
    EXPECT_EQ(trusted_key(machine.path()), parse_public_key(kReleaseKey, "release"));
    KeyPair pair = generate_key_pair();
    textfile::write_lines(machine / "update_key.pub", {public_key_text(pair.public_key)});
    EXPECT_EQ(trusted_key(machine.path()), pair.public_key);
    textfile::write_lines(machine / "update_key.pub", {"garbage"});
    try {
        trusted_key(machine.path());
        FAIL();
    } catch (const CommandError& e) {
        EXPECT_TRUE(contains(e.what(), (machine / "update_key.pub").string())) << e.what();
    }
}

TEST(UpdateCheck, DecisionsAndTheirOrder) {
    struct Case {
        const char* name;
        std::vector<int> newer;  // rows published with a newer stamp
        Answer answer;
        CheckOutcome outcome;
        std::vector<std::string> log;
        std::vector<std::string> messages;
    };
    const std::string q = kUpdatesQuestion;
    const std::string done = kUpdatesInstalled;
    Case cases[] = {
        {"nothing newer", {}, Answer::Yes, CheckOutcome::NoUpdates, {}, {kNoUpdates}},
        {"one program", {2}, Answer::Yes, CheckOutcome::Started,
         {"start Sorvik", "close Kelvaro-Orvane", "go Sorvik"}, {q, done}},
        {"declined", {2}, Answer::No, CheckOutcome::Declined, {}, {q}},
        {"updater only", {8}, Answer::Yes, CheckOutcome::Started, {"start Quenby", "start Sorvik", "go Sorvik"}, {q, done}},
        {"launcher only", {6}, Answer::Yes, CheckOutcome::Started,
         {"start Sorvik", "go Sorvik", "close Velmora - Orvane"}, {q, done}},
        {"several", {5, 1, 8, 3}, Answer::Yes, CheckOutcome::Started,
         {"start Quenby", "start Sorvik", "close Tosquin - Orvane", "close Marulet-Orvane", "close Budget - Orvane",
          "go Sorvik"},
         {q, done}},
    };
    for (const auto& c : cases) {
        Installed inst;
        Publisher pub;
        for (int row : c.newer) pub.files[row] = "new " + std::to_string(row);
        FakeSystem sys;
        serve(sys, pub);
        ScriptedMessages msgs;
        msgs.answer_next(c.answer);
        EXPECT_EQ(check_for_updates(inst.context(pub), sys, msgs), c.outcome) << c.name;
        EXPECT_EQ(sys.log, c.log) << c.name;
        EXPECT_EQ(msgs.texts(), c.messages) << c.name;
        // The verified list is stored under the data folder.
        EXPECT_EQ(textfile::read_bytes(inst.dir / "data" / "updates"), pub.list()) << c.name;
    }
}

// Quenby runs as root, where the user's language does not reach it: the
// launcher hands over its own.
TEST(UpdateCheck, QuenbyIsStartedInTheLaunchersLanguage) {
    for (const std::string language : {"es", "en", ""}) {
        Installed inst;
        Publisher pub;
        pub.files[8] = "new 8";
        FakeSystem sys;
        serve(sys, pub);
        ScriptedMessages msgs;
        msgs.answer_next(Answer::Yes);
        CheckContext context = inst.context(pub);
        context.language = language;
        EXPECT_EQ(check_for_updates(context, sys, msgs), CheckOutcome::Started) << language;
        const std::vector<std::string> expected =
            language.empty() ? std::vector<std::string>{} : std::vector<std::string>{"--language=" + language};
        EXPECT_EQ(sys.arguments["Quenby"], expected) << language;
        EXPECT_EQ(sys.arguments["Sorvik"], std::vector<std::string>{kUpdaterLauncherArgument}) << language;
    }
}

TEST(UpdateCheck, FailuresStopBeforeAnyProgramIsClosed) {
    struct Case {
        const char* name;
        std::function<void(FakeSystem&, Publisher&, CheckContext&)> fault;
        std::string message;  // part of the last message
        std::vector<std::string> log;
        bool list_stored;
    };
    const std::vector<std::string> none;
    Case cases[] = {
        {"no server configured", [](FakeSystem&, Publisher&, CheckContext& c) { c.host.clear(); }, kNoServer, none, false},
        {"the list is missing", [](FakeSystem& s, Publisher&, CheckContext&) { s.files.clear(); }, "HTTP error 404",
         none, false},
        {"no signature", [](FakeSystem& s, Publisher&, CheckContext&) { s.files.erase(kHost + kUpdateSignaturePath); },
         "The update list is not signed", none, false},
        {"signed by another key",
         [](FakeSystem& s, Publisher& p, CheckContext&) {
             Publisher other;
             s.files[kHost + kUpdateSignaturePath] = other.signature(p.list());
         },
         "does not match the trusted key", none, false},
        {"list altered after signing",
         [](FakeSystem& s, Publisher&, CheckContext&) { s.files[kHost + kUpdateListPath] += "row9,1\r\n"; },
         "does not match the trusted key", none, false},
        {"malformed signature",
         [](FakeSystem& s, Publisher&, CheckContext&) { s.files[kHost + kUpdateSignaturePath] = "<html>portal</html>"; },
         "signature is malformed", none, false},
        {"list without digests",
         [](FakeSystem& s, Publisher& p, CheckContext&) {
             p.with_digests = false;
             serve(s, p);
         },
         "cannot be installed", none, true},
        {"Quenby refused", [](FakeSystem& s, Publisher&, CheckContext&) { s.status["Quenby"] = 126; },
         "were refused (pkexec exit status 126)", {"start Quenby"}, true},
        {"Quenby failed", [](FakeSystem& s, Publisher&, CheckContext&) { s.status["Quenby"] = 1; },
         "Quenby could not replace the updater", {"start Quenby"}, true},
        {"updater not authorised", [](FakeSystem& s, Publisher&, CheckContext&) { s.status["Sorvik"] = 127; },
         "were refused (pkexec exit status 127)", {"start Quenby", "start Sorvik"}, true},
        {"pkexec missing", [](FakeSystem& s, Publisher&, CheckContext&) { s.pkexec_missing = true; },
         "pkexec was not found", none, true},
        {"the updater refused a download",
         [](FakeSystem& s, Publisher&, CheckContext&) {
             s.status["Sorvik"] = 1;
             s.updater_lines = {"Kelvaro/Kelvaro: the SHA-256 of the download does not match the update list"};
         },
         "Kelvaro/Kelvaro: the SHA-256 of the download does not match", {"start Quenby", "start Sorvik"}, true},
    };
    for (auto& c : cases) {
        Installed inst;
        Publisher pub;
        pub.files = {{2, "new kelvaro"}, {8, "new updater"}};
        FakeSystem sys;
        serve(sys, pub);
        CheckContext ctx = inst.context(pub);
        c.fault(sys, pub, ctx);
        ScriptedMessages msgs;
        msgs.answer_next(Answer::Yes);
        EXPECT_EQ(check_for_updates(ctx, sys, msgs), CheckOutcome::Failed) << c.name;
        EXPECT_EQ(sys.log, c.log) << c.name << ": nothing may be closed";
        ASSERT_FALSE(msgs.records().empty()) << c.name;
        EXPECT_TRUE(contains(msgs.records().back().text, c.message)) << c.name << ": " << msgs.records().back().text;
        EXPECT_EQ(std::filesystem::exists(inst.dir / "data" / "updates"), c.list_stored) << c.name;
    }
}

namespace {

// A suite installed under a temporary folder and a loopback server
// publishing new versions of Kelvaro (row 2) and Marulet (row 3).
struct Served {
    TempDir dir;
    HttpServer server;
    Publisher pub;
    Served() {
        velmora::testing::install_suite(dir.path());
        pub.files = {{2, std::string(70000, 'k') + "new kelvaro"}, {3, "new marulet"}};
        pub.publish(server);
    }
    InstallResult install(std::vector<std::string>* lines = nullptr) {
        return install_updates(
            dir.path(), server.base(), pub.key.public_key,
            [](const std::string& url, std::uint64_t max) { return curl_fetch(url, max, 20); },
            [&](const std::string& l) { if (lines) lines->push_back(l); });
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace

TEST(Updater, InstallsVerifiedFilesWithTheirStamps) {
    Served s;
    std::vector<std::string> lines;
    InstallResult result = s.install(&lines);
    EXPECT_EQ(result.replaced, 2);
    EXPECT_EQ(result.failed, 0) << joined(result.problems);
    EXPECT_EQ(result.summary, kUpdatesInstalled);
    EXPECT_EQ(textfile::read_bytes(s.dir / "Kelvaro/Kelvaro"), s.pub.files[2]);
    EXPECT_EQ(textfile::read_bytes(s.dir / "Marulet/Marulet"), "new marulet");
    EXPECT_EQ(textfile::read_bytes(s.dir / "Tosquin/Tosquin"), "installed 1");
    EXPECT_EQ(file_stamp(s.dir / "Kelvaro/Kelvaro"), kNewStamp);
    EXPECT_NE(std::filesystem::status(s.dir / "Kelvaro/Kelvaro").permissions() & std::filesystem::perms::owner_exec,
              std::filesystem::perms::none);
    // Installed files now carry the listed stamp: a second run has nothing to do.
    EXPECT_EQ(s.install().summary, kNothingToUpdate);
}

TEST(Updater, AnythingUnverifiedLeavesEveryInstalledFileAsItWas) {
    struct Case {
        const char* name;
        std::function<void(Served&)> fault;
        std::string cause;
    };
    Case cases[] = {
        {"tampered file",
         [](Served& s) { s.server.route(s.pub.file_path(3), {"NEW MARULET"}); },
         "Marulet/Marulet: the SHA-256 of the download does not match the update list"},
        {"list signed by another key",
         [](Served& s) {
             Publisher other;
             s.server.route(kUpdateSignaturePath, {other.signature(s.pub.list())});
         },
         "does not match the trusted key"},
        {"missing signature", [](Served& s) { s.server.remove(kUpdateSignaturePath); },
         "The update list is not signed"},
        {"truncated download", [](Served& s) { s.server.route(s.pub.file_path(2), {s.pub.files[2], 200, true}); },
         "Kelvaro/Kelvaro: the download failed"},
        {"404", [](Served& s) { s.server.remove(s.pub.file_path(3)); }, "HTTP error 404"},
        {"longer than listed", [](Served& s) { s.server.route(s.pub.file_path(3), {"new marulet and more"}); },
         "is larger than the 11 bytes expected"},
        {"list without digests",
         [](Served& s) {
             s.pub.with_digests = false;
             s.pub.publish(s.server);
         },
         "no SHA-256 and size"},
    };
    for (const auto& c : cases) {
        Served s;
        c.fault(s);
        const auto before = velmora::testing::tree_snapshot(s.dir.path());
        InstallResult result = s.install();
        EXPECT_EQ(result.replaced, 0) << c.name;
        EXPECT_GT(result.failed, 0) << c.name;
        EXPECT_EQ(result.summary, kNothingInstalled) << c.name;
        EXPECT_TRUE(contains(joined(result.problems), c.cause)) << c.name << ":\n" << joined(result.problems);
        // Byte-identical, and no temporary file anywhere in the suite.
        EXPECT_EQ(velmora::testing::tree_snapshot(s.dir.path()), before) << c.name;
    }
}

// The updater writes English (it runs as root without the user's language);
// the launcher shows each of its lines through updater_line_text. Every line
// a real run writes, success or failure, must be one it knows, its parts
// (a file, the list's own problem, the server's error) filled in and
// themselves known lines where they are.
TEST(Updater, EveryLineItWritesIsOneTheLauncherTranslates) {
    std::vector<std::string> lines;
    {
        Served s;
        InstallResult result = s.install(&lines);
        lines.push_back(result.summary);
        lines.push_back(s.install().summary);  // nothing left to update
    }
    const std::function<void(Served&)> faults[] = {
        [](Served& s) { s.server.route(s.pub.file_path(3), {"NEW MARULET"}); },
        [](Served& s) { s.server.remove(kUpdateSignaturePath); },
        [](Served& s) { s.server.remove(s.pub.file_path(3)); },
        [](Served& s) { s.server.route(s.pub.file_path(3), {"new marulet and more"}); },
        [](Served& s) {
            s.pub.with_digests = false;
            s.pub.publish(s.server);
        },
    };
    for (const auto& fault : faults) {
        Served s;
        fault(s);
        InstallResult result = s.install(&lines);
        lines.insert(lines.end(), result.problems.begin(), result.problems.end());
        lines.push_back(result.summary);
    }
    ASSERT_GT(lines.size(), 12u);
    // A translation that marks every text it is asked for.
    velmora::set_translate_hook([](const char*, const char* source) { return "[" + std::string(source) + "]"; });
    std::vector<std::string> shown;
    for (const auto& line : lines) shown.push_back(updater_line_text(line));
    velmora::set_translate_hook(nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(shown[i].front(), '[') << lines[i];
        EXPECT_EQ(updater_line_text(lines[i]), lines[i]);  // English comes back as it was
    }
    const std::string all = joined(shown);
    EXPECT_TRUE(contains(all, "[Marulet/Marulet: the download failed: [HTTP error 404 for http://")) << all;
    EXPECT_TRUE(contains(all, "[Kelvaro/Kelvaro: not installed: [Update list, row 2: no SHA-256 and size")) << all;
    EXPECT_TRUE(contains(all, "[Downloading Kelvaro/Kelvaro]")) << all;
    EXPECT_EQ(updater_line_text("pkexec: some line of its own"), "pkexec: some line of its own");
}

TEST(Updater, WaitsForTheLaunchersGoAhead) {
    for (const char* answer : {"INSTALL\n", "", "something else\n"}) {
        Served s;
        const auto before = velmora::testing::tree_snapshot(s.dir.path());
        std::istringstream in(answer);
        std::ostringstream out;
        int status = run_updater(s.dir.path(), s.server.base(), s.pub.key.public_key,
                                 [](const std::string& url, std::uint64_t max) { return curl_fetch(url, max, 20); },
                                 true, in, out);
        const std::string text = out.str();
        EXPECT_TRUE(contains(text, "Verified Marulet/Marulet\nREADY\n")) << text;
        if (std::string(answer) == "INSTALL\n") {
            EXPECT_EQ(status, 0) << text;
            EXPECT_TRUE(contains(text, "Installed Kelvaro/Kelvaro\n")) << text;
            EXPECT_EQ(textfile::read_bytes(s.dir / "Marulet/Marulet"), "new marulet");
        } else {
            EXPECT_EQ(status, 1) << text;
            EXPECT_EQ(velmora::testing::tree_snapshot(s.dir.path()), before) << answer;
        }
    }
    // A refused download: no READY at all, so the launcher closes nothing.
    Served s;
    s.server.route(s.pub.file_path(2), {"tampered"});
    std::istringstream in("INSTALL\n");
    std::ostringstream out;
    EXPECT_EQ(run_updater(s.dir.path(), s.server.base(), s.pub.key.public_key,
                          [](const std::string& url, std::uint64_t max) { return curl_fetch(url, max, 20); }, true, in,
                          out),
              1);
    EXPECT_FALSE(contains(out.str(), "READY")) << out.str();
    EXPECT_TRUE(contains(out.str(), "Kelvaro/Kelvaro: the download has 8 bytes")) << out.str();
}

TEST(Quenby, ProgressLinesAndFinalMaximum) {
    quenby::QuenbyDownload d;
    EXPECT_EQ(d.view().line1, "Downloading Updater");
    d.start();
    EXPECT_EQ(d.view().line1, "Processing");
    EXPECT_EQ(d.view().line2, "Downloading...");
    d.progress(0, 2560000);
    EXPECT_EQ(d.view().maximum, 2560000);
    d.progress(1048576, 2560000);
    EXPECT_EQ(d.view().line2, "Sorvik.exe 1024 Kb");
    EXPECT_EQ(d.view().position, 1048576);
    d.downloaded(2560000);
    EXPECT_EQ(d.view().line2, "Downloaded");
    EXPECT_EQ(d.view().position, 0);
    EXPECT_EQ(d.view().maximum, 2500);
}
