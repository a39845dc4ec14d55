#include "canvas/run_writer.h"

#if ARCADE_LANES8
#include <immintrin.h>

#include <cstdint>

#include "canvas/pixel_lanes8.h"

namespace plat {

ARCADE_AVX2 void fillRunWide(std::uint32_t* p, int n, __m128i word) noexcept {
  const __m256i v = _mm256_broadcastsi128_si256(word);
  // As fillRun: the first and last stores overlap their neighbours, those
  // between them are aligned.
  std::uint32_t* const last = p + n - 8;
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
  auto* q = reinterpret_cast<std::uint32_t*>((reinterpret_cast<std::uintptr_t>(p) + 32) & ~std::uintptr_t{31});
  for (; q < last; q += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(q), v);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(last), v);
}

}  // namespace plat
#endif
