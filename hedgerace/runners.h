// runners.h — the hare and the hedgehogs: steering, movement, on-road test.
//
// Contract
//   Every runner has a body direction (`facing`) that is turned directly and a
//   direction of motion (`travelAngle`) that follows it by at most 4 degrees a
//   frame; its speed is damped by 0.92 each frame. Once it has touched the
//   road, leaving it puts the runner back at its last good position with its
//   speed reversed. Running forward faster than 2 pixels a frame lays a
//   footprint at most every 40 ms. HareRunner steers by the arrow keys once
//   the race has started and moves the camera; HedgehogRunner steers itself
//   toward the first node at least 200 pixels ahead of the furthest node it
//   has been on, in its lane. The hare's draw also draws, fades and prunes
//   every footprint. update, keepOnTrack, updateEnds and draw return 0.
#pragma once

#include <cstdint>

#include "platform/objlist.h"
#include "track.h"

namespace hedgerace {

class Runner {
 public:
  float x = 0;
  float y = 0;
  float facing = 0;
  float speed = 0;
  float backX = 0;
  float backY = 0;
  float frontX = 0;
  float frontY = 0;
  TrackNode* currentNode = nullptr;
  float travelAngle = 0;
  float lastGoodX = 0;
  float lastGoodY = 0;
  int lane = 0;
  std::int32_t lastFootprintTime = 0;

  virtual ~Runner() = default;
  // The movement step shared by every kind.
  virtual int update();
  virtual int keepOnTrack();
  virtual int updateEnds();
  // The lowest-index node whose piece holds one of the four test points.
  virtual TrackNode* findNodeUnder();
  virtual int draw() = 0;
};

class HareRunner : public Runner {
 public:
  int update() override;
  int draw() override;
};

class HedgehogRunner : public Runner {
 public:
  TrackNode* targetNode = nullptr;

  int update() override;
  int draw() override;
};

// The hare first, then the hedgehogs of lanes 0..3: the order of updates and drawing.
using RunnerList = plat::ObjList<Runner>;

}  // namespace hedgerace
