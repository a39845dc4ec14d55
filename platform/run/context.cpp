#include "run/context.h"

#include "run/idle_backend.h"

namespace plat {

namespace {

Backend& idleBackend() {
  static IdleBackend backend;
  return backend;
}

Context& makeContext() {
  static Context ctx;
  ctx.reset(idleBackend());
  return ctx;
}

}  // namespace

void Context::reset(Backend& runBackend) {
  if (backend) backend->serveTracer(nullptr);
  backend = &runBackend;
  canvas = Canvas();
  input.reset();
  random.reset();
  title = kDefaultTitle;
  tracer = nullptr;
  runBackend.serveTracer(&tracer);
  refreshRate = 60;
  paced.start(runBackend.millis(), refreshRate);
  refresh.reset();
}

Context& context() noexcept {
  static Context& ctx = makeContext();
  return ctx;
}

RunScope::RunScope(Backend& backend) { context().reset(backend); }

RunScope::~RunScope() { context().reset(idleBackend()); }

}  // namespace plat
