#include "backends/headless/backend_headless.h"

#include <cstddef>
#include <ostream>
#include <utility>

#include "canvas/canvas.h"
#include "input/input.h"
#include "platform/trace.h"

namespace plat {

namespace {
// What a wait for a key costs on the virtual clock when it has to take the
// next scripted frame early: one 60 Hz frame.
constexpr std::int64_t kKeyWaitMicros = 16667;
}  // namespace

HeadlessBackend::HeadlessBackend(Settings settings) : settings_(std::move(settings)) {
  releaseUpTo(0);
  releasedByLastShow_ = pending_.size();  // frame 0 comes before any show
}

void HeadlessBackend::sleepMicros(std::int64_t us) {
  if (us > 0) virtualMicros_ += us;
}

void HeadlessBackend::openWindow(int, int, const std::string& title) { title_ = title; }

void HeadlessBackend::show(const Canvas& canvas, bool) {
  ++frames_;
  if (settings_.onPresent) settings_.onPresent(frames_, canvas.picture());
  if (settings_.trace) {
    TraceLine line;
    line.integer("frame", frames_).integer("ms", static_cast<std::int32_t>(millis()));
    traceGame(line);
    *settings_.trace << line.text() << '\n';
  }
  if (settings_.maxFrames > 0 && frames_ >= settings_.maxFrames) throw StopRun{"frame limit"};
  if (frames_ == settings_.stallAfter) sleepMicros(settings_.stallMs * 1000);
  releasedByLastShow_ = pending_.size();
  releaseUpTo(frames_);
}

void HeadlessBackend::releaseUpTo(int frame) {
  const auto& script = settings_.script;
  while (nextEvent_ < script.size() && script[nextEvent_].frame <= frame) pending_.push_back(script[nextEvent_++]);
}

void HeadlessBackend::deliver(Input& input, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const ScriptEvent& e = pending_[i];
    switch (e.kind) {
      case ScriptEvent::Kind::kDown: input.keyEvent(e.code, true); break;
      case ScriptEvent::Kind::kUp: input.keyEvent(e.code, false); break;
      case ScriptEvent::Kind::kClose: input.requestClose(); break;
    }
  }
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  releasedByLastShow_ = 0;
}

void HeadlessBackend::pumpEvents(Input& input) { deliver(input, pending_.size()); }

void HeadlessBackend::pumpEventsBeforeWait(Input& input) { deliver(input, releasedByLastShow_); }

void HeadlessBackend::waitForEvent() {
  if (!pending_.empty()) return;
  const auto& script = settings_.script;
  if (nextEvent_ >= script.size()) throw StopRun{"script exhausted"};
  virtualMicros_ += kKeyWaitMicros;
  releaseUpTo(script[nextEvent_].frame);
}

}  // namespace plat
