#include "race_frame.h"

#include <cmath>
#include <memory>
#include <string>

#include "race_state.h"

namespace hedgerace {

namespace {

// Distance within which the hare has reached the finish.
constexpr double kFinishDistance = 100;
constexpr const char* kFinishText = "Igel: Leider hast du verloren Hase! Hase: Fuck you. [Press KEY to End game]";

// Shows the frame drawn so far (no runners, no overlay) and ends the game.
[[noreturn]] void endSequence() {
  const std::int32_t shownAt = plat::millisecs();
  plat::present(-1);
  if (plat::millisBetween(shownAt, plat::millisecs()) < 1000) plat::waitKey();
  plat::endProgram();
}

void drawLakes() {
  plat::setColor(0, 0, 255);
  plat::fillOval(-1000, -1000, 1000, 1000);
  plat::fillOval(-2000, -2000, 600, 600);
  plat::fillOval(-3000, -1000, 800, 800);
  plat::setColor(255, 255, 255);
}

void drawFinish(const TrackNode& node) {
  plat::drawImage(state.hedgehogImage, node.x, node.y, 0);
  plat::setColor(255, 255, 255);
  plat::drawText(kFinishText, node.x - 120, node.y - 60);
  const double distance = std::sqrt(std::pow(node.x - state.hare->x, 2) + std::pow(node.y - state.hare->y, 2));
  if (distance < kFinishDistance) endSequence();
}

void drawTrack() {
  for (TrackNode* node = state.trackFirst; node != nullptr; node = node->next) {
    node->draw();
    if (node->next == nullptr) drawFinish(*node);
  }
}

int drawTimeAndCountdown(std::int32_t raceStartTime) {
  plat::setColor(0, 0, 0);
  plat::setAlpha(0.5);
  plat::fillRect(0, 570, 100, 100);
  plat::setAlpha(1);
  plat::setColor(255, 255, 255);
  const int seconds = plat::millisBetween(raceStartTime, plat::millisecs()) / 1000 - 3;
  plat::drawText("Time: " + plat::intToText(seconds) + " s", 5, 580);
  if (seconds < 0) {
    // The box is measured on the negative number, the digit drawn is positive.
    const std::string text = plat::intToText(seconds);
    const int width = plat::textWidth(text);
    const int height = plat::textHeight(text);
    plat::setHandle(width / 2, height / 2);
    plat::setScale(4, 4);
    plat::setColor(0, 0, 0);
    plat::setAlpha(0.5);
    plat::fillRect(385, 295, width, height);
    plat::setAlpha(1);
    plat::setColor(255, 255, 255);
    plat::drawText(plat::intToText(-seconds), 400, 300);
    plat::setScale(1, 1);
    plat::setHandle(0, 0);
  } else {
    // Set on every race frame, not only on the one that reads 0: a stall of
    // a second at the countdown's end skips 0, and would leave the runners
    // standing for good.
    state.raceStarted = 1;
  }
  return seconds;
}

}  // namespace

int raceFrame(RunnerList& runners, std::int32_t raceStartTime) {
  plat::setOrigin(-state.cameraX, -state.cameraY);
  drawLakes();
  // Updates sit between road and runners: drawing builds the pieces they stand on, and the finish shows no runners.
  drawTrack();
  runners.forEach([](const std::shared_ptr<Runner>& runner) { runner->update(); });
  runners.forEach([](const std::shared_ptr<Runner>& runner) { runner->draw(); });
  plat::setRotation(0);
  plat::setHandle(0, 0);
  plat::setOrigin(0, 0);
  return drawTimeAndCountdown(raceStartTime);
}

}  // namespace hedgerace
