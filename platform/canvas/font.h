// font.h — the built-in 8 x 16 font for character codes 32..127.
//
// Contract
//   glyphRows(code) gives 16 bytes, the rows of the glyph's cell from the top;
//   bit 7 of a byte is column 0 (always clear), bit 0 is column 7. Ink lies in
//   columns 1..7 and rows 1..12: capitals and digits on rows 2..10,
//   descenders down to row 12; rows 13..15 are empty. Codes outside 32..127
//   give nullptr (such characters are skipped and take no space).
#pragma once

#include <cstdint>

namespace plat {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

const std::uint8_t* glyphRows(int code) noexcept;

}  // namespace plat
