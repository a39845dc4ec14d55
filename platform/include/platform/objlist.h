// objlist.h — the ordered object list of the games.
//
// Contract
//   ObjList<T> holds shared references in insertion order. add() appends;
//   remove() deletes the first occurrence searching from the front and says
//   whether it was found; count() is the number of elements. forEach() walks
//   front to back and tolerates changes made by the visitor: the element just
//   visited may be removed (the walk goes on with its successor), elements
//   appended during the walk are visited in the same walk, and elements removed
//   before the walk reaches them are not visited. Walks may nest.
//   Objects live as long as something refers to them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace plat {

template <class T>
class ObjList {
 public:
  using Ref = std::shared_ptr<T>;

  void add(Ref item) {
    items_.push_back(std::move(item));
    ++live_;
  }

  bool remove(const T* item) {
    for (auto& slot : items_) {
      if (slot && slot.get() == item) {
        // While a walk runs, leave a hole so that indices stay valid; the
        // outermost walk compacts when it ends.
        if (walkers_ > 0) {
          slot.reset();
        } else {
          items_.erase(std::find(items_.begin(), items_.end(), slot));
        }
        --live_;
        return true;
      }
    }
    return false;
  }
  bool remove(const Ref& item) { return remove(item.get()); }

  int count() const { return static_cast<int>(live_); }

  template <class Visit>
  void forEach(Visit&& visit) {
    ++walkers_;
    struct Leave {
      ObjList* list;
      ~Leave() {
        if (--list->walkers_ == 0) list->compact();
      }
    } leave{this};
    // Re-read size() every step so that appended elements are visited.
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (Ref item = items_[i]) visit(item);  // holds the object through the visit
    }
  }

  void clear() {
    if (walkers_ > 0) {
      for (auto& slot : items_) slot.reset();
    } else {
      items_.clear();
    }
    live_ = 0;
  }

 private:
  void compact() {
    if (live_ != items_.size()) std::erase(items_, nullptr);
  }

  std::vector<Ref> items_;
  std::size_t live_ = 0;
  int walkers_ = 0;
};

}  // namespace plat
