/*
 * Hands the game's run() to the window runner and returns its result as the exit status.
 */
#include "platform/runner.h"
#include "stackband.h"
int main() { return plat::runInWindow("stackband", stackband::run); }
