#include "common/textcase.h"

#include <gtest/gtest.h>

using namespace velmora::textcase;

TEST(TextCase, UnicodeUpperAndLower) {
    struct Case {
        const char* text;
        const char* up;
        const char* low;
    };
    const Case cases[] = {
        {"reunión", "REUNIÓN", "reunión"},
        {"Tanque de reunión Ñandú", "TANQUE DE REUNIÓN ÑANDÚ", "tanque de reunión ñandú"},
        {"Caixa d'água, pressão", "CAIXA D'ÁGUA, PRESSÃO", "caixa d'água, pressão"},
        {"Élément 2\"", "ÉLÉMENT 2\"", "élément 2\""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(upper(c.text), c.up) << c.text;
        EXPECT_EQ(lower(c.text), c.low) << c.text;
    }
    EXPECT_TRUE(contains_lower("Cámara de REUNIÓN", "reunión"));
    EXPECT_TRUE(contains_lower("Válvula", "VÁLV"));
    EXPECT_FALSE(contains_lower("Valvula", "válv"));
    EXPECT_TRUE(contains_lower("anything", ""));
}
