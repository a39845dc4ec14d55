#include "platform/trace.h"

#include <charconv>
#include <cmath>

namespace plat {

std::string jsonNumber(double value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string jsonNumber(float value) {
  if (!std::isfinite(value)) return "null";
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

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
