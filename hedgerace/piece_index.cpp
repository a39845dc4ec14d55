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
    const WorldPoint point = points[i];
    const std::int64_t offsetX = std::int64_t{point.x} - minX_, offsetY = std::int64_t{point.y} - minY_;
    if (offsetX < 0 || offsetY < 0 || (offsetX >> kCellShift) >= columns_ || (offsetY >> kCellShift) >= rows_) continue;
    const std::size_t cell = static_cast<std::size_t>(offsetY >> kCellShift) * columns_ + (offsetX >> kCellShift);
    for (TrackNode* node : cells_[cell]) {
      if (first != nullptr && node->index >= first->index) break;
      if (node->contains(point.x, point.y) == 1) {
        first = node;
        break;
      }
    }
  }
  return first;
}

}  // namespace hedgerace
