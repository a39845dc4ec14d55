#include "platform/runner.h"
#include "hedgerace.h"
int main() { return plat::runInWindow("hedgerace", hedgerace::run); }
