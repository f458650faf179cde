#include "common/errors.h"
#include "common/recovery.h"
#include "common/undo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace velmora {
namespace fs = std::filesystem;
namespace {

Snapshot doc(const std::string& text) { return Snapshot{{{".a", text + "\r\n"}, {".b", "x\r\n"}}}; }

TEST(UndoHistory, StepsUndoAndRedoWithTheirLabels) {
    UndoHistory h;
    h.reset(doc("0"), true);
    EXPECT_FALSE(h.can_undo());
    EXPECT_FALSE(h.record("Nothing", doc("0")));  // no change, no step
    EXPECT_TRUE(h.record("Paste", doc("1")));
    EXPECT_TRUE(h.record("Delete Row", doc("2")));
    EXPECT_EQ(h.undo_label(), "Delete Row");
    EXPECT_EQ(h.undo(), doc("1"));
    EXPECT_EQ(h.undo_label(), "Paste");
    EXPECT_EQ(h.redo_label(), "Delete Row");
    EXPECT_EQ(h.undo(), doc("0"));
    EXPECT_FALSE(h.can_undo());
    EXPECT_EQ(h.redo(), doc("1"));
    // A new command drops the steps that could be redone.
    EXPECT_TRUE(h.record("Insert Row", doc("3")));
    EXPECT_FALSE(h.can_redo());
    EXPECT_EQ(h.undo(), doc("1"));
    EXPECT_EQ(h.redo_label(), "Insert Row");
}

TEST(UndoHistory, KeyStrokesInOneCellAreOneStep) {
    UndoHistory h;
    h.reset(doc(""), true);
    h.record("Cell Edit", doc("1"), "cell 1 2");
    h.record("Cell Edit", doc("12"), "cell 1 2");
    h.record("Cell Edit", doc("123"), "cell 1 2");
    h.record("Cell Edit", doc("123x"), "cell 2 2");  // another cell: a step of its own
    EXPECT_EQ(h.undo_count(), 2u);
    EXPECT_EQ(h.undo(), doc("123"));
    EXPECT_EQ(h.undo(), doc(""));
    // After an undo the same cell starts a new step.
    h.redo();
    h.record("Cell Edit", doc("1234"), "cell 1 2");
    EXPECT_EQ(h.undo(), doc("123"));
}

TEST(UndoHistory, KeepsTheDepthDropsTheOldest) {
    UndoHistory h;
    h.reset(doc("0"), true);
    for (int i = 1; i <= 150; ++i) h.record("Edit " + std::to_string(i), doc(std::to_string(i)));
    int undone = 0;
    while (h.can_undo()) {
        h.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(h.current(), doc("50"));
    EXPECT_EQ(h.redo_label(), "Edit 51");
}

TEST(UndoHistory, KnowsWhichStateIsSaved) {
    UndoHistory h;
    h.reset(doc("0"), true);
    EXPECT_TRUE(h.is_saved());
    h.record("Paste", doc("1"));
    EXPECT_FALSE(h.is_saved());
    h.undo();
    EXPECT_TRUE(h.is_saved());
    h.redo();
    h.mark_saved(doc("1"));
    EXPECT_TRUE(h.is_saved());
    h.undo();  // past the save: changed again
    EXPECT_FALSE(h.is_saved());
    h.redo();  // back to it: saved
    EXPECT_TRUE(h.is_saved());
    // Typing on after a save is a new step, so the saved state stays reachable.
    h.record("Cell Edit", doc("12"), "c");
    h.mark_saved(doc("12"));
    h.record("Cell Edit", doc("123"), "c");
    h.undo();
    EXPECT_TRUE(h.is_saved());
    // A recovered document is not the one on disk.
    h.reset(doc("9"), false);
    EXPECT_FALSE(h.is_saved());
    // A calculation's change is no step.
    h.reset(doc("0"), true);
    h.record("Paste", doc("1"));
    h.absorb(doc("1+box"));
    EXPECT_EQ(h.undo_count(), 1u);
    EXPECT_EQ(h.redo(), doc("1+box"));
}

TEST(UndoHistory, EachStateKeepsTheViewItWasWrittenAt) {
    UndoHistory h;
    h.reset(doc("0"), true, 3);
    h.record("Drawing", doc("1"), {}, 3);
    h.absorb(doc("1 zoomed"), 5);  // zooming rewrites the coordinates: no step
    EXPECT_EQ(h.undo_count(), 1u);
    h.record("Install Box", doc("2 zoomed"), {}, 5);
    h.undo();
    EXPECT_EQ(h.current_view(), 5);
    h.undo();
    EXPECT_EQ(h.current(), doc("0"));
    EXPECT_EQ(h.current_view(), 3);
}

TEST(SnapshotFiles, ReadsTheFilesByExtensionAndNamesMissingOnes) {
    const Snapshot s = doc("é");
    SnapshotFiles files(s);
    EXPECT_TRUE(files.exists("/p/x.a"));
    EXPECT_FALSE(files.exists("/p/x.c"));
    EXPECT_EQ(files.lines("/any/name.a"), std::vector<std::string>{"é"});
    try {
        files.bytes("/p/x.c");
        FAIL();
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("/p/x.c"), std::string::npos);
    }
}

class RecoveryCopy : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("velmora_recovery_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(root / "Projects");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(RecoveryCopy, WritesReadsAndReplacesACopy) {
    EXPECT_EQ(recovery::root_for(root / "Velmora/Kelvaro/Database/"), root / "Velmora/Kelvaro/Recovery");
    const fs::path folder = root / "Recovery/1";
    const fs::path project = root / "Projects/villa ñ.bra";
    recovery::write_copy(folder, project, "villa ñ.bra", doc("1"));
    auto copy = recovery::read_copy(folder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->project, project);
    EXPECT_EQ(copy->title, "villa ñ.bra");
    EXPECT_EQ(copy->snapshot, doc("1"));
    EXPECT_EQ(textfile::read_bytes(copy->file(".a")), "1\r\n");
    EXPECT_TRUE(fs::exists(folder / "villa ñ.a"));
    // Saved as another name since: the new copy replaces the old files.
    recovery::write_copy(folder, root / "Projects/other.bra", "other.bra", Snapshot{{{".a", "2"}}});
    copy = recovery::read_copy(folder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->snapshot, (Snapshot{{{".a", "2"}}}));
    EXPECT_FALSE(fs::exists(folder / "villa ñ.a"));
    EXPECT_FALSE(fs::exists(folder / "villa ñ.b"));
    // A never saved project.
    recovery::write_copy(folder, {}, "Untitled", doc("3"));
    copy = recovery::read_copy(folder);
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->project.empty());
    EXPECT_TRUE(recovery::newer_than_project(*copy));
    // A copy whose file went missing is no copy.
    fs::remove(copy->file(".b"));
    EXPECT_FALSE(recovery::read_copy(folder));
    recovery::remove_copy(folder);
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(recovery::read_copy(folder));
}

TEST_F(RecoveryCopy, IsOfferedOnlyWhenNewerThanTheProjectsFiles) {
    const fs::path project = root / "Projects/p.bra";
    textfile::write_bytes_atomic(root / "Projects/p.a", "old");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    recovery::write_copy(root / "Recovery/1", project, "p.bra", doc("1"));
    EXPECT_TRUE(recovery::newer_than_project(*recovery::read_copy(root / "Recovery/1")));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    textfile::write_bytes_atomic(root / "Projects/p.b", "saved later");
    EXPECT_FALSE(recovery::newer_than_project(*recovery::read_copy(root / "Recovery/1")));

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    recovery::write_copy(root / "Recovery/2", {}, "Untitled", doc("2"));
    fs::create_directories(root / "Recovery/empty");
    textfile::write_bytes_atomic(root / "Recovery/2.lock", "");
    const auto folders = recovery::copy_folders(root / "Recovery");
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], root / "Recovery/2");
    EXPECT_EQ(folders[1], root / "Recovery/1");
}

}  // namespace
}  // namespace velmora
