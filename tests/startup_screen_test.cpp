// The start-up screen: emblem and logo on grey, held three seconds.
#include <unistd.h>

#include <filesystem>

#include "shell/shell.h"
#include "test_support.h"

TEST(StartUpScreen, ShowsTheEmblemAndTheLogoForThreeSeconds) {
  headless::Reset();
  std::filesystem::path before = std::filesystem::current_path();
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  double start = headless::Now();
  StartUp();
  std::filesystem::current_path(before);
  // Loading and drawing take no virtual time, so the wait is all there is.
  EXPECT_GE(headless::Now() - start, 3.0);
  EXPECT_LT(headless::Now() - start, 3.1);
  SaveShot("startup");

  // The emblem: its edge, its backing and one blade of each colour.
  EXPECT_EQ(10, headless::Pixel(165, 55));
  EXPECT_EQ(8, headless::Pixel(167, 55));
  EXPECT_EQ(10, headless::Pixel(290, 170));
  EXPECT_EQ(9, headless::Pixel(350, 170));
  EXPECT_EQ(14, headless::Pixel(350, 230));
  EXPECT_EQ(12, headless::Pixel(290, 230));
  // The logo below it, as loaded: its record lies in the logo buffer.
  int width = state.logoBuffer[0] | state.logoBuffer[1] << 8;
  int height = state.logoBuffer[2] | state.logoBuffer[3] << 8;
  ASSERT_GT(width, 0);
  ASSERT_GT(height, 0);
  std::vector<std::uint8_t> shown(state.logoBuffer.size());
  SaveRect(120, 380, 120 + width - 1, 380 + height - 1, shown);
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + ImageRecordSize(width, height),
                         state.logoBuffer.begin()));
  // Nothing else was drawn: left of the logo and below it the screen is grey.
  for (int y = 360; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (x < 120 || x >= 120 + width || y >= 380 + height) {
        ASSERT_EQ(0, headless::Pixel(x, y)) << x << "," << y;
      }
}
