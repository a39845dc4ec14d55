#include "platform/runner.h"
#include "ropetower.h"
int main() { return plat::runInWindow("ropetower", ropetower::run); }
