#include "platform/objlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Item {
  int id;
};
using List = plat::ObjList<Item>;

std::shared_ptr<Item> make(int id) { return std::make_shared<Item>(Item{id}); }

std::vector<int> ids(List& list) {
  std::vector<int> out;
  list.forEach([&](const std::shared_ptr<Item>& it) { out.push_back(it->id); });
  return out;
}

TEST(ObjList, AddRemoveCount) {
  List list;
  auto a = make(1), b = make(2);
  list.add(a);
  list.add(b);
  list.add(a);
  EXPECT_EQ(list.count(), 3);
  EXPECT_TRUE(list.remove(a));  // first occurrence only
  EXPECT_EQ(ids(list), (std::vector<int>{2, 1}));
  EXPECT_FALSE(list.remove(make(9)));
  EXPECT_EQ(list.count(), 2);
}

TEST(ObjList, WalkToleratesRemovingTheVisitedElement) {
  List list;
  for (int i = 0; i < 5; ++i) list.add(make(i));
  std::vector<int> seen;
  list.forEach([&](const std::shared_ptr<Item>& it) {
    seen.push_back(it->id);
    if (it->id % 2 == 0) list.remove(it);
  });
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ids(list), (std::vector<int>{1, 3}));
  EXPECT_EQ(list.count(), 2);
}

TEST(ObjList, WalkVisitsAppendedAndSkipsRemovedAhead) {
  List list;
  auto a = make(1), b = make(2), c = make(3);
  list.add(a);
  list.add(b);
  list.add(c);
  std::vector<int> seen;
  list.forEach([&](const std::shared_ptr<Item>& it) {
    seen.push_back(it->id);
    if (it->id == 1) {
      list.remove(c);     // not reached yet: must not be visited
      list.add(make(4));  // appended: visited in this walk
    }
  });
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(list.count(), 3);
}

TEST(ObjList, RemovedObjectLivesWhileSomethingRefersToIt) {
  List list;
  std::weak_ptr<Item> watch;
  {
    auto a = make(7);
    watch = a;
    list.add(a);
  }
  list.forEach([&](const std::shared_ptr<Item>& it) {
    list.remove(it);
    EXPECT_EQ(it->id, 7);  // still alive during its own visit
  });
  EXPECT_TRUE(watch.expired());
}

TEST(ObjList, NestedWalks) {
  List list;
  for (int i = 0; i < 3; ++i) list.add(make(i));
  int pairs = 0;
  list.forEach([&](const std::shared_ptr<Item>& outer) {
    list.forEach([&](const std::shared_ptr<Item>&) { ++pairs; });
    if (outer->id == 0) list.remove(outer);
  });
  EXPECT_EQ(pairs, 3 + 2 + 2);
  EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
}

}  // namespace
