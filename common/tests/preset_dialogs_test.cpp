#include "common/preset_dialogs.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(PresetOpenDialogs, AnswersTheFirstOpenWithTheFileAndItsFilterThenTheRealDialogs) {
    struct Case {
        const char* filter;
        const char* file;
        int index;
    } cases[] = {
        {"Kelvaro files (*.bra)|*.bra|All (*.*)|*.*", "/p/Villa Alta.bra", 1},
        {"Kelvaro files (*.bra)|*.bra|All (*.*)|*.*", "/p/VILLA.BRA", 1},
        {"All (*.*)|*.*|Budget (*.bfl)|*.bfl", "los_pinos.bfl", 2},
        {"Text (*.txt)|*.txt|All (*.*)|*.*", "notes.bra", 2},
        {"Sewer (*.sew;*.gst)|*.sew;*.gst", "x.gst", 1},
        {"Sewer (*.sew)|*.sew", "x.doc", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(matching_filter_index(c.filter, c.file), c.index) << c.filter << " " << c.file;

    ScriptedFileDialogs real;
    real.push(FileChoice{"/chosen.bra", 1});
    PresetOpenDialogs preset(real, "/p/villa_alta.bra");
    FileDialogRequest request;
    request.filter = "Text (*.txt)|*.txt|Kelvaro files (*.bra)|*.bra";
    auto first = preset.open(request);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path, "/p/villa_alta.bra");
    EXPECT_EQ(first->filter_index, 2);
    EXPECT_TRUE(real.requests().empty());  // no dialog shown
    auto second = preset.open(request);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->path, "/chosen.bra");
    EXPECT_EQ(real.requests().size(), 1u);
}
