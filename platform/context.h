// context.h — the current run: everything the free functions of platform.h
// act on.
//
// Contract
//   Exactly one Context exists. Outside a run its backend is an idle headless
//   one, so the free functions are always safe to call. A RunScope makes a
//   backend current for one run and resets the whole platform first: drawing
//   state, back buffer, keys and close request, random generator, title,
//   tracer, pacing. The runners catch EndProgram (thrown by endProgram()) and
//   StopRun (thrown by the headless backend when a run is over); neither
//   derives from std::exception, so a game's own handlers do not swallow them.
#pragma once

#include <functional>
#include <string>

#include "backend.h"
#include "canvas.h"
#include "input.h"
#include "random.h"
#include "timing.h"
#include "platform/trace.h"

namespace plat {

struct EndProgram {};

struct StopRun {
  std::string reason;
};

inline constexpr const char* kDefaultTitle = "Sarvotel Application";

struct Context {
  Canvas canvas;
  Input input;
  Random random;
  Backend* backend = nullptr;
  std::string title = kDefaultTitle;
  std::function<void(TraceLine&)> tracer;
  PacedPresent paced;
  RefreshWait refresh;
  int refreshRate = 60;  // as given when the window was opened

  void reset(Backend& runBackend);
};

Context& context();

class RunScope {
 public:
  explicit RunScope(Backend& backend);
  ~RunScope();
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
};

}  // namespace plat
