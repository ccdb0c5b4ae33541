#pragma once

#include <string>
#include <vector>

namespace zorv_driver {

// The text of each page of a PostScript job as the printer driver wrote it, in the order it
// is drawn, without the spaces between separately drawn texts. The driver writes text in a
// printer font as strings and text in a font it sends along glyph by glyph under the glyphs'
// names; both are read back here (letters, digits and the usual punctuation).
std::vector<std::string> PrintedPages(const std::string& postscript);

}  // namespace zorv_driver
