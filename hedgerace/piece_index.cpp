#include "piece_index.h"

#include <algorithm>
#include <cstdint>

#include "track.h"

namespace hedgerace {

PieceIndex::PieceIndex(int minX, int minY, int maxX, int maxY)
    : minX_(minX),
      minY_(minY),
      columns_(((maxX - minX) >> kCellShift) + 1),
      rows_(((maxY - minY) >> kCellShift) + 1),
      cells_(static_cast<std::size_t>(columns_) * rows_) {}

int PieceIndex::columnOf(int x) const {
  return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{x} - minX_) >> kCellShift, 0, columns_ - 1));
}

int PieceIndex::rowOf(int y) const {
  return static_cast<int>(std::clamp<std::int64_t>((std::int64_t{y} - minY_) >> kCellShift, 0, rows_ - 1));
}

void PieceIndex::add(TrackNode& node, int minX, int minY, int maxX, int maxY) {
  const auto byIndex = [](const TrackNode* a, const TrackNode* b) { return a->index < b->index; };
  for (int row = rowOf(minY); row <= rowOf(maxY); ++row)
    for (int column = columnOf(minX); column <= columnOf(maxX); ++column) {
      std::vector<TrackNode*>& cell = cells_[static_cast<std::size_t>(row) * columns_ + column];
      cell.insert(std::upper_bound(cell.begin(), cell.end(), &node, byIndex), &node);
    }
}

TrackNode* PieceIndex::firstContaining(const WorldPoint* points, int count) const {
  TrackNode* first = nullptr;
  for (int i = 0; i < count; ++i) {
    const WorldPoint p = points[i];
    const std::int64_t dx = std::int64_t{p.x} - minX_, dy = std::int64_t{p.y} - minY_;
    if (dx < 0 || dy < 0 || (dx >> kCellShift) >= columns_ || (dy >> kCellShift) >= rows_) continue;
    for (TrackNode* node : cells_[static_cast<std::size_t>(dy >> kCellShift) * columns_ + (dx >> kCellShift)]) {
      if (first != nullptr && node->index >= first->index) break;
      if (node->contains(p.x, p.y) == 1) {
        first = node;
        break;
      }
    }
  }
  return first;
}

}  // namespace hedgerace
