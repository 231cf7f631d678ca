// Paints one panel bitmap from its layout table with Qt: the background, the
// slider rows (track with the row's words inside, minus and plus buttons,
// value field) and every other control at exactly its area.
#pragma once

#include <QImage>

#include "panels/panel_layout.h"

namespace zv::assets {

enum class PanelLanguage { kEnglish, kGerman };

// The finished bitmap of a layout in one language. Words that do not fit
// their area even at the smallest text size are listed on stderr.
QImage paintPanel(const PanelLayout& layout, PanelLanguage language);

}  // namespace zv::assets
