// A cancelled options or catalogue window puts its files back; the example
// projects are copied into the Projects folder once, never over a file.
#include "common/files_snapshot.h"
#include "common/provision.h"
#include "common/textfile.h"
#include "test_dir.h"

#include <gtest/gtest.h>

using namespace velmora;
namespace fs = std::filesystem;

TEST(FilesSnapshot, RestorePutsBackChangedDeletedAndNewFiles) {
    velmora::testing::TempDir dir;
    textfile::write_bytes_atomic(dir / "minpre", "10\r\n50\r\n");
    textfile::write_bytes_atomic(dir / "pipes.csv", "a,b\r\n");
    textfile::write_bytes_atomic(dir / "notes.txt", "kept\r\n");
    const FilesSnapshot snap = FilesSnapshot::of_folder(dir.path(), {".csv"}, {dir / "minpre", dir / "usage"});
    EXPECT_FALSE(snap.changed());

    textfile::write_bytes_atomic(dir / "minpre", "99\r\n");  // edited
    fs::remove(dir / "pipes.csv");                            // deleted by a reset
    textfile::write_bytes_atomic(dir / "usage", "1\r\n");     // made by the visit
    textfile::write_bytes_atomic(dir / "extra.csv", "x\r\n");  // a new catalogue file
    textfile::write_bytes_atomic(dir / "notes.txt", "other\r\n");  // not the window's
    EXPECT_TRUE(snap.changed());

    snap.restore();
    EXPECT_FALSE(snap.changed());
    EXPECT_EQ(textfile::read_bytes(dir / "minpre"), "10\r\n50\r\n");
    EXPECT_EQ(textfile::read_bytes(dir / "pipes.csv"), "a,b\r\n");
    EXPECT_FALSE(fs::exists(dir / "usage"));
    EXPECT_FALSE(fs::exists(dir / "extra.csv"));
    EXPECT_EQ(textfile::read_bytes(dir / "notes.txt"), "other\r\n");
}

TEST(ProvisionExamples, CopiedOnceAtFirstStartNeverOverwriting) {
    velmora::testing::TempDir dir;
    const fs::path examples = dir / "shipped", projects = dir / "Projects", marker = dir / "Kelvaro" / "examples copied";
    fs::create_directories(examples / "sub");
    textfile::write_bytes_atomic(examples / "villa_alta.bra", "shipped");
    textfile::write_bytes_atomic(examples / "villa_alta.ghd", "shipped");
    fs::create_directories(projects);
    textfile::write_bytes_atomic(projects / "villa_alta.ghd", "the user's own");

    EXPECT_EQ(provision_examples(examples, projects, marker), std::vector<std::string>{"villa_alta.bra"});
    EXPECT_EQ(textfile::read_bytes(projects / "villa_alta.bra"), "shipped");
    EXPECT_EQ(textfile::read_bytes(projects / "villa_alta.ghd"), "the user's own");
    EXPECT_FALSE(fs::exists(projects / "sub"));
    EXPECT_TRUE(fs::exists(marker));

    // The user deleted an example: the next start does not bring it back.
    fs::remove(projects / "villa_alta.bra");
    EXPECT_TRUE(provision_examples(examples, projects, marker).empty());
    EXPECT_FALSE(fs::exists(projects / "villa_alta.bra"));
    EXPECT_EQ(examples_marker(dir / "Velmora" / "Budget" / "Files"), dir / "Velmora" / "Budget" / "examples copied");
}
