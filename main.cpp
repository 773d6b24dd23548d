// MOLO's entry: start up, run the menu until the child leaves, shut down.
#include "shell/shell.h"

int main() {
  StartUp();
  RunMenuLoop();
  ShutDown();
  return 0;
}
