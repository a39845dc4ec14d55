// context.h — the current run: everything the free functions of platform.h
// act on.
//
// Contract
//   Exactly one Context exists. Outside a run its backend is the idle one
//   (idle_backend.h), so the free functions are always safe to call. A
//   RunScope makes a backend current for one run and resets the whole
//   platform first: drawing state, back buffer, keys and close request,
//   random generator, title, tracer, pacing; the current backend serves the
//   run's tracer (Backend::serveTracer). The runners (play.h) catch
//   EndProgram, thrown by endProgram(), and a backend's StopRun (backend.h);
//   neither derives from std::exception, so a game's own handlers do not
//   swallow them.
#pragma once

#include <string>

#include "canvas/canvas.h"
#include "input/input.h"
#include "numbers/random.h"
#include "platform/trace.h"
#include "run/backend.h"
#include "run/timing.h"

namespace plat {

struct EndProgram {};

inline constexpr const char* kDefaultTitle = "Sarvotel Application";

struct Context {
  Canvas canvas;
  Input input;
  Random random;
  Backend* backend = nullptr;
  std::string title = kDefaultTitle;
  Tracer tracer;
  PacedPresent paced;
  RefreshWait refresh;
  int refreshRate = 60;  // as given when the window was opened

  void reset(Backend& runBackend);
};

// Made on first use (a run's RunScope, or any platform call before the
// first run); failing to allocate its few bytes then ends the program.
Context& context() noexcept;

class RunScope {
 public:
  explicit RunScope(Backend& backend);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
};

}  // namespace plat
