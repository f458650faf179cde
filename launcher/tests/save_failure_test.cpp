// Downloads that cannot be stored (full disk, a folder where the file goes)
// are reported and leave the previous files untouched.
#include "launcher/engine/launcher.h"
#include "launcher/engine/updater.h"

#include "common/ports.h"
#include "common/textfile.h"
#include "save_failure.h"
#include "test_dir.h"
#include "update_publisher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

namespace velmora::launcher {
namespace {

namespace fs = std::filesystem;
namespace vt = ::velmora::testing;

// Every program of rows 1 to 6 published, signed, with a file of 4096 bytes.
struct ServerOnly : public LauncherSystem {
    vt::Publisher pub;
    std::map<std::string, std::string> files;
    ServerOnly() {
        for (int row = 1; row <= 6; ++row) pub.files[row] = std::string(4096, 'x');
        files[std::string("http://127.0.0.1:9") + kUpdateListPath] = pub.list();
        files[std::string("http://127.0.0.1:9") + kUpdateSignaturePath] = pub.signature(pub.list());
        for (int row = 1; row <= 6; ++row) files["http://127.0.0.1:9" + pub.file_path(row)] = pub.files[row];
    }
    std::string fetch(const std::string& url, std::uint64_t) override {
        auto it = files.find(url);
        if (it == files.end()) throw std::runtime_error("HTTP error 404 for " + url);
        return it->second;
    }
    std::unique_ptr<ElevatedProgram> start_elevated(const fs::path&, const std::vector<std::string>&) override {
        throw std::logic_error("nothing may start");
    }
    void close_window(const std::string&) override { throw std::logic_error("nothing may close"); }
};

TEST(SaveFailure, AnUpdateThatCannotBeStoredKeepsTheInstalledProgram) {
    vt::TempDir dir;
    const fs::path program = dir / program_row(2).stamp_path;
    fs::create_directories(program.parent_path());
    textfile::write_bytes_atomic(program, "installed version", true);
    fs::last_write_time(program, *stamp_time(vt::kOldStamp));
    const auto before = vt::folder_snapshot(program.parent_path());

    ServerOnly server;
    InstallResult result;
    {
        vt::DiskFull full;
        result = install_updates(
            dir.path(), "http://127.0.0.1:9", server.pub.key.public_key,
            [&](const std::string& url, std::uint64_t max) { return server.fetch(url, max); },
            [](const std::string&) {});
    }
    EXPECT_EQ(result.replaced, 0);
    EXPECT_EQ(result.failed, 6) << "rows 1 to 6";
    EXPECT_EQ(vt::folder_snapshot(program.parent_path()), before);
    const std::string failed = program_row(2).stamp_path + ": could not be installed: ";
    EXPECT_TRUE(std::any_of(result.problems.begin(), result.problems.end(),
                            [&](const std::string& r) { return r.rfind(failed, 0) == 0; }));
    EXPECT_EQ(result.summary, "No update was installed");
}

TEST(SaveFailure, AListThatCannotBeStoredEndsTheCheckAndKeepsTheStoredList) {
    vt::TempDir dir;
    const fs::path list = dir / "updates.csv";
    textfile::write_bytes_atomic(list, "old list\r\n");
    const auto before = vt::folder_snapshot(dir.path());
    ServerOnly server;
    ScriptedMessages messages;
    CheckOutcome outcome;
    {
        vt::DiskFull full;
        outcome = check_for_updates(CheckContext{dir.path(), list, "http://127.0.0.1:9", server.pub.key.public_key, ""}, server,
                                    messages);
    }
    EXPECT_EQ(outcome, CheckOutcome::Failed);
    ASSERT_EQ(messages.records().size(), 1u);
    EXPECT_NE(messages.records()[0].text.find("updates.csv"), std::string::npos) << messages.records()[0].text;
    EXPECT_EQ(vt::folder_snapshot(dir.path()), before);
}

}  // namespace
}  // namespace velmora::launcher
