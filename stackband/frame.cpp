#include <cstdint>
#include <memory>
#include <string>

#include "fang.h"
#include "stack_game.h"
#include "stack_state.h"
#include "tier.h"
#include "zuschauer.h"

namespace stackband {

namespace {
constexpr int kPayoutEvery = 42;
constexpr int kMaxSpectators = 20;
constexpr int kSpectatorsAfter = 7;  // catch_total must exceed this
}  // namespace

int time_value() { return (periods_left * kFramesPerPeriod + (kFramesPerPeriod - 1) - frame_no) / 60; }

bool spectator_spawn_matches(int ms) {
  const int divisor = 600 - catch_total - 5 * bump_tally;
  if (divisor == 0) return false;
  // In 64 bits: the clock's INT32_MIN over a divisor of -1 would overflow.
  return frame_no % 8 == static_cast<std::int64_t>(ms) % divisor;
}

void play_frame() {
  plat::clearScreen();

  if (frame_no == 0) {
    --periods_left;
    if (periods_left == 10 || periods_left == 5 || periods_left == 2) base_tier->upgrade();
  }
  frame_no = (frame_no + 1) % kFramesPerPeriod;

  // Each spawn test reads the clock anew; that makes the spawns irregular.
  if (frame_no % 7 == plat::millisecs() % 37) fang_list.add(std::make_shared<Fang>());
  if (frame_no % kPayoutEvery == 0) score += catch_total + bump_tally;
  if (Zuschauer::count() < kMaxSpectators && catch_total > kSpectatorsAfter &&
      spectator_spawn_matches(plat::millisecs())) {
    zuschauer_list.add(std::make_shared<Zuschauer>());
  }

  plat::setScale(1.5, 1.5);
  plat::setColor(255, 255, 255);
  plat::drawText(plat::intToText(score) + " PUNKTE", 0, 25);
  plat::drawText("ZEIT " + plat::intToText(time_value()), 0, 0);
  plat::drawText(plat::intToText(Zuschauer::count()) + " ZUSCHAUER", 0, 50);

  plat::setScale(1, 1);
  plat::setColor(255, 255, 255);
  plat::drawImage(ground_img, 0, 590, 0);

  base_tier->update();
  base_tier->draw();
  Fang::updateall();
  Zuschauer::updateall();
}

bool frame_over() {
  if (plat::closeRequested()) return true;
  if (plat::keyHit(plat::kKeyEscape)) return true;
  return frame_no == 0 && periods_left == 0;
}

namespace {

// Every target, [{"x": ..., "y": ...}, ...], in list order.
std::string targets_json() {
  std::string json = "[";
  fang_list.forEach([&json](const std::shared_ptr<Fang>& f) {
    if (json.size() > 1) json += ',';
    json += "{\"x\":" + plat::jsonNumber(f->x) + ",\"y\":" + plat::jsonNumber(f->y) + '}';
  });
  return json + ']';
}

// Every spectator, [{"x": ..., "fade": ...}, ...], in list order.
std::string spectators_json() {
  std::string json = "[";
  zuschauer_list.forEach([&json](const std::shared_ptr<Zuschauer>& z) {
    if (json.size() > 1) json += ',';
    json += "{\"x\":" + std::to_string(z->x) + ",\"fade\":" + std::to_string(z->fade) + '}';
  });
  return json + ']';
}

}  // namespace

void trace_frame(plat::TraceLine& line) {
  line.integer("frame_no", frame_no)
      .integer("periods_left", periods_left)
      .integer("score", score)
      .integer("catch_total", catch_total)
      .integer("bump_tally", bump_tally)
      .integer("stack_level", stack_level)
      .integer("time", time_value());
  if (base_tier) {
    line.number("base_x", base_tier->x).number("base_v", base_tier->v);
  } else {
    line.null("base_x").null("base_v");
  }
  line.integer("targets", fang_list.count())
      .integer("spectators", zuschauer_list.count())
      .integer("zuschauer_count", Zuschauer::count())
      .raw("fang_list", targets_json())
      .raw("zuschauer_list", spectators_json());
}

}  // namespace stackband
