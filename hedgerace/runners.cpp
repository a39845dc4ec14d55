#include "runners.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "angles.h"
#include "platform/platform.h"
#include "race_state.h"

namespace hedgerace {

namespace {

constexpr int kFootprintIntervalMs = 40;
constexpr float kFootprintMinSpeed = 2;
constexpr float kFootprintLife = 5;
constexpr float kFootprintFade = 0.05f;
constexpr double kAimDistance = 200;

double distanceTo(const TrackNode& node, float x, float y) {
  return std::sqrt(std::pow(node.x - x, 2) + std::pow(node.y - y, 2));
}

}  // namespace

int Runner::update() {
  const float lag = angleDifference(facing, travelAngle);
  if (std::abs(lag) > 0.1f) travelAngle = travelAngle - std::clamp(lag, -4.0f, 4.0f);
  if (std::abs(speed) < 1) travelAngle = facing;
  speed = std::clamp(speed, -32.0f, 32.0f) * 0.92f;
  x = static_cast<float>(x + plat::cosDeg(travelAngle) * speed);
  y = static_cast<float>(y + plat::sinDeg(travelAngle) * speed);
  keepOnTrack();
  if (plat::millisBetween(lastFootprintTime, plat::millisecs()) > kFootprintIntervalMs && speed > kFootprintMinSpeed) {
    lastFootprintTime = plat::millisecs();
    auto print = std::make_shared<Footprint>();
    print->x = plat::toInt(x + plat::rndInt(-10, 10));
    print->y = plat::toInt(y + plat::rndInt(-10, 10));
    print->angle = plat::toInt(facing);
    print->life = kFootprintLife;
    state.footprints.add(std::move(print));
  }
  return 0;
}

int Runner::keepOnTrack() {
  TrackNode* under = findNodeUnder();
  if (under == nullptr && currentNode != nullptr) {
    speed = -speed;
    x = lastGoodX;
    y = lastGoodY;
  } else {
    lastGoodX = x;
    lastGoodY = y;
    currentNode = under;
  }
  return 0;
}

int Runner::updateEnds() {
  const float alongX = static_cast<float>(plat::cosDeg(facing));
  const float alongY = static_cast<float>(plat::sinDeg(facing));
  frontX = x + alongX * state.runnerLength / 2;
  frontY = y + alongY * state.runnerLength / 2;
  backX = x - alongX * state.runnerLength / 2;
  backY = y - alongY * state.runnerLength / 2;
  return 0;
}

TrackNode* Runner::findNodeUnder() {
  updateEnds();
  const float acrossX = static_cast<float>(plat::cosDeg(facing + 90));
  const float acrossY = static_cast<float>(plat::sinDeg(facing + 90));
  const float sideX = acrossX * state.runnerWidth / 8;
  const float sideY = acrossY * state.runnerWidth / 8;
  const WorldPoint points[4] = {{plat::toInt(frontX + sideX), plat::toInt(frontY + sideY)},
                                {plat::toInt(frontX - sideX), plat::toInt(frontY - sideY)},
                                {plat::toInt(backX + sideX), plat::toInt(backY + sideY)},
                                {plat::toInt(backX - sideX), plat::toInt(backY - sideY)}};
  // The built track's index gives the node the walk from its first node would.
  if (state.track.pieces != nullptr && state.trackFirst == state.track.first)
    return state.track.pieces->firstContaining(points, 4);
  for (TrackNode* node = state.trackFirst; node != nullptr; node = node->next)
    for (const WorldPoint& point : points)
      if (node->contains(point.x, point.y) == 1) return node;
  return nullptr;
}

int HareRunner::update() {
  state.cameraX = (state.cameraX * 4 + x - 400) / 5;
  state.cameraY = (state.cameraY * 4 + y - 300) / 5;
  if (state.raceStarted == 1) {
    speed = speed + plat::keyDown(plat::kKeyUp) - plat::keyDown(plat::kKeyDown) * 0.75f;
    facing = facing - (plat::keyDown(plat::kKeyLeft) - plat::keyDown(plat::kKeyRight)) * (2 + speed / 16) * 2;
  }
  return Runner::update();
}

int HareRunner::draw() {
  plat::setScale(0.75, 0.75);
  state.footprints.forEach([](const std::shared_ptr<Footprint>& print) {
    plat::setRotation(print->angle + 90);
    if (print->life != 0) {
      plat::setAlpha(std::min(1.0f, print->life));
      print->life = print->life - kFootprintFade;
      if (!(print->life > 0)) state.footprints.remove(print);
    }
    plat::drawImage(state.footprintImage, print->x, print->y, 0);
  });
  plat::setAlpha(1);
  plat::setScale(1, 1);
  plat::setRotation(facing + 90);
  plat::setColor(255, 255, 255);
  plat::drawImage(state.hareImage, x, y, 0);
  return 0;
}

int HedgehogRunner::update() {
  if (state.raceStarted == 0) return 0;
  speed = speed + 1.05f;
  TrackNode* under = findNodeUnder();
  if (under != nullptr && (targetNode == nullptr || under->index > targetNode->index)) targetNode = under;
  if (targetNode != nullptr) {
    // The walk ends at the finish at the latest: a hedgehog that has every
    // remaining node within reach aims at the finish itself.
    TrackNode* aim = targetNode;
    while (aim->next != nullptr && distanceTo(*aim, x, y) < kAimDistance) aim = aim->next;
    const float aimAngle = static_cast<float>(plat::atan2Deg((aim->y - y) + lane * 10, aim->x - x));
    const int swayPhase = plat::millisecs() / 10;
    facing = static_cast<float>(facing + angleDifference(facing, aimAngle) + plat::sinDeg(swayPhase) * (lane * 10));
  }
  return Runner::update();
}

int HedgehogRunner::draw() {
  plat::setRotation(facing + 90);
  plat::setColor(255, 255, 255);
  plat::drawImage(state.hedgehogImage, x, y, 0);
  return 0;
}

}  // namespace hedgerace
