// trace.h — one frame's line of game state, written as a JSON object.
//
// Contract
//   A tracing runner makes one TraceLine per frame, puts "frame" and "ms" in
//   it, hands it to the game's tracer (see setTracer in platform.h), and
//   prints text(). Keys are written as given; values are numbers (shortest
//   text that reads back the same, non-finite numbers as null), integers,
//   booleans, null, or raw JSON the caller has built (arrays of points).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class TraceLine {
 public:
  TraceLine& number(std::string_view key, double value);
  TraceLine& number(std::string_view key, float value);
  TraceLine& integer(std::string_view key, std::int64_t value);
  TraceLine& boolean(std::string_view key, bool value);
  TraceLine& null(std::string_view key);
  TraceLine& raw(std::string_view key, std::string_view json);

  // The whole object, "{...}", without a newline.
  std::string text() const { return "{" + body_ + "}"; }

 private:
  void key(std::string_view key);
  std::string body_;
};

// "[a,b,...]": the JSON of each item of a list, in order; toJson(item) gives
// one item's JSON (a TraceLine's text() for an object).
template <class List, class ToJson>
std::string jsonArray(List& list, ToJson toJson) {
  std::string json = "[";
  list.forEach([&](const auto& item) {
    if (json.size() > 1) json += ',';
    json += toJson(item);
  });
  return json + ']';
}

// Shortest round-trip text of a number; "null" when not finite.
std::string jsonNumber(double value);
std::string jsonNumber(float value);

}  // namespace plat
