// `velmora update install | sign | keygen` run as a user would, against a
// loopback server started by the test.
#include "common/textfile.h"
#include "http_server.h"
#include "launcher/engine/launcher.h"
#include "test_dir.h"
#include "update_publisher.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>

using namespace velmora;
using namespace velmora::launcher;
using velmora::testing::HttpServer;
using velmora::testing::Publisher;
using velmora::testing::TempDir;

namespace {

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun velmora_cli(const std::vector<std::string>& args) {
    TempDir io;
    std::string command = quoted(VELMORA_CLI);
    for (const auto& a : args) command += " " + quoted(a);
    command += " >" + quoted((io / "out").string()) + " 2>" + quoted((io / "err").string()) + " </dev/null";
    int rc = std::system(command.c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, textfile::read_bytes(io / "out"), textfile::read_bytes(io / "err")};
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A suite, a server publishing Kelvaro and Budget, and the publisher's public
// key in a key file.
struct Served {
    TempDir dir;
    HttpServer server;
    Publisher pub;
    Served() {
        velmora::testing::install_suite(dir / "suite");
        pub.files = {{2, std::string(50000, 'k')}, {5, "new budget"}};
        pub.publish(server);
        textfile::write_lines(dir / "key.pub", {public_key_text(pub.key.public_key)});
    }
    CliRun install() {
        return velmora_cli({"update", "install", "--host", server.base(), "--dir", (dir / "suite").string(), "--key",
                            (dir / "key.pub").string()});
    }
};

}  // namespace

TEST(UpdateInstall, ASignedListWithMatchingFilesInstalls) {
    Served s;
    CliRun run = s.install();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Installed Kelvaro/Kelvaro")) << run.out;
    EXPECT_TRUE(contains(run.out, "The updates have been installed")) << run.out;
    EXPECT_EQ(textfile::read_bytes(s.dir / "suite/Kelvaro/Kelvaro"), s.pub.files[2]);
    EXPECT_EQ(textfile::read_bytes(s.dir / "suite/Budget/budget"), "new budget");
    EXPECT_EQ(file_stamp(s.dir / "suite/Budget/budget"), velmora::testing::kNewStamp);
    // Installed: the next run has nothing to do.
    run = s.install();
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(contains(run.out, "Every program is up to date")) << run.out;
}

TEST(UpdateInstall, RefusedUpdatesChangeNothingAndNameTheCause) {
    struct Case {
        const char* name;
        std::function<void(Served&)> fault;
        std::string cause;
    };
    Case cases[] = {
        {"tampered file", [](Served& s) { s.server.route(s.pub.file_path(5), {"NEW BUDGET"}); },
         "Budget/budget: the SHA-256 of the download does not match the update list"},
        {"list signed by another key",
         [](Served& s) { s.server.route(kUpdateSignaturePath, {Publisher().signature(s.pub.list())}); },
         "does not match the trusted key"},
        {"missing signature", [](Served& s) { s.server.remove(kUpdateSignaturePath); }, "The update list is not signed"},
        {"truncated download", [](Served& s) { s.server.route(s.pub.file_path(2), {s.pub.files[2], 200, true}); },
         "Kelvaro/Kelvaro: the download failed"},
        {"404", [](Served& s) { s.server.remove(s.pub.file_path(5)); }, "HTTP error 404"},
    };
    for (const auto& c : cases) {
        Served s;
        c.fault(s);
        const auto before = velmora::testing::tree_snapshot(s.dir / "suite");
        CliRun run = s.install();
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(contains(run.err, c.cause)) << c.name << ":\n" << run.err;
        EXPECT_TRUE(contains(run.err, "No update was installed")) << c.name;
        EXPECT_EQ(velmora::testing::tree_snapshot(s.dir / "suite"), before) << c.name;
    }
}

TEST(UpdateInstall, UsageErrors) {
    Served s;
    const std::string dir = (s.dir / "suite").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"update", "install", "--dir", dir}, "option --host is required"},
        {{"update", "install", "--host", s.server.base()}, "option --dir is required"},
        {{"update", "install", "--host", "http://updates.example.org", "--dir", dir}, "plain http:// is accepted only"},
        {{"update", "install", "--host", s.server.base(), "--dir", (s.dir / "none").string()}, "not a folder"},
        {{"update", "install", "--host", s.server.base(), "--dir", dir, "--key", (s.dir / "none.pub").string()},
         "the file does not exist"},
        {{"update", "frobnicate"}, "expected install, sign or keygen"},
    };
    for (const auto& c : cases) {
        CliRun run = velmora_cli(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
    EXPECT_TRUE(s.server.requests().empty());
}

TEST(UpdateSign, APublisherSignsWithItsOwnKeyPair) {
    TempDir dir;
    HttpServer server;
    velmora::testing::install_suite(dir / "suite");
    const std::string key = (dir / "release.secret").string();
    CliRun run = velmora_cli({"update", "keygen", key});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A key pair is never overwritten.
    const std::string secret = textfile::read_bytes(key);
    EXPECT_EQ(velmora_cli({"update", "keygen", key}).status, 1);
    EXPECT_EQ(textfile::read_bytes(key), secret);

    // The list as the README tells a publisher to write it.
    Publisher pub;
    pub.files = {{3, "new marulet"}};
    textfile::write_bytes_atomic(dir / "updates", pub.list());
    run = velmora_cli({"update", "sign", "--key", key, (dir / "updates").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    server.route(kUpdateListPath, {pub.list()});
    server.route(kUpdateSignaturePath, {textfile::read_bytes(dir / "updates.sig")});
    server.route(pub.file_path(3), {"new marulet"});
    run = velmora_cli({"update", "install", "--host", server.base(), "--dir", (dir / "suite").string(), "--key",
                       key + ".pub"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(textfile::read_bytes(dir / "suite/Marulet/Marulet"), "new marulet");
    // The release key built in does not trust it.
    run = velmora_cli({"update", "install", "--host", server.base(), "--dir", (dir / "suite").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(contains(run.err, "does not match the trusted key")) << run.err;
}
