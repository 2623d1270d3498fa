/*
 * Checks that the back buffer is read and saved top row first, although GL counts rows from the
 * bottom. SetUp paints a red band over blue, so an upside-down result shows up in the corner
 * pixels. The tests examine the bytes from ReadBackBuffer, then the PNG from SaveScreenshot loaded
 * through DevIL, and last the report for a path that cannot be written.
 */
#include <gtest/gtest.h>

#include <IL/il.h>

#include <cstdio>
#include <string>

#include "engine/graphics/Screenshot.h"
#include "engine/graphics/context/GLStateCache.h"
#include "host/HostWindow.h"
#include "tests/support/GLTestContext.h"

namespace {

// The back buffer of a 40x30 window: the top 10 rows red, the rest blue with alpha 0.25.
class ScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!gl.IsReady()) GTEST_SKIP() << "no GL context (run under xvfb-run -a)";
        host::ShowHostWindow(gl.GetWindow());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        SetCachedViewport(0, 0, kWidth, kHeight);
        SetCachedClearColor(0.0f, 0.0f, 1.0f, 0.25f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // GL's y starts at the bottom, so 30 - 10 = 20 selects rows 20 to 29, the top of the
        // window. The scissor limits the second clear to them and the blue below survives.
        glScissor(0, kHeight - 10, kWidth, 10);
        SetCachedClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        SetCachedClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    static constexpr int kWidth = 40;
    static constexpr int kHeight = 30;
    GLTestContext gl{kWidth, kHeight};
};

TEST_F(ScreenshotTest, ReadsTheBackBufferTopRowFirst) {
    const std::vector<uint8_t> pixels = ReadBackBuffer(kWidth, kHeight);
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    EXPECT_EQ(pixels[0], 255);  // top-left is red
    EXPECT_EQ(pixels[2], 0);
    // The last row starts at byte 29 * 40 * 4 = 4640.
    const size_t bottomLeft = static_cast<size_t>(kHeight - 1) * kWidth * 4;
    EXPECT_EQ(pixels[bottomLeft], 0);  // bottom-left is blue
    EXPECT_EQ(pixels[bottomLeft + 2], 255);
}

TEST_F(ScreenshotTest, SavesAnOpaquePngWhoseFirstRowIsTheTopOfTheWindow) {
    const std::string path = std::string(OSTRAVEL_BINARY_DIR) + "/test-home/screenshot-test.png";
    // With no old file, the first save must create one and the second must replace it.
    std::remove(path.c_str());
    ilInit();
    ASSERT_TRUE(SaveScreenshot(path.c_str(), kWidth, kHeight));
    ASSERT_TRUE(SaveScreenshot(path.c_str(), kWidth, kHeight)) << "an existing file is replaced";

    // Read it back as stored: first row first.
    ilOriginFunc(IL_ORIGIN_UPPER_LEFT);
    // Has the loader deliver the top row first, so that data[0] is the top-left pixel whatever
    // order the file uses.
    ilEnable(IL_ORIGIN_SET);
    ILuint image = ilGenImage();
    ilBindImage(image);
    ASSERT_TRUE(ilLoadImage(path.c_str()));
    ilConvertImage(IL_RGBA, IL_UNSIGNED_BYTE);
    EXPECT_EQ(ilGetInteger(IL_IMAGE_WIDTH), kWidth);
    EXPECT_EQ(ilGetInteger(IL_IMAGE_HEIGHT), kHeight);
    const ILubyte* data = ilGetData();
    EXPECT_EQ(data[0], 255);
    EXPECT_EQ(data[2], 0);
    const size_t lastRow = static_cast<size_t>(kHeight - 1) * kWidth * 4;
    EXPECT_EQ(data[lastRow], 0);
    EXPECT_EQ(data[lastRow + 2], 255);
    // The blue area was cleared with alpha 0.25, which would be stored as about 64 if it were
    // copied.
    EXPECT_EQ(data[lastRow + 3], 255) << "the back buffer's alpha is not the picture's";
    ilDeleteImages(1, &image);
    // The origin is global DevIL state, so it is set back for code that runs later.
    ilOriginFunc(IL_ORIGIN_LOWER_LEFT);
}

TEST_F(ScreenshotTest, UnwritablePathIsReported) {
    ilInit();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SaveScreenshot("/nonexistent-folder/shot.png", kWidth, kHeight));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot be written"), std::string::npos);
}

}  // namespace
