#include "context.h"

#include "backend_headless.h"

namespace plat {

namespace {

HeadlessBackend& idleBackend() {
  static HeadlessBackend backend{HeadlessBackend::Settings{}};
  return backend;
}

Context& makeContext() {
  static Context ctx;
  ctx.reset(idleBackend());
  return ctx;
}

}  // namespace

void Context::reset(Backend& runBackend) {
  backend = &runBackend;
  canvas = Canvas();
  input.reset();
  random.reset();
  title = kDefaultTitle;
  tracer = nullptr;
  refreshRate = 60;
  paced.start(runBackend.millis(), refreshRate);
  refresh.reset();
}

Context& context() {
  static Context& ctx = makeContext();
  return ctx;
}

RunScope::RunScope(Backend& backend) { context().reset(backend); }

RunScope::~RunScope() { context().reset(idleBackend()); }

}  // namespace plat
