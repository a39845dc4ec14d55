#include "demo_game.h"

#include <array>
#include <ostream>
#include <string>

#include "platform/platform.h"

namespace demo {

namespace {

std::ostream* logStream = nullptr;

struct State {
  float boxX = 360;
  float boxY = 260;
  int lastKey = 0;
  int keysSeen = 0;
  int frame = 0;
};

void report(const std::string& line) {
  if (logStream) *logStream << line << std::endl;  // flushed: a test reads it live
}

void draw(const State& s) {
  plat::clearScreen();
  plat::setColor(40, 160, 220);
  plat::fillRect(s.boxX, s.boxY, 80, 80);

  // A triangle turning about its centre, one degree a frame.
  plat::setColor(250, 200, 60);
  plat::setRotation(s.frame % 360);
  plat::setOrigin(620, 160);
  const std::array<float, 6> triangle{0, -60, 52, 30, -52, 30};
  plat::fillPolygon(triangle);
  plat::setOrigin(0, 0);
  plat::setRotation(0);

  plat::setColor(200, 80, 120);
  plat::fillOval(120, 380, 160, 90);

  plat::setColor(255, 255, 255);
  plat::setScale(2, 2);
  plat::drawText("Platform demo", 20, 20);
  plat::setScale(1, 1);
  plat::drawText("Arrow keys move the box. Any key shows its code. Escape quits.", 20, 60);
  plat::drawText("Last key: " + plat::intToText(s.lastKey) + "   keys seen: " + plat::intToText(s.keysSeen), 20, 80);
}

}  // namespace

void setLog(std::ostream* log) { logStream = log; }

void run() {
  State s;
  plat::setTracer([&s](plat::TraceLine& line) {
    line.number("boxX", s.boxX).number("boxY", s.boxY).integer("lastKey", s.lastKey);
  });
  struct TracerGuard {
    ~TracerGuard() { plat::setTracer(nullptr); }
  } guard;

  plat::setTitle(kTitle);
  plat::openWindow(800, 600, 0, 60, 0);
  plat::setClearColor(20, 30, 60);

  for (;;) {
    bool escape = false;
    for (int code = 1; code <= 255; ++code) {
      for (int n = plat::keyHit(code); n > 0; --n) {
        s.lastKey = code;
        ++s.keysSeen;
        report("key " + std::to_string(code));
        escape = escape || code == plat::kKeyEscape;
      }
    }
    if (escape) return;
    if (plat::closeRequested()) {
      report("close requested");
      return;
    }
    s.boxX += 4.0f * static_cast<float>(plat::keyDown(plat::kKeyRight) - plat::keyDown(plat::kKeyLeft));
    s.boxY += 4.0f * static_cast<float>(plat::keyDown(plat::kKeyDown) - plat::keyDown(plat::kKeyUp));
    draw(s);
    plat::present(1);
    ++s.frame;
  }
}

}  // namespace demo
