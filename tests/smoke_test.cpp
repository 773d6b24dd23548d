// The program starts, shows its menu and leaves through the text display.
#include <unistd.h>

#include "shell/shell.h"
#include "test_support.h"

TEST(Spine, EnterInTheMenuLeavesTheProgram) {
  headless::Reset();
  headless::QueueKey(kKeyEnter);
  // Any key ends the closing animation's fade.
  headless::QueueKey("x");
  ASSERT_EQ(0, chdir(DataDir().c_str()));
  StartUp();
  RunMenuLoop();
  ShutDown();
  EXPECT_FALSE(platform::DisplayIsOpen());
}
