/*
 * Shrinks sprites to thumbnails and lays them out as captioned cells on one opaque sheet. Compose
 * works from the small copies, with the original sizes carried in the entries for the captions. In
 * each cell the checkerboard must come before the thumbnail, which is blended over it.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace lumora::bake {

Image ContactSheet::Thumbnail(const Image& img, int cell) {
  // The limit of 1 keeps small sprites at their own size; 400x200 in a cell of 100 gives 0.25, so
  // 100x50.
  const float k = std::min(
      {1.0f, static_cast<float>(cell) / img.Width(), static_cast<float>(cell) / img.Height()});
  const int w = std::max(1, static_cast<int>(img.Width() * k)),
            h = std::max(1, static_cast<int>(img.Height() * k));
  Image t(w, h);
  t.Draw(img, 0, 0, static_cast<float>(w), static_cast<float>(h), 0, 1);
  return t;
}

Image ContactSheet::Compose(const std::vector<Entry>& entries, FontCache& fonts, int cell,
                            int columns) {
  const int label = 30, pad = 8;
  const int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
  // Rounds up, so 10 entries in 4 columns take 13 / 4 = 3 rows. No entries still give one row, but
  // columns must be positive.
  const int rows = std::max(1, static_cast<int>((entries.size() + columns - 1) / columns));
  Image sheet(cw * columns, ch * rows);
  for (int y = 0; y < sheet.Height(); ++y) {
    for (int x = 0; x < sheet.Width(); ++x) sheet.Blend(x, y, {0.13f, 0.13f, 0.16f, 1}, 1);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const int cx = static_cast<int>(i % columns) * cw + pad,
              cy = static_cast<int>(i / columns) * ch + pad;
    // A checkerboard shows transparency.
    for (int y = 0; y < cell; ++y) {
      for (int x = 0; x < cell; ++x) {
        const bool dark = ((x / 12) + (y / 12)) % 2;
        sheet.Blend(cx + x, cy + y,
                    dark ? Color{0.36f, 0.36f, 0.4f, 1} : Color{0.5f, 0.5f, 0.55f, 1}, 1);
      }
    }
    const Image& t = entries[i].thumb;
    const int ox = cx + (cell - t.Width()) / 2, oy = cy + (cell - t.Height()) / 2;
    for (int y = 0; y < t.Height(); ++y) {
      for (int x = 0; x < t.Width(); ++x) sheet.BlendPremul(ox + x, oy + y, t.Pixel(x, y), 1);
    }
    const std::string text = entries[i].name + " " + std::to_string(entries[i].width) + "x" +
                             std::to_string(entries[i].height);
    // Long captions step down from 13 until they fit the cell's width, stopping at 7.
    int size = 13;
    while (size > 7 && fonts.Measure("sans", size, text).first > cw - 4) --size;
    const auto m = fonts.Text("sans", size, text, 0, "left");
    sheet.FillMask(m.mask, cx, cy + cell + 4, {0.92f, 0.92f, 0.95f, 1});
  }
  return sheet;
}

}  // namespace lumora::bake
