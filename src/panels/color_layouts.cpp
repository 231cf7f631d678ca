// Layouts of the effect and colour panels, which share one slider group and
// one hit map: "grain size", "magnify object", "color settings", "colorize
// settings" (with the second colour mode's variant) and "overlay settings".
#include "panels/layout_parts.h"

namespace zv {

// Returns the hit map that the colour panels share. Each entry pairs a control id with its
// rectangle {x0, y0, x1, y1} and an AreaPresence that names the panel modes in which the control
// exists. Ids 29 to 32 and 33 to 36 overlap on screen; for example, 31 and 35 both start at x 303.
// Each pair differs only in presence.
const std::vector<ColorPanelArea>& colorPanelAreas() {
  using P = AreaPresence;
  // Built once as a function-local static, so the returned reference stays valid for the rest of
  // the run, and every caller sees the same table.
  static const std::vector<ColorPanelArea> areas = {
      {13, {490, 236, 618, 243}, P::kColorizeOrColorMode},   // mini slider 1 scale
      {14, {490, 209, 510, 219}, P::kColorizeOrColorMode},   // mini slider 1 up
      {15, {490, 222, 510, 232}, P::kColorizeOrColorMode},   // mini slider 1 down
      {16, {162, 236, 291, 243}, P::kColorMode},             // mini slider 2 scale
      {17, {162, 209, 291, 219}, P::kColorMode},             // no action; 22 covers its end
      {18, {162, 222, 291, 232}, P::kColorMode},             // no action; 23 covers its end
      {22, {271, 209, 291, 219}, P::kColorMode},             // mini slider 2 up
      {23, {271, 222, 291, 232}, P::kColorMode},             // mini slider 2 down
      {19, {705, 292, 834, 299}, P::kColorMode},             // mini slider 3 scale
      {20, {705, 264, 725, 274}, P::kColorMode},             // mini slider 3 up
      {21, {705, 277, 725, 287}, P::kColorMode},             // mini slider 3 down
      {24, {377, 96, 395, 123}, P::kEmphasisOrWorkshopKey},  // whole frame
      {25, {248, 96, 266, 123}, P::kEmphasisOrWorkshopKey},  // drawn area
      {26, {216, 96, 241, 123}, P::kEmphasisOrWorkshopKey},  // swap the roles of the colours
      {27, {274, 96, 311, 123}, P::kEmphasisOrWorkshopKey},  // add the tolerance bands
      {28, {323, 96, 369, 123}, P::kEmphasisOrWorkshopKey},  // undo the last addition
      {29, {426, 206, 444, 233}, P::kColorize},              // whole frame
      {30, {404, 206, 422, 233}, P::kColorize},              // drawn area
      {31, {303, 208, 340, 233}, P::kColorize},              // add a rule
      {32, {352, 208, 398, 233}, P::kColorize},              // remove the last rule
      {33, {417, 206, 463, 233}, P::kColorMode},
      {34, {627, 158, 678, 185}, P::kColorMode},
      {35, {303, 206, 340, 233}, P::kColorMode},
      {36, {352, 206, 411, 233}, P::kColorMode},
      {37, {639, 123, 665, 149}, P::kColorMode},
      {38, {629, 91, 675, 112}, P::kColorMode},
      {39, {468, 206, 481, 233}, P::kColorMode},
      {40, {705, 305, 718, 318}, P::kColorMode},
  };
  return areas;
}

// Searches the table linearly and does not stop at a match, so the last entry with this id wins.
// Every id in the table occurs once. An id that is not in the table yields a default-constructed
// PanelArea.
PanelArea colorPanelArea(int id) {
  PanelArea found;
  for (const ColorPanelArea& a : colorPanelAreas())
    if (a.id == id) found = a.area;
  return found;
}

// Holds the three mini sliders in the order used by records.interaction.ColorMiniSliders[i]: index
// 0 is the grey limit, 1 is colour mode A and 2 is colour mode B. Each entry gives the scale, up
// and down ids, then the scale's left end and length. For slider 0 these are 490 and 128, and 490
// + 128 = 618 is the right edge of area 13. The entry then gives the column of the buttons and
// three drag states, 19 to 21, 22 to 24 and 25 to 27. Slider 2's button column is 162 to 291,
// although its up and down areas 22 and 23 cover only 271 to 291.
const std::array<MiniSliderLayout, 3>& colorMiniSliders() {
  static const std::array<MiniSliderLayout, 3> sliders = {{
      {13, 14, 15, 490, 128, 490, 510, 19, 20, 21, 239, {517, 231}, SettingKey::kColorizeGreyLimit},
      {16, 22, 23, 162, 129, 162, 291, 22, 23, 24, 239, {241, 231}, SettingKey::kColorModeParamA},
      {19, 20, 21, 705, 129, 705, 725, 25, 26, 27, 294, {741, 286}, SettingKey::kColorModeParamB},
  }};
  return sliders;
}

namespace layout {
namespace {

using K = SettingKey;

// Takes the rectangle from the hit map, so a button is drawn exactly where its clicks are
// recognised.
PanelControl colorButton(int id, const char* en, const char* de) {
  return button(id, colorPanelArea(id), en, de);
}
PanelControl colorIcon(int id, ControlIcon icon) {
  return iconButton(id, colorPanelArea(id), icon);
}
// Words centred under a button of the colour panel.
PanelControl under(int id, int halfWidth, const char* en, const char* de) {
  // Centres a ten-pixel-high caption three pixels below the button. For id 26, {216, 96, 241,
  // 123}, the centre is (216 + 241) / 2 = 228, and with halfWidth 16 the caption is {212, 126,
  // 244, 136}.
  const PanelArea a = colorPanelArea(id);
  const int centre = (a.x0 + a.x1) / 2;
  return caption({centre - halfWidth, a.y1 + 3, centre + halfWidth, a.y1 + 13}, en, de,
                 TextAlign::kCentre, 8);
}

// Appends five controls for mini slider `index`: its scale, up and down arrows (rectangles from
// the hit map), the label in labelArea, and a value well with id 0.
void addMiniSlider(PanelLayout& layout, int index, PanelArea labelArea, const char* en,
                   const char* de) {
  const MiniSliderLayout& m = colorMiniSliders()[index];
  layout.controls.push_back(control(ControlKind::kMiniScale, m.scaleId, colorPanelArea(m.scaleId)));
  layout.controls.push_back(control(ControlKind::kArrowUp, m.upId, colorPanelArea(m.upId)));
  layout.controls.push_back(control(ControlKind::kArrowDown, m.downId, colorPanelArea(m.downId)));
  layout.controls.push_back(caption(labelArea, en, de));
  // The well is built around the value's text origin. For slider 0, origin {517, 231} gives {515,
  // 222, 545, 233}.
  const cv::Point t = m.textOrigin;
  layout.controls.push_back(
      control(ControlKind::kValueWell, 0, {t.x - 2, t.y - 9, t.x + 28, t.y + 2}));
}

// Builds the emphasis/key-colour layout on kPanelColor, 140 pixels high. Its six rows are the
// chosen colour and the per-channel tolerances. Its controls are buttons 24 to 28, which the hit
// map marks kEmphasisOrWorkshopKey, plus captions under the icons and two explanatory lines on
// each side.
PanelLayout emphasisPanel() {
  PanelLayout layout;
  layout.image = kPanelColor;
  layout.width = kStandardPanelWidth;
  layout.height = 140;
  layout.rows = {row("Chosen colour, red", "Gewählte Farbe, Rot", K::kKeyRed),
                 row("Chosen colour, green", "Gewählte Farbe, Grün", K::kKeyGreen),
                 row("Chosen colour, blue", "Gewählte Farbe, Blau", K::kKeyBlue),
                 row("Tolerance of red", "Toleranz von Rot", K::kKeyToleranceRed),
                 row("Tolerance of green", "Toleranz von Grün", K::kKeyToleranceGreen),
                 row("Tolerance of blue", "Toleranz von Blau", K::kKeyToleranceBlue)};
  layout.controls = {
      colorIcon(26, ControlIcon::kSwapColors),
      colorIcon(25, ControlIcon::kDrawnArea),
      colorButton(27, "Add", "Hinzu"),
      colorButton(28, "Undo", "Zurück"),
      colorIcon(24, ControlIcon::kWholeFrame),
      under(26, 16, "swap", "tauschen"),
      under(25, 14, "area", "Feld"),
      under(24, 14, "frame", "Bild"),
      caption({6, 97, 210, 109}, "Add: tolerance bands into the set",
              "Hinzu: Toleranzbänder in die Menge"),
      caption({6, 111, 210, 123}, "Undo: back to before the last Add",
              "Zurück: Stand vor dem letzten Hinzu"),
      caption({404, 97, 693, 109}, "A pixel matches when every channel lies",
              "Ein Pixel passt, wenn jeder Kanal im Bereich"),
      caption({404, 111, 693, 123}, "within colour ± tolerance or in the set.",
              "Farbe ± Toleranz oder in der Menge liegt."),
  };
  return layout;
}

// Rows shared by both colorize variants, so rows 1 to 6 write to the same settings in either of
// them. Row 6 is bound to kColorizeParamC.
std::vector<PanelRow> colorizeRows() {
  return {row("Paint colour, red", "Malfarbe, Rot", K::kKeyRed),
          row("Paint colour, green", "Malfarbe, Grün", K::kKeyGreen),
          row("Paint colour, blue", "Malfarbe, Blau", K::kKeyBlue),
          row("Grey range: half width of the brightness band",
              "Graubereich: halbe Breite des Helligkeitsbands", K::kColorizeGreyRange),
          row("Grey level: middle of the brightness band", "Graustufe: Mitte des Helligkeitsbands",
              K::kColorizeGreyLevel),
          row("Spare value (no effect)", "Reservewert (ohne Wirkung)", K::kColorizeParamC)};
}

// The colour field to pick from and the grey-limit mini slider, common to both
// colorize variants.
void addColorizeCommon(PanelLayout& layout) {
  // The colour field ends at y 200, above the mini slider controls, which start at y 209.
  layout.controls.push_back(control(ControlKind::kPalette, 0, {6, 88, 615, 200}));
  addMiniSlider(layout, 0, {516, 209, 690, 219}, "Grey limit of a colourless pixel",
                "Graugrenze eines farblosen Pixels");
}

// Builds the first colorize variant on kPanelColor2, 250 pixels high. It uses the shared rows, the
// colour field and grey-limit slider, then rule buttons 31 and 32, area/frame icons 30 and 29, and
// two hint lines.
PanelLayout colorizePanel() {
  PanelLayout layout;
  layout.image = kPanelColor2;
  layout.width = kStandardPanelWidth;
  layout.height = 250;
  layout.rows = colorizeRows();
  addColorizeCommon(layout);
  layout.controls.insert(
      layout.controls.end(),
      {colorButton(31, "Add", "Hinzu"), colorButton(32, "Remove", "Entfernen"),
       colorIcon(30, ControlIcon::kDrawnArea), colorIcon(29, ControlIcon::kWholeFrame),
       under(30, 12, "area", "Feld"), under(29, 12, "frame", "Bild"),
       caption({6, 207, 296, 219}, "Ctrl + right click on a colour picks it.",
               "Strg + Rechtsklick auf eine Farbe wählt sie."),
       caption({6, 221, 296, 233}, "Add keeps the rule, Remove drops the last.",
               "Hinzu behält die Regel, Entfernen löscht die letzte.")});
  return layout;
}

// Builds the second colour mode's variant, 850 by 480 on kPanelColor3. It has all three mini
// sliders and buttons 33 to 40.
PanelLayout colorModePanel() {
  PanelLayout layout;
  layout.image = kPanelColor3;
  layout.width = 850;
  layout.height = 480;
  layout.rows = colorizeRows();
  addColorizeCommon(layout);
  addMiniSlider(layout, 1, {162, 209, 268, 219}, "Colour mode A", "Farbmodus A");
  addMiniSlider(layout, 2, {730, 264, 846, 275}, "Colour mode B", "Farbmodus B");
  // Area 37 is added as a swatch area, not as a button, though it keeps its id.
  PanelControl swatch = control(ControlKind::kSwatchArea, 37, colorPanelArea(37));
  // Button 40 has empty labels. The final swatch area has id 0 and covers the lower part of the
  // panel, {6, 274, 688, 478}.
  layout.controls.insert(
      layout.controls.end(),
      {colorButton(33, "Apply", "Anwenden"), colorButton(34, "Store", "Ablegen"),
       colorButton(35, "Add", "Hinzu"), colorButton(36, "Remove", "Entfernen"), swatch,
       colorButton(38, "Pick", "Wählen"), colorButton(39, "›", "›"), colorButton(40, "", ""),
       caption({6, 207, 158, 219}, "Ctrl + right click", "Strg + Rechtsklick"),
       caption({6, 221, 158, 233}, "picks a colour above.", "wählt eine Farbe oben."),
       caption({6, 260, 400, 271}, "Colour swatches", "Farbfelder"),
       control(ControlKind::kSwatchArea, 0, {6, 274, 688, 478})});
  return layout;
}

}  // namespace

// Returns the six colour-panel layouts in this order: mosaic, magnify, overlay, emphasis, colorize
// and the second colour mode. The first three are generic slider panels built from an image, their
// rows and a two-language hint.
std::vector<PanelLayout> colorPanelLayouts() {
  return {
      sliderPanel(kPanelMosaic,
                  {row("Grain size: edge of the mosaic cells (pixels)",
                       "Korngröße: Kante der Mosaikzellen (Pixel)", K::kMosaicGrain)},
                  "The preview pixelates the drawn rectangle once the grain is 2 or more.",
                  "Die Vorschau verpixelt das Rechteck ab Korngröße 2."),
      sliderPanel(kPanelMagnify,
                  {row("Magnification in tenths (10 = own size)",
                       "Vergrößerung in Zehnteln (10 = eigene Größe)", K::kMagnifyFactor)},
                  "Draw the object's rectangle with two left clicks in “video”.",
                  "Rechteck des Objekts mit zwei Linksklicks in „video“ aufziehen."),
      sliderPanel(
          kPanelOverlay,
          {row("Key colour, red", "Schlüsselfarbe, Rot", K::kKeyRed),
           row("Key colour, green", "Schlüsselfarbe, Grün", K::kKeyGreen),
           row("Key colour, blue", "Schlüsselfarbe, Blau", K::kKeyBlue),
           row("Opacity of the overlay (percent)", "Deckkraft der Überlagerung (Prozent)",
               K::kOverlayOpacity),
           row("Tolerance of the key colour", "Toleranz der Schlüsselfarbe", K::kKeyTolerance)},
          "Pixels of the overlay image near the key colour stay transparent.",
          "Pixel des Überlagerungsbilds nahe der Schlüsselfarbe bleiben durchsichtig."),
      emphasisPanel(),
      colorizePanel(),
      colorModePanel(),
  };
}

}  // namespace layout
}  // namespace zv
