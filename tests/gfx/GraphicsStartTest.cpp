#include <gtest/gtest.h>

#include "RenderTestEngine.h"

namespace {

using GraphicsStart = RenderTestEngine;

// The start-up log says whether the device transforms on the graphics hardware, as the configuration allows.
TEST_F(GraphicsStart, LogsWhetherTheHardwareTransformsAsConfigured)
{
    startGraphics(false);
    const struct {
        bool bUseHardwareTL;
        const char* line;
    } cases[] = {{true, "VyrGraphics::VyrGraphics(): Using hardware T&L."},
                 {false, "VyrGraphics::VyrGraphics(): Hardware T&L is not available (or disabled)."}};
    for (const auto& c : cases) {
        vyr->pUserConfig->setBool(u"VyrGraphics", u"bUseHardwareTL", c.bUseHardwareTL);
        delete graphics;
        graphics = new VyrGraphics();
        vyr->pVyrGraphics = graphics;
        EXPECT_NE(log().find(c.line), std::string::npos) << c.line;
    }
}

}  // namespace
