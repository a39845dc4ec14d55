#include "platform/trace.h"

#include <charconv>
#include <cmath>

#include "numbers/shortest_text.h"

namespace plat {

namespace {

template <typename Real>
std::string numberText(Real value) {
  if (!std::isfinite(value)) return "null";
#if defined(__cpp_lib_to_chars)
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
#else
  return shortestText(value);  // the same text, where the library has no floating-point to_chars
#endif
}

}  // namespace

std::string jsonNumber(double value) { return numberText(value); }
std::string jsonNumber(float value) { return numberText(value); }

void TraceLine::key(std::string_view k) {
  if (!body_.empty()) body_ += ',';
  body_ += '"';
  body_ += k;
  body_ += "\":";
}

TraceLine& TraceLine::number(std::string_view k, double value) {
  key(k);
  body_ += jsonNumber(value);
  return *this;
}

TraceLine& TraceLine::number(std::string_view k, float value) {
  key(k);
  body_ += jsonNumber(value);
  return *this;
}

TraceLine& TraceLine::integer(std::string_view k, std::int64_t value) {
  key(k);
  body_ += std::to_string(value);
  return *this;
}

TraceLine& TraceLine::boolean(std::string_view k, bool value) {
  key(k);
  body_ += value ? "true" : "false";
  return *this;
}

TraceLine& TraceLine::null(std::string_view k) {
  key(k);
  body_ += "null";
  return *this;
}

TraceLine& TraceLine::raw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

}  // namespace plat
